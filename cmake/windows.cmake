# Windows only: what makes zarvel-launcher.exe self-contained, and its
# resources (icon, version block and manifest, made from the project's name
# and version).

if(NOT WIN32)
  set(ZV_WINDOWS_RESOURCES)
  return()
endif()

if(MINGW)
  # The C++ runtime, libgcc and winpthread linked in: the program (and every
  # test program) imports Windows system DLLs only, so it runs from any folder
  # without DLLs beside it.
  add_link_options(-static)
  # No symbol table in what is shipped (a quarter of the size).
  add_link_options($<$<CONFIG:Release>:-s>)
  # No link time in the PE header either: the same sources give the same bytes.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

set(ZV_RC_NAME zarvel-launcher)
set(ZV_RC_PRODUCT "Zarvel Launcher")
set(ZV_RC_MANIFEST "${CMAKE_BINARY_DIR}/generated/windows/zarvel.manifest")
# Windows versions have four numbers: 0.1 becomes 0,1,0,0 and 0.1.0.0.
set(_zv_version ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
list(TRANSFORM _zv_version REPLACE "^$" "0")
list(JOIN _zv_version "," ZV_RC_VERSION_COMMAS)
list(JOIN _zv_version "." ZV_RC_VERSION_DOTS)

configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/zarvel.manifest.in "${ZV_RC_MANIFEST}" @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/zarvel.rc.in "${CMAKE_BINARY_DIR}/generated/windows/zarvel-launcher.rc" @ONLY)
set(ZV_WINDOWS_RESOURCES "${CMAKE_BINARY_DIR}/generated/windows/zarvel-launcher.rc")
# The resource compiler finds assets/zarvel.rc and the icon in assets/; it
# does not report the files the script names, so they are listed here.
set_source_files_properties("${ZV_WINDOWS_RESOURCES}" PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/assets/zarvel.rc;${CMAKE_SOURCE_DIR}/assets/zarvel.ico;${ZV_RC_MANIFEST}")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I \"${CMAKE_SOURCE_DIR}/assets\"")
