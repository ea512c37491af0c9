# Sourced by the scripts: installs what is missing (scripts/deps with the
# argument given to the source command: linux, windows or all, the default)
# and exports the prefixes of what that includes: the SDL and libarchive
# prefixes for Linux, and for Windows (the `windows` preset).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
deps_target=${1:-all}
"$here/deps" "$deps_target"
if [ "$deps_target" != windows ]; then
    ZV_SDL3_PREFIX=$(cat "$here/.sdl3-prefix")
    ZV_ARCHIVE_PREFIX=$(cat "$here/.archive-prefix")
    export ZV_SDL3_PREFIX ZV_ARCHIVE_PREFIX
fi
if [ "$deps_target" != linux ]; then
    ZV_SDL3_MINGW_PREFIX=$(cat "$here/.sdl3-mingw-prefix")
    ZV_ARCHIVE_MINGW_PREFIX=$(cat "$here/.archive-mingw-prefix")
    export ZV_SDL3_MINGW_PREFIX ZV_ARCHIVE_MINGW_PREFIX
fi
jobs=$(nproc 2>/dev/null || echo 2)
