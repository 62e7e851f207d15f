// A number shown in a row of character cells, as text or as seven-segment
// digits, with its own colours for fractional digits, sign and point and
// animated changes (cross-fade or rolling digits).
#pragma once

#include "VizoGaugeImpl.h"
#include "VizoNumericIndicatorColors.h"
#include "VizoTextFormat.h"

#include <memory>
#include <vector>

class CVizoDigit;

enum {
    VIZO_NUMERIC_INDICATOR_TEXT = 0,
    VIZO_NUMERIC_INDICATOR_DIGITAL = 1,
};
enum {
    VIZO_NUMERIC_INDICATOR_FORMAT_FIXED = 0,
    VIZO_NUMERIC_INDICATOR_FORMAT_EXPONENT = 1,
    VIZO_NUMERIC_INDICATOR_FORMAT_HEX = 2,
};

class CVizoNumericIndicatorImpl : public CVizoGaugeImpl {
    DECLARE_DYNCREATE(CVizoNumericIndicatorImpl)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    // Cells and decimals are kept to this, so formatting stays bounded.
    static constexpr int kMaxCells = 64;

    // Kinds of drawn characters; each picks its brush.
    enum { KindDigit = 0, KindDecimal = 1, KindDot = 2, KindSign = 3, KindOverflow = 4 };

    // One step of the drawing, window-free: a character (with the one it
    // turns into while animating) or a separator bar.
    struct XDrawItem {
        BOOL bSeparator = FALSE;
        CVizoRect rect;
        wchar_t ch = 0;
        wchar_t chOther = 0;
        int nKind = KindDigit;
    };

    explicit CVizoNumericIndicatorImpl(int nStyle = VIZO_NUMERIC_INDICATOR_TEXT, CVizoVisualContainer* pContainer = nullptr);
    ~CVizoNumericIndicatorImpl() override;

    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    void SetFormat(int nFormat);
    int GetFormat() const { return m_nFormat; }
    void SetCells(int nCells);
    int GetCells() const { return m_nCells; }
    void SetDecimals(int nDecimals);
    int GetDecimals() const { return m_nDecimals; }
    void SetSeparatorWidth(int nWidth);
    int GetSeparatorWidth() const { return m_nSeparatorWidth; }
    void SetDrawSign(BOOL b);
    BOOL IsDrawSign() const { return m_bDrawSign; }
    void SetDrawDecimalPoint(BOOL b);
    BOOL IsDrawDecimalPoint() const { return m_bDrawDecimalPoint; }
    void SetDrawLeadingZeros(BOOL b);
    BOOL IsDrawLeadingZeros() const { return m_bDrawLeadingZeros; }
    void SetColors(const CVizoNumericIndicatorColors& colors);
    const CVizoNumericIndicatorColors& GetColors() const { return m_Colors; }
    void SetTextFormat(const CVizoTextFormat& textFormat);
    const CVizoTextFormat& GetTextFormat() const { return m_textFormat; }
    void SetTextFormatAutoSize(BOOL bSet = TRUE);
    BOOL IsTextFormatAutoSize() const { return m_bTextFormatAutoSize; }
    double GetMarginHorz() const { return m_dblMarginHorz; }
    double GetMarginVert() const { return m_dblMarginVert; }
    double GetTargetValue() const { return m_dblTargetValue; }
    double GetAnimationProgress() const { return m_dblAnimationProgress; }
    BOOL IsAnimating() const;

    // The indicator's own setter: NaN is refused; a running animation is
    // finished (its target applied) before the new value is taken.
    BOOL SetValue(double dblValue, BOOL bRedraw, UINT nAnimationTime = 0, int nTransition = 1);

    virtual void FormatValue(double dblValue, CString& strValue);
    virtual void OnDrawFrame(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawSeparator(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void OnDrawChar(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rectCell, wchar_t ch,
                            int nCell, int nKind);

    BOOL IsDigitChar(wchar_t ch) const;
    float GetAutoFontSize() const;
    // The drawing steps for a rectangle, right to left; nManagerType picks
    // the digit outlines (1 GDI).
    void LayoutCells(int nManagerType, const CVizoRect& rect, std::vector<XDrawItem>& items);
    // What the cells show now, left to right, a space for an empty cell.
    CString GetDisplayText(int nManagerType = 2);

    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.size()); }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnCancelMode() override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void OnAnimationValueChanged(CVizoVisualDataObject* pData) override;
    void OnAnimationFinished(CVizoVisualDataObject* pData) override;
    void OnAfterSetRect(const CVizoRect& rectOld) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;

protected:
    void InitDefaults();
    CVizoGaugeDataObject* ValueData() const { return GetGaugeData(0); }
    // Where it draws: a sub-gauge moves with its host's scrolling.
    CVizoRect DrawRect() const { return m_bIsSubGauge ? ScrolledRect(m_rect) : m_rect; }
    // Hex shows only what fits an unsigned 32-bit number; no format shows
    // a value that is not finite.
    BOOL IsUnshowable(double dblValue) const;
    const CVizoBrush& BrushForKind(int nKind) const;
    // Finishes a running animation at its target without notifying.
    void FinishAnimation();

    int m_nCells = 7;
    int m_nDecimals = 1;
    int m_nSeparatorWidth = 1;
    BOOL m_bDrawSign = FALSE;
    BOOL m_bDrawDecimalPoint = FALSE;
    BOOL m_bDrawLeadingZeros = TRUE;
    CVizoNumericIndicatorColors m_Colors;
    int m_nStyle = VIZO_NUMERIC_INDICATOR_TEXT;
    int m_nFormat = VIZO_NUMERIC_INDICATOR_FORMAT_FIXED;
    CVizoTextFormat m_textFormat;
    BOOL m_bTextFormatAutoSize = FALSE;
    float m_fTextFormatSize = 0.0f;
    std::unique_ptr<CVizoDigit> m_pDigit;
    double m_dblMarginHorz = 0.0;
    double m_dblMarginVert = 0.0;
    double m_dblTargetValue = 0.0;
    double m_dblAnimationProgress = 0.0;
    double m_dblCharOpacity = 1.0;
    BOOL m_bIsPressed = FALSE;
    std::vector<CVizoNumericIndicatorColors> m_arColorThemes;
};
