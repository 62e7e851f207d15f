// The "SysTabControl32" window class: a row (or, with TCS_MULTILINE, rows)
// of tabs or buttons above a display area, with the TCM_ messages, the
// TCN_ notifications (WM_NOTIFY to the parent), keyboard selection, scroll
// arrows when a single row overflows (an "msctls_updown32" child, id 1),
// image-list icons and owner-drawn tabs. Tabs sit on top, at the bottom
// (TCS_BOTTOM), on the left (TCS_VERTICAL) or on the right (TCS_VERTICAL |
// TCS_RIGHT); the layout is computed as for top tabs along the strip and
// turned to the side, so TCM_GETITEMRECT, TCM_HITTEST and TCM_ADJUSTRECT
// agree with the drawing.
#pragma once

#include "ControlDefs.h"

#include <string>
#include <vector>

#define WC_TABCONTROLW L"SysTabControl32"

#ifndef LUMBR_TCITEM_DEFINED
#define LUMBR_TCITEM_DEFINED
struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using TCITEM = TCITEMW;
using LPTCITEMW = TCITEMW*;
using LPTCITEM = TCITEMW*;
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;
struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
#endif

#ifndef TCM_SETMINTABWIDTH
#define TCM_SETMINTABWIDTH (TCM_FIRST + 49)
#define TCM_DESELECTALL (TCM_FIRST + 50)
#define TCM_HIGHLIGHTITEM (TCM_FIRST + 51)
#define TCM_SETEXTENDEDSTYLE (TCM_FIRST + 52)
#define TCM_GETEXTENDEDSTYLE (TCM_FIRST + 53)
#endif
#ifndef TCIS_BUTTONPRESSED
#define TCIS_BUTTONPRESSED 0x0001u
#define TCIS_HIGHLIGHTED 0x0002u
#endif

// Registers "SysTabControl32" for the process; safe to call again.
bool PlatformRegisterTabControl();

class CTabControl {
public:
    static constexpr const wchar_t* kClassName = WC_TABCONTROLW;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CTabControl(HWND hWnd) : m_hWnd(hWnd) {}

private:
    struct Item {
        std::wstring text;
        int image = -1;
        LPARAM param = 0;
        DWORD state = 0;
        RECT rc{}; // unscrolled, in client coordinates
        int row = 0;
    };
    struct Layout {
        int rows = 1;
        int tabsBottom = 0; // where the display frame starts
        bool arrows = false;
        std::vector<RECT> rects;
    };

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Buttons() const;
    int ItemHeight() const;
    int ItemWidth(const Item& item) const;
    Layout Compute(int width) const;
    void Relayout();
    enum Side { SideTop, SideBottom, SideLeft, SideRight };
    Side GetSide() const;
    // From strip coordinates (top tabs along the strip) to client ones.
    RECT ToClient(RECT rc) const;
    int StripLength() const;
    RECT StripRect(int index) const; // scrolled, strip coordinates
    RECT ItemRect(int index) const; // scrolled, as drawn (selection not inflated)
    void UpdateArrows();
    int MaxFirst() const;
    int HitTest(POINT pt, UINT* pFlags) const;
    RECT ArrowRect(bool bRight) const;
    void EnsureVisible(int index);
    // Selection through the user: TCN_SELCHANGING may refuse it.
    bool SelectByUser(int index);
    void SetFocusItem(int index);
    LRESULT Notify(UINT code, NMHDR* pHdr = nullptr);
    void Paint(HDC hdc);
    void PaintItem(HDC hdc, int index);
    LRESULT InsertItem(int index, const TCITEMW* pItem);
    BOOL GetItem(int index, TCITEMW* pItem) const;
    BOOL SetItem(int index, const TCITEMW* pItem);
    void AdjustRect(BOOL bLarger, RECT* pRect) const;
    void KeyDown(UINT vk);

    HWND m_hWnd;
    HFONT m_font = nullptr;
    HIMAGELIST m_images = nullptr;
    std::vector<Item> m_items;
    Layout m_layout;
    int m_cur = -1;
    int m_focus = -1;
    int m_first = 0; // first visible tab while a single row scrolls
    int m_fixedWidth = 0;
    int m_fixedHeight = 0;
    int m_minWidth = -1;
    int m_padX = 6;
    int m_padY = 3;
    DWORD m_exStyle = 0;
    bool m_bFocus = false;
    int m_pressed = -1; // buttons style: the button held down
    HWND m_hArrows = nullptr; // the up-down child while a single row overflows
};
