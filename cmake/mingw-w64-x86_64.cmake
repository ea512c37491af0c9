# Cross-compiling for Windows x86-64 with Debian's MinGW-w64 (the posix
# thread model, which std::thread and std::mutex need). Used by the `windows`
# preset; the SDL 3 and libarchive builds for this target come from scripts/deps.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZV_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${ZV_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump of the target")

# Libraries, headers and packages come from the MinGW sysroot and from the
# prefixes the caller names in CMAKE_PREFIX_PATH, never from the host's /usr;
# programs (the build-time tools) come from the host. A prefix outside the
# sysroot must be a find root of its own too, or the ONLY modes would look for
# it inside the sysroot and find nothing.
set(CMAKE_FIND_ROOT_PATH /usr/${ZV_MINGW_TRIPLE})
foreach(_zv_prefix IN LISTS CMAKE_PREFIX_PATH)
  if(_zv_prefix)
    list(APPEND CMAKE_FIND_ROOT_PATH "${_zv_prefix}")
  endif()
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
