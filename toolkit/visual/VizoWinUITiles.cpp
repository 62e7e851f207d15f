// The tiles view: its model, layout, scrolling and drawing.
#include "VizoWinUITiles.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoRoundedRect.h"
#include "VizoBaseVisualCtrl.h"
#include "VizoColorSets.h"
#include "VizoGestureConfig.h"
#include "VizoVisualItemNotice.h"
#include "VizoVisualManager.h"
#include "VizoWinUITilesCtrl.h"

#include "toolkit_resource.h"

#include <algorithm>
#include <cmath>
#include <set>

// Keeps a view's tiles, group captions and caption buttons, places them in rows or columns, and
// scrolls and paints them. Changes to the model only mark the layout dirty; the next OnDraw runs
// RecalcLayout, which computes every rectangle from the unscrolled position, and then paints.
// Scrolling shifts those stored rectangles instead of laying out again, so a new layout also has
// to reset the scroll bar. The view owns its items: they leave through DeleteItem, which first
// clears the pointers to the hot, pressed, focused and opener items.
IMPLEMENT_DYNCREATE(CVizoWinUITiles, CVizoBaseVisualObject)

namespace {

// Fills lf as the template for the view's fonts and returns its height with the sign kept. Without
// a usable regular font the height is -12, so callers must cope with a negative value.
int RegularFontHeight(LOGFONTW& lf)
{
    lf = LOGFONTW{};
    if (!VIZOGetGlobalData().m_fontRegular.GetSafeHandle() || !VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf)) {
        lf.lfHeight = -12;
        wcscpy(lf.lfFaceName, L"Sans");
    }
    return lf.lfHeight;
}

bool TilesOverlap(const CVizoRect& r, const CVizoRect& clip)
{
    return std::max(r.left, clip.left) < std::min(r.right, clip.right) &&
           std::max(r.top, clip.top) < std::min(r.bottom, clip.bottom);
}

// An item's clip replaces the one before it, so it is cut to the view's own
// rectangle: a tile scrolled past the view's edge must not draw beyond it.
CVizoRect ItemClip(const CVizoRect& item, const CVizoRect& view)
{
    // With a view from 0 to 100, an item from 80 to 130 is clipped to 80..100.
    return CVizoRect(std::max(item.left, view.left), std::max(item.top, view.top), std::min(item.right, view.right),
                     std::min(item.bottom, view.bottom));
}

} // namespace

// The sign of the font height drops out through abs. A height of -12 gives 144 + 10 = 154 wide and
// 120 + 10 = 130 high.
CVizoSize CVizoWinUITiles::DefaultSquareSize(int h)
{
    return CVizoSize(std::abs(12 * h) + 10, std::abs(10 * h) + 10);
}

// Square size and text formats are all derived from the height of the regular font, so the view
// grows with that font. Colours set here stay until a setter or OnChangeVisualManager replaces
// them.
CVizoWinUITiles::CVizoWinUITiles()
    : m_brFill(CVizoColor(RGB(70, 130, 180), 1.0)), m_brCaptionText(CVizoColor(RGB(255, 255, 255), 1.0)),
      m_brTileFill(CVizoColor(RGB(0, 128, 0), 1.0)), m_clrTileText(CVizoColor(RGB(255, 255, 255), 1.0)),
      m_imageBadges(IDB_VIZO_WINUI_BADGES, L"PNG"), m_imageNavigation(IDB_VIZO_EXPLORER_NAV_BUTTONS_LARGE, L"PNG")
{
    m_brTileFillHighlighted = m_brTileFill;
    m_brTileFillHighlighted.MakeDarker(0.1);
    m_strokeFocus.SetDashStyle(CVizoStrokeStyle::DashDash);
    LOGFONTW lf;
    const int h = RegularFontHeight(lf);
    // The second member keeps the unscaled size, from which OnScaleRatioChanged computes the
    // current one.
    m_sizeSquare = m_sizeSquareSet = DefaultSquareSize(h);
    struct FormatRow {
        int height, weight, align, valign;
        BOOL wrap;
    };
    // Marks a row whose horizontal alignment stays as CreateFromLogFont left it.
    constexpr int keep = -1;
    // Row i fills m_tf[i], which the rest of the code reads through the Tf constants, so the rows
    // must stay in the order of those constants. With h = -12 the heights are -36, -24, -15, -24,
    // -12, -16 and -12.
    const FormatRow rows[TfCount] = {
        {3 * h, 0, keep, CVizoTextFormat::AlignVCenter, FALSE},
        {2 * h, 0, keep, CVizoTextFormat::AlignVCenter, FALSE},
        {5 * h / 4, 0, keep, CVizoTextFormat::AlignVCenter, FALSE},
        {2 * h, 0, CVizoTextFormat::AlignLeading, CVizoTextFormat::AlignTop, FALSE},
        {h, 0, CVizoTextFormat::AlignLeading, CVizoTextFormat::AlignTop, FALSE},
        {4 * h / 3, FW_BOLD, CVizoTextFormat::AlignCenter, CVizoTextFormat::AlignVCenter, FALSE},
        {h, 0, CVizoTextFormat::AlignLeading, CVizoTextFormat::AlignTop, TRUE},
    };
    for (int i = 0; i < TfCount; ++i) {
        LOGFONTW f = lf;
        f.lfHeight = rows[i].height;
        // A weight of 0 keeps the weight of the regular font.
        if (rows[i].weight)
            f.lfWeight = rows[i].weight;
        m_tf[i].CreateFromLogFont(f);
        if (rows[i].align != keep)
            m_tf[i].SetTextAlignment(rows[i].align);
        m_tf[i].SetTextVerticalAlignment(rows[i].valign);
        if (rows[i].wrap)
            m_tf[i].SetWordWrap(TRUE);
        m_tf[i].SetClipText(TRUE);
    }
    // Assigns the brush to itself for the side effect: the call also derives the focus frame's
    // colour from it.
    SetFillBrush(m_brFill, FALSE);
    m_ScrollBar.SetOwnerObject(this);
}

// Tiles, captions, buttons and the open view are all owned here, so RemoveAll has to run before
// the lists go away.
CVizoWinUITiles::~CVizoWinUITiles()
{
    RemoveAll();
}

// ---- model ----

void CVizoWinUITiles::ForgetItem(const CVizoWinUIBaseObject* pItem)
{
    // Clears each pointer the view may hold to the item outside its owning lists. The lists
    // themselves are left to the caller.
    if (m_pHot == pItem)
        m_pHot = nullptr;
    if (m_pPressed == pItem)
        m_pPressed = nullptr;
    if (m_pFocused == pItem)
        m_pFocused = nullptr;
    if (m_pViewOpener == pItem)
        m_pViewOpener = nullptr;
    // The list holds non-const pointers, so the cast is needed for the comparison; the item itself
    // is not changed.
    m_lstAccessible.remove(const_cast<CVizoWinUIBaseObject*>(pItem));
}

// Ends the life of an item the view owns. It does not touch the owning list, so the caller must
// take the pointer out before, or clear the list right after, as RemoveAll does.
void CVizoWinUITiles::DeleteItem(CVizoWinUIBaseObject* pItem)
{
    // Must come before the delete, so that no hot, pressed, focused or opener pointer is left
    // dangling.
    ForgetItem(pItem);
    // Clicks about it still queued are never handed out.
    VIZODropVisualItemNotices(this, pItem);
    delete pItem;
}

// Keeps the display order sorted by group, then by importance, lower values first. The search
// stops at the first tile that sorts strictly after the new one, so equal tiles stay in the order
// they were added. With (0,1), (0,3), (1,0) in the list, a new (0,1) goes second.
void CVizoWinUITiles::InsertTileByOrder(CVizoWinUITile* pTile)
{
    auto it = std::find_if(m_lstTilesByOrder.begin(), m_lstTilesByOrder.end(), [pTile](const CVizoWinUITile* p) {
        return p->m_nGroup > pTile->m_nGroup || (p->m_nGroup == pTile->m_nGroup && p->m_nImportance > pTile->m_nImportance);
    });
    m_lstTilesByOrder.insert(it, pTile);
}

// Takes ownership of the tile. A null pointer or a tile already in the view is ignored, which
// keeps RemoveAll from deleting one twice.
void CVizoWinUITiles::AddTile(CVizoWinUITile* pTile, int nGroup)
{
    if (!pTile || std::find(m_lstTiles.begin(), m_lstTiles.end(), pTile) != m_lstTiles.end())
        return;
    pTile->m_pOwner = this;
    // Has to be set before InsertTileByOrder, which sorts by it. It overwrites a group given to
    // the tile earlier.
    pTile->m_nGroup = nGroup;
    m_lstTiles.push_back(pTile);
    InsertTileByOrder(pTile);
    SetDirty(TRUE, FALSE);
}

// Takes ownership of the button. List order matters: RecalcLayout places left-aligned buttons from
// the left edge inwards and right-aligned ones from the right edge inwards, in the order they were
// added.
void CVizoWinUITiles::AddCaptionButton(CVizoWinUITilesCaptionButton* pButton)
{
    if (!pButton)
        return;
    // In its own window the view then takes Tab and the arrows.
    if (auto* pCtrl = DYNAMIC_DOWNCAST(CVizoWinUITilesCtrl, m_pWndOwner))
        pCtrl->SetDialogCode(DLGC_WANTALLKEYS);
    pButton->m_pOwner = this;
    m_lstCaptionButtons.push_back(pButton);
    SetDirty(TRUE, FALSE);
}

// Returns null for a group without a caption, which is a normal case that callers must handle.
CVizoWinUITilesGroupCaption* CVizoWinUITiles::FindGroupCaption(int nGroup) const
{
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions)
        if (p->m_nGroup == nGroup)
            return p;
    return nullptr;
}

// SetGroupCaption accepts null from here and writes the group number itself afterwards.
CVizoWinUITilesGroupCaption* CVizoWinUITiles::CreateGroupCaption(int nGroup)
{
    return new CVizoWinUITilesGroupCaption(nGroup);
}

// Creates the caption of a group or updates the existing one in place, so a group never gets two.
// A null name removes the caption and returns null. An empty name keeps it: it takes no height,
// but the group's background is still drawn. The returned caption stays owned by the view.
CVizoWinUITilesGroupCaption* CVizoWinUITiles::SetGroupCaption(int nGroup, LPCTSTR lpszName, const CVizoColor& clrText,
                                                              BOOL bClickable, const CVizoBrush& brFill,
                                                              const CVizoBrush& brOutline)
{
    SetDirty(TRUE, FALSE);
    CVizoWinUITilesGroupCaption* p = FindGroupCaption(nGroup);
    if (!lpszName) {
        if (p) {
            // Off the list before it is deleted, since DeleteItem leaves the owning list alone.
            m_lstGroupCaptions.remove(p);
            DeleteItem(p);
        }
        return nullptr;
    }
    if (!p) {
        p = CreateGroupCaption(nGroup);
        if (!p)
            return nullptr;
        p->m_nGroup = nGroup;
        m_lstGroupCaptions.push_back(p);
    }
    p->m_pOwner = this;
    p->m_strName = lpszName;
    p->m_clrText = clrText;
    p->m_bIsClickable = bClickable;
    p->m_brFill = brFill;
    p->m_brOutline = brOutline;
    return p;
}

// Keeps at most one back button when enabling, and removes every button of that kind when
// disabling.
void CVizoWinUITiles::EnableNavigationBackButton(BOOL bEnable, CRuntimeClass* pRTC)
{
    m_bNavigationBackButton = bEnable;
    if (bEnable) {
        // A back button already present is kept as it is, and pRTC is then not used.
        for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
            if (p->IsKindOf(RUNTIME_CLASS(CVizoWinUITilesNavigationButton)))
                return;
        CVizoWinUITilesNavigationButton* pButton = nullptr;
        // Only a back-button class may come out of a class named by data.
        if (pRTC)
            pButton = static_cast<CVizoWinUITilesNavigationButton*>(AfxCreateObjectOfBase(
                CString(pRTC->m_lpszClassName), RUNTIME_CLASS(CVizoWinUITilesNavigationButton)));
        // Reached without a class, or when no object could be created from it, so enabling still
        // yields a button.
        if (!pButton)
            pButton = new CVizoWinUITilesNavigationButton;
        pButton->m_pOwner = this;
        CString strBack;
        if (!strBack.LoadString(IDS_VIZO_SHEET_BACK))
            strBack = _T("Back");
        pButton->SetToolTip(strBack);
        // At the front, so that RecalcLayout places it ahead of the other buttons.
        m_lstCaptionButtons.push_front(pButton);
    } else {
        for (auto it = m_lstCaptionButtons.begin(); it != m_lstCaptionButtons.end();) {
            if ((*it)->IsKindOf(RUNTIME_CLASS(CVizoWinUITilesNavigationButton))) {
                CVizoWinUITilesCaptionButton* p = *it;
                // The next position is taken from erase before the button is deleted. DeleteItem
                // does not change this list, so the iterator stays valid.
                it = m_lstCaptionButtons.erase(it);
                DeleteItem(p);
            } else {
                ++it;
            }
        }
    }
    SetDirty(TRUE, FALSE);
}

// Empties the view but leaves its settings, such as margins, colours and caption text, as they
// are.
void CVizoWinUITiles::RemoveAll()
{
    // The open view goes first, its window before the object behind it, while the items of this
    // view still exist.
    if (m_pOpenView) {
        if (m_pOpenView->GetSafeHwnd())
            m_pOpenView->DestroyWindow();
        delete m_pOpenView;
        m_pOpenView = nullptr;
    }
    // DeleteItem does not change the list being walked; the stale pointers are cleared right after
    // the loop. m_lstTilesByOrder holds the same tiles, so it is only cleared and nothing in it is
    // deleted again.
    for (CVizoWinUITile* p : m_lstTiles)
        DeleteItem(p);
    m_lstTiles.clear();
    m_lstTilesByOrder.clear();
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions)
        DeleteItem(p);
    m_lstGroupCaptions.clear();
    for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
        DeleteItem(p);
    m_lstCaptionButtons.clear();
    m_pHot = m_pPressed = m_pFocused = m_pViewOpener = nullptr;
    m_ptDrag = CVizoPoint(-1, -1);
    m_lstAccessible.clear();
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetHorizontalLayout(BOOL bHorizontal)
{
    if (bHorizontal == m_bHorizontalLayout)
        return;
    m_bHorizontalLayout = bHorizontal;
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetHorzMargin(double m)
{
    // The Set member keeps the unscaled margin. OnScaleRatioChanged multiplies that one, so
    // repeated scaling does not add up.
    m_dblHorzMargin = m_dblHorzMarginSet = m;
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetVertMargin(double m)
{
    m_dblVertMargin = m_dblVertMarginSet = m;
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetSquareSize(const CVizoSize& size)
{
    m_sizeSquare = m_sizeSquareSet = size;
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetCaption(const CString& strCaption, double dblExtraHeight)
{
    // Measuring and drawing use only the displayed copy. The extra height counts only while that
    // text is not empty.
    m_strCaption = m_strDisplayedCaption = strCaption;
    m_dblCaptionExtraHeight = dblExtraHeight;
    SetDirty(TRUE, FALSE);
}

void CVizoWinUITiles::SetCaptionForegroundColor(const CVizoColor& clr, BOOL bRedraw)
{
    // A colour does not affect any size, so the layout is not marked dirty.
    m_brCaptionText.SetColor(clr, 1.0);
    if (bRedraw)
        Redraw();
}

// Stores the fill and derives the focus frame's colour from it, so the frame stands out from the
// background. Code that assigned m_brFill directly would leave the old focus colour in place.
void CVizoWinUITiles::SetFillBrush(const CVizoBrush& brush, BOOL bRedraw)
{
    m_brFill = brush;
    double hue = 0, s = 0, v = 0;
    CVizoDrawManager::RGBtoHSV(static_cast<COLORREF>(m_brFill.GetColor()), hue, s, v);
    // This is 1 minus the smallest colour component, the brightness of the inverted colour. With
    // the hue turned by 180 degrees, the result is the inverse of the fill: 70, 130, 180 becomes
    // about 185, 125, 75.
    double d = (s - 1) * v + 1;
    // Nearly grey fills have hardly any hue to turn, so they get a fixed saturation of 0.2. The
    // test for zero keeps the division defined.
    const double e = s < 0.2 ? 0.2 : std::clamp(d != 0 ? s * v / d : 0.0, 0.0, 1.0);
    d = std::clamp(d, 0.0, 1.0);
    m_brFocus.SetColor(CVizoColor(CVizoDrawManager::HSVtoRGB(hue < 180 ? hue + 180 : hue - 180, e, d), 1.0), 1.0);
    if (bRedraw)
        Redraw();
}

void CVizoWinUITiles::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    // Marked before the base call, so that a redraw made there finds the layout stale.
    SetDirty(TRUE, FALSE);
    CVizoBaseVisualObject::SetRect(rect, bRedraw);
}

// Returns a text about the first broken rule, or an empty string when all of them hold. It changes
// nothing.
CString CVizoWinUITiles::CheckInvariants() const
{
    // Equal length, together with each tile being found exactly once below, means both lists hold
    // the same tiles.
    if (m_lstTiles.size() != m_lstTilesByOrder.size())
        return _T("the two tile lists differ in length");
    for (const CVizoWinUITile* p : m_lstTiles) {
        if (std::count(m_lstTilesByOrder.begin(), m_lstTilesByOrder.end(), p) != 1)
            return _T("a tile is not once in the display order");
        if (p->m_pOwner != this)
            return _T("a tile does not point to its view");
        // Each comparison adds 0 or 1, so n is the number of badge kinds in use.
        const int n = (p->m_nBadgeNumber >= 0) + (p->m_nBadgeGlyph >= 0) + (p->m_nCustomBadge >= 0);
        if (n > 1)
            return _T("a tile has more than one badge");
    }
    // insert reports FALSE in second for a number already in the set, which reveals the duplicate.
    std::set<int> groups;
    for (const CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions)
        if (!groups.insert(p->m_nGroup).second)
            return _T("two captions for one group");
    // Null is accepted because none of the tracked pointers has to be set.
    auto known = [this](const CVizoWinUIBaseObject* p) {
        if (!p)
            return true;
        return std::find(m_lstTiles.begin(), m_lstTiles.end(), p) != m_lstTiles.end() ||
               std::find(m_lstGroupCaptions.begin(), m_lstGroupCaptions.end(), p) != m_lstGroupCaptions.end() ||
               std::find(m_lstCaptionButtons.begin(), m_lstCaptionButtons.end(), p) != m_lstCaptionButtons.end();
    };
    for (const CVizoWinUIBaseObject* p : {m_pHot, m_pPressed, m_pFocused, m_pViewOpener})
        if (!known(p))
            return _T("a hot, pressed, focused or opener item is not in the view");
    for (const CVizoWinUIBaseObject* p : m_lstAccessible)
        if (!known(p))
            return _T("an accessible item is not in the view");
    return CString();
}

// ---- measuring and layout ----

CVizoSize CVizoWinUITiles::MeasureText(CVizoGraphicsManager* pGM, const CString& strText, const CVizoTextFormat& tf,
                                       double dblMaxWidth) const
{
    // EnsureVisible can start a layout without a graphics manager; texts then measure as zero.
    if (!pGM || strText.IsEmpty())
        return CVizoSize();
    return pGM->GetTextSize(strText, tf, dblMaxWidth);
}

// Image size in the units of the layout. It is only ever enlarged: at a DPI scale of 1.5 an image
// of 32 by 32 becomes 48 by 48 and the flag is set, while at a scale of 1 or less it stays as it
// is. The flag, if asked for, is written on every path.
CVizoSize CVizoWinUITiles::GetScaledImageSize(CVizoGraphicsManager* pGM, const CVizoImage& image, BOOL* pbScaled) const
{
    if (pbScaled)
        *pbScaled = FALSE;
    if (!pGM || image.IsSourceEmpty())
        return CVizoSize();
    CVizoSize size = pGM->GetImageSize(image);
    const double scale = VIZOGetGlobalData().GetDPIScale();
    if (size.cx != 0 && size.cy != 0 && m_bScaleImages && scale > 1) {
        size = CVizoSize(size.cx * scale, size.cy * scale);
        if (pbScaled)
            *pbScaled = TRUE;
    }
    return size;
}

// Height of the strip at the top, the larger of what the caption text and the tallest button need,
// each with one vertical margin. With a margin of 10, text of 40 and extra height of 5 need 55,
// and a button of 50 raises that to 60. With neither text nor buttons it is 0 and the layout drops
// the strip.
double CVizoWinUITiles::GetCaptionHeight(CVizoGraphicsManager* pGM)
{
    double r = 0;
    if (!m_strDisplayedCaption.IsEmpty())
        r = m_dblVertMargin + MeasureText(pGM, m_strDisplayedCaption, m_tf[TfCaption]).cy + m_dblCaptionExtraHeight;
    for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons) {
        const CVizoSize size = p->GetSize(pGM);
        if (!(r > size.cy + m_dblVertMargin))
            r = size.cy + m_dblVertMargin;
    }
    return r;
}

// Zero for a missing or unnamed caption, which makes RecalcLayout leave out the gap below it as
// well.
CVizoSize CVizoWinUITiles::GetGroupCaptionSize(CVizoGraphicsManager* pGM, int nGroup)
{
    const CVizoWinUITilesGroupCaption* p = FindGroupCaption(nGroup);
    if (!p || p->m_strName.IsEmpty())
        return CVizoSize();
    return MeasureText(pGM, p->m_strName, m_tf[TfGroupCaption]);
}

// Places everything from the unscrolled position, in three stages: the caption strip with its
// buttons, the tiles group by group in display order, then the scroll bar and the list of
// accessible items. The tile loop relies on the order list being sorted by group, so that each
// group forms one run.
void CVizoWinUITiles::RecalcLayout(CVizoGraphicsManager* pGM)
{
    const double hm = m_dblHorzMargin, vm = m_dblVertMargin, sw = m_sizeSquare.cx, sh = m_sizeSquare.cy;
    const BOOL H = m_bHorizontalLayout;
    m_ScrollBar.SetOwnerObject(this);
    m_lstAccessible.clear();
    // Captions are emptied first because the tile loop reaches only groups that have visible
    // tiles. The others stay empty and OnDraw skips them.
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions) {
        p->m_rect.SetRectEmpty();
        p->m_rectGroup.SetRectEmpty();
    }
    m_dblContentExtent = 0;
    m_ScrollBar.Reset();

    // Caption strip.
    const double c = GetCaptionHeight(pGM);
    // This value means that no right-aligned button was placed, and 0 in the left limit that no
    // left-aligned one was. OnDraw compares with both before narrowing the caption text.
    m_dblCaptionRightLimit = -2147483648.0;
    m_dblCaptionLeftLimit = 0;
    if (c <= 0) {
        m_rectCaption.SetRectEmpty();
        for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
            p->m_rect.SetRectEmpty();
    } else {
        m_rectCaption = m_rect;
        m_rectCaption.bottom = m_rect.top + c;
        // The two cursors move towards each other, xl past the left-aligned buttons and xr past
        // the right-aligned ones.
        double xl = m_rectCaption.left + 2 * hm, xr = m_rectCaption.right - 1;
        for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons) {
            const CVizoSize size = p->GetSize(pGM);
            if (size.cx == 0 || size.cy == 0) {
                p->m_rect.SetRectEmpty();
                continue;
            }
            const double top = (m_rectCaption.top + m_rectCaption.bottom) / 2 - size.cy / 2;
            if (!p->IsAlignedRight()) {
                p->m_rect = CVizoRect(xl, top, xl + size.cx, top + size.cy);
                xl += size.cx + 1;
                m_dblCaptionLeftLimit = xl;
            } else {
                const double x = xr - size.cx;
                // A right-aligned button that would cover the left-aligned ones placed so far is
                // hidden. With a left limit of 200 and xr at 230, a button of 40 would start at
                // 190 and is dropped.
                if (x < m_dblCaptionLeftLimit) {
                    p->m_rect.SetRectEmpty();
                    continue;
                }
                p->m_rect = CVizoRect(x, top, x + size.cx, top + size.cy);
                xr -= size.cx + 1;
                m_dblCaptionRightLimit = xr;
            }
        }
    }
    m_rectContent = CVizoRect(m_rect.left + 2 * hm, m_rect.top + c + vm, m_rect.right - 2 * hm, m_rect.bottom - vm);
    const CVizoRect& a = m_rectContent;

    if (!m_lstTiles.empty()) {
        // Group 0 is prepared before the loop, since a first tile of group 0 causes no change of
        // group there.
        int g = 0;
        CVizoWinUITilesGroupCaption* G = FindGroupCaption(0);
        CVizoWinUITilesGroupCaption* G0 = G;
        BOOL bGroup0Empty = TRUE;
        CVizoSize cs = GetGroupCaptionSize(pGM, 0);
        // Captures by reference, so it follows cs as the loop moves from group to group.
        auto captionGap = [&]() { return cs.cx != 0 && cs.cy != 0 ? vm : 0.0; };
        // x and y are the corner of the next tile and cx is the left edge of the current column.
        // cx and vy also supply the start of a new group while no tile has been placed.
        double x = a.left, y = a.top + cs.cy + captionGap(), cx = a.left, vy = y;
        if (G)
            G->m_rect = CVizoRect(a.left, a.top, a.left, a.top + cs.cy);
        // True when two rows of squares do not fit below the caption. With squares of 130, a
        // content height of 300, a caption of 30 and a margin of 12, 260 > 258 holds, and the
        // tiles run in a single row.
        const BOOL bNarrow = H && 2 * sh > (a.bottom - a.top) - cs.cy - vm;
        CVizoRect bounds(a.left, a.top, a.left, a.top);
        for (CVizoWinUITile* t : m_lstTilesByOrder) {
            // A hidden tile takes no cell and does not start a group.
            if (!t->m_bIsVisible) {
                t->m_rect.SetRectEmpty();
                continue;
            }
            if (t->m_nGroup == 0)
                bGroup0Empty = FALSE;
            const CVizoSize size = t->GetSize();
            const double w = size.cx, h = size.cy;
            // The first visible tile of another group closes the previous one by storing the
            // bounds collected for it.
            if (t->m_nGroup != g) {
                if (G)
                    G->m_rectGroup = bounds;
                g = t->m_nGroup;
                G = FindGroupCaption(g);
                cs = GetGroupCaptionSize(pGM, g);
                if (H) {
                    // The group starts to the right of all tiles so far, with an extra gap of four
                    // horizontal margins.
                    const double x0 = m_dblContentExtent != 0 ? m_dblContentExtent + 4 * hm : cx;
                    x = cx = x0;
                    y = a.top;
                    bounds = CVizoRect(x0, a.top, x0, a.top);
                    if (G) {
                        // Starts with no width; each tile placed in the group stretches it to the
                        // right.
                        G->m_rect = CVizoRect(x0, a.top, x0, a.top + cs.cy);
                        y = a.top + cs.cy + captionGap();
                    }
                } else {
                    const double y0 = m_dblContentExtent != 0 ? m_dblContentExtent + 2 * vm : vy;
                    y = y0;
                    x = a.left;
                    bounds = CVizoRect(a.left, y0, a.left, y0);
                    if (G) {
                        G->m_rect = CVizoRect(a.left, y0, a.left + cs.cx, y0 + cs.cy);
                        y = y0 + cs.cy + captionGap();
                        vy = y;
                    }
                }
            }
            if (H) {
                // A column is two squares wide. A wide tile needs the whole row, so if one square
                // already stands there, the other half stays blank and the tile goes one row down.
                if (t->IsWide() && x > cx && !bNarrow) {
                    x = cx;
                    y += sh;
                }
                // The column is full, so the next one starts two squares further right. It starts
                // below the caption height again, which keeps the tiles of all columns in the
                // group level.
                if (!bNarrow && y + h > a.bottom) {
                    x += 2 * sw;
                    cx = x;
                    y = a.top + cs.cy + captionGap();
                }
            } else if (x + w > a.right && x > a.left) {
                // Wraps only when the row already holds a tile. A tile wider than the content
                // stays at the start of its row, where wrapping would gain nothing.
                x = a.left;
                y += h;
                vy = y - sh;
            }
            const CVizoRect rectOld = t->m_rect;
            // The cell includes the margin to the next tile, the rectangle does not. A cell 154
            // wide with a margin of 10 gives a tile of 144, and the next one starts at 154.
            t->m_rect = CVizoRect(x, y, x + w - hm, y + h - vm);
            m_dblContentExtent = H ? std::max(m_dblContentExtent, x + w) : std::max(m_dblContentExtent, y + h);
            if (G)
                G->m_rect.right = std::max(G->m_rect.right, t->m_rect.right);
            if (H) {
                // A wide tile, or the second square of a row, completes the row; a first square
                // leaves room beside it. In the single-row case x simply advances.
                if ((t->IsWide() || x > cx) && !bNarrow) {
                    x = cx;
                    y += h;
                } else {
                    x += w;
                }
            } else {
                x += w;
            }
            // Told only after the new rectangle is stored, and only when it differs from the old
            // one. Scrolled positions count as a difference.
            if (t->m_rect != rectOld)
                t->OnRectChanged(rectOld);
            bounds.right = std::max(bounds.right, t->m_rect.right);
            bounds.bottom = std::max(bounds.bottom, t->m_rect.bottom);
        }
        // The caption of group 0 got its rectangle before it was known whether the group has a
        // visible tile.
        if (bGroup0Empty && G0)
            G0->m_rect.SetRectEmpty();
        // No change of group follows the last one, so its bounds are stored here.
        if (G)
            G->m_rectGroup = bounds;
        if (m_dblContentExtent != 0) {
            m_ScrollBar.m_dblTotal = m_dblContentExtent;
            // One scroll step is one square along the scrolling direction.
            m_ScrollBar.m_dblStep = H ? sw : sh;
            UpdateScrollBar(pGM);
        }
    }
    // The open view covers the content area, so it has to follow each new layout.
    if (m_pOpenView && m_pOpenView->GetSafeHwnd()) {
        const CRect rc(static_cast<RECT>(m_rectContent));
        m_pOpenView->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_pOpenView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // Each item is pushed to the front, so the finished list runs backwards: tiles from last to
    // first, then group captions, then buttons.
    for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
        if (p->m_bIsVisible && !p->m_rect.IsRectEmpty())
            m_lstAccessible.push_front(p);
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions)
        if (p->m_bIsVisible && !p->m_rect.IsRectEmpty())
            m_lstAccessible.push_front(p);
    for (CVizoWinUITile* p : m_lstTilesByOrder)
        if (p->m_bIsVisible && !p->m_rect.IsRectEmpty())
            m_lstAccessible.push_front(p);
}

// Shows the bar along the bottom or right edge when the content is longer than the view. Otherwise
// it gets an empty rectangle, which the wheel and pan handlers take as nothing to scroll.
void CVizoWinUITiles::UpdateScrollBar(CVizoGraphicsManager* pGM)
{
    CVizoRect r;
    if (m_bHorizontalLayout ? m_rect.Width() < m_dblContentExtent : m_rect.Height() < m_dblContentExtent) {
        r = m_rect;
        if (m_bHorizontalLayout) {
            r.top = r.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
        } else {
            // The vertical bar starts below the caption strip, which does not scroll.
            r.top += GetCaptionHeight(pGM);
            r.left = r.right - ::GetSystemMetrics(SM_CXVSCROLL);
        }
    }
    const double total = m_ScrollBar.m_dblTotal, step = m_ScrollBar.m_dblStep;
    m_ScrollBar.SetHorizontal(m_bHorizontalLayout);
    m_ScrollBar.SetRect(r);
    // An empty bar resets itself; the extent stays known.
    m_ScrollBar.m_dblTotal = total;
    m_ScrollBar.m_dblStep = step;
}

// Moves the stored rectangles against the scroll direction, so hit tests and drawing need no
// offset of their own. A delta of 130 in the vertical layout takes a tile from 200..320 to
// 70..190. The caption strip and its buttons stay in place.
void CVizoWinUITiles::OnScroll(CVizoVisualScrollBar*, double dblDelta)
{
    if (dblDelta == 0)
        return;
    const double dx = m_bHorizontalLayout ? -dblDelta : 0, dy = m_bHorizontalLayout ? 0 : -dblDelta;
    auto move = [dx, dy](CVizoRect& r) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    };
    for (CVizoWinUITile* p : m_lstTilesByOrder)
        if (p->m_bIsVisible && !p->m_rect.IsRectEmpty())
            move(p->m_rect);
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions) {
        move(p->m_rect);
        move(p->m_rectGroup);
    }
    Redraw();
}

BOOL CVizoWinUITiles::OnMouseWheel(const CVizoPoint&, short zDelta)
{
    // Without a visible bar the wheel is reported as not handled.
    if (m_ScrollBar.GetRect().IsRectEmpty())
        return FALSE;
    // Only the amount goes into the step count; the direction comes from the sign of zDelta in the
    // loop.
    const int n = CVizoGlobalUtils::NormalizeWheelDelta(std::abs(static_cast<int>(zDelta)), TRUE);
    for (int i = 0; i < n; ++i)
        ScrollStep(zDelta < 0);
    return TRUE;
}

BOOL CVizoWinUITiles::GetGestureConfig(void* pConfig)
{
    if (!pConfig)
        return FALSE;
    // The untyped pointer must refer to a CVizoGestureConfig.
    static_cast<CVizoGestureConfig*>(pConfig)->EnablePan(TRUE, 30);
    return TRUE;
}

// Lets the content follow the finger: moving it by d lowers the offset by d. The offset is held
// between 0 and the total less the track length, and d is cut to the distance really scrolled.
// From offset 50, a pan of 80 gives -30, so the offset becomes 0 and the tiles move by 50.
BOOL CVizoWinUITiles::OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan)
{
    CVizoVisualScrollBar& bar = m_ScrollBar;
    if (bar.GetRect().IsRectEmpty() || bar.m_dblStep == 0)
        return FALSE;
    // The bar gets the pan first; if it takes it, the content must not be moved as well.
    if (bar.PanDrag(ptFrom, ptTo))
        return TRUE;
    const BOOL H = m_bHorizontalLayout;
    double d = H ? ptTo.x - ptFrom.x : ptTo.y - ptFrom.y;
    double f = bar.m_dblOffset - d, over = 0;
    const double m = bar.m_dblTotal - bar.GetTrackLength();
    if (f < 0) {
        over = -f;
        f = 0;
        d = bar.m_dblOffset;
    } else if (f > m) {
        d = bar.m_dblOffset - m;
        over = m - f;
        f = m;
    }
    // The offset is written here, so the thumb is recalculated and OnScroll moves the tiles by the
    // same distance. Bar and tiles would drift apart if one of the steps were left out.
    if (f != bar.m_dblOffset) {
        bar.m_dblOffset = f;
        bar.RecalcThumb();
        OnScroll(&bar, -d);
    } else if (over != 0) {
        // Reported only when the offset cannot move any further: positive before the start,
        // negative past the end.
        if (H)
            sizeOverPan.cx = static_cast<int>(over);
        else
            sizeOverPan.cy = static_cast<int>(over);
    }
    return TRUE;
}

void CVizoWinUITiles::OnClickAndHold(UINT, const CVizoPoint& pt)
{
    // A point in the second button scrolls forward, and every other point scrolls back.
    ScrollStep(m_ScrollBar.GetButton2Rect().PtInRect(pt));
}

// Looks only along the scrolling direction. The leading edge must lie in the content area, and the
// trailing edge too if the item fits there at all. In a content area from 0 to 500, an item at
// 450..580 is not visible, but one 600 high starting at 300 is. An item without a rectangle never
// counts as visible.
BOOL CVizoWinUITiles::IsItemVisible(const CVizoWinUIBaseObject* pItem) const
{
    if (!pItem || pItem->m_rect.IsRectEmpty())
        return FALSE;
    const CVizoRect& r = pItem->m_rect;
    const CVizoRect& a = m_rectContent;
    if (m_bHorizontalLayout)
        return r.left >= a.left && a.right >= (a.Width() >= r.Width() ? r.right : r.left);
    return r.top >= a.top && a.bottom >= (a.Height() >= r.Height() ? r.bottom : r.top);
}

void CVizoWinUITiles::EnsureVisible(CVizoWinUIBaseObject* pItem)
{
    if (!pItem || IsItemVisible(pItem) || !m_pWndOwner || !m_pWndOwner->GetSafeHwnd())
        return;
    ::LockWindowUpdate(m_pWndOwner->GetSafeHwnd());
    // Lays out again from the unscrolled position, at once: the search
    // below scrolls the new layout.
    auto* pHost = DYNAMIC_DOWNCAST(CVizoBaseVisualCtrl, m_pWndOwner);
    RecalcLayout(pHost ? pHost->GetGraphicsManager() : nullptr);
    // Otherwise the next OnDraw would lay out again and lose the scroll position found below.
    SetDirty(FALSE, FALSE);
    // The layout starts unscrolled, so searching forward is enough.
    while (!IsItemVisible(pItem)) {
        const double old = m_ScrollBar.m_dblOffset;
        ScrollStep(TRUE);
        // The offset no longer changes at the end of the range. This ends the search for an item
        // that cannot become visible, such as a hidden tile with its empty rectangle.
        if (m_ScrollBar.m_dblOffset == old)
            break;
    }
    ::LockWindowUpdate(nullptr);
    Redraw();
}

// ---- drawing ----

void CVizoWinUITiles::DrawFocusFrame(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    // Drawn one unit inside, so that the line is not cut off by the item's clip.
    pGM->DrawRectangle(CVizoRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), m_brFocus, 1.0,
                       &m_strokeFocus);
}

void CVizoWinUITiles::OnDrawGroupBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect,
                                            CVizoWinUITilesGroupCaption* pCaption)
{
    if (!pCaption)
        return;
    // The outline grows with the DPI scale, so it does not get thinner on dense screens.
    const double w = VIZOGetGlobalData().GetDPIScale();
    if (m_bRoundedShapes) {
        const CVizoRoundedRect rr(rect, m_dblCornerRadius, m_dblCornerRadius);
        if (!pCaption->m_brFill.IsEmpty())
            pGM->FillRoundedRectangle(rr, pCaption->m_brFill);
        if (!pCaption->m_brOutline.IsEmpty())
            pGM->DrawRoundedRectangle(rr, pCaption->m_brOutline, w);
        return;
    }
    if (!pCaption->m_brFill.IsEmpty())
        pGM->FillRectangle(rect, pCaption->m_brFill);
    if (!pCaption->m_brOutline.IsEmpty())
        pGM->DrawRectangle(rect, pCaption->m_brOutline, w);
}

void CVizoWinUITiles::OnDrawCaption(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    // The rectangle passed in has already been narrowed by the buttons; the margin keeps the text
    // clear of them.
    const CVizoRect r(rect.left + m_dblHorzMargin, rect.top, rect.right - m_dblHorzMargin, rect.bottom);
    pGM->DrawText(m_strDisplayedCaption, r, m_tf[TfCaption], m_brCaptionText);
}

void CVizoWinUITiles::OnDrawGroupCaption(CVizoGraphicsManager* pGM, CVizoWinUITilesGroupCaption* pCaption, BOOL bHot,
                                         BOOL bPressed)
{
    // The item takes the pressed state before the hot one, the reverse of this method's own
    // parameters.
    if (pCaption)
        pCaption->OnDraw(this, pGM, bPressed, bHot);
}

void CVizoWinUITiles::OnDrawCaptionButton(CVizoGraphicsManager* pGM, CVizoWinUITilesCaptionButton* pButton, BOOL bHot,
                                          BOOL bPressed)
{
    // As for group captions, the two states change places in the call.
    if (pButton)
        pButton->OnDraw(this, pGM, bPressed, bHot);
}

void CVizoWinUITiles::OnFillBackground(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    // Cuts the coordinates to whole units towards zero, so 10.7 becomes 10.
    CVizoRect r(std::trunc(rect.left), std::trunc(rect.top), std::trunc(rect.right), std::trunc(rect.bottom));
    if (pGM->GetType() != CVizoGraphicsManager::KindGDI) {
        r.right -= 1;
        r.bottom -= 1;
    }
    pGM->FillRectangle(r, m_brFill);
    if (!m_brFrame.IsEmpty())
        pGM->DrawRectangle(r, m_brFrame, 1.0);
}

// Paints from back to front: background, group areas, tiles, group captions, caption strip, scroll
// bar and finally a dragged tile. That order is what hides scrolled tiles behind the strip.
void CVizoWinUITiles::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM)
        return;
    // The layout waits until here because measuring text needs a graphics manager. It runs before
    // the flag test, so a call without the drawing flag still brings the layout up to date.
    if (m_bIsDirty) {
        RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & 2) == 0)
        return;
    // An empty clip rectangle stands for the whole view.
    const CVizoRect clip = rectClip.IsRectEmpty() ? m_rect : rectClip;
    pGM->FillRectangle(m_rect, m_brFill);
    // Group areas reach one margin beyond their tiles on each side and lie beneath them, so they
    // are drawn first.
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions) {
        if (p->m_rectGroup.IsRectEmpty())
            continue;
        const CVizoRect& g = p->m_rectGroup;
        OnDrawGroupBackground(pGM,
                              CVizoRect(g.left - m_dblHorzMargin, g.top - m_dblVertMargin, g.right + m_dblHorzMargin,
                                        g.bottom + m_dblVertMargin),
                              p);
    }
    const bool bDrag = IsDragArmed() && m_pPressed;
    // Each item is clipped to its own rectangle; the axis-aligned form is the
    // cheap one, and every clip is released before the next.
    for (CVizoWinUITile* p : m_lstTilesByOrder) {
        // A dragged tile is left out here and drawn last, above everything else.
        if ((bDrag && p == m_pPressed) || !p->m_bIsVisible || !TilesOverlap(p->m_rect, clip))
            continue;
        pGM->SetClipRect(ItemClip(p->m_rect, m_rect), CVizoGraphicsManager::ClipReplace);
        p->OnDraw(this, pGM, p == m_pFocused, p == m_pHot);
        pGM->ReleaseClipArea();
    }
    for (CVizoWinUITilesGroupCaption* p : m_lstGroupCaptions) {
        if (p->m_rect.IsRectEmpty() || !TilesOverlap(p->m_rect, clip))
            continue;
        pGM->SetClipRect(ItemClip(p->m_rect, m_rect), CVizoGraphicsManager::ClipReplace);
        OnDrawGroupCaption(pGM, p, p == m_pHot, p == m_pPressed);
        pGM->ReleaseClipArea();
    }
    if (!m_rectCaption.IsRectEmpty()) {
        // In the vertical layout scrolled tiles may have been painted where the strip is, so its
        // background is filled again. The gradient bounds are those of the whole view to make the
        // patch match the background around it, and are reset afterwards.
        if (!m_bHorizontalLayout && m_ScrollBar.m_dblOffset != 0) {
            pGM->SetGradientBounds(m_rect);
            pGM->FillRectangle(m_rectCaption, m_brFill);
            pGM->SetGradientBounds(CVizoRect());
        }
        CVizoRect r = m_rectCaption;
        // Applies only when a right-aligned button was placed; the initial value must not be used
        // as a coordinate.
        if (m_dblCaptionRightLimit > -2147483648.0)
            r.right = m_dblCaptionRightLimit;
        if (m_dblCaptionLeftLimit > 0)
            r.left = m_dblCaptionLeftLimit;
        // The buttons may leave no room for the text, which is then not drawn.
        if (r.right > r.left)
            OnDrawCaption(pGM, r);
        for (CVizoWinUITilesCaptionButton* p : m_lstCaptionButtons)
            if (!p->m_rect.IsRectEmpty() && TilesOverlap(p->m_rect, clip))
                OnDrawCaptionButton(pGM, p, p == m_pHot, p == m_pPressed);
    }
    m_ScrollBar.Draw(pGM);
    if (bDrag) {
        // The cast relies on a drag being armed only while the pressed item is a tile.
        auto* t = static_cast<CVizoWinUITile*>(m_pPressed);
        // The tile is moved to the drag point just for this drawing and gets its rectangle back
        // below, so the layout and hit tests are not affected.
        const CVizoRect rectOld = t->m_rect;
        t->m_rect = CVizoRect(m_ptDrag.x, m_ptDrag.y, m_ptDrag.x + rectOld.Width(), m_ptDrag.y + rectOld.Height());
        pGM->SetClipRect(ItemClip(t->m_rect, m_rect), CVizoGraphicsManager::ClipReplace);
        t->OnDraw(this, pGM, TRUE, TRUE);
        pGM->ReleaseClipArea();
        t->m_rect = rectOld;
    }
}

void CVizoWinUITiles::OnScaleRatioChanged(const CVizoSize&)
{
    const CVizoSize& r = m_sizeScaleRatio;
    m_dblHorzMargin = m_dblHorzMarginSet * r.cx;
    m_dblVertMargin = m_dblVertMarginSet * r.cy;
    m_sizeSquare = CVizoSize(m_sizeSquareSet.cx * r.cx, m_sizeSquareSet.cy * r.cy);
    m_dblCornerRadius = m_dblCornerRadiusSet * r.cx;
    // Only the texts inside the tiles are scaled. The view's caption and the group captions keep
    // their font size.
    for (int n : {TfTileHeader, TfTileName, TfBadge, TfTileText})
        m_tf[n].Scale(r.cy);
    SetDirty(TRUE, FALSE);
}

// Replaces the colours only if the view follows the theme, so colours set by hand survive
// otherwise. Without an active visual manager the defaults of CVizoWinUITilesColors apply.
void CVizoWinUITiles::OnChangeVisualManager()
{
    if (!m_bThemeColors)
        return;
    CVizoWinUITilesColors colors;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->GetWinUITilesColors(colors);
    // Goes through the setter so that the focus colour is derived anew. Its redraw is left out,
    // because one at the end covers all the changes.
    SetFillBrush(colors.brFill, FALSE);
    m_brFrame = colors.brFrame;
    m_brTileFill = colors.brTileFill;
    m_clrBorder = colors.clrBorder;
    m_clrBorderHot = colors.clrBorderHot;
    m_clrBorderFocused = colors.clrBorderFocused;
    m_brTileFillHighlighted = colors.brTileFillHighlighted;
    m_clrTileText = colors.clrTileText;
    m_brCaptionText.SetColor(colors.clrCaptionText, 1.0);
    m_ScrollBar.OnChangeVisualManager();
    Redraw();
}
