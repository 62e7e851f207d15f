// The "SysListView32" window class over CListViewModel: icon, small icon,
// list, report and tile views; columns through its "SysHeader32" child
// (id 0) in report view; callback texts and images (LVN_GETDISPINFO);
// selection, focus and the LVN_ITEMCHANGING/ITEMCHANGED pair; sorting;
// hit tests and item rectangles; LVM_SCROLL; label editing; check boxes;
// custom draw (item, sub-item, post-paint); label tips; double buffering.
#pragma once

#include "ListViewModel.h"
#include "TreeListSupport.h"

#include <vector>

class CListViewControl {
public:
    static constexpr const wchar_t* kClassName = WC_LISTVIEWW;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CListViewControl(HWND hWnd) : m_hWnd(hWnd) {}
    ~CListViewControl();

    CListViewModel& Model() { return m_model; }

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Create();

    // Geometry.
    int View() const { return m_view; }
    int ItemHeight() const;
    int HeaderHeight() const;
    RECT Client() const;
    int RowsPerPage() const;
    int ListRowsPerColumn() const;
    SIZE CellSize() const; // icon, small icon and tile views
    int CellsPerRow() const;
    POINT CellOrigin(int i) const; // before scrolling
    RECT ItemBounds(int i) const;  // client coordinates
    bool ItemRect(int i, int code, RECT* rc) const;
    bool SubItemRect(int i, int sub, int code, RECT* rc) const;
    RECT ColumnRect(int column) const; // the header item's, unscrolled
    void CacheColumns(bool on);
    int ColumnLeft(int column) const; // client x, scrolled
    int ColumnWidth(int column) const;
    int HitTest(LVHITTESTINFO* info, bool subItems) const;

    // Texts and images, asking the owner for callback ones.
    std::wstring Text(int i, int sub) const;
    int Image(int i) const;

    // State changes with notifications; false when refused.
    bool ChangeState(int i, UINT state, UINT mask);
    void SelectOnly(int i);
    void SelectRange(int from, int to, bool keepOthers);
    void SetFocusTo(int i, bool select, bool keepOthers, bool range);

    void UpdateScroll();   // sets the bars now
    void ScrollLater();    // once, after the changes of this burst
    void ScrollBy(int dx, int dy); // pixels
    void EnsureVisible(int i, bool partialOk);
    void SyncHeader();
    void LayoutHeader();
    void Invalidate() { InvalidateRect(m_hWnd, nullptr, TRUE); }
    void InvalidateItem(int i);

    void Paint(HDC hdc);
    void PaintItem(HDC hdc, int i, DWORD cdFlags);
    void PaintCell(HDC hdc, int i, int sub, const RECT& rc, bool selected, COLORREF text, COLORREF back, bool fullRow);
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd);

    void Click(POINT pt, UINT keys, bool dbl, bool right);
    void Key(UINT vk);
    bool EditLabel(int i);
    void TrackLabelTip(POINT pt);
    // Marquee selection: a left press in empty space of a multi-select list
    // arms it; past the drag distance the rectangle selects what it meets.
    void ArmMarquee(POINT pt, bool ctrl);
    void UpdateMarquee(POINT pt);
    void EndMarquee();
    void EnsureCheckImages();
    void SetExtendedStyle(DWORD mask, DWORD style);

    HWND m_hWnd;
    CListViewModel m_model;
    HWND m_header = nullptr;
    HFONT m_font = nullptr;
    HIMAGELIST m_normal = nullptr, m_small = nullptr, m_state = nullptr;
    HIMAGELIST m_ownChecks = nullptr;
    COLORREF m_bk = CLR_DEFAULT, m_text = CLR_DEFAULT, m_textBk = CLR_DEFAULT;
    DWORD m_ex = 0;
    int m_view = LV_VIEW_ICON;
    int m_scrollX = 0; // pixels (report, icon views) or columns (list view)
    int m_scrollY = 0; // pixels in icon views
    int m_listColumn = 0; // list view column width; 0: the default
    SIZE m_iconSpacing{0, 0};
    UINT m_callbackMask = 0;
    int m_selectedColumn = -1;
    bool m_focus = false;
    bool m_inChange = false;
    int m_editItem = -1;
    tlc::CLabelEditor m_editor;
    tlc::CLabelTip m_tip;
    tlc::CPaintBuffer m_buffer;
    tlc::CTypeAhead m_typeAhead;
    int m_tipItem = -1, m_tipSub = -1;
    bool m_tipSettled = false; // asked for this item: nothing to show
    bool m_created = false;
    bool m_redraw = true;
    bool m_scrollPending = false;
    POINT m_press{-1, -1};
    int m_pressItem = -1;
    bool m_dragSent = false;
    bool m_pressRight = false;
    bool m_marqueeArmed = false, m_marquee = false;
    POINT m_marqueeFrom{0, 0};
    RECT m_marqueeRect{0, 0, 0, 0};
    std::vector<char> m_marqueeKeep; // with Ctrl: the selection at the press, toggled
    std::vector<RECT> m_columns; // read once per paint
    bool m_columnsCached = false;
    int m_cachedItemHeight = 0;   // both read once per paint too (0: not cached)
    int m_cachedHeaderHeight = -1;
};
