# The checks of the catalogue file that configuring makes: each small file in
# tests/catalogue/ is read by the same code (cmake/catalogue.cmake, in script
# mode) and must be accepted, or refused with a message naming the file and
# the line. Label: catalogue.
#
# The catalogue is read on the build machine, whatever the target: a cross
# build (Windows) would only run the same checks again, so it leaves them out.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

# name, then the message expected (a regular expression; white space folded).
set(zv_catalogue_bad_cases
  missing_entry     "missing_entry.txt, line 4: the file ends without the entry dsp4"
  no_entries        "no_entries.txt, line 2: the file ends without the entry rom0"
  fifth_entry       "fifth_entry.txt, line 5: a fifth entry"
  wrong_order       "wrong_order.txt, line 1: expected the key rom0, found \"rom1\""
  repeated_key      "repeated_key.txt, line 2: expected the key rom1, found \"rom0\""
  unknown_key       "unknown_key.txt, line 4: expected the key dsp4, found \"dsp\""
  upper_case        "upper_case.txt, line 2: the digest of rom1 has upper-case digits"
  short_digest      "short_digest.txt, line 3: the digest of rom2 has 63 digits, not 64"
  long_digest       "long_digest.txt, line 1: the digest of rom0 has 65 digits, not 64"
  not_hex           "not_hex.txt, line 4: the digest of dsp4 has a character that is not a hexadecimal digit"
  repeated_digest   "repeated_digest.txt, line 3: the digest of rom2 repeats the one of rom0"
  two_blanks        "two_blanks.txt, line 1: expected \"rom0 <64 lower-case hex digits>\""
  tab               "tab.txt, line 2: expected \"rom1 <64 lower-case hex digits>\""
  trailing_blank    "trailing_blank.txt, line 1: expected \"rom0 <64 lower-case hex digits>\""
  # A '[' without partner and ';' in comments must not shift the line count.
  bracket_comment   "bracket_comment.txt, line 5: the digest of rom2 has a character"
  missing_file      "missing_file.txt: no such file"
)

set(_zvcat_dir ${CMAKE_CURRENT_LIST_DIR}/catalogue)
list(LENGTH zv_catalogue_bad_cases _zvcat_n)
math(EXPR _zvcat_last "${_zvcat_n} - 1")
foreach(_zvcat_i RANGE 0 ${_zvcat_last} 2)
  math(EXPR _zvcat_j "${_zvcat_i} + 1")
  list(GET zv_catalogue_bad_cases ${_zvcat_i} _zvcat_name)
  list(GET zv_catalogue_bad_cases ${_zvcat_j} _zvcat_expect)
  add_test(NAME catalogue.${_zvcat_name}
    COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${_zvcat_dir}/${_zvcat_name}.txt "-DEXPECT_ERROR=Catalogue .*/${_zvcat_expect}"
            -P ${_zvcat_dir}/check.cmake)
  set_tests_properties(catalogue.${_zvcat_name} PROPERTIES LABELS catalogue)
endforeach()

# Comments, blank and white-space-only lines and a CRLF line end, accepted.
add_test(NAME catalogue.good
  COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${_zvcat_dir}/good.txt
          "-DEXPECT_OUTPUT=rom0=2cbecb2f698bef5c1a1822f63a4f37ef4a6a89a7f59511d917b6349a9e301913 rom1=1e36ec0547282e80972b8c1aa51485000fd8fc5002dd1977c71176dba4375a84 rom2=356a28e43dd2ff89ac8b647f8d715440cca2cd521fc031be349b212d412a29ab dsp4=ca392fd15e20e90e976c1cde613b685c19ff124108d0ec86e1d02959e2ad523e"
          -P ${_zvcat_dir}/check.cmake)
set_tests_properties(catalogue.good PROPERTIES LABELS catalogue)
