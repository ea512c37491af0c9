# The idle window's pace: the launcher next to a minimal SDL program that
# only clears and presents (bench/idle_pacing.sh runs them side by side).
add_executable(zv-idle-minimal ${CMAKE_CURRENT_SOURCE_DIR}/idle_minimal.cpp)
target_link_libraries(zv-idle-minimal PRIVATE SDL3::SDL3)
if(UNIX AND NOT APPLE)
  get_target_property(_sdl_lib SDL3::SDL3 LOCATION)
  get_filename_component(_sdl_dir "${_sdl_lib}" DIRECTORY)
  set_target_properties(zv-idle-minimal PROPERTIES BUILD_RPATH "${_sdl_dir}")
endif()
