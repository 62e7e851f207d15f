/*
 * Hosts a dialog as a backstage page and keeps it in step with the element's rectangle. Layout
 * drives everything: OnAfterChangeRect creates the window through CreatePageWindow when first
 * needed, reserves the title band, places the watermark and shows the page, while an empty
 * rectangle hides it. OnDraw paints just the title band, using the m_rectTitle left by the last
 * layout. The original watermark and its tinted copy are kept side by side, and the tinted one is
 * preferred whenever it holds an image. Derived pages change the behaviour by overriding
 * CreatePageWindow, SetWatermarkRect and OnActivatePage.
 */
#include "VizoRibbonBackstageViewItemForm.h"

#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBackstagePageRecent.h"
#include "VizoRibbonBackstageViewPanel.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageViewItemForm, CVizoBaseRibbonElement)

CVizoRibbonBackstageViewItemForm::CVizoRibbonBackstageViewItemForm() = default;

CVizoRibbonBackstageViewItemForm::CVizoRibbonBackstageViewItemForm(UINT nDlgTemplateID, CRuntimeClass* pDlgClass,
                                                                   CSize sizeWaterMark)
    : m_nDlgTemplateID(nDlgTemplateID), m_pDlgClass(pDlgClass), m_sizeWaterMark(sizeWaterMark)
{
}

CVizoRibbonBackstageViewItemForm::~CVizoRibbonBackstageViewItemForm()
{
    // The element owns the page object, so a page class must not delete itself with its window, or
    // this delete would be a second one.
    if (m_pWndForm != nullptr) {
        if (m_pWndForm->GetSafeHwnd() != nullptr)
            m_pWndForm->DestroyWindow();
        delete m_pWndForm;
        m_pWndForm = nullptr;
    }
}

CVizoRibbonBackstageViewPanel* CVizoRibbonBackstageViewItemForm::GetBackstagePanel() const
{
    // The page is the first sub-item of its left-pane item, whose panel is
    // the backstage panel; a page may also sit in the panel itself.
    if (CVizoRibbonPanel* pPanel = GetParentPanel())
        return DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, pPanel);
    if (m_pParentMenu != nullptr)
        return DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, m_pParentMenu->GetPanel());
    return nullptr;
}

// The page window's parent is the menu bar showing the element. Without such a window the result
// is null and no page can be created.
CWnd* CVizoRibbonBackstageViewItemForm::GetHostWnd() const
{
    if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr)
        return m_pParentMenu;
    return nullptr;
}

int CVizoRibbonBackstageViewItemForm::GetTitleHeight()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // A screen DC is enough for measuring, so the height is available before any page window
    // exists.
    CWindowDC dc(nullptr);
    // OnDraw chooses its font by the same rule; the two must agree or the title would not fit its
    // band. A text height of 28 with a scaled margin of 10 gives a band of 38.
    CFont* pFont = gd.m_fontLarge.GetSafeHandle() != nullptr ? &gd.m_fontLarge : &gd.m_fontBold;
    CFont* pOld = dc.SelectObject(pFont);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    return static_cast<int>(tm.tmHeight) + CVizoGlobalUtils::ScaleByDPI(10);
}

void CVizoRibbonBackstageViewItemForm::SetWaterMarkImage(UINT uiWaterMarkResID, COLORREF clrBase)
{
    // Both images go first, so a zero ID, or one that fails to load, leaves the page without a
    // watermark.
    m_Watermark.Clear();
    m_WatermarkColorized.Clear();
    m_clrWatermarkBaseColor = clrBase;
    if (uiWaterMarkResID != 0 && m_Watermark.Load(uiWaterMarkResID)) {
        m_Watermark.SetSingleImage();
        OnChangeVisualManager();
    }
}

BOOL CVizoRibbonBackstageViewItemForm::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    data.m_strAccName = m_strText.IsEmpty() ? CString(L"Ribbon Backstage View") : m_strText;
    data.m_nAccRole = ROLE_SYSTEM_PANE;
    // An element without a rectangle is reported as invisible and its location is left unset.
    // Otherwise the rectangle is converted from host client to screen coordinates.
    if (m_rect.IsRectEmpty())
        data.m_nAccState = STATE_SYSTEM_INVISIBLE;
    else {
        data.m_nAccState = STATE_SYSTEM_READONLY;
        CRect rect = m_rect;
        if (pHostWnd != nullptr && pHostWnd->GetSafeHwnd() != nullptr)
            pHostWnd->ClientToScreen(&rect);
        data.m_rectAccLocation = rect;
    }
    return TRUE;
}

CSize CVizoRibbonBackstageViewItemForm::GetRegularSize(CDC* /*pDC*/)
{
    // This is (0, 0) until CreatePageWindow has measured the dialog, which is why a newly created
    // page asks its host for another layout.
    return m_sizeDlg;
}

// Copies the settings and images but not the window or its measured size, so each copy creates and
// owns a page of its own.
void CVizoRibbonBackstageViewItemForm::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nDlgTemplateID = pSrc->m_nDlgTemplateID;
    m_pDlgClass = pSrc->m_pDlgClass;
    m_sizeWaterMark = pSrc->m_sizeWaterMark;
    m_Watermark.Clear();
    m_WatermarkColorized.Clear();
    const_cast<CVizoRibbonBackstageViewItemForm*>(pSrc)->m_Watermark.CopyTo(m_Watermark);
    const_cast<CVizoRibbonBackstageViewItemForm*>(pSrc)->m_WatermarkColorized.CopyTo(m_WatermarkColorized);
    m_clrWatermarkBaseColor = pSrc->m_clrWatermarkBaseColor;
    m_bIsWatermarkMirrored = pSrc->m_bIsWatermarkMirrored;
    m_nRecentPageOptions = pSrc->m_nRecentPageOptions;
    m_nPrintZoom = pSrc->m_nPrintZoom;
}

CWnd* CVizoRibbonBackstageViewItemForm::CreatePageWindow()
{
    CWnd* pHost = GetHostWnd();
    if (pHost == nullptr)
        return nullptr;
    CVizoDialog* pDlg = nullptr;
    if (m_pDlgClass == nullptr || m_pDlgClass == RUNTIME_CLASS(CVizoDialog))
        pDlg = new CVizoDialog();
    else {
        CObject* pObject = m_pDlgClass->CreateObject();
        // A runtime class that does not derive from CVizoDialog is rejected; the object it
        // produced is deleted here because nothing else holds it.
        pDlg = pObject != nullptr ? DYNAMIC_DOWNCAST(CVizoDialog, pObject) : nullptr;
        if (pDlg == nullptr) {
            delete pObject;
            return nullptr;
        }
    }
    // The mode and the recent page options are set before Create, so they are already in place
    // when the dialog handles its creation messages.
    pDlg->GetImpl().EnableBackstageMode();
    if (auto* pRecent = DYNAMIC_DOWNCAST(CVizoRibbonBackstagePageRecent, pDlg))
        pRecent->SetOptions(m_nRecentPageOptions);

    if (!pDlg->Create(m_nDlgTemplateID, pHost)) {
        delete pDlg;
        return nullptr;
    }
    pDlg->EnableVisualManagerStyle(TRUE, FALSE);
    pDlg->GetImpl().EnableBackstageMode();
    CVizoToolBarImages& images = m_WatermarkColorized.GetCount() > 0 ? m_WatermarkColorized : m_Watermark;
    // The dialog gets a pointer to a member of this element, not a copy, so the element must
    // outlive it; the destructor ensures this by destroying the dialog first.
    pDlg->m_pBackstageImages = images.GetCount() > 0 ? &images : nullptr;

    CRect rectDlg;
    pDlg->GetWindowRect(rectDlg);
    // The title band is always included, whether or not a title is shown: a 600 by 400 dialog with
    // a 38 high band is recorded as 600 by 438. The watermark calculation takes the band off
    // again.
    m_sizeDlg = CSize(rectDlg.Width(), rectDlg.Height() + GetTitleHeight());
    return pDlg;
}

void CVizoRibbonBackstageViewItemForm::SetWatermarkRect(const CRect& rect)
{
    if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, m_pWndForm))
        pDlg->m_rectBackstageImage = rect;
}

void CVizoRibbonBackstageViewItemForm::OnAfterChangeRect(CDC* pDC)
{
    OnActivatePage(FALSE);
    CVizoBaseRibbonElement::OnAfterChangeRect(pDC);
    m_rectTitle.SetRectEmpty();

    if (m_rect.IsRectEmpty()) {
        if (m_pWndForm != nullptr && m_pWndForm->GetSafeHwnd() != nullptr)
            m_pWndForm->ShowWindow(SW_HIDE);
        // A title override lasts only while the page is shown; the next showing starts from the
        // element's own text.
        m_strTitleOverride.Empty();
        return;
    }

    BOOL bCreated = FALSE;
    if (m_pWndForm == nullptr || m_pWndForm->GetSafeHwnd() == nullptr) {
        // A page object may remain after its window has gone. It is deleted here so that the new
        // page does not leak it.
        delete m_pWndForm;
        m_pWndForm = CreatePageWindow();
        if (m_pWndForm == nullptr)
            return;
        bCreated = TRUE;
        OnActivatePage(FALSE);
        CWnd* pHost = GetHostWnd();
        const BOOL bHostRTL = pHost != nullptr && (pHost->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // The flag records which way the image currently faces, so it is flipped only when the
        // host's reading direction differs and never twice for one direction. The tinted copy is
        // then rebuilt from the flipped image.
        if (m_Watermark.GetCount() > 0 && bHostRTL != m_bIsWatermarkMirrored) {
            m_bIsWatermarkMirrored = bHostRTL;
            m_Watermark.Mirror();
            OnChangeVisualManager();
        }
        if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, m_pWndForm))
            pDlg->GetImpl().SetupGestureConfig(TRUE);
    }

    int yWindow = m_rect.top;
    CVizoRibbonBackstageViewPanel* pPanel = GetBackstagePanel();
    if (pPanel != nullptr && pDC != nullptr) {
        // With a page transition effect the panel's own setting decides about titles; without one,
        // having text is enough. If there is no backstage panel or no DC, the page takes the full
        // height.
        const BOOL bTitle =
            pPanel->GetPageTransitionEffect() != CVizoPageTransitionManager::TransitionNone ? pPanel->IsShowPageTitles()
                                                                                             : !m_strText.IsEmpty();
        if (bTitle) {
            m_rectTitle = m_rect;
            m_rectTitle.bottom = m_rectTitle.top + GetTitleHeight();
            yWindow = m_rectTitle.bottom;
        }
    }

    CRect rectWatermark;
    if (m_sizeWaterMark != CSize(0, 0)) {
        const int nAvailHeight = m_rect.bottom - yWindow;
        const int nPageHeight = m_sizeDlg.cy - GetTitleHeight();
        // The larger of the available area and the dialog's own size is used, so a small view
        // leaves the watermark in the dialog's corner instead of pulling it inward. With 800 by
        // 500 available, a 600 by 400 dialog and a 200 by 100 watermark, the rectangle runs from
        // (600, 400) to (800, 500).
        rectWatermark.left = std::max(static_cast<int>(m_rect.Width()), static_cast<int>(m_sizeDlg.cx)) - m_sizeWaterMark.cx;
        rectWatermark.top = std::max(nPageHeight, nAvailHeight) - m_sizeWaterMark.cy;
        rectWatermark.right = rectWatermark.left + m_sizeWaterMark.cx;
        rectWatermark.bottom = rectWatermark.top + m_sizeWaterMark.cy;
    }
    SetWatermarkRect(rectWatermark);

    m_pWndForm->SetWindowPos(nullptr, m_rect.left, yWindow, m_rect.Width(), m_rect.bottom - yWindow + 1,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_pWndForm->IsWindowVisible())
        m_pWndForm->ShowWindow(SW_SHOWNOACTIVATE);
    OnActivatePage(TRUE);

    if (bCreated) {
        if (CWnd* pHost = GetHostWnd()) {
            CRect rectClient;
            pHost->GetClientRect(rectClient);
            // The size message makes the host lay out again now that the dialog's size is known.
            // It is posted so that it runs after the current layout has finished, and only for a
            // new page, so it does not repeat endlessly.
            pHost->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rectClient.Width(), rectClient.Height()));
            if (!m_rectTitle.IsRectEmpty())
                pHost->RedrawWindow(m_rectTitle, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    m_pWndForm->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CVizoRibbonBackstageViewItemForm::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rectTitle.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr)
        pVM->OnFillBackstagePageBackground(pDC, m_pWndForm, m_rectTitle);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(gd.m_fontLarge.GetSafeHandle() != nullptr ? &gd.m_fontLarge : &gd.m_fontBold);
    const COLORREF clrOld = pDC->SetTextColor(pVM != nullptr ? pVM->GetRibbonBackstageFormTextColor() : gd.m_clrBarText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rectTitle;
    rectText.DeflateRect(CVizoGlobalUtils::ScaleByDPI(10), 0);
    // A non-empty override wins over the element's text. The DC's mode, colour and font are put
    // back afterwards because the caller goes on using it.
    const CString& strTitle = m_strTitleOverride.IsEmpty() ? m_strText : m_strTitleOverride;
    pDC->DrawText(strTitle, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CVizoRibbonBackstageViewItemForm::OnChangeVisualManager()
{
    if (m_clrWatermarkBaseColor == static_cast<COLORREF>(-1) || m_Watermark.GetCount() == 0)
        return;
    // The tinted copy is dropped before the theme colour is known, so a theme without one falls
    // back to the original image. Each tint starts from the untouched original, so colour shifts
    // do not add up over theme changes.
    m_WatermarkColorized.Clear();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF clrMain = pVM != nullptr ? pVM->GetMainButtonColor() : static_cast<COLORREF>(-1);
    if (clrMain == static_cast<COLORREF>(-1))
        return;
    m_Watermark.CopyTo(m_WatermarkColorized);
    m_WatermarkColorized.ShiftImageColors(m_clrWatermarkBaseColor, clrMain);
}
