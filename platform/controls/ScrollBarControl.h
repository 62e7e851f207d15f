// The "ScrollBar" window class (SBS_HORZ / SBS_VERT): SBM_ messages, arrow
// and page clicks that repeat while held, thumb dragging with
// SB_THUMBTRACK / SB_THUMBPOSITION, keys, all reported to the parent as
// WM_HSCROLL / WM_VSCROLL; with SBS_SIZEBOX or SBS_SIZEGRIP a size box that
// sizes its top-level window. The window scroll bar calls live beside it.
#pragma once

#include "ControlDefs.h"
#include "ScrollBarModel.h"

class CScrollBarControl {
public:
    static constexpr const wchar_t* kClassName = L"ScrollBar";
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kFirstDelay = 400; // ms before an arrow starts repeating
    static constexpr UINT kRepeatDelay = 50;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CScrollBarControl(HWND hWnd) : m_hWnd(hWnd) {}

    // Arrows, track and thumb of one bar in a rectangle; the window bars
    // are drawn by the same code.
    static void DrawBar(HDC hdc, const RECT& rc, bool bVert, const CScrollBarModel& model, bool bEnabled,
                        CScrollBarModel::Part pressed, bool bFocus = false);

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool Vertical() const;
    CScrollBarModel::LAYOUT Layout() const;
    int Along(LPARAM lParam) const;
    void Send(UINT code, int pos = 0);
    void Paint(HDC hdc);
    void Redraw(bool bRedraw = true);
    bool SizeBox() const; // SBS_SIZEBOX / SBS_SIZEGRIP: a grip that sizes the top-level window
    bool CanSizeTop() const;
    void PaintSizeBox(HDC hdc, const RECT& rc);

    HWND m_hWnd;
    CScrollBarModel m_model;
    CScrollBarModel::Part m_tracking = CScrollBarModel::Part::None;
    int m_dragOffset = 0;
    int m_lastAlong = 0;
    bool m_bFocus = false;
};
