# --find over a generated tree of 100,000 files in 5,000 folders next to
# find(1) selecting the same sizes (bench/find.sh, run by hand; Linux). It
# uses the launcher built against the test catalogue (zarvel-launcher-fixture)
# and the synthetic game files (zv-fixtures); nothing to build here.

# The browser's search over the same folders, modelled frame by frame.
add_executable(zv-browser-search ${CMAKE_CURRENT_SOURCE_DIR}/browser_search.cpp)
target_link_libraries(zv-browser-search PRIVATE zv_core zv_rom zv_test_catalogue)
