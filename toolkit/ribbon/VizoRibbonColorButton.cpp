/*
 * Lets the user pick a colour from a drop-down of colour boxes, an Automatic item or a colour
 * dialog. Palette colours and document colours form one run of icon indices, which GetColorByIndex
 * resolves for drawing, tooltips, highlighting and clicks. OnShowPopupMenu rebuilds the variable
 * parts of the popup at each opening, so changes to labels and document colours show up the next
 * time it opens. A choice goes through SetColor, which also updates other colour buttons with the
 * same command ID.
 */
#include "VizoRibbonColorButton.h"

#include "VizoRibbonBar.h"
#include "VizoRibbonColorMenuButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanelMenuBar.h"

#include "VizoColorBar.h"
#include "VizoColorDialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "List.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonColorButton, CVizoRibbonPaletteButton)

namespace {

// All bits set, which RGB() cannot produce because it leaves the top byte zero. In m_Color it
// means that Automatic is chosen; from GetColorByIndex it means that the index has no colour.
constexpr COLORREF kRibbonColorNone = static_cast<COLORREF>(-1);
constexpr COLORREF kRibbonColorAutoFrame = RGB(0xC5, 0xC5, 0xC5);

CString RibbonColorNoAmpersand(CString str)
{
    str.Remove(L'&');
    return str;
}

} // namespace

CVizoRibbonColorButton::CVizoRibbonColorButton()
{
    CommonInit();
}

CVizoRibbonColorButton::CVizoRibbonColorButton(UINT nID, LPCTSTR lpszText, BOOL bSimpleButtonLook,
                                               int nSmallImageIndex, int nLargeImageIndex, COLORREF color)
    : CVizoRibbonPaletteButton(nID, lpszText, nSmallImageIndex, nLargeImageIndex, CSize(22, 22), 0, FALSE),
      m_Color(color), m_bSimpleButtonLook(bSimpleButtonLook)
{
    CommonInit();
}

CVizoRibbonColorButton::~CVizoRibbonColorButton() = default;

void CVizoRibbonColorButton::CommonInit()
{
    // Colour boxes are drawn here, in five columns, grouped, and the
    // button opens them as a drop-down.
    m_nIconsInRow = 5;
    m_bIsOwnerDraw = TRUE;
    m_bDefaultButtonStyle = FALSE;
    m_bIsButtonMode = TRUE;
    m_bShowSelection = FALSE;
    // Fills the default colours; a null palette leaves the box size to the next call.
    SetPalette(nullptr);
    SetColorBoxSize(22, 22);
}

// Takes unscaled sizes and stores them scaled for the screen. With colour groups the palette image
// is 3 pixels lower than the box, so at 100% scaling a 22x22 box gives a 22x19 image, while
// m_nBoxHeight stays 22.
void CVizoRibbonColorButton::SetColorBoxSize(int cx, int cy)
{
    m_nBoxWidth = CVizoGlobalUtils::ScaleByDPI(cx);
    m_nBoxHeight = CVizoGlobalUtils::ScaleByDPI(cy);
    const int nHeight = m_bHasGroups && m_arGroupLen.GetSize() > 0 ? m_nBoxHeight - 3 : m_nBoxHeight;
    m_imagesPalette.SetImageSize(CSize(m_nBoxWidth, nHeight));
}

void CVizoRibbonColorButton::SetPalette(CPalette* pPalette)
{
    // Groups added by the application own m_Colors, and reloading a palette would break the match
    // between their lengths and the colours.
    if (m_bHasGroups)
        return;
    if (pPalette != nullptr)
        SetColorBoxSize(16, 16);
    CVizoColorBar::InitColors(pPalette, m_Colors);
}

void CVizoRibbonColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable,
                                                   LPCTSTR lpszToolTip, BOOL bOnTop, BOOL bDrawBorder)
{
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // Without a tooltip the label serves instead, stripped of its mnemonic mark: "&Automatic"
    // becomes "Automatic". The label therefore has to be assigned first.
    m_strAutomaticButtonToolTip =
        RibbonColorNoAmpersand(lpszToolTip != nullptr ? CString(lpszToolTip) : m_strAutomaticButtonLabel);
    // The item itself is created in OnShowPopupMenu, so these settings take effect at the next
    // opening.
    m_ColorAutomatic = colorAutomatic;
    m_bIsAutomaticButton = bEnable;
    m_bIsAutomaticButtonOnTop = bOnTop;
    m_bIsAutomaticButtonBorder = bDrawBorder;
}

void CVizoRibbonColorButton::EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip)
{
    // A null label switches the Other item off; an empty string keeps it on.
    m_bIsOtherButton = lpszLabel != nullptr;
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_strOtherButtonToolTip =
        RibbonColorNoAmpersand(lpszToolTip != nullptr ? CString(lpszToolTip) : m_strOtherButtonLabel);
}

void CVizoRibbonColorButton::AddColorsGroup(LPCTSTR lpszName, const std::vector<COLORREF>& colors,
                                            BOOL bContiguousColumns)
{
    // An empty group is ignored and does not replace the default palette either.
    if (colors.empty())
        return;
    if (!m_bHasGroups) {
        // The application's groups replace the default palette.
        m_Colors.clear();
        Clear();
        m_bHasGroups = TRUE;
    }
    const int nFirst = static_cast<int>(m_Colors.size());
    m_Colors.insert(m_Colors.end(), colors.begin(), colors.end());
    // The range holds the first and last index, both inclusive, packed into 16 bits each. Five
    // colours added after ten existing ones give 10 to 14. OnDrawPaletteIcon uses it to join the
    // boxes into columns.
    if (bContiguousColumns)
        m_arContColumnsRanges.push_back(MAKELONG(nFirst, nFirst + static_cast<int>(colors.size()) - 1));
    const BOOL bOwnerDraw = m_bIsOwnerDraw;
    // The group is added by count, without images, so owner drawing is forced on for the call and
    // then put back.
    m_bIsOwnerDraw = TRUE;
    AddGroup(lpszName != nullptr ? lpszName : L"", static_cast<int>(colors.size()));
    m_bIsOwnerDraw = bOwnerDraw;
    SetColorBoxSize(m_nBoxWidth, m_nBoxHeight);
}

void CVizoRibbonColorButton::RemoveAllColorGroups()
{
    Clear();
    m_Colors.clear();
    m_arContColumnsRanges.clear();
    // The palette is now empty, and clearing the flag lets SetPalette fill it again.
    m_bHasGroups = FALSE;
}

void CVizoRibbonColorButton::SetDocumentColors(LPCTSTR lpszLabel, const std::vector<COLORREF>& colors)
{
    m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_DocumentColors = colors;
    // A list given here is final: the popup no longer asks the top-level frame for document
    // colours.
    m_bFetchDocumentColors = FALSE;
}

// Document colours follow the palette. With 40 palette and 8 document colours, index 42 is
// document colour 2, and 48 or any negative index gives kRibbonColorNone. Callers have to test for
// that value before using the result as a colour.
COLORREF CVizoRibbonColorButton::GetColorByIndex(int nIndex) const
{
    if (nIndex < 0)
        return kRibbonColorNone;
    const int nColors = static_cast<int>(m_Colors.size());
    if (nIndex < nColors)
        return m_Colors[static_cast<size_t>(nIndex)];
    const int nDoc = nIndex - nColors;
    if (nDoc < static_cast<int>(m_DocumentColors.size()))
        return m_DocumentColors[static_cast<size_t>(nDoc)];
    return kRibbonColorNone;
}

void CVizoRibbonColorButton::SetColor(COLORREF color)
{
    // Ends here for an unchanged colour, so an open popup is not closed by this method in that
    // case.
    if (m_Color == color)
        return;
    m_Color = color;
    CWnd* pHost = GetHostWnd();
    // A colour push-button control that hosts the gallery takes the colour itself.
    if (auto* pOwner = pHost != nullptr ? dynamic_cast<IVizoColorBarOwner*>(pHost) : nullptr) {
        // Such a host handles the rest, so neither the galleries with the same ID nor the popup
        // are touched.
        pOwner->UpdateColor(color);
        return;
    }
    for (CVizoRibbonPaletteButton* pOther : GetSameIDGalleries()) {
        auto* pColor = DYNAMIC_DOWNCAST(CVizoRibbonColorButton, pOther);
        if (pColor == nullptr || pColor == this || pColor->m_Color == color)
            continue;
        // The member is written directly rather than through SetColor, so the buttons do not start
        // updating each other in turn.
        pColor->m_Color = color;
        pColor->Redraw();
    }
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // WM_CLOSE is posted, not sent, so the popup closes only after the current call has
        // returned. A mini toolbar stays open for further choices.
        if (!m_pPopupMenu->IsRibbonMiniToolbar())
            m_pPopupMenu->PostMessage(WM_CLOSE);
    } else {
        Redraw();
    }
}

void CVizoRibbonColorButton::SetMenuLook(BOOL /*bListLook*/, BOOL /*bHighlightImageOnly*/)
{
    // Both arguments are dropped, so the button keeps its normal look inside menus as well.
    CVizoRibbonPaletteButton::SetMenuLook(FALSE, FALSE);
}

// Prepares the whole popup before the base class shows it: old items are removed, groups and
// document colours are set up, then the Other and Automatic items are added. The order matters,
// since the base call at the end works with what is in place by then.
void CVizoRibbonColorButton::OnShowPopupMenu()
{
    if (IsDisabled())
        return;
    m_ColorHighlighted = kRibbonColorNone;

    // The Automatic and Other items are made for each opening.
    for (INT_PTR i = m_arSubItems.GetSize() - 1; i >= 0; --i) {
        if (auto* pItem = DYNAMIC_DOWNCAST(CVizoRibbonColorMenuButton, m_arSubItems[i])) {
            m_arSubItems.RemoveAt(i);
            delete pItem;
        }
    }
    m_pOtherButton = m_pAutoButton = nullptr;

    const BOOL bOwnerDraw = m_bIsOwnerDraw;
    m_bIsOwnerDraw = TRUE;
    // Without application groups, the default palette becomes one unnamed group, rebuilt each time
    // so that groups do not pile up.
    if (!m_bHasGroups) {
        Clear();
        AddGroup(L"", static_cast<int>(m_Colors.size()));
    }
    // Colours are requested only if a label was set and SetDocumentColors has not supplied a fixed
    // list.
    if (m_bFetchDocumentColors && !m_strDocumentColorsLabel.IsEmpty()) {
        m_DocumentColors.clear();
        CList<COLORREF, COLORREF> lstColors;
        if (CWnd* pParent = GetParentWnd(); pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
            if (CWnd* pTop = ::VIZOGetTopLevelFrame(pParent); pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
                pTop->SendMessage(VIZOMSG_VIZOTOOLBAR__GETDOCUMENTCOLORS, m_nID, reinterpret_cast<LPARAM>(&lstColors));
        for (POSITION pos = lstColors.GetHeadPosition(); pos != nullptr;)
            m_DocumentColors.push_back(lstColors.GetNext(pos));
    }
    const int nDocColors = static_cast<int>(m_DocumentColors.size());
    if (nDocColors > 0)
        AddGroup(m_strDocumentColorsLabel, nDocColors);
    m_bIsOwnerDraw = bOwnerDraw;

    if (m_bIsOtherButton) {
        m_pOtherButton = new CVizoRibbonColorMenuButton(CVizoRibbonColorMenuButton::KindOther, this,
                                                        m_strOtherButtonLabel, FALSE);
        m_pOtherButton->SetToolTipText(m_strOtherButtonToolTip);
        AddSubItem(m_pOtherButton, -1, FALSE);
    }
    if (m_bIsAutomaticButton) {
        // The item starts out checked if no explicit colour is chosen.
        m_pAutoButton = new CVizoRibbonColorMenuButton(CVizoRibbonColorMenuButton::KindAutomatic, this,
                                                       m_strAutomaticButtonLabel, m_Color == kRibbonColorNone);
        m_pAutoButton->SetToolTipText(m_strAutomaticButtonToolTip);
        AddSubItem(m_pAutoButton, m_bIsAutomaticButtonOnTop ? 0 : -1, m_bIsAutomaticButtonOnTop);
    }
    // Repeats the height rule of SetColorBoxSize, because the groups may have changed since that
    // was last called.
    const int nHeight = m_bHasGroups && m_arGroupLen.GetSize() > 0 ? m_nBoxHeight - 3 : m_nBoxHeight;
    m_imagesPalette.SetImageSize(CSize(m_nBoxWidth, nHeight));

    CVizoRibbonPaletteButton::OnShowPopupMenu();

    // The document group is the last one added, so dropping the last entry removes exactly that
    // group and leaves the application's own. With 40 palette and 8 document colours, m_nIcons
    // goes from 48 back to 40. m_DocumentColors stays filled, so GetColorByIndex still resolves
    // those icons.
    if (nDocColors > 0) {
        // Rebuilt at the next opening.
        const INT_PTR nLast = m_arGroupNames.GetSize() - 1;
        if (nLast >= 0) {
            m_arGroupNames.RemoveAt(nLast);
            m_arGroupLen.RemoveAt(nLast);
        }
        m_nIcons = std::max(0, m_nIcons - nDocColors);
    }
}

LRESULT CVizoRibbonColorButton::NotifyHighlightListItem(int nIndex)
{
    // Stored before the base call, so code reached from there reads the new highlight. An index
    // without a colour resets it to kRibbonColorNone.
    m_ColorHighlighted = GetColorByIndex(nIndex);
    return CVizoRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

void CVizoRibbonColorButton::OnClickPaletteIcon(CVizoRibbonPaletteIcon* pIcon)
{
    // Navigation buttons scroll the palette and stand for no colour. For a real icon the colour is
    // set first, so m_Color is up to date during the base call.
    if (pIcon != nullptr && !pIcon->IsNavigationButton()) {
        const COLORREF color = GetColorByIndex(pIcon->GetIndex());
        if (color != kRibbonColorNone)
            SetColor(color);
    }
    CVizoRibbonPaletteButton::OnClickPaletteIcon(pIcon);
}

// Modal. colorRes is written only when the user confirms, so after a cancel the caller's value is
// unchanged.
BOOL CVizoRibbonColorButton::RunColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    CWnd* pParent = GetHostWnd() != nullptr ? GetHostWnd() : GetParentWnd();
    CVizoColorDialog dlg(colorInitial, 0, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

BOOL CVizoRibbonColorButton::OnClickPaletteSubItem(CVizoRibbonButton* pSubItem, CVizoRibbonPanelMenuBar* /*pMenuBar*/)
{
    auto* pItem = pSubItem != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonColorMenuButton, pSubItem) : nullptr;
    if (pItem == nullptr)
        return FALSE;
    // Taken before the popup is closed; pItem is not read after that.
    CVizoRibbonColorButton* pTarget = pItem->m_pColorButton != nullptr ? pItem->m_pColorButton : this;
    if (pItem->m_nKind == CVizoRibbonColorMenuButton::KindOther) {
        ClosePopupMenu();
        COLORREF color = m_Color;
        if (RunColorDialog(m_Color, color)) {
            pTarget->SetColor(color);
            // The command is sent after the colour is set, and also if the user confirms the
            // colour that was already chosen.
            pTarget->NotifyCommand(FALSE);
        }
        return TRUE;
    }
    if (pItem->m_nKind == CVizoRibbonColorMenuButton::KindAutomatic) {
        // Automatic is stored as kRibbonColorNone and not as m_ColorAutomatic, which only says how
        // that choice is painted.
        pTarget->SetColor(kRibbonColorNone);
        pTarget->NotifyCommand(FALSE);
        return FALSE;
    }
    return FALSE;
}

CString CVizoRibbonColorButton::GetIconToolTip(const CVizoRibbonPaletteIcon* pIcon) const
{
    if (pIcon == nullptr)
        return CString();
    const COLORREF color = GetColorByIndex(pIcon->GetIndex());
    if (color == kRibbonColorNone)
        return CVizoRibbonPaletteButton::GetIconToolTip(pIcon);
    return CVizoGlobalUtils::GetColorName(color);
}

void CVizoRibbonColorButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                               CVizoRibbonPaletteIcon* pIcon, COLORREF /*clrText*/)
{
    if (pDC == nullptr)
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF color = kRibbonColorNone;
    BOOL bChecked = FALSE, bHighlighted = FALSE, bTop = TRUE, bBottom = TRUE;
    CRect rect = rectIcon;
    if (pIcon == nullptr) {
        // The Automatic item's box.
        color = m_ColorAutomatic;
        bChecked = m_Color == kRibbonColorNone;
        rect.DeflateRect(2, 2);
    } else {
        color = GetColorByIndex(nIconIndex);
        // The comparison is by value, so a colour that occurs twice in the palette is marked in
        // both places.
        bChecked = color == m_Color;
        bHighlighted = pIcon->IsHighlighted();
        const int nColors = static_cast<int>(m_Colors.size());
        BOOL bInGroup = FALSE;
        // Document colours lie behind the palette and are never part of a joined column.
        if (nIconIndex < nColors) {
            for (DWORD range : m_arContColumnsRanges) {
                if (nIconIndex >= LOWORD(range) && nIconIndex <= HIWORD(range)) {
                    bInGroup = TRUE;
                    break;
                }
            }
        }
        // In a joined column only the outer ends give up a pixel. Inner boxes keep their full
        // height and touch the ones above and below, and bTop and bBottom tell the visual manager
        // where the column ends.
        if (bInGroup) {
            bTop = pIcon->IsFirstRow();
            bBottom = pIcon->IsLastRow();
            if (bTop)
                rect.top++;
            if (bBottom)
                rect.bottom--;
        } else if (!m_bHasGroups) {
            rect.DeflateRect(0, 2);
        } else {
            rect.bottom--;
        }
        rect.DeflateRect(2, 0);
    }
    if (pVM != nullptr)
        pVM->OnDrawRibbonColorPaletteBox(pDC, this, nIconIndex, color, rect, bTop, bBottom, bHighlighted, bChecked);
    else
        pDC->FillSolidRect(rect, color);
}

void CVizoRibbonColorButton::DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    if (m_bSimpleButtonLook) {
        CVizoRibbonPaletteButton::DrawImage(pDC, type, rectImage);
        return;
    }
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect rectColor = rectImage;
    const int nStrip = CVizoGlobalUtils::ScaleByDPI(type == RibbonImageSmall ? 5 : 6);
    // The strip lies along the lower edge of the image. A scaled thickness of 5 gives a top of
    // bottom - 4, so 4 rows are filled.
    rectColor.top = rectColor.bottom - nStrip + 1;
    if (type == RibbonImageSmall) {
        // An even difference moves the strip one pixel to the right: a button 22 wide with a 16
        // wide image leaves 6, so it moves.
        const int nDiff = m_rect.Width() - GetImageSize(RibbonImageSmall).cx;
        if (nDiff % 2 == 0)
            rectColor.OffsetRect(1, 0);
    }
    CRect rectIcon = rectImage;
    rectIcon.OffsetRect(0, -1);
    CVizoRibbonPaletteButton::DrawImage(pDC, type, rectIcon);

    // Disabled wins over any colour; otherwise Automatic is painted in m_ColorAutomatic.
    const COLORREF color = IsDisabled() ? gd.m_clrBarShadow : (m_Color == kRibbonColorNone ? m_ColorAutomatic : m_Color);
    const BOOL bFrame = m_bIsAutomaticButtonBorder && m_Color == kRibbonColorNone;
    m_rectStrip = rectColor;
    CBrush brush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    pDC->FillRect(rectColor, &brush);
    if (bFrame)
        pDC->Draw3dRect(rectColor, kRibbonColorAutoFrame, kRibbonColorAutoFrame);
}

void CVizoRibbonColorButton::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonPaletteButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonColorButton, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    m_Color = pSrc->m_Color;
    m_ColorAutomatic = pSrc->m_ColorAutomatic;
    m_Colors = pSrc->m_Colors;
    // A fetched list is left out because the copy asks for its own when it opens.
    if (!pSrc->m_bFetchDocumentColors)
        m_DocumentColors = pSrc->m_DocumentColors;
    m_arContColumnsRanges = pSrc->m_arContColumnsRanges;
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_bIsAutomaticButtonOnTop = pSrc->m_bIsAutomaticButtonOnTop;
    m_bIsAutomaticButtonBorder = pSrc->m_bIsAutomaticButtonBorder;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strAutomaticButtonToolTip = pSrc->m_strAutomaticButtonToolTip;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strOtherButtonToolTip = pSrc->m_strOtherButtonToolTip;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_bHasGroups = pSrc->m_bHasGroups;
    m_nBoxWidth = pSrc->m_nBoxWidth;
    m_nBoxHeight = pSrc->m_nBoxHeight;
    m_bSimpleButtonLook = pSrc->m_bSimpleButtonLook;
    // Copied directly, since the sizes are already scaled and SetColorBoxSize would scale them
    // again.
    m_imagesPalette.SetImageSize(pSrc->m_imagesPalette.GetImageSize());
    m_bFetchDocumentColors = pSrc->m_bFetchDocumentColors;
}
