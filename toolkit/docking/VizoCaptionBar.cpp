/*
 * Shows a strip with a text that may hold links and bold parts, one button, one image and, in
 * message bar mode, a close box. The setters store content and call RecalcLayout, which hands
 * everything to CVizoCaptionBarLayout and copies the resulting rectangles back; painting, mouse
 * handling and tooltips all work from those. The link rectangles are the exception: OnDrawText
 * fills them, so links can be hit only after a paint. Clicks are sent to the owner, or to the
 * parent without one.
 */
#include "VizoCaptionBar.h"

#include "VizoCaptionBarLayout.h"
#include "VizoDrawState.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoMenuImages.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolbarButton.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "ToolTipCtrl.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoCaptionBar, CVizoControlBar)

namespace {

int CaptionScaled(int n)
{
    // Adding 0.5 before the cut rounds to the nearest pixel for positive n: at a scale of 1.25, 10
    // becomes 12.5 + 0.5 = 13, and at 1.1, 4 becomes 4.4 + 0.5, cut to 4.
    return static_cast<int>(n * VIZOGetGlobalData().GetDPIScale() + 0.5);
}

} // namespace

CVizoCaptionBar::CVizoCaptionBar()
{
    // These three are scaled at construction, while the drawing code calls CaptionScaled afresh
    // each time.
    m_nBorderSize = CaptionScaled(4);
    m_nMargin = CaptionScaled(4);
    m_nHorzElementOffset = CaptionScaled(4);
}

CVizoCaptionBar::~CVizoCaptionBar()
{
    // The bar owns this handle, because SetIcon stores a copy and not the caller's icon.
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

UINT CVizoCaptionBar::GetHyperlinkMessage()
{
    static const UINT s_nMessage = ::RegisterWindowMessageW(L"DOVO_ON_CLICK_CAPTIONBAR_HYPERLINK");
    return s_nMessage;
}

BOOL CVizoCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight, BOOL bIsMessageBarMode)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Stored before the window is created, because WM_NCCALCSIZE and WM_SIZE can arrive during
    // CreateEx and already read the mode and the height.
    m_nBarHeight = nHeight;
    m_bIsMessageBarMode = bIsMessageBarMode;
    // The low word of dwStyle holds the bar style, the high word the window style. 0x50002000
    // gives a bar style of 0x2000 and passes 0x50000000 on to CreateEx. Top alignment is added
    // whatever the caller asked for.
    m_dwBarStyle = (dwStyle & 0xFFFF) | CBRS_ALIGN_TOP;
    const CString strClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::CreateEx(0, strClass, L"Caption Bar", (dwStyle & 0xFFFF0000u) | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                        pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uID))))
        return FALSE;
    // The window is created with no size; this finds the height that CalcFixedLayout reports to
    // the frame.
    RecalcLayout();
    return TRUE;
}

void CVizoCaptionBar::SetText(const CString& strText, int nAlign)
{
    m_strText = strText;
    m_nTextAlign = nAlign;
    // Fills two lists that run in parallel, the parts and the kind of each. It must come before
    // RecalcLayout, whose text measuring already reads them.
    CVizoCaptionBarLayout::SplitText(strText, m_arTextParts, m_arPartKinds);
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::SetButton(LPCTSTR lpszLabel, UINT uiCmdUI, int nAlign, BOOL bHasDropDownArrow)
{
    m_strBtnText = lpszLabel != nullptr ? lpszLabel : L"";
    // Zero makes the button inert: the mouse code tests the id before it highlights, presses or
    // sends anything.
    m_uiBtnID = uiCmdUI;
    m_nBtnAlign = nAlign;
    m_bBtnHasDropDown = bHasDropDownArrow;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strBtnToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    m_strBtnDescription = lpszDescription != nullptr ? lpszDescription : L"";
}

void CVizoCaptionBar::EnableButton(BOOL bEnable)
{
    m_bBtnEnabled = bEnable;
    // The state affects the layout and not just the colours, because a disabled drop-down button
    // gets no room for its arrow.
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::RemoveButton()
{
    // An empty label gives the layout no button text width, and the zero id stops hover and
    // clicks.
    m_strBtnText.Empty();
    m_uiBtnID = 0;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::SetIcon(HICON hIcon, int nAlign)
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // The caller keeps its own icon and may destroy it after the call. Null takes the icon away.
    m_hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
    m_nImageAlign = nAlign;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch, int nAlign)
{
    // The old image goes first, so a null handle, an unreadable bitmap or a failed AddImage leaves
    // the bar without a bitmap and not with the previous one.
    m_Bitmap.Clear();
    BITMAP bm{};
    if (hBitmap != nullptr && ::GetObjectW(hBitmap, sizeof(bm), &bm) != 0 && bm.bmWidth > 0 && bm.bmHeight > 0) {
        m_Bitmap.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
        m_Bitmap.SetTransparentColor(clrTransparent);
        if (m_Bitmap.AddImage(hBitmap, FALSE) < 0)
            m_Bitmap.Clear();
    }
    m_bStretchImage = bStretch;
    m_nImageAlign = nAlign;
    RecalcLayout();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CVizoCaptionBar::SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch, int nAlign)
{
    // The loaded handle belongs to this method and is deleted once the other overload has used it.
    // If loading fails, null is passed on, which removes the current bitmap.
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(::AfxGetResourceHandle(), MAKEINTRESOURCEW(uiBmpResID),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    SetBitmap(hBitmap, clrTransparent, bStretch, nAlign);
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
}

void CVizoCaptionBar::SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strImageToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    m_strImageDescription = lpszDescription != nullptr ? lpszDescription : L"";
}

CFont* CVizoCaptionBar::GetBarFont() const
{
    // A font set through WM_SETFONT wins over the shared ones and remains the property of whoever
    // set it. Sending a null font brings the shared bold or regular font back.
    if (m_hFont != nullptr)
        return CFont::FromHandle(m_hFont);
    return m_bCaptionFont ? &VIZOGetGlobalData().m_fontBold : &VIZOGetGlobalData().m_fontRegular;
}

CWnd* CVizoCaptionBar::GetNotifyWnd() const
{
    CWnd* pOwner = GetOwner();
    return pOwner != nullptr ? pOwner : GetParent();
}

CSize CVizoCaptionBar::GetTextSize(CDC* pDC, const CString& strText)
{
    // A text of at most one part is measured in the font already selected, so the caller has to
    // select the bar's font first.
    if (m_arTextParts.size() <= 1)
        return pDC->GetTextExtent(CVizoCaptionBarLayout::PlainText(strText));
    CSize size(0, 0);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    for (size_t i = 0; i < m_arTextParts.size(); ++i) {
        if (m_arTextParts[i].IsEmpty())
            continue;
        CFont* pOld = nullptr;
        if (m_arPartKinds[i] == CVizoCaptionBarLayout::Link)
            pOld = pDC->SelectObject(&gd.m_fontUnderline);
        else if (m_arPartKinds[i] == CVizoCaptionBarLayout::Bold)
            pOld = pDC->SelectObject(&gd.m_fontBold);
        // Each part is measured in the font it will be drawn in, the widths add up and the tallest
        // part sets the height: 40 x 16 and 60 x 18 give 100 x 18.
        const CSize part = pDC->GetTextExtent(m_arTextParts[i]);
        size.cx += part.cx;
        size.cy = std::max<int>(size.cy, part.cy);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
    }
    return size;
}

// Gathers every input of the layout in one object, runs it and copies the results into members.
// Whatever changes content, font or size has to end here, or painting and hit tests would go on
// using old rectangles. It also works before the window exists, with an empty client rectangle.
void CVizoCaptionBar::RecalcLayout()
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    CVizoCaptionBarLayout l;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(l.m_rectClient);
    // The layout takes the scale as a whole percentage: 1.25 becomes 125.
    l.m_nScale = static_cast<int>(VIZOGetGlobalData().GetDPIScale() * 100 + 0.5);
    l.m_nBorderSize = m_nBorderSize;
    l.m_nMargin = m_nMargin;
    l.m_nHorzOffset = m_nHorzElementOffset;
    l.m_nVmMargin = pManager != nullptr ? pManager->GetCaptionBarMargin() : 0;
    l.m_bVmMessageBorder = pManager != nullptr && pManager->HasCaptionBarMessageBorder();
    l.m_nBarHeight = m_nBarHeight;
    l.m_bMessageBarMode = m_bIsMessageBarMode;
    l.m_bStretchImage = m_bStretchImage;
    l.m_nImageAlign = m_nImageAlign;
    l.m_nTextAlign = m_nTextAlign;
    l.m_nBtnAlign = m_nBtnAlign;
    // The same three conditions as for the arrow in OnDrawButton; if they differed, the arrow
    // would cover the label or leave a gap.
    l.m_bBtnDropDownArrow = m_bBtnHasDropDown && m_bBtnEnabled && m_uiBtnID != 0;
    l.m_sizeMenuImage = CVizoMenuImages::GetImageSize();
    if (HasBitmap()) {
        l.m_sizeImage = m_Bitmap.GetImageSize();
    } else if (m_hIcon != nullptr) {
        ICONINFO info{};
        BITMAP bm{};
        if (::GetIconInfo(m_hIcon, &info)) {
            if (info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) != 0)
                l.m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
            else if (info.hbmMask != nullptr && ::GetObjectW(info.hbmMask, sizeof(bm), &bm) != 0)
                l.m_sizeImage = CSize(bm.bmWidth, bm.bmHeight / 2);
            // GetIconInfo hands out new copies of both bitmaps, which leak unless they are deleted
            // here. An icon without a colour bitmap keeps two masks stacked in one, hence the
            // halved height above: 32 x 64 stands for a 32 x 32 icon.
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
    }
    // Without a window the null makes this a screen DC, so text can be measured before Create.
    CWindowDC dc(GetSafeHwnd() != nullptr ? const_cast<CVizoCaptionBar*>(this) : nullptr);
    CFont* pOld = dc.SelectObject(GetBarFont());
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    l.m_nTextHeight = tm.tmHeight;
    if (!m_strText.IsEmpty())
        l.m_sizeText = GetTextSize(&dc, m_strText);
    // At least 1, so that a label which isn't empty always counts as having a width.
    if (!m_strBtnText.IsEmpty())
        l.m_nButtonTextWidth = std::max<int>(1, dc.GetTextExtent(m_strBtnText).cx);
    dc.SelectObject(pOld);
    l.Layout();
    m_nCurrentHeight = l.m_nCurrentHeight;
    m_rectClose = l.m_rectClose;
    m_rectImage = l.m_rectImage;
    m_rectButton = l.m_rectButton;
    m_rectText = l.m_rectText;
    m_rectDrawText = l.m_rectDrawText;
    m_bTextIsTruncated = l.m_bTextIsTruncated;
    // The text may have changed, so a remembered link number could now mean another link. The link
    // rectangles themselves are renewed by the next paint.
    m_nHotLink = -1;
    m_nPressedLink = -1;
    UpdateToolRects();
}

void CVizoCaptionBar::CreateToolTips()
{
    if (!CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_CAPTIONBAR) || m_pToolTip == nullptr)
        return;
    m_pToolTip->SetMaxTipWidth(CaptionScaled(640));
    // Tools 1 to 4 are the close box, text, image and button, numbered as in GetToolText and
    // GetToolRect. Their text is asked for through WM_NOTIFY when a tip is shown, so a changed
    // string needs no update here.
    for (UINT_PTR nTool = 1; nTool <= 4; ++nTool)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(), nTool);
    UpdateToolRects();
}

void CVizoCaptionBar::UpdateToolRects()
{
    // Layouts also run before the window or the tooltip exists; CreateToolTips calls this again
    // once the tools are there.
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || GetSafeHwnd() == nullptr)
        return;
    for (int nTool = 1; nTool <= 4; ++nTool) {
        const CRect rect = GetToolRect(nTool);
        m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(nTool), rect);
    }
}

BOOL CVizoCaptionBar::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control learns of mouse moves and clicks only through this relay.
    if (VIZOIsToolTipRelayMessage(pMsg->message) && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->RelayEvent(pMsg);
    return CVizoControlBar::PreTranslateMessage(pMsg);
}

CSize CVizoCaptionBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    RecalcLayout();
    // The huge width asks for the full width of the frame; only the height is computed.
    return CSize(0x7FFF, m_nCurrentHeight);
}

CString CVizoCaptionBar::GetToolText(int nTool) const
{
    switch (nTool) {
    case 1: return L"Close";
    case 2: return CVizoCaptionBarLayout::PlainText(m_strText);
    case 3: return m_strImageToolTip;
    case 4: return m_strBtnToolTip;
    default: return CString();
    }
}

// An empty rectangle switches a tool off, since no point lies inside it. The text gets a tip only
// when it is cut off, image and button only when a tip text was set.
CRect CVizoCaptionBar::GetToolRect(int nTool) const
{
    switch (nTool) {
    case 1: return m_rectClose;
    case 2: return m_bTextIsTruncated ? m_rectDrawText : CRect();
    case 3: return m_strImageToolTip.IsEmpty() ? CRect() : m_rectImage;
    case 4: return m_strBtnToolTip.IsEmpty() ? CRect() : m_rectButton;
    default: return CRect();
    }
}

int CVizoCaptionBar::HitTestLink(CPoint pt) const
{
    // Works on the rectangles left by the last paint, in link order, so the result is the number
    // reported in the hyperlink message.
    for (size_t i = 0; i < m_arLinkRects.size(); ++i)
        if (m_arLinkRects[i].PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

// ---- drawing ----

void CVizoCaptionBar::OnDrawBackground(CDC* pDC, CRect rect)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager == nullptr)
        return;
    pManager->OnFillBarBackground(pDC, this, rect, rect, FALSE);
    if (m_bIsMessageBarMode) {
        // In message bar mode an inner area is drawn on top of the bar background. With a message
        // border it ends short of the close box: at a scale of 1 and a box starting at 380, the
        // right edge is 376.
        rect.DeflateRect(pManager->GetCaptionBarMargin(), pManager->GetCaptionBarMargin());
        if (pManager->HasCaptionBarMessageBorder() && !m_rectClose.IsRectEmpty())
            rect.right = m_rectClose.left - CaptionScaled(4);
        pManager->OnDrawCaptionBarInfoArea(pDC, this, rect);
    }
}

void CVizoCaptionBar::OnDrawBorder(CDC* pDC, CRect rect)
{
    // The extra 2 pixels push the side edges beyond the window, where they are clipped.
    rect.InflateRect(2, 0);
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
        pManager->OnDrawCaptionBarBorder(pDC, this, rect, m_clrBorder, m_bFlatBorder);
}

void CVizoCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText)
{
    // Rebuilt by each paint in drawing order. An early return thus leaves no links that could
    // still be hit.
    m_arLinkRects.clear();
    if (m_arTextParts.empty())
        return;
    const UINT nFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // One part that is no link needs no positions, so it is drawn in a single call with the
    // ellipsis at its end.
    if (m_arTextParts.size() == 1 && m_arPartKinds[0] != CVizoCaptionBarLayout::Link) {
        CString str = CVizoCaptionBarLayout::PlainText(strText);
        CFont* pOld = m_arPartKinds[0] == CVizoCaptionBarLayout::Bold ? pDC->SelectObject(&VIZOGetGlobalData().m_fontBold) : nullptr;
        pDC->DrawText(str, rect, nFormat);
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    int x = rect.left;
    int nLink = 0;
    for (size_t i = 0; i < m_arTextParts.size() && x < rect.right; ++i) {
        const int nKind = m_arPartKinds[i];
        CFont* pOld = nullptr;
        const COLORREF clrOld = pDC->GetTextColor();
        if (nKind == CVizoCaptionBarLayout::Link) {
            // The link under the mouse loses its underline, the others keep theirs. nLink counts
            // links only, not parts, to match m_nHotLink.
            if (nLink != m_nHotLink)
                pOld = pDC->SelectObject(&gd.m_fontUnderline);
            // 0xFF000000 selects the shared link colour and -1 keeps the text colour already set;
            // other values are used as they are.
            if (m_clrLink == 0xFF000000)
                pDC->SetTextColor(gd.m_clrHotLinkNormalText);
            else if (m_clrLink != static_cast<COLORREF>(-1))
                pDC->SetTextColor(m_clrLink);
        } else if (nKind == CVizoCaptionBarLayout::Bold) {
            pOld = pDC->SelectObject(&gd.m_fontBold);
        }
        const CSize size = pDC->GetTextExtent(m_arTextParts[i]);
        // Cut at the right edge, where the text ends in an ellipsis. With the edge at 200, a part
        // 50 wide starting at 180 gets 180 to 200; x then becomes 230 and the loop ends, so links
        // further on get no rectangle and can't be clicked.
        CRect rectPart(x, rect.top, std::min<int>(rect.right, x + size.cx), rect.bottom);
        CString str = m_arTextParts[i];
        pDC->DrawText(str, rectPart, nFormat);
        if (nKind == CVizoCaptionBarLayout::Link) {
            m_arLinkRects.push_back(rectPart);
            ++nLink;
        }
        x += size.cx;
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        pDC->SetTextColor(clrOld);
    }
}

void CVizoCaptionBar::OnDrawImage(CDC* pDC, CRect rect)
{
    if (m_hIcon != nullptr) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr, DI_NORMAL);
        return;
    }
    if (!HasBitmap())
        return;
    CVizoDrawState ds;
    const CSize sizeDest = m_bStretchImage ? rect.Size() : m_rectImage.Size();
    // EndDrawImage must follow each successful PrepareDrawImage, and only then.
    if (m_Bitmap.PrepareDrawImage(ds, sizeDest)) {
        m_Bitmap.Draw(pDC, rect.left, rect.top, 0);
        m_Bitmap.EndDrawImage(ds);
    }
}

void CVizoCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager == nullptr || rect.IsRectEmpty())
        return;
    // The visual manager fills the button and answers with its text colour; -1 means that the
    // current colour stays.
    const COLORREF clrText = pManager->OnFillCaptionBarButton(pDC, this, rect, m_bBtnPressed, m_bBtnHighlighted, !bEnabled,
                                                                 m_bBtnHasDropDown, FALSE);
    const BOOL bArrow = m_bBtnHasDropDown && bEnabled && m_uiBtnID != 0;
    CRect rectText = rect;
    rectText.DeflateRect(m_nHorzElementOffset, 0);
    if (m_bIsMessageBarMode)
        rectText.DeflateRect(CaptionScaled(10), 0);
    // Keeps the label clear of the arrow, whose box begins at this reduced right edge.
    if (bArrow)
        rectText.right -= CaptionScaled(10);
    const COLORREF clrOld = pDC->GetTextColor();
    if (clrText != static_cast<COLORREF>(-1))
        pDC->SetTextColor(clrText);
    CString str = strButton;
    pDC->DrawText(str, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (m_uiBtnID != 0 && bEnabled) {
        if (bArrow) {
            // A filled triangle pointing down in the text colour.
            CRect box(rectText.right, rect.top, rect.right, rect.top);
            const int s10 = CaptionScaled(10);
            box.top = rect.CenterPoint().y - s10 / 2;
            box.bottom = box.top + s10;
            box.DeflateRect(0, s10 / 3);
            const int h3 = box.Height() / 3;
            box.DeflateRect(h3, h3);
            const int c = box.CenterPoint().x;
            const int t = box.top;
            const int b = box.bottom;
            const COLORREF clrArrow = VIZOGetGlobalData().IsHighContrastMode() ? VIZOGetGlobalData().m_clrBtnText
                                                                               : pDC->GetTextColor();
            POINT pts[3] = {{c - (b - t) - 1, t}, {c + (b - t) + 1, t}, {c, b + 1}};
            CBrush br(clrArrow);
            CBrush* pOldBrush = pDC->SelectObject(&br);
            // No outline, or the pen would make the small triangle larger by its own width.
            CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
            pDC->Polygon(pts, 3);
            pDC->SelectObject(pOldPen);
            pDC->SelectObject(pOldBrush);
        }
        pManager->OnDrawCaptionBarButtonBorder(pDC, this, rect, m_bBtnPressed, m_bBtnHighlighted, !bEnabled,
                                                m_bBtnHasDropDown, FALSE);
    }
    pDC->SetTextColor(clrOld);
}

// Paints the whole bar through a memory DC in a fixed order: the background first, as it covers
// everything, then button, text, image and close box.
void CVizoCaptionBar::DrawBar(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CVizoMemDC memDC(*pDC, rectClient);
    CDC* pMem = &memDC.GetDC();
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    OnDrawBackground(pMem, rectClient);
    pMem->SetBkMode(TRANSPARENT);
    COLORREF clrText = m_clrText;
    if (clrText == static_cast<COLORREF>(-1) && pManager != nullptr)
        clrText = pManager->GetCaptionBarTextColor(this);
    pMem->SetTextColor(clrText);
    CFont* pOld = pMem->SelectObject(GetBarFont());
    CRect rectButton = m_rectButton;
    // Keeps the button at least one pixel inside the top and bottom edges, even when the layout
    // made it as high as the bar.
    rectButton.top = std::max<int>(rectButton.top, rectClient.top + 1);
    rectButton.bottom = std::min<int>(rectButton.bottom, rectClient.bottom - 1);
    if (!m_rectButton.IsRectEmpty())
        OnDrawButton(pMem, rectButton, m_strBtnText, m_bBtnEnabled);
    OnDrawText(pMem, m_rectDrawText, m_strText);
    if (!m_rectImage.IsRectEmpty())
        OnDrawImage(pMem, m_rectImage);
    if (m_bIsMessageBarMode && !m_rectClose.IsRectEmpty() && pManager != nullptr) {
        COLORREF clrGlyph = pManager->OnFillCaptionBarButton(pMem, this, m_rectClose, m_bCloseBtnPressed,
                                                             m_bCloseBtnHighlighted, FALSE, FALSE, TRUE);
        // The glyph takes the text colour when the manager names none, and also for an idle close
        // box in a style without message border. Once the box is highlighted or pressed, the
        // manager's colour is used.
        if ((!pManager->HasCaptionBarMessageBorder() && !m_bCloseBtnPressed && !m_bCloseBtnHighlighted) ||
            clrGlyph == static_cast<COLORREF>(-1))
            clrGlyph = pMem->GetTextColor();
        pManager->OnDrawCaptionBarCloseButton(pMem, this, m_rectClose, m_bCloseBtnPressed, m_bCloseBtnHighlighted, clrGlyph);
        pManager->OnDrawCaptionBarButtonBorder(pMem, this, m_rectClose, m_bCloseBtnPressed, m_bCloseBtnHighlighted,
                                                FALSE, FALSE, TRUE);
    }
    // The bar font has to be out of the DC before memDC is destroyed at the end of this scope.
    pMem->SelectObject(pOld);
}

// ---- mouse ----

void CVizoCaptionBar::OnLButtonDownBar(CPoint pt)
{
    // Relies on the highlight flags that OnMouseMoveBar sets, not on pt, so a press counts only
    // after a mouse move has found the button or the close box.
    if (m_uiBtnID != 0 && m_bBtnEnabled && m_bBtnHighlighted) {
        m_bBtnPressed = TRUE;
        RedrawWindow(m_rectButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // A drop-down button opens its menu on the press.
        if (m_bBtnHasDropDown)
            if (CWnd* pWnd = GetNotifyWnd())
                pWnd->SendMessage(WM_COMMAND, m_uiBtnID);
    } else if (m_bCloseBtnHighlighted) {
        m_bCloseBtnPressed = TRUE;
        RedrawWindow(m_rectClose, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Only remembers the link; the message is sent on release, if that happens over the same link.
    m_nPressedLink = HitTestLink(pt);
}

void CVizoCaptionBar::OnLButtonUpBar(CPoint pt)
{
    // Copied and cleared at the top, so that every return below leaves no pressed link behind.
    const int nPressedLink = m_nPressedLink;
    m_nPressedLink = -1;
    if (m_bBtnPressed) {
        m_bBtnPressed = FALSE;
        RedrawWindow(m_rectButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // A drop-down button already sent its command on the press and must not send it twice. For
        // a plain button, releasing outside the rectangle cancels the click.
        if (!m_bBtnHasDropDown && m_uiBtnID != 0 && m_rectButton.PtInRect(pt))
            if (CWnd* pWnd = GetNotifyWnd())
                pWnd->SendMessage(WM_COMMAND, m_uiBtnID);
        return;
    }
    if (m_bCloseBtnPressed) {
        m_bCloseBtnPressed = FALSE;
        RedrawWindow(m_rectClose, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Closing only hides the bar, so it can be shown again.
        if (m_rectClose.PtInRect(pt) && CanCloseBar())
            ShowControlBar(FALSE, FALSE, FALSE);
        return;
    }
    // Press and release must hit the same link. The message carries the link's number in wParam
    // and this bar in lParam.
    if (nPressedLink >= 0 && nPressedLink == HitTestLink(pt))
        if (CWnd* pWnd = GetNotifyWnd())
            pWnd->SendMessage(GetHyperlinkMessage(), static_cast<WPARAM>(nPressedLink), reinterpret_cast<LPARAM>(this));
}

void CVizoCaptionBar::OnMouseMoveBar(CPoint pt, BOOL bLeftDown)
{
    BOOL bChanged = FALSE;
    if (m_uiBtnID != 0 && m_bBtnEnabled) {
        const BOOL bOver = m_rectButton.PtInRect(pt);
        if (bOver != m_bBtnHighlighted) {
            m_bBtnHighlighted = bOver;
            // Moving off the button with the mouse held down drops the press, and coming back
            // doesn't restore it, since the old flag is part of the condition. The close box
            // behaves the same way.
            m_bBtnPressed = bOver && bLeftDown && m_bBtnPressed;
            InvalidateRect(m_rectButton);
            bChanged = TRUE;
        }
    }
    const BOOL bOverClose = m_rectClose.PtInRect(pt);
    if (bOverClose != m_bCloseBtnHighlighted) {
        m_bCloseBtnHighlighted = bOverClose;
        m_bCloseBtnPressed = bOverClose && bLeftDown && m_bCloseBtnPressed;
        InvalidateRect(m_rectClose);
        bChanged = TRUE;
    }
    const int nHot = HitTestLink(pt);
    if (nHot != m_nHotLink) {
        // A repaint since the last move may have left fewer links, so the old number is checked
        // against the list before use.
        if (m_nHotLink >= 0 && m_nHotLink < static_cast<int>(m_arLinkRects.size()))
            InvalidateRect(m_arLinkRects[m_nHotLink]);
        m_nHotLink = nHot;
        if (nHot >= 0)
            InvalidateRect(m_arLinkRects[nHot]);
        bChanged = TRUE;
    }
    // One TrackMouseEvent request gives one WM_MOUSELEAVE and then lapses. m_bTracked avoids
    // repeated requests, and OnMouseLeaveBar clears it for the next visit.
    if (bChanged && !m_bTracked) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = GetSafeHwnd();
        m_bTracked = ::TrackMouseEvent(&tme);
    }
}

void CVizoCaptionBar::OnMouseLeaveBar()
{
    m_bTracked = FALSE;
    m_bBtnHighlighted = m_bBtnPressed = FALSE;
    m_bCloseBtnHighlighted = m_bCloseBtnPressed = FALSE;
    m_nHotLink = -1;
    Invalidate();
}

LRESULT CVizoCaptionBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The halves are read as signed because coordinates can be negative: 0xFFFB must become -5 and
    // not 65531. The value has meaning for mouse messages only.
    const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // A registered message number is 0 if registration failed, and 0 is also WM_NULL, so the
    // second test keeps that message from being caught here.
    if (message == VIZOMSG_DOVO_UPDATETOOLTIPS && message != 0) {
        if ((static_cast<UINT>(wParam) & VIZO_TOOLTIP_CAPTIONBAR) != 0)
            CreateToolTips();
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CVizoControlBar::WindowProc(message, wParam, lParam);
        // Only after the base class has accepted the window; -1 means that creation is being
        // cancelled.
        if (lResult != -1)
            CreateToolTips();
        return lResult;
    }
    case WM_DESTROY:
        // The tooltip goes while the bar's window still exists, before the base class handles the
        // destruction.
        if (m_pToolTip != nullptr)
            CVizoTooltipManager::DeleteToolTip(m_pToolTip);
        break;
    case WM_NOTIFY: {
        // The tooltip asks for a tool's text; an empty one stays unanswered.
        auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
        if (pNMH != nullptr && m_pToolTip != nullptr && pNMH->hwndFrom == m_pToolTip->GetSafeHwnd() &&
            pNMH->code == TTN_GETDISPINFOW) {
            // Static because the control reads the text after this handler has returned; a local
            // string would be gone by then. The next request overwrites it.
            static CString s_strTip;
            s_strTip = GetToolText(static_cast<int>(pNMH->idFrom));
            if (!s_strTip.IsEmpty())
                reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(s_strTip));
            return 0;
        }
        break;
    }
    case WM_ERASEBKGND:
        // DrawBar repaints the whole client area, so erasing it first would only flicker.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        DrawBar(pDC);
        EndPaint(&ps);
        return 0;
    }
    case WM_SIZE: {
        const LRESULT lResult = CVizoControlBar::WindowProc(message, wParam, lParam);
        RecalcLayout();
        Invalidate();
        return lResult;
    }
    case WM_NCCALCSIZE:
        // Outside message bar mode a strip at the top and bottom is taken from the client area for
        // the border: 0 to 30 with a border of 4 becomes 4 to 26. lParam points to a RECT in both
        // forms of this message, since the larger structure begins with one. The check below keeps
        // a very low bar from getting a negative height.
        if (!m_bIsMessageBarMode && lParam != 0) {
            auto* pRect = reinterpret_cast<RECT*>(lParam);
            pRect->top += m_nBorderSize;
            pRect->bottom -= m_nBorderSize;
            if (pRect->bottom < pRect->top)
                pRect->bottom = pRect->top;
            return 0;
        }
        break;
    case WM_NCPAINT: {
        if (m_bIsMessageBarMode || m_nBorderSize <= 0)
            return 0;
        CWindowDC dc(this);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // A window DC has its origin at the window's top left corner, while GetWindowRect gives
        // screen coordinates.
        rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
        OnDrawBorder(&dc, CRect(rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.top + m_nBorderSize));
        OnDrawBorder(&dc, CRect(rectWindow.left, rectWindow.bottom - m_nBorderSize, rectWindow.right, rectWindow.bottom));
        return 0;
    }
    case WM_SYSCOLORCHANGE:
        return 0;
    case WM_SETFONT:
        // The handle is only kept, not copied, so the sender must keep the font alive while the
        // bar uses it. A new font changes the text size, hence the new layout.
        m_hFont = reinterpret_cast<HFONT>(wParam);
        RecalcLayout();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_hFont);
    case WM_LBUTTONDOWN:
        OnLButtonDownBar(pt);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUpBar(pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveBar(pt, (wParam & MK_LBUTTON) != 0);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeaveBar();
        return 0;
    case WM_SETCURSOR: {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        // TRUE ends the handling here; the base class would otherwise set the arrow again on each
        // move.
        if (HitTestLink(ptCursor) >= 0 && VIZOGetGlobalData().m_hcurHand != nullptr) {
            ::SetCursor(VIZOGetGlobalData().m_hcurHand);
            return TRUE;
        }
        break;
    }
    case WM_RBUTTONUP: {
        if (CVizoToolbarState::IsCustomizing())
            break;
        // The frame offers its bars' menu at the point, as for any bar.
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The point arrives in client coordinates, and the notification is given screen
        // coordinates.
        ClientToScreen(&pt);
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        SendDockPointNotification(pOwner, pt.x, pt.y);
        return 0;
    }
    default:
        break;
    }
    return CVizoControlBar::WindowProc(message, wParam, lParam);
}
