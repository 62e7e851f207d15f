/*
 * Lets a toolbar lay out a control window it does not own. The toolbar measures the button with
 * CalcSize, which also shows or hides the control, and then calls SetRect, which moves the control
 * onto the button's rectangle. The handle is tested with IsWindow before use, since the control
 * can be destroyed while the button remains.
 */
#include "VizoExplorerAddressButton.h"

#include "AfxWin.h"

IMPLEMENT_SERIAL(CVizoExplorerAddressButton, CVizoToolbarButton, VERSIONABLE_SCHEMA | 1)

CVizoExplorerAddressButton::CVizoExplorerAddressButton(UINT uiID, HWND hwndAddress, int nWidth)
    : CVizoToolbarButton(uiID, -1, nullptr, FALSE, TRUE), m_hwndAddress(hwndAddress), m_nWidth(nWidth)
{
}

void CVizoExplorerAddressButton::CopyFrom(const CVizoToolbarButton& src)
{
    CVizoToolbarButton::CopyFrom(src);
    // The copy refers to the same control window. A source of another class leaves the handle and
    // width as they were.
    if (const auto* pSrc = dynamic_cast<const CVizoExplorerAddressButton*>(&src)) {
        m_hwndAddress = pSrc->m_hwndAddress;
        m_nWidth = pSrc->m_nWidth;
    }
}

SIZE CVizoExplorerAddressButton::CalcSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    const BOOL bControl = ::IsWindow(m_hwndAddress);
    if (!IsVisible()) {
        if (bControl)
            ::ShowWindow(m_hwndAddress, SW_HIDE);
        return SIZE{0, 0};
    }
    // A button that is visible but hidden by the layout does not bring its control back.
    if (bControl && !IsHidden())
        ::ShowWindow(m_hwndAddress, SW_SHOWNOACTIVATE);
    return SIZE{m_nWidth, sizeDefault.cy};
}

void CVizoExplorerAddressButton::PlaceControl()
{
    if (!::IsWindow(m_hwndAddress) || m_pWndParent == nullptr || m_pWndParent->GetSafeHwnd() == nullptr)
        return;
    CRect rect = m_rect;
    // Leaves 1 pixel free at each side and 2 at the top: a button at (10, 4, 210, 26) gives the
    // control (11, 6, 209, 26), 198 by 20.
    rect.DeflateRect(1, 2, 1, 0);
    // The control's parent need not be the toolbar, so the rectangle is converted from toolbar
    // coordinates to those of the actual parent.
    const HWND hwndParent = ::GetParent(m_hwndAddress);
    ::MapWindowPoints(m_pWndParent->GetSafeHwnd(), hwndParent, reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(m_hwndAddress, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVizoExplorerAddressButton::SetRect(const CRect& rect)
{
    CVizoToolbarButton::SetRect(rect);
    PlaceControl();
}

void CVizoExplorerAddressButton::SetWidth(int nWidth)
{
    // CalcSize reports the new width at the next measuring; until then the control keeps to the
    // current rectangle.
    m_nWidth = nWidth;
    PlaceControl();
}

void CVizoExplorerAddressButton::SetStyle(UINT nStyle)
{
    const UINT uiOld = m_nStyle;
    CVizoToolbarButton::SetStyle(nStyle);
    // The XOR leaves the disabled bit set only if it changed, so other style changes do not touch
    // the control.
    if (((uiOld ^ nStyle) & TBBS_VIZO_DISABLED) != 0 && ::IsWindow(m_hwndAddress))
        ::EnableWindow(m_hwndAddress, (nStyle & TBBS_VIZO_DISABLED) == 0);
}

void CVizoExplorerAddressButton::OnShow(BOOL bShow)
{
    if (!::IsWindow(m_hwndAddress))
        return;
    if (bShow) {
        ::ShowWindow(m_hwndAddress, SW_SHOWNOACTIVATE);
        // The rectangle may have changed while the control was hidden.
        PlaceControl();
    } else {
        ::ShowWindow(m_hwndAddress, SW_HIDE);
    }
}
