#!/usr/bin/env bash
# make_archives.sh <folder> <fixture maker> [its arguments...]
#
# Makes the archives players make, with the real tools (7-Zip's 7z, Info-ZIP
# zip, bsdtar, gzip, bzip2, xz, zstd), one per producer and method, into
# <folder>, and writes <folder>/cases.txt: one row per archive, tab-separated,
#
#   archive file | message of its import | the roms folder afterwards ('|'-joined, '-' for none)
#
# The same rows run on Linux and under Wine (ArchiveTools in
# tests/unit/gamefiles/archive_tools_test.cpp), so that both builds open the same
# archives the same way. The fixture maker (zv-fixtures, under Wine for the
# Windows build) writes the synthetic game files into a folder.
#
# Every archive holds, besides game 1's ROM (random bytes, which every
# method stores), a compressible 512 KiB "filler.bin" whose digest --verify
# prints (so each method really decompresses), and first a compressible
# 128 KiB "0 save.bin" (a multiple of the 7z reader's 64 KiB buffer, which a
# solid block's reader skips before the ROM).
# No tool makes RAR archives in Debian's main suite: RAR has no row.
set -euo pipefail
export LC_ALL=C.UTF-8

out=$1
shift
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$@" "$work" >/dev/null
src=$work/src
mkdir -p "$src"
rom="Zarvel 2.sfc"
cp "$work/rom1.sfc" "$src/$rom"
cp "$work/dsp4.bin" "$work/firmware.bin"
yes "Zarvel filler" | head -c 524288 >"$src/filler.bin" || true
yes "save" | head -c 131072 >"$src/0 save.bin" || true
files=("0 save.bin" "filler.bin" "$rom")

ready="Zarvel 2 ROM added: ready to play."
unreadable="That file couldn't be read."
password="That archive has a password: unpack it first, then add the file."
split="That's one part of a split archive: unpack it first, then add the file."
nested="That's an archive inside an archive: unpack the outer one first."
method() { echo "That archive uses $1 compression, which can't be read: unpack it first."; }

: >"$out/cases.txt"
row() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$out/cases.txt"; }

# make <archive> <message> <listing> <command...>: runs the command in the
# sources folder (it writes $target), records the row.
make() {
    local name=$1 message=$2 listing=$3
    shift 3
    rm -f "$out/$name"
    (cd "$src" && target="$out/$name" "$@") >/dev/null 2>&1 || {
        echo "make_archives: could not make $name" >&2
        exit 1
    }
    row "$name" "$message" "$listing"
}
sz() { 7z a -bd -y "$target" "$@" "${files[@]}"; }
tz() { 7z a -bd -y -tzip "$target" "$@" "${files[@]}"; }
iz() { zip -q "$@" "$target" "${files[@]}"; }
bt() { bsdtar "$@" -f "$target" "${files[@]}"; }

# 7-Zip, 7z format.
make "7z-lzma2-solid.7z" "$ready" "$rom" sz -m0=LZMA2 -ms=on
make "7z-lzma2-not-solid.7z" "$ready" "$rom" sz -m0=LZMA2 -ms=off
make "7z-lzma-solid.7z" "$ready" "$rom" sz -m0=LZMA -ms=on
make "7z-lzma-not-solid.7z" "$ready" "$rom" sz -m0=LZMA -ms=off
make "7z-ppmd.7z" "$ready" "$rom" sz -m0=PPMd
make "7z-bzip2.7z" "$ready" "$rom" sz -m0=BZip2
make "7z-deflate.7z" "$ready" "$rom" sz -m0=Deflate
make "7z-copy.7z" "$ready" "$rom" sz -m0=Copy
make "7z-copy-plain-header.7z" "$ready" "$rom" sz -m0=Copy -mhc=off
make "7z-bcj-lzma2.7z" "$ready" "$rom" sz -m0=BCJ -m1=LZMA2
make "7z-bcj2.7z" "$ready" "$rom" sz -m0=BCJ2 -m1=LZMA2
make "7z-arm64-lzma2.7z" "$ready" "$rom" sz -m0=ARM64 -m1=LZMA2
# The ARM filters (ARM, ARM64, ARM Thumb) before any method but LZMA2 run in
# the 7z reader itself, which must carry the bytes after the last whole
# 4-byte word of each piece a decoder hands out (and, for LZMA, not filter
# twice, nor leave the folder's last bytes in liblzma's filter).
for filter in ARM ARM64 ARMT; do
    for m in BZip2 Deflate PPMd LZMA; do
        make "7z-${filter,,}-${m,,}.7z" "$ready" "$rom" sz -m0=$filter -m1=$m
    done
done
make "7z-delta-lzma2.7z" "$ready" "$rom" sz -m0=Delta -m1=LZMA2
make "7z-deflate64.7z" "$(method Deflate64)" - sz -m0=Deflate64
# Filters libarchive does not read at all, or not before that method: named.
make "7z-riscv-lzma2.7z" "$(method RISC-V)" - sz -m0=RISCV -m1=LZMA2
make "7z-sparc-ppmd.7z" "$(method "SPARC + PPMd")" - sz -m0=SPARC -m1=PPMd
make "7z-delta-bzip2.7z" "$(method "Delta + BZip2")" - sz -m0=Delta -m1=BZip2
make "7z-password.7z" "$password" - sz -psecret
make "7z-password-header.7z" "$password" - sz -psecret -mhe=on
# A split 7z: its first part, and a later one.
rm -f "$out"/7z-split.7z.*
(cd "$src" && 7z a -bd -y -v300k "$out/7z-split.7z" "${files[@]}") >/dev/null
row "7z-split.7z.001" "$split" -
row "7z-split.7z.002" "$split" -

# 7-Zip, zip format.
make "7z-zip-stored.zip" "$ready" "$rom" tz -mm=Copy
make "7z-zip-deflate.zip" "$ready" "$rom" tz -mm=Deflate
make "7z-zip-bzip2.zip" "$ready" "$rom" tz -mm=BZip2
make "7z-zip-lzma.zip" "$ready" "$rom" tz -mm=LZMA
make "7z-zip-xz.zip" "$ready" "$rom" tz -mm=XZ
make "7z-zip-ppmd.zip" "$ready" "$rom" tz -mm=PPMd
make "7z-zip-deflate64.zip" "$(method Deflate64)" - tz -mm=Deflate64
make "7z-zip-password.zip" "$password" - tz -psecret
make "7z-zip-aes.zip" "$password" - tz -psecret -mem=AES256

# Info-ZIP zip (stored, deflate and bzip2 are all it writes).
make "zip-stored.zip" "$ready" "$rom" iz -0
make "zip-deflate.zip" "$ready" "$rom" iz -9
make "zip-bzip2.zip" "$ready" "$rom" iz -Z bzip2
make "zip-password.zip" "$password" - iz -P secret
# A split zip: the part with the directory, and the first part.
rm -f "$out"/zip-split.*
(cd "$src" && zip -q -s 300k "$out/zip-split.zip" "${files[@]}") >/dev/null
row "zip-split.zip" "$split" -
row "zip-split.z01" "$split" -

# bsdtar: tar and its compressions, and its own zip and 7z writers.
make "bsdtar.tar" "$ready" "$rom" bt -c
make "bsdtar.tar.gz" "$ready" "$rom" bt -cz
make "bsdtar.tar.bz2" "$ready" "$rom" bt -cj
make "bsdtar.tar.xz" "$ready" "$rom" bt -cJ
make "bsdtar.tar.zst" "$(method Zstandard)" - bt --zstd -c
make "bsdtar-zip.zip" "$ready" "$rom" bt --format zip -c
make "bsdtar-7z.7z" "$ready" "$rom" bt --format 7zip -c

# The ROM compressed alone.
make "Zarvel 2.sfc.gz" "$ready" "$rom" sh -c 'gzip -c "Zarvel 2.sfc" >"$target"'
make "Zarvel 2.sfc.bz2" "$ready" "$rom" sh -c 'bzip2 -c "Zarvel 2.sfc" >"$target"'
make "Zarvel 2.sfc.xz" "$ready" "$rom" sh -c 'xz -c "Zarvel 2.sfc" >"$target"'
make "Zarvel 2.sfc.zst" "$(method Zstandard)" - sh -c 'zstd -q -c "Zarvel 2.sfc" >"$target"'

# Archives inside archives, and names that are not ASCII.
make "inner.zip" "$ready" "$rom" iz
make "zip-in-7z.7z" "$nested" - sh -c "7z a -bd -y \"\$target\" '$out/inner.zip'"
make "zip-in-gz.zip.gz" "$nested" - sh -c "gzip -c '$out/inner.zip' >\"\$target\""
intl="Zarvel 2 (EUA) – versão.sfc"
cp "$src/$rom" "$work/$intl"
make "names.7z" "Zarvel 2 ROM added: ready to play." "$intl" sh -c "cd '$work' && 7z a -bd -y \"\$target\" '$intl'"
make "names-utf8-flag.zip" "Zarvel 2 ROM added: ready to play." "$intl" sh -c "cd '$work' && 7z a -bd -y -tzip -mcu=on \"\$target\" '$intl'"
make "names-infozip.zip" "Zarvel 2 ROM added: ready to play." "$intl" sh -c "cd '$work' && zip -q \"\$target\" '$intl'"
make "names.tar" "Zarvel 2 ROM added: ready to play." "$intl" sh -c "cd '$work' && bsdtar -cf \"\$target\" '$intl'"
# A wrong 8 KB firmware: the firmware's own message, as when it is dropped bare.
yes "not the firmware" | head -c 8192 >"$work/dsp4.bin" || true
make "wrong-firmware.zip" "That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs." - \
    sh -c "cd '$work' && zip -q \"\$target\" dsp4.bin"
