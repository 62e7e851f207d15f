// What the shell says about an item on disk: its status, attributes and the
// name people see. Shared by the namespace's folders and SHGetFileInfoW, so
// both answer alike.
#pragma once

#include "ItemIdList.h"
#include "WinShellDefs.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace shell {

struct CItemStatus {
    bool bExists = false;
    bool bFolder = false; // a folder, or a link to one
    bool bLink = false;
    bool bReadOnly = false;
    struct stat st {}; // the target's for a link that leads somewhere
};
// Looks without following a final link, then through it; a loop or a
// dangling link stays a plain link.
CItemStatus StatPath(const std::string& path);

bool IsHiddenName(std::string_view name);
// The hint of a directory entry from its readdir type; links and unknown
// types are looked at. Unknown: it vanished.
BYTE HintAt(int dirFd, const char* name, unsigned char type);
// True when a folder holds at least one folder (hidden ones too).
bool HasSubfolder(const std::string& path);
// SFGAO_ bits by name and status; SFGAO_HASSUBFOLDER only when `wanted`
// asks (it reads the folder).
ULONG AttributesOf(const std::string& path, std::string_view name, const CItemStatus& status, ULONG wanted);
// A name for people: invalid UTF-8 and control characters become U+FFFD.
std::wstring DisplayName(std::string_view bytes);
// The wide form of a native path, only when it names the same file back
// (bytes that are not UTF-8 would come back as U+FFFD: another name).
bool ExactWidePath(const std::string& native, std::wstring& wide);
// The display name of a whole absolute list: "Desktop", "Computer", home's
// name, or the last name.
std::wstring DisplayNameOfList(PCIDLIST_ABSOLUTE pidl);
// The user's collation of two names (made on first use, never
// process-wide); byte order breaks ties, so only equal names compare equal.
int CollateNames(std::string_view a, std::string_view b);
// Tests: the collation is read from the environment again at the next use.
void ResetCollation();

} // namespace shell
