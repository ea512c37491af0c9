# The input mapping in a real window: the launcher built against the test
# catalogue, in an X server of its own (Xvfb), letterboxed in a 1000x700
# window and driven with xdotool (tests/xvfb/input_test.sh; skipped when
# xvfb-run or xdotool is missing). The unit tests of focus, layout and input
# are in tests/unit.

if(UNIX AND NOT APPLE)
  add_test(NAME input.xvfb
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb/input_test.sh $<TARGET_FILE:zarvel-launcher-fixture> $<TARGET_FILE:zv-fixtures>)
  set_tests_properties(input.xvfb PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 120
    RUN_SERIAL TRUE
    LABELS xvfb)
endif()
