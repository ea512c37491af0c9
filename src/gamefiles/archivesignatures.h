// The archive unit's own: the kinds a file's first bytes tell, and the
// reading of the library's failure messages. Included by archivekinds.cpp,
// which implements it, and the walk (gamearchive.cpp) only.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// What a file's first bytes make of it.
enum {
    KIND_ZIP,
    KIND_7Z,
    KIND_RAR,
    KIND_RAR5,
    KIND_TAR,
    KIND_COMPRESSED,   // gzip, bzip2 or xz: a tar inside, or a single file
    KIND_SPLIT_ZIP,    // the first part of a split zip
    KIND_OTHER_METHOD, // a compression the launcher does not read
    KIND_OTHER_KIND    // an archive the launcher does not read
};

struct Signature {
    size_t offset;
    const char *bytes;
    size_t length;
    int kind;
    const char *name; // the method or kind, as the player's tools call it
};

enum { HEAD_BYTES = 512 }; // the first bytes a kind is told by

// The kind the first bytes (`got` of them) begin like, or null.
const Signature *signatureOf(const uint8_t *head, size_t got);
// Whether `name` ends with `.ext` (any letter case).
bool hasExtension(const char *name, const char *ext);
// Whether `name` is one the archivers give a part of a split archive.
bool splitPartName(const char *name);
// Whether a zip's end record says its directory lies on another disk.
bool zipEndSaysSplit(FILE *file, uint64_t size);
// What a failure of the library means for the player, from its message:
// ARCHIVE_ENCRYPTED, ARCHIVE_METHOD (the method named into `detail`,
// ARCHIVE_DETAIL_CAP bytes) or ARCHIVE_DAMAGED.
int failureOf(const char *error, char *detail);
// Whether an entry is an archive itself: by its name, or by its first bytes
// when they were read.
bool nestedArchive(const char *name, const uint8_t *data, uint64_t size);
