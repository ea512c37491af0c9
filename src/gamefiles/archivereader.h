// The reader process: every archive is read by a child process, the
// launcher's own executable started with READER_ARGUMENT, bounded before it
// is handed any work (memory, CPU time, and 2 seconds of wall time per
// archive), so that an archive that makes libarchive allocate without end,
// decompress for minutes, crash or end its process costs the launcher one
// refused file and nothing else. The reader reports each entry (name, size,
// verdict, digest and, for an import, a game file's bytes) over a pipe in a
// small fixed framing, which the launcher checks frame by frame; anything the
// reader does not finish cleanly (an exit, a crash, a kill, a malformed
// frame) refuses the archive, and that reader is never used again. One
// reader serves the archives of a batch (a search, a drop of many, a folder
// in the browser) until it is closed, so that a batch pays one process start.
#pragma once
#include <SDL3/SDL.h>

#include "gamefiles/gamearchive.h"

// The hidden command line of the reader process (not in the usage).
extern const char kReaderArgument[];

enum {
    READER_WALL_MS = 2000,                 // wall time per archive, killed past it...
    READER_STARVED_MS = 8000,              // ...unless it had less than half of it on a CPU: then up to this
    READER_STARVED_CPU_MS = READER_WALL_MS / 2,
    READER_START_MS = 10000,               // time a reader may take to start (Wine's first start is slow)
    READER_IDLE_MS = 5000,                 // an unused reader is ended after this long
    // Archives one reader reads before a new one starts: a search of a
    // Downloads folder of a few hundred archives pays one process start
    // (each start costs about as much as reading 40 small zips).
    READER_ARCHIVES = 1024,
    // Its CPU time for all of them (Linux): a backstop only, each archive
    // has its own READER_WALL_MS of CPU from the moment it is handed over.
    READER_CPU_SECONDS = 2 * READER_ARCHIVES + 8
};
// The reader's address space (Linux) or process memory (Windows): the
// entries it keeps (ARCHIVE_READ_LIMIT), a decoder's dictionary or model of
// the size 7-Zip's own largest settings give, and the program itself.
static const Uint64 kReaderMemory = 768ull * 1024 * 1024;

// The reader process's main: reads requests on its standard input and
// answers on its standard output until its input ends. The exit code.
int runArchiveReader();

// Tests point the launcher at another reader program (a stand-in that
// misbehaves); null goes back to the launcher's own executable.
void setArchiveReaderProgram(const char *program);

// Ends the readers kept for walks (walkArchive's, and those of the walks
// polled in frames, whose running walk is refused), so that their memory is
// given back. The next walk starts another.
void closeArchiveReader();
// Called once a frame: ends that reader once it has had nothing to do for
// READER_IDLE_MS, so that a batch, or imports in quick succession, pay one
// process start, and an idle launcher keeps no reader.
void closeIdleArchiveReader(Uint64 nowMs);

// A walk that never waits, for the frame loop: begun, then polled once per
// frame until its verdict comes; the entries are then handed to the visitor
// as walkArchive hands them. One runs at a time per kind, each with its own
// reader.
enum { WALK_IMPORT = 0, WALK_SEARCH = 1, WALK_LOOK = 2, WALK_KINDS = 3 };
// False when one of that kind runs already or no reader could be started
// (the archive is then unreadable: ARCHIVE_DAMAGED).
bool beginArchiveWalk(int kind, const char *path, bool withBytes);
bool archiveWalkRunning(int kind);
// ARCHIVE_LOOK_RUNNING while the reader works; else the walk's ARCHIVE_*
// status (`detail`, ARCHIVE_DETAIL_CAP bytes, may be null), the entries
// visited, and the walk is over.
int pollArchiveWalk(int kind, ArchiveVisitor visit, void *user, char *detail);
// Stops a running walk (its reader is ended); nothing is visited.
void cancelArchiveWalk(int kind);

// A look into one archive that never waits, for the browser: begun, then
// polled once per frame. Only one runs at a time.
enum { ARCHIVE_LOOK_RUNNING = -1 };
// Starts reading the archive at `path`; false when a look runs already or
// no reader could be started (the archive is then unreadable).
bool beginArchiveLook(const char *path);
// ARCHIVE_LOOK_RUNNING while the reader works; else the walk's ARCHIVE_*
// status, with *games set when it holds a game file or the firmware, and
// the look is over.
int pollArchiveLook(bool *games);
// The path of the look running, or null.
const char *archiveLookPath();
// Stops a running look (its reader is ended).
void cancelArchiveLook();
