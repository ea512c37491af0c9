# Sourced by the scripts: installs what is missing and exports the SDL
# and libarchive prefixes (Linux, and Windows for the `windows` preset).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/deps"
ZV_SDL3_PREFIX=$(cat "$here/.sdl3-prefix")
ZV_SDL3_MINGW_PREFIX=$(cat "$here/.sdl3-mingw-prefix")
ZV_ARCHIVE_PREFIX=$(cat "$here/.archive-prefix")
ZV_ARCHIVE_MINGW_PREFIX=$(cat "$here/.archive-mingw-prefix")
export ZV_SDL3_PREFIX ZV_SDL3_MINGW_PREFIX ZV_ARCHIVE_PREFIX ZV_ARCHIVE_MINGW_PREFIX
jobs=$(nproc 2>/dev/null || echo 2)
