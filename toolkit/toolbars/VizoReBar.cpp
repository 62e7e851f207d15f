#include "VizoReBar.h"

IMPLEMENT_DYNAMIC(CVizoReBar, CVizoControlBar)

BEGIN_MESSAGE_MAP(CVizoReBar, CVizoControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CVizoReBar::CVizoReBar() = default;
CVizoReBar::~CVizoReBar() = default;

BOOL CVizoReBar::Create(CWnd* /*pParentWnd*/, DWORD /*dwCtrlStyle*/, DWORD /*dwStyle*/, UINT /*nID*/)
{
    return FALSE;
}

BOOL CVizoReBar::AddBar(CWnd* /*pBar*/, LPCTSTR /*pszText*/, DWORD /*dwStyle*/)
{
    return FALSE;
}

void CVizoReBar::SetBarBandSize(CWnd* /*pBar*/) {}

int CVizoReBar::GetBandCount() const
{
    return 0;
}

BOOL CVizoReBar::GetBandInfo(int /*iBand*/, REBARBANDINFOW& /*info*/) const
{
    return FALSE;
}

BOOL CVizoReBar::SetBandInfo(int /*iBand*/, const REBARBANDINFOW& /*info*/)
{
    return FALSE;
}

BOOL CVizoReBar::MoveBand(int /*iFrom*/, int /*iTo*/)
{
    return FALSE;
}

BOOL CVizoReBar::DeleteBand(int /*iBand*/)
{
    return FALSE;
}

int CVizoReBar::FindBandByChildID(UINT /*nChildID*/, int /*iFrom*/) const
{
    return -1;
}

int CVizoReBar::FindBandByChild(const CWnd* /*pChild*/) const
{
    return -1;
}

BOOL CVizoReBar::LoadBandState(LPCTSTR /*lpszSectionPath*/)
{
    return FALSE;
}

BOOL CVizoReBar::SaveBandState(LPCTSTR /*lpszSectionPath*/)
{
    return FALSE;
}

CString CVizoReBar::GetBandStateKey(LPCTSTR lpszSectionPath) const
{
    CString strKey;
    strKey.Format(L"%sZUZRebar-%ld", lpszSectionPath != nullptr ? lpszSectionPath : L"",
                  static_cast<long>(GetDlgCtrlID()));
    return strKey;
}

CSize CVizoReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CVizoControlBar::CalcFixedLayout(bStretch, bHorz);
}

void CVizoReBar::BandToRecord(const REBARBANDINFOW& /*info*/, BYTE* /*pRecord*/) {}

BOOL CVizoReBar::RecordToBand(const BYTE* /*pRecord*/, UINT /*nBytes*/, REBARBANDINFOW& /*info*/)
{
    return FALSE;
}

void CVizoReBar::OnPaint()
{
    Default();
}

BOOL CVizoReBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return static_cast<BOOL>(Default());
}

void CVizoReBar::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CVizoReBar::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

void CVizoReBar::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
}

LRESULT CVizoReBar::OnNotifyParent(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

BOOL VIZOLoadRebarBands(LPCTSTR /*lpszSectionPath*/, CWnd* /*pFrame*/)
{
    return FALSE;
}

BOOL VIZOSaveRebarBands(LPCTSTR /*lpszSectionPath*/, CWnd* /*pFrame*/)
{
    return FALSE;
}
