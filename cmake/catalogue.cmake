# The catalogue of expected digests: four lines "<key> <64 lower-case hex>",
# keys rom0, rom1, rom2 and dsp4 in that order; '#' lines and blank lines are
# ignored. zv_catalogue_library(<target> <file>) reads and checks the file at
# configure time and makes a library that defines kZvRomDigest and kDsp4Sha256.

function(zv_read_catalogue file out_prefix)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "Catalogue ${file}: file not found")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(STRINGS "${file}" lines)
  set(expected_keys rom0 rom1 rom2 dsp4)
  set(seen_digests)
  set(index 0)
  set(line_no 0)
  # file(STRINGS) drops empty lines, so count lines ourselves for messages.
  file(READ "${file}" content)
  string(REPLACE ";" "\\;" content "${content}")
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" ";" all_lines "${content}")
  foreach(line IN LISTS all_lines)
    math(EXPR line_no "${line_no} + 1")
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(index GREATER_EQUAL 4)
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: more than the four entries rom0, rom1, rom2, dsp4")
    endif()
    list(GET expected_keys ${index} key)
    if(NOT line MATCHES "^([^ ]+) ([^ ]*)$")
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: expected \"${key} <64 lower-case hex digits>\"")
    endif()
    set(got_key "${CMAKE_MATCH_1}")
    set(digest "${CMAKE_MATCH_2}")
    if(NOT got_key STREQUAL key)
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: expected key ${key}, found ${got_key}")
    endif()
    if(NOT digest MATCHES "^[0-9a-f]+$")
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: the digest of ${key} must be lower-case hexadecimal")
    endif()
    string(LENGTH "${digest}" digest_len)
    if(NOT digest_len EQUAL 64)
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: the digest of ${key} has ${digest_len} digits, not 64")
    endif()
    if(digest IN_LIST seen_digests)
      message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: the digest of ${key} repeats an earlier one")
    endif()
    list(APPEND seen_digests "${digest}")
    set(${out_prefix}_${key} "${digest}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
  if(index LESS 4)
    list(GET expected_keys ${index} key)
    message(FATAL_ERROR "Catalogue ${file}, line ${line_no}: the entry ${key} is missing (expected rom0, rom1, rom2, dsp4)")
  endif()
endfunction()

function(zv_catalogue_library target file)
  zv_read_catalogue("${file}" cat)
  set(out "${CMAKE_BINARY_DIR}/generated/${target}.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT
"// Generated at configure time from ${file}. Do not edit.
#include \"rom/catalogue.h\"
const char kZvRomDigest[3][65] = {
    \"${cat_rom0}\",
    \"${cat_rom1}\",
    \"${cat_rom2}\",
};
const char kDsp4Sha256[65] = \"${cat_dsp4}\";
")
  add_library(${target} STATIC "${out}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
endfunction()
