# Sourced by the scripts: installs what is missing and exports the SDL
# prefixes (Linux, and Windows for the `windows` preset) and the PhysFS
# prefix of the Windows build.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/deps"
ZV_SDL3_PREFIX=$(cat "$here/.sdl3-prefix")
ZV_SDL3_MINGW_PREFIX=$(cat "$here/.sdl3-mingw-prefix")
ZV_PHYSFS_MINGW_PREFIX=$(cat "$here/.physfs-mingw-prefix" 2>/dev/null || true)
export ZV_SDL3_PREFIX ZV_SDL3_MINGW_PREFIX ZV_PHYSFS_MINGW_PREFIX
jobs=$(nproc 2>/dev/null || echo 2)
