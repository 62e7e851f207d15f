// The ribbon button: construction, margins, images, text measuring, sizes,
// the layout decision, key tip position and drawing.
#include "VizoRibbonButton.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonElementLinks.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"

#include <algorithm>

// Gives the class the runtime information that the DYNAMIC_DOWNCAST calls on m_pOriginal check.
// Dynamic creation also needs the constructor without arguments.
IMPLEMENT_DYNCREATE(CVizoRibbonButton, CVizoBaseRibbonElement)

namespace {

// Marks "no colour chosen". DrawRibbonForm compares OnFillBackground's result with it before it
// falls back to the disabled text colour.
const COLORREF kButtonNoColor = static_cast<COLORREF>(-1);

// Both 0 and -1 mean that the button has no command of its own. Such a button is not split, as a
// click on it can do nothing but open its menu.
BOOL ButtonNoCommand(UINT nID)
{
    return nID == 0 || nID == static_cast<UINT>(-1);
}

int ButtonScaled(int n)
{
    return CVizoGlobalUtils::ScaleByDPI(n);
}

CSize ButtonScaledSize(int cx, int cy)
{
    return CSize(CVizoGlobalUtils::ScaleSizeByDPI(cx, cy));
}

double ButtonDPIScale()
{
    return VIZOGetGlobalData().GetDPIScale();
}

// Works on a copy, so the text keeps its mnemonic marks for drawing. Widths are measured on the
// stripped text, since the marks are not drawn as letters.
CString ButtonStripped(const CString& str)
{
    CString s = str;
    VIZOGetGlobalUtils().StripMnemonics(s);
    return s;
}

// Restores a value when the scope ends.
template <typename T>
struct ButtonRestore {
    // The guarded variable must outlive the guard. The value goes back on each way out of the
    // scope, early returns included, and several guards in one scope undo in reverse order.
    T& ref;
    T saved;
    explicit ButtonRestore(T& r) : ref(r), saved(r) {}
    ~ButtonRestore() { ref = saved; }
    // Not copyable: a second guard would write the old value back a second time, perhaps after the
    // variable had been changed again.
    ButtonRestore(const ButtonRestore&) = delete;
    ButtonRestore& operator=(const ButtonRestore&) = delete;
};

} // namespace

// ---------------------------------------------------------------- construction

CVizoRibbonButton::CVizoRibbonButton()
{
    CommonInit();
}

// CommonInit has to come first, because it resets the image indexes to -1 and switches the
// description off; run later it would wipe the arguments.
CVizoRibbonButton::CVizoRibbonButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, int nLargeImageIndex,
                                     BOOL bAlwaysShowDescription)
{
    CommonInit();
    m_nID = nID;
    SetText(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    m_nLargeImageIndex = nLargeImageIndex;
    m_bAlwaysShowDescription = bAlwaysShowDescription;
}

CVizoRibbonButton::CVizoRibbonButton(UINT nID, LPCTSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription,
                                     HICON hIconSmall, BOOL bAutoDestroyIcon, BOOL bAlphaBlendIcon)
{
    CommonInit();
    m_nID = nID;
    SetText(lpszText);
    m_hIcon = hIcon;
    m_hIconSmall = hIconSmall;
    m_bAlwaysShowDescription = bAlwaysShowDescription;
    // With this flag set the button owns both icon handles and its destructor destroys them, so
    // the caller must not destroy them or share them with another owner.
    m_bAutoDestroyIcon = bAutoDestroyIcon;
    m_bAlphaBlendIcon = bAlphaBlendIcon;
}

CVizoRibbonButton::CVizoRibbonButton(UINT nID, HICON hIconSmall, LPCTSTR lpszText, BOOL bAutoDestroyIcon,
                                     BOOL bAlphaBlendIcon)
{
    CommonInit();
    m_nID = nID;
    SetText(lpszText);
    m_hIconSmall = hIconSmall;
    // Small icon mode tells GetImageSize and HasImage that there is no large picture, so the
    // button does not offer a large form.
    m_bSmallIconMode = TRUE;
    m_bAutoDestroyIcon = bAutoDestroyIcon;
    m_bAlphaBlendIcon = bAlphaBlendIcon;
}

CVizoRibbonButton::~CVizoRibbonButton()
{
    RemoveAllSubItems();
    if (m_bAutoDestroyIcon) {
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
        if (m_hIconSmall != nullptr)
            ::DestroyIcon(m_hIconSmall);
    }
    // The white icon was made by the button itself in DrawImage, so it is destroyed whatever
    // m_bAutoDestroyIcon says.
    if (m_hIconWhite != nullptr)
        ::DestroyIcon(m_hIconWhite);
}

void CVizoRibbonButton::CommonInit()
{
    ResetMargins();
    m_bIsDefaultCommand = TRUE;
    m_nMenuArrowMargin = 2;
    // A negative index means "no picture". Index 0 is a valid first picture, so zero could not
    // serve for that.
    m_nSmallImageIndex = m_nLargeImageIndex = -1;
    m_nWrapIndex = -1;
    m_bAlwaysShowDescription = FALSE;
}

void CVizoRibbonButton::SetApplicationMenuMargins()
{
    // Without pictures the text is moved in further to keep its place: with an indent of 0 the
    // margin is 15 with pictures and 30 without.
    m_szMargin.cx = (m_bApplicationMenuImages ? 15 : 30) + m_nApplicationMenuIndent;
    m_szMargin.cy = 5;
}

void CVizoRibbonButton::ResetMargins()
{
    if (m_bApplicationMenuMode)
        SetApplicationMenuMargins();
    else
        m_szMargin = CSize(3, 3);
}

// ---------------------------------------------------------------- data

void CVizoRibbonButton::SetText(LPCTSTR lpszText)
{
    CVizoBaseRibbonElement::SetText(lpszText);
    // A zero size makes OnCalcTextSize measure again; without the reset the button would keep the
    // old text's width.
    m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
    m_arWordIndexes.RemoveAll();
    // Collects the spaces where DrawBottomText may break the label. Leading spaces are skipped, as
    // a break there would leave the first line empty. "Paste Special" yields the single index 5.
    int nStart = 0;
    while (nStart < m_strText.GetLength() && m_strText[nStart] == L' ')
        ++nStart;
    for (int i = nStart; i < m_strText.GetLength(); ++i)
        if (m_strText[i] == L' ')
            m_arWordIndexes.Add(i);
}

void CVizoRibbonButton::SetDescription(LPCTSTR lpszText)
{
    CVizoBaseRibbonElement::SetDescription(lpszText);
    // The description takes part in the measured size just when it is shown on the button, so
    // otherwise the cached sizes stay valid.
    if (m_bAlwaysShowDescription)
        m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
}

void CVizoRibbonButton::SetAlwaysShowDescription(BOOL bSet)
{
    m_bAlwaysShowDescription = bSet;
    m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
}

CString CVizoRibbonButton::GetToolTipText() const
{
    // The description is already on the button, so the tip would repeat it. Customised copies and
    // quick access buttons go to the base class instead, even with this flag set.
    if (m_bAlwaysShowDescription && !m_strDescription.IsEmpty() && !m_bIsCustom && !m_bQuickAccessMode)
        return CString();
    return CVizoBaseRibbonElement::GetToolTipText();
}

BOOL CVizoRibbonButton::IsDroppedDown() const { return m_bIsDroppedDown; }

BOOL CVizoRibbonButton::IsAlwaysLarge() const
{
    // A button with a large picture and no small one counts as large even without the explicit
    // flag.
    return m_bIsAlwaysLarge || (m_nLargeImageIndex >= 0 && m_nSmallImageIndex < 0);
}

void CVizoRibbonButton::SetPadding(const CSize& sizePadding)
{
    CVizoBaseRibbonElement::SetPadding(sizePadding);
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetPadding(sizePadding);
}

void CVizoRibbonButton::SetImageIndex(int nIndex, BOOL bLargeImage)
{
    (bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex) = nIndex;
}

// The available forms follow from what the button carries: large and compact need a picture of
// that size, intermediate needs text. An image list that is absent gives size zero and so rules
// the form out.
BOOL CVizoRibbonButton::HasLargeMode() const { return GetImageSize(RibbonImageLarge) != CSize(0, 0); }
BOOL CVizoRibbonButton::HasIntermediateMode() const { return !m_strText.IsEmpty(); }
BOOL CVizoRibbonButton::HasCompactMode() const { return GetImageSize(RibbonImageSmall) != CSize(0, 0); }
// In the application menu the sub-items do not count as a drop-down menu, so no arrow or split is
// made for them. HasSubItems still reports them.
BOOL CVizoRibbonButton::HasMenu() const { return m_arSubItems.GetSize() > 0 && !m_bApplicationMenuMode; }
BOOL CVizoRibbonButton::HasSubItems() const { return m_arSubItems.GetSize() > 0; }
BOOL CVizoRibbonButton::CanBeStretchedVertically() const { return HasLargeMode(); }
void CVizoRibbonButton::ResetTextSize() { m_sizeTextRight = m_sizeTextBottom = CSize(0, 0); }
BOOL CVizoRibbonButton::IsDefaultPanelButton() const { return FALSE; }
BOOL CVizoRibbonButton::IsMainButton() const { return FALSE; }
BOOL CVizoRibbonButton::IsCommandAreaHighlighted() const { return m_bCommandPartHighlighted && IsHighlighted(); }
BOOL CVizoRibbonButton::IsMenuAreaHighlighted() const { return m_bMenuPartHighlighted && IsHighlighted(); }
int CVizoRibbonButton::GetReservedFlag() const { return m_nReserved; }
BOOL CVizoRibbonButton::HasToolTipImage() const { return TRUE; }
BOOL CVizoRibbonButton::CanShowPopupAsMenu() const { return TRUE; }
void CVizoRibbonButton::SetMargin(const CSize& sizeMargin) { m_szMargin = sizeMargin; }

// Split means that two areas can be clicked: the command and the menu. It takes a menu, a real
// command ID and the default command flag together.
BOOL CVizoRibbonButton::IsSplitButton() const
{
    return HasMenu() && m_bIsDefaultCommand && !ButtonNoCommand(m_nID);
}

int CVizoRibbonButton::GetImageTextGap() const
{
    // Application menu margins are wide, so a third is used between picture and text: a margin of
    // 30 gives a gap of 10. Elsewhere the gap equals the margin.
    return m_bApplicationMenuMode ? m_szMargin.cx / 3 : m_szMargin.cx;
}

CVizoBaseRibbonElement* CVizoRibbonButton::GetCompanionElement() const
{
    // The first sub-item of an application menu button. The size and drawing code below uses its
    // presence to choose another font and a taller row.
    return m_bApplicationMenuMode && m_arSubItems.GetSize() > 0 ? m_arSubItems[0] : nullptr;
}

BOOL CVizoRibbonButton::CanBeAddedToQuickAccessToolbar() const
{
    return !m_bIsThemesMenu && CVizoBaseRibbonElement::CanBeAddedToQuickAccessToolbar();
}

BOOL CVizoRibbonButton::IsCustomizableCommand() const
{
    if (CVizoBaseRibbonElement::IsCustomizableCommand())
        return TRUE;
    // A button that just opens a menu is worth offering when at least one of its items is. One
    // with a default command is judged by the base class test alone.
    if (m_arSubItems.GetSize() == 0 || m_bIsDefaultCommand)
        return FALSE;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (m_arSubItems[i]->IsCustomizableCommand())
            return TRUE;
    return FALSE;
}

BOOL CVizoRibbonButton::IsHidden() const
{
    if (CVizoBaseRibbonElement::IsHidden())
        return TRUE;
    // A command that can be run keeps the button visible even if its whole menu is hidden.
    if (m_arSubItems.GetSize() == 0 || (m_bIsDefaultCommand && !ButtonNoCommand(m_nID)))
        return FALSE;
    // A pure menu button disappears once nothing but hidden items and separators is left in its
    // menu.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        if (!m_arSubItems[i]->IsHidden() && !m_arSubItems[i]->IsSeparator())
            return FALSE;
    return TRUE;
}

// Extra pixels for the frame of a button group: a lone button gets 2. Of two buttons the first
// gets 1 and the second 0; of three or more both ends get 1 and those between get 2.
int CVizoRibbonButton::GetGroupExtraWidth() const
{
    if (m_pParentGroup == nullptr)
        return 0;
    const int nCount = VIZORibbonGroupCount(m_pParentGroup);
    int nIndex = -1;
    for (int i = 0; i < nCount; ++i)
        if (VIZORibbonGroupElement(m_pParentGroup, i) == this)
            nIndex = i;
    if (nCount <= 1)
        return 2;
    if (nCount == 2)
        return nIndex == 0 ? 1 : 0;
    return nIndex == 0 || nIndex == nCount - 1 ? 1 : 2;
}

// ---------------------------------------------------------------- images

CSize CVizoRibbonButton::GetImageSize(RibbonImageType type) const
{
    // Picture sources are tried in a fixed order: the original button, own icons, the bar's menu
    // image for custom copies, the group's list, the category's list. The first that applies
    // decides, and zero means that there is no picture.
    if (m_bApplicationMenuMode && !m_bApplicationMenuImages)
        return CSize(0, 0);
    // A plain copy takes its size from the original. The test against this stops a button that is
    // its own original from calling itself without end.
    if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pOriginal))
        if (pOrig != this && !m_bIsCustom)
            return pOrig->GetImageSize(type);
    if (m_hIcon != nullptr || m_hIconSmall != nullptr) {
        // A small-only button answers zero for the large type, and that is what makes HasLargeMode
        // return FALSE for it.
        if (m_bSmallIconMode)
            return type == RibbonImageSmall ? ButtonScaledSize(16, 16) : CSize(0, 0);
        return type == RibbonImageSmall ? ButtonScaledSize(16, 16) : ButtonScaledSize(32, 32);
    }
    if (m_bIsCustom)
        return VIZORibbonBarMenuImageSize(GetParentRibbonBar(), const_cast<CVizoRibbonButton*>(this), type == RibbonImageLarge);
    const int nIndex = type == RibbonImageLarge ? m_nLargeImageIndex : m_nSmallImageIndex;
    if (nIndex < 0)
        return CSize(0, 0);
    // Button groups can bring a small image list of their own, which replaces the category's. The
    // large type skips this step.
    if (type == RibbonImageSmall)
        if (CVizoToolBarImages* pGroupImages = VIZORibbonGroupImages(m_pParentGroup))
            return CSize(pGroupImages->GetImageSize(TRUE).cx > 0 ? pGroupImages->GetImageSize(TRUE)
                                                                  : pGroupImages->GetImageSize());
    CVizoToolBarImages* pImages = VIZORibbonCategoryImages(m_pParent, type == RibbonImageLarge);
    // An index past the end of the list is treated like a missing picture.
    if (pImages == nullptr || nIndex >= pImages->GetCount())
        return CSize(0, 0);
    // The list's destination size comes first; a width of 0 there means that none was set, and the
    // source size is used.
    const CSize sizeDest = pImages->GetImageSize(TRUE);
    return sizeDest.cx > 0 ? sizeDest : CSize(pImages->GetImageSize());
}

BOOL CVizoRibbonButton::HasImage(BOOL bSmall) const
{
    // A custom copy is small-only but draws its original's picture.
    if (m_bSmallIconMode && (!m_bIsCustom || m_hIcon != nullptr || m_hIconSmall != nullptr))
        return bSmall && m_hIconSmall != nullptr;
    if (m_hIcon != nullptr)
        return TRUE;
    if (m_bIsCustom) {
        CVizoRibbonBar* pBar = GetParentRibbonBar();
        // Without a bar there is no size to ask for, and the copy is taken to have a picture.
        return pBar == nullptr || VIZORibbonBarMenuImageSize(pBar, const_cast<CVizoRibbonButton*>(this), !bSmall) != CSize(0, 0);
    }
    return (bSmall ? m_nSmallImageIndex : m_nLargeImageIndex) >= 0;
}

// Gives the caller an icon, or null when there is no picture of the wanted size. CopyIcon makes a
// new handle, so the button's own icons stay with the button and the copy is the caller's to
// destroy.
HICON CVizoRibbonButton::ExportImageToIcon(BOOL bIsLarge)
{
    if (!HasImage(!bIsLarge))
        return nullptr;
    if (m_pOriginal != nullptr && m_pOriginal != this)
        return m_pOriginal->ExportImageToIcon(bIsLarge);
    if (m_hIcon != nullptr)
        return ::CopyIcon(m_hIcon);
    if (m_hIconSmall != nullptr)
        return ::CopyIcon(m_hIconSmall);
    if (!bIsLarge)
        if (CVizoToolBarImages* pGroupImages = VIZORibbonGroupImages(m_pParentGroup))
            return pGroupImages->ExtractIcon(m_nSmallImageIndex);
    CVizoToolBarImages* pImages = VIZORibbonCategoryImages(m_pParent, bIsLarge);
    return pImages != nullptr ? pImages->ExtractIcon(bIsLarge ? m_nLargeImageIndex : m_nSmallImageIndex) : nullptr;
}

// Asks the original first, then converts an own icon, the small one by preference, and last takes
// the picture from the group's or the category's small list. Returns null when none of these
// exists; DrawImage keeps the result in m_hIconWhite.
HICON CVizoRibbonButton::CreateWhiteIcon()
{
    if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pOriginal); pOrig != nullptr && pOrig != this)
        return pOrig->CreateWhiteIcon();
    HICON hSource = m_hIconSmall != nullptr ? m_hIconSmall : m_hIcon;
    if (hSource != nullptr)
        return CVizoToolBarImages::SimplifyIcon(hSource);
    if (m_nSmallImageIndex < 0)
        return nullptr;
    CVizoToolBarImages* pImages = VIZORibbonGroupImages(m_pParentGroup);
    if (pImages == nullptr)
        pImages = VIZORibbonCategoryImages(m_pParent, FALSE);
    return pImages != nullptr ? pImages->ExtractWhiteIcon(m_nSmallImageIndex) : nullptr;
}

BOOL CVizoRibbonButton::IsImageWhite() const
{
    // Menu pictures keep their colours, whatever the place of the button or the bar's options say.
    if (m_bDrawingMenuImage)
        return FALSE;
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return FALSE;
    auto* pSelf = const_cast<CVizoRibbonButton*>(this);
    // Option values: 0 automatic, 1 off, 2 on.
    auto byOption = [](int nOption, BOOL bAuto) { return nOption == 2 ? TRUE : nOption == 1 ? FALSE : bAuto; };
    // The places are tested from the most specific to the general: quick access, tab row, caption,
    // application menu, status bar. The first match decides, and a button in a panel ends with
    // FALSE.
    if (m_bQuickAccessMode && (m_pParentMenu == nullptr || IsRibbonPopupForm(m_pParentMenu))) {
        // Below the ribbon the toolbar sits on the light panel background,
        // where white pictures vanish.
        const BOOL bOnTop = pBar == nullptr || pBar->IsQuickAccessToolbarOnTop();
        return byOption(VIZORibbonBarImageOption(pBar, 0), bOnTop && pVM->IsRibbonMenuImageWhite(pSelf));
    }
    if (m_bIsTabElement)
        return byOption(VIZORibbonBarImageOption(pBar, 1), pVM->IsRibbonTabsAreaImageWhite(pSelf));
    if (IsCaptionElement()) {
        // While the backstage view is shown the option is not consulted: the picture is white when
        // the view is not a white one and the button face colour is dark.
        if (VIZORibbonBarIsBackstageShown(pBar))
            return !pVM->IsRibbonBackstageWhite() && !CVizoDrawManager::IsLightColor(VIZOGetGlobalData().m_clrBtnFace);
        return byOption(VIZORibbonBarImageOption(pBar, 2), pVM->IsRibbonCaptionImageWhite(pSelf));
    }
    if (m_bApplicationMenuMode && VIZORibbonBarIsBackstageShown(pBar) && m_bApplicationMenuImages &&
        !VIZOGetGlobalData().IsHighContrastMode())
        return byOption(VIZORibbonBarImageOption(pBar, 3), pVM->IsRibbonQATImageWhite(pSelf));
    if (m_bOnStatusBar || m_pRibbonStatusBar != nullptr) {
        if (VIZOGetGlobalData().m_bIsBlackHighContrast)
            return TRUE;
        return pVM->IsRibbonStatusBarImageWhite(pSelf);
    }
    return FALSE;
}

void CVizoRibbonButton::DrawImage(CDC* pDC, RibbonImageType type, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    // Search results without a small picture draw nothing here, not even the original's large one.
    if (m_bSearchResultMode && !HasImage(TRUE))
        return;
    HICON hIconToDraw = nullptr;
    // White icons are made once and kept. If the original has one already it is borrowed for this
    // call and stays the original's; otherwise the button creates its own. If that fails the
    // handle stays null and the coloured picture is drawn below.
    if (IsImageWhite() && !m_bDrawingInTree) {
        if (m_hIconWhite == nullptr) {
            auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pOriginal);
            if (pOrig != nullptr && pOrig->m_hIconWhite != nullptr)
                hIconToDraw = pOrig->m_hIconWhite;
            else
                m_hIconWhite = CreateWhiteIcon();
        }
        if (hIconToDraw == nullptr)
            hIconToDraw = m_hIconWhite;
    }
    if (hIconToDraw == nullptr) {
        // This path must put back the original's disabled state, rectangle and mode flags, as the
        // original is usually a live button elsewhere on the ribbon. The guards do so right after
        // the call.
        if (auto* pOrig = DYNAMIC_DOWNCAST(CVizoRibbonButton, m_pOriginal); pOrig != nullptr && pOrig != this) {
            // The original draws with the copy's look for a moment.
            ButtonRestore<BOOL> r1(pOrig->m_bIsDisabled);
            ButtonRestore<BOOL> r2(pOrig->m_bQuickAccessMode);
            ButtonRestore<CRect> r3(pOrig->m_rect);
            ButtonRestore<BOOL> r4(pOrig->m_bDrawingMenuImage);
            pOrig->m_bIsDisabled = m_bIsDisabled;
            pOrig->m_bQuickAccessMode = m_bQuickAccessMode;
            pOrig->m_rect = m_rect;
            pOrig->m_bDrawingMenuImage = m_bDrawingMenuImage;
            pOrig->DrawImage(pDC, type, rectImage);
            return;
        }
        if (m_bIsCustom) {
            VIZORibbonBarDrawMenuImage(GetParentRibbonBar(), pDC, this, rectImage);
            return;
        }
        // Without an own icon the picture comes from an image list: the group's for small pictures
        // if there is one, else the category's.
        if (m_hIcon == nullptr && m_hIconSmall == nullptr) {
            if (type == RibbonImageSmall && VIZORibbonGroupImages(m_pParentGroup) != nullptr)
                VIZORibbonGroupDrawImage(m_pParentGroup, pDC, this, m_nSmallImageIndex, rectImage);
            else if (!m_rect.IsRectEmpty() || !rectImage.IsRectEmpty())
                VIZORibbonCategoryDrawImage(m_pParent, pDC, this, type == RibbonImageLarge,
                                            type == RibbonImageLarge ? m_nLargeImageIndex : m_nSmallImageIndex,
                                            rectImage);
            return;
        }
        // The small icon serves the small type when there is one. Otherwise the large icon is
        // used, and the small one stands in when that is absent, so one icon is enough for both
        // sizes.
        hIconToDraw = (type == RibbonImageSmall && m_hIconSmall != nullptr) ? m_hIconSmall
                      : (m_hIcon != nullptr ? m_hIcon : m_hIconSmall);
    }
    if (hIconToDraw == nullptr)
        return;
    const BOOL bSmall = type == RibbonImageSmall || m_bSmallIconMode;
    const CSize sizeNominal = bSmall ? ButtonScaledSize(16, 16) : ButtonScaledSize(32, 32);
    if (m_bIsDisabled) {
        CVizoToolBarImages images;
        ICONINFO info{};
        CSize sizeIcon = sizeNominal;
        // GetIconInfo hands out new bitmaps for colour and mask. Both must be deleted here, or
        // each disabled draw would lose GDI objects.
        if (::GetIconInfo(hIconToDraw, &info)) {
            BITMAP bm{};
            if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm))
                sizeIcon = CSize(bm.bmWidth, bm.bmHeight);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
        // An icon whose bitmap already has the nominal size is taken as it is. Any other goes into
        // a list of the unscaled size, 16 or 32.
        images.SetImageSize(sizeIcon == sizeNominal ? sizeNominal : CSize(bSmall ? 16 : 32, bSmall ? 16 : 32));
        const BOOL bAlpha = m_bAlphaBlendIcon || CVizoToolBarImages::s_bIsDrawOnGlass || hIconToDraw == m_hIconWhite;
        if (images.AddIcon(hIconToDraw, bAlpha) >= 0) {
            if (VIZORibbonBarGraysDisabledImages(GetParentRibbonBar()))
                images.ConvertToGrayScale(1.0);
            CVizoDrawState ds;
            if (images.PrepareDrawImage(ds)) {
                images.Draw(pDC, rectImage.left, rectImage.top, 0, FALSE, TRUE);
                images.EndDrawImage(ds);
            }
        }
        return;
    }
    UINT uFlags = DI_NORMAL;
    CWnd* pHost = GetAccHostWnd();
    // In a right-to-left window the device context is mirrored; the flag keeps the icon from being
    // drawn back to front.
    if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        uFlags |= DI_NOMIRROR;
    int x = rectImage.left;
    int y = rectImage.top;
    CSize sizeDraw = sizeNominal;
    if (m_bDrawingInTree && ButtonDPIScale() == 1.0) {
        sizeDraw = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        // A system icon taller than 16 is moved up by half the surplus to stay centred on the row:
        // 20 pixels high means 2 pixels up.
        if (sizeDraw.cy > 16)
            y -= (sizeDraw.cy - 16) / 2;
    }
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIconToDraw, sizeDraw.cx, sizeDraw.cy, 0, nullptr, uFlags);
}

// Chooses the picture for the tooltip and says through bIsSmall which one it was. When the result
// is zero bIsSmall is left as it came in, so the caller has to set it beforehand.
CSize CVizoRibbonButton::GetToolTipImageSize(BOOL& bIsSmall) const
{
    if (!HasToolTipImage())
        return CSize(0, 0);
    if (m_hIcon != nullptr) {
        bIsSmall = !m_bLargeLayout;
        return GetImageSize(m_bLargeLayout ? RibbonImageLarge : RibbonImageSmall);
    }
    if (m_hIconSmall != nullptr) {
        bIsSmall = TRUE;
        return GetImageSize(RibbonImageSmall);
    }
    if (m_bLargeLayout && m_nLargeImageIndex >= 0) {
        const CSize size = GetImageSize(RibbonImageLarge);
        // A large index without a usable large list falls through to the small picture.
        if (size != CSize(0, 0)) {
            bIsSmall = FALSE;
            return size;
        }
    }
    if (m_nSmallImageIndex >= 0) {
        bIsSmall = TRUE;
        return GetImageSize(RibbonImageSmall);
    }
    return CSize(0, 0);
}

void CVizoRibbonButton::OnDrawToolTipImage(CDC* pDC, CRect rect)
{
    BOOL bSmall = TRUE;
    GetToolTipImageSize(bSmall);
    ButtonRestore<BOOL> r1(m_bIsDisabled);
    ButtonRestore<BOOL> r2(m_bDrawingMenuImage);
    // The tip shows the picture enabled and in colour even if the button is disabled. The guards
    // above put both states back afterwards.
    m_bIsDisabled = FALSE;
    m_bDrawingMenuImage = TRUE;
    if (m_bOnStatusBar || m_pRibbonStatusBar != nullptr) {
        // On the status bar in black high contrast the menu flag is taken back, so that
        // IsImageWhite can answer TRUE and the picture stays visible.
        if (VIZOGetGlobalData().m_bIsBlackHighContrast)
            m_bDrawingMenuImage = FALSE;
    }
    DrawImage(pDC, bSmall ? RibbonImageSmall : RibbonImageLarge, rect);
}

BOOL CVizoRibbonButton::HasCustomImage() const { return VIZORibbonHasCustomCommandImage(m_nID); }
CSize CVizoRibbonButton::GetCustomImageSize() const { return HasCustomImage() ? VIZORibbonCustomCommandImageSize(this) : CSize(0, 0); }
void CVizoRibbonButton::DrawCustomImage(CDC* pDC, const CRect& rect) { VIZORibbonDrawCustomCommandImage(this, pDC, rect); }

// ---------------------------------------------------------------- text measuring

CSize CVizoRibbonButton::GetLargeImageSizeForLayout() const
{
    const BOOL bCustomCategory = VIZORibbonIsCustomCategory(m_pParent);
    // A button without a command in a custom category has no picture to measure, so it gets the
    // nominal 32 by 32 at the DPI scale.
    if (ButtonNoCommand(m_nID) && bCustomCategory)
        return ButtonScaledSize(32, 32);
    if (!m_bIsCustom && !bCustomCategory) {
        // For an ordinary button the size of the category's large list is enough. The button's own
        // index is not checked here, unlike in GetImageSize.
        if (m_hIcon != nullptr || m_hIconSmall != nullptr)
            return GetImageSize(RibbonImageLarge);
        CVizoToolBarImages* pImages = VIZORibbonCategoryImages(m_pParent, TRUE);
        if (pImages == nullptr)
            return CSize(0, 0);
        const CSize sizeDest = pImages->GetImageSize(TRUE);
        return sizeDest.cx > 0 ? sizeDest : CSize(pImages->GetImageSize());
    }
    if (IsDefaultPanelButton())
        return ButtonScaledSize(32, 32);
    CVizoRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr ? VIZORibbonBarMenuImageSize(pBar, const_cast<CVizoRibbonButton*>(this), TRUE) : CSize(0, 0);
}

// Measures the label under a large picture and chooses where it breaks; the drawing itself is done
// by DrawLargeLabel. The result is the width of the wider line and the height of two lines, with
// m_nWrapIndex left for the drawing.
CSize CVizoRibbonButton::DrawBottomText(CDC* pDC, BOOL bCalcOnly)
{
    if (pDC == nullptr || m_strText.IsEmpty())
        return CSize(0, 0);
    if (m_pParent == nullptr && !IsDefaultPanelButton() && m_hIcon == nullptr)
        return CSize(0, 0);
    if (GetLargeImageSizeForLayout() == CSize(0, 0))
        return CSize(0, 0);
    (void)bCalcOnly;
    const int nArrow = HasMenu() || IsDefaultPanelButton() ? GetDropDownImageWidth() : 0;
    // A default panel button shows its caption literally, so an ampersand counts as a letter.
    // DrawLargeLabel matches this with DT_NOPREFIX.
    const BOOL bKeepPrefix = IsDefaultPanelButton();
    auto width = [&](const CString& s) { return pDC->GetTextExtent(bKeepPrefix ? s : ButtonStripped(s)).cx; };
    const int nTextHeight = pDC->GetTextExtent(ButtonStripped(m_strText)).cy;
    int nWidth;
    m_nWrapIndex = -1;
    if (m_arWordIndexes.GetSize() == 0) {
        // One line: the arrow sits below it.
        nWidth = width(m_strText);
    } else {
        nWidth = 0x7FFF;
        // Tries each space and keeps the break with the narrowest result, the arrow counting as
        // part of the second line. For "Save All Files" with widths Save 24, All Files 42, Save
        // All 40, Files 24 and an arrow of 10, index 4 needs 52 and index 8 needs 40, so index 8
        // wins. On a tie the earlier break stays.
        for (INT_PTR i = 0; i < m_arWordIndexes.GetSize(); ++i) {
            const int nBreak = m_arWordIndexes[i];
            const int nCandidate = std::max(width(m_strText.Left(nBreak)), width(m_strText.Mid(nBreak + 1)) + nArrow);
            if (nCandidate < nWidth) {
                nWidth = nCandidate;
                m_nWrapIndex = nBreak;
            }
        }
    }
    // Rounds down to an even width: 47 becomes 46.
    nWidth -= nWidth % 2;
    return CSize(nWidth, 2 * nTextHeight);
}

void CVizoRibbonButton::OnCalcTextSize(CDC* pDC)
{
    if (m_strText.IsEmpty() || IsMainButton()) {
        m_sizeTextRight = m_sizeTextBottom = CSize(0, 0);
        return;
    }
    // Both sizes must be known to skip the work. SetText, SetDescription and ResetTextSize set
    // them to zero to force a new measurement.
    if (m_sizeTextRight != CSize(0, 0) && m_sizeTextBottom != CSize(0, 0))
        return;
    if (pDC == nullptr)
        return;
    CString strText = m_strText;
    if (m_bIsTabElement)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive(); pVM != nullptr && pVM->IsTopLevelMenuUpperCase())
            strText.MakeUpper();
    // The mnemonic marks are removed before measuring because they take up no width of their own
    // on the button.
    strText = ButtonStripped(strText);

    CFont* pOldFont = nullptr;
    // The text is measured in the font DrawRibbonForm will select for such a button; with another
    // font the label could be cut off.
    if (GetCompanionElement() != nullptr)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            if (CFont* pFont = pVM->GetRibbonButtonFont())
                pOldFont = pDC->SelectObject(pFont);

    if (!m_bAlwaysShowDescription || m_strDescription.IsEmpty()) {
        m_sizeTextRight = pDC->GetTextExtent(strText);
    } else {
        // The title above a description is drawn bold, so it is measured bold as well. The global
        // bold font steps in when the bar has none.
        CFont* pBold = VIZORibbonBarBoldFont(GetParentRibbonBar());
        if (pBold == nullptr)
            pBold = &VIZOGetGlobalData().m_fontBold;
        CFont* pOld = pDC->SelectObject(pBold);
        const CSize sizeText = pDC->GetTextExtent(strText);
        pDC->SelectObject(pOld);
        int nWidth = sizeText.cx;
        int nDescrHeight = 0;
        // Widens the block in steps of 10 until the description fits into two title lines. With a
        // title of 80 by 13 it starts at 80 and stops once the height is 26 or less; the width
        // limit of ten titles, 800, ends the loop for very long texts.
        for (;;) {
            CRect rectCalc(0, 0, nWidth, 10000);
            nDescrHeight = pDC->DrawText(m_strDescription, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            if (nDescrHeight <= 2 * sizeText.cy || nWidth >= 10 * sizeText.cx)
                break;
            nWidth += 10;
        }
        m_sizeTextRight.cx = std::max<int>(sizeText.cx, nWidth);
        // A description that still does not fit is counted as two lines. With a title height of 13
        // and a vertical margin of 3 the most that can result is 13 + 6 + 26 = 45.
        m_sizeTextRight.cy = sizeText.cy + 2 * m_szMargin.cy + std::min<int>(2 * sizeText.cy, nDescrHeight);
    }
    m_sizeTextBottom = HasImage(FALSE) || IsDefaultPanelButton() ? DrawBottomText(pDC, TRUE) : CSize(0, 0);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// ---------------------------------------------------------------- sizes

CSize CVizoRibbonButton::GetRegularSize(CDC* pDC)
{
    // The sub-items look for their pictures in a category's lists, so they are given this button's
    // category before they are measured or shown.
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentCategory(m_pParent);
    // Quick access and floating buttons have one size only, the compact one. A button without a
    // large picture, and a search result, goes on to the intermediate size.
    if (m_bQuickAccessMode || m_bFloatyMode)
        return GetCompactSize(pDC);
    if (!HasLargeMode() || m_bSearchResultMode)
        return GetIntermediateSize(pDC);
    if (IsMainButton())
        return GetImageSize(RibbonImageLarge) + m_szPadding;

    const int nArrow = GetDropDownImageWidth();
    const CSize sizeLarge = GetImageSize(RibbonImageLarge);
    CSize size;
    if (!m_bTextAlwaysOnRight) {
        // The large form has its own margins. OnAfterChangeRect recognises them by this exact
        // value, so the two places must be changed together.
        m_szMargin = CSize(5, 1);
        int nImageWidth = sizeLarge.cx;
        if (IsDefaultPanelButton())
            nImageWidth += 2 + 2 * m_szMargin.cx;
        // The wider of picture and label decides. A picture of 32 with margins of 5 needs 42; a
        // label of 50 needs 55, so the button is 55 wide before group extras and padding.
        size.cx = std::max<int>(nImageWidth + 2 * m_szMargin.cx, m_sizeTextBottom.cx + 5);
        if (IsDefaultPanelButton())
            size.cx += 2;
        if (m_bMenuMode) {
            size.cx += 2 * ButtonScaled(3);
            if (HasCustomImage())
                size.cx += GetCustomImageSize().cx + ButtonScaled(3);
        }
        int nTextHeight = 0;
        if (pDC != nullptr) {
            TEXTMETRIC tm{};
            pDC->GetTextMetrics(&tm);
            nTextHeight = tm.tmHeight;
        }
        const int nExtra = nTextHeight >= 15 && ButtonDPIScale() == 1.0 ? 5 : 1;
        // Below the picture there is room for the label, but at least the picture's height plus 1.
        // With a picture of 32, a label of 26 and an extra of 1 this gives 33 + 1 + 32 = 66.
        size.cy = std::max<int>(m_sizeTextBottom.cy, sizeLarge.cy + 1) + nExtra + sizeLarge.cy;
        size.cx += GetGroupExtraWidth();
        return size + m_szPadding;
    }

    CSize sizeImage;
    const BOOL bLargeOnRight = m_bTextAlwaysOnRight && sizeLarge != CSize(0, 0);
    // The large picture with its text beside it: 2 pixels more each way for the picture and a
    // vertical margin of 5. With a picture of 32, a horizontal margin of 3 and a text of 60 by 13
    // the size is 106 by 44.
    if (bLargeOnRight) {
        sizeImage = sizeLarge + CSize(2, 2);
        m_szMargin.cy = 5;
    } else {
        sizeImage = GetImageSize(RibbonImageSmall);
    }
    size.cx = sizeImage.cx + 2 * m_szMargin.cx;
    if (!m_strText.IsEmpty()) {
        size.cx += m_sizeTextRight.cx + m_szMargin.cx;
        if (bLargeOnRight)
            size.cx += m_szMargin.cx;
    }
    size.cy = std::max<int>(m_sizeTextRight.cy, sizeImage.cy) + 2 * m_szMargin.cy;
    // Without a picture the row would be just as high as its text, so the vertical margin is added
    // a second time.
    if (sizeImage.cy == 0)
        size.cy += 2 * m_szMargin.cy;
    if (HasMenu() || HasPin()) {
        size.cx += nArrow;
        // A split button with text gets a little more space, since the line between command and
        // menu has to fit in front of the arrow.
        if (m_bIsDefaultCommand && !ButtonNoCommand(m_nID) && !m_strText.IsEmpty())
            size.cx += m_nMenuArrowMargin;
    }
    if (m_bMenuMode && !m_bQuickAccessMode) {
        size.cx += 2 * ButtonScaled(3);
        if (HasCustomImage())
            size.cx += GetCustomImageSize().cx + ButtonScaled(3);
    }
    size.cx += GetGroupExtraWidth();
    return size + m_szPadding;
}

// Picture and arrow without text. In quick access or floating mode it sets its own margins and
// leaves out the group and menu extras.
CSize CVizoRibbonButton::GetCompactSize(CDC*)
{
    if (IsMainButton())
        return GetImageSize(RibbonImageSmall);
    CSize sizeImage = GetImageSize(RibbonImageSmall);
    int nExtra = 0;
    if (m_bQuickAccessMode || m_bFloatyMode) {
        const double dblScale = ButtonDPIScale();
        m_szMargin = VIZOGetGlobalData().m_bIsDPIScalingEnabled && dblScale != 1.0 ? CSize(3, 2) : CSize(3, 3);
        // A command without a picture still gets a 16 by 16 place at the DPI scale. DrawRibbonForm
        // fills the same place with the default picture.
        if (sizeImage == CSize(0, 0))
            sizeImage = ButtonScaledSize(16, 16);
    } else {
        if (m_bApplicationMenuMode)
            SetApplicationMenuMargins();
        else
            m_szMargin = CSize(3, 3);
        nExtra = GetGroupExtraWidth();
        if (m_bMenuMode) {
            nExtra += 2 * ButtonScaled(3);
            if (HasCustomImage())
                nExtra += GetCustomImageSize().cx + ButtonScaled(3);
        }
    }
    int nArrowPart = 0;
    if (HasMenu() || HasPin()) {
        const int nArrow = GetDropDownImageWidth();
        // The arrow of a split button stands outside the margin, that of a plain menu button
        // reaches into it. With a margin of 3 and an arrow of 7 the extra is 9 or 5, so a picture
        // of 16 gives a width of 31 or 27.
        if (m_bIsDefaultCommand && !ButtonNoCommand(m_nID))
            nArrowPart = m_szMargin.cx / 2 + 1 + nArrow;
        else
            nArrowPart = nArrow - m_szMargin.cx / 2 - 1;
    }
    const CSize size(sizeImage.cx + 2 * m_szMargin.cx + nArrowPart + nExtra, sizeImage.cy + 2 * m_szMargin.cy);
    return size + m_szPadding;
}

CSize CVizoRibbonButton::GetIntermediateSize(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
        m_arSubItems[i]->SetParentCategory(m_pParent);
    if (m_bQuickAccessMode || m_bFloatyMode)
        return GetCompactSize(pDC);
    // Margins are set again on each measurement because the large and the quick access form may
    // have left theirs behind.
    if (m_bApplicationMenuMode)
        SetApplicationMenuMargins();
    else
        m_szMargin = CSize(3, 3);
    const int nArrow = HasMenu() || HasPin() ? GetDropDownImageWidth() : 0;
    const CSize sizeImage = GetImageSize(RibbonImageSmall);
    CSize size;
    // At least 16 pixels are kept for a picture even if there is none, so text-only buttons line
    // up with the others.
    size.cy = std::max<int>(m_sizeTextRight.cy, std::max<int>(sizeImage.cy, 16)) + 2 * m_szMargin.cy;
    // With a picture of 16, a text of 40, margin and gap of 3, no arrow and no group the width is
    // 16 + 40 + 6 + 3 + 1 = 66. The arrow counts only for a button with a menu or pin.
    size.cx = sizeImage.cx + m_sizeTextRight.cx + 2 * m_szMargin.cx + GetImageTextGap() + GetGroupExtraWidth() + nArrow + 1;
    if (m_bMenuMode) {
        size.cx += 2 * ButtonScaled(3);
        if (HasCustomImage())
            size.cx += GetCustomImageSize().cx + ButtonScaled(3);
        // Integer division: a scaled 3 adds nothing, a scaled 6 adds 2 pixels.
        size.cy += ButtonScaled(3) / 2 - 1;
        // Room for the key tip that GetKeyTipRect puts beside the text, so
        // that it stays inside the menu.
        if (!m_bApplicationMenuMode && !m_bSearchResultMode) {
            const CSize sizeKeyTip = GetKeyTipSize(pDC);
            if (sizeKeyTip.cx > 0)
                size.cx += sizeKeyTip.cx + ButtonScaled(4);
        }
    }
    // Application menu rows are higher by 10: those with sub-items in any case, the rest when the
    // visual manager asks for it.
    if (GetCompanionElement() != nullptr)
        size.cy += 10;
    else if (m_bApplicationMenuMode)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive(); pVM != nullptr && pVM->HasRibbonLargeButtonExtraHeight())
            size.cy += 10;
    return size + m_szPadding;
}

// ---------------------------------------------------------------- layout decision and key tips

void CVizoRibbonButton::OnAfterChangeRect(CDC* pDC)
{
    CVizoBaseRibbonElement::OnAfterChangeRect(pDC);
    // The main button is laid out as large whatever its rectangle, and its margins are left alone.
    if (IsMainButton()) {
        m_bLargeLayout = TRUE;
        return;
    }
    m_bLargeLayout = FALSE;
    if (m_bQuickAccessMode || m_bFloatyMode || m_bSearchResultMode)
        return;
    if (m_bCompactMode || m_bIntermediateMode) {
        // In the narrow modes a button stays large only if it has no small picture to change to.
        m_bLargeLayout = !m_bIsCustom && HasImage(FALSE) && !HasImage(TRUE) && GetImageSize(RibbonImageLarge) != CSize(0, 0);
    } else {
        BOOL bLarge = GetImageSize(RibbonImageLarge) != CSize(0, 0);
        // An icon button needs room for its whole icon. At a scale of 1.0 a rectangle of 60 by 22
        // is too low for 32 by 32, so the small layout is used.
        if (bLarge && (m_hIcon != nullptr || m_hIconSmall != nullptr)) {
            const CSize sizeNominal = m_bSmallIconMode ? ButtonScaledSize(16, 16) : ButtonScaledSize(32, 32);
            bLarge = m_rect.Width() >= sizeNominal.cx && m_rect.Height() >= sizeNominal.cy;
        }
        m_bLargeLayout = bLarge;
    }
    // Margins follow the decision. When the layout is not large, only the large form's own value
    // of (5, 1) is replaced; margins set by others, through SetMargin for example, are kept.
    if (m_bLargeLayout)
        m_szMargin = CSize(5, 1);
    else if (m_szMargin == CSize(5, 1))
        ResetMargins();
}

// Starts from a general place and then corrects it for the kind of button. The order of the tests
// matters, as the first match wins. An empty result means that there is no tip or that the button
// has no place.
CRect CVizoRibbonButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    const CSize sizeKeyTip = GetKeyTipSize(pDC);
    if (sizeKeyTip == CSize(0, 0) || m_rect.IsRectEmpty())
        return CRect();
    const int w = sizeKeyTip.cx;
    const int h = sizeKeyTip.cy;
    // The tip for opening a menu straddles the button's right edge; the command's tip begins 10
    // pixels in from the left.
    int x = bIsMenu ? m_rect.right - w / 2 : m_rect.left + 10;
    int y = m_rect.bottom - h / 2;
    const BOOL bMenuItem = GetParentMenuPanelFlag();
    CVizoRibbonPanel* pPanel = GetParentPanel();
    CRect rectPanel;
    if (pPanel != nullptr && !bMenuItem && !m_bQuickAccessMode && !m_bFloatyMode && !IsDefaultPanelButton()) {
        rectPanel = VIZORibbonPanelRectNoCaption(pPanel);
        // In a panel the starting place is the panel's lower edge, not the button's, so the tips
        // of its buttons stand in one line.
        if (!rectPanel.IsRectEmpty())
            y = rectPanel.bottom - h / 2;
    }
    const int nCenterX = m_rect.CenterPoint().x;
    const int nCenterY = m_rect.CenterPoint().y;
    if (m_bApplicationMenuMode && HasSubItems()) {
        // The tip stands at the top of the row, and its right edge ends where the row's margin
        // ends.
        y = m_rect.top - 1;
        x = m_rect.left + m_szMargin.cx - w;
    } else if (m_bApplicationMenuMode) {
        y = nCenterY - h;
        x = m_rect.left + m_szMargin.cx + w / 2;
    } else if (IsDefaultPanelButton() && !m_bQuickAccessMode && !m_bFloatyMode) {
        y = m_rect.bottom;
        x = nCenterX - w / 2;
    } else if (IsMainButton()) {
        x = nCenterX - w / 2;
        y = nCenterY - h / 2;
    } else if (m_bLargeLayout || m_bFloatyMode) {
        if (m_bTextAlwaysOnRight) {
            // The tip covers the lower right corner of the picture and reaches 4 pixels past its
            // nominal width.
            if (!bIsMenu)
                x = m_rect.left + GetImageSize(RibbonImageLarge).cx - w + 4;
            y = m_rect.bottom - h - 4;
        } else if (!bIsMenu) {
            x = nCenterX - w / 2;
        }
    } else if (bMenuItem) {
        y = nCenterY - h / 2;
        // Beside the text, as a small button's tip stands beside its image:
        // over neither the check or radio mark nor the first letter.
        if (!bIsMenu && IsMenuItemForm())
            x = GetMenuItemTextRight(pDC) + ButtonScaled(4);
    } else if (m_bQuickAccessMode) {
        x = nCenterX - w / 2;
        y = nCenterY - h / 2;
    } else if (!rectPanel.IsRectEmpty()) {
        const int nMiddle = rectPanel.CenterPoint().y;
        // Sorts small buttons into three rows by the panel's middle. In a panel from 0 to 66 the
        // middle is 33: a button at 0 to 22 has its tip on its upper edge, one at 22 to 44 has it
        // centred, and one at 44 to 66 keeps the place at the panel's lower edge.
        if (m_rect.top < nMiddle) {
            if (m_rect.bottom > nMiddle)
                y = nCenterY - h / 2;
            else
                y = m_rect.top - h / 2;
        }
    }
    if (m_bIsTabElement)
        y += 2;
    return CRect(x, y, x + w, y + h);
}

// ---------------------------------------------------------------- drawing

COLORREF CVizoRibbonButton::OnFillBackground(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The result is the text colour for DrawRibbonForm. Without a visual manager nothing is filled
    // and "no colour" is returned.
    return pVM != nullptr ? pVM->OnFillRibbonButton(pDC, this) : kButtonNoColor;
}

void CVizoRibbonButton::OnDrawBorder(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    // A disabled button with a menu gets the border of an enabled one, since its menu can still be
    // opened. The guard puts the state back.
    ButtonRestore<BOOL> restore(m_bIsDisabled);
    if (m_bIsDisabled && HasMenu())
        m_bIsDisabled = FALSE;
    pVM->OnDrawRibbonButtonBorder(pDC, this);
}

void CVizoRibbonButton::OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    int nKind = 0;
    // The auto-hide popup shows the ribbon itself: ribbon glyphs there.
    if (IsInPopupMenu(TRUE)) {
        CWnd* pHost = GetAccHostWnd();
        const BOOL bRTL = pHost != nullptr && pHost->GetSafeHwnd() != nullptr && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        nKind = bRTL ? 17 : 14;
    }
    pVM->OnDrawRibbonDropDownGlyph(pDC, this, nKind, rectMenuArrow);
}

// Gives the part of a split button that is hot, or the whole button when it is not highlighted or
// not split. The part rectangles come from the last DrawRibbonForm call.
CRect CVizoRibbonButton::GetHighlightRect() const
{
    if (!IsHighlighted() || m_rectMenu.IsRectEmpty())
        return m_rect;
    CRect rect = IsCommandAreaHighlighted() ? m_rectCommand : m_rectMenu;
    // Inside a group the hot part is drawn one pixel smaller so that the group's frame stays
    // visible. The side where command and menu meet is not reduced.
    if (m_nGroupPosition != 0) {
        if (IsCommandAreaHighlighted()) {
            rect.left++;
            rect.top++;
            rect.bottom--;
        } else {
            rect.top++;
            rect.right--;
            rect.bottom--;
        }
    }
    return rect;
}

// TRUE for a button drawn as a line of a menu. OnDraw chooses the drawing by it and GetKeyTipRect
// the tip's place, so both stay in step. Large buttons and search results without the menu look
// keep the ribbon form.
BOOL CVizoRibbonButton::IsMenuItemForm() const
{
    return m_bMenuMode && !m_bQuickAccessMode && !m_bLargeLayout && !(m_bSearchResultMode && !m_bSearchResultMenuLook);
}

void CVizoRibbonButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    if (IsMenuItemForm())
        DrawMenuItemForm(pDC);
    else
        DrawRibbonForm(pDC);
}

// Repeats the text start of the menu item drawing so that GetKeyTipRect can put the tip behind the
// last letter.
int CVizoRibbonButton::GetMenuItemTextRight(CDC* pDC) const
{
    // The text starts where the menu item draws it: past the mark column.
    CVizoToolbarMenuButton item(m_nID, nullptr, -1, m_strText);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int nLeft = item.GetImageColumnRect(m_rect).right + (pVM != nullptr ? pVM->GetMenuImageMargin() : 0) + 2;
    int cx = m_sizeTextRight.cx;
    // The cached width is zero until OnCalcTextSize has run; the text is measured here then.
    if (cx <= 0 && pDC != nullptr)
        cx = pDC->GetTextExtent(ButtonStripped(m_strText)).cx;
    return nLeft + cx;
}

// Leaves the drawing to a temporary toolbar menu button that is given this button's style bits,
// radio mark and arrow. The strip for the command's own image is cut off before and filled
// afterwards.
void CVizoRibbonButton::DrawMenuItemForm(CDC* pDC)
{
    CVizoToolbarMenuButton item(m_nID, nullptr, -1, m_strText);
    CWnd* pHost = GetAccHostWnd();
    item.m_pWndParent = pHost;
    // Drawn as an item of a menu (check mark in the image column), not as a
    // toolbar button: the host is not a popup menu bar that would say so.
    item.m_bMenuMode = TRUE;
    UINT nStyle = 0;
    if (IsChecked())
        nStyle |= TBBS_VIZO_CHECKED;
    if (IsDisabled())
        nStyle |= TBBS_VIZO_DISABLED;
    item.SetStyle(nStyle);
    item.m_bIsRadio = m_bIsRadio;
    if (HasMenu())
        item.m_bDrawDownArrow = TRUE;
    // A disabled item is highlighted only by the keyboard focus, so that keyboard users can see
    // where they are; the mouse does not light it up.
    const BOOL bHighlight = IsDisabled() ? IsFocused() : (IsHighlighted() || IsFocused());
    CRect rect = m_rect;
    if (HasCustomImage())
        rect.right -= GetCustomImageSize().cx + ButtonScaled(3);
    item.OnDraw(pDC, rect, nullptr, TRUE, FALSE, bHighlight, TRUE, TRUE);
    // The strip kept at the right carries the command's own image.
    if (HasCustomImage()) {
        const CSize sizeCustom = GetCustomImageSize();
        if (sizeCustom.cx > 0 && sizeCustom.cy > 0)
            DrawCustomImage(pDC, CVizoGlobalUtils::AlignRect(CRect(rect.right, m_rect.top, m_rect.right, m_rect.bottom),
                                                             sizeCustom, 6, 6));
    }
}

// The large form's label: one or two centred lines from rectText.top, and
// the drop-down triangle after the second line (or under a single one).
void CVizoRibbonButton::DrawLargeLabel(CDC* pDC, const CRect& rectText, COLORREF clrText)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const int nArrow = GetDropDownImageWidth();
    const UINT uiFormat = DT_CENTER | DT_SINGLELINE | (IsDefaultPanelButton() ? DT_NOPREFIX : 0);
    const int nTextHeight = pDC->GetTextExtent(ButtonStripped(m_strText)).cy;
    const CSize sizeMenuImage = CVizoMenuImages::GetImageSize();
    CRect rectBottomArrow;
    // Depends on m_nWrapIndex from DrawBottomText; a negative value means that no break was found
    // and the label is one line.
    if (m_nWrapIndex < 0) {
        CRect rectLine = rectText;
        rectLine.bottom = rectLine.top + nTextHeight;
        DoDrawText(pDC, m_strText, rectLine, uiFormat, clrText);
        if (HasMenu() || IsDefaultPanelButton()) {
            const int nTop = rectLine.top + nTextHeight + 2;
            const int nLeft = m_rect.CenterPoint().x - nArrow / 2 - 1;
            rectBottomArrow = CRect(CPoint(nLeft, nTop), sizeMenuImage);
        }
    } else {
        CRect rectLine = rectText;
        rectLine.bottom = rectLine.top + nTextHeight;
        DoDrawText(pDC, m_strText.Left(m_nWrapIndex), rectLine, uiFormat, clrText);
        // At a DPI scale above 1.0 the second line is moved up by 4 pixels: with a text height of
        // 20 it starts 16 below the first.
        rectLine.OffsetRect(0, nTextHeight - (ButtonDPIScale() > 1.0 ? 4 : 0));
        const CString strSecond = m_strText.Mid(m_nWrapIndex + 1);
        const int nArrowHere = HasMenu() || IsDefaultPanelButton() ? nArrow : 0;
        CRect rectSecond = rectLine;
        // The space for the arrow is taken off before centring, so second line and arrow are
        // centred together as one block.
        rectSecond.right -= nArrowHere;
        DoDrawText(pDC, strSecond, rectSecond, uiFormat, clrText);
        if (nArrowHere > 0) {
            const int nLineWidth = pDC->GetTextExtent(ButtonStripped(strSecond)).cx;
            // The centre plus half the line's width is the end of the text, and the arrow follows
            // one scaled pixel later. The limit on the next line keeps it 2 pixels inside the
            // button.
            int nLeft = rectSecond.CenterPoint().x + nLineWidth / 2 + ButtonScaled(1);
            nLeft = std::min<int>(nLeft, m_rect.right - 2 - sizeMenuImage.cx);
            rectBottomArrow = CRect(CPoint(nLeft, rectLine.top + ButtonScaled(2)), sizeMenuImage);
        }
    }
    if (!rectBottomArrow.IsRectEmpty() && pVM != nullptr)
        pVM->OnDrawRibbonDropDownGlyph(pDC, this, ButtonDPIScale() > 1.0 ? 13 : 0, rectBottomArrow);
}

// Works out the command, menu, picture and arrow rectangles first, then draws background, picture,
// text, arrow and border in that order. m_rectMenu and m_rectCommand stay set after the call, and
// GetHighlightRect uses them.
void CVizoRibbonButton::DrawRibbonForm(CDC* pDC)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // Drawing states, restored at the end.
    ButtonRestore<BOOL> rHighlighted(m_bIsHighlighted);
    ButtonRestore<BOOL> rDisabled(m_bIsDisabled);
    ButtonRestore<BOOL> rDropped(m_bIsDroppedDown);
    ButtonRestore<BOOL> rMenuHot(m_bMenuPartHighlighted);
    ButtonRestore<BOOL> rCommandHot(m_bCommandPartHighlighted);
    // A disabled command with a menu loses its highlight but stays grey. A button that only opens
    // a menu is drawn enabled, as the menu can still be used.
    if (m_bIsDisabled && (HasMenu() || HasPin())) {
        if (m_bIsDefaultCommand && !ButtonNoCommand(m_nID))
            m_bIsHighlighted = FALSE;
        else if (ButtonNoCommand(m_nID) || !m_bIsDefaultCommand)
            m_bIsDisabled = FALSE;
    }
    if (m_bIsSubMenuClosing)
        m_bIsDroppedDown = FALSE;
    if (m_bIsFocused) {
        // Keyboard focus looks like the mouse over both parts of the button.
        m_bIsHighlighted = TRUE;
        m_bMenuPartHighlighted = m_bCommandPartHighlighted = TRUE;
    }

    const int nArrow = GetDropDownImageWidth();
    const BOOL bSplit = m_bIsDefaultCommand && !ButtonNoCommand(m_nID) && (HasMenu() || HasPin());
    CRect rectArrow;
    if (HasMenu() || HasPin()) {
        rectArrow = m_rect;
        rectArrow.right = m_rect.right - m_nMenuArrowMargin;
        rectArrow.left = rectArrow.right - nArrow;
        if (m_strText.IsEmpty() && !m_bQuickAccessMode)
            rectArrow.OffsetRect(-2, 0);
        if (bSplit) {
            m_rectMenu = m_rect;
            // The menu part takes arrow, arrow margin and one pixel for the dividing line: with a
            // margin of 2 and an arrow of 10 it is 13 pixels wide, and the command gets the rest.
            m_rectMenu.left = m_rect.right - (m_nMenuArrowMargin + nArrow + 1);
            m_rectCommand = m_rect;
            m_rectCommand.right = m_rectMenu.left;
            m_bVertSplit = FALSE;
        }
    } else {
        m_rectMenu.SetRectEmpty();
        m_rectCommand.SetRectEmpty();
    }
    // Both part rectangles are emptied when the button is not split, or stale parts from an
    // earlier draw would still decide the highlight.
    if (!bSplit) {
        m_rectMenu.SetRectEmpty();
        m_rectCommand.SetRectEmpty();
    }

    const BOOL bDrawText = !IsMainButton() && !m_bQuickAccessMode && !m_bFloatyMode && !m_bCompactMode;
    // Makes the menu part one arrow wider in the large form. With the text under the picture, the
    // vertical split further down replaces both rectangles again.
    if (bDrawText && m_bLargeLayout && HasImage(FALSE) && bSplit && !m_bVertSplit) {
        m_rectMenu.left -= nArrow;
        m_rectCommand.right = m_rectMenu.left;
        rectArrow.OffsetRect(-nArrow / 2, 0);
    }

    // The image rectangle.
    const RibbonImageType imageType = m_bLargeLayout ? RibbonImageLarge : RibbonImageSmall;
    CSize sizeImage = GetImageSize(imageType);
    BOOL bDefaultImage = FALSE;
    // These forms must not be left without a picture, so a 16 by 16 place is kept and marked for
    // the default picture.
    if (sizeImage == CSize(0, 0) && (m_bQuickAccessMode || m_bFloatyMode || m_bSearchResultMode)) {
        sizeImage = ButtonScaledSize(16, 16);
        bDefaultImage = TRUE;
    }
    CRect rectInner = m_rect;
    rectInner.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    CRect rectImage = rectInner;
    if (IsMainButton()) {
        rectImage = CRect(CPoint(m_rect.CenterPoint().x - sizeImage.cx / 2, m_rect.CenterPoint().y - sizeImage.cy / 2), sizeImage);
    } else if (!m_bLargeLayout || m_bTextAlwaysOnRight) {
        rectImage.left += m_szPadding.cx / 2;
        rectImage.top = rectInner.CenterPoint().y - sizeImage.cy / 2;
        rectImage.right = rectImage.left + sizeImage.cx;
        rectImage.bottom = rectImage.top + sizeImage.cy;
    } else {
        rectImage.left = m_rect.CenterPoint().x - sizeImage.cx / 2;
        rectImage.right = rectImage.left + sizeImage.cx;
        // With margins of (5, 1) and a button starting at 0 the picture begins at 3; one 32 high
        // ends at 35, and the label then begins at 41, or at 43 for a default panel button.
        rectImage.top = m_rect.top + 2 * m_szMargin.cy + 1;
        // Without a label the picture is centred in the height left below its normal place.
        if (!bDrawText)
            rectImage.top = rectImage.top + (rectInner.bottom - rectImage.top - sizeImage.cy) / 2;
        rectImage.bottom = rectImage.top + sizeImage.cy;
    }

    // A large split: the image part above, text and arrow below.
    if (m_bLargeLayout && !m_bTextAlwaysOnRight && (HasMenu() || HasPin()) && bSplit) {
        m_rectCommand = m_rect;
        // The command part ends 3 pixels below the picture and the menu part takes over from
        // there, so label and arrow open the menu. It needs rectImage, which is why it comes after
        // the picture is placed.
        m_rectCommand.bottom = rectImage.bottom + 3;
        m_rectMenu = m_rect;
        m_rectMenu.top = m_rectCommand.bottom;
        m_bVertSplit = TRUE;
    }

    COLORREF clrText = kButtonNoColor;
    // The background must be filled before the picture and text, which would otherwise be painted
    // over.
    if (!IsMainButton())
        clrText = OnFillBackground(pDC);

    if (GetParentMenuPanelFlag() && IsChecked() && sizeImage != CSize(0, 0) && pVM != nullptr)
        pVM->OnDrawRibbonButtonImageFrame(pDC, this, rectImage);

    if (sizeImage != CSize(0, 0)) {
        if (bDefaultImage) {
            if (!m_bSearchResultMode && pVM != nullptr)
                pVM->OnDrawRibbonDefaultButtonImage(pDC, rectImage, m_bIsDisabled);
        } else if (GetParentMenuPanelFlag() && !m_bLargeLayout) {
            // Switches DPI scaling off in the shared global data while a small picture in a menu
            // panel is drawn. The guard switches it back at the end of this block, before the text
            // is drawn.
            ButtonRestore<BOOL> rScale(VIZOGetGlobalData().m_bIsDPIScalingEnabled);
            VIZOGetGlobalData().m_bIsDPIScalingEnabled = FALSE;
            DrawImage(pDC, imageType, rectImage);
        } else {
            DrawImage(pDC, imageType, rectImage);
        }
    }

    if (bDrawText) {
        if (clrText == kButtonNoColor && m_bIsDisabled && !ButtonNoCommand(m_nID) && pVM != nullptr)
            clrText = pVM->GetRibbonPanelTextColor(TRUE);
        if (m_bLargeLayout && !m_bTextAlwaysOnRight) {
            // Two lines under the image.
            CRect rectText = m_rect;
            rectText.top = rectImage.bottom + (IsDefaultPanelButton() ? 8 : 6);
            DrawLargeLabel(pDC, rectText, clrText);
            // DrawLargeLabel has drawn its own arrow; an empty rectangle keeps the general arrow
            // drawing below from adding a second one.
            rectArrow.SetRectEmpty();
        } else {
            CRect rectText = m_rect;
            // A text offset puts the texts of several rows into one column, whatever the width of
            // each picture. Without it the text follows the picture, or starts at the margin when
            // there is none.
            if (m_nTextOffset > 0)
                rectText.left = m_rect.left + m_nTextOffset + 3 * m_szMargin.cx;
            else
                rectText.left = (sizeImage.cx > 0 ? rectImage.right + GetImageTextGap() : rectInner.left);
            rectText.right = rectArrow.IsRectEmpty() ? rectInner.right : rectArrow.left;
            CString strText = m_strText;
            if (m_bApplicationMenuMode)
                strText = ButtonStripped(strText);
            if (m_bIsTabElement)
                rectText.OffsetRect(0, 2);
            const BOOL bShowDescription = m_bAlwaysShowDescription && !m_strDescription.IsEmpty();
            UINT uiFormat = DT_SINGLELINE | DT_END_ELLIPSIS;
            if (!bShowDescription)
                uiFormat |= DT_VCENTER;
            CFont* pOldFont = nullptr;
            if (GetCompanionElement() != nullptr && pVM != nullptr)
                if (CFont* pFont = pVM->GetRibbonButtonFont())
                    pOldFont = pDC->SelectObject(pFont);
            if (CVizoToolBarImages::s_bIsDrawOnGlass && m_bIsDisabled && pVM != nullptr)
                clrText = pVM->GetDisabledTextColor();
            if (bShowDescription) {
                CFont* pBold = VIZORibbonBarBoldFont(GetParentRibbonBar());
                if (pBold == nullptr)
                    pBold = &VIZOGetGlobalData().m_fontBold;
                CFont* pOld = pDC->SelectObject(pBold);
                const int nTextHeight = pDC->GetTextExtent(ButtonStripped(strText)).cy;
                CRect rectBlock = rectText;
                // Centres title and description as one block, using the height OnCalcTextSize
                // worked out. A block of 45 in a row from 0 to 60 starts at 30 - 22 = 8.
                rectBlock.top = m_rect.CenterPoint().y - m_sizeTextRight.cy / 2;
                CRect rectTitle = rectBlock;
                rectTitle.bottom = rectTitle.top + nTextHeight;
                DoDrawText(pDC, strText, rectTitle, uiFormat, clrText);
                pDC->SelectObject(pOld);
                CRect rectDescr = rectBlock;
                rectDescr.top = rectBlock.top + m_szMargin.cy + nTextHeight;
                // The description may run under the arrow up to the right margin; only the title
                // stops in front of it.
                rectDescr.right = m_rect.right - m_szMargin.cx;
                rectDescr.bottom = m_rect.bottom;
                DoDrawText(pDC, m_strDescription, rectDescr, DT_WORDBREAK | DT_END_ELLIPSIS, clrText);
            } else {
                DoDrawText(pDC, strText, rectText, uiFormat, clrText);
            }
            if (pOldFont != nullptr)
                pDC->SelectObject(pOldFont);
        }
    }

    // With the text beside a large picture and no line break, the arrow moves to the lower right
    // corner, replacing the place worked out above.
    if (m_bLargeLayout && m_bTextAlwaysOnRight && HasMenu() && m_nWrapIndex < 0) {
        CRect rect = m_rect;
        rect.DeflateRect(m_nMenuArrowMargin, 2 * m_nMenuArrowMargin);
        rect.right -= 2;
        rectArrow = CRect(rect.right - nArrow, rect.bottom - CVizoMenuImages::GetImageSize().cy, rect.right, rect.bottom);
    }

    if (!IsMainButton()) {
        if (!rectArrow.IsRectEmpty())
            OnDrawMenuArrow(pDC, rectArrow);
        OnDrawBorder(pDC);
    }

    if (HasCustomImage()) {
        const CSize sizeCustom = GetCustomImageSize();
        if (sizeCustom != CSize(0, 0)) {
            // The command's own image stays out of the menu part: it is aligned in the command
            // part, or up to the arrow when there are no parts.
            CRect rectArea = m_rectCommand.IsRectEmpty() ? m_rect : m_rectCommand;
            if (!rectArrow.IsRectEmpty() && m_rectCommand.IsRectEmpty())
                rectArea.right = rectArrow.left;
            // Centred in a popup menu, at the top of a large button, else at the bottom.
            const int nVert = GetParentMenuPanelFlag() ? 6 : (m_bLargeLayout ? 0 : 8);
            const CRect rectCustom = CVizoGlobalUtils::AlignRect(rectArea, sizeCustom, 2, nVert);
            DrawCustomImage(pDC, rectCustom);
        }
    }
}

// ---------------------------------------------------------------- lists

void CVizoRibbonButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                     BOOL bHighlighted)
{
    if (pDC == nullptr)
        return;
    // A list row shows the disabled state of the list, not that of the button on the ribbon, and
    // its picture in colour. Both are put back at the end.
    ButtonRestore<BOOL> rDisabled(m_bIsDisabled);
    ButtonRestore<BOOL> rMenuImage(m_bDrawingMenuImage);
    m_bIsDisabled = m_bListDisabled;
    m_bDrawingMenuImage = TRUE;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rectImage = rect;
    rectImage.right = rect.left + nTextOffset;
    // Types 1 and 2 show a check or radio mark in the picture column, with the row's selection as
    // the mark's state; other types show their picture.
    if (m_nQuickAccessType == 1 || m_nQuickAccessType == 2) {
        if (pVM != nullptr) {
            if (m_nQuickAccessType == 1)
                pVM->OnDrawRibbonCheckBoxMark(pDC, this, rectImage, bIsSelected, bHighlighted);
            else
                pVM->OnDrawRibbonRadioButtonMark(pDC, this, rectImage, bIsSelected, bHighlighted);
        }
    } else if (HasImage(TRUE)) {
        const CSize sizeImage = GetImageSize(RibbonImageSmall);
        CRect r = rectImage;
        r.DeflateRect(1, 0);
        r.top = rect.CenterPoint().y - sizeImage.cy / 2;
        r.bottom = r.top + sizeImage.cy;
        // The left edge is taken from the column's centre while right still marks the column's
        // end, so the order of these two lines matters. A column from 0 to 24 with a picture of 16
        // gives 4 to 20.
        r.left = r.CenterPoint().x - sizeImage.cx / 2;
        r.right = r.left + sizeImage.cx;
        DrawImage(pDC, RibbonImageSmall, r);
    } else if (m_bDrawDefaultIcon && pVM != nullptr) {
        pVM->OnDrawRibbonDefaultButtonImage(pDC, rectImage, FALSE);
    }
    CRect rectText = rect;
    if ((HasMenu() || HasPin()) && pVM != nullptr) {
        CRect rectGlyph = rect;
        // The glyph gets a square as wide as the row is high, and the text ends there: a row 200
        // wide and 22 high puts the glyph at 178 to 200.
        rectGlyph.left = rect.right - rect.Height();
        rectText.right = rectGlyph.left;
        if (HasPin()) {
            const COLORREF clr = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
            // The highlight text colour counts as light when all three channels are 101 or more;
            // white passes, while (100, 255, 255) does not. This matters to the pin in a selected
            // row only.
            const BOOL bLight = GetRValue(clr) >= 101 && GetGValue(clr) >= 101 && GetBValue(clr) >= 101;
            pVM->OnDrawPin(pDC, rectGlyph, FALSE, !(bIsSelected && bLight), FALSE);
        } else {
            CWnd* pHost = GetAccHostWnd();
            const BOOL bRTL = pHost != nullptr && pHost->GetSafeHwnd() != nullptr && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
            const BOOL bScaled = ButtonDPIScale() > 1.0;
            const int nKind = bRTL ? (bScaled ? 17 : 9) : (bScaled ? 14 : 1);
            pVM->OnDrawRibbonDropDownGlyph(pDC, this, nKind, rectGlyph);
        }
    }
    // The text starts behind the picture column even if the row has no picture, so the texts of a
    // list line up. The scaled 3 pixels keep it off the column and the glyph.
    rectText.left += nTextOffset;
    rectText.DeflateRect(ButtonScaled(3), 0);
    pDC->DrawText(strText, rectText, GetListTextFormat());
}
