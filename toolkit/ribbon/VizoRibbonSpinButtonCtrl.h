// The up-down control of a ribbon edit: a spin step commits the number the
// control wrote into its buddy, and the arrows draw through the visual
// manager (on glass when the element sits in a glass caption).
#pragma once

#include "VizoSpinButtonCtrl.h"

class CVizoRibbonEdit;

// Posted to the spin after a step, once the buddy holds the new number.
#define VIZO_RIBBON_SPIN_COMMIT (WM_USER + 1001)

class CVizoRibbonSpinButtonCtrl : public CVizoSpinButtonCtrl {
    DECLARE_DYNAMIC(CVizoRibbonSpinButtonCtrl)
public:
    explicit CVizoRibbonSpinButtonCtrl(CVizoRibbonEdit& edit);
    ~CVizoRibbonSpinButtonCtrl() override;

    BOOL IsRibbonSpin() const override { return TRUE; }
    void OnDraw(CDC* pDC) override;
    CVizoRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }

    BOOL m_bQuickAccessMode = FALSE; // the glass flag: copied at each layout

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CVizoRibbonEdit& m_edit;
};
