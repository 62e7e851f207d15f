/*
 * Fills a rectangle with nested tiles whose areas follow their values, draws them and reports
 * clicks. Groups own their children in descending order of value, and the map holds the groups
 * under a hidden root group. A change marks the map dirty; the next OnDraw insets the root and
 * calls RecalcLayout, which passes rectangles down the tree through Split or Slice before drawing
 * walks the same tree. A group's value is added to its parent when it is added, so fill a group
 * before giving it to its parent or to AddGroup.
 */
#include "VizoTreeMap.h"

#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualItemNotice.h"

#include <algorithm>
#include <cmath>

// The runtime class data lets CheckGroup tell groups from leaves with DYNAMIC_DOWNCAST.
IMPLEMENT_DYNAMIC(CVizoBaseTreeMapNode, CObject)
IMPLEMENT_DYNAMIC(CVizoTreeMapNode, CVizoBaseTreeMapNode)
IMPLEMENT_DYNAMIC(CVizoTreeMapGroup, CVizoBaseTreeMapNode)
IMPLEMENT_DYNCREATE(CVizoTreeMap, CVizoBaseVisualObject)

namespace {

bool TreeMapOverlaps(const CVizoRect& r, const CVizoRect& clip)
{
    return std::max(r.left, clip.left) < std::min(r.right, clip.right) &&
           std::max(r.top, clip.top) < std::min(r.bottom, clip.bottom);
}

bool TreeMapEmpty(const CVizoRect& r)
{
    return r.left == r.right || r.top == r.bottom;
}

// The room a value takes: none for zero, negative, NaN or infinite values.
double Positive(double v)
{
    return v > 0 && std::isfinite(v) ? v : 0.0;
}

} // namespace

CVizoBaseTreeMapNode* CVizoBaseTreeMapNode::HitTest(const CVizoPoint& pt)
{
    return m_rect.PtInRect(pt) ? this : nullptr;
}

// ---- leaf ----

CVizoTreeMapNode::CVizoTreeMapNode(double dblValue, const CString& strLabel)
{
    m_dblValue = dblValue;
    m_strLabel = strLabel;
}

void CVizoTreeMapNode::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, const CVizoBrush& brBorder)
{
    if (!pGM || TreeMapEmpty(m_rect) || !TreeMapOverlaps(m_rect, rectClip))
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    if (!m_pParent)
        return;
    if (!m_strLabel.IsEmpty())
        m_pParent->DrawLabel(pGM, m_strLabel, m_rect, m_pParent->GetTextBrush(), m_pParent->GetTextFormat(), this);
    const CVizoRect& p = m_pParent->GetRect();
    // Each edge is drawn only where it differs from the group's own, so lines appear between
    // leaves and under the caption but not along the group's rim. The right and bottom lines lie
    // one unit outside the tile, in the gap Split leaves.
    if (m_rect.top != p.top)
        pGM->DrawLineXY(m_rect.left, m_rect.top, m_rect.right, m_rect.top, brBorder, 1.0);
    if (m_rect.bottom != p.bottom)
        pGM->DrawLineXY(m_rect.left, m_rect.bottom + 1, m_rect.right, m_rect.bottom + 1, brBorder, 1.0);
    if (m_rect.left != p.left)
        pGM->DrawLineXY(m_rect.left, m_rect.top, m_rect.left, m_rect.bottom, brBorder, 1.0);
    if (m_rect.right != p.right)
        pGM->DrawLineXY(m_rect.right + 1, m_rect.top, m_rect.right + 1, m_rect.bottom, brBorder, 1.0);
}

// ---- group ----

CVizoTreeMapGroup::CVizoTreeMapGroup() = default;

CVizoTreeMapGroup::CVizoTreeMapGroup(const CVizoBrush& brFill, const CString& strLabel, const CVizoColor& clrText,
                                     const CVizoTextFormat* pTextFormat, DWORD_PTR dwUserData)
    : CVizoBaseTreeMapNode(dwUserData)
{
    m_strLabel = strLabel;
    m_brFill = brFill;
    m_brText.SetColor(clrText, 1.0);
    m_brCaptionFill.SetColor(brFill.GetColor(), 1.0);
    m_brCaptionFill.MakeDarker(0.1);
    // A format passed in is used as it is; the centring and unclipped text below are for the
    // default font alone.
    if (pTextFormat) {
        m_tf.CopyFrom(*pTextFormat);
        return;
    }
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf))
        m_tf.CreateFromLogFont(lf);
    else
        m_tf.Create(_T("Sans"), 9.0f);
    m_tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
    m_tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    m_tf.SetClipText(FALSE);
}

CVizoTreeMapGroup::~CVizoTreeMapGroup()
{
    RemoveAll();
}

// Takes ownership and inserts in descending order, in front of equal values. Values that are not
// positive and finite add nothing to the total.
void CVizoTreeMapGroup::AddChild(CVizoBaseTreeMapNode* pNode)
{
    if (!pNode || pNode == this)
        return;
    auto it = std::find_if(m_arChildren.begin(), m_arChildren.end(),
                           [pNode](const CVizoBaseTreeMapNode* p) { return p->m_dblValue <= pNode->m_dblValue; });
    m_arChildren.insert(it, pNode);
    pNode->m_pParent = this;
    m_dblValue += Positive(pNode->m_dblValue);
    if (m_bKeepChildrenColors)
        return;
    const double n = static_cast<double>(m_arChildren.size());
    for (size_t j = 0; j < m_arChildren.size(); ++j) {
        // All children are shaded again because the count has changed. Of four, the first and
        // largest keeps the group's colour and the others get 0.2, 0.4 and 0.6 lighter.
        CVizoBrush br(m_brFill);
        br.MakeLighter(static_cast<double>(j) * 0.8 / n);
        m_arChildren[j]->m_brFill = br;
    }
}

void CVizoTreeMapGroup::RemoveAll()
{
    // The map constructor puts its pointer on the root, so a group at any depth climbs there to
    // name the owner of the queued notices.
    const CVizoBaseTreeMapNode* pTop = this;
    while (pTop->m_pParent)
        pTop = pTop->m_pParent;
    for (CVizoBaseTreeMapNode* p : m_arChildren) {
        // Clicks on it still queued are never handed out.
        VIZODropVisualItemNotices(pTop->m_pOwner, p);
        delete p;
    }
    m_arChildren.clear();
    m_dblValue = 0;
}

// Takes the nearest margins that are set, going up from this group; -1 in both directions means
// not set. The map sets them on its root, so groups without their own inherit those.
CVizoSize CVizoTreeMapGroup::GetEffectiveMargins() const
{
    for (const CVizoBaseTreeMapNode* p = this; p; p = p->m_pParent) {
        if (p->m_sizeMargins.cx != -1 || p->m_sizeMargins.cy != -1)
            return p->m_sizeMargins;
    }
    return CVizoSize();
}

int CVizoTreeMapGroup::GetLayoutType() const
{
    const CVizoBaseTreeMapNode* p = this;
    while (p->m_pParent)
        p = p->m_pParent;
    return p->m_pOwner ? p->m_pOwner->GetLayoutType() : CVizoTreeMap::LayoutSquarified;
}

int CVizoTreeMapGroup::GetDepth() const
{
    int n = 0;
    for (const CVizoBaseTreeMapNode* p = m_pParent; p; p = p->m_pParent)
        ++n;
    return n;
}

void CVizoTreeMapGroup::SetRect(const CVizoRect& rect)
{
    const CVizoSize m = GetEffectiveMargins();
    m_rect = CVizoRect(rect.left + m.cx, rect.top + m.cy, rect.right - m.cx, rect.bottom - m.cy);
}

double CVizoTreeMapGroup::MeasureLabelHeight(CVizoGraphicsManager* pGM)
{
    return pGM ? pGM->GetTextSize(m_strLabel, m_tf).cy : 0.0;
}

// Cuts the caption strip off the top and shares the rest among the children, so m_rect must be set
// first. A label 14 high makes a strip of 24, and the children begin below it.
void CVizoTreeMapGroup::RecalcLayout(CVizoGraphicsManager* pGM)
{
    if (m_arChildren.empty() || TreeMapEmpty(m_rect))
        return;
    CVizoRect r = m_rect;
    if (m_strLabel.IsEmpty()) {
        m_rectCaption = CVizoRect();
    } else {
        m_rectCaption = m_rect;
        m_rectCaption.bottom = m_rect.top + MeasureLabelHeight(pGM) + 10;
        r.top = m_rectCaption.bottom;
    }
    const int n = static_cast<int>(m_arChildren.size());
    // Slice and dice turns the direction at each level: the root, at depth 0, places its children
    // side by side and they stack theirs.
    if (GetLayoutType() == CVizoTreeMap::LayoutSliceAndDice)
        Slice(0, n - 1, r, GetDepth() % 2 == 0, pGM);
    else
        Split(0, n - 1, r, pGM);
}

// Gives each child a strip in proportion to its value: a width of 300 with values 3, 2 and 1
// becomes 150, 100 and 50.
void CVizoTreeMapGroup::Slice(int nFirst, int nLast, const CVizoRect& r, BOOL bHorizontal, CVizoGraphicsManager* pGM)
{
    double total = 0;
    for (int i = nFirst; i <= nLast; ++i)
        total += Positive(m_arChildren[static_cast<size_t>(i)]->m_dblValue);
    double pos = bHorizontal ? r.left : r.top;
    for (int i = nFirst; i <= nLast; ++i) {
        CVizoBaseTreeMapNode* p = m_arChildren[static_cast<size_t>(i)];
        // Also catches a total that has overflowed to infinity. The child gets an empty rectangle
        // and its own children are not laid out.
        if (Positive(p->m_dblValue) <= 0 || !(total > 0) || !std::isfinite(total)) {
            p->SetRect(CVizoRect());
            continue;
        }
        CVizoRect rc = r;
        if (bHorizontal) {
            rc.left = pos;
            rc.right = pos + r.Width() / total * p->m_dblValue;
            pos = rc.right;
        } else {
            rc.top = pos;
            rc.bottom = pos + r.Height() / total * p->m_dblValue;
            pos = rc.bottom;
        }
        p->SetRect(rc);
        p->RecalcLayout(pGM);
    }
}

// Cuts the run of children where the running sum reaches half the total, divides the rectangle
// along its longer side to match, and repeats for both parts. In 600 by 400, the values 6, 6, 4,
// 3, 2, 2 and 1 total 24, so the first two get the left 300 and stack at 200 each, while the rest
// start at 301.
void CVizoTreeMapGroup::Split(int nFirst, int nLast, const CVizoRect& r, CVizoGraphicsManager* pGM)
{
    if (nLast - nFirst <= 1) {
        Slice(nFirst, nLast, r, r.Width() > r.Height(), pGM);
        return;
    }
    double total = 0;
    for (int i = nFirst; i <= nLast; ++i)
        total += Positive(m_arChildren[static_cast<size_t>(i)]->m_dblValue);
    if (!(total > 0) || !std::isfinite(total)) {
        Slice(nFirst, nLast, r, TRUE, pGM);
        return;
    }
    double s = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        s += Positive(m_arChildren[static_cast<size_t>(i)]->m_dblValue);
        if (s < total / 2)
            continue;
        // Cutting after the last child would pass on the same run and the same rectangle, and the
        // recursion would not end.
        if (i == nLast) {
            // Only the last child reaches half (all others are 0): slice the rest.
            Slice(nFirst, nLast, r, r.Width() > r.Height(), pGM);
            return;
        }
        CVizoRect a = r, b = r;
        if (r.Width() > r.Height()) {
            a.right = r.left + r.Width() * s / total;
            b.left = a.right + 1;
        } else {
            a.bottom = r.top + r.Height() * s / total;
            b.top = a.bottom + 1;
        }
        Split(nFirst, i, a, pGM);
        Split(i + 1, nLast, b, pGM);
        return;
    }
}

// Leaves the label out if it does not fit, unless the format clips its text. Leaves call this on
// their parent, so they share its format and shadow brush.
void CVizoTreeMapGroup::DrawLabel(CVizoGraphicsManager* pGM, const CString& strText, const CVizoRect& rect,
                                  const CVizoBrush& brush, const CVizoTextFormat& tf, CVizoBaseTreeMapNode* pOwner)
{
    if (!pGM)
        return;
    if (!tf.IsClipText()) {
        if (!tf.IsWordWrap() && strText.FindOneOf(_T("\r\n")) < 0) {
            // One line height serves the group for a whole draw and rejects low tiles before their
            // text is measured; OnDraw resets it to -1.
            if (m_dblLineHeight < 0)
                m_dblLineHeight = pGM->GetTextSize(_T("0"), tf).cy;
            if (rect.Height() < m_dblLineHeight)
                return;
        }
        CVizoSize size;
        // The size is kept in the node for this group's own format only, since manager kind and
        // generation would not tell another format apart.
        if (pOwner && &tf == &m_tf) {
            if (pOwner->m_nLabelKind != pGM->GetType() || pOwner->m_nLabelFormat != m_nFormatGeneration) {
                pOwner->m_sizeLabel = pGM->GetTextSize(strText, tf);
                pOwner->m_nLabelKind = pGM->GetType();
                pOwner->m_nLabelFormat = m_nFormatGeneration;
            }
            size = pOwner->m_sizeLabel;
        } else {
            size = pGM->GetTextSize(strText, tf);
        }
        if (size.cx > rect.Width() || size.cy > rect.Height())
            return;
    }
    const CVizoRect shadow(rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1);
    pGM->DrawText(strText, shadow, tf, m_brLabelShadow);
    pGM->DrawText(strText, rect, tf, brush);
}

void CVizoTreeMapGroup::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, const CVizoBrush& brBorder)
{
    if (!pGM || TreeMapEmpty(m_rect) || !TreeMapOverlaps(m_rect, rectClip))
        return;
    m_dblLineHeight = -1.0;
    if (!TreeMapEmpty(m_rectCaption)) {
        pGM->FillRectangle(m_rectCaption, m_brCaptionFill);
        DrawLabel(pGM, m_strLabel, m_rectCaption, m_brText, m_tf, this);
    }
    for (CVizoBaseTreeMapNode* p : m_arChildren)
        p->OnDraw(pGM, rectClip, brBorder);
}

void CVizoTreeMapGroup::OnScaleRatioChanged(double dblRatio)
{
    for (CVizoBaseTreeMapNode* p : m_arChildren)
        p->OnScaleRatioChanged(dblRatio);
    if (!m_tf.IsDefaultFont())
        m_tf.Scale(dblRatio);
    // Makes the label sizes kept in the nodes stale, so the next draw measures them again.
    ++m_nFormatGeneration;
}

// Finds the deepest node at the point; the group itself answers for its caption and the gaps
// between its children.
CVizoBaseTreeMapNode* CVizoTreeMapGroup::HitTest(const CVizoPoint& pt)
{
    if (!m_rect.PtInRect(pt))
        return nullptr;
    for (CVizoBaseTreeMapNode* p : m_arChildren) {
        if (CVizoBaseTreeMapNode* pHit = p->HitTest(pt))
            return pHit;
    }
    return this;
}

// ---- map ----

CVizoTreeMap::CVizoTreeMap() : m_brBorder(CVizoColor(RGB(169, 169, 169), 1.0))
{
    m_Root.m_pOwner = this;
    // Without this, AddChild would repaint the groups in shades of the root's brush.
    m_Root.SetKeepChildrenColors(TRUE);
    m_Root.SetMargins(CVizoSize(1, 1));
}

void CVizoTreeMap::AddGroup(CVizoTreeMapGroup* pGroup)
{
    m_Root.AddChild(pGroup);
    SetDirty(TRUE, FALSE);
}

void CVizoTreeMap::SetBorderBrush(const CVizoBrush& brush)
{
    m_brBorder = brush;
    Redraw();
}

void CVizoTreeMap::SetGroupMargin(const CVizoSize& size)
{
    // Negative sizes become 0, so the -1 that means not set cannot reach the root.
    const double cx = std::isnan(size.cx) ? 0.0 : std::max(size.cx, 0.0);
    const double cy = std::isnan(size.cy) ? 0.0 : std::max(size.cy, 0.0);
    m_Root.SetMargins(CVizoSize(cx, cy));
    SetDirty(TRUE, FALSE);
    Redraw();
}

void CVizoTreeMap::SetLayoutType(int nType)
{
    m_nLayoutType = nType;
    SetDirty(TRUE, FALSE);
    Redraw();
}

CVizoBaseTreeMapNode* CVizoTreeMap::HitTestNode(const CVizoPoint& pt)
{
    CVizoBaseTreeMapNode* p = m_Root.HitTest(pt);
    // The root covers the whole map, so a hit on it counts as no node.
    return p == &m_Root ? nullptr : p;
}

void CVizoTreeMap::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    m_Root.SetRect(rect);
    SetDirty(TRUE, FALSE);
    CVizoBaseVisualObject::SetRect(rect, bRedraw);
}

void CVizoTreeMap::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM)
        return;
    if (m_bIsDirty) {
        // Set again because SetGroupMargin may have changed the inset since the last SetRect.
        m_Root.SetRect(m_rect);
        m_Root.RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & 1) == 0 || m_Root.GetChildren().empty())
        return;
    // The border brush goes down first and shows through wherever margins and gaps leave it
    // uncovered.
    pGM->FillRectangle(m_rect, m_brBorder);
    // An empty clip stands for the whole map; passed on as it is, it would overlap no node.
    m_Root.OnDraw(pGM, rectClip.IsRectEmpty() ? m_rect : rectClip, m_brBorder);
}

BOOL CVizoTreeMap::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (nButton == 0)
        m_pPressed = HitTestNode(pt);
    return FALSE;
}

void CVizoTreeMap::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (nButton != 0)
        return;
    CVizoBaseTreeMapNode* p = HitTestNode(pt);
    // Press and release must hit the same node, which may be a group, for instance by its caption.
    // The stored pointer is compared but not followed.
    const bool bClick = p && p == m_pPressed;
    m_pPressed = nullptr;
    if (bClick)
        OnClickNode(p);
}

BOOL CVizoTreeMap::OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString&)
{
    const CVizoBaseTreeMapNode* p = HitTestNode(pt);
    if (!p)
        return FALSE;
    strToolTip.Format(_T("%s: %f"), static_cast<LPCTSTR>(p->GetLabel()), p->GetValue());
    return TRUE;
}

void CVizoTreeMap::OnScaleRatioChanged(const CVizoSize&)
{
    m_Root.OnScaleRatioChanged(m_sizeScaleRatio.cy);
}

void CVizoTreeMap::OnClickNode(CVizoBaseTreeMapNode* pNode)
{
    VIZOPostVisualItemNotice(this, VIZOMSG_DOVO_ON_CLICK_TREEMAP_NODE, static_cast<WPARAM>(m_nID), pNode);
}

namespace {
// Goes down the tree and returns the first mismatch found, or an empty string.
CString CheckGroup(const CVizoTreeMapGroup& g)
{
    const auto& children = g.GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        const CVizoBaseTreeMapNode* p = children[i];
        if (p->GetParentGroup() != &g)
            return _T("a child does not point to its group");
        if (i > 0 && children[i - 1]->GetValue() < p->GetValue())
            return _T("children are not in descending order");
        if (const auto* pg = DYNAMIC_DOWNCAST(CVizoTreeMapGroup, const_cast<CVizoBaseTreeMapNode*>(p))) {
            CString s = CheckGroup(*pg);
            if (!s.IsEmpty())
                return s;
        }
    }
    return CString();
}
} // namespace

CString CVizoTreeMap::CheckInvariants() const
{
    return CheckGroup(m_Root);
}
