# Script mode: turns one binary file into a C++ source that defines
#   extern const unsigned char <NAME>[];  extern const size_t <NAME>Size;
# Usage: cmake -DIN=<file> -DOUT=<file.cpp> -DNAME=<symbol> -P embed.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the array into lines of 32 bytes so compilers and diffs stay happy.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from ${IN} at build time. Do not edit.\n"
"#include <stddef.h>\n"
"extern const unsigned char ${NAME}[];\n"
"extern const size_t ${NAME}Size;\n"
"alignas(4) const unsigned char ${NAME}[] = {\n${bytes}\n};\n"
"const size_t ${NAME}Size = ${size};\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
