# End-to-end tests: the launcher built against the test catalogue, copied into
# a temporary program folder and run headless. Every tests/e2e/*.cpp joins
# one executable.
file(GLOB ZV_E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*.cpp)
add_executable(zv_e2e_tests ${ZV_E2E_SOURCES})
target_link_libraries(zv_e2e_tests PRIVATE zv_test_support zv_rom zv_test_catalogue GTest::gtest_main)
target_include_directories(zv_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)
add_dependencies(zv_e2e_tests zarvel-launcher-fixture)
gtest_discover_tests(zv_e2e_tests PROPERTIES ENVIRONMENT "${ZV_TEST_ENV}" LABELS e2e DISCOVERY_TIMEOUT 60)
