# Fuzz targets. Every tests/fuzz/<name>_fuzz.cpp defines
# LLVMFuzzerTestOneInput over the launcher's code, and tests/fuzz/corpus/<name>/
# holds its small saved corpus.
#
# In every build the saved corpus replays as an ordinary test
# (fuzz_replay_<name>) through a tiny main that feeds each file to the target,
# so any compiler will do and the sanitizer build checks the corpus too.
# With -DZV_FUZZ=ON (clang only; scripts/fuzz sets it up) each target is also
# built as a real libFuzzer executable, <build>/fuzz/zv_fuzz_<name>.
option(ZV_FUZZ "Build the libFuzzer executables (clang)" OFF)

file(GLOB ZV_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)

if(ZV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZV_FUZZ needs clang (libFuzzer)")
  endif()
  # Coverage feedback from the code under test; the fuzzer runtime itself is
  # linked into the fuzz executables only.
  foreach(lib zv_core zv_rom)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
endif()

foreach(source ${ZV_FUZZ_TARGETS})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${stem})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})

  add_executable(zv_fuzz_replay_${name} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(zv_fuzz_replay_${name} PRIVATE zv_core zv_rom zv_test_catalogue)
  add_test(NAME fuzz_replay_${name} COMMAND zv_fuzz_replay_${name} ${corpus})
  set_tests_properties(fuzz_replay_${name} PROPERTIES ENVIRONMENT "${ZV_TEST_ENV}" LABELS fuzz)

  if(ZV_FUZZ)
    add_executable(zv_fuzz_${name} ${source})
    target_compile_options(zv_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(zv_fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(zv_fuzz_${name} PRIVATE zv_core zv_rom zv_test_catalogue)
    set_target_properties(zv_fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endforeach()
