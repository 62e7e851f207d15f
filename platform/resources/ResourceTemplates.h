// Readers of the compiled binary templates (menus, accelerator tables, dialog
// templates, toolbars, control initialisation data) into plain models, for
// LoadMenu, LoadAccelerators, dialog creation and toolbar loading to build
// on. Every reader bounds every read by the given size and answers false on
// malformed data. The layouts are in docs/resources.md.
#pragma once

#include "WinTypes.h"

#include <string>
#include <vector>

// A name or an ordinal as templates store them (menu, class, title fields).
struct RES_NAME_OR_ORDINAL {
    bool bPresent = false;
    bool bOrdinal = false;
    WORD wOrdinal = 0;
    std::wstring strName;
};

struct RES_MENU_ITEM {
    WORD wFlags = 0; // option bits less the popup and end markers
    WORD wId = 0;
    bool bPopup = false;
    bool bSeparator = false;
    std::wstring strText;
    std::vector<RES_MENU_ITEM> children;
};

struct RES_ACCEL_ENTRY {
    BYTE fVirt = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
    WORD wKey = 0;
    WORD wCmd = 0;
};

struct RES_DIALOG_ITEM {
    DWORD dwHelpId = 0;
    DWORD dwExStyle = 0;
    DWORD dwStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD dwId = 0;
    RES_NAME_OR_ORDINAL windowClass; // ordinals 0x80..0x85 are the predefined classes
    RES_NAME_OR_ORDINAL title;
    std::vector<BYTE> creationData;

    // The class name, with the predefined ordinals spelled out ("Button" ...).
    std::wstring ClassName() const;
};

struct RES_DIALOG_TEMPLATE {
    bool bExtended = false;
    DWORD dwHelpId = 0;
    DWORD dwExStyle = 0;
    DWORD dwStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0; // dialog units
    RES_NAME_OR_ORDINAL menu;
    RES_NAME_OR_ORDINAL windowClass;
    std::wstring strTitle;
    bool bHasFont = false; // DS_SETFONT or DS_SHELLFONT
    WORD wPointSize = 0;
    WORD wWeight = 0;
    BYTE bItalic = 0;
    BYTE bCharSet = 0;
    std::wstring strFaceName;
    std::vector<RES_DIALOG_ITEM> items;
};

struct RES_TOOLBAR {
    WORD wVersion = 0;
    WORD wWidth = 0;
    WORD wHeight = 0;
    std::vector<WORD> items; // command ids, 0 for a separator
};

struct RES_DLGINIT_ENTRY {
    WORD wControlId = 0;
    WORD wMessage = 0;
    std::string strData; // 8-bit text as stored, without its terminator
};

bool ParseMenuTemplate(const void* pData, size_t nSize, std::vector<RES_MENU_ITEM>& items);
bool ParseAcceleratorTable(const void* pData, size_t nSize, std::vector<RES_ACCEL_ENTRY>& entries);
// Reads both the extended (version 1, signature 0xFFFF) and the plain layout.
bool ParseDialogTemplate(const void* pData, size_t nSize, RES_DIALOG_TEMPLATE& dialog);
bool ParseToolbarResource(const void* pData, size_t nSize, RES_TOOLBAR& toolbar);
bool ParseDlgInit(const void* pData, size_t nSize, std::vector<RES_DLGINIT_ENTRY>& entries);
