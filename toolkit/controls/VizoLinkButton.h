// CVizoURLLinkButton: a button that looks and acts like a hyperlink. A
// click, or releasing Enter, opens its URL (its caption when none is set)
// through the shell's default action; Space never opens it.
#pragma once

#include "VizoButton.h"

#include "Font.h"

class CVizoURLLinkButton : public CVizoButton {
    DECLARE_DYNAMIC(CVizoURLLinkButton)
public:
    CVizoURLLinkButton();
    ~CVizoURLLinkButton() override;

    void SetURL(LPCTSTR lpszURL);
    void SetURLPrefix(LPCTSTR lpszPrefix) { m_strURLPrefix = lpszPrefix ? lpszPrefix : L""; }
    void SetColors(COLORREF clrNormal, COLORREF clrHover);
    // The target the link opens: prefix and URL (or caption) joined as they stand.
    CString GetTarget() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDrawFocusRect(CDC* pDC, const CRect& rectClient) override;
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnFontChanged() override;
    virtual CSize SizeToContent(CSize& sizeOut, BOOL bVCenter = FALSE, BOOL bHCenter = FALSE);
    using CVizoButton::SizeToContent;

    BOOL m_bMultilineText = FALSE;
    BOOL m_bAlwaysUnderlineText = TRUE;
    BOOL m_bDefaultClickProcess = FALSE; // plain button: nothing is opened
    CString m_strURL;
    CString m_strURLPrefix;
    COLORREF m_clrNormal = static_cast<COLORREF>(-1);
    COLORREF m_clrHover = static_cast<COLORREF>(-1);
    CFont m_fontUnderline;

protected:
    afx_msg BOOL OnClicked();
    // Releasing Enter opens the link as a click does.
    void OpenLink();

    DECLARE_MESSAGE_MAP()
};
