#!/usr/bin/env bash
# The same picture on every renderer: the launcher built against the test
# catalogue draws several states in a real window of an X server of its own
# (Xvfb), once with SDL's software renderer and once with its OpenGL renderer
# (Mesa), each frame at the same frozen time (ZV_LAUNCHER_TIME), and the two
# screenshots are compared with ImageMagick:
#   - every shape covers the same pixels: outside the logo no pixel differs
#     by more than the rounding of translucent colours (2 levels of 255);
#   - where nothing is translucent (the scene right of the darkening behind
#     the logo: horizon, silhouettes, road and its edges), not a single
#     pixel differs.
#   - the header band with the game's logo: the logo is scaled once by the
#     launcher to the pixels it covers, so both renderers draw it pixel for
#     pixel and in the same place; only the blending of its translucent
#     edges may be rounded apart (by a few levels: 2 %), while a logo one
#     row off differs by thousands of pixels.
# Blending a translucent colour is rounded differently by the two (by one
# or two levels, a few more where a translucent picture is blended), which
# the comparisons allow.
#
#   renderers_test.sh <fixture launcher> <zv-fixtures>
#
# Exit code 77 (skipped) when Xvfb or ImageMagick is missing.
set -u

launcher=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

source "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_RENDERERS_TEST_IN_XVFB 1280x1024x24 compare convert -- "$0" "$@"

zv_work
# shot <file> <renderer> <game> <lang> <focus>: one screenshot.
shot() {
    (cd "$work" && env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER="$2" SDL_AUDIO_DRIVER=dummy SDL_JOYSTICK_HIDAPI=0 \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" APPDATA= \
        ZV_LAUNCHER_TIME=4321 ZV_LAUNCHER_GAME="$3" ZV_LAUNCHER_LANG="$4" ZV_LAUNCHER_FOCUS="$5" \
        ZV_LAUNCHER_SHOT="$1" timeout 60 "$launcher" >/dev/null 2>&1)
}

# Pixels of $1 and $2 that differ (by more than fuzz $3), in the part given
# by ImageMagick options $4...
differing() {
    local a=$1 b=$2 fuzz=$3
    shift 3
    convert "$a" "$@" "$work/a.png" && convert "$b" "$@" "$work/b.png" &&
        compare -metric AE -fuzz "$fuzz" "$work/a.png" "$work/b.png" null: 2>&1
}

# game lang focus: what each state shows
#   0 en 1   the ROM button, Zarvel's list at the top
#   0 pt 24  the last row of a long list: the list glides up under accents
#   1 pt 14  a Portuguese option row of Zarvel 2
#   2 pt 20  a Zarvel Nova text that scrolls in its panel
#   2 en 0   the tabs with the game lines
#   1 pt 0   the Portuguese game lines
states=("0 en 1" "0 pt 24" "1 pt 14" "2 pt 20" "2 en 0" "1 pt 0")
for state in "${states[@]}"; do
    read -r game lang focus <<<"$state"
    name="game $game, $lang, focus $focus"
    soft=$work/soft.bmp gl=$work/gl.bmp
    rm -f "$soft" "$gl"
    shot "$soft" software "$game" "$lang" "$focus"
    shot "$gl" opengl "$game" "$lang" "$focus"
    if [ ! -s "$soft" ] || [ ! -s "$gl" ]; then
        fail "$name: no screenshot (software: $([ -s "$soft" ] && echo yes || echo no), OpenGL: $([ -s "$gl" ] && echo yes || echo no))"
        continue
    fi
    n=$(differing "$soft" "$gl" 1% -fill black -draw "rectangle 32,5 472,83")
    [ "$n" = 0 ] || fail "$name: $n pixels differ by more than 2 levels outside the logo"
    n=$(differing "$soft" "$gl" 0 -crop 420x86+700+0 +repage)
    [ "$n" = 0 ] || fail "$name: $n pixels of the opaque scene differ"
    n=$(differing "$soft" "$gl" 2% -crop 1280x86+0+0 +repage)
    [ "$n" = 0 ] || fail "$name: $n pixels of the header band (logo included) differ"
done

zv_finish
