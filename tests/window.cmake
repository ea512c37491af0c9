# The window on the player's display and the picture on each renderer, in
# real windows under Xvfb against the fixture launcher:
#   window.xvfb     the window's size and minimum size at content scales 1,
#                   1.25, 1.5 and 2 (tests/xvfb/window_test.sh);
#   renderers.xvfb  the software and OpenGL (Mesa) pictures of several states
#                   compared (tests/xvfb/renderers_test.sh).
# The pure rules (window size, pacing, snapping) are in tests/unit.

zv_add_xvfb_test(window.xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/window_test.sh 120)
zv_add_xvfb_test(renderers.xvfb ${CMAKE_CURRENT_LIST_DIR}/xvfb/renderers_test.sh 300)
