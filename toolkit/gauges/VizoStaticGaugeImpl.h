// The base of the static gauge elements (frame, indicators, text, image,
// the switch): a fill and an outline with their colour themes, opacity, the
// drawing passes it draws in, a left click on an interactive element, and
// two animations on its one data object: flashing and scrolling.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoGaugeColors.h"
#include "VizoGaugeImpl.h"

#include <vector>

class CVizoStaticGaugeImpl : public CVizoGaugeImpl {
    DECLARE_DYNAMIC(CVizoStaticGaugeImpl)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    enum { AnimationNone = 0, AnimationFlashing = 1, AnimationScrolling = 2 };
    // Scroll flags.
    enum : DWORD { ScrollLoop = 1, ScrollPauseOnHover = 2 };

    explicit CVizoStaticGaugeImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoStaticGaugeImpl() override;

    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    int GetColorThemeCount() const override { return static_cast<int>(m_arColorThemes.size()); }
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnCancelMode() override;
    void OnAnimationValueChanged(CVizoVisualDataObject* pData) override;
    void OnAnimationFinished(CVizoVisualDataObject* pData) override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager*, const CWnd*) override { return CVizoSize(0, 0); }

    virtual void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE);
    // The size of what the element shows; only a larger content scrolls.
    virtual CVizoSize GetContentSize(CVizoGraphicsManager* pGM) { return CVizoSize(0, 0); }

    void SetFillBrush(const CVizoBrush& brush);
    void SetOutlineBrush(const CVizoBrush& brush);
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoBrush& GetOutlineBrush() const { return m_brFillOutline; }
    double GetOpacity() const { return m_dblOpacity; }

    // OnDraw of an element draws only when the pass flags share a bit with these.
    void SetDrawFlags(DWORD dwFlags, BOOL bRedraw = FALSE);
    DWORD GetDrawFlags() const { return m_dwDrawFlags; }
    BOOL IsOnDrawLayer(DWORD dwFlags) const { return (dwFlags & m_dwDrawFlags) != 0; }
    BOOL IsPressed() const { return m_bIsPressed; }

    void StartFlashing(UINT nPeriodMs, int nCount = 0);
    void StopFlashing();
    BOOL IsFlashOn() const { return m_bFlashOn; }
    int GetAnimationMode() const { return m_AnimationMode; }
    BOOL StartScrolling(double dblTime, double dblDelay = 0.0, BOOL bHorz = TRUE, DWORD dwFlags = 0,
                        int nTransition = 1, const double* pTransitionParams = nullptr);
    void StopScrolling(BOOL bResetOffset = FALSE);
    double GetScrollOffset() const { return m_dblScrollOffset; }

protected:
    CVizoGaugeDataObject* AnimationData() const { return GetGaugeData(0); }
    BOOL IsAnimationRunning(int nMode) const;
    // Where it draws: a sub-gauge moves with its host's scrolling.
    CVizoRect DrawRect() const { return m_bIsSubGauge ? ScrolledRect(m_rect) : m_rect; }
    void PostScrollFinished();

    int m_AnimationMode = AnimationNone;
    UINT m_nFlashTime = 0;
    int m_nFlashCount = 0;
    BOOL m_bFlashOn = FALSE;
    BOOL m_bIsPressed = FALSE;
    double m_dblOpacity = 1.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
    BOOL m_bScrollHorz = TRUE;
    DWORD m_dwScrollFlags = 0;
    double m_dblScrollOffset = 0.0;
    double m_dblScrollTime = 0.0;
    double m_dblScrollDelay = 0.0;
    BOOL m_bScrollRestarting = FALSE;
    BOOL m_bScrollStopped = FALSE;
    BOOL m_bScrollPaused = FALSE;
    int m_nScrollTransition = 1;
    VIZO_ANIMATION_TRANSITION_PARAMS m_ScrollTransitionParams;
    DWORD m_dwDrawFlags = 1;
    std::vector<CVizoGaugeColors> m_arColorThemes;

private:
    // The fill and outline as one theme entry.
    CVizoGaugeColors GetFillColors() const;
};
