# The catalogue of expected digests: four lines "<key> <64 lower-case hex>",
# key and digest separated by one blank, keys rom0, rom1, rom2 and dsp4 in
# that order; lines beginning with '#' and blank lines are ignored.
#
# zv_read_catalogue(<file> <prefix>) reads and checks the file and sets
# <prefix>_rom0 .. <prefix>_dsp4 in the caller; a malformed file stops the
# configuration with a message naming the file and the line. It also works in
# script mode (cmake -P), which is how tests/catalogue.cmake exercises it.
#
# zv_catalogue_library(<target> <file>) makes a library that defines
# kZvRomDigest and kDsp4Sha256 (src/rom/catalogue.h) from the file.

function(zv_catalogue_fail file line text)
  message(FATAL_ERROR "Catalogue ${file}, line ${line}: ${text}")
endfunction()

function(zv_read_catalogue file out_prefix)
  set(keys rom0 rom1 rom2 dsp4)
  set(format "four lines \"<key> <64 lower-case hex digits>\" with the keys rom0, rom1, rom2 and dsp4, in that order")
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    message(FATAL_ERROR "Catalogue ${file}: no such file")
  endif()
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  endif()
  # A catalogue is a few hundred bytes; anything large is a wrong file (a
  # game image named by mistake, say) and not worth reading as text.
  file(SIZE "${file}" file_size)
  if(file_size GREATER 65536)
    message(FATAL_ERROR "Catalogue ${file}: ${file_size} bytes is not a catalogue (expected ${format})")
  endif()
  file(READ "${file}" content)

  # Walk the text one line at a time with string(FIND). Turning it into a
  # CMake list instead would give ';' and unbalanced '[' ']' in comments a
  # meaning, and the line numbers in the messages would go wrong.
  set(index 0)
  set(line_no 0)
  set(seen)
  while(NOT content STREQUAL "")
    string(FIND "${content}" "\n" newline)
    if(newline EQUAL -1)
      set(line "${content}")
      set(content "")
    else()
      string(SUBSTRING "${content}" 0 ${newline} line)
      math(EXPR newline "${newline} + 1")
      string(SUBSTRING "${content}" ${newline} -1 content)
    endif()
    math(EXPR line_no "${line_no} + 1")
    string(REGEX REPLACE "\r$" "" line "${line}")

    if(line MATCHES "^[ \t]*$" OR line MATCHES "^#")
      continue()
    endif()
    if(index GREATER_EQUAL 4)
      zv_catalogue_fail("${file}" ${line_no} "a fifth entry; a catalogue holds exactly ${format}")
    endif()
    list(GET keys ${index} key)
    if(NOT line MATCHES "^([^ \t]+) ([^ \t]+)$")
      zv_catalogue_fail("${file}" ${line_no} "expected \"${key} <64 lower-case hex digits>\": the key, one blank, the digest")
    endif()
    set(got_key "${CMAKE_MATCH_1}")
    set(digest "${CMAKE_MATCH_2}")
    if(NOT got_key STREQUAL key)
      zv_catalogue_fail("${file}" ${line_no} "expected the key ${key}, found \"${got_key}\"; a catalogue holds ${format}")
    endif()
    if(digest MATCHES "^[0-9a-fA-F]+$" AND NOT digest MATCHES "^[0-9a-f]+$")
      zv_catalogue_fail("${file}" ${line_no} "the digest of ${key} has upper-case digits; write it in lower case, as digests are compared exactly")
    endif()
    if(NOT digest MATCHES "^[0-9a-f]+$")
      zv_catalogue_fail("${file}" ${line_no} "the digest of ${key} has a character that is not a hexadecimal digit")
    endif()
    string(LENGTH "${digest}" digest_len)
    if(NOT digest_len EQUAL 64)
      zv_catalogue_fail("${file}" ${line_no} "the digest of ${key} has ${digest_len} digits, not 64")
    endif()
    list(FIND seen "${digest}" earlier)
    if(earlier GREATER_EQUAL 0)
      list(GET keys ${earlier} earlier_key)
      zv_catalogue_fail("${file}" ${line_no} "the digest of ${key} repeats the one of ${earlier_key}; every file has its own")
    endif()
    list(APPEND seen "${digest}")
    set(${out_prefix}_${key} "${digest}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endwhile()

  if(index LESS 4)
    list(GET keys ${index} key)
    if(line_no EQUAL 0)
      set(line_no 1)
    endif()
    zv_catalogue_fail("${file}" ${line_no} "the file ends without the entry ${key}; a catalogue holds ${format}")
  endif()
endfunction()

function(zv_catalogue_library target file)
  zv_read_catalogue("${file}" cat)
  set(out "${CMAKE_BINARY_DIR}/generated/${target}.cpp")
  # Written as is (file(CONFIGURE) would expand ${...} and @...@ a second
  # time, inside the file name too), and replaced only when it changed, so
  # that a reconfigure does not rebuild everything that links it.
  file(WRITE "${out}.tmp"
"// Generated at configure time from ${file}. Do not edit.
#include \"rom/catalogue.h\"
const char kZvRomDigest[3][65] = {
    \"${cat_rom0}\",
    \"${cat_rom1}\",
    \"${cat_rom2}\",
};
const char kDsp4Sha256[65] = \"${cat_dsp4}\";
")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${out}.tmp" "${out}")
  file(REMOVE "${out}.tmp")
  add_library(${target} STATIC "${out}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
endfunction()
