/*
 * Paints one recent-file entry and splits its mouse input between the pin and the rest of the
 * button. UpdatePinRect derives the pin area from m_rect on each layout and each draw, and the
 * tooltip, mouse and paint methods work from that area. A release on the pin toggles it and tells
 * the workspace; other clicks go to the base button. The file path lives in m_strToolTip, which
 * both pinning and opening read.
 */
#include "VizoRecentFileButton.h"

#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"
#include "toolkit_resource.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoRecentFileButton, CVizoRibbonButton)

CVizoRecentFileButton::CVizoRecentFileButton() = default;
CVizoRecentFileButton::~CVizoRecentFileButton() = default;

// The right and bottom edges of the pin area don't count as hits, as PtInRect excludes them.
BOOL CVizoRecentFileButton::IsOnPin(CPoint point) const
{
    return m_bIsPinnable && !m_rectPin.IsRectEmpty() && m_rectPin.PtInRect(point);
}

// Must run again whenever m_rect changes. With m_rect (0, 0, 200, 22) and a width of 24, the pin
// area becomes (175, 1, 199, 21). Without a pin or a layout it stays empty, so IsOnPin fails.
void CVizoRecentFileButton::UpdatePinRect()
{
    m_rectPin.SetRectEmpty();
    if (!m_bIsPinnable || m_rect.IsRectEmpty())
        return;
    m_rectPin = m_rect;
    m_rectPin.DeflateRect(1, 1);
    m_rectPin.left = m_rectPin.right - GetDropDownImageWidth();
}

void CVizoRecentFileButton::OnAfterChangeRect(CDC* pDC)
{
    CVizoRibbonButton::OnAfterChangeRect(pDC);
    UpdatePinRect();
}

CString CVizoRecentFileButton::GetToolTipText() const
{
    if (m_bIsPinnable && m_bPinHighlighted) {
        CVizoLocalResource local;
        CString str;
        if (!str.LoadString(m_bIsPinned ? IDS_VIZO_RIBBON_UNPIN_ITEM : IDS_VIZO_RIBBON_PIN_ITEM))
            str = m_bIsPinned ? L"Unpin this item from the list" : L"Pin this item to the list";
        return str;
    }
    return CVizoRibbonButton::GetToolTipText();
}

CSize CVizoRecentFileButton::GetRegularSize(CDC* pDC)
{
    CSize size = CVizoRibbonButton::GetRegularSize(pDC);
    if (IsApplicationMenuMode())
        size.cy = 100;
    else
        size.cy = VIZOGetGlobalData().m_nTextHeightHorz + 7;
    return size;
}

// The pin area and the hover mark are not copied, since they follow from the layout and mouse of
// each element.
void CVizoRecentFileButton::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButton::CopyFrom(src);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRecentFileButton, const_cast<CVizoBaseRibbonElement*>(&src))) {
        m_bIsPinnable = pSrc->m_bIsPinnable;
        m_bIsPinned = pSrc->m_bIsPinned;
    }
}

void CVizoRecentFileButton::OnDraw(CDC* pDC)
{
    // Taken before m_rect shrinks, so that the drawn pin and the area tested by the mouse methods
    // agree.
    UpdatePinRect();
    const CRect rectSave = m_rect;
    m_rect.DeflateRect(1, 1);
    CVizoRibbonButton::OnDraw(pDC);
    // The pin takes the menu-arrow place at the right.
    if (m_bIsPinnable && pDC != nullptr)
        OnDrawMenuArrow(pDC, m_rectPin);
    // The smaller rectangle serves only this paint; without the restore, the entry would shrink by
    // a pixel a side at each draw.
    m_rect = rectSave;
}

// Keeps long names out of the pin: a text from 0 to 200 is drawn from 7 to 193, or to 169 beside a
// pin area 24 wide.
int CVizoRecentFileButton::DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags, COLORREF clrText)
{
    rectText.DeflateRect(7, 0);
    if (m_bIsPinnable)
        rectText.right -= GetDropDownImageWidth();
    return CVizoRibbonButton::DoDrawText(pDC, strText, rectText, uiDTFlags, clrText);
}

// The pinned size is used in both states, so the text doesn't shift when the pin toggles. A pin 16
// wide gives 24.
int CVizoRecentFileButton::GetDropDownImageWidth() const
{
    CSize size(16, 16);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        size = pVM->GetPinSize(TRUE);
    return size.cx + 8;
}

void CVizoRecentFileButton::OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pDC == nullptr || pVM == nullptr)
        return;
    const CSize size = pVM->GetPinSize(m_bIsPinned);
    CRect rect(CPoint((rectMenuArrow.left + rectMenuArrow.right) / 2 - size.cx / 2,
                      (rectMenuArrow.top + rectMenuArrow.bottom) / 2 - size.cy / 2),
               size);
    pVM->OnDrawPin(pDC, rect, m_bIsPinned, !m_bLightPin, IsDisabled());
}

COLORREF CVizoRecentFileButton::OnFillBackground(CDC* pDC)
{
    if (!m_bIsPinnable)
        return CVizoRibbonButton::OnFillBackground(pDC);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return static_cast<COLORREF>(-1);
    // The manager gets the current value and may change it; OnDrawMenuArrow passes the negated
    // result when it draws the pin.
    int nLight = m_bLightPin;
    const COLORREF clr = pVM->OnFillRibbonRecentFilesItem(pDC, this, nLight);
    m_bLightPin = nLight;
    return clr;
}

void CVizoRecentFileButton::OnDrawBorder(CDC* pDC)
{
    if (!m_bIsPinnable) {
        CVizoRibbonButton::OnDrawBorder(pDC);
        return;
    }
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawRibbonRecentFilesItemBorder(pDC, this);
}

void CVizoRecentFileButton::OnMouseMove(CPoint point)
{
    const BOOL bOnPin = IsOnPin(point);
    if (bOnPin != m_bPinHighlighted) {
        m_bPinHighlighted = bOnPin;
        Redraw();
    }
    CVizoRibbonButton::OnMouseMove(point);
}

void CVizoRecentFileButton::OnLButtonDown(CPoint point)
{
    // The base never sees a press on the pin, so it can't treat it as a press of the button.
    if (IsOnPin(point))
        return;
    CVizoRibbonButton::OnLButtonDown(point);
}

void CVizoRecentFileButton::OnLButtonUp(CPoint point)
{
    if (!IsOnPin(point)) {
        CVizoRibbonButton::OnLButtonUp(point);
        return;
    }
    // The pin toggles; the popup stays open and nothing is opened.
    m_bIsPinned = !m_bIsPinned;
    // Cleared here because the base's release handling is skipped on this path.
    m_bIsPressed = FALSE;
    Redraw();
    if (g_pWorkspace != nullptr)
        g_pWorkspace->PinPath(TRUE, m_strToolTip, m_bIsPinned);
}

// Entries with the id -2 open the path in their tooltip directly; with other ids the base sends
// the command.
BOOL CVizoRecentFileButton::NotifyCommand(BOOL bWithDelay)
{
    if (m_nID != static_cast<UINT>(-2))
        return CVizoRibbonButton::NotifyCommand(bWithDelay);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString strPath = m_strToolTip;
    if (bWithDelay) {
        CVizoRibbonBar* pBar = DYNAMIC_DOWNCAST(CVizoRibbonBar, GetParentWnd());
        // An entry whose parent window isn't the ribbon bar finds the bar through its original. If
        // neither leads to a live bar, the file is opened at once.
        if (pBar == nullptr) {
            CVizoBaseRibbonElement* pOriginal = GetOriginal();
            pBar = pOriginal != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonBar, pOriginal->GetParentWnd()) : nullptr;
        }
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            pBar->OpenPinnedFile(strPath);
            return TRUE;
        }
    }
    pApp->OpenDocumentFile(strPath);
    return TRUE;
}
