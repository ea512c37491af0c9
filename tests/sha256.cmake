# SHA-256 compared with an independent implementation. A separate executable,
# so that only these tests link the oracle; the launcher and its other tests
# never do. The oracle is OpenSSL's libcrypto, except on Windows, where
# Debian has no OpenSSL for MinGW and Windows' own (BCrypt) takes its place.
set(_zvsha_dir ${CMAKE_CURRENT_LIST_DIR}/sha256)
if(WIN32)
  add_library(zv_sha256_oracle STATIC ${_zvsha_dir}/oracle_bcrypt.cpp)
  target_link_libraries(zv_sha256_oracle PUBLIC bcrypt)
else()
  find_package(OpenSSL COMPONENTS Crypto)
  if(NOT OpenSSL_FOUND)
    message(WARNING "OpenSSL's libcrypto not found: the SHA-256 comparison tests are not built")
    return()
  endif()
  add_library(zv_sha256_oracle STATIC ${_zvsha_dir}/oracle_openssl.cpp)
  target_link_libraries(zv_sha256_oracle PUBLIC OpenSSL::Crypto)
endif()

add_executable(zv_sha256_oracle_tests ${_zvsha_dir}/sha256_oracle_test.cpp)
target_link_libraries(zv_sha256_oracle_tests PRIVATE zv_sha256 zv_sha256_oracle GTest::gtest_main)
target_include_directories(zv_sha256_oracle_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/support)
gtest_discover_tests(zv_sha256_oracle_tests DISCOVERY_TIMEOUT 60)
