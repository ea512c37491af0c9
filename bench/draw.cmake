# Frame cost on the software renderer: draw() plus present next to an empty
# frame, in one run. Run: <build>/bench/zv_bench_draw (prints the ratio after
# the table). Meant for a Release build.
add_executable(zv_bench_draw ${CMAKE_CURRENT_LIST_DIR}/draw_bench.cpp)
# The catalogue comes after the ROM unit that reads it.
target_link_libraries(zv_bench_draw PRIVATE zv_core zv_rom zv_catalogue benchmark::benchmark)
