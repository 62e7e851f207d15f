// The "tooltips_class32" window class: a topmost popup that shows a tool's
// text when the pointer rests over it and never takes the focus or
// activation. Tools are windows (TTF_IDISHWND) or rectangles of a window;
// the control learns about the pointer from TTM_RELAYEVENT or, with
// TTF_SUBCLASS, by watching the tool window's mouse messages itself. Texts
// asked for with LPSTR_TEXTCALLBACK (TTN_GETDISPINFOW) are copied at once:
// the control owns every text it shows. Timing runs on the window system's
// clock (initial, auto-pop and reshow delays). TTF_TRACK tools show only
// when TTM_TRACKACTIVATE asks, at the TTM_TRACKPOSITION point.
#pragma once

#include "ControlDefs.h"
#include "ToolTipDefs.h"

#include <string>
#include <vector>

class CToolTipControl {
public:
    static constexpr const wchar_t* kClassName = TOOLTIPS_CLASSW;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CToolTipControl(HWND hWnd) : m_hWnd(hWnd) {}

    // Fixed geometry of the plain look: border, padding inside it, the drop
    // below the pointer's hot spot, the balloon's stem and corner.
    static constexpr int kBorder = 1;
    static constexpr int kPadX = 3;
    static constexpr int kPadY = 2;
    static constexpr int kCursorDrop = 20;
    static constexpr int kStem = 12;
    static constexpr int kBalloonRound = 10;
    static constexpr int kBalloonPad = 8;
    static constexpr int kIcon = 16;
    // Longest text the control copies from a caller (characters).
    static constexpr size_t kMaxText = 1024 * 1024;

private:
    struct Tool {
        UINT flags = 0;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        bool callback = false;
        std::wstring text;
        LPARAM lParam = 0;
    };
    enum class Phase { Idle, Waiting, Shown };

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    // Tools.
    int Find(HWND hwnd, UINT_PTR id) const;
    int Find(const TTTOOLINFOW* ti) const;
    int ToolAt(HWND hwnd, POINT client) const;
    bool PointerOverTool(int index) const;
    BOOL AddTool(const TTTOOLINFOW* ti);
    void DelTool(const TTTOOLINFOW* ti);
    void FillInfo(const Tool& tool, TTTOOLINFOW* ti) const;
    static bool SetText(Tool& tool, LPCWSTR text);
    std::wstring QueryText(int index);
    HWND ToolWindow(const Tool& tool) const;
    void Subclass(HWND hwnd);
    void Unsubclass(HWND hwnd);
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The pointer and the timers.
    void Relay(const MSG& m);
    void OnPointerMove(HWND hwnd, POINT client);
    void Cancel(bool suppress);
    void OnTimer(UINT_PTR id);
    void ShowTip(int index);
    void RelayoutShownTip();
    void HideTip();
    void Notify(int index, UINT code);

    // Layout and painting.
    HFONT Font() const;
    HFONT TitleFont();
    std::wstring DisplayText() const;
    UINT TextFormat() const;
    SIZE MeasureText(const std::wstring& text, int maxWidth) const;
    SIZE BubbleSize(const RECT& work);
    RECT WorkAreaAt(POINT pt) const;
    void Place(int index, SIZE size, const RECT& work);
    void SetBalloonRegion(SIZE size);
    void Paint(HDC hdc);

    int Delay(int which) const;

    HWND m_hWnd;
    std::vector<Tool> m_tools;
    bool m_active = true;
    Phase m_phase = Phase::Idle;
    int m_current = -1;     // tool under the pointer
    int m_suppressed = -1;  // clicked or timed-out tool, silent until the pointer leaves it
    ULONGLONG m_lastPop = 0;
    bool m_recentlyShown = false;
    int m_delays[4] = {-1, -1, -1, -1}; // by TTDT_ index; -1 follows the automatic values
    int m_maxWidth = -1;
    RECT m_margin{};
    COLORREF m_bk = CLR_INVALID;   // CLR_INVALID: the system's info colours
    COLORREF m_text = CLR_INVALID;
    HFONT m_font = nullptr;
    HFONT m_titleFont = nullptr;
    std::wstring m_title;
    UINT m_titleIcon = TTI_NONE;
    std::wstring m_shownText;      // the copy on screen
    SIZE m_textSize{};
    int m_tracking = -1;           // TTF_TRACK tool shown by TTM_TRACKACTIVATE
    POINT m_trackPos{};
    bool m_stemAbove = true;       // balloon: stem on top (tip below the pointer)
    int m_stemX = kStem;
};
