// The system headers the platform files use, Windows' without its rarely
// used parts. Included by the .cpp files of this folder only.
#pragma once
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>
#endif

// Room for any composed path (2400 bytes) with a temporary file's suffix,
// or for a link's resolved target.
enum { TEMP_PATH_CAP = 4096 };
