#!/usr/bin/env bash
# What `zarvel-launcher.exe --verify` prints about a file in a folder with an
# accented name ("Zárvel"), as a Windows player sees it:
#   1. in a console window: Wine gives the program a console of its own when
#      its output is a terminal (here the pseudo-terminal of `script`), and
#      shows what reaches that console on the terminal in UTF-8. Bytes
#      written to a console are read in its code page (CP437 here, CP850 on
#      a Brazilian system) and garbled ("Z├írvel"); the characters themselves
#      (WriteConsoleW) show as they are;
#   2. redirected to a file: the bytes are UTF-8, as a script reading them
#      expects.
#
#   console_test.sh <launcher.exe> <scripts/wine-run>
# Exit 77 (skipped) when `script` (util-linux) is missing.
set -u
launcher=${1:?usage: console_test.sh <launcher.exe> <wine-run>}
wine_run=${2:?usage: console_test.sh <launcher.exe> <wine-run>}

if ! command -v script >/dev/null 2>&1; then
    echo "console_test: script is not installed; skipped"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "console_test: FAILED: $*"
    exit 1
}

# The Wine prefix, made once by wine-run as for every Windows test.
"$wine_run" cmd /c exit >/dev/null 2>&1 || fail "Wine does not run"

folder="$work/Zárvel"
mkdir -p "$folder"
head -c 1000 /dev/zero >"$folder/x.sfc"
# Wine's drive Z: is the root of the Linux file system.
windows_path="Z:${folder//\//\\}\\x.sfc"
accented="Zárvel\\x.sfc"

# As wine-run does: its prefix, no display, no debug output. A UTF-8 locale,
# so that the terminal side of the console is UTF-8.
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zarvel-launcher/wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_XINPUT_ENABLED=0 LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# 1. A console.
printf '%s\n' "$launcher" "$windows_path" >"$work/args"
cat >"$work/run.sh" <<'RUN'
#!/usr/bin/env bash
{ read -r launcher; read -r path; } <"$(dirname "$0")/args"
exec wine "$launcher" --verify "$path"
RUN
chmod +x "$work/run.sh"
timeout -k 10 120 script -qec "$work/run.sh" /dev/null </dev/null >"$work/console.txt" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "--verify of a file that is no game file exited with $code in a console (1 expected): $(cat "$work/console.txt")"
grep -qF "$accented" "$work/console.txt" || fail "the console does not show \"$accented\": $(cat "$work/console.txt")"
for garbled in "Z├írvel" "ZÃ¡rvel"; do
    ! grep -qF "$garbled" "$work/console.txt" || fail "the console shows \"$garbled\""
done
echo "console_test: the console shows $accented"

# 2. A file.
"$wine_run" "$launcher" --verify "$windows_path" >"$work/file.txt" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "--verify redirected to a file exited with $code (1 expected)"
grep -qF "$accented" "$work/file.txt" || fail "the file does not hold \"$accented\" in UTF-8: $(od -c "$work/file.txt" | head -5)"
echo "console_test: a file gets $accented in UTF-8"
