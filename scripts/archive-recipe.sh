# How libarchive is built for the launcher, sourced by scripts/deps (for
# Linux and Windows) and scripts/bullseye (for the Linux release in a Debian
# 11 root), so that every build of it reads the same archives.

ARCHIVE_VERSION=3.7.4
# Raised whenever the way libarchive and its codecs are built changes (the
# patch, the options, a codec): the prefixes carry it, so every cache
# rebuilds once instead of keeping an older build.
ARCHIVE_RECIPE=6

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
