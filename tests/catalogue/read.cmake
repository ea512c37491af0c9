# Reads the catalogue file CATALOGUE exactly as configuring does and prints
# the four digests. Used by check.cmake in a child process, since a malformed
# file ends the reading cmake.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/catalogue.cmake)
zv_read_catalogue("${CATALOGUE}" cat)
message("rom0=${cat_rom0} rom1=${cat_rom1} rom2=${cat_rom2} dsp4=${cat_dsp4}")
