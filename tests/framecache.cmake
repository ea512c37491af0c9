# The kept frame compared with directly drawn frames on OpenGL (Mesa), in
# real windows under Xvfb: the unit tests' comparisons run again by
# tests/xvfb/framecache_test.sh (skipped when Xvfb is missing). On the
# software renderer they run with the other unit tests.
if(UNIX AND NOT APPLE AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME framecache.xvfb
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb/framecache_test.sh $<TARGET_FILE:zv_unit_tests>)
  set_tests_properties(framecache.xvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS xvfb)
endif()
