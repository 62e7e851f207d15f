// A ribbon button drawn as a web link: underlined text in the theme's link
// colour, a hand cursor, and a link the shell opens. In the quick access
// toolbar and the mini toolbar it is an ordinary button with a link icon.
#pragma once

#include "VizoRibbonButton.h"

#include "String.h"

class CVizoRibbonHyperlink : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonHyperlink)
public:
    CVizoRibbonHyperlink();
    CVizoRibbonHyperlink(UINT nID, LPCTSTR lpszText, LPCTSTR lpszLink);
    ~CVizoRibbonHyperlink() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CString GetToolTipText() const override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    BOOL OnDrawMenuImage(CDC* pDC, CRect rect) override { return FALSE; }
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    HCURSOR GetCursor() const override;
    BOOL QueryElements(const CStringArray&, CVizoRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL FillsGroupHeight() const override { return FALSE; }
    void OnAccDefaultAction() override;
    BOOL CanDrawDefaultImage() const override { return FALSE; }
    BOOL HasToolTipImage() const override { return FALSE; }

    // ---- its own ----
    // Opens the link through the shell's safe open (no program is ever
    // started); FALSE for an empty link or one the shell refuses.
    virtual BOOL OpenLink();
    // Gives a button without an icon the toolkit's small link icon.
    virtual void LoadDefaultIcon();

    void SetLink(LPCTSTR lpszLink) { m_strLink = lpszLink != nullptr ? lpszLink : L""; }
    const CString& GetLink() const { return m_strLink; }

    CString m_strLink;

protected:
    BOOL IsButtonForm() const { return IsQuickAccessToolbarMode() || IsFloatyMode(); }
};
