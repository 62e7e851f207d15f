// Item-id lists: the shell's names for things. A list is a run of ids, each
// starting with its 16-bit size (the size field included), ended by a zero
// size. The empty list is the Desktop.
//
// Our ids: size, the mark 'L', a kind byte, a hint byte (what the item was
// when the id was made: folder, file or unknown, so sorting needs no disk),
// then for a named item the name's exact bytes (no terminator; not
// necessarily UTF-8, since file names on disk are bytes). Kinds:
//   'C' Computer, the file system's root "/" (no name)
//   'H' the home folder (no name)
//   'N' a named entry of the folder before it (1..255 bytes, no '/', no NUL,
//       not "." or "..")
// The Desktop's children are its XDG folder's entries ('N'), home and
// Computer; a path is the Desktop folder, home or "/" followed by the names.
// Paths from the file system are parsed as Computer and one id per component.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

struct SHITEMID {
    USHORT cb; // the whole item's size, this field included
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid; // items follow one another; a zero cb ends the list
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using PIDLIST_RELATIVE = ITEMIDLIST*;
using PCIDLIST_RELATIVE = const ITEMIDLIST*;
using PUIDLIST_RELATIVE = ITEMIDLIST*;
using PCUIDLIST_RELATIVE = const ITEMIDLIST*;
using PITEMID_CHILD = ITEMIDLIST*;
using PCITEMID_CHILD = const ITEMIDLIST*;
using PCUITEMID_CHILD = const ITEMIDLIST*;
using PCUITEMID_CHILD_ARRAY = const PCUITEMID_CHILD*;
using PCUIDLIST_RELATIVE_ARRAY = const PCUIDLIST_RELATIVE*;

// The kinds of our ids (the byte after the mark).
#define PLATFORM_ITEM_MARK 'L'
#define PLATFORM_ITEM_COMPUTER 'C'
#define PLATFORM_ITEM_HOME 'H'
#define PLATFORM_ITEM_NAME 'N'
#define PLATFORM_ITEM_HINT_UNKNOWN 0
#define PLATFORM_ITEM_HINT_FILE 1
#define PLATFORM_ITEM_HINT_FOLDER 2
// The hint's file or folder; the bits above it are flags.
#define PLATFORM_ITEM_HINT_TYPE_MASK 0x03
// Flags of ids handed out by a folder's listing: the entry's own type was
// read there, so whether it is a link is known (and LINK says it is).
#define PLATFORM_ITEM_HINT_LISTED 0x80
#define PLATFORM_ITEM_HINT_LINK 0x40

// A list never holds more ids than this: bounds every walk over a list,
// including one handed in by a caller. A path of 4096 bytes has at most 2048
// components; twice that leaves room for deep folders reached by parts.
constexpr size_t kPlatformMaxItemIds = 4096;
// The longest name of one entry (NAME_MAX).
constexpr size_t kPlatformMaxItemName = 255;

// ---- the shell's list calls ----
// Bytes of the list with its terminator; 0 for null.
UINT ILGetSize(PCUIDLIST_RELATIVE pidl);
// The id after the first one, or null at the end (and for null).
PUIDLIST_RELATIVE ILGetNext(PCUIDLIST_RELATIVE pidl);
BOOL ILIsEmpty(PCUIDLIST_RELATIVE pidl);
// The last id; the list itself when it is empty; null for null.
PUIDLIST_RELATIVE ILFindLastID(PCUIDLIST_RELATIVE pidl);
// Cuts the last id off in place; FALSE for an empty list.
BOOL ILRemoveLastID(PUIDLIST_RELATIVE pidl);
// Copies through the task allocator (CoTaskMemAlloc); null for null.
PIDLIST_RELATIVE ILClone(PCUIDLIST_RELATIVE pidl);
PITEMID_CHILD ILCloneFirst(PCUIDLIST_RELATIVE pidl);
PIDLIST_ABSOLUTE ILCombine(PCIDLIST_ABSOLUTE first, PCUIDLIST_RELATIVE second);
// The same items: kinds and names equal byte for byte (hints aside).
BOOL ILIsEqual(PCIDLIST_ABSOLUTE a, PCIDLIST_ABSOLUTE b);
void ILFree(PIDLIST_RELATIVE pidl);

// The file-system path of an absolute list into MAX_PATH characters. FALSE
// (and an empty buffer) for a list that is not ours, a longer path, or a name
// that is not valid UTF-8: its wide form would name another file.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath);

// ---- the layer's own helpers ----
// The size of a well-formed list of at most `available` bytes (terminator
// included) and its id count; 0 when it runs past the end, has an id shorter
// than 5 bytes or more than kPlatformMaxItemIds ids. Every reader of lists
// from outside goes through this.
size_t PlatformItemListMeasure(const void* data, size_t available, size_t* count = nullptr);
// Our id's kind, name and hint; false for a foreign or malformed id.
bool PlatformItemIdRead(PCUIDLIST_RELATIVE id, BYTE& kind, std::string_view& name, BYTE* hint = nullptr);
// One-id lists; null for a name that cannot be an entry.
PITEMID_CHILD PlatformItemIdCreate(BYTE kind, std::string_view name = {}, BYTE hint = PLATFORM_ITEM_HINT_UNKNOWN);
// The native path of an absolute list (exact bytes); false for foreign ids.
bool PlatformItemListToPath(PCIDLIST_ABSOLUTE pidl, std::string& path);
// Computer, then one id per component of an absolute native path ('\'
// accepted as '/'; "." skipped, ".." goes up, never above "/"). Null for a
// relative path or a component longer than a name may be. The components
// but the last are hinted as folders; the last is hinted `lastHint`.
PIDLIST_ABSOLUTE PlatformItemListFromPath(std::string_view path, BYTE lastHint = PLATFORM_ITEM_HINT_UNKNOWN);
// The same for a wide path (FileApi's conversion).
PIDLIST_ABSOLUTE PlatformPathToIDList(LPCWSTR pszPath);
// The Desktop's folder and home, as the shell sees them.
std::string PlatformShellDesktopPath();
std::string PlatformShellHomePath();
