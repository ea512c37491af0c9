// The browser's places: home, the program folder and its "roms" folders,
// removable media and drives.
#include "ui/filebrowser.h"

#include "core/localization.h"
#include "core/padrepeat.h"
#include "core/paths.h"
#include "gamefiles/archivereader.h"
#include "gamefiles/gamearchive.h"
#include "gamefiles/gamefiles.h"
#include "platform/platform.h"
#include "ui/picker.h"

// [SECTION] PLACES


static int addPlace(BrowserPlace *out, int count, int cap, int kind, const char *label, const char *folder)
{
    // Each call returns the new count, which the caller passes to the next one; a full list, a
    // null or empty folder, a path that is not a folder, or one already listed leaves the count
    // unchanged.
    if (count >= cap || !folder || !folder[0]) return count;
    char path[PATH_CAP];
    // The stored path and the duplicate test both use the form withSeparator gives, so two sources
    // naming one folder differently in this respect compare equal.
    withSeparator(path, sizeof path, folder);
    if (!isFolder(path)) return count;
    // The first kind to add a folder keeps it: collectPlaces adds the program folder first, so it
    // wins over home when the two are one folder.
    for (int i = 0; i < count; i++)
        if (samePath(out[i].path, path)) return count;
    BrowserPlace *p = &out[count];
    p->kind = kind;
    copyText(p->path, PATH_CAP, path);
    // Media are added without a label, so their chip shows the folder's own last name.
    if (label) copyText(p->label, BROWSER_PLACE_LABEL_CAP, label);
    else lastFolderName(p->label, BROWSER_PLACE_LABEL_CAP, path);
    return count + 1;
}

// Each folder directly in `root`, in name order.
struct MediaList {
    char names[BROWSER_PLACE_CAP][256];
    int count;
};

static bool gatherMedium(const char *name, int type, Uint64 size, void *user)
{
    (void)size;
    MediaList *m = (MediaList *)user;
    // Returning false stops the listing once every slot is used; dot-names and anything that is
    // not a folder are skipped while listing goes on.
    if (m->count >= BROWSER_PLACE_CAP) return false;
    if (name[0] != '.' && type == ZV_ENTRY_FOLDER) copyText(m->names[m->count++], sizeof m->names[0], name);
    return true;
}

struct RomsPlaces {
    BrowserPlace *out;
    int count, cap;
};

static bool addRomsPlace(const char *folder, const char *name, void *user)
{
    RomsPlaces *r = (RomsPlaces *)user;
    // The roms folder's name is its label, and returning true asks for every further roms folder.
    r->count = addPlace(r->out, r->count, r->cap, PLACE_ROMS, name, folder);
    return true;
}

static int SDLCALL compareNames(const void *a, const void *b)
{
    // Each element of names is a char array, so the element itself is the string compared,
    // ignoring case.
    return SDL_strcasecmp((const char *)a, (const char *)b);
}

int collectPlaces(BrowserPlace *out, int cap, const PlaceSources *src)
{
    int n = 0;
    const char *program = src->programFolder;
    n = addPlace(out, n, cap, PLACE_PROGRAM, kPlaceLabels[PLACE_PROGRAM], program);
    // Roms folders are only looked for inside a program folder that exists.
    if (isFolder(program)) {
        RomsPlaces roms = {out, n, cap};
        forEachRomsFolder(program, addRomsPlace, &roms);
        n = roms.count;
    }
    n = addPlace(out, n, cap, PLACE_HOME, kPlaceLabels[PLACE_HOME], src->home);
    n = addPlace(out, n, cap, PLACE_DOWNLOADS, kPlaceLabels[PLACE_DOWNLOADS], src->downloads);
    n = addPlace(out, n, cap, PLACE_DESKTOP, kPlaceLabels[PLACE_DESKTOP], src->desktop);
    n = addPlace(out, n, cap, PLACE_DOCUMENTS, kPlaceLabels[PLACE_DOCUMENTS], src->documents);
    for (int r = 0; r < src->mediaRootCount; r++) {
        char root[PATH_CAP];
        withSeparator(root, sizeof root, src->mediaRoots[r] ? src->mediaRoots[r] : "");
        if (!isFolder(root)) continue;
        // The list holds BROWSER_PLACE_CAP names of 256 bytes on the heap; a failed allocation
        // skips the remaining media roots but drives are still added.
        MediaList *m = (MediaList *)SDL_calloc(1, sizeof(MediaList));
        if (!m) break;
        if (zv_list_folder(root, gatherMedium, m)) {
            // Sorting before adding makes the media chips follow name order, not listing order.
            SDL_qsort(m->names, (size_t)m->count, sizeof m->names[0], compareNames);
            for (int i = 0; i < m->count; i++) {
                char medium[COMPOSED_PATH_CAP];
                SDL_snprintf(medium, sizeof medium, "%s%s%c", root, m->names[i], kZvPathSeparator);
                // /media/<user> holds media itself: it is a root, not one of them.
                bool isRoot = false;
                // A folder inside one root that is itself another root is not added as a medium.
                for (int k = 0; k < src->mediaRootCount; k++) {
                    char other[PATH_CAP];
                    withSeparator(other, sizeof other, src->mediaRoots[k] ? src->mediaRoots[k] : "");
                    if (samePath(other, medium)) isRoot = true;
                }
                if (!isRoot) n = addPlace(out, n, cap, PLACE_MEDIA, nullptr, medium);
            }
        }
        SDL_free(m);
    }
    for (int d = 0; d < src->driveCount; d++) {
        char label[BROWSER_PLACE_LABEL_CAP];
        copyText(label, sizeof label, src->drives[d]);
        size_t len = SDL_strlen(label);
        while (len > 0 && isSeparator(label[len - 1])) label[--len] = '\0';
        n = addPlace(out, n, cap, PLACE_DRIVE, label, src->drives[d]);
    }
    return n;
}

int systemPlaces(BrowserPlace *out, int cap)
{
    // The sources take arrays of pointers, so each fixed buffer gets a pointer; only the first
    // count entries are set and read.
    char media[ZV_MEDIA_ROOT_CAP][ZV_MEDIA_PATH_CAP];
    const char *mediaRoots[ZV_MEDIA_ROOT_CAP];
    int mediaCount = zv_media_roots(media, ZV_MEDIA_ROOT_CAP);
    for (int i = 0; i < mediaCount; i++) mediaRoots[i] = media[i];
    char drives[ZV_DRIVE_CAP][4];
    const char *driveRoots[ZV_DRIVE_CAP];
    int driveCount = zv_drive_roots(drives, ZV_DRIVE_CAP);
    for (int i = 0; i < driveCount; i++) driveRoots[i] = drives[i];
    // Where the system names no such folder, the usual name in home.
    const char *home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    const SDL_Folder kinds[3] = {SDL_FOLDER_DOWNLOADS, SDL_FOLDER_DESKTOP, SDL_FOLDER_DOCUMENTS};
    const int labels[3] = {PLACE_DOWNLOADS, PLACE_DESKTOP, PLACE_DOCUMENTS};
    char user[3][PATH_CAP];
    for (int i = 0; i < 3; i++) {
        const char *given = SDL_GetUserFolder(kinds[i]);
        if (given) copyText(user[i], PATH_CAP, given);
        else if (home) {
            char base[PATH_CAP];
            withSeparator(base, sizeof base, home);
            // A missing user folder falls back to home with the place's label appended; with no
            // home either, the empty path makes addPlace skip it.
            SDL_snprintf(user[i], PATH_CAP, "%s%s", base, kPlaceLabels[labels[i]]);
        } else user[i][0] = '\0';
    }
    PlaceSources src = {
        SDL_GetBasePath(),
        home,
        user[0],
        user[1],
        user[2],
        mediaRoots,
        mediaCount,
        driveRoots,
        driveCount,
    };
    return collectPlaces(out, cap, &src);
}

void browserLoadPlaces(FileBrowser *b)
{
    // No break: the last place matching the folder shown becomes current, and -1 means the folder
    // is none of them.
    b->placeCount = systemPlaces(b->places, BROWSER_PLACE_CAP);
    b->place = -1;
    for (int i = 0; i < b->placeCount; i++)
        if (samePath(b->places[i].path, b->folder)) b->place = i;
}
