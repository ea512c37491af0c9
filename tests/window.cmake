# The window on the player's display and the picture on each renderer, in
# real windows under Xvfb against the fixture launcher:
#   window.xvfb     the window's size and minimum size at content scales 1,
#                   1.25, 1.5 and 2 (tests/xvfb/window_test.sh);
#   renderers.xvfb  the software and OpenGL (Mesa) pictures of several states
#                   compared (tests/xvfb/renderers_test.sh).
# The pure rules (window size, pacing, snapping) are in tests/unit.

zv_add_xvfb_test(window.xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/window_test.sh 120)
zv_add_xvfb_test(renderers.xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/renderers_test.sh 300)

# The Windows build's window at 96, 120, 144 and 192 DPI, under Wine with its
# X11 driver in Xvfb (tests/xvfb/wine_dpi_test.sh; skipped when xvfb-run,
# xdotool or wine is missing). The script runs Wine itself, in a copy of the
# tests' prefix.
if(CMAKE_CROSSCOMPILING AND WIN32)
  add_test(NAME window.wine_dpi
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb/wine_dpi_test.sh $<TARGET_FILE:zarvel-launcher-fixture>)
  set_tests_properties(window.wine_dpi PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 RUN_SERIAL TRUE LABELS xvfb)
endif()
