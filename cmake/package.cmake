# What a player's archive holds, as install rules: `cmake --install <build>
# --prefix <folder>` lays out the unpacked archive, and scripts/package packs
# that folder. Only the player's launcher is installed (never the one built
# against the test catalogue).
#
#   zarvel-launcher[.exe]      the launcher
#   libSDL3.so.0               Linux only: SDL beside the launcher, found
#                              through an RPATH of $ORIGIN
#   icons/hicolor/<n>x<n>/apps/zarvel-pc.png
#                              Linux only: the icon in 16 to 256 pixels, laid
#                              out as in an icon theme
#   GUIDE-en.md, GUIA-pt.md    the player's guide in both languages; on
#   (GUIDE-en.txt, GUIA-pt.txt)  Windows as plain text (cmake/guide-text.cmake),
#                              which Notepad shows well: Windows opens
#                              Markdown in nothing useful
#   licenses/                  the licences of what is linked in
set(ZV_PACKAGE_LICENSES "" CACHE STRING
    "Licence files to ship, as <name-in-package>=<path> pairs (scripts/package fills it)")

install(TARGETS zarvel-launcher RUNTIME DESTINATION .)
if(WIN32)
  # Written when the package is laid out, from the Markdown guides: UTF-8
  # with its byte order mark and Windows line ends.
  foreach(_guide IN ITEMS "guide-en.md=GUIDE-en.txt" "guia-pt.md=GUIA-pt.txt")
    string(REPLACE "=" ";" _guide "${_guide}")
    list(GET _guide 0 _from)
    list(GET _guide 1 _to)
    install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DIN=${CMAKE_SOURCE_DIR}/docs/${_from}\"
                    \"-DOUT=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_to}\" -DCRLF=ON -DBOM=ON
                    -P \"${CMAKE_SOURCE_DIR}/cmake/guide-text.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
else()
  install(FILES "${CMAKE_SOURCE_DIR}/docs/guide-en.md" DESTINATION . RENAME GUIDE-en.md)
  install(FILES "${CMAKE_SOURCE_DIR}/docs/guia-pt.md" DESTINATION . RENAME GUIA-pt.md)
endif()

if(NOT WIN32)
  # The installed copy looks for SDL in its own folder only, so the package
  # runs where the build machine's cache does not exist.
  set_target_properties(zarvel-launcher PROPERTIES INSTALL_RPATH "$ORIGIN")
  get_target_property(_sdl_lib SDL3::SDL3 LOCATION)
  if(_sdl_lib)
    get_filename_component(_sdl_real "${_sdl_lib}" REALPATH)
    install(FILES "${_sdl_real}" DESTINATION . RENAME libSDL3.so.0)
  endif()
  foreach(_size IN LISTS ZV_ICON_SIZES)
    install(FILES "${CMAKE_SOURCE_DIR}/assets/zarvel-pc-${_size}.png"
            DESTINATION icons/hicolor/${_size}x${_size}/apps RENAME zarvel-pc.png)
  endforeach()
endif()

foreach(_pair IN LISTS ZV_PACKAGE_LICENSES)
  string(FIND "${_pair}" "=" _eq)
  string(SUBSTRING "${_pair}" 0 ${_eq} _name)
  math(EXPR _from "${_eq} + 1")
  string(SUBSTRING "${_pair}" ${_from} -1 _path)
  install(FILES "${_path}" DESTINATION licenses RENAME "${_name}")
endforeach()
