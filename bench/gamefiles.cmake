# Game-file start-up figures (bench/gamefiles.sh, run by hand): time to the
# first presented frame with nothing to find, with all four files remembered
# and with a "roms" folder of 1,000 candidates that match nothing, next to the
# minimal SDL program and to OpenSSL hashing the same 1,000 files; and the
# peak memory of identifying a 16 MiB file. Linux only (fork, wait4).
if(UNIX AND NOT APPLE)
  add_executable(zv-gamefiles-peak ${CMAKE_CURRENT_SOURCE_DIR}/gamefiles_peak.cpp)
endif()
