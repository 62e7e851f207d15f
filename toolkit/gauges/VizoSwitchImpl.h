// An on/off switch drawn as a visual object: a track that takes the state's
// fill, a thumb that slides across with an animation, optional labels and
// images, and the accessible face of a check button.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoColorSets.h"
#include "VizoImage.h"
#include "VizoStaticGaugeImpl.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <vector>

class CVizoSwitchImpl : public CVizoStaticGaugeImpl, public CVizoAnimationManager {
    DECLARE_DYNCREATE(CVizoSwitchImpl)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    explicit CVizoSwitchImpl(CVizoVisualContainer* pContainer = nullptr);
    ~CVizoSwitchImpl() override;

    void SetOn(BOOL bOn, BOOL bRedraw = FALSE, BOOL bAnimate = FALSE);
    BOOL IsOn() const { return m_bOn; }
    void SetColors(const CVizoSwitchColors& colors, BOOL bRedraw = FALSE);
    const CVizoSwitchColors& GetColors() const { return m_Colors; }
    // At most 3000 ms; 0 toggles without animation.
    void SetAnimationTime(UINT nMs) { m_nAnimationTime = std::min(nMs, 3000u); }
    UINT GetAnimationTime() const { return m_nAnimationTime; }
    void SetLabelTextFormat(const CVizoTextFormat& format, BOOL bRedraw = FALSE);
    const CVizoTextFormat& GetLabelTextFormat() const { return m_LabelTextFormat; }
    void DrawImageInRect(CVizoGraphicsManager* pGM, const CVizoImage& image, const CVizoRect& rect);

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;
    void OnChangeVisualManager() override;
    CVizoSize GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd* pWndOwner) override;
    void FireValueChangedEvent(const CVizoPoint& pt) override;

    virtual void DrawTrack(CVizoGraphicsManager* pGM, const CVizoRect& rect, double dblMargin, double dblThumbSize);
    virtual void DrawLabel(CVizoGraphicsManager* pGM, const CVizoRect& rect);
    virtual void DrawThumb(CVizoGraphicsManager* pGM, const CVizoRect& rect, double dblRadius);

    using CVizoBaseVisualObject::OnAnimationFinished;
    using CVizoBaseVisualObject::OnAnimationValueChanged;
    using CVizoBaseVisualObject::StopAnimation;
    BOOL IsAnimating() const { return m_bRunning; }

    // Plain options: their owner changes them and calls SetDirty.
    int m_nStyle = 0; // 0..5: shape of track and thumb
    BOOL m_bDrawLabels = FALSE;
    BOOL m_bFocusRect = FALSE;
    CString m_strLabelOn;
    CString m_strLabelOff;
    BOOL m_bStretchImages = TRUE;
    CVizoImage m_ImageOn;
    CVizoImage m_ImageOff;
    BOOL m_bNoThumbOn = FALSE;
    BOOL m_bNoThumbOff = FALSE;
    CVizoImage m_ImageThumb;

protected:
    void OnAnimationValueChanged(double dblOld, double dblNew) override;
    void OnAnimationFinished() override;
    BOOL IsFocused() const;
    BOOL HostHasFocus() const;
    // Draws with the brush at 0.4 of its opacity while disabled (paler
    // colours where the manager cannot blend).
    CVizoBrush Faded(const CVizoBrush& brush, CVizoGraphicsManager* pGM) const;
    double AnimationValue() const { return m_bRunning ? m_dblCurrentValue : 0.0; }

    CVizoSwitchColors m_Colors;
    BOOL m_bOn = FALSE;
    CVizoTextFormat m_LabelTextFormat;
    CVizoStrokeStyle m_FocusStrokeStyle;
    UINT m_nAnimationTime = 200;
    CVizoPoint m_ptPendingClick{-1, -1, 0};
    std::vector<CVizoSwitchColors> m_arColorThemes;
};
