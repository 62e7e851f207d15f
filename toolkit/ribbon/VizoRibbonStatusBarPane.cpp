/*
 * Sizes and paints a status bar cell that holds either text or the frames of an animation strip.
 * Text is measured against a reserved sample text, and the truncation flag found there feeds the
 * tooltip. SetAnimationList loads the frames, then StartAnimation creates a windowless timer and
 * records its id in a map shared by the process, where the timer callback looks the pane up to
 * step it. StopAnimation undoes both; the destructor calls it so that the map keeps no pointer to
 * a destroyed pane.
 */
#include "VizoRibbonStatusBarPane.h"

#include "VizoRibbonStatusBar.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Kernel.h"
#include "WinUser.h"

#include <mutex>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CVizoRibbonStatusBarPane, CVizoRibbonButton)

namespace {

// Timer callbacks find their pane by timer id; the map is shared by every
// pane of the process.
std::mutex& PaneTimerLock()
{
    static std::mutex lock;
    return lock;
}

// Holds raw pointers, so an entry must go before its pane does. Hold PaneTimerLock while using the
// map.
std::unordered_map<UINT_PTR, CVizoRibbonStatusBarPane*>& PaneTimerMap()
{
    static std::unordered_map<UINT_PTR, CVizoRibbonStatusBarPane*> map(17);
    return map;
}

// An id that has left the map is ignored, which covers a timer message already queued when
// StopAnimation killed the timer.
void CALLBACK PaneAnimationTimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CVizoRibbonStatusBarPane* pPane = CVizoRibbonStatusBarPane::FromTimer(nIDEvent);
    if (pPane != nullptr)
        pPane->StepAnimation();
}

} // namespace

CVizoRibbonStatusBarPane::CVizoRibbonStatusBarPane()
{
    InitPane();
}

CVizoRibbonStatusBarPane::CVizoRibbonStatusBarPane(UINT nCmdID, LPCTSTR lpszText, BOOL bIsStatic, HICON hIcon,
                                                   LPCTSTR lpszAlmostLargeText, BOOL bAlphaBlendIcon)
    : CVizoRibbonButton(nCmdID, lpszText, hIcon, FALSE, nullptr, FALSE, bAlphaBlendIcon)
{
    // InitPane has to run first: it sets m_bIsStatic to TRUE and would overwrite the caller's
    // value.
    InitPane();
    m_strAlmostLargeText = lpszAlmostLargeText != nullptr ? lpszAlmostLargeText : L"";
    m_bIsStatic = bIsStatic;
}

CVizoRibbonStatusBarPane::~CVizoRibbonStatusBarPane()
{
    StopAnimation();
}

void CVizoRibbonStatusBarPane::InitPane()
{
    m_bIsStatic = TRUE;
    m_nTextAlign = 0;
    m_bIsTextTruncated = FALSE;
    m_nAnimTimerID = 0;
    m_nAnimationIndex = -1;
    m_szMargin = CSize(9, 0);
    m_bTextAlwaysOnRight = TRUE;
}

void CVizoRibbonStatusBarPane::SetMargin(const CSize&)
{
    m_szMargin = CSize(9, 0);
}

void CVizoRibbonStatusBarPane::SetAlmostLargeText(LPCTSTR lpszText)
{
    m_strAlmostLargeText = lpszText != nullptr ? lpszText : L"";
    ResetTextSize();
}

CString CVizoRibbonStatusBarPane::GetToolTipText() const
{
    CString str = CVizoRibbonButton::GetToolTipText();
    // The pane's own text stands in for a missing tooltip when it is cut to the sample width, when
    // the pane has animation frames, or when there is a description to go with it.
    if (str.IsEmpty() && (m_bIsTextTruncated || m_AnimImages.GetCount() > 0 || !m_strDescription.IsEmpty()))
        str = m_strText;
    return str;
}

void CVizoRibbonStatusBarPane::OnCalcTextSize(CDC* pDC)
{
    CVizoRibbonButton::OnCalcTextSize(pDC);
    if (pDC == nullptr || m_strAlmostLargeText.IsEmpty()) {
        m_bIsTextTruncated = FALSE;
        return;
    }
    // The sample sets the width whatever the current text needs: with a sample of 60 pixels, a
    // text of 80 is flagged and held to 60, and a text of 40 still gets 60.
    const CSize size = pDC->GetTextExtent(m_strAlmostLargeText);
    // Measured each time, so a text that shrinks back loses the flag.
    m_bIsTextTruncated = size.cx < m_sizeTextRight.cx;
    m_sizeTextRight.cx = size.cx;
}

CSize CVizoRibbonStatusBarPane::GetIntermediateSize(CDC* pDC)
{
    if (m_AnimImages.GetCount() > 0) {
        const CSize sizeFrame = m_AnimImages.GetImageSize();
        return CSize(m_szPadding.cx + 2 * m_szMargin.cx + sizeFrame.cx,
                     m_szPadding.cy + 2 * m_szMargin.cy + sizeFrame.cy);
    }
    CSize size = CVizoRibbonButton::GetIntermediateSize(pDC);
    // With a horizontal margin of 9 the gap is 9 / 2 = 4, so the pane is 5 pixels narrower than
    // the size the button reports.
    size.cx -= GetImageTextGap() + 1;
    return size;
}

int CVizoRibbonStatusBarPane::DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT, COLORREF clrText)
{
    // The caller's format flags are not used. Alignment comes from m_nTextAlign, whose TA_ values
    // differ from the DT_ ones and have to be mapped; a value other than centre or right draws at
    // the left.
    UINT uiFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (m_nTextAlign == TA_CENTER)
        uiFlags |= DT_CENTER;
    else if (m_nTextAlign == TA_RIGHT) {
        uiFlags |= DT_RIGHT;
        rectText.right -= m_szMargin.cx;
    }
    return CVizoRibbonButton::DoDrawText(pDC, strText, rectText, uiFlags, clrText);
}

COLORREF CVizoRibbonStatusBarPane::OnFillBackground(CDC* pDC)
{
    // The visual manager is handed the element itself, so the state flags are changed for the call
    // and put back afterwards: a static pane is drawn as plain, a disabled one never as hot or
    // pressed.
    const BOOL bHot = m_bIsHighlighted, bPressed = m_bIsPressed, bDisabled = m_bIsDisabled;
    if (m_bIsStatic)
        m_bIsHighlighted = m_bIsPressed = m_bIsDisabled = FALSE;
    else if (m_bIsDisabled)
        m_bIsHighlighted = m_bIsPressed = FALSE;
    COLORREF clr = static_cast<COLORREF>(-1);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        clr = pVM->OnDrawRibbonElementFrame(pDC, this);
    m_bIsHighlighted = bHot;
    m_bIsPressed = bPressed;
    m_bIsDisabled = bDisabled;
    return clr;
}

void CVizoRibbonStatusBarPane::OnDraw(CDC* pDC)
{
    if (m_AnimImages.GetCount() == 0) {
        CVizoRibbonButton::OnDraw(pDC);
        return;
    }
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    OnFillBackground(pDC);
    if (m_nAnimationIndex < 0) {
        const CString strText = m_strText;
        m_strText.Empty();
        CVizoRibbonButton::OnDraw(pDC);
        m_strText = strText;
    } else {
        CVizoToolBarImages* pImages = &m_AnimImages;
        if (IsImageWhite()) {
            // The white set is built on first need and kept until SetAnimationList or CopyFrom
            // clears it.
            if (m_AnimImagesWhite.GetCount() == 0) {
                m_AnimImages.CopyTo(m_AnimImagesWhite);
                m_AnimImagesWhite.ConvertToWhite();
            }
            pImages = &m_AnimImagesWhite;
        }
        pImages->DrawEx(pDC, m_rect, m_nAnimationIndex, CVizoToolBarImages::ImageAlignHorzCenter,
                        CVizoToolBarImages::ImageAlignVertCenter, {0, 0, 0, 0}, 255);
    }
    OnDrawBorder(pDC);
}

void CVizoRibbonStatusBarPane::OnRTLChanged(BOOL bIsRTL)
{
    CVizoRibbonButton::OnRTLChanged(bIsRTL);
    m_AnimImages.Mirror();
    if (m_AnimImagesWhite.GetCount() > 0)
        m_AnimImagesWhite.Mirror();
}

void CVizoRibbonStatusBarPane::CopyFrom(const CVizoBaseRibbonElement& src)
{
    // The element's copy only: the button's icons and image indexes stay.
    CVizoBaseRibbonElement::CopyFrom(src);
    auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonStatusBarPane, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_bIsStatic = pSrc->m_bIsStatic;
    m_strAlmostLargeText = pSrc->m_strAlmostLargeText;
    m_nTextAlign = pSrc->m_nTextAlign;
    m_bIsTextTruncated = pSrc->m_bIsTextTruncated;
    m_AnimImages.Clear();
    pSrc->m_AnimImages.CopyTo(m_AnimImages);
    m_AnimImagesWhite.Clear();
    pSrc->m_AnimImagesWhite.CopyTo(m_AnimImagesWhite);
}

BOOL CVizoRibbonStatusBarPane::SetAnimationList(CVizoToolBarImages& images)
{
    // Stopping a running animation resets the frame index to -1, so an index from the old strip is
    // not applied to the new one.
    StopAnimation();
    m_AnimImages.Clear();
    m_AnimImagesWhite.Clear();
    if (images.GetCount() == 0)
        return FALSE;
    return images.CopyTo(m_AnimImages);
}

BOOL CVizoRibbonStatusBarPane::StartAnimation(UINT nFrameDelay, UINT nDuration)
{
    if (m_AnimImages.GetCount() == 0)
        return FALSE;
    StopAnimation();
    // Without a window, SetTimer returns an id of its own making, so the map can only be filled
    // after the call. The callback arrives through this thread's message loop and so cannot run
    // before the entry exists.
    const UINT_PTR nID = ::SetTimer(nullptr, 0, nFrameDelay > 0 ? nFrameDelay : 1, PaneAnimationTimerProc);
    if (nID == 0)
        return FALSE;
    {
        std::lock_guard<std::mutex> guard(PaneTimerLock());
        PaneTimerMap()[nID] = this;
    }
    m_nAnimTimerID = nID;
    m_nAnimationIndex = 0;
    m_dwAnimationStart = ::GetTickCount();
    m_nAnimationDuration = nDuration;
    Redraw();
    return TRUE;
}

void CVizoRibbonStatusBarPane::StepAnimation()
{
    if (m_AnimImages.GetCount() == 0)
        return;
    // Unsigned subtraction stays right when the tick count wraps. The limit is tested only on a
    // step: frames of 500 ms with a duration of 1200 ms end at about 1500 ms.
    if (m_nAnimTimerID != 0 && m_nAnimationDuration != static_cast<UINT>(-1) &&
        ::GetTickCount() - m_dwAnimationStart >= m_nAnimationDuration) {
        StopAnimation();
        return;
    }
    // From -1 the first step lands on frame 0; with 4 frames, frame 3 is followed by 0.
    m_nAnimationIndex = (m_nAnimationIndex + 1) % m_AnimImages.GetCount();
    Redraw();
}

void CVizoRibbonStatusBarPane::StopAnimation()
{
    if (m_nAnimTimerID == 0)
        return;
    ::KillTimer(nullptr, m_nAnimTimerID);
    {
        std::lock_guard<std::mutex> guard(PaneTimerLock());
        PaneTimerMap().erase(m_nAnimTimerID);
    }
    // Cleared before the hook runs, so OnAnimationFinished sees IsAnimating as false. During
    // destruction the hook resolves to this class's empty body, not to a derived override.
    m_nAnimTimerID = 0;
    m_nAnimationIndex = -1;
    OnAnimationFinished();
    Redraw();
}

CVizoRibbonStatusBarPane* CVizoRibbonStatusBarPane::FromTimer(UINT_PTR nTimerID)
{
    std::lock_guard<std::mutex> guard(PaneTimerLock());
    auto it = PaneTimerMap().find(nTimerID);
    return it != PaneTimerMap().end() ? it->second : nullptr;
}
