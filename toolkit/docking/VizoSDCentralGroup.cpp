/*
 * Builds and moves one layered popup that carries five docking markers and a diamond between them.
 * Create merges the markers' shapes and the diamond into one region, which gives the window its
 * size and outline; the markers are drawn and hit in those same window coordinates. Create has to
 * come first, since Show and AdjustPos do nothing without a window. Changes to a marker become
 * visible through the group window's Update.
 */
#include "VizoSDCentralGroup.h"

#include "VizoSmartDockingParams.h"

IMPLEMENT_DYNCREATE(CVizoSDCentralGroup, CObject)

CVizoSDCentralGroup::CVizoSDCentralGroup()
{
    m_Wnd.SetGroup(this);
}

CVizoSDCentralGroup::~CVizoSDCentralGroup()
{
    Destroy();
}

void CVizoSDCentralGroup::Create(CWnd* pwndOwner)
{
    if (m_bCreated)
        return;
    CVizoSmartDockingParams& params = CVizoSmartDockingParams::Get();
    // An earlier Create that ended without a window leaves its region behind with m_bCreated still
    // FALSE, so it is freed here.
    if (m_hrgnShape != nullptr)
        ::DeleteObject(m_hrgnShape);
    m_hrgnShape = ::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        // Index i stands for marker sdCLeft + i, which GetMarker relies on in reverse. The call
        // may also set the group's size and margin in the shared parameters, so the margin must be
        // read after this loop.
        m_lstMarkers[i].CreateInGroup(CVizoSmartDockingMarker::sdCLeft + i, this);
        if (HRGN hrgn = m_lstMarkers[i].GetShape())
            ::CombineRgn(m_hrgnShape, m_hrgnShape, hrgn, RGN_OR);
    }
    // The centre marker waits for a target that can take a tab.
    m_lstMarkers[4].Enable(FALSE);
    m_bMiddleIsOn = FALSE;
    m_Image.Clear();
    const UINT uiBackground = params.m_uiBaseBmpResID != 0
                                  ? params.m_uiBaseBmpResID
                                  : CVizoSmartDockingMarker::GetThemeBackgroundID(
                                        CVizoSmartDockingParams::GetMarkerStyle());
    if (uiBackground != 0) {
        m_Image.SetMapTo3DColors(FALSE);
        if (m_Image.Load(uiBackground))
            m_Image.SetSingleImage(FALSE);
        else
            m_Image.Clear();
        m_Image.SetTransparentColor(params.m_clrTransparent);
    }

    // The diamond between the markers: the corners are the midpoints of
    // the sides of the markers' box shrunk by the margin.
    CRect rectBox;
    ::GetRgnBox(m_hrgnShape, &rectBox);
    CRect rectDiamond = rectBox;
    // With a markers' box of 88 by 88 and a margin of 9, this leaves 9 to 79, and the corners are
    // (9, 44), (44, 79), (79, 44) and (44, 9). A margin that uses up the box means no diamond.
    rectDiamond.DeflateRect(params.m_nCentralGroupMargin, params.m_nCentralGroupMargin);
    if (rectDiamond.Width() > 0 && rectDiamond.Height() > 0) {
        const POINT pts[4] = {{rectDiamond.left, rectDiamond.CenterPoint().y},
                              {rectDiamond.CenterPoint().x, rectDiamond.bottom},
                              {rectDiamond.right, rectDiamond.CenterPoint().y},
                              {rectDiamond.CenterPoint().x, rectDiamond.top}};
        HRGN hrgnDiamond = ::CreatePolygonRgn(pts, 4, ALTERNATE);
        ::CombineRgn(m_hrgnShape, m_hrgnShape, hrgnDiamond, RGN_OR);
        ::DeleteObject(hrgnDiamond);
        ::GetRgnBox(m_hrgnShape, &rectBox);
    }
    m_Wnd.InitColors();
    if (rectBox.IsRectEmpty())
        return; // no images: nothing to show or hit
    // The size is the box's right and bottom, not its width and height, because the region is
    // measured from the window's corner at (0, 0).
    if (!m_Wnd.CreateEx(WS_EX_TOPMOST | WS_EX_LAYERED, CVizoSmartDockingMarker::GetMarkerWndClass(), L"", WS_POPUP,
                        0, 0, rectBox.right, rectBox.bottom,
                        pwndOwner != nullptr ? pwndOwner->GetSafeHwnd() : nullptr, nullptr))
        return;
    if (!CVizoSmartDockingParams::IsAlphaMode())
        ::SetLayeredWindowAttributes(m_Wnd.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    // The system owns a region once SetWindowRgn has taken it, so the window gets a copy and
    // m_hrgnShape stays ours to delete.
    HRGN hrgnWindow = ::CreateRectRgn(0, 0, 0, 0);
    ::CombineRgn(hrgnWindow, m_hrgnShape, nullptr, RGN_COPY);
    ::SetWindowRgn(m_Wnd.GetSafeHwnd(), hrgnWindow, FALSE);
    m_bLayered = TRUE;
    m_bCreated = TRUE;
    m_Wnd.Update();
}

void CVizoSDCentralGroup::Destroy()
{
    // A second call finds neither the flag nor a window, so the destructor can follow an explicit
    // Destroy.
    if (!m_bCreated && m_Wnd.GetSafeHwnd() == nullptr)
        return;
    for (auto& marker : m_lstMarkers)
        marker.DestroyShape();
    if (m_Wnd.GetSafeHwnd() != nullptr)
        m_Wnd.DestroyWindow();
    if (m_hrgnShape != nullptr)
        ::DeleteObject(m_hrgnShape);
    m_hrgnShape = nullptr;
    m_bCreated = FALSE;
}

void CVizoSDCentralGroup::Show(BOOL bShow)
{
    // Shown without activation, so the active window stays active.
    if (m_Wnd.GetSafeHwnd() != nullptr)
        m_Wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CVizoSDCentralGroup::AdjustPos(CRect rcHost, int nMiddleIsOn)
{
    if (m_Wnd.GetSafeHwnd() == nullptr)
        return FALSE;
    // Done before the position is compared, so the centre marker can change even when the result
    // is FALSE.
    if (nMiddleIsOn == 0 || nMiddleIsOn == 1)
        EnableMarker(CVizoSmartDockingMarker::sdCMiddle, nMiddleIsOn, TRUE);
    CRect rectWnd;
    m_Wnd.GetWindowRect(&rectWnd);
    // A host from 100 to 500 and a window 88 wide give (600 - 88) >> 1 = 256, which puts the
    // middle at 300. The shift rounds down for negative coordinates as well, where a division
    // would round towards zero.
    const int x = (rcHost.left + rcHost.right - rectWnd.Width()) >> 1;
    const int y = (rcHost.top + rcHost.bottom - rectWnd.Height()) >> 1;
    if (rectWnd.left == x && rectWnd.top == y)
        return FALSE;
    m_Wnd.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CVizoSmartDockingParams::IsAlphaMode())
        m_Wnd.Update(); // the layered picture goes with the window's place
    return TRUE;
}

CVizoSDCentralGroupMarker* CVizoSDCentralGroup::GetMarker(int nMarkerNo)
{
    return nMarkerNo >= CVizoSmartDockingMarker::sdCLeft && nMarkerNo <= CVizoSmartDockingMarker::sdCMiddle
               ? &m_lstMarkers[nMarkerNo - CVizoSmartDockingMarker::sdCLeft]
               : nullptr;
}

void CVizoSDCentralGroup::EnableMarker(int nMarkerNo, BOOL bEnable, BOOL bRedraw)
{
    CVizoSDCentralGroupMarker* pMarker = GetMarker(nMarkerNo);
    // Made exactly TRUE or FALSE because it is compared with the marker's state; a value such as 2
    // would pass for a change.
    bEnable = bEnable ? TRUE : FALSE;
    if (pMarker == nullptr || pMarker->IsEnabled() == bEnable)
        return;
    pMarker->Enable(bEnable);
    // Keeps IsCenterEnabled in step with the marker, so the centre should be switched here and not
    // on the marker directly.
    if (nMarkerNo == CVizoSmartDockingMarker::sdCMiddle)
        m_bMiddleIsOn = bEnable;
    if (bRedraw)
        m_Wnd.Update();
}
