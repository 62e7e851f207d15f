// What the file dialog's OK rule and new-folder command ask of the file
// system. The dialog runs on the shell namespace; tests and the fuzz target
// hand it a fake, so the rule is exercised without touching the disk.
#pragma once

#include "WinTypes.h"

#include <string>

class CVizoFileDialogFileSystem {
public:
    virtual ~CVizoFileDialogFileSystem() = default;

    // GetFileAttributes' answer for an absolute path: INVALID_FILE_ATTRIBUTES
    // when nothing is there, else FILE_ATTRIBUTE_DIRECTORY and/or
    // FILE_ATTRIBUTE_READONLY as they apply.
    virtual DWORD GetAttributes(const std::wstring& strPath) = 0;

    // TRUE when the path is a shortcut (symbolic link); strTarget gets the
    // absolute path it points at, which may not exist.
    virtual bool ResolveShortcut(const std::wstring& strPath, std::wstring& strTarget) = 0;

    // Makes one folder; FALSE when it could not be made.
    virtual bool CreateFolder(const std::wstring& strPath) = 0;
};
