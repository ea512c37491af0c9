# Sourced by the scripts: installs what is missing and exports the SDL prefix.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
"$here/deps"
ZV_SDL3_PREFIX=$(cat "$here/.sdl3-prefix")
export ZV_SDL3_PREFIX
jobs=$(nproc 2>/dev/null || echo 2)
