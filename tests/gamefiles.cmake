# Game files beyond the unit and end-to-end executables:
#  - the dialog hand-over under ThreadSanitizer: tests/unit/app/handover_test.cpp
#    built once more, with the launcher's code, as its own executable
#    (skipped when the build already uses a sanitizer, which cannot be mixed
#    with ThreadSanitizer, and on MinGW, which has no sanitizer runtimes);
#  - the open-file dialogs in a real X window, under Xvfb with zenity and
#    xdotool (tests/xvfb/dialog_test.sh; skipped when those are missing).

if(NOT MSVC AND NOT MINGW AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT CMAKE_C_FLAGS MATCHES "-fsanitize")
  get_target_property(_zvgf_core_sources zv_core SOURCES)
  add_executable(zv_handover_tsan ${CMAKE_CURRENT_LIST_DIR}/unit/app/handover_test.cpp ${_zvgf_core_sources})
  target_include_directories(zv_handover_tsan PRIVATE ${CMAKE_SOURCE_DIR}/src
                             ${ZV_ARCHIVE_INCLUDE_DIR})
  target_compile_definitions(zv_handover_tsan PRIVATE $<TARGET_PROPERTY:zv_core,COMPILE_DEFINITIONS>)
  target_link_libraries(zv_handover_tsan PRIVATE zv_rom zv_assets zv_test_catalogue zv_test_support
                        GTest::gtest_main SDL3::SDL3
                        ${ZV_ARCHIVE_LIBRARIES})
  target_compile_options(zv_handover_tsan PRIVATE -fsanitize=thread -g -O1)
  target_link_options(zv_handover_tsan PRIVATE -fsanitize=thread)
  add_test(NAME gamefiles.handover_tsan COMMAND zv_handover_tsan --gtest_filter=Handover.*)
  set_tests_properties(gamefiles.handover_tsan PROPERTIES
    ENVIRONMENT "${ZV_TEST_ENV};TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
    LABELS tsan)
endif()

zv_add_xvfb_test(gamefiles.dialog_xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/dialog_test.sh 180)

# The launcher's own file browser where no system dialog can be shown
# (tests/xvfb/browser_test.sh).
zv_add_xvfb_test(gamefiles.browser_xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/browser_test.sh 120)
