// The grid's special cells: a check box, a date and time, and a link. (The
// colour cell has its own file.)
#pragma once

#include "VizoGridItem.h"

class CVizoGridCheckItem : public CVizoGridItem {
    DECLARE_SERIAL(CVizoGridCheckItem)
public:
    void WriteToArchive(CArchive& ar) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE) override;
    explicit CVizoGridCheckItem(bool bValue = false, DWORD_PTR dwData = 0);

    // 0, 1 or 2 with the three-state flag (and no switch), else 1 or 0.
    int GetCheckState() const;
    // Stores the state (three-state: 0 outside 0..2) and notifies the owner.
    void SetCheckState(int nState, BOOL bRedraw = TRUE);
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : L""; }
    CString GetCaption() const { return m_strCaption; }
    // The value becomes an integer 0, 1, 2 instead of a boolean.
    void SetThreeState(BOOL bThreeState);
    BOOL IsThreeState() const { return m_bThreeState; }
    // 1 draws a switch; a switch is always two-state.
    void SetSwitchStyle(int nStyle) { m_nSwitchStyle = nStyle; }
    int GetSwitchStyle() const { return m_nSwitchStyle; }
    // Next state; FALSE (nothing) when the item is not editable or read-only.
    BOOL Toggle();

    const CString& GetLabel() override { return m_strCaption; }
    // No text editor: clicks and Space toggle.
    BOOL OnEdit(LPPOINT) override { return FALSE; }
    CString FormatItem() override { return CString(); }
    // A press on the box (anywhere in the cell without a caption) toggles.
    BOOL OnClickValue(UINT nMessage, CPoint pt) override;
    // Space toggles.
    BOOL PushChar(UINT nChar) override;
    BOOL IsCheckBox() const override { return TRUE; }
    void OnDrawValue(CDC* pDC, CRect rect) override; // VizoGridItemDraw.cpp
    void OnPrintValue(CDC* pDC, CRect rect) override; // VizoGridCtrlPrint.cpp
    void Init() override;
    void SetFlags() override;

protected:
    BOOL IsCycling() const { return m_bThreeState && m_nSwitchStyle != 1; }

    CString m_strCaption;
    BOOL m_bThreeState = FALSE;
    int m_nSwitchStyle = 0;
};

class CVizoGridDateTimeItem : public CVizoGridItem {
    DECLARE_SERIAL(CVizoGridDateTimeItem)
public:
    void WriteToArchive(CArchive& ar) override;
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip = FALSE) override;
    enum : DWORD { DatePart = 0x2, TimePart = 0x4, ShowSeconds = 0x100 };
    explicit CVizoGridDateTimeItem(DATE date = 0.0, DWORD_PTR dwData = 0);

    void SetDateTimeFlags(DWORD dwFlags)
    {
        m_dwDateTimeFlags = dwFlags;
        m_bLabelDirty = TRUE;
    }
    DWORD GetDateTimeFlags() const { return m_dwDateTimeFlags; }
    // The user's short date and time formats; seconds only with ShowSeconds.
    CString FormatItem() override;
    // Stores a date from the editor: notifies only when it moved by half a
    // second or more.
    BOOL UpdateDate(DATE date);

    // Edited with the toolkit's date-time control (and its drop-down calendar).
    CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat) override;
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;
    BOOL OnUpdateValue() override;
    // In edit a key goes to the control; otherwise the edit ends.
    BOOL PushChar(UINT nChar) override;
    // The editor's focus changed: the cell is drawn again.
    void OnFirstHook() override { Redraw(); }
    void OnSecondHook() override { Redraw(); }

protected:
    DWORD m_dwDateTimeFlags = 0;
};

class CVizoGridURLItem : public CVizoGridItem {
    DECLARE_DYNCREATE(CVizoGridURLItem)
public:
    explicit CVizoGridURLItem(LPCTSTR lpszValue = nullptr, LPCTSTR lpszUrl = nullptr, DWORD_PTR dwData = 0);

    void SetURL(LPCTSTR lpszUrl) { m_strUrl = lpszUrl ? lpszUrl : L""; }
    CString GetURL() const { return m_strUrl; }
    // The address a click opens: the item's own, else "http:\\" and the value.
    CString GetTargetAddress();
    // Opens the address with the system's opener. Only web and mail
    // addresses (http, https, mailto): a path, a file address or a program
    // is refused with FALSE, never started.
    virtual BOOL OpenAddress();
    static BOOL IsOpenableAddress(const CString& strAddress);
    // Drawn in the link colour and the underlined font (VizoGridItemDraw.cpp).
    void OnDrawValue(CDC* pDC, CRect rect) override;
    // A click (button up, not editing) opens the address.
    BOOL OnClickValue(UINT nMessage, CPoint pt) override;
    // The hand unless the click would edit.
    BOOL OnSetCursor() const override;
    BOOL IsHoverItem() const override { return TRUE; }

protected:
    CString m_strUrl;
};
