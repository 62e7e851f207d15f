/*
 * Keeps one colour per command in step across the toolbar and paints it as a strip under the
 * button's image. The palette, labels and options gathered by the setters are handed to a
 * CColorPopup when CreatePopupMenu runs. SetColor stores a colour and, when asked to notify,
 * passes it to the other buttons and colour bars with the same m_nID. Serialize archives the
 * options but takes the colour from a button that is already live. OnDraw lets the base class draw
 * first, because the strip is placed from the rectangle of the image just drawn.
 */
#include "VizoColorMenuButton.h"

#include "VizoColorBar.h"
#include "VizoColorDialog.h"
#include "VizoColorPopup.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenuBar.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "DC.h"

IMPLEMENT_SERIAL(CVizoColorMenuButton, CVizoToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Stands for no colour chosen. OnDraw paints m_clrAutomatic in its place, and Serialize does not
// take it over from another button.
constexpr COLORREF kColorMenuNone = static_cast<COLORREF>(-1);

// Archive forms are read from outside: counts are bounded before anything
// is allocated for them.
constexpr int kColorMenuMaxColors = 4096;

} // namespace

CVizoColorMenuButton::CVizoColorMenuButton() = default;

CVizoColorMenuButton::CVizoColorMenuButton(UINT uiCmdID, LPCTSTR lpszText, CPalette* pPalette)
    : CVizoToolbarMenuButton(uiCmdID, nullptr, -1, lpszText)
{
    CVizoColorBar::InitColors(pPalette, m_Colors);
}

CVizoColorMenuButton::~CVizoColorMenuButton() = default;

// The label and colour are stored even when bEnable is FALSE. CreatePopupMenu then passes a null
// label, but OnDraw still uses m_clrAutomatic for a button with no colour chosen.
void CVizoColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_bIsAutomaticButton = bEnable;
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_clrAutomatic = colorAutomatic;
}

void CVizoColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bIsOtherButton = bEnable;
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // Stored inverted: bAltColorDlg TRUE leaves m_bStdColorDlg FALSE, and RunColorDialog then
    // opens CVizoColorDialog instead of the system dialog.
    m_bStdColorDlg = !bAltColorDlg;
}

void CVizoColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_bIsDocumentColors = bEnable;
    m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L"";
}

void CVizoColorMenuButton::EnableTearOff(UINT uiBarID, int nVertDockColumns, int nHorzDockRows)
{
    SetTearOff(uiBarID);
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
}

HMENU CVizoColorMenuButton::CreateMenu() const
{
    // The popup shows the colours, not items: an empty menu lets it open.
    return ::CreatePopupMenu();
}

CVizoPopupMenu* CVizoColorMenuButton::CreatePopupMenu()
{
    CList<COLORREF, COLORREF> lstDocColors;
    if (m_bIsDocumentColors && m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        // The frame fills lstDocColors through the pointer in lParam. The message has to be sent,
        // not posted, since the list is a local; if nobody answers, the list stays empty.
        if (CWnd* pTop = ::VIZOGetTopLevelFrame(m_pWndParent); pTop != nullptr && pTop->GetSafeHwnd() != nullptr)
            pTop->SendMessage(VIZOMSG_VIZOTOOLBAR__GETDOCUMENTCOLORS, m_nID, reinterpret_cast<LPARAM>(&lstDocColors));
    }
    // A null label tells the popup that the option is off, so a label kept from an earlier call is
    // not passed on while its flag is FALSE.
    auto* pPopup = new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? m_strAutomaticButtonLabel.GetString() : nullptr,
                                   m_bIsOtherButton ? m_strOtherButtonLabel.GetString() : nullptr,
                                   m_bIsDocumentColors ? m_strDocumentColorsLabel.GetString() : nullptr, lstDocColors,
                                   m_nColumns, m_nHorzDockRows, m_nVertDockColumns, m_clrAutomatic, m_nID,
                                   m_bStdColorDlg);
    pPopup->m_bEnabledInCustomize = FALSE;
    return pPopup;
}

// Sets the colour and repaints just this button's rectangle. With bNotify the colour then goes to
// the other holders of the command.
void CVizoColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    if (m_pWndParent != nullptr && ::IsWindow(m_pWndParent->GetSafeHwnd()))
        m_pWndParent->InvalidateRect(m_rect, TRUE);
    if (!bNotify)
        return;
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoColorMenuButton, listButtons.GetNext(pos));
            // FALSE keeps the hand-over one level deep. With TRUE, two buttons of one command
            // would keep calling each other.
            if (pOther != nullptr && pOther != this)
                pOther->SetColor(clr, FALSE);
        }
    }
    // A copy: a bar may go away while the colour is handed round.
    const std::vector<CVizoToolBar*> bars = CVizoToolBar::GetAllToolbars();
    for (CVizoToolBar* pToolBar : bars) {
        // The current list is fetched again on each pass. Only the pointer value is compared, so a
        // bar that has gone is skipped before the cast below would read it.
        const auto& live = CVizoToolBar::GetAllToolbars();
        if (std::find(live.begin(), live.end(), pToolBar) == live.end())
            continue;
        auto* pColorBar = DYNAMIC_DOWNCAST(CVizoColorBar, pToolBar);
        if (pColorBar != nullptr && pColorBar->GetCommandID() == m_nID)
            pColorBar->SetSelectedColor(clr);
    }
}

// On the CVizoColorDialog path colorRes is written after OK and left as it was on cancel.
BOOL CVizoColorMenuButton::RunColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    CWnd* pParent = m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr ? m_pWndParent : nullptr;
    if (m_bStdColorDlg)
        return CVizoColorDialog::RunSystemColorDialog(pParent, colorInitial, colorRes);
    CVizoColorDialog dlg(colorInitial, 0, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

// An override that returns TRUE takes over both the fill and the edge that OnDraw would draw.
BOOL CVizoColorMenuButton::OnDrawColorBox(CDC* /*pDC*/, const CRect& /*rect*/, COLORREF /*color*/,
                                          BOOL /*bIsAutomatic*/, BOOL /*bIsChecked*/, BOOL /*bIsPopup*/)
{
    return FALSE;
}

CVizoColorBar* CVizoColorMenuButton::CreateColorBarCopy(const CVizoColorBar& src)
{
    return new CVizoColorBar(src, m_nID);
}

void CVizoColorMenuButton::OnParentChanged(CWnd* pWndParent)
{
    // Calls CVizoToolbarButton directly, passing over the immediate base class, so the arrow flag
    // and parent pointer are set by hand at the end. With a null parent the text and menu mode
    // flags keep their values.
    CVizoToolbarButton::OnParentChanged(pWndParent);
    if (pWndParent != nullptr) {
        if (DYNAMIC_DOWNCAST(CVizoMenuBar, pWndParent) != nullptr)
            m_bText = TRUE;
        if (DYNAMIC_DOWNCAST(CVizoPopupMenuBar, pWndParent) != nullptr) {
            m_bMenuMode = TRUE;
            m_bText = TRUE;
        } else {
            m_bMenuMode = FALSE;
        }
    }
    m_bDrawDownArrow = TRUE;
    m_pWndParent = pWndParent;
}

void CVizoColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CVizoToolBarImages* pImages, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    if (pDC == nullptr)
        return;
    CVizoToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    if (!m_bImage || GetImage() < 0 || pImages == nullptr)
        return;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();

    CPalette* pOldPalette = nullptr;
    // A 256-colour display needs the palette realized before the strip is painted. It is built on
    // first use and dropped again at other colour depths.
    if (gd.m_nBitsPerPixel == 8) {
        if (m_Palette.GetSafeHandle() == nullptr)
            CVizoColorBar::BuildPalette(m_Palette, m_Colors);
        if (m_Palette.GetSafeHandle() != nullptr) {
            pOldPalette = pDC->SelectPalette(&m_Palette, FALSE);
            pDC->RealizePalette();
        }
    } else if (m_Palette.GetSafeHandle() != nullptr) {
        m_Palette.DeleteObject();
    }

    CRect rectColor = pImages->GetLastDrawnRect();
    // For an image whose bottom is 20, the 5 pixel strip first spans 15 to 20 and, after the shift
    // by one, 16 to 21. Large icons outside menu mode get 10 pixels: 11 to 21.
    const int nStrip = CVizoToolBar::IsLargeIcons() && !m_bMenuMode ? 10 : 5;
    rectColor.top = rectColor.bottom - nStrip;
    rectColor.OffsetRect(0, 1);

    const BOOL bDisabled = (m_nStyle & TBBS_VIZO_DISABLED) != 0;
    if (bHighlight && !bCustomizeMode && pVM != nullptr && pVM->m_bShadowHighlightedImage &&
        !gd.IsHighContrastMode() && (m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED)) == 0 && !bDisabled) {
        // The shadow is filled at the strip's normal place and the strip moves up and left by one,
        // which leaves the shadow showing at the right and bottom.
        pDC->FillSolidRect(rectColor, gd.m_clrBtnShadow);
        rectColor.OffsetRect(-1, -1);
    }
    const COLORREF color = bDisabled ? gd.m_clrBtnShadow : (m_Color == kColorMenuNone ? m_clrAutomatic : m_Color);
    m_rectStrip = rectColor;
    // The fourth argument says whether the button offers an automatic colour, not whether this
    // colour is the automatic one.
    if (!OnDrawColorBox(pDC, rectColor, color, m_bIsAutomaticButton, TRUE, FALSE)) {
        // PALETTERGB makes GDI match the colour against the palette selected above.
        CBrush brush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
        pDC->FillRect(rectColor, &brush);
        // In the flat look an edge is drawn only when the colour equals the button face, where the
        // strip would otherwise not stand out.
        const BOOL bFlat = pVM != nullptr && pVM->IsMenuFlatLook();
        if (!bFlat)
            pDC->Draw3dRect(rectColor, gd.m_clrBtnShadow, gd.m_clrBtnLight);
        else if (color == gd.m_clrBtnFace)
            pDC->Draw3dRect(rectColor, gd.m_clrBtnDkShadow, gd.m_clrBtnDkShadow);
    }
    // m_Palette must not stay selected in the caller's DC, because a later call may delete it.
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

int CVizoColorMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected)
{
    const UINT uiID = m_nID;
    // The base class draws with id 0. The real id has to be back before returning, since SetColor
    // and CreatePopupMenu find their partners by it.
    m_nID = 0;
    const int nWidth = CVizoToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_nID = uiID;
    return nWidth;
}

void CVizoColorMenuButton::CopyFrom(const CVizoToolbarButton& s)
{
    CVizoToolbarMenuButton::CopyFrom(s);
    // A source of another type gives null, and the colour settings here stay as they are.
    // m_Palette and m_rectStrip are not copied; OnDraw makes them afresh.
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoColorMenuButton, const_cast<CVizoToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_Color = pSrc->m_Color;
    m_Colors = pSrc->m_Colors;
    m_bIsAutomaticButton = pSrc->m_bIsAutomaticButton;
    m_clrAutomatic = pSrc->m_clrAutomatic;
    m_bIsOtherButton = pSrc->m_bIsOtherButton;
    m_bIsDocumentColors = pSrc->m_bIsDocumentColors;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_nColumns = pSrc->m_nColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bStdColorDlg = pSrc->m_bStdColorDlg;
}

// Both halves must keep the same order and types, since the archive carries no field names. BOOL
// values travel as int.
void CVizoColorMenuButton::Serialize(CArchive& ar)
{
    CVizoToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_Colors.size());
        for (COLORREF c : m_Colors)
            ar << static_cast<DWORD>(c);
        ar << m_nColumns << m_nVertDockColumns << m_nHorzDockRows;
        ar << static_cast<int>(m_bIsAutomaticButton) << static_cast<int>(m_bIsOtherButton)
           << static_cast<int>(m_bIsDocumentColors);
        ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
        ar << static_cast<DWORD>(m_clrAutomatic) << static_cast<int>(m_bStdColorDlg);
        return;
    }
    int nCount = 0;
    ar >> nCount;
    // A count of 4096 passes and 4097 throws. A negative one must stop here too, as the cast to
    // size_t would turn -1 into a huge size.
    if (nCount < 0 || nCount > kColorMenuMaxColors)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<COLORREF> colors(static_cast<size_t>(nCount));
    for (COLORREF& c : colors) {
        DWORD dw = 0;
        ar >> dw;
        c = dw;
    }
    int nAuto = 0, nOther = 0, nDoc = 0, nStd = 0;
    DWORD dwAuto = 0;
    ar >> m_nColumns >> m_nVertDockColumns >> m_nHorzDockRows;
    ar >> nAuto >> nOther >> nDoc;
    ar >> m_strAutomaticButtonLabel >> m_strOtherButtonLabel >> m_strDocumentColorsLabel;
    ar >> dwAuto >> nStd;
    // The palette is replaced after the whole form has been read, so an archive that ends early
    // leaves the old one in place.
    m_Colors = std::move(colors);
    m_bIsAutomaticButton = nAuto != 0;
    m_bIsOtherButton = nOther != 0;
    m_bIsDocumentColors = nDoc != 0;
    m_clrAutomatic = dwAuto;
    m_bStdColorDlg = nStd != 0;

    // The colour is not stored: a live button of the command gives it.
    CObList listButtons;
    if (CVizoToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pOther = DYNAMIC_DOWNCAST(CVizoColorMenuButton, listButtons.GetNext(pos));
            // The loop does not stop at a match: with several coloured buttons the last in the
            // list wins, and with none m_Color keeps its value.
            if (pOther != nullptr && pOther != this && pOther->m_Color != kColorMenuNone)
                m_Color = pOther->m_Color;
        }
    }
}
