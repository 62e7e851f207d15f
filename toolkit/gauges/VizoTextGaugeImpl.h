// A text element: a line of text with an optional smaller description on
// the same baseline, dimmed while flashing and shifted while scrolling.
#pragma once

#include "VizoStaticGaugeImpl.h"
#include "VizoTextFormat.h"
#include "VizoTextGaugeColors.h"

#include <vector>

// Combines a main string and a description with the brushes, formats and themes they are drawn
// with. Some members are derived from others and must follow them: each dimmed brush from its
// normal brush, and the description and baseline formats from m_textFormat. Getters return
// references to the members, so a caller sees later changes and must not outlive the gauge with
// them. Except for SetTextBrush and SetTextFormat, the setters can redraw at once; those two only
// mark the gauge dirty.
class CVizoTextGaugeImpl : public CVizoStaticGaugeImpl {
    DECLARE_DYNCREATE(CVizoTextGaugeImpl)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    // Creation by name: no text, opaque black.
    CVizoTextGaugeImpl();
    CVizoTextGaugeImpl(LPCTSTR lpszText, const CVizoBrush& brText, CVizoVisualContainer* pContainer = nullptr);
    CVizoTextGaugeImpl(LPCTSTR lpszText, const CVizoColor& clrText, CVizoVisualContainer* pContainer = nullptr);
    ~CVizoTextGaugeImpl() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;
    // Unlike GetDefaultSize, honours word wrap within the current rectangle and binds a screen DC
    // for a GDI manager.
    CVizoSize GetContentSize(CVizoGraphicsManager* pGM) override;

    void SetText(LPCTSTR lpszText, const CVizoBrush& brText, BOOL bRedraw = FALSE);
    // An all-zero colour changes the text alone; the brush overload replaces the brush every time.
    void SetText(LPCTSTR lpszText, const CVizoColor& clrText = CVizoColor(), BOOL bRedraw = FALSE);
    const CString& GetText() const { return m_strText; }
    void SetTextBrush(const CVizoBrush& brText);
    const CVizoBrush& GetTextBrush() const { return m_Colors.m_brText; }
    const CVizoBrush& GetTextBrushDimmed() const { return m_brTextDimmed; }
    void SetTextFormat(const CVizoTextFormat& textFormat);
    const CVizoTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetDescription(LPCTSTR lpszDescription, double dblSizeRatio = 0.5, BOOL bOnBaseline = TRUE,
                        const CVizoBrush& brDescription = CVizoBrush(), BOOL bRedraw = FALSE);
    const CString& GetDescription() const { return m_strDescription; }
    double GetDescriptionSizeRatio() const { return m_dblDescriptionSizeRatio; }
    BOOL IsDescriptionOnBaseline() const { return m_bDescriptionOnBaseline; }
    const CVizoBrush& GetDescriptionBrush() const { return m_brDescription; }
    const CVizoTextFormat& GetDescriptionTextFormat() const { return m_textFormatDescription; }
    const std::vector<CVizoTextGaugeColors>& GetColorThemes() const { return m_arOwnThemes; }

    // Where the main text and the description go in rect, given their
    // measured widths and the main text's height; window-free.
    void LayoutTexts(const CVizoRect& rect, double dblTextWidth, double dblTextHeight, double dblDescrWidth,
                     double dblGap, CVizoRect& rectText, CVizoRect& rectDescr) const;

protected:
    void InitDefaults();
    // bForce lets an empty brush replace the current one; without it an empty brush only triggers
    // the font check.
    void ApplyTextBrush(const CVizoBrush& brush, BOOL bForce);
    static void MakeDimmedBrush(const CVizoBrush& src, CVizoBrush& target);
    void PrepareDescriptionFormats();
    double GetDescriptionWidth(CVizoGraphicsManager* pGM);
    // A size of 0 counts as empty too, so a derived format with a family but no size is built
    // again.
    static BOOL IsFormatEmpty(const CVizoTextFormat& tf) { return tf.GetFontFamily().IsEmpty() || tf.GetFontSize() == 0; }
    void ResetDerivedFormats();

    CString m_strText;
    CString m_strDescription;
    BOOL m_bDescriptionOnBaseline = TRUE;
    // The colours in use. Themes hold copies, so a change here reaches the list only through
    // SaveColorTheme or, in edit mode, on switching themes.
    CVizoTextGaugeColors m_Colors;
    CVizoBrush m_brTextDimmed;
    // May be empty, in which case the description is drawn with the main text's brush.
    CVizoBrush m_brDescription;
    CVizoBrush m_brDescriptionDimmed;
    CVizoTextFormat m_textFormat;
    CVizoTextFormat m_textFormatDescription;
    // A copy of m_textFormat aligned to the bottom; once filled, OnDraw uses it for the main text
    // instead of m_textFormat.
    CVizoTextFormat m_textFormatBaseline;
    // Share of the main font size, kept by SetDescription between 0.1 and 1.0.
    double m_dblDescriptionSizeRatio = 0.5;
    // Empty until a theme is added, a count is set or a list is copied in; while it is empty,
    // SetColorTheme returns FALSE.
    std::vector<CVizoTextGaugeColors> m_arOwnThemes;
};
