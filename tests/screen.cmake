# The screen's end-to-end checks (tests/e2e/screen_e2e.cpp) compare the START
# box with the built-in START artwork, so the end-to-end executable carries
# the embedded pictures too.
target_link_libraries(zv_e2e_tests PRIVATE zv_assets)
