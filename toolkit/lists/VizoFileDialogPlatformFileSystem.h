// The file dialog's file system on the disk: attributes that follow
// symbolic links (a dangling link is still a file that can be chosen or
// replaced), links read as shortcuts, folders made with the platform's
// CreateDirectory.
#pragma once

#include "VizoFileDialogFileSystem.h"

class CVizoFileDialogPlatformFileSystem : public CVizoFileDialogFileSystem {
public:
    DWORD GetAttributes(const std::wstring& strPath) override;
    bool ResolveShortcut(const std::wstring& strPath, std::wstring& strTarget) override;
    bool CreateFolder(const std::wstring& strPath) override;
};
