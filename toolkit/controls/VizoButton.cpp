/*
 * Implements a button that paints itself: push buttons, check boxes, radio buttons and command
 * links. The window style is decoded into flags at creation or attachment, and the system type is
 * then changed to owner-draw, so from that point the flags and not the style hold the kind and the
 * check state. Mouse and keyboard handlers update the pushed, highlighted and captured flags,
 * repaint through RepaintNow and pass messages to the system procedure, which still sends clicks
 * for ordinary releases. Painting arrives by WM_PAINT or owner-draw and meets in DoDrawItem, which
 * draws the face or glyph, then the content, then the focus.
 */
#include "VizoButton.h"

#include "VizoDrawManager.h"
#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoPngImage.h"
#include "VizoRegisteredMessages.h"
#include "VizoSVGImage.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "Resources.h"
#include "WinGdi.h"

#include <algorithm>
#include <array>

IMPLEMENT_DYNCREATE(CVizoButton, CButton)

BOOL CVizoButton::m_bWinXPTheme = FALSE;
BOOL CVizoButton::m_bWinXPThemeWasChecked = FALSE;

namespace {

constexpr UINT_PTR kAutoRepeatTimer = 1;
// Marks a colour that is not set: no face colour, no theme text colour, no colour key, or no fill
// when passed to DrawRect.
constexpr COLORREF kNoButtonColor = static_cast<COLORREF>(-1);
constexpr UINT kOwnerDrawBits = 0xB;
constexpr UINT kCommandLinkBits = 0x200F; // type nibble and BS_MULTILINE
// Used as a bit: OnUpdateToolTips acts when this bit is in the mask it receives.
constexpr int kButtonTooltipKind = 64;

// The glyph drawing hook of the theme wrapper lives in protected members;
// a member pointer taken through a derived class reaches them lawfully.
struct CheckMarkAccess : CVizoVisualManager {
    static void Set(CVizoVisualManager* pVM, BOOL bOwn, double dblScale)
    {
        pVM->*(&CheckMarkAccess::m_bOwnCheckMark) = bOwn;
        pVM->*(&CheckMarkAccess::m_dblCheckMarkScale) = dblScale;
    }
};

// Asks GDI whether the handle still names a font. A button does not own its font, so the handle
// can outlive the object.
BOOL IsFontObject(HFONT hFont)
{
    return hFont && ::GetObjectType(hFont) == OBJ_FONT;
}

// Character height of a font, without the sign that LOGFONT uses to tell character height from
// cell height; 0 if there is no font.
int FontHeight(HFONT hFont)
{
    LOGFONTW lf{};
    if (!hFont || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        return 0;
    return std::abs(static_cast<int>(lf.lfHeight));
}

// Size 0 by 0 for a null or unreadable bitmap, in which case *pBpp is left as the caller set it.
SIZE BitmapSize(HBITMAP hbmp, int* pBpp = nullptr)
{
    BITMAP bm{};
    if (!hbmp || ::GetObjectW(hbmp, sizeof(bm), &bm) == 0)
        return SIZE{0, 0};
    if (pBpp)
        *pBpp = bm.bmBitsPixel;
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// Text extents count ampersands as characters, so mnemonic marks are dropped before the focus
// rectangle is measured: "&Open" is measured as "Open".
void RemoveAmpersands(CString& str)
{
    CString out;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] != L'&')
            out += str[i];
    str = out;
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoButton, CButton)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETIMAGE, OnGetImage)
    ON_MESSAGE(BM_SETIMAGE, OnSetImage)
    ON_MESSAGE(BCM_SETNOTE, OnSetNote)
    ON_MESSAGE(BCM_GETNOTE, OnGetNote)
    ON_MESSAGE(BCM_GETNOTELENGTH, OnGetNoteLength)
    ON_MESSAGE(BCM_SETSHIELD, OnSetShield)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONCHANGEUNDERLINE, OnChangeUnderline)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE, OnSetControlBackStageMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(VIZOMSG_DOVO_CHANGEVISUALMANAGER, OnChangeVisualManager)
END_MESSAGE_MAP()

CVizoButton::CVizoButton(BOOL bEnableAccessibility)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // Starting values from the global state; later changes reach the button through the registered
    // messages.
    m_bVisualManagerStyle = gd.m_bDefaultVisualManagerStyle;
    m_bShowKeyboardCues = gd.m_bSysUnderlineKeyboardShortcuts;
    if (bEnableAccessibility)
        EnableActiveAccessibility();
}

CVizoButton::~CVizoButton()
{
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    ClearImages();
}

// ---------------------------------------------------------------- images

std::array<CVizoToolBarImages*, 4> CVizoButton::ImageSet(BOOL bChecked)
{
    // The order normal, hot, disabled, pushed has to match the handle arrays in SetImage and
    // SetIconImage, which pair the two by index.
    if (bChecked)
        return {&m_ImageChecked, &m_ImageCheckedHot, &m_ImageCheckedDisabled, &m_ImageCheckedPushed};
    return {&m_Image, &m_ImageHot, &m_ImageDisabled, &m_ImagePushed};
}

void CVizoButton::ClearImageSet(BOOL bChecked)
{
    for (CVizoToolBarImages* p : ImageSet(bChecked))
        p->Clear();
}

void CVizoButton::ClearImages()
{
    // An id of 0 or more makes OnDrawImage draw a stock image and ignore the lists, so -1 has to
    // be set whenever the lists take over.
    m_nStdImageId = -1;
    m_nStdImageDisabledId = -1;
    m_sizeImage = CSize(0, 0);
    ClearImageSet(FALSE);
    ClearImageSet(TRUE);
}

HBITMAP CVizoButton::LoadImageResource(UINT uiID, BOOL& bScale)
{
    // In: render an SVG at the DPI-scaled size; out: whether that was done.
    const BOOL bWantScale = bScale;
    bScale = FALSE;
    if (uiID == 0)
        return nullptr;
    CVizoSVGImage svg;
    if (svg.Load(uiID)) {
        CSize size = svg.GetSize();
        if (size.cx > 0 && size.cy > 0) {
            const double scale = VIZOGetGlobalData().GetDPIScale();
            if (bWantScale && scale != 1.0)
                size = CSize(static_cast<int>(size.cx * scale + 0.5), static_cast<int>(size.cy * scale + 0.5));
            if (HBITMAP hbmp = svg.ExportToBitmap(size)) {
                bScale = bWantScale && scale != 1.0;
                return hbmp;
            }
        }
    }
    CVizoPngImage png;
    if (png.Load(uiID))
        return static_cast<HBITMAP>(png.Detach());
    HINSTANCE hInst = PlatformFindResourceHandle(MAKEINTRESOURCEW(uiID), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!hInst)
        return nullptr;
    return static_cast<HBITMAP>(::LoadImageW(hInst, MAKEINTRESOURCEW(uiID), IMAGE_BITMAP, 0, 0,
                                             LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
}

void CVizoButton::SetImageByID(UINT uiNormal, UINT uiHot, UINT uiDisabled, UINT uiPushed, BOOL bChecked)
{
    ClearImageSet(bChecked);
    m_nStdImageId = -1;
    if (uiNormal == 0)
        return;
    BOOL bScaled = m_bImagesDPIScaled;
    HBITMAP hNormal = LoadImageResource(uiNormal, bScaled);
    // LoadImageResource overwrites the flag with its result, so the wish is set again before each
    // load.
    BOOL b = m_bImagesDPIScaled;
    HBITMAP hHot = LoadImageResource(uiHot, b);
    b = m_bImagesDPIScaled;
    HBITMAP hDisabled = LoadImageResource(uiDisabled, b);
    b = m_bImagesDPIScaled;
    HBITMAP hPushed = LoadImageResource(uiPushed, b);
    // An SVG already rendered at the scaled size is not scaled again.
    const BOOL bSaved = m_bImagesDPIScaled;
    // SetImage scales while this flag is on. A 16 pixel SVG rendered at 24 would be enlarged again
    // to 36 at scale 1.5.
    if (bScaled)
        m_bImagesDPIScaled = FALSE;
    SetImage(hNormal, TRUE, hHot, FALSE, bChecked, hDisabled, hPushed);
    m_bImagesDPIScaled = bSaved;
    // SetImage returns early without a normal bitmap and then deletes nothing, so the remaining
    // bitmaps are freed here.
    if (!hNormal) {
        for (HBITMAP h : {hHot, hDisabled, hPushed})
            if (h)
                ::DeleteObject(h);
    }
}

void CVizoButton::SetImage(HBITMAP hbmpNormal, BOOL bAutoDestroy, HBITMAP hbmpHot, BOOL bKeepColorKey, BOOL bChecked,
                           HBITMAP hbmpDisabled, HBITMAP hbmpPushed)
{
    // Just the set chosen by bChecked is replaced; a null normal bitmap therefore clears that set
    // and stops.
    ClearImageSet(bChecked);
    m_nStdImageId = -1;
    if (!hbmpNormal)
        return;
    // From here on the button keeps the caller's picture: LoadCommandLinkImage returns early while
    // this flag is set.
    m_bCustomCommandLinkImage = m_bCommandLink;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const std::array<CVizoToolBarImages*, 4> lists = ImageSet(bChecked);
    const HBITMAP bitmaps[4] = {hbmpNormal, hbmpHot, hbmpDisabled, hbmpPushed};
    const double scale = gd.GetDPIScale();
    for (int i = 0; i < 4; ++i) {
        if (!bitmaps[i])
            continue;
        int bpp = 0;
        const SIZE size = BitmapSize(bitmaps[i], &bpp);
        if (size.cx <= 0 || size.cy <= 0)
            continue;
        // The layout knows a single image size, taken from the normal picture; the other states
        // are drawn at the same place.
        if (i == 0)
            m_sizeImage = size;
        CVizoToolBarImages& list = *lists[i];
        list.SetImageSize(size);
        // Picks how the background drops out. Pictures of 9 to 31 bits, or a caller who asks for a
        // colour key, use light grey; 32-bit pictures use their alpha channel where the system can
        // blend it; the rest use the button face colour. A 24-bit bitmap thus gets RGB(192, 192,
        // 192) as its key.
        if ((bpp > 8 && bpp < 32) || bKeepColorKey)
            list.SetTransparentColor(RGB(192, 192, 192));
        else if (bpp == 32 && gd.m_bIsOSAlphaBlendingSupport)
            list.SetTransparentColor(kNoButtonColor);
        else
            list.SetTransparentColor(gd.m_clrBtnFace);
        // A picture that is premultiplied already is left as it is.
        list.SetAutoCheckPremultiplied(TRUE);
        list.AddImage(bitmaps[i], TRUE, FALSE, bpp == 32 && gd.m_bIsOSAlphaBlendingSupport);
        if (m_bImagesDPIScaled && scale != 1.0) {
            list.SmoothResize(scale);
            // The layout has to follow the resized picture, so the size is read back instead of
            // computed.
            if (i == 0)
                m_sizeImage = list.GetImageSize();
        }
    }
    // With bAutoDestroy the caller gives up all four handles, and they are deleted after the lists
    // have been filled.
    if (bAutoDestroy)
        for (HBITMAP h : bitmaps)
            if (h)
                ::DeleteObject(h);
}

void CVizoButton::SetIconImage(HICON hIconNormal, BOOL bAutoDestroy, HICON hIconHot, BOOL bChecked,
                               HICON hIconDisabled, BOOL bAlpha, HICON hIconPushed)
{
    ClearImageSet(bChecked);
    m_nStdImageId = -1;
    if (!hIconNormal)
        return;
    m_bCustomCommandLinkImage = m_bCommandLink;
    const std::array<CVizoToolBarImages*, 4> lists = ImageSet(bChecked);
    const HICON icons[4] = {hIconNormal, hIconHot, hIconDisabled, hIconPushed};
    for (int i = 0; i < 4; ++i) {
        if (!icons[i])
            continue;
        const SIZE size = CVizoGlobalUtils::GetIconSize(icons[i]);
        if (size.cx <= 0 || size.cy <= 0)
            continue;
        if (i == 0)
            m_sizeImage = size;
        lists[i]->SetImageSize(size);
        // Icons without an alpha channel need a colour key to drop their background.
        if (!bAlpha)
            lists[i]->SetTransparentColor(VIZOGetGlobalData().m_clrBtnFace);
        lists[i]->AddIcon(icons[i], bAlpha);
    }
    if (bAutoDestroy)
        for (HICON h : icons)
            if (h)
                ::DestroyIcon(h);
}

void CVizoButton::SetStdImage(int nImageID, int nStateNormal, int nDisabledImageID, int nStateDisabled, int nStateHot,
                              int nStatePushed)
{
    // Stock images and the lists exclude each other, so the lists are emptied first. A negative
    // hot, pushed or disabled state stands for "not given" and makes OnDrawImage fall back to
    // another one.
    ClearImages();
    m_nStdImageId = nImageID;
    m_nStdImageState = nStateNormal;
    m_nStdImageDisabledId = nDisabledImageID;
    m_nStdImageDisabledState = nStateDisabled;
    m_nStdImageHotState = nStateHot;
    m_nStdImagePushedState = nStatePushed;
    m_sizeImage = CVizoMenuImages::GetImageSize();
}

void CVizoButton::ScaleImages()
{
    if (m_bImagesDPIScaled)
        return;
    // Set before the tests below, so that pictures assigned later are scaled by SetImage. A second
    // call returns at once and cannot enlarge the lists twice.
    m_bImagesDPIScaled = TRUE;
    const double scale = VIZOGetGlobalData().GetDPIScale();
    if (scale == 1.0 || m_Image.GetCount() == 0)
        return;
    for (CVizoToolBarImages* p : {&m_Image, &m_ImageHot, &m_ImageDisabled, &m_ImagePushed, &m_ImageChecked,
                                  &m_ImageCheckedHot, &m_ImageCheckedDisabled, &m_ImageCheckedPushed})
        if (p->GetCount() > 0)
            p->SmoothResize(scale);
    // Buttons lay out by the normal image, so its new size replaces the old one.
    m_sizeImage = m_Image.GetImageSize();
}

void CVizoButton::LoadCommandLinkImage()
{
    // A picture set by the program is left alone; OnSetShield drops the flag first when it wants
    // the built-in glyph back.
    if (!m_bCommandLink || m_bCustomCommandLinkImage)
        return;
    ClearImageSet(FALSE);
    ClearImageSet(TRUE);
    // Stays at 0 if loading fails, and the button is then laid out without an image.
    m_sizeImage = CSize(0, 0);
    // The arrow (or the shield) is the toolkit's own SVG glyph list.
    CVizoVectorImageArray vectors;
    if (!CVizoSVGVectorImageSource().LoadList(MAKEINTRESOURCEW(m_bIsShield ? 17321u : 17328u), nullptr, vectors) ||
        !vectors[0])
        return;
    // One glyph is wanted, so the rest of the loaded list is cut off before the images are made.
    vectors.resize(1);
    const int side = CVizoGlobalUtils::ScaleByDPI(16);
    m_Image.SetImageSize(SIZE{side, side});
    if (m_Image.AddSVGImages(vectors) < 0)
        return;
    m_sizeImage = m_Image.GetImageSize();
}

// ---------------------------------------------------------------- setters

void CVizoButton::RepaintNow()
{
    // Paints at once instead of waiting for the next WM_PAINT, so a press or hover shows even
    // while the message queue is busy. Without a window there is nothing to do, and setters can
    // call this before creation.
    if (!GetSafeHwnd())
        return;
    Invalidate(TRUE);
    // A parent that has still to paint (a dialog coming into view, which
    // gives its first control the focus first) would draw its background
    // over a picture made now: the button then paints after it, in turn.
    if (CWnd* pParent = GetParent(); pParent != nullptr && ::GetUpdateRect(pParent->GetSafeHwnd(), nullptr, FALSE))
        return;
    UpdateWindow();
}

void CVizoButton::NotifyClicked()
{
    // Sent, not posted: the parent's handler runs to its end before this returns, and it may
    // destroy the button. Code that goes on afterwards has to test the window first.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CVizoButton::ApplyTooltipDescription()
{
    // Only the toolkit's own tooltip has a description; for another tooltip class, or none, the
    // cast gives null.
    if (auto* pVizo = DYNAMIC_DOWNCAST(CVizoToolTipCtrl, m_pToolTip))
        pVizo->SetDescription(m_strDescription);
}

void CVizoButton::SetTooltip(LPCTSTR lpszToolTipText, LPCTSTR lpszDescription)
{
    // Null text switches the tooltip off. Without a window the texts are just stored. Otherwise an
    // existing tooltip gets the new text, and a missing one is created.
    m_strDescription.Empty();
    if (!lpszToolTipText) {
        if (m_pToolTip && m_pToolTip->GetSafeHwnd())
            m_pToolTip->Activate(FALSE);
        m_strToolTip.Empty();
        return;
    }
    m_strToolTip = lpszToolTipText;
    if (lpszDescription)
        m_strDescription = lpszDescription;
    if (!GetSafeHwnd())
        return;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        m_pToolTip->UpdateTipText(m_strToolTip, this);
    } else {
        if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kButtonTooltipKind)) {
            // No tooltip now; the next text change tries again.
            CVizoTooltipManager::DeleteToolTip(m_pToolTip);
            return;
        }
        m_pToolTip->AddTool(this, m_strToolTip);
    }
    ApplyTooltipDescription();
    m_pToolTip->Activate(TRUE);
}

void CVizoButton::SetDrawText(BOOL bSet, BOOL bRedraw)
{
    m_bDrawText = bSet;
    if (bRedraw)
        RepaintNow();
}

void CVizoButton::SetFaceColor(COLORREF crFace, BOOL bRedraw, BOOL bOverlayStyle)
{
    m_clrFace = crFace;
    m_bFaceOverlay = bOverlayStyle;
    if (bRedraw)
        RepaintNow();
}

void CVizoButton::SetMouseCursorHand()
{
    m_hCursor = VIZOGetGlobalData().GetHandCursor();
}

CWnd* CVizoButton::GetWindowFromPoint(POINT pt)
{
    return CWnd::FromHandle(::WindowFromPoint(pt));
}

BOOL CVizoButton::IsBlockedByPopupMenu() const
{
    // No toolkit popup menu can be open over a button yet.
    return FALSE;
}

// Tells whether the default button should look like one. With bCheckFocus it gives way while
// another push button of the toolkit has the focus; check boxes and radio buttons do not take the
// role over.
BOOL CVizoButton::IsDefaultButtonActive(BOOL bCheckFocus) const
{
    if (!m_bDefaultButton)
        return FALSE;
    if (!bCheckFocus || !GetSafeHwnd())
        return TRUE;
    HWND hFocus = ::GetFocus();
    if (!hFocus || hFocus == m_hWnd)
        return TRUE;
    // Looks up objects already attached to the window, so a control of another kind gives null and
    // counts as no rival.
    auto* pOther = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(hFocus));
    if (pOther && !pOther->m_bRadioButton && !pOther->m_bCheckButton)
        return FALSE;
    return TRUE;
}

// Horizontal unit of the layout, called H in the drawing code; half of it separates image, text
// and border. At 150 percent 10 becomes 15.
int CVizoButton::GetImageHorzMargin() const
{
    return CVizoGlobalUtils::ScaleByDPI(10);
}

int CVizoButton::GetImageVertMargin() const
{
    return CVizoGlobalUtils::ScaleByDPI(5);
}

// ---------------------------------------------------------------- creation

void CVizoButton::DecodeButtonStyle(DWORD dwStyle)
{
    // The low four bits hold one button type, not separate flags, hence a switch. The type members
    // are set here and not reset, so what a program set beforehand stays.
    switch (dwStyle & 0x0F) {
    case BS_DEFPUSHBUTTON: m_bDefaultButton = TRUE; break;
    case BS_CHECKBOX: m_bCheckButton = TRUE; break;
    case BS_AUTOCHECKBOX: m_bCheckButton = m_bAutoCheck = TRUE; break;
    case BS_RADIOBUTTON: m_bRadioButton = TRUE; break;
    case BS_3STATE: m_bCheckButton = m_b3State = TRUE; break;
    case BS_AUTO3STATE: m_bCheckButton = m_b3State = m_bAutoCheck = TRUE; break;
    case BS_AUTORADIOBUTTON: m_bRadioButton = m_bAutoCheck = TRUE; break;
    case BS_DEFCOMMANDLINK:
        m_bDefaultButton = TRUE;
        [[fallthrough]];
    case BS_COMMANDLINK:
        m_bCommandLink = TRUE;
        m_nAlignStyle = 0;
        if (GetSafeHwnd()) {
            // For a window being attached, the system procedure still owns the note, and it has to
            // be fetched before the owner-draw type replaces the command link.
            const int nLen = static_cast<int>(::SendMessageW(m_hWnd, BCM_GETNOTELENGTH, 0, 0));
            if (nLen > 0) {
                // One character more than the length, for the terminating zero; cch carries the
                // whole buffer size.
                std::wstring buffer(static_cast<size_t>(nLen) + 1, L'\0');
                DWORD cch = static_cast<DWORD>(nLen + 1);
                ::SendMessageW(m_hWnd, BCM_GETNOTE, reinterpret_cast<WPARAM>(&cch),
                               reinterpret_cast<LPARAM>(buffer.data()));
                m_strNote = buffer.c_str();
            }
        }
        LoadCommandLinkImage();
        break;
    default: break;
    }
    // Push-like check and radio buttons look like push buttons and keep the alignment set in the
    // member.
    if ((m_bCheckButton || m_bRadioButton) && !(dwStyle & BS_PUSHLIKE)) {
        m_bIsLeftText = (dwStyle & BS_LEFTTEXT) != 0;
        // BS_CENTER is the left and right bits together, so centring has to be tested against the
        // full mask first. The member holds 0 for left, 1 for right and 2 for centre.
        const DWORD align = dwStyle & BS_CENTER;
        m_nAlignStyle = align == BS_CENTER ? 2 : align == BS_RIGHT ? 1 : 0;
    }
    // Looked up once for the whole process, as the static members are shared by all buttons.
    if (!m_bWinXPThemeWasChecked) {
        m_bWinXPThemeWasChecked = TRUE;
        // An application manifest asks for themed push buttons.
        HINSTANCE hInst = PlatformFindResourceHandle(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        m_bWinXPTheme = hInst && ::FindResourceW(hInst, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) != nullptr;
    }
}

// The style is decoded before it is rewritten, because the rewritten type no longer tells a check
// box from a push button.
BOOL CVizoButton::PreCreateWindow(CREATESTRUCT& cs)
{
    DecodeButtonStyle(cs.style);
    m_bDecodedAtCreate = TRUE;
    if (m_bCommandLink)
        cs.style &= ~kCommandLinkBits;
    // Clears the lowest bit and sets the owner-draw bits. BS_AUTOCHECKBOX, 3, becomes 0xB, the
    // owner-draw type. BS_AUTO3STATE, 6, keeps its bit 4 and becomes 0xF, and so does
    // BS_RADIOBUTTON, 4; OnPaint has to draw those two kinds itself.
    cs.style = (cs.style & ~1u) | kOwnerDrawBits;
    return CButton::PreCreateWindow(cs);
}

void CVizoButton::PreSubclassWindow()
{
    // The font is taken over first, since DecodeButtonStyle may already load images and the first
    // paint needs a font.
    CVizoGlobalUtils::UpdateFontFromParentDialog(this, m_hFont);
    OnFontChanged();
    // A window made by Create was decoded in PreCreateWindow.
    const BOOL bAttaching = !m_bDecodedAtCreate;
    if (bAttaching) {
        DecodeButtonStyle(GetStyle());
        // The window's procedure is still the system's here; its check
        // state is read before the owner-draw type hides it.
        const LRESULT check = ::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0);
        // An indeterminate box reports 2 and counts as checked as well; the second flag tells the
        // two apart.
        m_bChecked = check != 0;
        m_bIndeterminate = m_b3State && check == BST_INDETERMINATE;
        if (m_bCommandLink)
            ModifyStyle(kCommandLinkBits, 0);
        ModifyStyle(1, kOwnerDrawBits);
    }
    CButton::PreSubclassWindow();
}

// ---------------------------------------------------------------- accessibility

HRESULT CVizoButton::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // The owner-draw type hides the kind of button from the base class, so check and radio roles
    // are put in here. Other children and plain push buttons keep the base answer.
    const HRESULT hr = CButton::get_accRole(varChild, pvarRole);
    if (SUCCEEDED(hr) && pvarRole && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        if (m_bRadioButton) {
            pvarRole->vt = VT_I4;
            pvarRole->lVal = ROLE_SYSTEM_RADIOBUTTON;
        } else if (m_bCheckButton) {
            pvarRole->vt = VT_I4;
            pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
        }
    }
    return hr;
}

HRESULT CVizoButton::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const HRESULT hr = CButton::get_accState(varChild, pvarState);
    if (SUCCEEDED(hr) && pvarState && pvarState->vt == VT_I4 && varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        // While a three-state box is indeterminate, m_bChecked is TRUE too. The block below
        // therefore takes the checked bit out again and reports mixed alone.
        if (m_bChecked)
            pvarState->lVal |= STATE_SYSTEM_CHECKED;
        else
            pvarState->lVal &= ~STATE_SYSTEM_CHECKED;
        if (m_b3State && m_bIndeterminate) {
            pvarState->lVal &= ~STATE_SYSTEM_CHECKED;
            pvarState->lVal |= STATE_SYSTEM_MIXED;
        } else {
            pvarState->lVal &= ~STATE_SYSTEM_MIXED;
        }
    }
    return hr;
}

// ---------------------------------------------------------------- messages

void CVizoButton::DrawSelf(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // Built by hand, as no DRAWITEMSTRUCT comes with these paints.
    UINT state = 0;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    // The system procedure's focus state, not GetFocus: it is already clear
    // while the focus is being taken away, when this button repaints.
    if (SendMessage(BM_GETSTATE) & BST_FOCUS)
        state |= ODS_FOCUS;
    DoDrawItem(pDC, rectClient, state);
}

void CVizoButton::OnPaint()
{
    // These kinds are not owner-drawn by the system type bits they keep.
    if (m_b3State || (m_bRadioButton && !m_bAutoCheck) || m_bCommandLink) {
        // Three-state boxes and radio buttons without auto-check end up with type 0xF instead of
        // 0xB, so the system would send no WM_DRAWITEM for them.
        CPaintDC dc(this);
        DrawSelf(&dc);
        return;
    }
    // For the owner-draw type the system procedure answers with WM_DRAWITEM, which arrives in
    // DrawItem.
    Default();
}

LRESULT CVizoButton::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // The same kinds need the same detour when a caller asks for a picture in its own DC.
    if ((lParam & PRF_CLIENT) && (m_b3State || m_bCommandLink)) {
        if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
            DrawSelf(pDC);
        return 0;
    }
    return Default();
}

void CVizoButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (!lpDIS)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    DoDrawItem(pDC, CRect(lpDIS->rcItem), lpDIS->itemState);
}

void CVizoButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click is sent on the press and the press is not tracked: without m_bPushed the release
    // toggles nothing, and neither capture nor timer is started.
    if (m_bResponseOnButtonDown) {
        SetFocus();
        NotifyClicked();
        return;
    }
    // Three separate facts: the button looks pressed, the press began on it, and the pointer is
    // over it. Dragging out clears the first and keeps the second, so that dragging back can press
    // the button again.
    m_bPushed = m_bClickiedInside = m_bHighlighted = TRUE;
    // The system procedure takes the focus and the capture and arms its
    // click notification for the release.
    Default();
    // m_bCaptured mirrors the capture, so the other handlers know whether the button holds it and
    // has to give it back.
    if (!m_bCaptured) {
        if (::GetCapture() != m_hWnd)
            SetCapture();
        m_bCaptured = TRUE;
    }
    RepaintNow();
    // OnTimer repeats the click at this interval until the release or a cancel stops the timer. A
    // delay of 0 means no repeat.
    if (m_nAutoRepeatTimeDelay > 0)
        SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nAutoRepeatTimeDelay));
}

void CVizoButton::ToggleCheckByUser()
{
    if (m_b3State) {
        // unchecked -> checked -> indeterminate (still checked) -> unchecked
        if (!m_bChecked)
            m_bChecked = TRUE;
        else if (!m_bIndeterminate)
            m_bIndeterminate = TRUE;
        else
            m_bChecked = m_bIndeterminate = FALSE;
    } else if (m_bCheckButton) {
        m_bChecked = !m_bChecked;
    } else if (m_bRadioButton && !m_bChecked) {
        // A click can turn a radio button on but not off; it goes off when another one in the
        // group is chosen.
        m_bChecked = TRUE;
        UncheckRadioGroup();
    }
}

void CVizoButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Read before the next line clears the flags. A release after dragging out finds m_bPushed
    // FALSE and toggles nothing.
    const BOOL bClicked = m_bPushed && m_bClickiedInside && m_bHighlighted;
    m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;
    // The state changes before the parent hears of the click, so its handler already reads the new
    // check.
    if (bClicked && m_bAutoCheck)
        ToggleCheckByUser();
    // The handle is copied because a click handler may destroy the button; the tests after each
    // notification use the copy.
    HWND hWnd = m_hWnd;
    // A second click left over from OnLButtonDblClk, sent on release like a normal one.
    if (m_bDblClkPending) {
        m_bDblClkPending = FALSE;
        NotifyClicked();
    }
    if (!::IsWindow(hWnd))
        return;
    RepaintNow();
    // The system procedure sends BN_CLICKED from here if the press it armed ends inside the
    // button.
    Default();
    if (!::IsWindow(hWnd))
        return;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    m_bCaptured = FALSE;
    if (m_nAutoRepeatTimeDelay > 0)
        KillTimer(kAutoRepeatTimer);
    // The tip is hidden and its text set again, as the click may have changed it.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
        m_pToolTip->Pop();
        m_pToolTip->UpdateTipText(m_strToolTip, this);
        ApplyTooltipDescription();
    }
}

void CVizoButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPushed = m_bClickiedInside = m_bHighlighted = TRUE;
    RepaintNow();
    Default();
    // Buttons that want double clicks owe the parent one more click; OnLButtonUp pays it.
    if (m_bWasDblClk)
        m_bDblClkPending = TRUE;
    if (::GetCapture() == m_hWnd)
        m_bCaptured = TRUE;
}

void CVizoButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bHover = FALSE;
    const BOOL bLButton = (nFlags & MK_LBUTTON) != 0;
    // Without a pressed button, moves matter only for looks that change under the pointer: flat
    // styles and themes. The classic 3D button skips the tracking.
    if (bLButton || m_nFlatStyle != 0 || (m_bWinXPTheme && !m_bDontUseWinXPTheme)) {
        CRect rectClient;
        GetClientRect(rectClient);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // The second test notices another window lying over the button at that point, which the
        // client rectangle alone cannot tell.
        const BOOL bInside = rectClient.PtInRect(point) && ::WindowFromPoint(ptScreen) == m_hWnd;
        BOOL bChanged = FALSE;
        if (bInside) {
            m_bHover = TRUE;
            if (!m_bHighlighted) {
                m_bHighlighted = TRUE;
                bChanged = TRUE;
            }
            // Pressed again when the pointer is dragged back, but not if the press began on some
            // other control.
            if (bLButton && m_bClickiedInside && !m_bPushed) {
                m_bPushed = TRUE;
                bChanged = TRUE;
            }
            // While hovering, the capture is what brings the moves outside the button here;
            // without it the highlight would stay on after the pointer left.
            if (!m_bCaptured) {
                SetCapture();
                m_bCaptured = TRUE;
                RepaintNow();
            } else if (bChanged) {
                RepaintNow();
            }
        } else {
            if (bLButton) {
                // Dragged out with the button down: the pressed look goes, but the capture stays
                // until the release, so that dragging back works.
                bChanged = m_bPushed;
                m_bPushed = FALSE;
            } else {
                bChanged = m_bHighlighted;
                m_bHighlighted = FALSE;
            }
            // The pointer has left without a press, so the hover capture is given back at once;
            // holding it would keep the mouse from other windows.
            if (m_bCaptured && !bLButton) {
                ReleaseCapture();
                m_bCaptured = FALSE;
                RepaintNow();
            } else if (bChanged) {
                RepaintNow();
            }
        }
    }
    Default();
}

void CVizoButton::OnTimer(UINT_PTR nIDEvent)
{
    // Repeats pause while the pointer is dragged off the button and go on when it returns, as the
    // timer itself keeps running.
    if (nIDEvent == kAutoRepeatTimer && m_bPushed && m_bHighlighted)
        NotifyClicked();
    Default();
}

void CVizoButton::OnCancelMode()
{
    Default();
    // Something else, such as a dialog, takes over the mouse and the release will not come here,
    // so the press is dropped without a click.
    if (m_bCaptured) {
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        m_bCaptured = FALSE;
        m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
        RepaintNow();
    }
    KillTimer(kAutoRepeatTimer);
}

void CVizoButton::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    // A press cannot go on without the focus: the capture is released and the flags are cleared
    // before the repaint.
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    m_bCaptured = FALSE;
    m_bPushed = m_bClickiedInside = m_bHighlighted = m_bHover = FALSE;
    RepaintNow();
    // The default button hides its frame only for a focused push button, so these kinds losing the
    // focus change nothing for it.
    if (m_bDefaultButton || m_bCheckButton || m_bRadioButton)
        return;
    // A toolkit button that gets the focus redraws the default button in its own OnSetFocus, and a
    // default button repaints itself. Other targets leave the redraw to the line below.
    auto* pNew = pNewWnd ? DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(pNewWnd->GetSafeHwnd())) : nullptr;
    if (pNew && (pNew->m_bCheckButton || pNew->m_bRadioButton || pNew->m_bDefaultButton))
        return;
    RedrawDefaultButton();
}

void CVizoButton::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    // The default button may lose its frame now that this one has the focus, so it is repainted as
    // well.
    if (!m_bDefaultButton)
        RedrawDefaultButton();
    RepaintNow();
}

void CVizoButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        // A disabled window gets no mouse input, so the release that would clear these flags
        // cannot arrive.
        m_bPushed = m_bClickiedInside = m_bHighlighted = FALSE;
        if (::GetCapture() == m_hWnd)
            ReleaseCapture();
        m_bCaptured = FALSE;
    }
    RepaintNow();
    Default();
}

BOOL CVizoButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The own cursor is used over the client area; elsewhere, or without one, the system decides.
    if (m_hCursor) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rectClient;
        GetClientRect(rectClient);
        if (rectClient.PtInRect(pt)) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

UINT CVizoButton::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    // The owner-draw type hides the radio button from the dialog manager, which asks with this
    // message; the bit is put back by hand.
    if (m_bRadioButton)
        code |= DLGC_RADIOBUTTON;
    return code;
}

void CVizoButton::OnSize(UINT nType, int cx, int cy)
{
    m_bAutoToolTipPending = m_bAutoToolTip;
    Default();
}

void CVizoButton::OnDestroy()
{
    CVizoTooltipManager::DeleteToolTip(m_pToolTip);
    Default();
    // The button does not own its font. It forgets the handle here, so that a window created later
    // does not start with an old one.
    m_hFont = nullptr;
    OnFontChanged();
}

LRESULT CVizoButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The handle is stored and not copied, so the caller has to keep the font alive while the
    // button uses it. The low word of lParam asks for a repaint.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    OnFontChanged();
    if (LOWORD(lParam))
        RepaintNow();
    return 0;
}

LRESULT CVizoButton::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CVizoButton::OnGetCheck(WPARAM, LPARAM)
{
    // Tested first, because an indeterminate box has m_bChecked set too and would otherwise answer
    // as checked.
    if (m_b3State && m_bIndeterminate)
        return BST_INDETERMINATE;
    if (m_bCheckButton || m_bRadioButton)
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    return 0;
}

LRESULT CVizoButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    // Sets the state without telling the parent: 0 is unchecked, 1 checked, 2 indeterminate, and
    // other values change nothing.
    if (m_b3State) {
        switch (wParam) {
        case 0: m_bChecked = m_bIndeterminate = FALSE; break;
        case 1: m_bChecked = TRUE; m_bIndeterminate = FALSE; break;
        case 2: m_bChecked = m_bIndeterminate = TRUE; break;
        default: break;
        }
        RepaintNow();
    } else if (m_bCheckButton || m_bRadioButton) {
        const BOOL bCheck = wParam != 0;
        // An unchanged state returns without walking the group or repainting.
        if (m_bChecked != bCheck) {
            m_bChecked = bCheck;
            if (m_bRadioButton && m_bChecked)
                UncheckRadioGroup();
            RepaintNow();
        }
    }
    return 0;
}

LRESULT CVizoButton::OnGetImage(WPARAM wParam, LPARAM)
{
    if (wParam == IMAGE_BITMAP)
        return reinterpret_cast<LRESULT>(m_Image.GetImageWell());
    if (wParam == IMAGE_ICON)
        return m_Image.GetCount() > 0 ? reinterpret_cast<LRESULT>(m_Image.ExtractIcon(0)) : 0;
    return 0;
}

LRESULT CVizoButton::OnSetImage(WPARAM wParam, LPARAM lParam)
{
    // Replaces the normal picture of the unchecked set. The handle stays with the sender, as both
    // calls pass FALSE for destroying it.
    if (wParam == IMAGE_BITMAP)
        SetImage(reinterpret_cast<HBITMAP>(lParam), FALSE, nullptr, TRUE, FALSE);
    else if (wParam == IMAGE_ICON)
        SetIconImage(reinterpret_cast<HICON>(lParam), FALSE, nullptr, FALSE);
    return 0;
}

LRESULT CVizoButton::OnSetNote(WPARAM, LPARAM lParam)
{
    if (!m_bCommandLink)
        return 0;
    // A null pointer empties the note, after which the button is laid out as one without a note.
    if (lParam)
        m_strNote = reinterpret_cast<LPCWSTR>(lParam);
    else
        m_strNote.Empty();
    return 1;
}

LRESULT CVizoButton::OnGetNote(WPARAM wParam, LPARAM lParam)
{
    auto* pSize = reinterpret_cast<DWORD*>(wParam);
    auto* pBuffer = reinterpret_cast<LPWSTR>(lParam);
    if (!m_bCommandLink || !pSize || !pBuffer || *pSize == 0)
        return 0;
    // *pSize counts characters with the terminating zero. For the note "Hello", a size of 6 fits,
    // since 5 < 6, and gives 1. A size of 4 gets "Hel" and a zero, *pSize becomes 6, and the
    // answer is 0.
    const DWORD nLen = static_cast<DWORD>(m_strNote.GetLength());
    if (nLen < *pSize) {
        std::copy_n(m_strNote.GetString(), nLen, pBuffer);
        pBuffer[nLen] = L'\0';
        return 1;
    }
    // Too small: what fits, and the size it needs.
    std::copy_n(m_strNote.GetString(), *pSize - 1, pBuffer);
    pBuffer[*pSize - 1] = L'\0';
    *pSize = nLen + 1;
    return 0;
}

LRESULT CVizoButton::OnGetNoteLength(WPARAM, LPARAM)
{
    return m_bCommandLink ? m_strNote.GetLength() : 0;
}

LRESULT CVizoButton::OnSetShield(WPARAM, LPARAM lParam)
{
    if (!m_bCommandLink)
        return 0;
    // A custom picture would make LoadCommandLinkImage return early, so the flag is dropped before
    // the shield or arrow is loaded.
    m_bCustomCommandLinkImage = FALSE;
    m_bIsShield = lParam != 0;
    LoadCommandLinkImage();
    RepaintNow();
    return 1;
}

LRESULT CVizoButton::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    const BOOL bShow = wParam != 0;
    if (m_bShowKeyboardCues != bShow) {
        m_bShowKeyboardCues = bShow;
        if (lParam)
            RepaintNow();
    }
    return 0;
}

LRESULT CVizoButton::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoButton::OnSetControlBackStageMode(WPARAM, LPARAM)
{
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CVizoButton::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = static_cast<BOOL>(wParam);
    return 0;
}

LRESULT CVizoButton::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Concerns buttons that already have a tooltip, and only when the mask names their kind. The
    // tooltip is made anew and needs its text and description again.
    if (!m_pToolTip || !(wParam & kButtonTooltipKind))
        return 0;
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, kButtonTooltipKind)) {
        CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        return 0;
    }
    m_pToolTip->AddTool(this, m_strToolTip);
    ApplyTooltipDescription();
    return 0;
}

LRESULT CVizoButton::OnChangeVisualManager(WPARAM, LPARAM)
{
    // The glyph is made again for the new manager, unless the program supplied its own picture.
    if (m_bCommandLink && !m_bCustomCommandLinkImage)
        LoadCommandLinkImage();
    return 0;
}

// ---------------------------------------------------------------- keyboard and groups

BOOL CVizoButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip gets its mouse messages relayed from here, as the button's window receives them
    // and not the tip's.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() &&
        (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP)) {
        m_pToolTip->RelayEvent(pMsg);
        if (!m_strDescription.IsEmpty())
            ApplyTooltipDescription();
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        const UINT vk = static_cast<UINT>(pMsg->wParam);
        // Enter clicks the focused push button itself. Returning TRUE keeps the key from the
        // dialog, which would press its default button. Check and radio buttons let it through.
        if (vk == VK_RETURN && !m_bCheckButton && !m_bRadioButton && !IsBlockedByPopupMenu()) {
            NotifyClicked();
            return TRUE;
        }
        if (m_bAutoCheck && GetParent()) {
            // Toggled, painted, then notified, so the handler sees the new state. The key stops
            // here, or the system procedure would send a click of its own.
            if (vk == VK_SPACE && m_bCheckButton) {
                ToggleCheckByUser();
                RepaintNow();
                NotifyClicked();
                return TRUE;
            }
            // Left and up go back, right and down go on. When no other radio button can be chosen,
            // the key takes its normal way.
            if ((vk == VK_LEFT || vk == VK_UP) && SelectNextRadio(FALSE))
                return TRUE;
            if ((vk == VK_RIGHT || vk == VK_DOWN) && SelectNextRadio(TRUE))
                return TRUE;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

BOOL CVizoButton::SelectNextRadio(BOOL bForward)
{
    if (!m_bRadioButton || IsBlockedByPopupMenu())
        return FALSE;
    CWnd* pParent = GetParent();
    if (!pParent)
        return FALSE;
    // Bounded by the number of siblings: the walk stops on coming back here.
    HWND hStart = m_hWnd;
    HWND hWnd = hStart;
    CVizoButton* pFound = nullptr;
    for (int guard = 0; guard < 10000; ++guard) {
        CWnd* pNext = pParent->GetNextDlgGroupItem(CWnd::FromHandle(hWnd), !bForward);
        // The walk ends on coming back to the start, or when the group offers no further window;
        // the guard count limits it should the group not lead back.
        if (!pNext || pNext->GetSafeHwnd() == hStart || pNext->GetSafeHwnd() == hWnd)
            break;
        hWnd = pNext->GetSafeHwnd();
        auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(hWnd));
        // Hidden and disabled buttons, and controls that are not radio buttons of the toolkit, are
        // passed over.
        if (pButton && pButton->m_bRadioButton && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd)) {
            pFound = pButton;
            break;
        }
    }
    // FALSE leaves the key unhandled, as there is no choice to change.
    if (!pFound || pFound == this || pFound->m_bChecked)
        return FALSE;
    // Checking comes first: OnSetCheck clears the rest of the group, so when the focus moves and
    // the parent is told, one button is on.
    pFound->SendMessage(BM_SETCHECK, 1);
    pFound->SetFocus();
    pFound->NotifyClicked();
    return TRUE;
}

void CVizoButton::UncheckRadioGroup()
{
    CWnd* pParent = GetParent();
    if (!pParent || !IsWindowEnabled() || !IsWindowVisible())
        return;
    // The tab stop moves along with the check, so that the Tab key enters the group at the chosen
    // button. It is added here only if another button gave it up.
    BOOL bTabStopRemoved = FALSE;
    HWND hWnd = m_hWnd;
    for (int guard = 0; guard < 10000; ++guard) {
        CWnd* pNext = pParent->GetNextDlgGroupItem(CWnd::FromHandle(hWnd), FALSE);
        if (!pNext || pNext->GetSafeHwnd() == m_hWnd || pNext->GetSafeHwnd() == hWnd)
            break;
        hWnd = pNext->GetSafeHwnd();
        auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(hWnd));
        // Other controls may stand between the radio buttons; the walk goes on past them.
        if (!pButton || !pButton->m_bRadioButton)
            continue;
        if (pButton->GetStyle() & WS_TABSTOP) {
            pButton->ModifyStyle(WS_TABSTOP, 0);
            bTabStopRemoved = TRUE;
        }
        if (pButton->m_bChecked) {
            pButton->m_bChecked = FALSE;
            pButton->RepaintNow();
        }
    }
    if (bTabStopRemoved)
        ModifyStyle(0, WS_TABSTOP);
}

void CVizoButton::RedrawDefaultButton()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    // Goes through the parent's direct children and stops at the first default button found.
    // Windows without an attached toolkit button are skipped.
    for (HWND h = ::GetWindow(pParent->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, CWnd::FromHandlePermanent(h));
        if (pButton && pButton->m_bDefaultButton) {
            pButton->RepaintNow();
            return;
        }
    }
}

// ---------------------------------------------------------------- painting

void CVizoButton::DrawParentBackground(CDC* pDC, CRect rect)
{
    VIZOGetGlobalData().DrawParentBackground(this, pDC, rect.IsRectEmpty() ? nullptr : &rect);
}

CSize CVizoButton::GetGlyphSize() const
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // The qualified call bypasses overrides of the active manager and gives the base size, to suit
    // the plain glyphs drawn without the visual manager style.
    return m_bVisualManagerStyle ? pVM->GetCheckBoxSize() : pVM->CVizoVisualManager::GetCheckBoxSize();
}

// Takes one of three paths for the background: a command link on its parent's background, a check
// or radio glyph beside its text, or a push button face. Each path narrows rect to the space left
// for the content, which OnDraw then fills.
void CVizoButton::DoDrawItem(CDC* pDCPaint, CRect rectClient, UINT itemState)
{
    if (!pDCPaint)
        return;
    CVizoMemDC memDC(*pDCPaint, rectClient);
    CDC* pDC = &memDC.GetDC();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD dwStyle = GetSafeHwnd() ? GetStyle() : 0;
    const BOOL bPushLike = (dwStyle & BS_PUSHLIKE) != 0;
    const BOOL bEnabled = !GetSafeHwnd() || IsWindowEnabled();
    CRect rect = rectClient;

    // While held down, a command link goes through the face path and looks like a pressed push
    // button.
    if (m_bCommandLink && !(m_bPushed && m_bHighlighted)) {
        // 1. A command link sits on the parent's background.
        DrawParentBackground(pDC, rectClient);
        if (m_bHighlighted)
            CVizoDrawManager(*pDC).DrawRect(rect, kNoButtonColor, gd.m_clrBarShadow);
        if (m_bDefaultButton)
            CVizoDrawManager(*pDC).DrawRect(rect, kNoButtonColor, pVM->GetLinkTextColor(this, TRUE));
        rect.DeflateRect(2, 2);
    } else {
        // Reset for each paint. OnDrawButtonFace may set it, and OnDraw then prefers it to the
        // default text colour.
        m_clrThemeText = kNoButtonColor;
        BOOL bClassic = m_bTransparent;
        if (!bClassic && (m_bCheckButton || m_bRadioButton) && !bPushLike) {
            // 3. The glyph path.
            DrawParentBackground(pDC, rectClient);
            CSize sizeGlyph = GetGlyphSize();
            int nGap = CVizoGlobalUtils::ScaleByDPI(2);
            double dblRatio = 1.0;
            if (m_hFont && IsFontObject(m_hFont)) {
                const int nDefault = FontHeight(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
                const int nOwn = FontHeight(m_hFont);
                // The glyph grows with a font more than one and a half times the default height.
                // With heights 22 and 11 the ratio is 2: a 13 pixel glyph becomes 26 - 2 = 24, and
                // a gap of 2 becomes 4.
                if (nDefault > 0 && static_cast<double>(nOwn) / nDefault > 1.5) {
                    dblRatio = static_cast<double>(nOwn) / nDefault;
                    sizeGlyph = CSize(static_cast<int>(sizeGlyph.cx * dblRatio) - 2,
                                      static_cast<int>(sizeGlyph.cy * dblRatio) - 2);
                    nGap = static_cast<int>(nGap * dblRatio + 0.5);
                }
            }
            CRect rectGlyph = rect;
            if (m_bIsLeftText)
                rectGlyph.left = rectGlyph.right - sizeGlyph.cx;
            else
                rectGlyph.right = rectGlyph.left + sizeGlyph.cx;
            // BS_VCENTER is the top and bottom bits together, so it serves as the mask. Top and
            // bottom placement count for multi-line buttons; the others centre the glyph.
            const DWORD vAlign = dwStyle & BS_VCENTER;
            if ((dwStyle & BS_MULTILINE) && vAlign != BS_VCENTER && vAlign == BS_BOTTOM) {
                rectGlyph.top = rectGlyph.bottom - sizeGlyph.cy;
            } else if ((dwStyle & BS_MULTILINE) && vAlign != BS_VCENTER && vAlign == BS_TOP) {
                rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
            } else {
                // Centred by whole pixels: in a row from 0 to 20, a glyph 13 high starts at 10 - 6
                // = 4 and ends at 17.
                rectGlyph.top = (rect.top + rect.bottom) / 2 - sizeGlyph.cy / 2;
                rectGlyph.bottom = rectGlyph.top + sizeGlyph.cy;
            }
            const BOOL bHighlighted = m_bHighlighted && bEnabled;
            const BOOL bPressed = IsPressed() && bHighlighted;
            if (dblRatio > 1.5)
                CheckMarkAccess::Set(pVM, TRUE, dblRatio);
            {
                CVizoDrawOnGlass glass(m_bOnGlass);
                if (m_bCheckButton) {
                    // State code for the drawing calls: 0 unchecked, 1 checked, 2 indeterminate.
                    const int nState = m_bChecked ? ((m_b3State && m_bIndeterminate) ? 2 : 1) : 0;
                    // Without the visual manager style DrawCheckBox is tried first; if it draws
                    // nothing and returns FALSE, the manager's own glyph is used.
                    if (m_bVisualManagerStyle ||
                        !pVM->DrawCheckBox(pDC, rectGlyph, bHighlighted, nState, bEnabled, bPressed))
                        pVM->OnDrawCheckBox(pDC, rectGlyph, nState, bHighlighted, bPressed, bEnabled);
                } else {
                    // Pressed shows the face-coloured well; only a checked button has the dot.
                    const BOOL bOn = m_bChecked;
                    if (m_bVisualManagerStyle ||
                        !pVM->DrawRadioButton(pDC, rectGlyph, bHighlighted, bOn, bEnabled, bPressed))
                        pVM->OnDrawRadioButton(pDC, rectGlyph, bOn, bHighlighted, bPressed, bEnabled);
                }
            }
            // The manager is shared by all controls, so the enlarged check mark must not outlast
            // this glyph.
            CheckMarkAccess::Set(pVM, FALSE, 1.0);
            if (m_bIsLeftText) {
                // With the text on the left the glyph sits at the right edge, and the gap is kept
                // on both sides of the text.
                rect.left += nGap;
                rect.right = rectGlyph.left - nGap;
            } else {
                rect.left = rectGlyph.right + nGap;
            }
        } else {
            BOOL bFaceDrawn = FALSE;
            if (!bClassic && m_bVisualManagerStyle) {
                // 4. The visual manager draws the face and its borders.
                bFaceDrawn = pVM->OnDrawButtonFace(pDC, rect, this, m_clrThemeText);
                if (bFaceDrawn) {
                    // An own face colour is put on top of the drawn face, on displays with more
                    // than 256 colours.
                    if (m_clrFace != kNoButtonColor && gd.m_nBitsPerPixel > 8) {
                        const BOOL bActive = m_bHighlighted || IsPressed() || m_bChecked || (itemState & ODS_FOCUS);
                        CRect rectFace = rect;
                        if (m_bFaceOverlay) {
                            if (bActive)
                                rectFace.DeflateRect(2, 2);
                            else if (m_bOnGlass)
                                rectFace.DeflateRect(1, 1);
                            // The overlay tints the drawn face instead of covering it, so its
                            // shading and border stay visible.
                            CVizoDrawManager(*pDC).HighlightRect(rectFace, bActive ? 20 : 50, kNoButtonColor, 0,
                                                                 m_clrFace);
                        } else {
                            rectFace.DeflateRect(1, 1);
                            COLORREF clr = m_clrFace;
                            // Active buttons shift the colour: very light ones darken and others
                            // lighten, so the change shows at both ends of the scale.
                            if (bActive && !IsPressed())
                                clr = CVizoDrawManager::IsVeryLightColor(clr) ? CVizoDrawManager::ColorMakeDarker(clr, 0.1)
                                                                             : CVizoDrawManager::ColorMakeLighter(clr, 0.3);
                            pDC->FillSolidRect(rectFace, clr);
                        }
                    }
                    rect.DeflateRect(2, 2);
                }
            }
            if (!bFaceDrawn) {
                // 5. The classic face.
                OnFillBackground(pDC, rect);
                OnDrawBorder(pDC, rect, itemState);
            }
        }
    }
    // 6. The content, then the focus.
    OnDraw(pDC, rect, itemState);
    // Comes after the content, so that text and image do not cover the frame.
    if ((itemState & ODS_FOCUS) && !(itemState & ODS_NOFOCUSRECT) && m_bDrawFocus)
        OnDrawFocusRect(pDC, rect);
}

void CVizoButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // Transparency wins over an own face colour, and that over the system colour.
    if (m_bTransparent) {
        DrawParentBackground(pDC, rectClient);
    } else if (m_clrFace != kNoButtonColor) {
        pDC->FillSolidRect(rectClient, m_clrFace);
    } else {
        pDC->FillRect(rectClient, &VIZOGetGlobalData().m_brBtnFace);
    }
    // Marks a checked button that is not being held down; while held, the sunken border shows the
    // state instead.
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
        CVizoDrawManager(*pDC).HighlightRect(rectClient);
}

void CVizoButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    // Style 3 has no border. The content still moves in by 2, as it does for the other styles, so
    // the layout does not depend on the style.
    if (m_nFlatStyle == 3) {
        rectClient.DeflateRect(2, 2);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    BOOL bThemed = FALSE;
    if (m_bWinXPTheme && !m_bDontUseWinXPTheme)
        bThemed = CVizoVisualManager::GetActive()->OnDrawThemedPushButton(pDC, rectClient, this, static_cast<int>(uiState));
    // Sunken when held with the pointer over it, when the system reports it selected, or when
    // checked.
    const BOOL bPushedLook = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked;
    CRect rect = rectClient;
    if (bPushedLook) {
        if (!bThemed) {
            pDC->Draw3dRect(rect, gd.m_clrBtnDkShadow, gd.m_clrBtnHilite);
            rect.DeflateRect(1, 1);
            if (m_nFlatStyle != 1)
                pDC->Draw3dRect(rect, gd.m_clrBtnShadow, gd.m_clrBtnLight);
        }
        rectClient.DeflateRect(2, 2);
        // A classic pressed button moves its content by the push offset, as if it sank. Themed
        // faces show the press in their colours, except in high contrast mode.
        if (!m_bWinXPTheme || m_bDontUseWinXPTheme || gd.IsHighContrastMode()) {
            rectClient.left += m_sizePushOffset.cx;
            rectClient.top += m_sizePushOffset.cy;
        }
    } else {
        // Style 1 gets a single raised line, and only under the pointer. Style 2 keeps one line
        // and gains the inner one under the pointer. Style 0 has both lines at all times.
        if (!bThemed && !(m_nFlatStyle == 1 && !m_bHighlighted)) {
            pDC->Draw3dRect(rect, gd.m_clrBtnHilite, gd.m_clrBtnDkShadow);
            rect.DeflateRect(1, 1);
            if (m_nFlatStyle == 0 || (m_nFlatStyle == 2 && m_bHighlighted))
                pDC->Draw3dRect(rect, gd.m_clrBtnLight, gd.m_clrBtnShadow);
        }
        rectClient.DeflateRect(2, 2);
    }
}

CFont* CVizoButton::SelectFont(CDC* pDC)
{
    // The owner may have deleted the font since WM_SETFONT. The stale handle is dropped and the
    // default GUI font is used. The return value is the font the caller has to select back.
    if (m_hFont && !IsFontObject(m_hFont)) {
        m_hFont = nullptr;
        OnFontChanged();
    }
    if (m_hFont)
        return pDC->SelectObject(CFont::FromHandle(m_hFont));
    return pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
}

CString CVizoButton::GetDisplayText() const
{
    CString strText;
    if (m_bDrawText && GetSafeHwnd())
        GetWindowText(strText);
    // A single space has the height of a text line, so a note without a caption still starts one
    // line down.
    if (!m_strNote.IsEmpty() && strText.IsEmpty())
        strText = L" ";
    // Shortcut underlines stay hidden until the system asks for them; the marks are then taken out
    // of the text altogether.
    if (!m_bShowKeyboardCues)
        VIZOGetGlobalUtils().StripMnemonics(strText);
    return strText;
}

void CVizoButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    // Image and text both start with the full rectangle and are then parted. Without text both
    // keep it, and an image alone ends up in the middle.
    CRect rectText = rect;
    CRect rectImage = rect;
    const CString strText = GetDisplayText();
    const int H = GetImageHorzMargin();
    const int V = GetImageVertMargin();
    const DWORD dwStyle = GetSafeHwnd() ? GetStyle() : 0;
    const BOOL bPushLike = (dwStyle & BS_PUSHLIKE) != 0;
    const BOOL bGlyphKind = (m_bCheckButton || m_bRadioButton) && !bPushLike;

    // 2. Image placement.
    if (m_sizeImage.cx != 0 && (!strText.IsEmpty() || m_bCommandLink)) {
        if (m_bTopImage) {
            rectImage.bottom = rectImage.top + V + m_sizeImage.cy;
            rectText.top = rectImage.bottom;
            rectText.bottom -= V;
        } else if (m_bRightImage) {
            rectText.right -= m_sizeImage.cx + H / 2;
            rectImage.left = rectText.right;
            rectImage.right -= H / 2;
        } else {
            // With H = 10 and an image 16 wide, the image box runs from 5 to 21 and the text
            // starts at 21.
            rectText.left += H / 2 + m_sizeImage.cx;
            rectImage.left += H / 2;
            rectImage.right = rectText.left;
            if (m_bCommandLink) {
                if (!strText.IsEmpty())
                    rectImage.top += V;
                // The arrow of a command link stays beside the caption at the top instead of being
                // centred over the height of the note.
                rectImage.bottom = rectImage.top + V + m_sizeImage.cy;
            }
        }
    }
    if (m_sizeImage.cx != 0) {
        // Half the spare room on each side. An image larger than its box gives a negative value
        // and would stick out evenly; the two virtual tests decide whether it starts at the box
        // edge instead.
        int dx = (rectImage.Width() - m_sizeImage.cx) / 2;
        int dy = (rectImage.Height() - m_sizeImage.cy) / 2;
        if (dy < 0 && IsVertImageOffsetClamped())
            dy = 0;
        if (dx < 0 && IsHorzImageOffsetClamped())
            dx = 0;
        rectImage.DeflateRect(dx, dy);
    } else {
        rectImage.SetRectEmpty();
    }

    // 3. Font and mode.
    CFont* pOldFont = SelectFont(pDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // 4.-6. The text format.
    UINT uiFormat = 0;
    const BOOL bMultiLine = (dwStyle & BS_MULTILINE) != 0;
    if (bGlyphKind && !bMultiLine) {
        uiFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
        if (m_nAlignStyle == 1)
            uiFormat |= DT_RIGHT;
        else if (m_nAlignStyle == 2)
            uiFormat |= DT_CENTER;
    } else {
        if (!bMultiLine) {
            // A caption with line breaks is drawn in several lines even without BS_MULTILINE, so
            // the single-line flag has to stay off.
            if (strText.Find(L'\n') >= 0 && m_strNote.IsEmpty()) {
                uiFormat = DT_END_ELLIPSIS;
                rectText.DeflateRect(0, V / 2);
            } else {
                uiFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
            }
        } else if (m_strNote.IsEmpty()) {
            uiFormat = DT_END_ELLIPSIS | DT_WORDBREAK;
            if (!bGlyphKind)
                rectText.DeflateRect(V / 2, V / 2);
            // DrawText centres vertically for single lines only. The height of the wrapped text is
            // therefore measured, and the rectangle is placed by hand.
            CRect rectCalc = rectText;
            pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            const int h = rectCalc.Height();
            const DWORD vAlign = dwStyle & BS_VCENTER;
            if (vAlign == BS_BOTTOM) {
                rectText.top = rectText.bottom - h;
            } else if (vAlign == BS_TOP) {
                rectText.bottom = rectText.top + h;
            } else {
                // In a rectangle 60 high, text of 26 starts (60 - 26) / 2 = 17 below the top.
                rectText.top = rectText.top + (rectText.Height() - h) / 2;
                rectText.bottom = rectText.top + h;
            }
        }
        if (GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL))
            uiFormat |= DT_RTLREADING;
        if (!bGlyphKind || bMultiLine) {
            if (m_nAlignStyle == 1) {
                uiFormat |= DT_RIGHT;
                if (!bGlyphKind)
                    rectText.right -= H / 2;
            } else if (m_nAlignStyle == 2) {
                uiFormat |= DT_CENTER;
            } else if (!bGlyphKind) {
                // Left-aligned text of a push button keeps half a margin from the border or the
                // image; check and radio text already has its gap from the glyph.
                rectText.left += H / 2;
            }
        }
    }
    // The branch for single-line check and radio text has not set the reading order yet.
    if (bGlyphKind && !bMultiLine && GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL))
        uiFormat |= DT_RTLREADING;

    // 7. Colour.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    COLORREF clrDefault = gd.m_clrBtnText;
    // Their text stands on the dialog's background and not on a button face, so the dialog's text
    // colour fits.
    if (bGlyphKind && m_bVisualManagerStyle)
        clrDefault = pVM->GetDialogTextColor(GetParent());
    COLORREF clrText = clrDefault;
    if ((uiState & ODS_DISABLED) && m_bGrayDisabled) {
        // The embossed look is a light copy one pixel down and right, with the grey text drawn
        // over it afterwards. Glass and notes go without.
        if (!m_bOnGlass && pVM->IsButtonDisabledTextEmbossed() && m_strNote.IsEmpty()) {
            CRect rectEmboss = rectText;
            rectEmboss.OffsetRect(1, 1);
            pDC->SetTextColor(gd.m_clrBtnHilite);
            OnDrawText(pDC, rectEmboss, strText, uiFormat, uiState);
        }
        clrText = m_bVisualManagerStyle ? pVM->GetDisabledTextColor() : gd.m_clrGrayedText;
    } else if (m_bCommandLink) {
        clrText = pVM->GetLinkTextColor(this, m_bHighlighted);
    } else if (m_clrThemeText != kNoButtonColor) {
        clrText = m_clrThemeText;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);

    // 8. Text, image, font back.
    OnDrawText(pDC, rectText, strText, uiFormat, uiState);
    if (!rectImage.IsRectEmpty())
        OnDrawImage(pDC, rectImage, uiState);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CVizoButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT uiState)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF clrGlass = (!GetSafeHwnd() || IsWindowEnabled()) ? gd.m_clrBarText : gd.m_clrGrayedText;
    const int V = GetImageVertMargin();
    CFont* pOldFont = nullptr;
    UINT uiFormat = uiDTFlags;
    CRect rectText = rect;
    int nTextHeight = 0;
    // Caption and note use different fonts: the caption is drawn in the global tooltip font, and
    // the note below in the button's own font, which is selected back before it.
    if (!m_strNote.IsEmpty() || m_bCommandLink) {
        pOldFont = pDC->SelectObject(&gd.m_fontTooltip);
        uiFormat &= ~DT_VCENTER;
        // The caption of a command link may wrap, so the flags that hold it to one centred line
        // are removed.
        if (m_bCommandLink && !strText.IsEmpty())
            uiFormat = (uiFormat & ~(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
        CRect rectCalc = rect;
        // Measured with the flags it is drawn with; the height tells where the note begins.
        pDC->DrawText(strText, rectCalc, uiFormat | DT_CALCRECT);
        nTextHeight = rectCalc.Height();
    }
    if (m_bOnGlass)
        pVM->OnDrawTextOnGlass(pDC, strText, rectText, uiFormat, 6, clrGlass);
    else
        pDC->DrawText(strText, rectText, uiFormat);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    if (!m_strNote.IsEmpty()) {
        CRect rectNote = rect;
        // With a margin of 5 and a caption 16 high, the note starts 21 below the top.
        rectNote.top += V + nTextHeight;
        rectNote.right -= CVizoGlobalUtils::ScaleByDPI(2);
        rectNote.bottom -= CVizoGlobalUtils::ScaleByDPI(4);
        // A note has no shortcut, so its ampersands are shown as they stand. It wraps and ends
        // with an ellipsis if the room runs out.
        const UINT uiNoteFormat = (uiDTFlags & ~DT_SINGLELINE) | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
        if (m_bOnGlass)
            pVM->OnDrawTextOnGlass(pDC, m_strNote, rectNote, uiNoteFormat, 6, clrGlass);
        else
            pDC->DrawText(m_strNote, rectNote, uiNoteFormat);
    }
}

void CVizoButton::OnDrawImage(CDC* pDC, CRect rectImage, UINT uiState)
{
    const BOOL bDisabled = (uiState & ODS_DISABLED) && m_bGrayDisabled;
    // A stock image goes before the picture lists.
    if (m_nStdImageId >= 0) {
        int nId = m_nStdImageId;
        int nState = m_nStdImageState;
        if (bDisabled) {
            if (m_nStdImageDisabledId >= 0)
                nId = m_nStdImageDisabledId;
            if (m_nStdImageDisabledState >= 0)
                nState = m_nStdImageDisabledState;
        } else if (m_bPushed && m_bHighlighted) {
            // A pressed button without a picture of its own uses the hot state, and without that
            // the normal one.
            if (m_nStdImagePushedState >= 0)
                nState = m_nStdImagePushedState;
            else if (m_nStdImageHotState >= 0)
                nState = m_nStdImageHotState;
        } else if (m_bHighlighted && m_nStdImageHotState >= 0) {
            nState = m_nStdImageHotState;
        }
        CVizoMenuImages::Draw(pDC, nId, rectImage.TopLeft(),
                              static_cast<CVizoMenuImages::IMAGE_STATE>(std::max(0, nState)));
        return;
    }
    const BOOL bPushed = m_bPushed && m_bHighlighted;
    // Picks the best filled list for the state: disabled, then pushed, then hot. Lists that are
    // empty are passed over, down to the normal one.
    auto pick = [&](CVizoToolBarImages& normal, CVizoToolBarImages& hot, CVizoToolBarImages& disabled,
                    CVizoToolBarImages& pushed) -> CVizoToolBarImages* {
        if (bDisabled && disabled.GetCount() > 0)
            return &disabled;
        if (bPushed && pushed.GetCount() > 0)
            return &pushed;
        if (m_bHighlighted && hot.GetCount() > 0)
            return &hot;
        return &normal;
    };
    CVizoToolBarImages* pChecked = pick(m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled, m_ImageCheckedPushed);
    CVizoToolBarImages* pNormal = pick(m_Image, m_ImageHot, m_ImageDisabled, m_ImagePushed);
    CVizoToolBarImages* pImages = nullptr;
    BOOL bHasDisabled = FALSE;
    // The checked set counts only if its chosen list holds a picture; a checked button without one
    // shows the normal set.
    if (m_bChecked && pChecked->GetCount() > 0) {
        pImages = pChecked;
        bHasDisabled = m_ImageCheckedDisabled.GetCount() > 0;
    } else if (pNormal->GetCount() > 0) {
        pImages = pNormal;
        bHasDisabled = m_ImageDisabled.GetCount() > 0;
    }
    if (!pImages)
        return;
    CVizoDrawState ds;
    pImages->PrepareDrawImage(ds);
    // The last argument asks for a greyed picture, needed when the button is disabled and no
    // disabled picture was supplied.
    pImages->Draw(pDC, rectImage.left, rectImage.top, 0, FALSE, bDisabled && !bHasDisabled);
    pImages->EndDrawImage(ds);
}

void CVizoButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const DWORD dwStyle = GetSafeHwnd() ? GetStyle() : 0;
    const BOOL bPushLike = (dwStyle & BS_PUSHLIKE) != 0;
    if (!(m_bCheckButton || m_bRadioButton) || bPushLike) {
        // Many visual styles show the focus in the face itself; then no frame is added, except for
        // command links and buttons of flat style 3.
        if (m_bVisualManagerStyle && !pVM->IsButtonFocusDrawn(nullptr) && !m_bCommandLink && m_nFlatStyle != 3)
            return;
        CRect rect = rectClient;
        rect.DeflateRect(1, 1);
        if (m_bOnGlass) {
            CVizoDrawManager(*pDC).DrawFocusRect(rect, RGB(127, 127, 127));
            return;
        }
        if (!m_bWinXPTheme || m_bDontUseWinXPTheme) {
            // On a classic face, a solid frame in the face colour goes under the dotted one.
            rect.DeflateRect(1, 1);
            CVizoDrawManager(*pDC).DrawRect(rect, kNoButtonColor,
                                            m_clrFace != kNoButtonColor ? m_clrFace : gd.m_clrBtnFace);
        }
        // DrawFocusRect combines its dots with what is on the screen and takes the DC's colours
        // into account. Black on white gives a dependable pattern, and the old colours are put
        // back.
        const COLORREF clrBk = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF clrText = pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(rect);
        pDC->SetBkColor(clrBk);
        pDC->SetTextColor(clrText);
        return;
    }
    // Check boxes and radio buttons: around the text.
    CString strText;
    if (GetSafeHwnd())
        GetWindowText(strText);
    if (strText.IsEmpty() && !m_strNote.IsEmpty())
        strText = L" ";
    RemoveAmpersands(strText);
    CFont* pOldFont = SelectFont(pDC);
    const int H = GetImageHorzMargin();
    CRect rect = rectClient;
    // Repeats the measuring and the vertical placement of OnDraw, so the frame meets the wrapped
    // text; a change there has to be made here too.
    if (dwStyle & BS_MULTILINE) {
        CRect rectCalc = rectClient;
        pDC->DrawText(strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
        const int h = rectCalc.Height();
        const DWORD vAlign = dwStyle & BS_VCENTER;
        if (vAlign == BS_BOTTOM)
            rect.top = rect.bottom - h;
        else if (vAlign == BS_TOP)
            rect.bottom = rect.top + h;
        else {
            rect.top += (rect.Height() - h) / 2;
            rect.bottom = rect.top + h;
        }
        rect.left = rectClient.left - 1;
        rect.right = rect.left + rectCalc.Width() + 1;
        if (vAlign != BS_BOTTOM)
            rect.bottom += 1;
    } else {
        CSize size = pDC->GetTextExtent(strText);
        // The image stands beside the text, so the frame takes in its width and the half margin
        // before it.
        if (m_sizeImage.cx > 0)
            size.cx += H / 2 + m_sizeImage.cx;
        if (m_nAlignStyle == 1)
            rect.left = rect.right - size.cx;
        else if (m_nAlignStyle == 2)
            rect.left += (rect.Width() - size.cx) / 2;
        rect.right = rect.left + size.cx;
        rect.top = rectClient.top + (rectClient.Height() - size.cy) / 2;
        rect.bottom = rect.top + size.cy;
        rect.InflateRect(2, 1);
    }
    // After growing by a pixel, the frame may not leave the button at top or bottom.
    rect.top = std::max(rect.top, rectClient.top);
    rect.bottom = std::min(rect.bottom, rectClient.bottom);
    pDC->SelectObject(pOldFont);
    CVizoDrawManager(*pDC).DrawFocusRect(rect, m_bVisualManagerStyle ? gd.m_clrBarText : gd.m_clrBtnText);
}

void CVizoButton::OnDrawGlyph(CDC* pDC, const CRect& rect, int nGlyphIndex, COLORREF clrGlyph)
{
    CVizoVisualManager::GetActive()->OnDrawExplorerButtonImage(pDC, rect, nGlyphIndex, clrGlyph);
}

CSize CVizoButton::SizeToContent(BOOL bCalcOnly)
{
    // Measures the text as it is displayed, so hidden shortcut marks do not count. The sums below
    // mirror the margins used in OnDraw.
    CString strText = GetDisplayText();
    const int H = GetImageHorzMargin();
    const int V = GetImageVertMargin();
    CClientDC dc(this);
    CFont* pOldFont = SelectFont(&dc);
    CRect rectClient;
    GetClientRect(rectClient);
    CSize sizeText;
    if (m_strNote.IsEmpty()) {
        // A text extent ignores line breaks, so captions with several lines are measured with
        // DrawText.
        if (strText.Find(L'\n') < 0) {
            sizeText = dc.GetTextExtent(strText);
        } else {
            CRect rectCalc = rectClient;
            dc.DrawText(strText, rectCalc, DT_CALCRECT);
            sizeText = rectCalc.Size();
        }
    } else {
        // The caption of a button with a note is measured in the tooltip font, as OnDrawText uses
        // it.
        CFont* pPrev = dc.SelectObject(&VIZOGetGlobalData().m_fontTooltip);
        const CSize sizeMain = dc.GetTextExtent(strText);
        dc.SelectObject(pPrev);
        CRect rectNote = rectClient;
        // The note wraps at the present client width, so the result depends on how wide the button
        // is when this is called.
        dc.DrawText(m_strNote, rectNote, DT_CALCRECT | DT_WORDBREAK);
        sizeText.cx = std::max(sizeMain.cx, static_cast<LONG>(rectNote.Width()));
        sizeText.cy = V + sizeMain.cy + rectNote.Height();
    }
    dc.SelectObject(pOldFont);

    CSize size;
    if (m_bTopImage) {
        size.cx = std::max(m_sizeImage.cx, sizeText.cx) + H + (sizeText.cx > 0 ? H : 0);
        size.cy = m_sizeImage.cy + 2 * V + sizeText.cy + (sizeText.cy > 0 ? V : 0);
    } else {
        // With H = 10, V = 5, a 16 by 16 image and text 60 by 13, the button becomes 10 + 16 + 60
        // + 10 = 96 wide and 16 + 10 = 26 high. Without text its right margin falls away.
        size.cx = H + m_sizeImage.cx + sizeText.cx + (sizeText.cx > 0 ? H : 0);
        size.cy = std::max(m_sizeImage.cy, sizeText.cy) + 2 * V;
    }
    // Check and radio buttons that are not push-like need room for the glyph and one more margin.
    if ((m_bCheckButton || m_bRadioButton) && !(GetStyle() & BS_PUSHLIKE)) {
        const CSize sizeGlyph = GetGlyphSize();
        size.cx += H + sizeGlyph.cx;
        size.cy = std::max(size.cy, sizeGlyph.cy);
    }
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}
