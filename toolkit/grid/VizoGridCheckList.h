// The check list of the column filter popup, seen through what the popup's
// dialog needs of it, so that the toolkit's check list box can take its place
// (VizoSetFilterCheckListFactory). Until then CVizoGridCheckListBox, an
// owner-drawn list box with check glyphs, stands in.
#pragma once

#include "Afx.h"
#include "ListBox.h"
#include "String.h"

#include <vector>

// Sent to the list's parent (WM_COMMAND) when the user changed a check.
#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CVizoFilterCheckList {
public:
    virtual ~CVizoFilterCheckList() = default;
    // Takes over the dialog's list box nID; FALSE when there is none.
    virtual BOOL SubclassList(UINT nID, CWnd* pDlg) = 0;
    virtual CWnd* GetListWnd() = 0;
    virtual void ResetContent() = 0;
    virtual int AddString(LPCTSTR lpszText) = 0;
    virtual int GetCount() const = 0;
    virtual CString GetText(int nIndex) const = 0;
    virtual int GetCurSel() const = 0;
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nIndex, int nCheck) = 0;
    virtual int GetCheck(int nIndex) const = 0;
    virtual void Enable(int nIndex, BOOL bEnable = TRUE) = 0;
    virtual BOOL IsEnabled(int nIndex) const = 0;
};

using VizoFilterCheckListFactory = CVizoFilterCheckList* (*)();
// Installs the maker of the filter dialog's check list (null: the stand-in);
// answers the previous one.
VizoFilterCheckListFactory VizoSetFilterCheckListFactory(VizoFilterCheckListFactory pfnFactory);
CVizoFilterCheckList* VizoCreateFilterCheckList();

// The stand-in: a check glyph before each line's text, the three-state glyph
// where a line is indeterminate, disabled lines greyed. A click on the glyph
// or Space on the current line flips it between checked and unchecked
// (indeterminate becomes checked) and tells the parent with CLBN_CHKCHANGE.
class CVizoGridCheckListBox : public CListBox, public CVizoFilterCheckList {
public:
    BOOL SubclassList(UINT nID, CWnd* pDlg) override;
    CWnd* GetListWnd() override { return this; }
    void ResetContent() override;
    int AddString(LPCTSTR lpszText) override;
    int GetCount() const override { return CListBox::GetCount(); }
    CString GetText(int nIndex) const override;
    int GetCurSel() const override { return CListBox::GetCurSel(); }
    void SetCheck(int nIndex, int nCheck) override;
    int GetCheck(int nIndex) const override;
    void Enable(int nIndex, BOOL bEnable = TRUE) override;
    BOOL IsEnabled(int nIndex) const override;

    // The glyph's box in the line's rectangle.
    CRect GetCheckRect(const CRect& rectItem) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int ItemHeight() const;
    // Flips line nIndex as the user does and tells the parent.
    void ToggleByUser(int nIndex);

    struct LINE {
        int nCheck = 0;
        BOOL bEnabled = TRUE;
    };
    std::vector<LINE> m_arLines;
};
