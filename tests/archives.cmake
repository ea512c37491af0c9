# Archives made by the players' own tools (7z, zip, bsdtar, gzip, bzip2, xz,
# zstd; scripts/deps installs them): tests/archives/make_archives.sh makes
# them on the build machine, with the synthetic game files of zv-fixtures
# (run through the emulator in a cross build), and the table
# ArchiveTools.EveryProducerAndMethod of the unit tests opens each, in this
# build (Linux, or Windows under Wine), expecting the same on both.
set(ZV_TOOL_ARCHIVES "${CMAKE_BINARY_DIR}/tool-archives")
add_test(NAME archives.make
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/archives/make_archives.sh ${ZV_TOOL_ARCHIVES}
          ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:zv-fixtures>)
set_tests_properties(archives.make PROPERTIES FIXTURES_SETUP tool_archives TIMEOUT 300 LABELS archives)
add_test(NAME archives.tools COMMAND zv_unit_tests --gtest_filter=ArchiveTools.*)
set_tests_properties(archives.tools PROPERTIES
  FIXTURES_REQUIRED tool_archives TIMEOUT 600 LABELS archives
  ENVIRONMENT "${ZV_TEST_ENV};ZV_ARCHIVE_CASES=${ZV_TOOL_ARCHIVES}")

# The hostile archives of the test support as files, for
# bench/archive_hostile.sh.
add_executable(zv-hostile-archives ${CMAKE_CURRENT_LIST_DIR}/support/make_hostile.cpp)
target_link_libraries(zv-hostile-archives PRIVATE zv_test_support)
