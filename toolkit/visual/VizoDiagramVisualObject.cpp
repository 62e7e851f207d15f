/*
 * Keeps a diagram item's geometry, connector attachments and text editor in step. A new rectangle
 * goes through SetRect, which recomputes the port positions, then lets the container update the
 * attached connectors, then reports the change. Connectors are held only as ids paired with a port
 * number, so work on them goes through the diagram container and is skipped when there is none.
 * Text editing starts in BeginEditText, is stored by EndEditText and is closed by CancelEditText;
 * these steps share the edited part index, the editor window and its font.
 */
#include "VizoDiagramVisualObject.h"

#include "VizoBaseVisualCtrl.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoDrawingHelpers.h"
#include "VizoEllipse.h"
#include "VizoGraphicsManager.h"
#include "VizoRoundedRect.h"

#include "Edit.h"
#include "Font.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoDiagramVisualObject, CVizoBaseVisualObject)

namespace {

const CVizoColor kItemGrey(105.0 / 255, 105.0 / 255, 105.0 / 255, 1.0);

} // namespace

// The base gets a null container so that it cannot register the item before the members below are
// built. While Add runs, a derived part does not exist yet, so virtual calls on the item reach
// this class's versions.
CVizoDiagramVisualObject::CVizoDiagramVisualObject(CVizoVisualContainer* pContainer)
    : CVizoBaseVisualObject(nullptr), m_brOutline(kItemGrey, 0.8), m_brFill(kItemGrey, 0.2),
      m_StrokeStyle(0, 0, 0, 0, 10.0f)
{
    // Added after the members exist: the container reads the item's id.
    if (pContainer)
        pContainer->Add(this, TRUE);
}

CVizoDiagramVisualObject::~CVizoDiagramVisualObject()
{
    // In a destructor this virtual call runs this class's version, so a derived override that
    // frees more must be called from the derived destructor.
    DestroyInPlaceEdit();
    // Notifications about this item are not sent once it is gone.
    CVizoBaseVisualCtrl::DropRelayedNotificationsOf(m_pWndOwner, this);
}

// Gives null both without a parent and when the parent is another kind of container, so callers
// test the result before use.
CVizoDiagramVisualContainer* CVizoDiagramVisualObject::GetDiagramContainer() const
{
    return DYNAMIC_DOWNCAST(CVizoDiagramVisualContainer, m_pParentContainer);
}

CVizoRect CVizoDiagramVisualObject::DrawRect() const
{
    return CVizoRect(m_rect.left - m_ptDrawOffset.x, m_rect.top - m_ptDrawOffset.y, m_rect.right - m_ptDrawOffset.x,
                     m_rect.bottom - m_ptDrawOffset.y);
}

// Places the centre port 1, the side ports 10 to 12 and 15, and the corner ports 13, 14, 16 and
// 17. For a drawn rectangle (0, 0, 100, 40), port 1 is at (50, 20), port 10 at (0, 20) and port 17
// at (100, 40). Assigning by key leaves ports stored under other numbers alone.
void CVizoDiagramVisualObject::RecalcLayout()
{
    CVizoSize sizeMin;
    GetMinSize(sizeMin);
    // Below the minimum size the ports keep their last positions. A zero in either direction of
    // the minimum turns this check off.
    if (sizeMin.cx != 0 && sizeMin.cy != 0 && (m_rect.Width() < sizeMin.cx || m_rect.Height() < sizeMin.cy))
        return;
    const CVizoRect r = DrawRect();
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    m_mapPorts[1] = CVizoPoint(cx, cy);
    m_mapPorts[10] = CVizoPoint(r.left, cy);
    m_mapPorts[11] = CVizoPoint(r.right, cy);
    m_mapPorts[12] = CVizoPoint(cx, r.top);
    m_mapPorts[13] = CVizoPoint(r.left, r.top);
    m_mapPorts[14] = CVizoPoint(r.right, r.top);
    m_mapPorts[15] = CVizoPoint(cx, r.bottom);
    m_mapPorts[16] = CVizoPoint(r.left, r.bottom);
    m_mapPorts[17] = CVizoPoint(r.right, r.bottom);
}

// Returns FALSE and leaves pt untouched for an unknown port. With bUseTrackingRect, a selected
// item's port is mapped from the item rectangle to the tracking rectangle.
BOOL CVizoDiagramVisualObject::GetPortPosition(int nPort, CVizoPoint& pt, BOOL bUseTrackingRect) const
{
    auto it = m_mapPorts.find(static_cast<UINT>(nPort));
    if (it == m_mapPorts.end())
        return FALSE;
    if (bUseTrackingRect && m_bIsSelected) {
        // A zero width or height would divide by zero, so that axis keeps a factor of 1 and is
        // only shifted.
        const double sx = m_rect.Width() == 0 ? 1.0 : m_rectTracking.Width() / m_rect.Width();
        const double sy = m_rect.Height() == 0 ? 1.0 : m_rectTracking.Height() / m_rect.Height();
        const CVizoPoint& p = it->second;
        // Scales the distance from the item's corner, then adds the corner's own move. With m_rect
        // from x 100 to 200 and tracking from 120 to 320, sx is 2, and a port at x 200 gives 100 *
        // 2 + 100 + 20 = 320.
        pt = CVizoPoint((p.x - m_rect.left) * sx + m_rect.left + (m_rectTracking.left - m_rect.left),
                        (p.y - m_rect.top) * sy + m_rect.top + (m_rectTracking.top - m_rect.top), 0);
        return TRUE;
    }
    pt = it->second;
    return TRUE;
}

// The map is ordered by port number, so where handles overlap the lowest number wins, the centre
// port first. 0 means no hit, which is why 0 cannot serve as a port number.
int CVizoDiagramVisualObject::HitTestPort(const CVizoPoint& pt) const
{
    for (const auto& [nPort, ptPort] : m_mapPorts)
        if (GetHandleRect(ptPort).PtInRect(pt))
            return static_cast<int>(nPort);
    return 0;
}

int CVizoDiagramVisualObject::HitTestShape(const CVizoPoint& pt)
{
    if (const int nPort = HitTestPort(pt))
        return nPort;
    // A rectangle dragged past its opposite edge may be flipped, so a normalized copy is tested
    // and m_rect stays as it is. A hit inside but off the handles counts as port 1.
    CVizoRect r = m_rect;
    r.Normalize();
    return r.PtInRect(pt) ? 1 : 0;
}

// Fills the caller's anchor and returns the same reference. The anchor is tied to this item only
// if the port exists and the item has an id; otherwise it is a null anchor at the port, at
// *pptDefault or at the rectangle's centre, in that order of preference.
CVizoDiagramAnchorPoint& CVizoDiagramVisualObject::MakePortAnchor(CVizoDiagramAnchorPoint& anchor, int nPort,
                                                                  const CVizoPoint* pptDefault) const
{
    CVizoPoint pt;
    if (GetPortPosition(nPort, pt)) {
        if (m_idItem.IsNull())
            anchor = CVizoDiagramAnchorPoint::NullAnchor(pt);
        else
            anchor = CVizoDiagramAnchorPoint(m_idItem, nPort, pt);
    } else {
        anchor = CVizoDiagramAnchorPoint::NullAnchor(pptDefault ? *pptDefault : m_rect.CenterPoint());
    }
    return anchor;
}

BOOL CVizoDiagramVisualObject::HasLinksAtPort(int nPort) const
{
    return std::any_of(m_lstLinks.begin(), m_lstLinks.end(), [nPort](const IncidentEdge& e) { return e.m_nPort == nPort; });
}

BOOL CVizoDiagramVisualObject::GetLinksAtPort(int nPort, std::vector<CVizoDiagramItemID>& lst) const
{
    lst.clear();
    for (const IncidentEdge& e : m_lstLinks)
        if (e.m_nPort == nPort)
            lst.push_back(e.m_idConnector);
    return !lst.empty();
}

// Lists ids in the order of attachment. A connector with both ends on this item, say at ports 10
// and 11, has two entries and so appears twice.
void CVizoDiagramVisualObject::GetLinks(std::vector<CVizoDiagramItemID>& lst) const
{
    lst.clear();
    for (const IncidentEdge& e : m_lstLinks)
        lst.push_back(e.m_idConnector);
}

// The same port and connector pair is stored once, so repeated calls do no harm. The same
// connector at another port is a separate entry.
void CVizoDiagramVisualObject::AddLink(int nPort, const CVizoDiagramItemID& idConnector)
{
    const IncidentEdge edge{nPort, idConnector};
    if (std::find(m_lstLinks.begin(), m_lstLinks.end(), edge) == m_lstLinks.end())
        m_lstLinks.push_back(edge);
}

void CVizoDiagramVisualObject::RemoveLink(int nPort, const CVizoDiagramItemID& idConnector)
{
    std::erase(m_lstLinks, IncidentEdge{nPort, idConnector});
}

void CVizoDiagramVisualObject::UpdateLinkedItems(BOOL bRedraw)
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || m_lstLinks.empty())
        return;
    // The container gets a separate list of ids, not m_lstLinks itself, so changes to the links
    // during the update do not disturb it.
    std::vector<CVizoDiagramItemID> lst;
    GetLinks(lst);
    pContainer->UpdateConnectors(lst, bRedraw);
}

void CVizoDiagramVisualObject::DetachLinks(CVizoDiagramVisualContainer* pContainer)
{
    if (pContainer) {
        // A copy: detaching may reach back into this list.
        const std::vector<IncidentEdge> links = m_lstLinks;
        for (const IncidentEdge& e : links)
            pContainer->DetachConnectorEnds(m_idItem, e.m_idConnector);
    }
    // Cleared here in either case, so the list ends empty without a container too, and whether or
    // not detaching already removed entries.
    m_lstLinks.clear();
}

// Draws at most one dot per port, however many connectors meet there, in the outline brush of the
// one attached first. A port is passed over if AcceptsPartType refuses it, which by default
// excludes the centre port 1, or if that first connector is missing or selected.
void CVizoDiagramVisualObject::DrawLinkMarkers(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD)
{
    CVizoDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (!pContainer || !pGM)
        return;
    const CVizoSize ratio = pContainer->GetScaleRatio();
    std::vector<CVizoDiagramItemID> lst;
    for (const auto& [nPort, pt] : m_mapPorts) {
        if (!HasLinksAtPort(static_cast<int>(nPort)) || !AcceptsPartType(static_cast<int>(nPort)))
            continue;
        GetLinksAtPort(static_cast<int>(nPort), lst);
        // front() is valid because HasLinksAtPort has just found at least one entry for this port.
        CVizoDiagramConnector* pConnector = pContainer->FindConnector(lst.front());
        if (!pConnector || pConnector->IsSelected())
            continue;
        // The half axes follow the container's zoom per direction: at a ratio of 2 the ellipse is
        // 16 units across instead of 8.
        const double hx = 4 * ratio.cx, hy = 4 * ratio.cy;
        const CVizoEllipse e(CVizoPoint(pt.x - m_ptScrollOffset.x, pt.y - m_ptScrollOffset.y), hx, hy);
        pGM->FillEllipse(e, pConnector->GetOutlineBrush());
        pGM->DrawEllipse(e, pConnector->GetOutlineBrush(), 1.0);
    }
}

void CVizoDiagramVisualObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    // Only the lowest flag bit draws the body; the default of 3 includes it, while a pass with 2
    // alone draws nothing here.
    if (!pGM || (dwFlags & 1) == 0)
        return;
    const CVizoRoundedRect rr(m_rect, 5, 5);
    pGM->FillRoundedRectangle(rr, m_brFill);
    pGM->DrawRoundedRectangle(rr, m_brOutline, m_dblThickness * GetScaleRatioMid(), &m_StrokeStyle);
}

// The order matters: connectors read port positions, so RecalcLayout comes before
// UpdateLinkedItems. The base call and the connector update are told not to redraw, which leaves a
// single redraw at the end when everything is in place.
void CVizoDiagramVisualObject::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    const CVizoRect rectOld = m_rect;
    CVizoBaseVisualObject::SetRect(rect, FALSE);
    RecalcLayout();
    UpdateLinkedItems(FALSE);
    if (CVizoDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->OnItemPosSizeChanged(this, CRect(VIZOTruncInt(rectOld.left), VIZOTruncInt(rectOld.top),
                                                     VIZOTruncInt(rectOld.right), VIZOTruncInt(rectOld.bottom)));
    if (bRedraw)
        Redraw();
}

CVizoBaseVisualObject* CVizoDiagramVisualObject::CreateCopy() const
{
    // Builds the most derived class that declares its own runtime class, so a derived item needs
    // its own DYNCREATE macros or the copy comes out as its nearest base. The caller receives a
    // new object.
    CObject* pNew = GetRuntimeClass()->CreateObject();
    auto* pItem = dynamic_cast<CVizoDiagramVisualObject*>(pNew);
    if (!pItem) {
        delete pNew;
        return nullptr;
    }
    pItem->CopyFrom(*this);
    return pItem;
}

// Takes the look from the source but not its item id, links or editor state, which belong to the
// one item. A source that is not a diagram item contributes only what the base copies.
void CVizoDiagramVisualObject::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoBaseVisualObject::CopyFrom(src);
    const auto* pSrc = dynamic_cast<const CVizoDiagramVisualObject*>(&src);
    if (!pSrc || pSrc == this)
        return;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
    m_brShadow = pSrc->m_brShadow;
    m_dblThickness = pSrc->m_dblThickness;
    m_StrokeStyle.CopyFrom(pSrc->m_StrokeStyle);
    // The data objects must point to this item as their owner, not to the one they were copied
    // from.
    for (CVizoVisualDataObject* pData : m_arData)
        pData->SetOwner(this);
}

// The parameter is the former ratio and is not needed; the fonts follow the current vertical one.
void CVizoDiagramVisualObject::OnScaleRatioChanged(const CVizoSize&)
{
    for (CVizoVisualDataObject* pData : m_arData)
        if (auto* pText = dynamic_cast<CVizoDiagramTextDataObject*>(pData))
            pText->ScaleFont(m_sizeScaleRatio.cy);
}

void CVizoDiagramVisualObject::OnMouseMove(const CVizoPoint& pt)
{
    if (!m_pWndInPlace || !m_pWndInPlace->GetSafeHwnd() || !m_pParentContainer || !m_pWndOwner)
        return;
    CRect r;
    m_pWndInPlace->GetWindowRect(&r);
    // The editor's rectangle goes from screen to owner coordinates and then loses the container's
    // origin, because pt is relative to the container.
    m_pWndOwner->ScreenToClient(&r);
    const CVizoRect& rc = m_pParentContainer->GetRect();
    r.OffsetRect(-VIZOTruncInt(rc.left), -VIZOTruncInt(rc.top));
    if (r.PtInRect(CPoint(VIZOTruncInt(pt.x), VIZOTruncInt(pt.y))))
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
    else
        OnSetMouseCursor(pt);
}

CVizoDiagramTextDataObject* CVizoDiagramVisualObject::GetTextPart(int nIndex) const
{
    return dynamic_cast<CVizoDiagramTextDataObject*>(GetData(nIndex));
}

// There is one text here, so any part number leads to data object 0. Null means that object is not
// a text object.
CVizoDiagramTextDataObject* CVizoDiagramVisualObject::GetTextData(int)
{
    return GetTextPart(0);
}

BOOL CVizoDiagramVisualObject::GetTextRect(int, CVizoRect& rect)
{
    rect = m_rect;
    return TRUE;
}

void CVizoDiagramVisualObject::SetFillBrush(const CVizoBrush& brush)
{
    m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CVizoDiagramVisualObject::SetOutlineBrush(const CVizoBrush& brush)
{
    m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

// ---- in-place editing ----

BOOL CVizoDiagramVisualObject::BeginEditText(const CVizoPoint& ptView)
{
    // The point arrives in view coordinates while parts are tested in scrolled content
    // coordinates, so the offset is added here; ScrolledRect later takes the rectangle the other
    // way.
    const CVizoPoint pt(ptView.x + m_ptScrollOffset.x, ptView.y + m_ptScrollOffset.y, ptView.z + m_ptScrollOffset.z);
    const int nPart = HitTestTextPart(pt);
    CVizoDiagramTextDataObject* pData = GetTextData(nPart);
    if (!pData)
        return FALSE;
    CVizoRect rect;
    if (!GetTextRect(nPart, rect))
        return FALSE;
    rect = ScrolledRect(rect);
    AdjustEditRect(rect);
    // Height left over beyond the stored text is removed so that the editor lies over the text.
    // With a height of 60 and text of 20 the slack is 40: alignment 0 cuts 40 at the bottom, 1
    // cuts 40 at the top, 2 cuts 20 at each end. Text taller than the rectangle gives 0.
    const double slack = std::max(0.0, rect.Height() - pData->GetStoredTextSize().cy);
    switch (pData->GetTextFormat().GetTextVerticalAlignment()) {
    case 0: rect.bottom -= slack; break;
    case 1: rect.top += slack; break;
    case 2:
        rect.top += slack / 2;
        rect.bottom -= slack / 2;
        break;
    default: break;
    }
    const CRect rectEdit(VIZOTruncInt(rect.left), VIZOTruncInt(rect.top), VIZOTruncInt(rect.right),
                         VIZOTruncInt(rect.bottom));
    BOOL bSetText = FALSE;
    m_pWndInPlace = CreateInPlaceEdit(rectEdit, pData, bSetText);
    if (!m_pWndInPlace)
        return FALSE;
    // An override of CreateInPlaceEdit may fill its window itself and leave the flag FALSE.
    if (bSetText)
        m_pWndInPlace->SetWindowText(pData->GetText());
    // Set before SetInPlaceEditFont, which looks up the text by this index.
    m_nEditedTextPart = nPart;
    SetInPlaceEditFont();
    m_pWndInPlace->SetFocus();
    // Selects the whole text so that typing replaces it; an editor that is not a CEdit is left
    // alone.
    if (auto* pEdit = DYNAMIC_DOWNCAST(CEdit, m_pWndInPlace))
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    return TRUE;
}

// Makes the box 4 units smaller each way and shifts it by 0.5 and 1. For example (10, 20, 110, 50)
// becomes (12.5, 23, 108.5, 49).
void CVizoDiagramVisualObject::AdjustEditRect(CVizoRect& rect)
{
    rect.left += 2 + 0.5;
    rect.right += -2 + 0.5;
    rect.top += 2 + 1;
    rect.bottom += -2 + 1;
}

CWnd* CVizoDiagramVisualObject::CreateInPlaceEdit(const CRect& rect, CVizoDiagramTextDataObject* pData, BOOL& bSetText)
{
    if (!pData || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return nullptr;
    const CVizoTextFormat& format = pData->GetTextFormat();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    // Without word wrap the edit stays single-line and scrolls sideways instead of breaking the
    // text.
    dwStyle |= format.IsWordWrap() ? (ES_MULTILINE | ES_AUTOVSCROLL) : (ES_AUTOHSCROLL | ES_AUTOVSCROLL);
    if (format.GetTextAlignment() == 1)
        dwStyle |= ES_RIGHT;
    else if (format.GetTextAlignment() == 2)
        dwStyle |= ES_CENTER;
    auto* pEdit = new CEdit;
    if (!pEdit->Create(dwStyle, rect, m_pWndOwner, 1)) {
        delete pEdit;
        return nullptr;
    }
    bSetText = TRUE;
    return pEdit;
}

void CVizoDiagramVisualObject::SetInPlaceEditFont()
{
    if (!m_pWndInPlace || !m_pWndInPlace->GetSafeHwnd())
        return;
    // A window does not copy the font it is given, so the object must live as long as the editor
    // uses it and is kept in a member.
    delete m_pFontInPlace;
    m_pFontInPlace = nullptr;
    CVizoDiagramTextDataObject* pData = GetTextData(m_nEditedTextPart);
    if (!pData)
        return;
    LOGFONTW lf{};
    pData->GetTextFormat().ExportToLogFont(lf);
    m_pFontInPlace = new CFont;
    if (!m_pFontInPlace->CreateFontIndirect(&lf)) {
        delete m_pFontInPlace;
        m_pFontInPlace = nullptr;
        return;
    }
    m_pWndInPlace->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pFontInPlace->GetSafeHandle()), TRUE);
}

BOOL CVizoDiagramVisualObject::ValidateEditText()
{
    CVizoDiagramTextDataObject* pData = GetTextData(m_nEditedTextPart);
    if (!pData || !m_pWndInPlace)
        return FALSE;
    CString str;
    m_pWndInPlace->GetWindowText(str);
    return pData->ValidateText(str);
}

// Stores the typed text but leaves the editor open; CancelEditText closes it. Unchanged text
// counts as success without marking the item dirty or telling the container. If SetText refuses
// the text, FALSE is returned and neither happens.
BOOL CVizoDiagramVisualObject::EndEditText()
{
    if (!m_pWndInPlace || m_nEditedTextPart < 0)
        return FALSE;
    CVizoDiagramTextDataObject* pData = GetTextData(m_nEditedTextPart);
    if (!pData)
        return FALSE;
    CString str;
    m_pWndInPlace->GetWindowText(str);
    if (str == pData->GetText())
        return TRUE;
    const BOOL bSet = pData->SetText(str);
    if (bSet) {
        SetDirty(TRUE, FALSE);
        if (CVizoDiagramVisualContainer* pContainer = GetDiagramContainer())
            pContainer->OnItemTextChanged(this, m_nEditedTextPart);
    }
    return bSet;
}

BOOL CVizoDiagramVisualObject::CancelEditText()
{
    // Reset before the window goes, so an EndEditText call arriving during destruction returns
    // FALSE and stores nothing.
    m_nEditedTextPart = -1;
    DestroyInPlaceEdit();
    return TRUE;
}

// May be called repeatedly, as both pointers are nulled. The window is destroyed before the font
// it draws with. The edited part index is left to CancelEditText.
void CVizoDiagramVisualObject::DestroyInPlaceEdit()
{
    if (m_pWndInPlace) {
        if (m_pWndInPlace->GetSafeHwnd())
            m_pWndInPlace->DestroyWindow();
        delete m_pWndInPlace;
        m_pWndInPlace = nullptr;
    }
    delete m_pFontInPlace;
    m_pFontInPlace = nullptr;
}
