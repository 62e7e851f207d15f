// The shell's information about a file: its icon, display name, type name
// and attributes. Icons are shared (drawn or loaded once per size):
// DestroyIcon on them is harmless, as the callers' documented clean-up does it.
#pragma once

#include "WinShellDefs.h"
#include "WinTypes.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

struct SHFILEINFOW {
    HICON hIcon;
    int iIcon;
    DWORD dwAttributes;
    WCHAR szDisplayName[MAX_PATH];
    WCHAR szTypeName[80];
};

// Flags (SHGFI_*): the item is a path, or with SHGFI_PIDL an absolute item
// list (ItemIdList.h). Its type is the desktop's: the MIME type by name, the
// type's name ("Folder"; "<EXT> File" or "File" where the desktop knows
// none) and its icon from the icon theme (ShellIconTheme.h), else ours by
// kind (file, text file, folder, open folder).
// iIcon is the item's index in the system image lists (SHGFI_SYSICONINDEX
// answers the list itself: SM_CXSMICON with SHGFI_SMALLICON, else SM_CXICON;
// one index holds the same picture in both); without SHGFI_ICON or
// SHGFI_SYSICONINDEX it is our kind (0 file, 1 text file, 2 folder, 3 open
// folder) and the theme is not consulted. SHGFI_LINKOVERLAY marks symbolic
// links with an arrow. SHGFI_ICON fills hIcon at the small or large size
// (SHGFI_SHELLICONSIZE is the large); SHGFI_OPENICON gives a folder open.
// SHGFI_DISPLAYNAME (the name after the last separator; for a list
// "Desktop", "Computer", home's name, or the name with U+FFFD for bytes
// that are not UTF-8), SHGFI_TYPENAME and SHGFI_ATTRIBUTES (SFGAO_*, as the
// namespace's folders answer; with SHGFI_ATTR_SPECIFIED only those asked
// for in dwAttributes) fill their fields.
// The file is looked at unless SHGFI_USEFILEATTRIBUTES says to take its
// kind from `attributes` (FILE_ATTRIBUTE_DIRECTORY) and the name alone.
// Answers 1 (the image list for SHGFI_SYSICONINDEX), or 0 with the record
// cleared (hIcon null) for a missing file, a list that is not ours, a null
// path or record, a record size other than sizeof(SHFILEINFOW), and the
// flags this system has nothing for (SHGFI_ICONLOCATION, SHGFI_EXETYPE).
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT cbInfo, UINT flags);
// Tests: the icon theme is looked up again (the environment changed). The
// system image lists keep what they hold.
void PlatformResetShellIcons();

// The system directory: a fixed name ("C:\Windows\System32"); nothing is
// there on this system. Characters copied without the zero, or the size
// needed with it when the buffer is too small.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// The Windows directory, "C:\Windows", as above. SHGetFileInfoW answers
// both names as folders, so the system image lists come the usual way.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
// Icons of a module by negative resource id (nIconIndex < 0). Only the
// printer icons of "shell32.dll" (17, 168, 140, 169, 196, 197, 199, 198) and
// "imageres.dll" (51, 49, 53, 50, 76) exist, drawn by us at the large
// (SM_CXICON) and small (SM_CXSMICON) sizes; the icons extracted, 0 for any
// other module or id. DestroyIcon on them is harmless.
UINT ExtractIconExW(LPCWSTR file, int nIconIndex, HICON* phLarge, HICON* phSmall, UINT nIcons);
