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
# X11 driver in Xvfb (tests/xvfb/wine_dpi_test.sh; skipped when Xvfb,
# xdotool or wine is missing). The script runs Wine itself, in a copy of the
# tests' prefix.
if(CMAKE_CROSSCOMPILING AND WIN32)
  add_test(NAME window.wine_dpi
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb/wine_dpi_test.sh $<TARGET_FILE:zarvel-launcher-fixture>)
  set_tests_properties(window.wine_dpi PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400 LABELS xvfb)
endif()

# Alt+Enter and F11 toggle the launcher window's full screen and never act
# on the focus (tests/xvfb/fullscreen_test.sh). Xvfb has no window manager,
# and X11 full screen is the window manager's work: tests/support/fake_wm.c
# stands in for one, built where the X11 library is found.
if(UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING)
  find_package(X11 QUIET)
  if(X11_FOUND)
    add_executable(zv-fake-wm ${CMAKE_CURRENT_LIST_DIR}/support/fake_wm.c)
    target_include_directories(zv-fake-wm PRIVATE ${X11_INCLUDE_DIR})
    target_link_libraries(zv-fake-wm PRIVATE ${X11_LIBRARIES})
    add_test(NAME fullscreen.xvfb
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb/fullscreen_test.sh
              $<TARGET_FILE:zarvel-launcher-fixture> $<TARGET_FILE:zv-fake-wm>)
    set_tests_properties(fullscreen.xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS xvfb)
  endif()
endif()
