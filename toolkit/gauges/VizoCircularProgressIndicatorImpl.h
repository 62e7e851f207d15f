// A ring around a percentage, or in marquee mode an endless turning ring,
// built on the circular gauge: scale 0 holds the range, level bar 0 the
// value and the ring's width, pointer 0's animation the marquee's timer;
// text sub-gauge 0 shows the value, sub-gauge 1 the caption.
#pragma once

#include "VizoCircularGaugeImpl.h"
#include "VizoCircularProgressIndicatorColors.h"
#include "VizoCircularProgressIndicatorOptions.h"
#include "VizoCircularProgressMarqueeObject.h"
#include "VizoTextGaugeImpl.h"

#include <memory>
#include <vector>

// Where the value text and the caption go, and how large they are.
struct CVizoProgressTextLayout {
    BOOL bShowValue = FALSE;
    BOOL bShowCaption = FALSE;
    CVizoRect rectValue;
    CVizoRect rectCaption;
    double dblValueFontSize = 0;
    double dblCaptionFontSize = 0;
    // Caption vertical alignment: centred alone, top under a value.
    int nCaptionVAlign = 0;
};

class CVizoCircularProgressIndicatorImpl : public CVizoCircularGaugeImpl {
    DECLARE_DYNCREATE(CVizoCircularProgressIndicatorImpl)
public:
    explicit CVizoCircularProgressIndicatorImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoCircularProgressIndicatorImpl() override;

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arProgressColorThemes.size()); }
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void GetMinSize(CVizoSize& size) override { size = CVizoSize(10, 10); }
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void StopAnimation() override;
    void OnChangeVisualManager() override;
    void OnAnimationValueChanged(CVizoVisualDataObject* pData) override;
    void OnAnimationFinished(CVizoVisualDataObject* pData) override;
    BOOL UpdateSubGauges(CVizoGraphicsManager* pGM) override;
    void DrawLevelBarGeometry(CVizoGraphicsManager* pGM, const CVizoComplexGeometry& geometry,
                              const CVizoBrush& brFill, const CVizoBrush& brOutline, double dblLineWidth,
                              BOOL bNoOutline) override;
    BOOL CreateLevelBarGeometry(const CVizoPoint& ptCenter, double dblRadius, BOOL bValuePart,
                                CVizoComplexGeometry& geometry, double dblWidth, double dblOffset, int nScale,
                                double dblValue) override;

    // The value text: the value as a percentage of the range in the label
    // format; a format ending in a single "%" loses it first.
    virtual CString FormatValue(double dblValue);

    void SetColors(const CVizoCircularProgressIndicatorColors& colors);
    const CVizoCircularProgressIndicatorColors& GetColors() const { return m_ProgressColors; }
    void SetProgressTheme(int nTheme);
    void SetOptions(const CVizoCircularProgressIndicatorOptions& options);
    const CVizoCircularProgressIndicatorOptions& GetOptions() const { return m_Options; }
    // Clamped into the range; the previous value, 0 in marquee mode.
    double SetValue(double dblValue, UINT nAnimationTime);
    double GetValue() const;
    void SetRange(double dblStart, double dblFinish);
    void GetRange(double& dblStart, double& dblFinish) const;
    double SetStep(double dblStep);
    double GetStep(BOOL bAuto = TRUE) const;
    void SetTextValue(LPCTSTR lpszText);
    const CString& GetTextValue() const { return m_strText; }
    void StartMarquee(BOOL bStart, double dblSpeed = 0.0);
    BOOL IsMarqueeStarted() const { return m_bMarqueeStarted; }
    void RestartMarqueeObjects();
    // Level bar 0's width for the rectangle and the options.
    void UpdateRingWidth(const CVizoRect& rect);
    // The texts' places in the current rectangle.
    CVizoProgressTextLayout GetTextLayout() const;
    // Sub-gauge 0 (value) and 1 (caption); null before they are made.
    CVizoTextGaugeImpl* GetValueGauge() const;
    CVizoTextGaugeImpl* GetCaptionGauge() const;
    // Builds the band between ri and ro from a0 to a1 (bComplete: the done
    // part, else the rest); FALSE when that part is empty.
    BOOL CreateRingSector(CVizoComplexGeometry& geometry, BOOL bComplete, double f, const CVizoPoint& C, double ri,
                          double ro, double a0, double a1, BOOL bClockwise, BOOL bLarge) const;
    double GetRingWidth() const;
    BOOL IsFocusShown() const;

    CString m_strText;
    double m_dblMarqueePhase = 0.0;
    BOOL m_bMarqueeStarted = FALSE;
    CVizoCircularProgressIndicatorOptions m_Options;
    CVizoCircularProgressIndicatorColors m_ProgressColors;
    BOOL m_bIsPressed = FALSE;
    CVizoBrush m_brFocus;
    CVizoBrush m_brPressed;
    BOOL m_bIsSmall = FALSE;
    double m_dblStep = 0.0;
    std::vector<std::unique_ptr<CVizoCircularProgressMarqueeObject>> m_arMarqueeObjects;
    double m_dblMarqueeDuration = 0.0;
    int m_nFinishedMarqueeObjects = 0;
    // The tick period of the running marquee of shapes 0 to 4, seconds.
    double m_dblMarqueePeriod = 0.0;
    std::vector<CVizoCircularProgressIndicatorColors> m_arProgressColorThemes;

protected:
    void DrawProgress(CVizoGraphicsManager* pGM);
    void SetValueDescription();
    BOOL PtOnDisc(const CVizoPoint& pt) const;
};
