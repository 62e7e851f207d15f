// The shell's information about a file: its icon, display name, type name
// and attributes. The icons are our own, by kind (file, text file, folder,
// open folder), drawn once per size and shared: DestroyIcon on them is
// harmless, as the callers' documented clean-up does it.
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

// Flags (SHGFI_*): SHGFI_ICON fills hIcon, at the small icon size
// (SM_CXSMICON) with SHGFI_SMALLICON, else the large one (SM_CXICON), also
// with SHGFI_SHELLICONSIZE; SHGFI_OPENICON gives a folder open.
// SHGFI_DISPLAYNAME (the name after the last separator), SHGFI_TYPENAME
// ("File folder", "Text Document", "<EXT> File", "File") and
// SHGFI_ATTRIBUTES (SFGAO_*) fill their fields; iIcon is always the kind's
// index (0 file, 1 text file, 2 folder, 3 open folder).
// The file is looked at unless SHGFI_USEFILEATTRIBUTES says to take its
// kind from `attributes` (FILE_ATTRIBUTE_DIRECTORY) and the name alone.
// Answers 1, or 0 with the record cleared (hIcon null) for a missing file,
// a null path or record, a record size other than sizeof(SHFILEINFOW),
// and the flags this system has nothing for (SHGFI_PIDL, the system image
// list of SHGFI_SYSICONINDEX, SHGFI_ICONLOCATION, SHGFI_EXETYPE).
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT cbInfo, UINT flags);

// The system directory: a fixed name ("C:\Windows\System32"); nothing is
// there on this system. Characters copied without the zero, or the size
// needed with it when the buffer is too small.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// Icons of a module by negative resource id (nIconIndex < 0). Only the
// printer icons of "shell32.dll" (17, 168, 140, 169, 196, 197, 199, 198) and
// "imageres.dll" (51, 49, 53, 50, 76) exist, drawn by us at the large
// (SM_CXICON) and small (SM_CXSMICON) sizes; the icons extracted, 0 for any
// other module or id. DestroyIcon on them is harmless.
UINT ExtractIconExW(LPCWSTR file, int nIconIndex, HICON* phLarge, HICON* phSmall, UINT nIcons);
