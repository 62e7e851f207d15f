// A placeholder button of the explorer bar whose rectangle places the
// address control window (not owned).
#pragma once

#include "VizoToolbarButton.h"

class CVizoExplorerAddressButton : public CVizoToolbarButton {
    DECLARE_SERIAL(CVizoExplorerAddressButton)

public:
    CVizoExplorerAddressButton() = default;
    CVizoExplorerAddressButton(UINT uiID, HWND hwndAddress, int nWidth);

    void CopyFrom(const CVizoToolbarButton& src) override;
    SIZE CalcSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* /*pDC*/, const CRect& /*rect*/, CVizoToolBarImages* /*pImages*/, BOOL /*bHorz*/ = TRUE,
                BOOL /*bCustomizeMode*/ = FALSE, BOOL /*bHighlight*/ = FALSE, BOOL /*bDrawBorder*/ = TRUE,
                BOOL /*bGrayDisabledButtons*/ = TRUE) override
    {
    }
    HWND GetHwnd() override { return m_hwndAddress; }
    BOOL HostsControlWindow() override { return TRUE; }
    BOOL IsEditable() const override { return FALSE; }
    void SetRect(const CRect& rect) override;
    void SetStyle(UINT nStyle) override;
    void OnShow(BOOL bShow) override;
    void SetWidth(int nWidth);

    HWND m_hwndAddress = nullptr;
    int m_nWidth = 0;

private:
    void PlaceControl();
};
