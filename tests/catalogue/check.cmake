# Runs read.cmake on the catalogue file CATALOGUE in a child cmake and checks
# the outcome. With EXPECT_ERROR, the read must fail and its message (white
# space folded, since CMake wraps long messages) must match that regular
# expression. Without it, the read must succeed and print EXPECT_OUTPUT.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DCATALOGUE=${CATALOGUE}" -P "${CMAKE_CURRENT_LIST_DIR}/read.cmake"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(REGEX REPLACE "[ \t\r\n]+" " " said "${out} ${err}")

if(DEFINED EXPECT_ERROR)
  if(result EQUAL 0)
    message(FATAL_ERROR "reading ${CATALOGUE} succeeded, expected a failure matching: ${EXPECT_ERROR}\n${said}")
  endif()
  if(NOT said MATCHES "${EXPECT_ERROR}")
    message(FATAL_ERROR "reading ${CATALOGUE} failed with the wrong message.\nexpected: ${EXPECT_ERROR}\ngot: ${said}")
  endif()
else()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "reading ${CATALOGUE} failed:\n${said}")
  endif()
  if(NOT said MATCHES "${EXPECT_OUTPUT}")
    message(FATAL_ERROR "reading ${CATALOGUE} gave the wrong digests.\nexpected: ${EXPECT_OUTPUT}\ngot: ${said}")
  endif()
endif()
