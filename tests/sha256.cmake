# SHA-256 compared with OpenSSL's libcrypto. A separate executable, so that
# only these tests link libcrypto; the launcher and its other tests never do.
find_package(OpenSSL COMPONENTS Crypto)
if(NOT OpenSSL_FOUND)
  message(WARNING "OpenSSL's libcrypto not found: the SHA-256 comparison tests are not built")
  return()
endif()

add_executable(zv_sha256_openssl_tests ${CMAKE_CURRENT_LIST_DIR}/sha256/sha256_openssl_test.cpp)
target_link_libraries(zv_sha256_openssl_tests PRIVATE zv_sha256 OpenSSL::Crypto GTest::gtest_main)
target_include_directories(zv_sha256_openssl_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support)
gtest_discover_tests(zv_sha256_openssl_tests DISCOVERY_TIMEOUT 60)
