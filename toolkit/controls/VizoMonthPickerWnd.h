// The scrolling list of months a calendar opens on a caption press: seven
// rows of month and year, the row under the cursor highlighted; scrolls
// while the cursor is above or below it; a release on a row shows that
// month in the pressed block. Deletes itself when its window goes.
#pragma once

#include "MiniFrameWnd.h"

#include <vector>

class CVizoCalendar;
class CVizoShadowWnd;

class CVizoMonthPickerWnd : public CMiniFrameWnd {
public:
    CVizoMonthPickerWnd(CVizoCalendar* pCalendar, int nMonthIndex);
    ~CVizoMonthPickerWnd() override;

    // Sizes itself and centres on (x, y), screen coordinates.
    virtual BOOL Create(int x, int y);

    int GetTopMonth() const { return m_nTopMonth; }
    int GetTopYear() const { return m_nTopYear; }
    int GetHotRow() const { return m_nHotRow; }
    int GetRowHeight() const { return m_nRowHeight; }
    const std::vector<int>& GetDisabledRows() const { return m_lstDisabledRows; }
    // The interval the scroll timer was last set to (ms).
    int GetScrollInterval() const { return m_nLastInterval; }

    static constexpr int kRows = 7;
    // The drop shadow while the picker lives, else null.
    CVizoShadowWnd* GetShadow() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint(CDC* pDC);
    void OnScrollTimer();
    void OnRelease();
    void Cancel();
    void SetScrollTimer(int nInterval);
    // Moves the top row by nMonths, no limits applied.
    void MoveTop(int nMonths);

    CVizoCalendar* m_pCalendar;
    int m_nTopMonth = 1;
    int m_nTopYear = 2000;
    int m_nRowHeight = 0;
    int m_nHotRow = 3;
    int m_nMonthIndex;
    CString m_arMonthNames[12];
    std::vector<int> m_lstDisabledRows;
    int m_nScrollDelay = 200;
    UINT m_nTimerID = 1;
    int m_nLastInterval = 0;
    BOOL m_bClosing = FALSE;
    CVizoShadowWnd* m_pShadow = nullptr;
    HWND m_hShadow = nullptr;
};
