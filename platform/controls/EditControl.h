// The "Edit" window class: single- and multi-line edits over CEditBuffer
// and CEditLayout, with the EM_ messages, EN_ notifications to the parent,
// mouse and keyboard selection, the clipboard and painting.
// The same control is registered as "RichEdit20W" in plain-text form: it
// then keeps the rich edit's event mask (EN_CHANGE and EN_UPDATE only when
// asked for), background and default text colour and 32-bit text limit.
#pragma once

#include "ControlDefs.h"
#include "WindowScrollBars.h"
#include "EditBuffer.h"
#include "EditLayout.h"

#include <vector>

class CEditControl {
public:
    static constexpr const wchar_t* kClassName = L"Edit";
    static constexpr const wchar_t* kRichClassName = L"RichEdit20W";
    // Both classes.
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK RichWndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CEditControl(HWND hWnd, bool bRich = false);

    // The combo box drives its edit through these too.
    CEditBuffer& Buffer() { return m_buf; }

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    // The rich edit's own messages; false when the message is not one.
    bool HandleRich(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    DWORD Style() const;
    bool MultiLine() const;
    void SyncStyle();
    void SetFont(HFONT font, bool bRedraw);
    void Relayout();
    void ResetFormatRect();
    int VisibleLines() const;
    int AlignOffset(int line) const;
    POINT PointFromChar(int pos);
    int CharFromPoint(int x, int y);
    void ScrollCaret();
    void UpdateCaret();
    void Redraw();
    // After the text changed: layout, scroll, EN_UPDATE, repaint, EN_CHANGE.
    void Changed();
    void ReportResult(EditResult r, bool bInserting);
    bool FitsWithout(const std::wstring& insert);

    void Type(wchar_t ch);
    void KeyDown(UINT vk);
    void Copy();
    void Cut();
    void Paste();
    void DoUndo();
    void ScrollLines(int lines);
    LRESULT ScrollMessage(UINT code, bool bVert);
    void Paint(HDC hdc);
    void UpdateScrollBars();
    // Width of a run that starts x0 pixels into its line: tabs go to the
    // tab stops.
    int Measure(const wchar_t* text, int len, int x0 = 0) const;
    int NextTabStop(int x) const;
    void DrawRun(HDC hdc, const std::wstring& shown, int line, int from, int len, int x0, int y) const;

    HWND m_hWnd;
    CEditBuffer m_buf;
    CEditLayout m_layout;
    // What the layout's widths were measured with: while these hold, a
    // rebuild keeps the widths of the unchanged beginning of the text.
    HFONT m_layoutFont = nullptr;
    std::vector<int> m_layoutTabStops;
    bool m_bLayoutBuilt = false;
    HFONT m_font = nullptr;
    int m_lineHeight = 13;
    int m_aveChar = 6;
    int m_marginLeft = 2; // the system's margins for the dialog fonts
    int m_marginRight = 2;
    RECT m_fmt{};
    bool m_bUserFmt = false;
    int m_firstLine = 0;
    int m_xScroll = 0;
    bool m_bFocus = false;
    std::vector<int> m_tabStops; // EM_SETTABSTOPS, in dialog units; empty: every 32
    DWORD m_scrollStyles = 0; // WS_HSCROLL / WS_VSCROLL given at creation
    bool m_bTracking = false;
    bool m_bWordTracking = false;
    int m_wordAnchorStart = 0;
    int m_wordAnchorEnd = 0;
    // Rich edit only.
    bool m_bRich = false;
    DWORD m_eventMask = 0;
    COLORREF m_richBack = static_cast<COLORREF>(-1); // -1: the system window colour
    COLORREF m_richText = static_cast<COLORREF>(-1); // -1: automatic
};
