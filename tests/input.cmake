# The input mapping in a real window: the launcher built against the test
# catalogue, in an X server of its own (Xvfb), letterboxed in a 1000x700
# window and driven with xdotool (tests/xvfb/input_test.sh; skipped when
# Xvfb or xdotool is missing). The unit tests of focus, layout and input
# are in tests/unit.

zv_add_xvfb_test(input.xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/input_test.sh 120)
