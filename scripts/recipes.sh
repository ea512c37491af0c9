# One recipe per library the launcher is built with: the Debian source
# package it comes from (at an exact version), its patches and its
# configuration. Sourced by scripts/deps (the Linux and Windows builds on
# this machine), scripts/bullseye (the Linux release, built inside a Debian
# 11 root, which sources this file as /src/scripts/recipes.sh) and
# scripts/fuzz, so that every build of a library is the same recipe.
# Sourcing it only sets variables and defines functions.
#
# Every source is a Debian source package at an exact version, fetched with
# `apt-get source` through a deb-src entry for SOURCE_SUITE: the upstream
# sources with Debian's own patches applied. A version the mirror does not
# serve in full (the .dsc, the upstream tarball and the Debian part) is an
# error that names it; nothing falls back to the upstream sources alone.
# The patches of this project apply with no fuzz, so a changed source shows
# as a failed build, not as a patch landing somewhere else.

recipes_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
patches_dir=$recipes_dir/patches

# The deb-src index the pinned versions are found in.
SOURCE_SUITE=trixie

# SDL 3 (Linux: shared; Windows: static). Its patch: zenity's "All files"
# filter is "*", not "*.*", which GTK takes literally (hiding the names
# without a dot); the file it touches is not built for Windows.
SDL_VERSION=3.2.10
SDL_SOURCE=libsdl3=3.2.10+ds-1
# Raised whenever SDL is built another way: the Linux prefix carries it, so
# every cache builds it once more; the Windows prefix (sdl3-<version>-mingw64)
# and the Debian 11 root (bullseye-root-3, scripts/bullseye) are to be
# renamed with it.
SDL_RECIPE=1
sdl_patches=("$patches_dir/sdl3.patch")

# libarchive, static, with zlib, liblzma and bzip2. Its patches are the
# numbered series in scripts/patches/libarchive/, each saying what it bounds
# or fixes and whether upstream has it. The mirror also serves Debian's
# libarchive 3.8.9-1 (forky): where upstream has fixed what a patch fixed,
# the patch is upstream's change as that source has it, on 3.7.4.
ARCHIVE_VERSION=3.7.4
ARCHIVE_SOURCE=libarchive=3.7.4-4+deb13u1
# Raised whenever libarchive or one of its codecs is built another way (a
# patch, an option, a codec's source): the prefixes carry it, so every cache
# rebuilds once instead of keeping an older build.
ARCHIVE_RECIPE=8

# liblzma and bzip2 for Windows (on Linux, Debian's static libraries are
# linked). The deb-src index also lists xz-utils 5.8.1-1+deb13u2, whose .dsc
# and Debian part the mirror does not serve: the version below is the one it
# serves whole.
XZ_VERSION=5.8.1
XZ_SOURCE=xz-utils=5.8.1-1+deb13u1
BZIP2_SOURCE=bzip2=1.0.8-6

# Only what reading archives needs: no programs, no tests, no crypto, no
# other compression libraries than zlib, liblzma and bzip2 (Zstandard, LZ4
# and LZO would be further libraries for Windows; the launcher names those
# methods instead of reading them).
archive_options=(
    -DBUILD_SHARED_LIBS=OFF -DENABLE_INSTALL=ON -DENABLE_TEST=OFF
    -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_UNZIP=OFF
    -DENABLE_ZLIB=ON -DENABLE_LZMA=ON -DENABLE_BZip2=ON
    -DENABLE_LZ4=OFF -DENABLE_LZO=OFF -DENABLE_ZSTD=OFF -DENABLE_LIBB2=OFF
    -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF -DENABLE_NETTLE=OFF -DENABLE_CNG=OFF
    -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF
    -DENABLE_PCREPOSIX=OFF -DENABLE_PCRE2POSIX=OFF -DENABLE_LIBGCC=OFF -DPOSIX_REGEX_LIB=NONE
    -DENABLE_WERROR=OFF
)

recipe_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# add_source_list: the deb-src entry for SOURCE_SUITE, written once (its
# file name has not changed, so a machine that has it keeps it).
add_source_list() {
    local list=/etc/apt/sources.list.d/zarvel-$SOURCE_SUITE-src.sources
    [ -f "$list" ] && return 0
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$SOURCE_SUITE" | recipe_as_root tee "$list" >/dev/null || return 1
    recipe_as_root apt-get update -qq
}

# source_folder <package=version>: the folder `apt-get source` unpacks it
# into (the upstream version, without epoch or Debian revision).
source_folder() {
    local name=${1%%=*} version=${1#*=}
    version=${version#*:}
    echo "$name-${version%-*}"
}

# fetch_source <package=version> <folder>: Debian's source package, unpacked
# with Debian's patches into <folder>/$(source_folder ...). Fails, saying
# why, when the index does not list that version or the mirror does not
# serve all of it.
fetch_source() {
    local pin=$1 folder=$2 name=${1%%=*} version=${1#*=} listed
    add_source_list || return 1
    listed=$(apt-cache showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p')
    if ! grep -qxF -- "$version" <<<"$listed"; then
        recipe_as_root apt-get update -qq || return 1
        listed=$(apt-cache showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p')
    fi
    if ! grep -qxF -- "$version" <<<"$listed"; then
        echo "deps: $name $version is not in the deb-src index of $SOURCE_SUITE (it lists: $(echo $listed))" >&2
        return 1
    fi
    mkdir -p "$folder" || return 1
    if ! (cd "$folder" && apt-get source -qq "$pin" >fetch.log 2>&1); then
        echo "deps: could not fetch the source package $pin:" >&2
        grep -E '^(E|W): ' "$folder/fetch.log" | grep -v unsandboxed >&2
        return 1
    fi
    local src=$folder/$(source_folder "$pin")
    if ! head -n 1 "$src/debian/changelog" 2>/dev/null | grep -qF "($version)"; then
        echo "deps: $pin did not unpack into $src with its Debian part" >&2
        return 1
    fi
}

# apply_patches <source folder> <patch>...: each patch, in order, with no
# fuzz.
apply_patches() {
    local src=$1 p out
    shift
    for p in "$@"; do
        out=$(patch -d "$src" -p1 --fuzz=0 --no-backup-if-mismatch --batch <"$p" 2>&1) ||
            { echo "deps: $p does not apply to $src without fuzz:" >&2; echo "$out" >&2; return 1; }
    done
}

# cmake_build <source> <build folder> <prefix> [cmake options...]: configure,
# build and install with Ninja, Release unless an option says otherwise; the
# output goes to build.log beside the build folder, whose end is shown on
# failure.
cmake_build() {
    local src=$1 build=$2 prefix=$3
    shift 3
    local log=$build.log
    { cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" && cmake --build "$build" && cmake --install "$build"; } \
        >"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
}

# sdl_build <source> <build folder> <prefix> linux|windows <toolchain file>:
# SDL 3 patched and configured for the platform. On Windows Debian's source
# package leaves out the precompiled shader bytecode of the Direct3D 11/12
# and GPU renderers, so those are off; the OpenGL and software renderers
# remain, which is all the launcher draws with.
sdl_build() {
    local src=$1 build=$2 prefix=$3 platform=$4 toolchain=${5:-}
    local options=(-DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF)
    case $platform in
        linux) options+=(-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_DBUS=ON
                         -DSDL_HIDAPI=ON -DSDL_RPATH=ON) ;;
        windows) options+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSDL_SHARED=OFF -DSDL_STATIC=ON
                           -DSDL_RENDER_D3D=OFF -DSDL_RENDER_D3D11=OFF -DSDL_RENDER_D3D12=OFF
                           -DSDL_RENDER_GPU=OFF -DSDL_GPU=OFF) ;;
        *) echo "sdl_build: no platform $platform" >&2; return 1 ;;
    esac
    apply_patches "$src" "${sdl_patches[@]}" || return 1
    cmake_build "$src" "$build" "$prefix" "${options[@]}"
}

# archive_patch_series: libarchive's patches, in the order they apply.
archive_patch_series() {
    ls "$patches_dir"/libarchive/[0-9]*.patch | LC_ALL=C sort
}

# archive_build <source> <build folder> <prefix> <nm> [cmake options...]:
# libarchive patched and configured as above, its licence installed, and the
# check that every codec is linked in.
archive_build() {
    local src=$1 build=$2 prefix=$3 nm=$4 series
    shift 4
    mapfile -t series < <(archive_patch_series)
    [ ${#series[@]} -gt 0 ] || { echo "deps: no libarchive patches in $patches_dir/libarchive" >&2; return 1; }
    apply_patches "$src" "${series[@]}" || return 1
    cmake_build "$src" "$build" "$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "${archive_options[@]}" "$@" ||
        return 1
    mkdir -p "$prefix/share/licenses" && cp "$src/COPYING" "$prefix/share/licenses/libarchive.txt" || return 1
    check_codecs "$nm" "$prefix/lib/libarchive.a"
}

# check_codecs <nm> <libarchive.a>: libarchive's configure drops a codec
# silently when it cannot use the library it finds (as it did with a liblzma
# built without encoders), so the built library must call into each codec.
check_codecs() {
    local nm=$1 lib=$2 symbol missing=""
    local symbols
    symbols=$("$nm" "$lib" 2>/dev/null)
    for symbol in inflate lzma_code BZ2_bzDecompress; do
        grep -qE " U $symbol\$" <<<"$symbols" || missing="$missing $symbol"
    done
    if [ -n "$missing" ]; then
        echo "deps: $lib was built without a codec (no call to:$missing)" >&2
        return 1
    fi
}

# xz_windows_build <source> <build folder> <prefix> <toolchain file>: liblzma
# as a static library for Windows, with its encoders: libarchive's configure
# (CMake's FindLibLZMA) takes a liblzma without lzma_easy_encoder for no
# liblzma at all.
xz_windows_build() {
    local src=$1 build=$2 prefix=$3 toolchain=$4
    cmake_build "$src" "$build" "$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DBUILD_SHARED_LIBS=OFF -DXZ_NLS=OFF -DXZ_DOC=OFF -DXZ_MICROLZMA_ENCODER=OFF \
        -DXZ_TOOL_XZ=OFF -DXZ_TOOL_XZDEC=OFF -DXZ_TOOL_LZMADEC=OFF -DXZ_TOOL_LZMAINFO=OFF -DXZ_TOOL_SCRIPTS=OFF ||
        return 1
    mkdir -p "$prefix/share/licenses" && (cd "$src" && cat COPYING COPYING.0BSD) >"$prefix/share/licenses/liblzma.txt"
}

# bzip2_windows_build <source> <prefix>: bzip2 has no MinGW package in
# Debian: its sources (a handful of C files and a Makefile for Unix) are
# compiled with the cross compiler into a static library. Its header
# declares the functions themselves as long as BZ_IMPORT (a program loading
# the DLL) is not defined.
bzip2_windows_build() {
    local src=$1 prefix=$2 c objects=()
    for c in blocksort huffman crctable randtable compress decompress bzlib; do
        x86_64-w64-mingw32-gcc-posix -O2 -c "$src/$c.c" -o "$src/$c.o" || return 1
        objects+=("$src/$c.o")
    done
    mkdir -p "$prefix/lib" "$prefix/include" "$prefix/share/licenses" || return 1
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libbz2.a" "${objects[@]}" &&
        cp "$src/bzlib.h" "$prefix/include/bzlib.h" &&
        cp "$src/LICENSE" "$prefix/share/licenses/bzip2.txt"
}
