// A menu button that drops down a month calendar instead of a menu. It
// holds a date; a date picked in its popup goes to every calendar button
// and calendar bar of the same command, and the command reaches the frame
// as an ordinary command (the application then reads the button's date).
#pragma once

#include "VizoToolbarMenuButton.h"

#include "OleDateTime.h"

#include <map>

class CVizoCalendarMenuButton : public CVizoToolbarMenuButton {
    DECLARE_SERIAL(CVizoCalendarMenuButton)
public:
    // The date is now.
    CVizoCalendarMenuButton();
    CVizoCalendarMenuButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr);
    ~CVizoCalendarMenuButton() override;

    // ---- overrides, in slot order ----
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnParentChanged(CWnd* pWndParent) override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    BOOL HasCustomImage() const override { return FALSE; }
    // An empty menu: the popup shows the calendar, not items.
    HMENU CreateMenu() const override;
    CVizoPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // ---- own virtual operation ----
    // With bNotify every other calendar button of the command and every
    // calendar bar of the command id take the date too.
    virtual void SetDate(const COleDateTime& date, BOOL bNotify = TRUE);

    const COleDateTime& GetDate() const { return m_Calendar; }

    // The last date picked for each command (a button's SetDate with
    // notify and a calendar bar on its own write it), shared toolkit-wide.
    static std::map<UINT, COleDateTime>& GetPickedDates();
    // The picked date of a command; FALSE when none was picked.
    static BOOL GetPickedDate(UINT uiCmd, COleDateTime& date);

    // ---- fields, in declaration order ----
    COleDateTime m_Calendar;
    // Copied and archived with the button; nothing here reads them.
    int m_nSettings[4] = {-1, -1, -1, 0};
};
