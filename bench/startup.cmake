# Start-up timing: process start to the first presented frame, for the
# launcher and for a minimal SDL program that creates the same window and
# renderer and presents once. Linux only (the measurement uses LD_PRELOAD).
if(UNIX AND NOT APPLE)
  add_executable(zv-startup-minimal ${CMAKE_CURRENT_SOURCE_DIR}/startup_minimal.cpp)
  target_link_libraries(zv-startup-minimal PRIVATE SDL3::SDL3)
  get_target_property(_sdl_lib SDL3::SDL3 LOCATION)
  get_filename_component(_sdl_dir "${_sdl_lib}" DIRECTORY)
  set_target_properties(zv-startup-minimal PROPERTIES BUILD_RPATH "${_sdl_dir}")

  add_library(zv-first-frame-hook SHARED ${CMAKE_CURRENT_SOURCE_DIR}/first_frame_hook.cpp)
  target_link_libraries(zv-first-frame-hook PRIVATE SDL3::SDL3 ${CMAKE_DL_LIBS})

  add_executable(zv-first-frame ${CMAKE_CURRENT_SOURCE_DIR}/first_frame.cpp)
  target_compile_definitions(zv-first-frame PRIVATE
    ZV_FIRST_FRAME_HOOK="$<TARGET_FILE:zv-first-frame-hook>")
  add_dependencies(zv-first-frame zv-first-frame-hook zv-startup-minimal zarvel-launcher)

  # bench/startup.sh runs the side-by-side comparison.
endif()
