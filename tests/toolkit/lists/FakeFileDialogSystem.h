// A file system and pane windows in memory for the file dialog's OK rule:
// tests and the filedialog_ok fuzz target drive the rule through these.
#pragma once

#include "FileApi.h"
#include "MessageBox.h"
#include "VizoFileDialogFileSystem.h"
#include "VizoFilePaneView.h"

#include <map>
#include <string>
#include <vector>

// Answers the dialog's file and window requests from maps and preset fields, and records what was
// asked. A test first fills in paths, selection and answers, runs the rule, then reads the
// recorded calls. Paths are matched as exact strings, so case and separators count, and adding an
// entry does not create its parent folders. The two fakes share no state.
class CFakeFileDialogFileSystem : public CVizoFileDialogFileSystem {
public:
    void AddFolder(const std::wstring& strPath) { m_attrs[strPath] = FILE_ATTRIBUTE_DIRECTORY; }
    void AddFile(const std::wstring& strPath, bool bReadOnly = false)
    {
        m_attrs[strPath] = bReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    }
    void AddLink(const std::wstring& strPath, const std::wstring& strTarget)
    {
        // A link needs both entries: attributes so that it exists as an ordinary file, and the
        // target for ResolveShortcut. The target itself need not exist.
        m_attrs[strPath] = FILE_ATTRIBUTE_NORMAL;
        m_links[strPath] = strTarget;
    }

    DWORD GetAttributes(const std::wstring& strPath) override
    {
        // Logged before the lookup, so paths that do not exist are recorded too.
        m_asked.push_back(strPath);
        const auto it = m_attrs.find(strPath);
        return it == m_attrs.end() ? INVALID_FILE_ATTRIBUTES : it->second;
    }
    bool ResolveShortcut(const std::wstring& strPath, std::wstring& strTarget) override
    {
        const auto it = m_links.find(strPath);
        if (it == m_links.end())
            return false;
        strTarget = it->second;
        return true;
    }
    bool CreateFolder(const std::wstring& strPath) override
    {
        // An existing entry of either kind, file or folder, makes the creation fail.
        if (m_attrs.count(strPath) != 0)
            return false;
        AddFolder(strPath);
        return true;
    }

    std::vector<std::wstring> m_asked; // every path the rule looked at
    std::map<std::wstring, DWORD> m_attrs;
    std::map<std::wstring, std::wstring> m_links;
};

class CFakeFilePaneView : public CVizoFilePaneView {
public:
    struct Message {
        UINT nId;
        std::wstring strPath;
        UINT nType;
    };

    std::vector<Item> GetSelectedItems() const override { return m_selected; }
    bool IsListAtDesktop() const override { return m_bAtDesktop; }
    bool SelectFolder(const std::wstring& strPath) override
    {
        // Recorded even when the call is set to fail.
        m_folders.push_back(strPath);
        return m_bSelectSucceeds;
    }
    void GoUp() override { ++m_nUps; }
    bool HasTypedFilter() const override { return !m_strTypedFilter.empty(); }
    void SetTypedFilter(const std::wstring& strPattern, bool bRefresh) override
    {
        // An empty pattern clears the filter, after which HasTypedFilter is false.
        m_strTypedFilter = strPattern;
        // Setting *.txt with a refresh is recorded as "*.txt +refresh".
        m_filterCalls.push_back(strPattern + (bRefresh ? L" +refresh" : L""));
    }
    void SetNameBoxText(const std::wstring& strText) override { m_strNameBox = strText; }
    int ShowMessage(UINT nStringId, const std::wstring& strPath, UINT nType) override
    {
        m_messages.push_back({nStringId, strPath, nType});
        // The same answer goes to each message until the test changes it.
        return m_nAnswer;
    }

    std::vector<Item> m_selected;
    bool m_bAtDesktop = false;
    bool m_bSelectSucceeds = true;
    int m_nAnswer = IDYES;
    std::vector<std::wstring> m_folders; // SelectFolder's paths, in order
    int m_nUps = 0;
    std::wstring m_strTypedFilter;
    std::vector<std::wstring> m_filterCalls;
    // Lets a test tell a box that was never written from one set to empty text.
    std::wstring m_strNameBox = L"<untouched>";
    std::vector<Message> m_messages;
};
