#!/usr/bin/env bash
# The Windows launcher draws what the Linux one draws: the same state, one
# screenshot from each build, compared pixel for pixel.
#   same_screenshot.sh <Linux build folder> <Windows launcher.exe> <wine-run>
# Both are the launchers built against the test catalogue, run headless with
# the same files and overrides. The road rows of the background scene
# (y 30 to 85) are left out: they are drawn from the frame's time, which
# differs from run to run on one platform too; no state here puts the focus
# on the two controls whose colour pulses with time (START and the language
# flags). Exits with 77 (skipped) when the Linux build is not there.
set -euo pipefail
linux_build=$1
windows_launcher=$2
wine_run=$3
linux_launcher=$linux_build/fixture-launcher/zarvel-launcher
fixtures=$linux_build/tests/zv-fixtures
if [ ! -x "$linux_launcher" ] || [ ! -x "$fixtures" ]; then
    echo "no Linux build with tests in $linux_build (cmake --build --preset release first)"
    exit 77
fi
for tool in convert cmp; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; exit 77; }
done

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$fixtures" "$dir/files" >/dev/null 2>&1 || { mkdir -p "$dir/files" && "$fixtures" "$dir/files"; }

export SDL_VIDEO_DRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIO_DRIVER=dummy SDL_JOYSTICK_HIDAPI=0

# A path of this machine as the Windows program sees it (Wine's Z: is /).
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

# state name | game files in the program folder (fixture names; "roms/" for
# its roms folder) | overrides (the language always, as the two platforms'
# preferred locales need not agree)
states=(
    "first start||ZV_LAUNCHER_LANG=en"
    "Zarvel 2 ready, Portuguese|roms/rom1.sfc|ZV_LAUNCHER_GAME=1 ZV_LAUNCHER_LANG=pt ZV_LAUNCHER_FOCUS=6"
    "Zarvel Nova with both files|rom2.sfc roms/dsp4.bin|ZV_LAUNCHER_GAME=2 ZV_LAUNCHER_LANG=en ZV_LAUNCHER_FOCUS=1"
    "Zarvel without its file, option list focused|rom1.sfc|ZV_LAUNCHER_GAME=0 ZV_LAUNCHER_LANG=en ZV_LAUNCHER_FOCUS=3"
)
failed=0
for state in "${states[@]}"; do
    IFS='|' read -r name files overrides <<<"$state"
    for platform in linux windows; do
        program=$dir/$platform/$name
        mkdir -p "$program/roms"
        for f in $files; do cp "$dir/files/$(basename "$f")" "$program/$f"; done
    done
    cp "$linux_launcher" "$dir/linux/$name/"
    cp "$windows_launcher" "$dir/windows/$name/"
    # shellcheck disable=SC2086 # the overrides are words
    env $overrides ZV_LAUNCHER_SHOT="$dir/linux/$name.bmp" "$dir/linux/$name/zarvel-launcher"
    # shellcheck disable=SC2086
    env $overrides ZV_LAUNCHER_SHOT="$(windows_path "$dir/windows/$name.bmp")" \
        "$wine_run" "$dir/windows/$name/$(basename "$windows_launcher")"
    for platform in linux windows; do
        convert "$dir/$platform/$name.bmp" -fill black -draw "rectangle 0,30 1279,85" \
            "rgb:$dir/$platform/$name.rgb"
    done
    if cmp -s "$dir/linux/$name.rgb" "$dir/windows/$name.rgb"; then
        echo "same: $name"
    else
        echo "DIFFERENT: $name ($(cmp -l "$dir/linux/$name.rgb" "$dir/windows/$name.rgb" | wc -l) bytes)"
        failed=1
    fi
done
exit $failed
