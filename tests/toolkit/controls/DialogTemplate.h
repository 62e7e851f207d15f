// Dialog templates built in code, for the dialog tests and the dialog demo.
#pragma once

#include "ResourceTemplates.h"
#include "WinStyles.h"

#include <vector>

// Turns a flat list of controls into an in-memory dialog template with a fixed title, position and
// font. TestItem holds raw string pointers, so the texts must live until MakeTemplate has run.
struct TestItem {
    const wchar_t* cls;
    DWORD style;
    UINT id;
    short x, y, cx, cy;
    const wchar_t* text = L"";
};

inline RES_DIALOG_TEMPLATE MakeTemplate(DWORD dwStyle, short cx, short cy, const std::vector<TestItem>& items,
                                        DWORD dwExStyle = 0)
{
    RES_DIALOG_TEMPLATE t;
    t.dwStyle = dwStyle | DS_SETFONT;
    t.dwExStyle = dwExStyle;
    t.x = 10;
    t.y = 10;
    t.cx = cx;
    t.cy = cy;
    t.strTitle = L"Test dialog";
    t.bHasFont = true;
    t.wPointSize = 8;
    t.strFaceName = L"MS Shell Dlg";
    for (const TestItem& it : items) {
        RES_DIALOG_ITEM item;
        // Child and visible are added to each item, so a caller lists just the styles beyond them
        // and may pass 0.
        item.dwStyle = it.style | WS_CHILD | WS_VISIBLE;
        item.dwId = it.id;
        item.x = it.x;
        item.y = it.y;
        item.cx = it.cx;
        item.cy = it.cy;
        item.windowClass.bPresent = true;
        item.windowClass.strName = it.cls;
        item.title.bPresent = true;
        item.title.strName = it.text;
        t.items.push_back(item);
    }
    return t;
}
