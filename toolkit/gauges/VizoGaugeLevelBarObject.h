// A bar showing a level on a gauge scale; a level change may animate.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoComplexGeometry.h"
#include "VizoGaugeLevelBarColors.h"
#include "VizoGaugeThemeList.h"

// Keeps a level bar's target level, colours and placement, and runs the animation towards a new
// level. SetValue stores the target at once and may start the inherited animation; while that
// runs, GetDisplayValue gives the moving level, and each reported change makes the owner gauge
// redraw. The brush members hold the current colours, which the theme operations exchange with
// m_Themes.
class CVizoGaugeImpl;

class CVizoGaugeLevelBarObject : public CObject, public CVizoAnimationManager {
    DECLARE_DYNCREATE(CVizoGaugeLevelBarObject)
public:
    CVizoGaugeLevelBarObject() = default;
    CVizoGaugeLevelBarObject(const CVizoBrush& brFill, const CVizoBrush& brValue, const CVizoBrush& brFillOutline,
                             int nScale, double dblWidth, double dblOffsetFromFrame, int nStyle);
    // The bases are default-constructed, so a copy starts with an animation state of its own;
    // CopyFrom then fills in the settings over the member defaults.
    CVizoGaugeLevelBarObject(const CVizoGaugeLevelBarObject& src) : CObject(), CVizoAnimationManager() { CopyFrom(src); }
    ~CVizoGaugeLevelBarObject() override = default;

    virtual CVizoGaugeLevelBarObject* CreateCopy() const { return new CVizoGaugeLevelBarObject(*this); }
    virtual void CopyFrom(const CVizoGaugeLevelBarObject& src);
    virtual void ResetCache();
    virtual BOOL SetColorTheme(int nTheme);
    virtual int AddColorTheme(int nCopyFrom);
    virtual BOOL RemoveColorTheme(int nTheme);
    virtual void SaveColorTheme();
    virtual void SetColorThemeCount(int nCount);

    // The level at once; with a positive duration the way there is shown.
    void SetValue(double dblValue, double dblDurationSec);
    // What drawing shows: the animated level while the animation runs.
    double GetDisplayValue() const { return m_bRunning ? m_dblCurrentValue : m_dblValue; }
    BOOL IsAnimating() const { return m_bRunning; }

    CVizoGaugeLevelBarColors GetColors() const;
    void SetColors(const CVizoGaugeLevelBarColors& colors);

    int m_nScale = 0;
    double m_dblValue = 0.0;
    CVizoBrush m_brFill;
    CVizoBrush m_brValue;
    CVizoBrush m_brFillOutline;
    CVizoComplexGeometry m_Shape;
    double m_dblWidth = 0.0;
    double m_dblOffsetFromFrame = 0.0;
    int m_Style = 0;
    // Not owned: the defaulted destructor leaves the gauge alone. While null, animation steps
    // cause no redraw and the bar counts as outside edit mode.
    CVizoGaugeImpl* m_pOwner = nullptr;
    CVizoGaugeThemeList<CVizoGaugeLevelBarColors> m_Themes;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
};
