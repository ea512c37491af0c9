#!/usr/bin/env bash
# The players' archives, tried as a player would: each is unpacked into a
# fresh folder and the launcher in it is run headless in screenshot mode (the
# Windows one under Wine). The Linux launcher must find SDL in its own folder,
# with the build machine's cache out of reach; both must exit with 0 and draw
# the same first screen (but for the moving road). The Linux archive runs in
# a Debian 11 root too, carries the icons, and its launcher and SDL need no
# newer glibc than the guide and the README state. A second run of scripts/package must give byte-identical
# archives.
#
#   tests/package/check.sh <folder with the archives>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# bmp_size <file>: "<width>x<height>" from a BMP header.
bmp_size() {
    local w h
    w=$(od -An -t d4 -j 18 -N 4 "$1" | tr -d ' ')
    h=$(od -An -t d4 -j 22 -N 4 "$1" | tr -d ' ')
    echo "${w}x${h#-}"
}

# check_shot <label> <file> <exit code>
check_shot() {
    if [ "$3" -ne 0 ]; then fail "$1: exit code $3"; return; fi
    if [ ! -s "$2" ]; then fail "$1: no screenshot"; return; fi
    local size
    size=$(bmp_size "$2")
    [ "$size" = 1280x720 ] && pass "$1: exit 0, screenshot $size" || fail "$1: screenshot is $size"
}

headless=(SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy ZV_LAUNCHER_LANG=en)

# --- Linux ---------------------------------------------------------------------
tarball=$(find "$dir" -maxdepth 1 -name "zarvel-launcher-*-linux-x86_64.tar.gz" | head -n 1)
if [ -z "$tarball" ]; then
    fail "no Linux archive in $dir"
else
    mkdir "$work/linux"
    tar -xzf "$tarball" -C "$work/linux"
    app=$(ls -d "$work"/linux/zarvel-launcher-*/)
    app=${app%/}
    cache=${XDG_CACHE_HOME:-$HOME/.cache}
    # SDL resolves from the unpacked folder.
    sdl=$(ldd "$app/zarvel-launcher" | sed -n 's/^[[:space:]]*libSDL3\.so\.0 => \([^ ]*\).*/\1/p')
    [ "$sdl" = "$app/libSDL3.so.0" ] && pass "linux: SDL from the launcher's folder" || fail "linux: SDL resolves to '$sdl'"
    # Run with the build cache hidden behind an empty folder where bubblewrap
    # can do that, else with the loader's search path cleared.
    if command -v bwrap >/dev/null && bwrap --bind / / --tmpfs "$cache" true 2>/dev/null; then
        hide=(bwrap --bind / / --tmpfs "$cache" --)
        how="cache hidden"
    else
        hide=()
        how="cache present"
    fi
    set +e
    (cd "$work" && "${hide[@]}" env -u LD_LIBRARY_PATH "${headless[@]}" ZV_LAUNCHER_SHOT="$work/linux.bmp" \
        timeout 60 "$app/zarvel-launcher")
    code=$?
    set -e
    check_shot "linux ($how)" "$work/linux.bmp" $code

    # The same archive on the oldest system it claims: inside the Debian 11
    # root that scripts/bullseye keeps (glibc 2.31), headless.
    set +e
    (cd "$work" && "$root/scripts/bullseye" run env -u LD_LIBRARY_PATH "${headless[@]}" \
        ZV_LAUNCHER_SHOT="$work/linux-debian11.bmp" timeout 60 "$app/zarvel-launcher")
    code=$?
    set -e
    check_shot "linux (Debian 11 root)" "$work/linux-debian11.bmp" $code

    # The icon, in every size the menu entry installs, laid out as in an icon theme.
    icons=0
    for n in 16 24 32 48 64 128 256; do
        png=$app/icons/hicolor/${n}x$n/apps/zarvel-pc.png
        size=$(identify -format '%wx%h' "$png" 2>/dev/null || true)
        [ "$size" = "${n}x$n" ] && icons=$((icons + 1)) || fail "linux: icon ${n}x$n is '$size'"
    done
    [ $icons -eq 7 ] && pass "linux: icons 16 to 256 in icons/hicolor"

    # The oldest glibc the archive runs on: the highest GLIBC_x.y symbol
    # version that the launcher or the SDL beside it needs must not pass the
    # one the guide (both languages) and the README state.
    floor=$(sed -n 's/.*needs glibc \([0-9][0-9.]*[0-9]\) or later.*/\1/p' "$root/docs/guide-en.md" | head -n 1)
    if [ -z "$floor" ]; then
        fail "linux: the guide states no glibc floor ('needs glibc X.Y or later')"
    else
        grep -q "glibc $floor ou mais nova" "$root/docs/guia-pt.md" || fail "linux: the Portuguese guide does not state glibc $floor"
        grep -q "glibc $floor or later" "$root/README.md" || fail "linux: the README does not state glibc $floor"
        for f in zarvel-launcher libSDL3.so.0; do
            need=$(objdump -T "$app/$f" | grep -o 'GLIBC_[0-9][0-9.]*[0-9]' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
            if [ -z "$need" ]; then
                fail "linux: no glibc symbol versions read from $f"
            elif [ "$(printf '%s\n%s\n' "$need" "$floor" | sort -V | tail -n 1)" != "$floor" ]; then
                fail "linux: $f needs glibc $need, above the stated floor $floor:" \
                    "$(objdump -T "$app/$f" | grep -F "(GLIBC_$need)" | awk '{print $NF}' | tr '\n' ' ')"
            else
                pass "linux: $f needs glibc $need (floor $floor)"
            fi
        done
    fi
fi

# --- Windows -------------------------------------------------------------------
zipfile=$(find "$dir" -maxdepth 1 -name "zarvel-launcher-*-windows-x64.zip" | head -n 1)
if [ -z "$zipfile" ]; then
    fail "no Windows archive in $dir"
else
    mkdir "$work/windows"
    unzip -q "$zipfile" -d "$work/windows"
    [ -f "$work/windows/zarvel-launcher.exe" ] && pass "windows: zarvel-launcher.exe at the top" || fail "windows: no zarvel-launcher.exe"
    set +e
    (cd "$work" && env "${headless[@]}" ZV_LAUNCHER_SHOT="$work/windows.bmp" ZV_WINE_TIMEOUT=120 \
        "$root/scripts/wine-run" "$work/windows/zarvel-launcher.exe")
    code=$?
    set -e
    check_shot "windows (Wine)" "$work/windows.bmp" $code
    if [ -s "$work/linux.bmp" ] && [ -s "$work/windows.bmp" ]; then
        # The road behind the logo (rows 30..85) moves with the clock; the
        # rest of the screen must match pixel for pixel.
        for s in linux windows; do
            convert "$work/$s.bmp" -fill black -draw 'rectangle 0,30 1279,85' "$work/$s-still.png"
        done
        differ=$(compare -metric AE "$work/linux-still.png" "$work/windows-still.png" null: 2>&1 || true)
        [ "$differ" = 0 ] && pass "both draw the same screen" ||
            fail "the Linux and Windows screenshots differ in $differ pixels"
    fi

fi

# --- Reproducible --------------------------------------------------------------
# A second run of scripts/package (the launchers linked anew, files installed
# anew, with new time stamps) must give the same bytes.
rm -f "$root/build/release/zarvel-launcher" "$root/build/windows/zarvel-launcher.exe" \
    "${XDG_CACHE_HOME:-$HOME/.cache}/zarvel-launcher/bullseye-root-3/build/zarvel-launcher"
sleep 1 # a link time, were one written, would differ
"$root/scripts/package" --out "$work/again" >/dev/null
for a in "$dir"/zarvel-launcher-*.tar.gz "$dir"/zarvel-launcher-*.zip; do
    [ -f "$a" ] || continue
    cmp -s "$a" "$work/again/$(basename "$a")" && pass "$(basename "$a"): byte-identical on a second run" ||
        fail "$(basename "$a"): a second run gives other bytes"
done

[ $failures -eq 0 ] && echo "package checks passed" || { echo "$failures package check(s) failed"; exit 1; }
