#!/usr/bin/env bash
# The kept frame on OpenGL (Mesa): the unit tests that compare kept frames
# with directly drawn ones (tests/unit/ui/framecache_test.cpp), run in real
# windows of an X server of their own (Xvfb) on SDL's OpenGL renderer
# instead of the software one.
#
#   framecache_test.sh <unit test program>
#
# Exit code 77 (skipped) when Xvfb is missing.
set -u
source "$(dirname "$0")/common.sh"
zv_in_own_xvfb ZV_FRAMECACHE_TEST_IN_XVFB 2560x1600x24 -- "$0" "$@"

env SDL_VIDEO_DRIVER=x11 SDL_RENDER_DRIVER=opengl SDL_AUDIO_DRIVER=dummy ZV_FRAME_TEST_WINDOW=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$1" --gtest_filter='Sizes/FrameCacheFrames.*' --gtest_brief=1
