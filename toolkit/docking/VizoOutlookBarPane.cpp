/*
 * Turns a toolbar into a vertical, scrolling page of large buttons for the Outlook bar. The state
 * that matters sits in m_scroll: SyncScroll feeds it the client area and the measured sizes, lets
 * it lay out, then places the two scroll button windows and copies the rectangles to the buttons.
 * Painting and hit testing read those rectangles, so a change of buttons, size or offset has to be
 * followed by SyncScroll. Mouse, timer, wheel and pan input end in the same scroll model. Dragging
 * a page can move it into another Outlook bar, which takes it as a tab.
 */
#include "VizoOutlookBarPane.h"

#include "VizoMiniFrameWnd.h"
#include "VizoOutlookBar.h"

#include "VizoDrawManager.h"
#include "VizoDrawState.h"
#include "VizoGestureConfig.h"
#include "VizoGestureManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "OleDataObject.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CVizoOutlookBarPane, CVizoToolBar)

namespace {

// Image size assumed when an icon cannot be measured or the page has no images yet.
constexpr int kIconSize = 32;
constexpr COLORREF kImagesTransparent = RGB(255, 0, 255);

// One image list for every page that has none of its own.
CVizoToolBarImages& SharedImages()
{
    // Made on first use and kept for the life of the process. Pages without their own images add
    // to this one list, so the image size set by the first of them holds for the others too.
    static CVizoToolBarImages images;
    return images;
}

CSize IconSize(HICON hIcon)
{
    ICONINFO info{};
    if (hIcon == nullptr || !::GetIconInfo(hIcon, &info))
        return CSize(kIconSize, kIconSize);
    BITMAP bm{};
    CSize size(kIconSize, kIconSize);
    // GetIconInfo hands out new bitmaps, which are deleted below. An icon without a colour bitmap
    // keeps its two masks stacked in one, so a mask of 32 x 64 means an icon of 32 x 32.
    if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0)
        size = CSize(bm.bmWidth, bm.bmHeight);
    else if (info.hbmMask != nullptr && ::GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0)
        size = CSize(bm.bmWidth, bm.bmHeight / 2);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

} // namespace

CVizoOutlookBarPane::CVizoOutlookBarPane()
{
    // The page's buttons are its own: the customisation leaves them alone.
    m_bLocked = TRUE;
    if (SharedImages().GetTransparentColor() != kImagesTransparent)
        SharedImages().SetTransparentColor(kImagesTransparent);
    m_imagesOwn.SetTransparentColor(kImagesTransparent);
}

CVizoOutlookBarPane::~CVizoOutlookBarPane() = default;

BOOL CVizoOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwBarStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The page starts with an empty rectangle; its real size arrives later with WM_SIZE, which
    // lays the buttons out.
    if (!CVizoToolBar::CreateEx(pParentWnd, 0, dwStyle, CRect(1, 1, 1, 1), nID))
        return FALSE;
    // Two styles are kept apart: the behaviour bits as given, and the low word of the window style
    // without bits 0x0F00, the CBRS border flags. A dwStyle of 0x50402808 leaves 0x2008.
    m_dwControlBarStyle = dwBarStyle;
    // No border or gripper: the Outlook window frames its pages.
    m_dwBarStyle = (dwStyle & 0xFFFF) & 0xFFBFF0FFu;
    SetBorders(0, 0, 0, 0);
    if (GetWindowTextLength() == 0)
        SetWindowText(L"ShortcutsPane");
    // Vertical single-finger pan with gutter and inertia.
    CVizoGestureConfig config;
    config.EnablePan(TRUE, 0x1A);
    VIZOGetGestureManager().SetGestureConfig(GetSafeHwnd(), config);
    ::SetWindowPos(GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (CVizoButton* pButton : {&m_btnUp, &m_btnDown}) {
        // The scroll buttons are made hidden and without size. PlaceScrollButtons shows them once
        // the layout gives them a rectangle.
        if (!pButton->Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
            return FALSE;
        pButton->m_nFlatStyle = 0;
        pButton->m_bDrawFocus = FALSE;
    }
    m_btnUp.SetStdImage(CVizoMenuImages::IdArrowUpLarge, CVizoMenuImages::ImageBlack);
    m_btnDown.SetStdImage(CVizoMenuImages::IdArrowDownLarge, CVizoMenuImages::ImageBlack);
    SetScrollButtonLook();
    // Comes after both scroll buttons exist, because PlaceScrollButtons skips a button without a
    // window.
    SyncScroll();
    return TRUE;
}

void CVizoOutlookBarPane::SetScrollButtonLook()
{
    // In high contrast the scroll buttons do without the visual manager. WM_SYSCOLORCHANGE calls
    // this again, as the mode may have changed by then.
    const BOOL bVisualManager = !VIZOGetGlobalData().IsHighContrastMode();
    for (CVizoButton* pButton : {&m_btnUp, &m_btnDown})
        pButton->m_bVisualManagerStyle = bVisualManager;
}

void CVizoOutlookBarPane::PlaceScrollButtons()
{
    const std::pair<CVizoButton*, const CRect*> buttons[] = {{&m_btnUp, &m_scroll.m_rectUp},
                                                             {&m_btnDown, &m_scroll.m_rectDown}};
    for (const auto& [pButton, pRect] : buttons) {
        if (pButton->GetSafeHwnd() == nullptr)
            continue;
        // An empty rectangle from the layout means that this scroll button is not wanted, so its
        // window is hidden.
        if (pRect->IsRectEmpty()) {
            if (pButton->IsWindowVisible())
                pButton->ShowWindow(SW_HIDE);
            continue;
        }
        ::SetWindowPos(pButton->GetSafeHwnd(), HWND_TOP, pRect->left, pRect->top, pRect->Width(), pRect->Height(),
                       SWP_NOACTIVATE | SWP_SHOWWINDOW);
        pButton->Invalidate();
    }
}

DWORD CVizoOutlookBarPane::GetCurrentAlignment() const
{
    // Keeps the left and right alignment bits alone; the result is 0 when Create was given
    // neither.
    return m_dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
}

CVizoToolBarImages& CVizoOutlookBarPane::GetPaneImages()
{
    return m_bOwnImages ? m_imagesOwn : SharedImages();
}

void CVizoOutlookBarPane::EnableOwnImages(BOOL bEnable)
{
    // Buttons hold an index into the image list in use, so the list may be switched only while the
    // page is empty; later calls are ignored.
    if (GetCount() == 0)
        m_bOwnImages = bEnable;
}

int CVizoOutlookBarPane::AddBitmap(HBITMAP hBitmap)
{
    BITMAP bm{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return -1;
    CVizoToolBarImages& images = GetPaneImages();
    // The first bitmap fixes the image size of the list, which has to be known before anything is
    // added. Later bitmaps join at that size.
    if (images.GetCount() == 0)
        images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    return images.AddImage(hBitmap, FALSE);
}

CVizoOutlookButton* CVizoOutlookBarPane::GetOutlookButton(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CVizoOutlookButton, GetButton(nIndex));
}

BOOL CVizoOutlookBarPane::AddButton(int nImage, LPCTSTR lpszLabel, UINT nID, int nPos)
{
    // The unique_ptr owns the button until InsertButton has accepted it. On failure it is freed
    // here, on success release() leaves it to the toolbar.
    auto pButton = std::make_unique<CVizoOutlookButton>();
    pButton->m_nID = nID;
    pButton->m_strText = lpszLabel != nullptr ? lpszLabel : L"";
    pButton->SetImage(nImage);
    pButton->m_bText = m_bTextLabels;
    // A position outside 0 to the count becomes -1, which appends.
    if (nPos < 0 || nPos > GetCount())
        nPos = -1;
    if (InsertButton(pButton.get(), nPos) < 0)
        return FALSE;
    pButton.release();
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

int CVizoOutlookBarPane::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID, int nPos, BOOL bAlpha)
{
    int nImage = -1;
    if (hIcon != nullptr) {
        CVizoToolBarImages& images = GetPaneImages();
        // An empty list takes its size from the page's own setting when it uses its own images and
        // both sides are positive, otherwise from the icon. Once the list has an image, its size
        // stays and a new icon is drawn to fit it.
        if (images.GetCount() == 0)
            images.SetImageSize(m_bOwnImages && m_sizeOwnImage.cx > 0 && m_sizeOwnImage.cy > 0 ? m_sizeOwnImage
                                                                                            : IconSize(hIcon));
        if (bAlpha) {
            nImage = images.AddIcon(hIcon, TRUE);
        } else {
            // Drawn over the transparent colour, which the images then drop.
            const CSize size = images.GetImageSize();
            // The bitmap is made from the screen's DC to get its colour format; one made from a
            // new memory DC would be monochrome.
            HDC hdcScreen = ::GetDC(nullptr);
            HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
            ::ReleaseDC(nullptr, hdcScreen);
            if (hbm != nullptr) {
                HDC hdc = ::CreateCompatibleDC(nullptr);
                HGDIOBJ hOld = ::SelectObject(hdc, hbm);
                // -1 means that no transparent colour is set, and the bitmap is then not filled
                // before the icon is drawn.
                if (m_clrTransparent != static_cast<COLORREF>(-1)) {
                    HBRUSH hbr = ::CreateSolidBrush(m_clrTransparent);
                    const RECT rc{0, 0, size.cx, size.cy};
                    ::FillRect(hdc, &rc, hbr);
                    ::DeleteObject(hbr);
                }
                ::DrawIconEx(hdc, 0, 0, hIcon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
                ::SelectObject(hdc, hOld);
                ::DeleteDC(hdc);
                // The bitmap has been deselected and its DC deleted before this call, since a
                // bitmap can be selected into only one DC at a time.
                nImage = images.AddImage(hbm, FALSE);
                ::DeleteObject(hbm);
            }
        }
    }
    const int nCount = GetCount();
    // The position is settled before inserting so that it can be returned. With three buttons, an
    // nPos of 9 gives 3, which the other overload accepts as the end.
    const int nAt = nPos < 0 || nPos > nCount ? nCount : nPos;
    return AddButton(nImage, lpszLabel, nID, nAt) ? nAt : -1;
}

void CVizoOutlookBarPane::SetBackImage(UINT uiImageID)
{
    // The same id returns early, so a reload has to clear m_uiBackImageId first, as
    // WM_SYSCOLORCHANGE does.
    if (uiImageID == m_uiBackImageId)
        return;
    m_imagesBack.Clear();
    m_uiBackImageId = 0;
    // The id is stored after a successful load. With id 0 or a failed load it stays 0, and OnPaint
    // falls back to the background colour or the look.
    if (uiImageID != 0 && m_imagesBack.Load(uiImageID)) {
        m_uiBackImageId = uiImageID;
        // One picture, tiled: the whole bitmap is the image.
        m_imagesBack.SetImageSize(m_imagesBack.GetOriginalImageSize(), TRUE);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

BOOL CVizoOutlookBarPane::RemoveButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    if (!CVizoToolBar::RemoveButton(nIndex))
        return FALSE;
    // An index left past the end is dropped: with four buttons and button 3 hot, removing one
    // leaves indexes 0 to 2 and m_nHot becomes -1.
    if (m_nHot >= GetCount())
        m_nHot = -1;
    if (m_nPressed >= GetCount())
        m_nPressed = -1;
    // The scroll model drops its entry by the same index, before SyncScroll measures the remaining
    // buttons.
    m_scroll.RemoveAt(nIndex);
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

void CVizoOutlookBarPane::RemoveAllButtons()
{
    CVizoToolBar::RemoveAllButtons();
    m_nHot = m_nPressed = -1;
    m_scroll.RemoveAll();
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoOutlookBarPane::SyncScroll()
{
    // The order of the steps matters. Measuring needs the client width, Layout needs the sizes,
    // and the scroll buttons and button rectangles are read from the finished layout. Without a
    // window the client area keeps its last value.
    if (GetSafeHwnd() != nullptr)
        GetClientRect(m_scroll.m_rectClient);
    m_scroll.m_nExtraSpace = std::max(0, m_nExtraSpace);
    // Three pixels are left on each side of the arrow, so a 9 x 9 image gives a 15 x 15 button.
    m_scroll.m_sizeScrollButton = CVizoMenuImages::GetImageSize() + CSize(6, 6);
    MeasureButtons();
    m_scroll.Layout();
    PlaceScrollButtons();
    // The toolbar's drop and hit logic reads the buttons' own rectangles.
    for (int i = 0; i < GetCount(); ++i)
        if (CVizoToolbarButton* pButton = GetButton(i))
            pButton->SetRect(GetButtonRect(i));
}

void CVizoOutlookBarPane::MeasureButtons()
{
    const int nCount = GetCount();
    // One entry is kept for every button, so that indexes agree with the toolbar's; a null button
    // keeps a size of 0 x 0.
    m_scroll.m_arSizes.assign(static_cast<size_t>(nCount), CSize(0, 0));
    if (nCount == 0)
        return;
    const CSize sizeImage = GetPaneImages().GetCount() > 0 ? GetPaneImages().GetImageSize() : CSize(kIconSize, kIconSize);
    // One pixel is left free on each side: a client width of 100 offers 98 to the buttons.
    CSize sizeOffered(m_scroll.m_rectClient.Width() - 2, sizeImage.cy);
    // The look's extra button size, as every toolbar of the look has it.
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive(); pVM != nullptr && HasButtonExtraSize())
        sizeOffered += pVM->GetButtonExtraSize();
    // The buttons measure in the font they are drawn with.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    for (int i = 0; i < nCount; ++i) {
        CVizoToolbarButton* pButton = GetButton(i);
        if (pButton == nullptr)
            continue;
        // The label setting and the image size are passed on before CalcSize, so that the button
        // measures itself with the page's current values.
        pButton->m_bText = m_bTextLabels;
        if (auto* pOutlook = DYNAMIC_DOWNCAST(CVizoOutlookButton, pButton))
            pOutlook->m_sizeImage = sizeImage;
        m_scroll.m_arSizes[static_cast<size_t>(i)] = pButton->CalcSize(&dc, sizeOffered, FALSE);
    }
    // The old font goes back before the DC is released, as the global font must not stay selected
    // in it.
    dc.SelectObject(pOldFont);
}

CSize CVizoOutlookBarPane::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    // The page takes whatever size its window has, in place of the row of buttons a toolbar would
    // compute.
    CRect rect;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rect);
    return rect.Size();
}

CVizoToolbarButton* CVizoOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject)
{
    CVizoToolbarButton* pButton = CVizoToolBar::CreateDroppedButton(pDataObject);
    // The base may create other kinds of toolbar button from the dropped data. Those are deleted
    // here and refused, so the caller gets an Outlook button or null.
    if (pButton != nullptr && !pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton))) {
        delete pButton;
        return nullptr;
    }
    return pButton;
}

DROPEFFECT CVizoOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // A button is built from the dragged data just to learn its class, and the unique_ptr frees it
    // again on every path.
    std::unique_ptr<CVizoToolbarButton> pButton(CVizoToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr || !pButton->IsKindOf(RUNTIME_CLASS(CVizoOutlookButton)))
        return DROPEFFECT_NONE;
    // Over a scroll button the page scrolls instead of taking the drop.
    if (m_scroll.m_rectUp.PtInRect(point)) {
        // This scrolls once per drag-over call, so the page moves on for as long as the calls keep
        // coming.
        ScrollUp();
        return DROPEFFECT_NONE;
    }
    if (m_scroll.m_rectDown.PtInRect(point)) {
        ScrollDown();
        return DROPEFFECT_NONE;
    }
    // Locked against customising, not against buttons moving between pages.
    const BOOL bLocked = m_bLocked;
    // The base call runs unlocked, and the former value is put back at once so that customising
    // stays blocked.
    m_bLocked = FALSE;
    const DROPEFFECT effect = CVizoToolBar::OnDragOver(pDataObject, dwKeyState, point);
    m_bLocked = bLocked;
    return effect;
}

void CVizoOutlookBarPane::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return;
    GetButton(nIndex)->SetStyle(nStyle);
    RedrawButton(nIndex);
}

int CVizoOutlookBarPane::GetButtonHeight() const
{
    // The row height the wheel steps by: the first button's.
    if (!m_scroll.m_arSizes.empty() && m_scroll.m_arSizes.front().cy > 0)
        return m_scroll.m_arSizes.front().cy;
    // Used before anything has been measured: 32 + 10 = 42 pixels, plus one line of text when
    // labels are shown.
    return kIconSize + 10 + (m_bTextLabels ? VIZOGetGlobalData().m_nTextHeightHorz : 0);
}

CRect CVizoOutlookBarPane::GetButtonRect(int nIndex) const
{
    // The last test covers a button added since the last layout, which has no rectangle yet. The
    // empty result is harmless to callers, as PtInRect never matches it.
    if (nIndex < 0 || nIndex >= GetButtonCount() || GetSafeHwnd() == nullptr ||
        nIndex >= static_cast<int>(m_scroll.m_arRects.size()))
        return CRect();
    return m_scroll.m_arRects[static_cast<size_t>(nIndex)];
}

int CVizoOutlookBarPane::HitTest(CPoint point)
{
    // The point is in client coordinates; -1 means that no button was hit.
    for (int i = 0; i < GetButtonCount(); ++i)
        if (GetButtonRect(i).PtInRect(point))
            return i;
    return -1;
}

void CVizoOutlookBarPane::RedrawButton(int nIndex)
{
    // An index of -1 is accepted and ignored, so callers can pass the former hot or pressed index
    // unchecked. RDW_UPDATENOW paints at once, without waiting for the next WM_PAINT.
    if (GetSafeHwnd() != nullptr && nIndex >= 0 && nIndex < GetButtonCount())
        RedrawWindow(GetButtonRect(nIndex), nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVizoOutlookBarPane::ClearPressed()
{
    const int nOld = m_nPressed;
    // The index is cleared before the redraw, because DrawButton compares against m_nPressed and
    // would otherwise paint the button pressed again.
    m_nPressed = -1;
    RedrawButton(nOld);
}

BOOL CVizoOutlookBarPane::ScrollUp()
{
    // The layout is brought up to date before the step, so that the comparison below sees the
    // movement of this call and not a correction left from earlier.
    SyncScroll();
    const int nOld = m_scroll.m_nScrollOffset;
    m_scroll.ScrollUp();
    // The scroll button windows and the buttons' rectangles follow.
    SyncScroll();
    if (m_scroll.m_nScrollOffset == nOld)
        return FALSE;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CVizoOutlookBarPane::ScrollDown()
{
    SyncScroll();
    // At the end of the list nothing moves, and the page is neither laid out again nor repainted.
    if (!m_scroll.ScrollDown())
        return FALSE;
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CVizoOutlookBarPane::OnClickButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetButtonCount())
        return FALSE;
    const UINT nID = GetButton(nIndex)->m_nID;
    // The command is posted, so its handler runs after the mouse message has been dealt with. A
    // button with id 0 posts nothing but still counts as clicked.
    if (nID != 0 && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_COMMAND, nID);
    return TRUE;
}

BOOL CVizoOutlookBarPane::OnCustomDrawButton(CDC* /*pDC*/, CRect /*rect*/, int /*nIndex*/, int /*nState*/)
{
    // FALSE lets DrawButton go on with the standard drawing; an override that returns TRUE
    // replaces all of it, including the OnDrawButtonExtra call.
    return FALSE;
}

BOOL CVizoOutlookBarPane::OnDrawButtonExtra(CDC* /*pDC*/, CRect /*rect*/, int /*nIndex*/)
{
    return FALSE;
}

void CVizoOutlookBarPane::DrawButton(CDC* pDC, int nIndex)
{
    CRect rect = GetButtonRect(nIndex);
    CVizoToolbarButton* pButton = GetButton(nIndex);
    const BOOL bChecked = (pButton->m_nStyle & kStyleChecked) != 0;
    const BOOL bDisabled = (pButton->m_nStyle & TBBS_VIZO_DISABLED) != 0;
    const BOOL bCustomize = CVizoToolbarState::IsCustomizing();
    // During customisation a button is shown hot just on a locked page. Pressed also requires hot,
    // so the pressed look goes when the pointer leaves the button and returns when it comes back.
    const BOOL bHot = nIndex == m_nHot && (!bCustomize || m_bLocked);
    const BOOL bPressed = nIndex == m_nPressed && bHot;
    // Checked is 1, hot 2 and pressed 4. As pressed implies hot, a pressed button gives 6, or 7
    // when it is also checked.
    const int nState = (bChecked ? 1 : 0) | (bHot ? 2 : 0) | (bPressed ? 4 : 0);
    if (OnCustomDrawButton(pDC, rect, nIndex, nState))
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    // A button sized with the look's extra size draws inside it, the text
    // below the image by the extra height.
    const CSize sizeExtra = pButton->m_bExtraSize && pVM != nullptr ? pVM->GetButtonExtraSize() : CSize(0, 0);
    // Half of the extra size comes off each side: an extra of 6 x 6 shrinks the rectangle by 3 all
    // round.
    rect.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);
    const BOOL bBackImage = m_uiBackImageId != 0 && m_imagesBack.GetCount() > 0;
    // A pressed button's content moves one pixel right and down.
    const int nOffset = bPressed && !bCustomize ? 1 : 0;

    CVizoToolBarImages& images = GetPaneImages();
    // The index is checked against the list, so a button with image -1 or an index past the end is
    // drawn as text alone.
    const BOOL bImage = images.GetCount() > 0 && pButton->GetImage() >= 0 && pButton->GetImage() < images.GetCount();
    const CSize sizeImage = images.GetCount() > 0 ? images.GetImageSize() : CSize(0, 0);
    if (bImage) {
        // Centred across the button: a width of 98 and an image of 32 leave 33 pixels on the left.
        const int x = rect.left + (rect.Width() - sizeImage.cx) / 2;
        CRect rectImage(CPoint(x, rect.top + 5), sizeImage);
        CRect rectFrame = rectImage;
        rectFrame.InflateRect(2, 2);
        // The fill puts hot (2) before checked or pressed (1), while the border below puts pressed
        // or checked first. A hot checked button thus gets the hot fill and the pressed border.
        if (!bBackImage && pVM != nullptr)
            pVM->OnFillButtonInterior(pDC, pButton, rectFrame, bHot ? 2 : ((bChecked || bPressed) ? 1 : 0));
        else if (bBackImage && bHot && !bCustomize)
            CVizoDrawManager(*pDC).HighlightRect(rectFrame, 85);
        rectImage.OffsetRect(nOffset, nOffset);
        // The hook may draw the image itself by returning TRUE; otherwise the list draws it,
        // greyed for a disabled button.
        if (!OnDrawButtonImage(pDC, pButton, &images, pButton->GetImage(), rectImage))
            images.Draw(pDC, rectImage.left, rectImage.top, pButton->GetImage(), FALSE, bDisabled);
        if (!bCustomize && (bHot || bPressed || bChecked) && pVM != nullptr)
            pVM->OnDrawButtonBorder(pDC, pButton, rectFrame, (bPressed || bChecked) ? 1 : 2);
    }
    // Labels are plain text: "&&" is an ampersand, a single "&" marks
    // nothing, unless the toolkit keeps mnemonics in button texts.
    CString strLabel = pButton->m_strText;
    const BOOL bNoPrefix = VIZOGetGlobalUtils().m_bStripMnemonics;
    VIZOGetGlobalUtils().StripMnemonics(strLabel, TRUE);
    const UINT uiPrefix = bNoPrefix ? DT_NOPREFIX : 0;
    if (m_bTextLabels && !strLabel.IsEmpty()) {
        CRect rectText = rect;
        // With an image 32 high and no extra size, the text starts 5 + 32 + 2 = 39 pixels below
        // the top; without an image it starts at 5.
        rectText.top = (bImage ? rect.top + 5 + sizeImage.cy + 2 : rect.top + 5) + sizeExtra.cy;
        if (!bImage) {
            // Without an icon the label carries the hot, checked and pressed
            // faces the icon would.
            CString strCalc = strLabel;
            CRect rectCalc(rect.left, 0, rect.right, 0);
            // DT_CALCRECT measures without drawing. The height is then limited to the room left in
            // the button, so the frame does not follow text that is cut off.
            pDC->DrawText(strCalc, rectCalc,
                          DT_WORDBREAK | DT_CALCRECT | uiPrefix | (pButton->m_bWholeText ? DT_CENTER : DT_LEFT));
            const int cyText = std::min<int>(rectCalc.Height(), rect.bottom - rectText.top);
            if (!bCustomize && (bHot || bPressed || bChecked)) {
                CRect rectClient;
                GetClientRect(rectClient);
                CRect rectFrame(rect.left - 4, rectText.top - 3, rect.right + 4, rectText.top + cyText + 3);
                // The frame reaches four pixels past the button on both sides but is held one
                // pixel inside the client area, where its border can still be seen.
                rectFrame.left = std::max(rectFrame.left, rectClient.left + 1);
                rectFrame.right = std::min(rectFrame.right, rectClient.right - 1);
                if (bBackImage)
                    CVizoDrawManager(*pDC).HighlightRect(rectFrame, 85);
                else if (pVM != nullptr)
                    pVM->OnFillButtonInterior(pDC, pButton, rectFrame, bHot ? 2 : 1);
                if (pVM != nullptr)
                    pVM->OnDrawButtonBorder(pDC, pButton, rectFrame, (bPressed || bChecked) ? 1 : 2);
            }
        }
        rectText.OffsetRect(nOffset, nOffset);
        COLORREF clrText;
        // The page's own text colour comes first unless the button is disabled; -1 means that none
        // is set. Over a background picture the system colours are used, not those of the look.
        if (!bDisabled && m_clrText != static_cast<COLORREF>(-1))
            clrText = m_clrText;
        else if (bBackImage)
            clrText = bDisabled ? gd.m_clrGrayedText : gd.m_clrBtnText;
        else if (pVM != nullptr)
            clrText = pVM->GetToolbarButtonTextColor(pButton, bHot ? 2 : ((bPressed || bChecked) ? 1 : 0));
        else
            clrText = gd.m_clrBarText;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(clrText);
        if (pButton->m_bWholeText) {
            pDC->DrawText(strLabel, rectText, DT_WORDBREAK | DT_CENTER | uiPrefix);
        } else {
            // The ellipsis may rewrite the text it is given: draw a copy.
            CString strCopy = strLabel;
            pDC->DrawText(strCopy, rectText, DT_WORDBREAK | DT_LEFT | DT_END_ELLIPSIS | uiPrefix);
        }
    }
    // Runs after image and text, so that an override paints on top of them.
    OnDrawButtonExtra(pDC, rect, nIndex);
}

BOOL CVizoOutlookBarPane::ScrollHeld(UINT_PTR nTimer)
{
    SyncScroll();
    const BOOL bDown = nTimer == kTimerScrollDown;
    // Takes a whole page or a single step, depending on m_bPageScroll. The result says whether
    // anything moved, and WM_TIMER stops the repeat when nothing did.
    const BOOL bMoved = m_bPageScroll ? (bDown ? m_scroll.PageDown() : m_scroll.PageUp())
                                      : (bDown ? m_scroll.ScrollDown() : m_scroll.ScrollUp());
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return bMoved;
}

void CVizoOutlookBarPane::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    // The first background available is used: picture, fixed colour, the look, then the plain bar
    // face.
    if (m_uiBackImageId != 0 && m_imagesBack.GetCount() > 0) {
        // The background picture tiles from the top-left corner.
        const CSize size = m_imagesBack.GetImageSize();
        CVizoDrawState ds;
        // The size test also keeps the loops finite, as a step of 0 would never reach the edge.
        // With a picture 128 high and a client height of 300, rows start at 0, 128 and 256.
        if (size.cx > 0 && size.cy > 0 && m_imagesBack.PrepareDrawImage(ds)) {
            for (int y = rectClient.top; y < rectClient.bottom; y += size.cy)
                for (int x = rectClient.left; x < rectClient.right; x += size.cx)
                    m_imagesBack.Draw(&dc, x, y, 0);
            m_imagesBack.EndDrawImage(ds);
        }
    } else if (m_clrBackground != static_cast<COLORREF>(-1)) {
        dc.FillSolidRect(rectClient, m_clrBackground);
    } else if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        pVM->OnFillBarBackground(&dc, this, rectClient, rectClient, FALSE);
    } else {
        dc.FillRect(rectClient, &VIZOGetGlobalData().m_brBarFace);
    }
    CFont* pOldFont = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    CVizoToolBarImages& images = GetPaneImages();
    CVizoDrawState ds;
    // The image list is prepared once for all buttons, and EndDrawImage is called only if that
    // succeeded.
    const BOOL bImages = images.GetCount() > 0 && images.PrepareDrawImage(ds);
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRect rectInter;
        // Buttons scrolled out of the client area are skipped.
        if (rectInter.IntersectRect(GetButtonRect(i), rectClient))
            DrawButton(&dc, i);
    }
    if (bImages)
        images.EndDrawImage(ds);
    dc.SelectObject(pOldFont);
}

BOOL CVizoOutlookBarPane::ScrollChild(int nDelta, int& nOvershoot)
{
    // Wheel and pan both come through here. A positive delta moves towards the first buttons, and
    // the page is repainted at once when the offset has really changed.
    SyncScroll();
    const int nOld = m_scroll.m_nScrollOffset;
    const BOOL bResult = m_scroll.ScrollChild(nDelta, nOvershoot);
    if (m_scroll.m_nScrollOffset != nOld) {
        SyncScroll();
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return bResult;
}

BOOL CVizoOutlookBarPane::OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan)
{
    int nOvershoot = 0;
    // A finger moving down by 20 pixels gives +20, so the content follows it. What could not be
    // scrolled goes back as the vertical over-pan, and the horizontal part is left alone.
    ScrollChild(ptTo.y - ptFrom.y, nOvershoot);
    sizeOverPan.cy = nOvershoot;
    return TRUE;
}

void CVizoOutlookBarPane::StartHeldScroll(UINT_PTR nTimer, BOOL bByButton)
{
    // The state is set before the timer starts, because WM_TIMER goes on just for the timer id
    // held here. The first step is taken at once, without waiting for the timer.
    m_nScrollHeld = nTimer;
    m_bHeldByButton = bByButton;
    SetTimer(m_nScrollHeld, kScrollRepeatMs, nullptr);
    ScrollHeld(m_nScrollHeld);
}

void CVizoOutlookBarPane::StopHeldScroll()
{
    // Both timers are killed whichever was running; killing one that is not set does no harm.
    KillTimer(kTimerScrollUp);
    KillTimer(kTimerScrollDown);
    m_nScrollHeld = 0;
    m_bHeldByButton = FALSE;
}

BOOL CVizoOutlookBarPane::PreTranslateMessage(MSG* pMsg)
{
    // The scroll buttons show their own pressed state; the page scrolls.
    const BOOL bUp = pMsg->hwnd != nullptr && pMsg->hwnd == m_btnUp.GetSafeHwnd();
    // The null test matters: a message without a window must not match a scroll button that has
    // not been created. The message still goes on to the base, so the button receives its own
    // press.
    const BOOL bDown = pMsg->hwnd != nullptr && pMsg->hwnd == m_btnDown.GetSafeHwnd();
    if (bUp || bDown) {
        if (pMsg->message == WM_LBUTTONDOWN)
            StartHeldScroll(bDown ? kTimerScrollDown : kTimerScrollUp, TRUE);
        else if (pMsg->message == WM_LBUTTONUP)
            StopHeldScroll();
    }
    return CVizoToolBar::PreTranslateMessage(pMsg);
}

BOOL CVizoOutlookBarPane::RestoreOriginalState()
{
    if (m_OrigButtons.IsEmpty())
        return FALSE;
    // The base version is called directly, since the page's own would lay out and repaint an empty
    // page before the buttons are back.
    CVizoToolBar::RemoveAllButtons();
    m_nHot = m_nPressed = -1;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOrig = static_cast<CVizoToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (pOrig == nullptr)
            continue;
        // The originals are copied, not moved, so they remain available for another reset.
        // Creating through the runtime class keeps each button's real type.
        auto* pButton = static_cast<CVizoToolbarButton*>(pOrig->GetRuntimeClass()->CreateObject());
        if (pButton == nullptr)
            continue;
        pButton->CopyFrom(*pOrig);
        // A copy the toolbar refuses is still owned here and has to be deleted.
        if (InsertButton(pButton) < 0) {
            delete pButton;
            continue;
        }
        pButton->OnParentChanged(this);
    }
    m_scroll.RemoveAll();
    SyncScroll();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return TRUE;
}

BOOL CVizoOutlookBarPane::SmartUpdate(const CObList& lstPrevButtons)
{
    if (lstPrevButtons.IsEmpty())
        return FALSE;
    // The ids are compared in order. Previous ids 10, 11, 12 against originals 10, 12, 11 differ
    // at the second place and cause a restore; equal lists return FALSE and keep the user's
    // buttons. Changes to labels or images alone are not noticed.
    if (lstPrevButtons.GetCount() == m_OrigButtons.GetCount()) {
        BOOL bSame = TRUE;
        POSITION posPrev = lstPrevButtons.GetHeadPosition();
        POSITION posOrig = m_OrigButtons.GetHeadPosition();
        while (bSame && posPrev != nullptr && posOrig != nullptr) {
            const auto* pPrev = static_cast<const CVizoToolbarButton*>(lstPrevButtons.GetNext(posPrev));
            const auto* pOrig = static_cast<const CVizoToolbarButton*>(m_OrigButtons.GetNext(posOrig));
            bSame = pPrev != nullptr && pOrig != nullptr && pPrev->m_nID == pOrig->m_nID;
        }
        if (bSame)
            return FALSE;
    }
    RestoreOriginalState();
    return TRUE;
}

BOOL CVizoOutlookBarPane::EnableContextMenuItems(CVizoToolbarButton* pButton, CMenu* pPopup)
{
    // While customising, the seven commands that would change a button's look or reset it are
    // greyed.
    if (pPopup != nullptr && CVizoToolbarState::IsCustomizing())
        for (const UINT nID : {ID_VIZO_TOOLBAR_IMAGE, ID_VIZO_TOOLBAR_TEXT, ID_VIZO_TOOLBAR_IMAGE_AND_TEXT,
                               ID_VIZO_TOOLBAR_APPEARANCE, ID_VIZO_TOOLBAR_START_GROUP, ID_VIZO_TOOLBAR_RESET,
                               ID_VIZO_TOOLBAR_COPY_IMAGE})
            pPopup->EnableMenuItem(nID, MF_BYCOMMAND | MF_GRAYED);
    CVizoToolBar::EnableContextMenuItems(pButton, pPopup);
    return TRUE;
}

namespace {

CVizoOutlookBar* OutlookBarOf(CWnd* pWnd)
{
    // Null, a destroyed window and a window of another class all give null, so callers need just
    // one test.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? DYNAMIC_DOWNCAST(CVizoOutlookBar, pWnd) : nullptr;
}

} // namespace

BOOL CVizoOutlookBarPane::FindDockBarAtCursor(int /*nSensitivity*/, CVizoDockBar*& pDockBar)
{
    pDockBar = nullptr;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Walks from the window under the pointer up through its parents. FromHandlePermanent finds
    // only windows already attached to a CWnd, so foreign windows give null and are passed over.
    // pDockBar stays null even on success.
    for (HWND h = ::WindowFromPoint(pt); h != nullptr; h = ::GetParent(h))
        if (OutlookBarOf(CWnd::FromHandlePermanent(h)) != nullptr)
            return TRUE;
    return FALSE;
}

BOOL CVizoOutlookBarPane::CanFloatByDrag(CRect /*rectFloat*/, int nDockMethod)
{
    if (nDockMethod != VIZO_DM_MOUSE)
        return TRUE;
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return TRUE;
    CRect rectParent;
    pParent->GetWindowRect(rectParent);
    CPoint pt;
    ::GetCursorPos(&pt);
    // While the pointer is still inside the parent the page does not come loose.
    if (rectParent.PtInRect(pt))
        return FALSE;
    // The parent is either the bar itself or the Outlook window inside it, so one level further up
    // is tried as well.
    CVizoOutlookBar* pBar = OutlookBarOf(pParent);
    if (pBar == nullptr)
        pBar = OutlookBarOf(pParent->GetParent());
    // Kept as a handle and not as a pointer, because the bar may be gone when DockByMethod returns
    // the page by double click; IsWindow checks it there.
    m_hWndDropTarget = pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
    return TRUE;
}

BOOL CVizoOutlookBarPane::DockByMethod(CVizoBaseControlBar* pTarget, LPCRECT /*lpRect*/, int nDockMethod)
{
    CVizoOutlookBar* pBar = nullptr;
    if (nDockMethod == VIZO_DM_MOUSE)
        pBar = OutlookBarOf(pTarget);
    else if (nDockMethod == VIZO_DM_DBL_CLICK && ::IsWindow(m_hWndDropTarget))
        pBar = OutlookBarOf(CWnd::FromHandlePermanent(m_hWndDropTarget));
    if (pBar == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    // A floating page leaves its mini frame before the bar takes over its window.
    if (CVizoMiniFrameWnd* pMiniFrame = GetParentMiniFrame(TRUE))
        pMiniFrame->RemoveControlBar(this);
    // Still a page of a bar: it leaves that one first, so that no tab
    // keeps naming a window another bar holds.
    for (CWnd* pOld = GetParent(); pOld != nullptr; pOld = pOld->GetParent())
        if (CVizoOutlookBar* pOldBar = OutlookBarOf(pOld)) {
            // Dropped on the bar it already belongs to, the page stays where it is and the docking
            // counts as done.
            if (pOldBar == pBar)
                return TRUE;
            // The only page stays, as it cannot be detached.
            if (pOldBar->GetOutlookWnd().GetVisibleTabsNum() <= 1)
                return FALSE;
            pOldBar->RemoveControlBarTab(this);
            break;
        }
    CString strLabel;
    GetWindowText(strLabel);
    // The tab is labelled with the pane's window text, and its index is then looked up by handle
    // to make it active.
    pBar->AddTab(this, strLabel, TRUE, TRUE);
    CVizoOutlookWnd& wnd = pBar->GetOutlookWnd();
    wnd.SetActiveTab(wnd.GetTabFromHwnd(GetSafeHwnd()));
    return TRUE;
}

LRESULT CVizoOutlookBarPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, a pointer left of the page arrives as
    // 0xFFFF and must read as -1, not 65535.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    // Nothing is erased, as OnPaint fills the whole client area itself; erasing first would
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    // The page has no frame of its own; the toolbar's would take room.
    case WM_NCCALCSIZE:
    // Default() goes straight to the window's default handling and passes over the toolbar's.
    case WM_NCPAINT: return Default();
    case WM_SETFOCUS: return Default();
    case WM_SIZE: {
        // The toolbar's own layout would line the buttons up in a row.
        SyncScroll();
        // The offset is noted after the new size has been laid out. OnResize may then change it,
        // and the second SyncScroll carries the result to the windows and rectangles.
        const int nOffset = m_scroll.m_nScrollOffset;
        m_scroll.OnResize();
        SyncScroll();
        if (m_scroll.m_nScrollOffset != nOffset && !m_bInResize)
            Invalidate();
        return Default();
    }
    case WM_MOUSEMOVE: {
        const int nHit = HitTest(point);
        if (nHit != m_nHot) {
            const int nOld = m_nHot;
            m_nHot = nHit;
            RedrawButton(nOld);
            RedrawButton(nHit);
        }
        // Windows reports WM_MOUSELEAVE once per request, so the flag is cleared there and
        // tracking is asked for again on the next move.
        if (!m_bTracked) {
            TRACKMOUSEEVENT tme{};
            tme.cbSize = sizeof(tme);
            tme.dwFlags = TME_LEAVE;
            tme.hwndTrack = GetSafeHwnd();
            m_bTracked = ::TrackMouseEvent(&tme);
        }
        return 0;
    }
    case WM_MOUSELEAVE: {
        m_bTracked = FALSE;
        const int nOld = m_nHot;
        m_nHot = -1;
        RedrawButton(nOld);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A scroll button steps at once, then every 200 ms while held.
        // A press that reached the page where a scroll button stands goes
        // to the button, which shows it pushed: the page scrolls while it is.
        if (m_scroll.m_rectUp.PtInRect(point) || m_scroll.m_rectDown.PtInRect(point)) {
            const BOOL bDown = m_scroll.m_rectDown.PtInRect(point);
            CVizoButton& button = bDown ? m_btnDown : m_btnUp;
            if (button.GetSafeHwnd() != nullptr && button.IsWindowVisible()) {
                CPoint ptButton = point;
                MapWindowPoints(&button, &ptButton, 1);
                // A message sent directly does not pass through PreTranslateMessage, so the held
                // scroll has to be started here as well.
                button.SendMessage(WM_LBUTTONDOWN, wParam, MAKELPARAM(ptButton.x, ptButton.y));
                StartHeldScroll(bDown ? kTimerScrollDown : kTimerScrollUp, TRUE);
            } else {
                // Without a visible scroll button the page captures the mouse itself, so that it
                // gets the release even outside its window.
                SetCapture();
                StartHeldScroll(bDown ? kTimerScrollDown : kTimerScrollUp, FALSE);
            }
            return 0;
        }
        m_nPressed = HitTest(point);
        if (m_nPressed >= 0) {
            SetCapture();
            RedrawButton(m_nPressed);
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTimerScrollUp || wParam == kTimerScrollDown) {
            // A button held down scrolls while the pointer stays on it.
            const CVizoButton& button = wParam == kTimerScrollDown ? m_btnDown : m_btnUp;
            // A scroll started by a button repeats while that button reports itself pressed; one
            // started by the page repeats until the release or the loss of capture.
            const BOOL bHeld = m_nScrollHeld == wParam && (!m_bHeldByButton || button.IsPressed());
            // At the end of the list the timer stops but m_nScrollHeld stays set, so WM_LBUTTONUP
            // still ends the scroll and is not taken for a click.
            if (!bHeld || !ScrollHeld(wParam))
                KillTimer(wParam);
            return 0;
        }
        break;
    case WM_LBUTTONUP: {
        if (m_nScrollHeld != 0) {
            // If the scroll button holds the capture, the release is passed to it in its own
            // coordinates so that it does not stay pushed.
            if (m_bHeldByButton)
                for (CVizoButton* pButton : {&m_btnUp, &m_btnDown})
                    if (pButton->GetSafeHwnd() != nullptr && ::GetCapture() == pButton->GetSafeHwnd()) {
                        CPoint ptButton = point;
                        MapWindowPoints(pButton, &ptButton, 1);
                        pButton->SendMessage(WM_LBUTTONUP, wParam, MAKELPARAM(ptButton.x, ptButton.y));
                    }
            StopHeldScroll();
            if (::GetCapture() == GetSafeHwnd())
                ::ReleaseCapture();
            Invalidate();
            return 0;
        }
        // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED at once and ClearPressed
        // then sets m_nPressed to -1. The click counts only if the release is over the button that
        // was pressed.
        const int nPressed = m_nPressed;
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
        if (nPressed >= 0 && HitTest(point) == nPressed)
            OnClickButton(nPressed);
        m_nPressed = -1;
        RedrawButton(nPressed);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. If another window takes it, the press or the
        // held scroll is given up without a click.
        if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd() && m_nPressed >= 0)
            ClearPressed();
        if (reinterpret_cast<HWND>(lParam) != GetSafeHwnd() && m_nScrollHeld != 0) {
            KillTimer(m_nScrollHeld);
            m_nScrollHeld = 0;
            Invalidate();
        }
        break;
    case WM_MOUSEWHEEL: {
        // Whole notches, at least one; away from the user shows the first
        // buttons.
        const int nDelta = static_cast<short>(HIWORD(wParam));
        // A delta of -240 is two notches; with buttons 42 high this scrolls by -84. A fine wheel
        // sending 30 would round down to 0, so at least one notch is taken.
        const int nNotches = std::max(1, std::abs(nDelta) / WHEEL_DELTA);
        int nOvershoot = 0;
        ScrollChild((nDelta > 0 ? 1 : -1) * nNotches * GetButtonHeight(), nOvershoot);
        return 0;
    }
    case WM_GESTURE:
        if (ProcessGestureEvent(this, wParam, lParam))
            return Default();
        return 0;
    case WM_SYSCOLORCHANGE: {
        // The base handles the change first, so that the picture and the scroll buttons are redone
        // after it.
        const LRESULT lResult = CVizoToolBar::WindowProc(message, wParam, lParam);
        if (m_uiBackImageId != 0) {
            const UINT uiID = m_uiBackImageId;
            // Cleared so that SetBackImage does not see the same id and return without loading the
            // picture again.
            m_uiBackImageId = 0;
            SetBackImage(uiID);
        } else {
            Invalidate();
        }
        SetScrollButtonLook();
        m_btnUp.RedrawWindow();
        m_btnDown.RedrawWindow();
        return lResult;
    }
    default: break;
    }
    return CVizoToolBar::WindowProc(message, wParam, lParam);
}
