#include "VizoPlannerView.h"

#include "VizoAppointment.h"
#include "VizoAppointmentBaseStorage.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPlannerClockIcons.h"
#include "VizoPlannerDates.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace VizoPlannerDates;

IMPLEMENT_DYNAMIC(CVizoPlannerView, CObject)

namespace {

// Whole days between two dates, rounded by half a second away from zero.
int ViewWholeDays(const COleDateTime& from, const COleDateTime& to)
{
    const double d = Linear(to) - Linear(from);
    return static_cast<int>(d < 0 ? -std::floor(-d + kHalfSecond) : std::floor(d + kHalfSecond));
}

} // namespace

CVizoPlannerView::CVizoPlannerView(CVizoPlannerManagerCtrl* pPlanner) : m_pPlanner(pPlanner)
{
    m_hCursorSizeWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
    m_hCursorSizeNS = ::LoadCursorW(nullptr, IDC_SIZENS);
    m_szPanStep = CSize(CVizoGlobalUtils::ScaleByDPI(4), CVizoGlobalUtils::ScaleByDPI(4));
}

CVizoPlannerView::~CVizoPlannerView()
{
    ClearDragAppointments();
    // Shared system cursors: released, not destroyed.
    m_hCursorSizeWE = nullptr;
    m_hCursorSizeNS = nullptr;
}

void CVizoPlannerView::Serialize(CArchive&) {}

BOOL CVizoPlannerView::SetCurrentResourceID(UINT_PTR, BOOL, BOOL) { return FALSE; }

// ---------------------------------------------------------------- activation

void CVizoPlannerView::OnActivate(CVizoPlannerManagerCtrl* pPlanner, const CVizoPlannerView*)
{
    if (m_bActive)
        return;
    m_pPlanner = pPlanner;
    m_bActive = true;
    m_nHeaderScrollPos = m_nHeaderScrollTotal = m_nHeaderScrollPage = 0;
    m_nVertScrollPos = m_nVertScrollTotal = m_nVertScrollPage = 0;
    QueryAppointments();
    if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr) {
        UpdateResources();
        AdjustLayout(TRUE);
    }
}

void CVizoPlannerView::OnDeactivate(CVizoPlannerManagerCtrl*)
{
    if (!m_bActive)
        return;
    StopEditing();
    m_bActive = false;
    m_pPlanner = nullptr;
}

void CVizoPlannerView::QueryAppointments()
{
    StopEditing();
    if (m_pPlanner != nullptr && m_bActive)
        m_pPlanner->QueryAppointments();
}

int CVizoPlannerView::QueryCustomColors(UINT_PTR nResourceID, const COleDateTime& dtStart, const COleDateTime& dtEnd,
                                        VIZO_PLANNER_CUSTOM_COLORS* pColors)
{
    if (pColors != nullptr) {
        pColors->clrWorking = 0xFF000000u;
        pColors->clrNonWorking = 0xFF000000u;
    }
    return m_pPlanner != nullptr ? m_pPlanner->QueryCustomColors(nResourceID, dtStart, dtEnd, pColors) : 0;
}

// ---------------------------------------------------------------- dates, selection

void CVizoPlannerView::SetDate(const COleDateTime& date)
{
    m_Date = DateOnly(date);
    QueryAppointments();
    SetSelection(m_Date, m_Date, FALSE);
    AdjustLayout(TRUE);
}

void CVizoPlannerView::SetDateInterval(const COleDateTime&, const COleDateTime&) {}

void CVizoPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    auto clamp = [this](const COleDateTime& d) {
        if (d < m_DateStart)
            return m_DateStart;
        if (d > m_DateEnd)
            return m_DateEnd;
        return d;
    };
    const COleDateTime s = clamp(start), e = clamp(end);
    if (!(s == m_SelStart && e == m_SelEnd)) {
        m_SelStart = s;
        m_SelEnd = e;
    }
    if (bRedraw && m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr && m_pPlanner->IsWindowVisible()) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
}

BOOL CVizoPlannerView::IsDateInSelection(const COleDateTime& date) const
{
    const COleDateTime& a = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    const COleDateTime& b = m_SelStart < m_SelEnd ? m_SelEnd : m_SelStart;
    return a <= date && date <= b;
}

COleDateTime CVizoPlannerView::GetDateFromPoint(CPoint point) const
{
    const int n = std::min(GetViewDuration(), static_cast<int>(m_ViewRects.size()));
    for (int i = 0; i < n; i++) {
        CRect r = m_ViewRects[static_cast<size_t>(i)];
        r.right++;
        r.bottom++;
        if (r.PtInRect(point))
            return FromSerial(SerialOf(m_DateStart) + i);
    }
    return COleDateTime(0.0);
}

UINT_PTR CVizoPlannerView::GetResourceIDFromPoint(CPoint) const
{
    return m_pPlanner != nullptr ? m_pPlanner->GetCurrentResourceID() : 0;
}

CRect CVizoPlannerView::GetDayRect(const COleDateTime& date) const
{
    if (date < m_DateStart || date > m_DateEnd || static_cast<int>(m_ViewRects.size()) != GetViewDuration())
        return CRect();
    const int i = ViewWholeDays(m_DateStart, DateOnly(date));
    return i >= 0 && i < static_cast<int>(m_ViewRects.size()) ? m_ViewRects[static_cast<size_t>(i)] : CRect();
}

int CVizoPlannerView::GetViewDuration() const { return ViewWholeDays(m_DateStart, m_DateEnd) + 1; }

int CVizoPlannerView::GetCaptionHeight() const
{
    return (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_BIG) ? m_nRowHeight * 5 / 4 : m_nRowHeight;
}

// ---------------------------------------------------------------- layout, scrolling

void CVizoPlannerView::AdjustLayout(BOOL bRedraw)
{
    if (!m_bActive || m_pPlanner == nullptr || m_pPlanner->GetSafeHwnd() == nullptr)
        return;
    StopEditing();
    CClientDC dc(m_pPlanner);
    const HFONT hOld = SelectFont(&dc, TRUE, FALSE);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    const int t = tm.tmHeight + (pManager ? pManager->GetPlannerRowExtraHeight() : 0) + 4;
    const int c = GetClockIconSize().cy + 2;
    CVizoPlannerManagerCtrl::LoadDefaultImages();
    const int i = CVizoPlannerManagerCtrl::GetDefaultImageSize().cy + 2;
    m_nRowHeight = std::max({t, c, i});

    CRect rectClient;
    m_pPlanner->GetClientRect(rectClient);
    m_rectApps = rectClient;
    AdjustLayout(&dc, rectClient);

    CScrollBar* pHeader = m_pPlanner->GetHeaderScrollBarCtrl(TRUE);
    CScrollBar* pVert = m_pPlanner->GetScrollBarCtrl(SB_VERT);
    CScrollBar* pHorz = m_pPlanner->GetScrollBarCtrl(SB_HORZ);
    auto hide = [](CScrollBar* p) {
        if (p != nullptr && p->GetSafeHwnd() != nullptr)
            p->ShowWindow(SW_HIDE);
    };
    auto place = [](CScrollBar* p, int x, int y, int cx, int cy) {
        if (p != nullptr && p->GetSafeHwnd() != nullptr) {
            p->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            p->ShowWindow(SW_SHOWNOACTIVATE);
        }
    };
    if (!m_pPlanner->m_bScrollVisible) {
        hide(pHeader);
        hide(pVert);
        hide(pHorz);
    } else {
        const int w = ::GetSystemMetrics(SM_CXHSCROLL), h = ::GetSystemMetrics(SM_CXVSCROLL);
        const BOOL bHeader = m_pPlanner->m_bHeaderScrollingEnabled && HasHeaderScrollBar();
        const BOOL bVert = IsScrollBarVisible(SB_VERT);
        if (bHeader || bVert)
            m_rectApps.right -= w;
        int horzTaken = 0;
        if (IsScrollBarVisible(SB_HORZ)) {
            place(pHorz, rectClient.left, m_rectApps.bottom - h, m_rectApps.right - rectClient.left, h);
            m_rectApps.bottom -= h;
            horzTaken = h;
        } else {
            hide(pHorz);
        }
        int top = rectClient.top, bottom = rectClient.bottom - horzTaken;
        if (bHeader) {
            place(pHeader, m_rectApps.right, rectClient.top, w,
                  (m_rectApps.top - rectClient.top) + (rectClient.bottom - m_rectApps.bottom));
            top = m_rectApps.top;
            bottom = m_rectApps.bottom;
        } else {
            hide(pHeader);
        }
        if (bVert)
            place(pVert, m_rectApps.right, top, w, bottom - top);
        else
            hide(pVert);
    }

    m_ViewRects.clear();
    ClearUpDownRects();
    AdjustRects();
    AdjustCaptionFormat(&dc);
    AdjustAppointments();
    SetSelection(m_SelStart, m_SelEnd, FALSE);
    if (bRedraw) {
        m_pPlanner->Invalidate();
        m_pPlanner->UpdateWindow();
    }
    if (hOld != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOld);
}

void CVizoPlannerView::AdjustScrollSizes()
{
    if (m_pPlanner == nullptr)
        return;
    auto set = [](CScrollBar* p, int total, int page, int pos) {
        if (p == nullptr || p->GetSafeHwnd() == nullptr)
            return;
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = total;
        si.nPage = static_cast<UINT>(std::max(0, page));
        si.nPos = pos;
        p->SetScrollInfo(&si, TRUE);
        p->EnableScrollBar(ESB_ENABLE_BOTH);
        p->EnableWindow(TRUE);
    };
    if (m_pPlanner->m_bHeaderScrollingEnabled)
        set(m_pPlanner->GetHeaderScrollBarCtrl(TRUE), m_nHeaderScrollTotal, m_nHeaderScrollPage, m_nHeaderScrollPos);
    if (IsScrollBarVisible(SB_VERT))
        set(m_pPlanner->GetScrollBarCtrl(SB_VERT), m_nVertScrollTotal, m_nVertScrollPage, m_nVertScrollPos);
    if (IsScrollBarVisible(SB_HORZ))
        set(m_pPlanner->GetScrollBarCtrl(SB_HORZ), m_nHorzScrollTotal, m_nHorzScrollPage, m_nHorzScrollPos);
}

BOOL CVizoPlannerView::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    StopEditing();
    if (m_pPlanner == nullptr)
        return TRUE;
    CScrollBar* pHeader = m_pPlanner->GetHeaderScrollBarCtrl(TRUE);
    if (pScrollBar != nullptr && pScrollBar == pHeader)
        pHeader->SetScrollPos(m_nHeaderScrollPos, TRUE);
    else if (CScrollBar* pVert = m_pPlanner->GetScrollBarCtrl(SB_VERT))
        pVert->SetScrollPos(m_nVertScrollPos, TRUE);
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CVizoPlannerView::OnHScroll(UINT, UINT, CScrollBar*)
{
    StopEditing();
    if (m_pPlanner == nullptr)
        return TRUE;
    if (CScrollBar* pHorz = m_pPlanner->GetScrollBarCtrl(SB_HORZ))
        pHorz->SetScrollPos(m_nHorzScrollPos, TRUE);
    AdjustLayout(TRUE);
    return TRUE;
}

BOOL CVizoPlannerView::OnMouseWheel(UINT nFlags, short zDelta)
{
    if (IsCaptured())
        return FALSE;
    const int steps = std::max(std::abs(static_cast<int>(zDelta)), 120) / 120;
    if ((nFlags & MK_SHIFT) && IsScrollBarVisible(SB_HORZ) && m_nHorzScrollTotal > 0) {
        for (int i = 0; i < steps; i++)
            OnHScroll(zDelta >= 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
    } else if (IsScrollBarVisible(SB_VERT) && m_nVertScrollTotal > 0) {
        for (int i = 0; i < steps; i++)
            OnVScroll(zDelta >= 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    }
    return TRUE;
}

BOOL CVizoPlannerView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    const UINT code = (nScrollCode >> 8) & 0xFF, bar = nScrollCode & 0xFF;
    if (code == 0xFF)
        return FALSE;
    if (!bDoScroll)
        return bar == 1 ? m_nVertScrollTotal != 0 : m_nHorzScrollTotal != 0;
    if (bar == 1)
        OnVScroll(code, nPos, nullptr);
    else if (bar == 0)
        OnHScroll(code, nPos, nullptr);
    return TRUE;
}

BOOL CVizoPlannerView::OnPanGesture(CPoint ptFrom, CPoint ptTo)
{
    if (ptFrom.y != ptTo.y) {
        if (!IsScrollBarVisible(SB_VERT) || m_nVertScrollTotal <= 0 || m_szPanStep.cy <= 0)
            return FALSE;
        const int n = (ptTo.y - ptFrom.y) / m_szPanStep.cy;
        if (n == 0)
            return FALSE;
        for (int i = 0; i < std::abs(n); i++)
            OnVScroll(n < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        return TRUE;
    }
    if (ptFrom.x != ptTo.x) {
        if (!IsScrollBarVisible(SB_HORZ) || m_nHorzScrollTotal <= 0 || m_szPanStep.cx <= 0)
            return FALSE;
        const int n = (ptTo.x - ptFrom.x) / m_szPanStep.cx;
        if (n == 0)
            return FALSE;
        for (int i = 0; i < std::abs(n); i++)
            OnHScroll(n < 0 ? SB_LINERIGHT : SB_LINELEFT, 0, nullptr);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- fonts

HFONT CVizoPlannerView::SetFont(HFONT hFont)
{
    const HFONT hOld = static_cast<HFONT>(m_Font.Detach());
    if (hFont != nullptr) {
        m_Font.Attach(hFont);
        LOGFONTW lf{};
        ::GetObjectW(hFont, sizeof(lf), &lf);
        LOGFONTW bold = lf;
        bold.lfWeight = FW_BOLD;
        m_FontBold.DeleteObject();
        m_FontBold.CreateFontIndirect(&bold);
        LOGFONTW vert = lf;
        vert.lfEscapement = vert.lfOrientation = 900;
        m_FontVert.DeleteObject();
        m_FontVert.CreateFontIndirect(&vert);
        LOGFONTW big = lf;
        big.lfHeight = lf.lfHeight * 5 / 4;
        m_FontBig.DeleteObject();
        m_FontBig.CreateFontIndirect(&big);
        big.lfWeight = FW_BOLD;
        m_FontBigBold.DeleteObject();
        m_FontBigBold.CreateFontIndirect(&big);
    }
    if (hOld != hFont)
        AdjustLayout(TRUE);
    return hOld;
}

HFONT CVizoPlannerView::GetFont(BOOL bBold, BOOL bBig) const
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD kBoldFlags = VIZO_PLANNER_DRAWFLAG_CAPTION_BOLD | VIZO_PLANNER_DRAWFLAG_CAPTION_TODAY_BOLD |
                             VIZO_PLANNER_DRAWFLAG_HEADER_BOLD | VIZO_PLANNER_DRAWFLAG_HEADER_TODAY_BOLD;
    if (bBold && (GetDrawFlags() & kBoldFlags)) {
        if (bBig)
            return m_FontBigBold.GetSafeHandle() ? static_cast<HFONT>(m_FontBigBold.GetSafeHandle())
                                                 : static_cast<HFONT>(gd.m_fontLargeBold.GetSafeHandle());
        return m_FontBold.GetSafeHandle() ? static_cast<HFONT>(m_FontBold.GetSafeHandle())
                                          : static_cast<HFONT>(gd.m_fontBold.GetSafeHandle());
    }
    if (bBig)
        return m_FontBig.GetSafeHandle() ? static_cast<HFONT>(m_FontBig.GetSafeHandle())
                                         : static_cast<HFONT>(gd.m_fontLarge.GetSafeHandle());
    return m_Font.GetSafeHandle() ? static_cast<HFONT>(m_Font.GetSafeHandle())
                                  : static_cast<HFONT>(gd.m_fontRegular.GetSafeHandle());
}

HFONT CVizoPlannerView::SelectFont(CDC* pDC, BOOL bBold, BOOL bBig) const
{
    const HFONT h = GetFont(bBold, bBig);
    if (pDC == nullptr || h == nullptr)
        return nullptr;
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), h));
}

HFONT CVizoPlannerView::GetVerticalFont() const
{
    return m_FontVert.GetSafeHandle() ? static_cast<HFONT>(m_FontVert.GetSafeHandle())
                                      : static_cast<HFONT>(VIZOGetGlobalData().m_fontVert.GetSafeHandle());
}

// ---------------------------------------------------------------- the control's side

CSize CVizoPlannerView::GetClockIconSize() const
{
    return m_pPlanner != nullptr ? m_pPlanner->GetClockIconSize() : CSize(0, 0);
}

DWORD CVizoPlannerView::GetDrawFlags() const { return m_pPlanner != nullptr ? m_pPlanner->GetDrawFlags() : 0; }

BOOL CVizoPlannerView::IsReadOnly() const { return m_pPlanner != nullptr && m_pPlanner->m_bReadOnly; }

BOOL CVizoPlannerView::IsDragDrop() const { return m_pPlanner != nullptr && m_pPlanner->m_bDragDrop; }

DROPEFFECT CVizoPlannerView::GetDragEffect() const { return m_pPlanner != nullptr ? m_pPlanner->m_dragEffect : 0; }

BOOL CVizoPlannerView::IsCaptured() const { return m_pPlanner != nullptr && m_pPlanner->m_bCaptured; }

const CArray<CVizoAppointment*>& CVizoPlannerView::GetQueryedAppointments() const
{
    static const CArray<CVizoAppointment*> kNone;
    return m_pPlanner != nullptr ? m_pPlanner->m_arQueryApps : kNone;
}

const CList<CVizoAppointment*>& CVizoPlannerView::GetSelectedAppointments() const
{
    static const CList<CVizoAppointment*> kNone;
    return m_pPlanner != nullptr ? m_pPlanner->m_lsSelectedApps : kNone;
}

void CVizoPlannerView::SelectAppointment(CVizoAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->SelectAppointment(pApp, bSelect, bRedraw);
}

void CVizoPlannerView::ClearAppointmentSelection(BOOL bRedraw)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->ClearAppointmentSelection(bRedraw);
}

void CVizoPlannerView::AddToolTip(const CRect& rect)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->AddToolTip(rect);
}

void CVizoPlannerView::UpdateToolTipInfo()
{
    if (!m_bUpdateToolTipInfo)
        return;
    if (m_pPlanner != nullptr)
        m_pPlanner->UpdateToolTips();
    m_bUpdateToolTipInfo = FALSE;
}

void CVizoPlannerView::ClearDragAppointments()
{
    delete m_pDragAppsStorage;
    m_pDragAppsStorage = nullptr;
    m_arDragApps.clear();
}

void CVizoPlannerView::ScreenToClient(POINT* pPoint) const
{
    if (m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr && pPoint != nullptr)
        ::ScreenToClient(m_pPlanner->GetSafeHwnd(), pPoint);
}

void CVizoPlannerView::FormatCaption(const COleDateTime& date, CString& strText, LPCTSTR lpszPicture) const
{
    strText = FormatDate(date, lpszPicture, LOCALE_USER_DEFAULT);
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_CAPTION_UPPERCASE)
        strText.MakeUpper();
}

void CVizoPlannerView::GetWeekBarCaptionText(const COleDateTime& start, const COleDateTime& end, CString& strText)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->GetWeekBarCaptionText(start, end, strText);
}

void CVizoPlannerView::GetAccValue(CString& strValue) const
{
    const COleDateTime& a = m_SelStart < m_SelEnd ? m_SelStart : m_SelEnd;
    const COleDateTime& b = m_SelStart < m_SelEnd ? m_SelEnd : m_SelStart;
    strValue = GetDateIntervalText(a, b + COleDateTimeSpan(0, 0, 0, 1));
}

// ---------------------------------------------------------------- hit testing, capture, editing

int CVizoPlannerView::HitTest(CPoint point) const
{
    const int nHit = HitTestAppointment(point);
    return nHit != VIZO_PLANNER_HITTEST_NOWHERE ? nHit : HitTestArea(point);
}

int CVizoPlannerView::HitTestArea(CPoint point) const
{
    if (!m_rectApps.PtInRect(point))
        return VIZO_PLANNER_HITTEST_NOWHERE;
    if (GetDrawFlags() & VIZO_PLANNER_DRAWFLAG_NO_UPDOWN_ICONS)
        return VIZO_PLANNER_HITTEST_CLIENT;
    for (const CRect& r : m_UpRects)
        if (r.PtInRect(point))
            return VIZO_PLANNER_HITTEST_ICON_UP;
    for (const CRect& r : m_DownRects)
        if (r.PtInRect(point))
            return VIZO_PLANNER_HITTEST_ICON_DOWN;
    return VIZO_PLANNER_HITTEST_CLIENT;
}

int CVizoPlannerView::HitTestAppointment(CPoint) const { return VIZO_PLANNER_HITTEST_NOWHERE; }

DROPEFFECT CVizoPlannerView::HitTestDrag(DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT CVizoPlannerView::GetDropEffect(DWORD, CPoint) { return DROPEFFECT_NONE; }

CVizoAppointment* CVizoPlannerView::GetAppointmentFromPoint(CPoint) { return nullptr; }

BOOL CVizoPlannerView::OnMouseMove(UINT, CPoint) { return FALSE; }

BOOL CVizoPlannerView::OnSetCursor() { return FALSE; }

BOOL CVizoPlannerView::OnLButtonDown(UINT, CPoint) { return FALSE; }

BOOL CVizoPlannerView::OnLButtonUp(UINT, CPoint) { return FALSE; }

BOOL CVizoPlannerView::OnRButtonDown(UINT, CPoint) { return FALSE; }

BOOL CVizoPlannerView::OnLButtonDblClk(UINT, CPoint) { return FALSE; }

BOOL CVizoPlannerView::OnTimer(UINT_PTR) { return FALSE; }

DROPEFFECT CVizoPlannerView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

BOOL CVizoPlannerView::CanStartDragDrop() const { return !IsReadOnly(); }

BOOL CVizoPlannerView::CanCaptureResize(int) const { return !IsReadOnly(); }

void CVizoPlannerView::StartCapture() {}

void CVizoPlannerView::StopCapture() {}

void CVizoPlannerView::RestoreCapturedAppointment() {}

BOOL CVizoPlannerView::IsCaptureUnchanged() const { return m_dtCaptureStart == m_dtCaptureCurrent; }

void CVizoPlannerView::EditAppointment(CVizoAppointment*) {}

void CVizoPlannerView::StopEditing() { StopEditTimer(); }

void CVizoPlannerView::StartEditTimer() {}

void CVizoPlannerView::StopEditTimer()
{
    if (m_nEditTimer != 0 && m_pPlanner != nullptr && m_pPlanner->GetSafeHwnd() != nullptr)
        m_pPlanner->KillTimer(m_nEditTimer);
    m_nEditTimer = 0;
}

void CVizoPlannerView::GetToolTipText(CString& strText, CPoint) { strText.Empty(); }
