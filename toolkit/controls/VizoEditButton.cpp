// The edit's non-client button in its modes: a labelled button, the
// calculator button with its character filter and popup, and search mode
// (a search glyph while empty, a clear button once there is text).
#include "VizoEdit.h"

#include "DC.h"
#include "VizoCalculator.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "WinKeys.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cwctype>

namespace {

// The clear glyph's own colour, recoloured for the normal and hot button.
constexpr COLORREF kClearGlyphColor = RGB(0x52, 0x6F, 0x99);
// The ink of the themed glyphs.
constexpr COLORREF kThemedGlyphColor = RGB(0, 0, 0);
// Pixels in this magenta are transparent in the default button strip; the single glyphs use the
// button-face colour instead.
constexpr COLORREF kDefaultImagesTransparent = RGB(255, 0, 255);
// Default images: 0 page, 1 folder, 2 calculator, 3 drop-down arrow.
constexpr int kCalculatorImage = 2;

// High-colour glyphs need the option and a display deeper than 15 bits.
BOOL UseHiColorImages()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel > 15;
}

// Loads one glyph in the depth the display allows and scales it to the DPI. On FALSE nothing was
// scaled, and UpdateSearchImages stops before it copies or recolours anything.
BOOL LoadSingleGlyph(CVizoToolBarImages& images, UINT nHiColorId, UINT nId)
{
    images.SetTransparentColor(VIZOGetGlobalData().m_clrBtnFace);
    if (!images.Load(UseHiColorImages() ? nHiColorId : nId, VIZOGetToolkitResourceModule()))
        return FALSE;
    images.SetSingleImage(FALSE);
    CVizoGlobalUtils::ScaleImagesByDPI(images);
    return TRUE;
}

// Messages after which the text may have become empty or not.
bool ChangesText(UINT message)
{
    // A message that changes the text but is not listed here does not refresh the search glyph
    // through OnButtonMessage. WM_KEYDOWN is needed beside WM_CHAR because the Delete key produces
    // no character.
    switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_REPLACESEL:
    case EM_UNDO:
        return true;
    default:
        return false;
    }
}

} // namespace

// The vectors and the format are copied, so the caller need not keep them; null leaves them empty.
// They reach the calculator when OnBrowse creates the popup, so a call made while one is open
// takes effect at the next opening. The layout runs last, with the mode and images already set.
void CVizoEdit::EnableCalculatorButton(const std::vector<CString>* plstAdditionalCommands,
                                       const std::vector<UINT>* plstExtCommands, LPCTSTR lpszDisplayFormat)
{
    m_nBrowseMode = 2;
    m_strLabel.Empty();
    m_lstCalcAdditionalCommands = plstAdditionalCommands ? *plstAdditionalCommands : std::vector<CString>();
    m_lstCalcExtCommands = plstExtCommands ? *plstExtCommands : std::vector<UINT>();
    m_strCalcDisplayFormat = lpszDisplayFormat ? lpszDisplayFormat : L"";
    LoadDefaultButtonImages();
    OnChangeLayout();
}

void CVizoEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    m_bSearchMode = bEnable;
    if (bEnable) {
        SetPrompt(lpszPrompt, clrPrompt, FALSE);
        // The magnifier is loaded when its list is empty. Switching search mode off empties the
        // lists, so switching it on again loads fresh images.
        if (m_ImageSearch.GetCount() == 0)
            LoadSingleGlyph(m_ImageSearch, IDB_VIZO_SEARCH_GLYPH_HC, IDB_VIZO_SEARCH_GLYPH);
        UpdateSearchImages();
    } else {
        for (CVizoToolBarImages* p : {&m_ImageSearch, &m_ImageClear, &m_ImageClearNormal, &m_ImageClearHot})
            p->Clear();
    }
    // Search mode works through the ordinary browse button, because OnButtonMessage ignores the
    // mouse while m_nBrowseMode is 0. The label is a fallback, drawn when no glyph is available.
    EnableBrowseButton(bEnable, L"...");
    if (GetSafeHwnd())
        ReadTextEmpty();
    if (bRedraw && GetSafeHwnd())
        RedrawFrame();
}

// Search mode takes precedence over the calculator. The answer rests on the cached m_bTextIsEmpty,
// not on the window's text, so ReadTextEmpty must have run since the last change.
int CVizoEdit::GetButtonGlyph() const
{
    if (m_bSearchMode)
        return m_bTextIsEmpty ? GlyphSearch : GlyphClear;
    return m_nBrowseMode == 2 ? GlyphCalculator : GlyphNone;
}

void CVizoEdit::ClearButtonImages()
{
    for (CVizoToolBarImages* p : {&m_ImageBrowse, &m_ImageBrowseThemed, &m_ImageBrowseThemedHot})
        p->Clear();
}

void CVizoEdit::EnableThemedButtonImages(BOOL bEnable)
{
    m_bThemedButtonImages = bEnable;
    if (bEnable) {
        UpdateThemedButtonImages();
    } else {
        m_ImageBrowseThemed.Clear();
        m_ImageBrowseThemedHot.Clear();
    }
    RedrawFrame();
}

void CVizoEdit::LoadDefaultButtonImages()
{
    // Emptying the themed copies too is what makes UpdateThemedButtonImages rebuild them below;
    // with a filled list it would return early.
    ClearButtonImages();
    m_ImageBrowse.SetImageSize(CSize(16, 15));
    m_ImageBrowse.SetTransparentColor(kDefaultImagesTransparent);
    if (m_ImageBrowse.Load(UseHiColorImages() ? IDB_VIZO_EDIT_BUTTONS_HC : IDB_VIZO_EDIT_BUTTONS,
                           VIZOGetToolkitResourceModule()))
        m_sizeImage = CVizoGlobalUtils::ScaleImagesByDPI(m_ImageBrowse);
    UpdateThemedButtonImages();
    m_bDefaultImage = TRUE;
}

void CVizoEdit::SetDefaultBrowseImage(BOOL bOn)
{
    if (bOn) {
        if (m_nBrowseMode != 0)
            LoadDefaultButtonImages();
    } else {
        ClearButtonImages();
        m_sizeImage = CSize(0, 0);
        // With the flag off, OnDrawBrowseButton uses image 0 even in calculator mode, instead of
        // index 2 of the built-in strip.
        m_bDefaultImage = FALSE;
    }
    RedrawFrame();
}

void CVizoEdit::UpdateThemedButtonImages(BOOL bForce)
{
    // The look's colours are baked into the copies, so a filled list is kept as it is. After a
    // change of colours the caller has to pass bForce.
    if (m_ImageBrowseThemed.GetCount() > 0 && !bForce && m_bThemedButtonImages)
        return;
    m_ImageBrowseThemed.Clear();
    m_ImageBrowseThemedHot.Clear();
    if (!m_bThemedButtonImages || m_ImageBrowse.GetCount() == 0)
        return;
    m_ImageBrowseThemed.SetImageSize(CSize(16, 15));
    if (!m_ImageBrowseThemed.Load(IDB_VIZO_EDIT_BUTTON_THEMED, VIZOGetToolkitResourceModule()))
        return;
    m_sizeImage = CVizoGlobalUtils::ScaleImagesByDPI(m_ImageBrowseThemed);
    COLORREF clrNormal = 0, clrHot = 0, clrText = 0;
    GetButtonGlyphColors(clrNormal, clrHot, clrText);
    // The hot copy must be taken before the first recolouring. Afterwards the black ink has been
    // replaced, and the second shift would find nothing to change.
    m_ImageBrowseThemed.CopyTo(m_ImageBrowseThemedHot);
    m_ImageBrowseThemed.ShiftImageColors(kThemedGlyphColor, clrNormal);
    m_ImageBrowseThemedHot.ShiftImageColors(kThemedGlyphColor, clrHot);
}

void CVizoEdit::UpdateSearchImages(BOOL bForce)
{
    // As with the themed button images, the colours are baked in and bForce is needed to renew
    // them. OnDrawBrowseButton calls this at each drawing of the cross, so the early return also
    // keeps painting cheap.
    if (m_ImageClear.GetCount() > 0 && !bForce)
        return;
    for (CVizoToolBarImages* p : {&m_ImageClear, &m_ImageClearNormal, &m_ImageClearHot})
        p->Clear();
    if (!LoadSingleGlyph(m_ImageClear, IDB_VIZO_CLEAR_GLYPH_HC, IDB_VIZO_CLEAR_GLYPH))
        return;
    // Both copies are taken while the cross still has its own colour; the dark-look shift below
    // changes m_ImageClear, and later copies could no longer be recoloured.
    m_ImageClear.CopyTo(m_ImageClearNormal);
    m_ImageClear.CopyTo(m_ImageClearHot);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // A dark look: the plain cross takes the look's prompt colour.
    if (m_bVisualManagerStyle && pVM && CVizoDrawManager::IsLightColor(VIZOGetGlobalData().m_clrBarText))
        m_ImageClear.ShiftImageColors(kClearGlyphColor, pVM->GetEditPromptTextColor());
    COLORREF clrNormal = 0, clrHot = 0, clrText = 0;
    GetButtonGlyphColors(clrNormal, clrHot, clrText);
    m_ImageClearNormal.ShiftImageColors(kClearGlyphColor, clrNormal);
    m_ImageClearHot.ShiftImageColors(kClearGlyphColor, clrHot);
}

// Starts with defaults from the system colours and lets the visual manager replace the two glyph
// colours. FALSE therefore does not mean defaults: on a light background the glyph colours are the
// manager's, and just clrText stays black.
BOOL CVizoEdit::GetButtonGlyphColors(COLORREF& clrNormal, COLORREF& clrHot, COLORREF& clrText)
{
    clrNormal = VIZOGetGlobalData().m_clrGrayedText;
    clrHot = CVizoDrawManager::ColorMakeDarker(clrNormal, 0.2);
    clrText = 0;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!m_bVisualManagerStyle || !pVM)
        return FALSE;
    pVM->GetEditDropDownListColors(clrNormal, clrHot, this);
    LOGBRUSH lb{};
    pVM->GetEditBackgroundBrush(this).GetLogBrush(&lb);
    if (!CVizoDrawManager::IsDarkColor(lb.lbColor))
        return FALSE;
    clrText = RGB(255, 255, 255);
    return TRUE;
}

BOOL CVizoEdit::IsCalculatorChar(UINT nChar)
{
    if (nChar >= '0' && nChar <= '9')
        return TRUE;
    CString strText;
    GetWindowText(strText);
    // One decimal separator of either kind is allowed: with "1,5" in the field both a comma and a
    // point are refused.
    if (nChar == ',' || nChar == '.')
        return strText.Find(L',') < 0 && strText.Find(L'.') < 0;
    // A minus is accepted at position 0 alone, and a second one just when it replaces the whole
    // text. With "-5" and the caret at 0 it is refused; with both characters selected (0 to 2,
    // length 2) it is accepted.
    if (nChar == '-') {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        const BOOL bAllSelected = nStart == 0 && nEnd >= strText.GetLength();
        return nStart == 0 && (bAllSelected || strText.Find(L'-') < 0);
    }
    // Control characters pass, so Backspace (8) still reaches the edit, while letters and other
    // printable characters are refused.
    return !std::iswprint(static_cast<wint_t>(nChar));
}

void CVizoEdit::OnBrowse()
{
    // 1. search mode with text: the button clears it
    if (m_bSearchMode && !m_bTextIsEmpty) {
        // m_bTextIsEmpty has to be current before the redraw, since the drawing chooses between
        // magnifier and cross by it.
        SetWindowText(L"");
        m_bIsButtonHighlighted = FALSE;
        ReadTextEmpty();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // 2. the calculator opens, or closes when open
    if (m_nBrowseMode == 2) {
        // The button toggles: a second press closes the popup and returns without opening another.
        // The pointer is cleared here as well, whether or not the popup had a window to close.
        if (m_pCalcPopup) {
            if (m_pCalcPopup->GetSafeHwnd())
                m_pCalcPopup->SendMessage(WM_CLOSE);
            m_pCalcPopup = nullptr;
            return;
        }
        CString strText;
        GetWindowText(strText);
        double dblValue = 0.0;
        if (!strText.IsEmpty()) {
            // A decimal comma becomes a point before parsing, so "3,5" starts the calculator at
            // 3.5. Text that is no number starts it at 0.
            strText.Replace(L',', L'.');
            if (!CVizoCalculatorCore::ParseNumber(strText, dblValue))
                dblValue = 0.0;
        }
        auto* pPopup = new CVizoCalculatorPopup(dblValue, 0, this);
        CVizoCalculator& calc = pPopup->GetCalculator();
        if (!m_lstCalcAdditionalCommands.empty())
            calc.SetAdditionalCommands(m_lstCalcAdditionalCommands);
        if (!m_lstCalcExtCommands.empty())
            calc.SetExtendedCommands(m_lstCalcExtCommands);
        if (!m_strCalcDisplayFormat.IsEmpty())
            calc.SetDisplayFormat(m_strCalcDisplayFormat);
        CRect rect;
        GetWindowRect(rect);
        const BOOL bRTL = (GetExStyle() & 0x2000) != 0;
        // Set before Create, so code that runs during creation already finds the popup registered;
        // a failed Create takes it back below.
        m_pCalcPopup = pPopup;
        if (pPopup->Create(this, bRTL ? rect.right : rect.left, rect.bottom, nullptr, TRUE)) {
            // The popup's width is known once it exists, so it is created at the field's right
            // edge and then moved left by its own width. With the edge at 500 and a popup 180
            // wide, it ends up at 320.
            if (bRTL) {
                CRect rectPopup;
                pPopup->GetWindowRect(rectPopup);
                pPopup->SetWindowPos(nullptr, rect.right - rectPopup.Width(), rect.bottom, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            calc.SetFocus();
            return;
        }
        // Not opened: no popup, the edit keeps the focus.
        m_pCalcPopup = nullptr;
        if (!pPopup->GetSafeHwnd())
            delete pPopup;
    }
    // Also reached by a plain labelled button and by an empty search field: the base class then
    // just takes the focus, and derived edits override this for their own action.
    SetFocus();
}

void CVizoEdit::OnFillButton(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bEnabled = IsButtonEnabled();
    // The pressed fill belongs to themed images; otherwise the visual manager draws the pressed
    // face. An empty search field shows no pressed state, because its magnifier has nothing to
    // clear.
    const BOOL bActive = m_bThemedButtonImages && m_bIsButtonPressed && bEnabled && !(m_bSearchMode && m_bTextIsEmpty);
    if (m_bOnGlass) {
        CVizoDrawManager(*pDC).DrawRect(rect, bActive ? gd.m_clrBtnShadow : bEnabled ? gd.m_clrWindow : gd.m_clrBtnFace,
                                        static_cast<COLORREF>(-1));
        return;
    }
    // The edit's own brush comes before the visual manager's, so the button matches a field with
    // its own colours.
    if (m_brBackground.GetSafeHandle()) {
        pDC->FillRect(rect, bActive && m_brBackgroundContrast.GetSafeHandle() ? &m_brBackgroundContrast : &m_brBackground);
        return;
    }
    if (m_bVisualManagerStyle && pVM) {
        CBrush& br = pVM->GetEditBackgroundBrush(this);
        // A dark background is lightened and a light one darkened, so that the pressed state
        // stands out on both.
        if (bActive) {
            LOGBRUSH lb{};
            br.GetLogBrush(&lb);
            pDC->FillSolidRect(rect, CVizoDrawManager::IsDarkColor(lb.lbColor)
                                         ? CVizoDrawManager::ColorMakeLighter(lb.lbColor, 0.5)
                                         : CVizoDrawManager::ColorMakeDarker(lb.lbColor, 0.1));
        } else {
            pDC->FillRect(rect, &br);
        }
        return;
    }
    if (bActive && pVM)
        pDC->FillSolidRect(rect, pVM->GetHighlightGradientColor(TRUE));
    else
        pDC->FillRect(rect, bEnabled ? &gd.m_brWindow : &gd.m_brBtnFace);
}

// Centred; a greyed glyph never starts left of or above the button.
void CVizoEdit::DrawButtonImage(CDC* pDC, CVizoToolBarImages& images, int nIndex, CRect rect, BOOL bDisabled)
{
    const SIZE size = images.GetImageSize();
    // With a button 20 wide at 100, a 16 wide image starts at 102. A 24 wide one would start at
    // 98, and the greyed form is moved to 100.
    int x = rect.left + (rect.Width() - size.cx) / 2;
    int y = rect.top + (rect.Height() - size.cy) / 2;
    if (bDisabled) {
        x = std::max<int>(x, rect.left);
        y = std::max<int>(y, rect.top);
    }
    if (m_bOnGlass)
        images.ConvertTo32Bits();
    CVizoDrawState ds;
    // Draw and EndDrawImage belong to a successful PrepareDrawImage; when it fails, nothing is
    // drawn.
    if (!images.PrepareDrawImage(ds))
        return;
    images.Draw(pDC, x, y, nIndex, FALSE, bDisabled);
    images.EndDrawImage(ds);
}

void CVizoEdit::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bEnabled = IsButtonEnabled();
    // 1. an empty search field: the magnifier on the field's own background
    if (m_bSearchMode && m_bTextIsEmpty && m_ImageSearch.GetCount() > 0) {
        OnFillButton(pDC, rect);
        DrawButtonImage(pDC, m_ImageSearch, 0, rect, !bEnabled);
        return;
    }
    // 2. the label colour
    COLORREF clrText = m_bVisualManagerStyle ? gd.m_clrBarText : gd.m_clrBtnText;
    if (!bEnabled && !gd.IsHighContrastMode())
        clrText = gd.m_clrGrayedText;
    // 3. the face: the theme's button, or a fill behind themed glyphs
    const BOOL bThemedFace = m_bThemedButtonImages && (m_bSearchMode || m_ImageBrowseThemed.GetCount() > 0) &&
                             !gd.IsHighContrastMode();
    if (!bThemedFace) {
        // The theme's states: 1 pressed, 2 hot, 0 otherwise (a disabled button is neither).
        const int state = !bEnabled ? 0 : bIsButtonPressed ? 1 : bIsButtonHot ? 2 : 0;
        // Without a visual manager, or when it returns FALSE, drawing ends here and neither glyph
        // nor label follows.
        if (!pVM || !pVM->OnDrawBrowseButton(pDC, rect, this, state, clrText))
            return;
    } else {
        OnFillButton(pDC, rect);
    }
    const BOOL bOffset = bIsButtonPressed && pVM && pVM->IsOffsetPressedButton();
    // 4. search mode with text: the cross
    if (m_bSearchMode) {
        UpdateSearchImages();
        // Without themed images the plain cross serves for all states; the recoloured copies are
        // used on the filled face.
        CVizoToolBarImages& images = !m_bThemedButtonImages ? m_ImageClear
                                     : (bIsButtonPressed || bIsButtonHot) ? m_ImageClearHot
                                                                          : m_ImageClearNormal;
        if (images.GetCount() > 0) {
            CRect rectImage = rect;
            if (bOffset)
                rectImage.OffsetRect(1, 1);
            DrawButtonImage(pDC, images, 0, rectImage, FALSE);
            return;
        }
    }
    // 5. a glyph, the themed one when there is one
    CVizoToolBarImages& images = (m_bThemedButtonImages && m_ImageBrowseThemed.GetCount() > 0)
                                     ? ((bIsButtonPressed || bIsButtonHot) ? m_ImageBrowseThemedHot : m_ImageBrowseThemed)
                                     : m_ImageBrowse;
    if (images.GetCount() > 0) {
        const int nImage = m_bDefaultImage && m_nBrowseMode == 2 ? kCalculatorImage : 0;
        CRect rectImage = rect;
        if (bOffset)
            rectImage.OffsetRect(1, 1);
        // The index is limited to the last image, so a list with a single image shows that one
        // when index 2 is asked for.
        DrawButtonImage(pDC, images, std::min(nImage, images.GetCount() - 1), rectImage, !bEnabled);
        return;
    }
    // 6. else the label
    if (m_strLabel.IsEmpty())
        return;
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    CRect rectText = rect;
    // The two steps together lift the label: a height of 0 to 20 becomes 2 to 18 and then 0 to 16,
    // which moves the centre from 10 to 8.
    rectText.DeflateRect(1, 2);
    rectText.OffsetRect(0, -2);
    if (bIsButtonPressed)
        rectText.OffsetRect(1, 1);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(m_strLabel, rectText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// TRUE means the message is finished and result is its answer; FALSE lets the edit's other
// handling go on.
BOOL CVizoEdit::OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Search mode: the glyph follows whether the field is empty.
    if (m_bSearchMode && !m_bInTextCheck && ChangesText(message)) {
        // The message is sent through WindowProc again so that the text can be compared before and
        // after. The flag keeps the inner pass out of this branch, which would otherwise recurse
        // without end; the button handling below still sees the message there.
        m_bInTextCheck = TRUE;
        const BOOL bWasEmpty = GetWindowTextLength() == 0;
        result = WindowProc(message, wParam, lParam);
        m_bInTextCheck = FALSE;
        // The handler may have destroyed the window. A redraw is needed when emptiness changes:
        // typing "a" into an empty field causes one, going on to "ab" does not.
        if (GetSafeHwnd() && (GetWindowTextLength() == 0) != bWasEmpty) {
            ReadTextEmpty();
            RedrawFrame();
        }
        return TRUE;
    }
    // The calculator popup points at this edit: it closes first.
    if (message == WM_DESTROY && m_pCalcPopup) {
        // The link is cut on both sides before WM_CLOSE, so the closing popup does not reach back
        // into an edit that is being destroyed. FALSE then lets the normal WM_DESTROY handling
        // run.
        CVizoCalculatorPopup* pPopup = m_pCalcPopup;
        m_pCalcPopup = nullptr;
        pPopup->GetCalculator().DetachOwnerEdit();
        if (pPopup->GetSafeHwnd())
            pPopup->SendMessage(WM_CLOSE);
        return FALSE;
    }
    if (m_nBrowseMode == 0)
        return FALSE;
    // The casts to short keep the sign: on a monitor left of the primary one, a low word of 65526
    // means -10. ptClient holds for client messages; non-client ones carry screen coordinates and
    // need screenToClient.
    const CPoint ptClient(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const auto screenToClient = [this](LPARAM lp) {
        CPoint pt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        ScreenToClient(&pt);
        return pt;
    };
    switch (message) {
    case WM_NCHITTEST:
        if (m_rectBtnClient.PtInRect(screenToClient(lParam))) {
            // HTBORDER makes Windows report the button as non-client area, so its mouse messages
            // arrive as the WM_NC ones handled below.
            result = HTBORDER;
            return TRUE;
        }
        return FALSE;
    case WM_NCMOUSEMOVE:
        if (IsButtonEnabled() && !m_bIsButtonCaptured && m_rectBtnClient.PtInRect(screenToClient(lParam)) &&
            !m_bIsButtonHighlighted) {
            // The capture is needed to notice the mouse leaving: from here moves arrive as
            // WM_MOUSEMOVE, even outside the window. m_bIsButtonCaptured stays FALSE, which tells
            // this hover capture from a press.
            SetCapture();
            m_bIsButtonHighlighted = TRUE;
            RedrawFrame();
        }
        return FALSE;
    // While the hover capture is held, a press arrives as a client message, otherwise as a
    // non-client one, and the two differ in coordinates. A double click counts as another press,
    // so quick clicks are not lost.
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const CPoint pt = message == WM_NCLBUTTONDOWN ? screenToClient(lParam) : ptClient;
        if (!IsButtonEnabled() || !m_rectBtnClient.PtInRect(pt))
            return FALSE;
        SetFocus();
        m_bIsButtonPressed = TRUE;
        m_bIsButtonCaptured = TRUE;
        SetCapture();
        RedrawFrame();
        result = 0;
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (m_bIsButtonCaptured) {
            // Dragging off the button lifts it and dragging back presses it again. The capture
            // stays, so the release is still received.
            const BOOL bInside = m_rectBtnClient.PtInRect(ptClient);
            if (bInside != m_bIsButtonPressed) {
                m_bIsButtonPressed = bInside;
                RedrawFrame();
            }
            result = 0;
            return TRUE;
        }
        // The hover ends here: no press is under way, so the capture taken in WM_NCMOUSEMOVE is
        // given back.
        if (m_bIsButtonHighlighted && !m_rectBtnClient.PtInRect(ptClient)) {
            m_bIsButtonHighlighted = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            RedrawFrame();
            result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONUP: {
        if (!m_bIsButtonCaptured)
            return FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The state is reset and redrawn before OnBrowse, which may open a popup or run a derived
        // class's code. A release outside the button resets it without any action.
        m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
        RedrawFrame();
        if (m_rectBtnClient.PtInRect(ptClient) && !m_bInContextMenu)
            OnBrowse();
        result = 0;
        return TRUE;
    }
    case WM_CHAR:
        // Refused characters are swallowed here and never reach the edit. IsCalculatorChar is
        // virtual, so a derived edit can change the filter.
        if (m_nBrowseMode == 2 && !IsCalculatorChar(static_cast<UINT>(wParam))) {
            result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Right do the same as a click on the button.
        if ((wParam == VK_DOWN || wParam == VK_RIGHT) && !m_bInContextMenu) {
            OnBrowse();
            result = 0;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
