// The base of every gauge: scales, coloured ranges and level bars, values
// checked against their scale, pointer dragging, keyboard steps, tooltips,
// accessible texts and the gauge messages to the owner window.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoGaugeColoredRangeObject.h"
#include "VizoGaugeDataObject.h"
#include "VizoGaugeLevelBarObject.h"
#include "VizoGaugeScaleObject.h"
#include "VizoGaugeTrackingData.h"

#include <vector>

class CVizoPointsArray;
class CVizoTextFormat;

class CVizoGaugeImpl : public CVizoBaseVisualObject {
    DECLARE_DYNAMIC(CVizoGaugeImpl)
public:
    explicit CVizoGaugeImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoGaugeImpl() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accSelection(VARIANT* pvarChildren) override;
    BOOL SetValue(double value, int nIndex = 0, UINT uiAnimationTime = 0, BOOL bRedraw = FALSE) override;
    CVizoBaseVisualObject* CreateCopy() const override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL IsCaptured() const override { return m_bIsInteractive && m_nTrackingScale >= 0; }
    double GetValueRange(int nIndex) const override;

    virtual void SetRange(double dblStart, double dblFinish, int nScale = 0);
    virtual BOOL SetLevelBarValue(double dblValue, int nLevelBar = 0, UINT uiAnimationTime = 0, BOOL bRedraw = FALSE);
    virtual BOOL RemoveScale(int nScale, BOOL bRedraw = FALSE);
    virtual CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) = 0;
    virtual BOOL UpdateSubGauges(CVizoGraphicsManager* pGM) { return FALSE; }
    virtual int GetColorThemeCount() const { return 0; }
    // The format takes one floating value; any other (outside text) gives
    // the scale's default "%.0f" and a trace line.
    virtual void FormatLabel(CString& strLabel, const CString& strFormat, double dblValue, int nScale);
    // Measured once per text, font and manager kind, for this thread.
    virtual CVizoSize GetTextLabelSize(CVizoGraphicsManager* pGM, const CString& strLabel, const CVizoTextFormat& tf);
    // Forgets the measured label sizes (after a change of installed fonts).
    static void ClearTextLabelSizes();
    virtual void DrawTextLabel(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rect,
                               const CString& strLabel, double dblValue, int nScale, const CVizoBrush& brDefault);
    virtual BOOL ValueFromPoint(const CVizoPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly)
    {
        return FALSE;
    }
    virtual int HitTestPointer(const CVizoPoint& pt, int nScale, BOOL& bOnPointer)
    {
        bOnPointer = FALSE;
        return 0;
    }
    // Accessibility events, then "DOVO_ON_GAUGE_CLICK" (id, x | y << 16,
    // each a 16-bit two's complement) posted to the owner and its owner.
    virtual void FireValueChangedEvent(const CVizoPoint& pt);

    // TRUE when the format takes exactly one floating value with width and
    // precision up to 64: what a printf with one double may be given.
    static BOOL IsValueFormat(const CString& strFormat);
    // The value with strFormat, "%f" when the format is not a value format.
    static void FormatLabel(CString& strOut, const CString& strFormat, double dblValue);

    // Values
    CVizoGaugeDataObject* GetGaugeData(int nIndex) const;
    double* ClampValue(double& dblValue, int nScale) const;

    // Parts
    int GetScaleCount() const { return static_cast<int>(m_arScales.size()); }
    int GetColoredRangeCount() const { return static_cast<int>(m_arRanges.size()); }
    int GetLevelBarCount() const { return static_cast<int>(m_arLevelBars.size()); }
    CVizoGaugeScaleObject* GetScale(int nScale) const;
    CVizoGaugeColoredRangeObject* GetColoredRange(int nRange) const;
    CVizoGaugeLevelBarObject* GetLevelBar(int nLevelBar) const;
    void RemoveAllScales(BOOL bRedraw = FALSE);
    void RemoveAllColoredRanges(BOOL bRedraw = FALSE);
    void RemoveAllLevelBars(BOOL bRedraw = FALSE);
    int AddColoredRange(double dblStartValue, double dblFinishValue, const CVizoBrush& brFill,
                        const CVizoBrush& brFillOutline = CVizoBrush(), int nScale = 0, double dblStartWidth = 0.0,
                        double dblFinishWidth = 0.0, double dblOffsetFromFrame = 0.0,
                        const CVizoBrush& brText = CVizoBrush(), const CVizoBrush& brTickmarkOutline = CVizoBrush(),
                        const CVizoBrush& brTickmark = CVizoBrush(), BOOL bRedraw = FALSE);
    int AddColoredRange(CVizoGaugeColoredRangeObject* pRange, BOOL bRedraw = FALSE);
    int AddLevelBar(const CVizoBrush& brFill, const CVizoBrush& brFillOutline, const CVizoBrush& brValue,
                    int nScale = 0, double dblWidth = 0.0, double dblOffsetFromFrame = 0.0, int nStyle = 0,
                    BOOL bRedraw = FALSE);
    int AddLevelBar(CVizoGaugeLevelBarObject* pLevelBar, BOOL bRedraw = FALSE);
    // Flags: 1 the range has a text brush, 2 a tick-mark brush.
    CVizoGaugeColoredRangeObject* FindColoredRange(double dblValue, int nScale, DWORD dwFlags) const;
    // A coloured range under the tick mark overrides the brushes given,
    // which override the gauge's own.
    struct CTickMarkBrushes {
        const CVizoBrush& brFill;
        const CVizoBrush& brOutline;
    };
    CTickMarkBrushes GetTickMarkBrushes(double dblValue, int nScale, const CVizoBrush& brFill,
                                        const CVizoBrush& brOutline, const CVizoBrush& brOwnFill,
                                        const CVizoBrush& brOwnOutline) const;

    // Scale properties by index: setters do nothing, getters give the
    // fallback for a scale that does not exist.
    double GetStart(int nScale = 0) const;
    double GetFinish(int nScale = 0) const;
    double GetStep(int nScale = 0) const;
    void SetStep(double dblStep, int nScale = 0);
    double GetOffsetFromFrame(int nScale = 0) const;
    void SetOffsetFromFrame(double dblOffset, int nScale = 0);
    CString GetTextLabelFormat(int nScale = 0) const;
    void SetTextLabelFormat(const CString& strFormat, int nScale = 0);
    double GetMajorTickMarkStep(int nScale = 0) const;
    void SetMajorTickMarkStep(double dblStep, int nScale = 0);
    double GetTickMarkSize(BOOL bMajor, int nScale = 0) const;
    void SetTickMarkSize(double dblSize, BOOL bMajor, int nScale = 0);
    int GetTickMarkStyle(BOOL bMajor, int nScale = 0) const;
    void SetTickMarkStyle(int nStyle, BOOL bMajor, double dblSize = -1.0, int nScale = 0);
    int GetMinorTickMarkPosition(int nScale = 0) const;
    void SetMinorTickMarkPosition(int nPosition, int nScale = 0);
    CVizoBrush GetScaleFillBrush(int nScale = 0) const;
    CVizoBrush GetScaleFillOutlineBrush(int nScale = 0) const;
    CVizoBrush GetScaleTextBrush(int nScale = 0) const;
    void SetScaleFillBrush(const CVizoBrush& br, int nScale = 0);
    void SetScaleFillOutlineBrush(const CVizoBrush& br, int nScale = 0);
    void SetScaleTextBrush(const CVizoBrush& br, int nScale = 0);
    CVizoBrush GetTickMarkBrush(BOOL bMajor, int nScale = 0) const;
    CVizoBrush GetTickMarkOutlineBrush(BOOL bMajor, int nScale = 0) const;
    void SetTickMarkBrush(const CVizoBrush& br, BOOL bMajor, int nScale = 0);
    void SetTickMarkOutlineBrush(const CVizoBrush& br, BOOL bMajor, int nScale = 0);

    // Text and notifications
    const CString& GetToolTip() const { return m_strToolTip; }
    const CString& GetToolTipDescription() const { return m_strDescription; }
    void SetToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription = nullptr)
    {
        m_strToolTip = lpszToolTip ? lpszToolTip : _T("");
        m_strDescription = lpszDescription ? lpszDescription : _T("");
    }
    BOOL NotifyTrack(UINT uiMessage, double& dblValue, const CVizoPoint& pt);
    int GetTrackingScale() const { return m_nTrackingScale; }
    int GetTrackingPointer() const { return m_nTrackingPointer; }
    int GetDragIndex() const { return m_nTrackingPointer; }

    int m_nFrameSize = 6;
    int m_nSubGaugePos = 0;
    BOOL m_bIsSubGauge = FALSE;
    CVizoPoint m_ptSubGaugeOffset;

protected:
    void AdoptPart(CVizoGaugeScaleObject* pScale);
    void RaiseValueChanged();
    void EndTracking() { m_nTrackingScale = m_nTrackingPointer = -1; }
    // Line widths and sizes follow the mean of the scale ratios.
    double Ratio() const { return GetScaleRatioMid(); }
    // A round tick mark of radius dblRadius midway between two points.
    // A pointer outline closed from three points on, over its shadow when
    // pShadowPoints is given.
    void DrawPolygonPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                            const CVizoPointsArray* pShadowPoints, const CVizoBrush& brFill,
                            const CVizoBrush& brOutline);
    void DrawRoundTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& ptFrom, const CVizoPoint& ptTo,
                           double dblRadius, const CVizoBrush& brFill, const CVizoBrush& brOutline);
    template <typename F>
    void ForScale(int nScale, F f)
    {
        if (CVizoGaugeScaleObject* p = GetScale(nScale))
            f(*p);
    }

    // The gauge-level colour-theme list: each gauge keeps its own colours
    // type, m_nColorTheme selects the entry the current colours came from.
    template <class T>
    BOOL IsColorThemeIndex(const std::vector<T>& themes, int n) const
    {
        return n >= 0 && n < static_cast<int>(themes.size());
    }
    // In edit mode the edits of the current colours go back into the
    // selected theme before another one is taken.
    template <class T>
    BOOL SelectTheme(std::vector<T>& themes, T& current, int nTheme)
    {
        if (!IsColorThemeIndex(themes, nTheme))
            return FALSE;
        if (nTheme != m_nColorTheme) {
            if (IsEditMode() && IsColorThemeIndex(themes, m_nColorTheme))
                themes[static_cast<size_t>(m_nColorTheme)] = current;
            current = themes[static_cast<size_t>(nTheme)];
            m_nColorTheme = nTheme;
        }
        return TRUE;
    }
    template <class T>
    int AddTheme(std::vector<T>& themes, const T& current, int nCopyFrom)
    {
        if (themes.empty())
            themes.push_back(current);
        if (!IsColorThemeIndex(themes, nCopyFrom))
            nCopyFrom = 0;
        const T copy = themes[static_cast<size_t>(nCopyFrom)];
        themes.push_back(copy);
        return static_cast<int>(themes.size()) - 1;
    }
    template <class T>
    BOOL RemoveTheme(std::vector<T>& themes, int nTheme)
    {
        if (!IsColorThemeIndex(themes, nTheme) || nTheme == m_nColorTheme)
            return FALSE;
        if (nTheme < m_nColorTheme)
            --m_nColorTheme;
        themes.erase(themes.begin() + nTheme);
        return TRUE;
    }
    template <class T>
    void SaveTheme(std::vector<T>& themes, const T& current)
    {
        if (IsColorThemeIndex(themes, m_nColorTheme))
            themes[static_cast<size_t>(m_nColorTheme)] = current;
    }
    template <class T>
    void SetThemeCount(std::vector<T>& themes, const T& current, int nCount)
    {
        if (nCount <= 0 || nCount == static_cast<int>(themes.size()))
            return;
        themes.resize(static_cast<size_t>(nCount), current);
    }

public:
    int m_nTrackingScale = -1;
    int m_nTrackingPointer = -1;
    CVizoPoint m_ptDragStart{-1, -1, 0};
    CVizoBrush m_brShadow;
    CString m_strToolTip;
    CString m_strDescription;
    std::vector<CVizoGaugeScaleObject*> m_arScales;
    std::vector<CVizoGaugeColoredRangeObject*> m_arRanges;
    std::vector<CVizoGaugeLevelBarObject*> m_arLevelBars;
};
