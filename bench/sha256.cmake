# SHA-256 throughput: accelerated and portable paths next to OpenSSL's.
# Run: <build>/bench/zv_bench_sha256 (prints the ratios after the table).
find_package(OpenSSL COMPONENTS Crypto)
if(OpenSSL_FOUND)
  add_executable(zv_bench_sha256 ${CMAKE_CURRENT_LIST_DIR}/sha256_bench.cpp)
  target_link_libraries(zv_bench_sha256 PRIVATE zv_sha256 OpenSSL::Crypto benchmark::benchmark)
else()
  message(WARNING "OpenSSL's libcrypto not found: zv_bench_sha256 is not built")
endif()
