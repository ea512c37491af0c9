# Import of a 1 MiB ROM zipped and in a 7z next to the import of the bare ROM,
# in one run.
# Run: <build>/bench/zv_bench_archive (prints the ratio after the table). It
# builds against the test catalogue and its synthetic game files, so it needs
# the test support (ZV_BUILD_TESTS).
if(TARGET zv_test_support)
  add_executable(zv_bench_archive ${CMAKE_CURRENT_LIST_DIR}/archive_bench.cpp)
  target_link_libraries(zv_bench_archive PRIVATE zv_core zv_rom zv_test_catalogue zv_test_support
                        benchmark::benchmark)
endif()
# The refusal of each hostile archive of the test support, timed and
# measured (peak memory) against the bare ROM's --verify:
#   bench/archive_hostile.sh <build>/fixture-launcher/zarvel-launcher \
#       <build>/tests/zv-hostile-archives <build>/tests/zv-fixtures [<older launcher>]
# --verify of each kind of archive (zip, 7z, tar.gz, tar.xz, .gz, .xz) next to
# the matching command-line tool piped into sha256sum, time and peak memory,
# against an older launcher's when given:
#   bench/archive_verify.sh <build>/fixture-launcher/zarvel-launcher \
#       <build>/tests/zv-fixtures [<older launcher>] [runs]
# A search of a folder of 200 small archives by --find, against an older
# launcher's:
#   bench/archive_search.sh <build>/fixture-launcher/zarvel-launcher [<older launcher>]
