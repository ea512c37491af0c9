# Script mode: checks the Windows executable EXE.
#   cmake -DOBJDUMP=<objdump> -DEXE=<program.exe> -DSYSTEM_DLLS=<a;b;...> -DVERSION=<x.y> -P check_exe.cmake
# - Every DLL in its import table is one of SYSTEM_DLLS (names without
#   ".dll", any letter case): SDL, the C++ runtime, libgcc and winpthread are
#   linked in, so the program runs from a folder with nothing beside it.
# - It is a GUI program (no console window opens with it).
# - Its manifest asks for per-monitor (v2) DPI awareness, the UTF-8 code page
#   and Windows 10/11, and its version block names the product and VERSION.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
set(dlls)
foreach(line IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  string(REGEX REPLACE "\\.dll$" "" dll "${dll}")
  list(APPEND dlls ${dll})
endforeach()
if(NOT "kernel32" IN_LIST dlls)
  message(FATAL_ERROR "no import table read from ${EXE} (no KERNEL32.dll among: ${dlls})")
endif()
set(foreign)
foreach(dll IN LISTS dlls)
  if(NOT dll IN_LIST SYSTEM_DLLS)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${EXE} imports DLLs that are not part of Windows: ${foreign}")
endif()

if(NOT headers MATCHES "Subsystem[ \t]+0*2[ \t]+\\(Windows GUI\\)")
  message(FATAL_ERROR "${EXE} is not a Windows GUI program")
endif()

# The manifest is stored as it was written (UTF-8), the version block's texts
# in UTF-16.
file(STRINGS ${EXE} manifest REGEX "dpiAwareness|activeCodePage|supportedOS")
foreach(want
    "<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>"
    "<activeCodePage[^>]*>UTF-8</activeCodePage>"
    "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")
  if(NOT manifest MATCHES "${want}")
    message(FATAL_ERROR "the manifest of ${EXE} lacks ${want}")
  endif()
endforeach()
# Each value follows its key; only these keys and their values are read, as
# other texts of the program may hold characters that lists give a meaning.
set(keys ProductName FileDescription OriginalFilename ProductVersion FileVersion)
set(wants "Zarvel Launcher" "Zarvel Launcher" "zarvel-launcher.exe" "${VERSION}" "${VERSION}")
file(STRINGS ${EXE} texts ENCODING UTF-16LE LENGTH_MINIMUM 1
     REGEX "^(ProductName|FileDescription|OriginalFilename|ProductVersion|FileVersion|Zarvel Launcher|zarvel-launcher\\.exe|[0-9.]+)$")
list(LENGTH texts count)
foreach(key want IN ZIP_LISTS keys wants)
  list(FIND texts "${key}" at)
  math(EXPR at "${at} + 1")
  set(got "")
  if(at GREATER 0 AND at LESS count)
    list(GET texts ${at} got)
  endif()
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "the version block of ${EXE} gives ${key} \"${got}\", not \"${want}\"")
  endif()
endforeach()
message(STATUS "${EXE}: imports ${dlls}; GUI; manifest and version ${VERSION}")
