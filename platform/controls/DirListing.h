// The names a folder listing puts into a list or combo box (LB_DIR, CB_DIR,
// DlgDirList): the files of a folder that match a pattern and the
// attributes asked for, then its subfolders as "[name]" with "[..]" first
// when the folder has a parent. There are no drive entries.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

class CDirListing {
public:
    // spec: "folder/pattern", a folder alone (pattern "*"), or a pattern
    // alone; '\\' is taken as '/'. A relative folder is taken from base
    // (the working folder when empty). Answers false when the folder cannot
    // be read; folder gets the absolute folder listed.
    static bool List(const std::wstring& spec, UINT attrs, const std::wstring& base, std::vector<std::wstring>& names,
                     std::wstring* folder = nullptr, std::wstring* pattern = nullptr);
    // '*' any run, '?' one character; "*.*" matches names without a dot too.
    static bool Match(const std::wstring& pattern, const std::wstring& name);
};
