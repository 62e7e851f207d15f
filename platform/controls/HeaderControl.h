// The "SysHeader32" window class over CHeaderModel: HDM_ messages, clicks
// (HDN_ITEMCLICK), divider drags (HDN_BEGINTRACK, TRACK, ENDTRACK, then
// HDN_ITEMCHANGING/HDN_ITEMCHANGED; live with HDS_FULLDRAG), divider
// double clicks, check boxes (HDS_CHECKBOXES), the filter row
// (HDS_FILTERBAR), reordering by drag (HDS_DRAGDROP: HDN_BEGINDRAG,
// HDN_ENDDRAG) and custom draw, in the classic raised look.
#pragma once

#include "HeaderModel.h"
#include "TreeListSupport.h"

class CHeaderControl {
public:
    static constexpr const wchar_t* kClassName = WC_HEADERW;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CHeaderControl(HWND hWnd) : m_hWnd(hWnd) {}

    // The row's height for the current font and style (both rows with a
    // filter bar).
    int Height() const;

private:
    // Pressing an item becomes Dragging (HDS_DRAGDROP) past the drag
    // threshold; pressing a divider is Tracking.
    enum class Gesture { None, Pressing, Dragging, Tracking };

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Notify(UINT code, int item, int button = 0, HDITEMW* pItem = nullptr);
    int RowHeight() const;
    // An item's text; callback texts come from the owner (HDN_GETDISPINFOW).
    std::wstring ItemText(int i);
    int FilterTop() const;
    bool SetItemFromUser(int i, HDITEMW& item);
    void Paint(HDC hdc);
    void PaintItem(HDC hdc, int i, const RECT& rc);
    LRESULT CustomDraw(HDC hdc, DWORD stage, int item, const RECT& rc, LPARAM param);
    void LButtonDown(POINT pt, bool dbl);
    void MouseMove(POINT pt);
    void LButtonUp(POINT pt);
    void EndTrack(bool cancel);
    int DropOrderAt(int x) const;
    // The filter row: an "Edit" over item i's field (HDM_EDITFILTER or a
    // click on it); Enter or leaving stores the text and sends
    // HDN_FILTERCHANGE, Escape keeps the old filter.
    RECT FilterField(int i) const;
    bool EditFilter(int i, bool discardOpen);
    void StoreFilter(int i, const std::wstring& text);

    HWND m_hWnd;
    CHeaderModel m_model;
    HFONT m_font = nullptr;
    HIMAGELIST m_images = nullptr;
    int m_bitmapMargin = 6;
    int m_filterTimeout = 1000;
    Gesture m_gesture = Gesture::None;
    int m_item = -1;   // pressed or tracked item
    int m_startX = 0;  // where the drag began
    int m_startW = 0;  // the tracked item's width then
    int m_startY = 0;
    int m_dropOrder = -1; // where a dragged item would land
    bool m_inside = false;
    int m_hot = -1;
    DWORD m_cdFlags = 0;
    tlc::CLabelEditor m_filterEditor;
};
