# Built-in images. The files in assets/ are made by tools/make_assets.cpp and
# committed; this step embeds them into the program at build time.
set(ZV_ASSETS
  kLogoBmp     assets/logo.bmp
  kLogo2Bmp    assets/logo2.bmp
  kLogo3Bmp    assets/logo3.bmp
  kStartArt    assets/start.rgba
  kIniciarArt  assets/iniciar.rgba
  kIcon16Png   assets/zarvel-pc-16.png
  kIcon24Png   assets/zarvel-pc-24.png
  kIcon32Png   assets/zarvel-pc-32.png
  kIcon48Png   assets/zarvel-pc-48.png
  kIcon64Png   assets/zarvel-pc-64.png
  kIcon128Png  assets/zarvel-pc-128.png
  kIcon256Png  assets/zarvel-pc-256.png)

# The icon's sizes as PNG files: embedded above (the launcher writes them
# beside its menu entry) and shipped in the Linux archive (cmake/package.cmake).
set(ZV_ICON_SIZES 16 24 32 48 64 128 256)

set(_zv_asset_sources)
list(LENGTH ZV_ASSETS _n)
math(EXPR _last "${_n} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET ZV_ASSETS ${_i} _name)
  list(GET ZV_ASSETS ${_j} _file)
  set(_out "${CMAKE_BINARY_DIR}/generated/assets/${_name}.cpp")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/${_file} -DOUT=${_out} -DNAME=${_name}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS "${CMAKE_SOURCE_DIR}/${_file}" "${CMAKE_SOURCE_DIR}/cmake/embed.cmake"
    COMMENT "Embedding ${_file}"
    VERBATIM)
  list(APPEND _zv_asset_sources "${_out}")
endforeach()

add_library(zv_assets STATIC ${_zv_asset_sources})

