// The customise sheet's catalogue without any window: named categories of
// button copies, the all-commands category that holds every command once,
// and the naming rules for commands taken from menus and buttons. The
// sheet decides what may enter; the catalogue keeps the lists.
#pragma once

#include "String.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CVizoToolbarButton;

// A command's display name from a button or menu text: trimmed, '&'
// removed unless kept, cut at the first tab. An empty text takes what
// follows the first newline of the command's string resource (its tooltip
// part); a resource without a newline names nothing.
CString VIZOMakeCommandName(const CString& strText, const CString& strResource, BOOL bKeepAmpersands);

// "File" + "save as\tCtrl+A" -> "FilesaveAs": joined, the letter after each
// space upper-cased, spaces removed, cut at the first tab.
CString VIZOMakeCommandPath(const CString& strPath, const CString& strText);

class CVizoCommandCatalogue {
public:
    struct Category {
        CString m_strName;
        std::vector<CVizoToolbarButton*> m_buttons; // owned
    };

    explicit CVizoCommandCatalogue(const CString& strAllCommands = CString());
    ~CVizoCommandCatalogue();
    CVizoCommandCatalogue(const CVizoCommandCatalogue&) = delete;
    CVizoCommandCatalogue& operator=(const CVizoCommandCatalogue&) = delete;

    void SetAllCommandsName(const CString& strName) { m_strAllCommands = strName; }
    const CString& GetAllCommandsName() const { return m_strAllCommands; }
    BOOL IsAllCommands(const CString& strCategory) const { return strCategory == m_strAllCommands; }

    Category* Find(const CString& strCategory) const;
    // Made on first use; every category but all-commands joins the order.
    Category& GetOrCreate(const CString& strCategory);
    const std::vector<CString>& GetOrder() const { return m_order; }

    // A copy of the button named strName enters the category at nIndex
    // (-1 or past the end: appended), and all-commands at its end. A button
    // of the same command (or a submenu of the same text) is not added
    // again. bUserTool: the copy shows image 0. The copy made for the
    // category, or null when it was a duplicate there.
    CVizoToolbarButton* Add(const CString& strCategory, const CVizoToolbarButton& src, const CString& strName,
                            int nIndex, BOOL bUserTool);
    // Takes an already made button as the category's only kind of entry
    // (no all-commands copy).
    void AddOwned(const CString& strCategory, std::unique_ptr<CVizoToolbarButton> pButton);

    // The text of the command in all-commands; null when it has none.
    LPCTSTR FindCommandText(UINT uiCmd) const;
    int CountSameText(const CString& strCategory, const CString& strText) const;
    void Clear();

    // Category commands are also in all-commands; the id index matches.
    bool CheckInvariants() const;

private:
    CVizoToolbarButton* AddToList(Category& category, const CVizoToolbarButton& src, const CString& strName,
                                  int nIndex, BOOL bUserTool);

    CString m_strAllCommands;
    std::map<std::wstring, std::unique_ptr<Category>> m_map;
    std::vector<CString> m_order;
    // Command id -> its all-commands entry (ids other than -1 are there once).
    std::unordered_map<UINT, CVizoToolbarButton*> m_byId;
};
