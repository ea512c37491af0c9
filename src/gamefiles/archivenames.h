// Entry names as UTF-8, whatever the archive stored them in.
#pragma once
#include <stddef.h>
#include <wchar.h>

// Whether `text` is valid UTF-8.
bool validUtf8(const char *text);
// A wide-character name as UTF-8 (UTF-16 with its surrogate pairs where
// wchar_t has 16 bits, as on Windows; UCS-4 elsewhere); false when it holds
// something that is no character.
bool utf8FromWide(const wchar_t *wide, char *out, size_t cap);
// A zip name the library decoded in the zip code page, turned back into its
// bytes when those read as UTF-8 (a tool that stored UTF-8 without saying
// so); other names are left as they are.
void undoCodePage(char *name, size_t cap);
// Bytes in CP437, the zip format's own code page, as UTF-8 (cut on a whole
// character to fit `cap`).
void utf8FromCp437(const char *bytes, char *out, size_t cap);
