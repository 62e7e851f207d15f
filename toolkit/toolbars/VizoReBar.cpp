/*
 * Wraps the platform's rebar control: windows become its bands, and the band layout is saved to
 * the registry and restored from it. Saving turns each band into a fixed-size record and stores
 * beside it the control id of the band's child. Loading finds each band again by that id, moves it
 * to its saved index and applies the record, so the bars must already be added, in the same
 * number, before a load. Two free functions at the end run the load or save step on the rebars
 * below a frame.
 */
#include "VizoReBar.h"

#include "VizoDockingControlBar.h"
#include "VizoRegistrySP.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CVizoReBar, CVizoControlBar)

BEGIN_MESSAGE_MAP(CVizoReBar, CVizoControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
// A record is 100 / 4 = 25 fields of 32 bits. BandToRecord and RecordToBand share this count and
// the field order, so the two must change together.
constexpr int kReBarRecordFields = static_cast<int>(VIZO_REBAR_RECORD_SIZE / 4);
// What a stored record may set: the saved fields without the child.
constexpr UINT kReBarApplyMask = VIZO_REBAR_STATE_MASK & ~RBBIM_CHILD;

// Writes byte by byte, lowest first, so the stored form does not depend on the machine's byte
// order: 0x0B71 becomes 71 0B 00 00.
void ReBarPutLE(BYTE* p, UINT v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

// Each byte is widened to UINT before the shift; a top byte of 0x80 or more would otherwise be
// shifted into the sign bit of an int.
UINT ReBarGetLE(const BYTE* p)
{
    return static_cast<UINT>(p[0]) | (static_cast<UINT>(p[1]) << 8) | (static_cast<UINT>(p[2]) << 16) |
           (static_cast<UINT>(p[3]) << 24);
}

// Carried through EnumChildWindows as its LPARAM. It lives on the caller's stack and borrows the
// section string, which is enough because the enumeration ends before the call returns.
struct ReBarWalk {
    LPCTSTR lpszSection;
    BOOL bLoad;
    BOOL bStopped;
};

// Runs for nested children too, since EnumChildWindows descends. Windows without a permanent C++
// object, or of another class, are skipped with TRUE so the walk goes on.
BOOL CALLBACK ReBarWalkChild(HWND hWnd, LPARAM lParam)
{
    auto* walk = reinterpret_cast<ReBarWalk*>(lParam);
    auto* pBar = DYNAMIC_DOWNCAST(CVizoReBar, CWnd::FromHandlePermanent(hWnd));
    if (pBar == nullptr)
        return TRUE;
    const BOOL bGoOn = walk->bLoad ? pBar->LoadBandState(walk->lpszSection) : pBar->SaveBandState(walk->lpszSection);
    if (!bGoOn)
        walk->bStopped = TRUE;
    return bGoOn;
}
} // namespace

CVizoReBar::CVizoReBar() = default;
CVizoReBar::~CVizoReBar() = default;

BOOL CVizoReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // The window class has to be registered before CreateControlBarEx can create a window of it.
    if (!PlatformRegisterReBarControl())
        return FALSE;
    // The low word of dwStyle holds the bar style and the high word the window style: CBRS_TOP is
    // kept in m_dwBarStyle, while WS_VISIBLE goes to the window. The control's own RBS_ bits come
    // from the low word of dwCtrlStyle.
    m_dwBarStyle = dwStyle & 0xFFFFu;
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD | (dwCtrlStyle & 0xFFFFu);
    CRect rect;
    pParentWnd->GetClientRect(rect);
    // Starts with no height; CalcFixedLayout later asks the control how high its rows are.
    rect.bottom = rect.top;
    return CreateControlBarEx(0, REBARCLASSNAMEW, dwWndStyle, rect, pParentWnd, nID, 0);
}

// Both windows must exist already. The band refers to the child by its handle only; no pointer to
// pBar is kept here.
BOOL CVizoReBar::AddBar(CWnd* pBar, LPCTSTR pszText, DWORD dwStyle)
{
    if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CSize size;
    // A control bar states the size it wants, while a plain window is taken at its present size.
    if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar)) {
        size = pControlBar->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rect;
        pBar->GetWindowRect(rect);
        size = rect.Size();
    }
    CString strText(pszText != nullptr ? pszText : L"");
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_ID;
    if (!strText.IsEmpty())
        info.fMask |= RBBIM_TEXT;
    info.fStyle = dwStyle;
    // The band text points into strText, which therefore has to live until the insert message has
    // returned.
    info.lpText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strText));
    info.hwndChild = pBar->GetSafeHwnd();
    // Clamped before the cast: a width of -1 would otherwise become 4294967295 as a UINT.
    info.cxMinChild = static_cast<UINT>(std::max<LONG>(0, size.cx));
    info.cyMinChild = static_cast<UINT>(std::max<LONG>(0, size.cy));
    info.cx = info.cxMinChild;
    info.cxIdeal = info.cxMinChild;
    info.wID = static_cast<UINT>(pBar->GetDlgCtrlID());
    if (!SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&info)))
        return FALSE;
    return TRUE;
}

// Does nothing for a window that has no band here or is not a control bar.
void CVizoReBar::SetBarBandSize(CWnd* pBar)
{
    const int iBand = FindBandByChild(pBar);
    auto* pControlBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pBar);
    if (iBand < 0 || pControlBar == nullptr)
        return;
    const CSize size = pControlBar->CalcFixedLayout(FALSE, TRUE);
    REBARBANDINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = RBBIM_CHILDSIZE;
    // Reads the child sizes first, because RBBIM_CHILDSIZE also covers cyChild, cyMaxChild and
    // cyIntegral; writing without them would reset those to zero. The band's current width cx is
    // not in the mask and stays.
    GetBandInfo(iBand, info);
    info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    info.cxMinChild = static_cast<UINT>(std::max<LONG>(0, size.cx));
    info.cyMinChild = static_cast<UINT>(std::max<LONG>(0, size.cy));
    info.cxIdeal = info.cxMinChild;
    SetBandInfo(iBand, info);
}

// Zero without a window, so the search loops below simply do not run. The cast is there because
// SendMessage is not const.
int CVizoReBar::GetBandCount() const
{
    return GetSafeHwnd() != nullptr ? static_cast<int>(const_cast<CVizoReBar*>(this)->SendMessage(RB_GETBANDCOUNT)) : 0;
}

// The caller chooses the fields through fMask; cbSize is filled in here.
BOOL CVizoReBar::GetBandInfo(int iBand, REBARBANDINFOW& info) const
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    info.cbSize = sizeof(info);
    return static_cast<BOOL>(const_cast<CVizoReBar*>(this)->SendMessage(RB_GETBANDINFOW, static_cast<WPARAM>(iBand),
                                                                         reinterpret_cast<LPARAM>(&info)));
}

BOOL CVizoReBar::SetBandInfo(int iBand, const REBARBANDINFOW& info)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // The message takes a non-const pointer, so a copy is sent and the caller's structure stays
    // untouched, even its cbSize.
    REBARBANDINFOW copy = info;
    copy.cbSize = sizeof(copy);
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFOW, static_cast<WPARAM>(iBand), reinterpret_cast<LPARAM>(&copy)));
}

BOOL CVizoReBar::MoveBand(int iFrom, int iTo)
{
    return GetSafeHwnd() != nullptr &&
           SendMessage(RB_MOVEBAND, static_cast<WPARAM>(iFrom), static_cast<LPARAM>(iTo)) != 0;
}

BOOL CVizoReBar::DeleteBand(int iBand)
{
    return GetSafeHwnd() != nullptr && SendMessage(RB_DELETEBAND, static_cast<WPARAM>(iBand)) != 0;
}

// Compares the id of the child window itself, not the band's wID. Bands without a child are passed
// over, and a negative iFrom counts as 0.
int CVizoReBar::FindBandByChildID(UINT nChildID, int iFrom) const
{
    const int nCount = GetBandCount();
    for (int i = std::max(0, iFrom); i < nCount; ++i) {
        REBARBANDINFOW info{};
        info.fMask = RBBIM_CHILD;
        if (GetBandInfo(i, info) && info.hwndChild != nullptr &&
            static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)) == nChildID)
            return i;
    }
    return -1;
}

int CVizoReBar::FindBandByChild(const CWnd* pChild) const
{
    // Without this check a null handle would match the first band that has no child.
    if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr)
        return -1;
    const int nCount = GetBandCount();
    for (int i = 0; i < nCount; ++i) {
        REBARBANDINFOW info{};
        info.fMask = RBBIM_CHILD;
        if (GetBandInfo(i, info) && info.hwndChild == pChild->GetSafeHwnd())
            return i;
    }
    return -1;
}

// The path is put in front as it is, with no separator added. With the default id 0xE804 the key
// ends in "ZUZRebar-59396"; two rebars with the same id under one section share a key.
CString CVizoReBar::GetBandStateKey(LPCTSTR lpszSectionPath) const
{
    CString strKey;
    strKey.Format(L"%sZUZRebar-%ld", lpszSectionPath != nullptr ? lpszSectionPath : L"",
                  static_cast<long>(GetDlgCtrlID()));
    return strKey;
}

// pRecord must have room for VIZO_REBAR_RECORD_SIZE bytes. Pointers and handles are written as 0,
// since they mean nothing in another run, and lParam is cut to its low 32 bits.
void CVizoReBar::BandToRecord(const REBARBANDINFOW& info, BYTE* pRecord)
{
    const UINT fields[kReBarRecordFields] = {VIZO_REBAR_RECORD_SIZE,
                                             info.fMask,
                                             info.fStyle,
                                             info.clrFore,
                                             info.clrBack,
                                             0, // text
                                             info.cch,
                                             static_cast<UINT>(info.iImage),
                                             0, // child window
                                             info.cxMinChild,
                                             info.cyMinChild,
                                             info.cx,
                                             0, // background bitmap
                                             info.wID,
                                             info.cyChild,
                                             info.cyMaxChild,
                                             info.cyIntegral,
                                             info.cxIdeal,
                                             static_cast<UINT>(info.lParam),
                                             info.cxHeader,
                                             static_cast<UINT>(info.rcChevronLocation.left),
                                             static_cast<UINT>(info.rcChevronLocation.top),
                                             static_cast<UINT>(info.rcChevronLocation.right),
                                             static_cast<UINT>(info.rcChevronLocation.bottom),
                                             info.uChevronState};
    // Field i starts at byte 4 * i, so wID, field 13, lies in bytes 52 to 55.
    for (int i = 0; i < kReBarRecordFields; ++i)
        ReBarPutLE(pRecord + 4 * i, fields[i]);
}

// On a wrong size info is left as it was; otherwise it is cleared and filled. Colours, image and
// lParam are copied too, but the apply mask does not select them, so SetBandInfo leaves those of
// the band alone.
BOOL CVizoReBar::RecordToBand(const BYTE* pRecord, UINT nBytes, REBARBANDINFOW& info)
{
    if (pRecord == nullptr || nBytes != VIZO_REBAR_RECORD_SIZE)
        return FALSE;
    UINT f[kReBarRecordFields];
    for (int i = 0; i < kReBarRecordFields; ++i)
        f[i] = ReBarGetLE(pRecord + 4 * i);
    info = REBARBANDINFOW{};
    info.cbSize = sizeof(info);
    // Handles and pointers are never taken from a record; neither is what
    // the band state does not carry.
    info.fMask = f[1] & kReBarApplyMask;
    info.fStyle = f[2];
    info.clrFore = f[3];
    info.clrBack = f[4];
    info.cch = f[6];
    info.iImage = static_cast<int>(f[7]);
    info.cxMinChild = f[9];
    info.cyMinChild = f[10];
    info.cx = f[11];
    info.wID = f[13];
    info.cyChild = f[14];
    info.cyMaxChild = f[15];
    info.cyIntegral = f[16];
    info.cxIdeal = f[17];
    // Goes through int so the sign survives where LPARAM is 64 bits wide: a stored 0xFFFFFFFF
    // comes back as -1.
    info.lParam = static_cast<LPARAM>(static_cast<int>(f[18]));
    info.cxHeader = f[19];
    info.rcChevronLocation = RECT{static_cast<LONG>(static_cast<int>(f[20])), static_cast<LONG>(static_cast<int>(f[21])),
                                  static_cast<LONG>(static_cast<int>(f[22])), static_cast<LONG>(static_cast<int>(f[23]))};
    info.uChevronState = f[24];
    return TRUE;
}

// All checks on the stored data come before the first band is touched, so data that fails them
// changes nothing.
BOOL CVizoReBar::LoadBandState(LPCTSTR lpszSectionPath)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(GetBandStateKey(lpszSectionPath)))
        return FALSE;

    BYTE* pInfo = nullptr;
    UINT nInfoBytes = 0;
    BYTE* pIDs = nullptr;
    UINT nIDBytes = 0;
    const BOOL bInfo = reg.Read(L"RBI", &pInfo, &nInfoBytes);
    const BOOL bIDs = reg.Read(L"IDs", &pIDs, &nIDBytes);
    // The buffers handed out by Read are owned from here on, so each return below frees them, also
    // when only one of the two reads succeeded.
    std::unique_ptr<BYTE[]> info(pInfo);
    std::unique_ptr<BYTE[]> ids(pIDs);
    // Missing values still answer TRUE, so the walk goes on to the next rebar.
    if (!bInfo || !bIDs || info == nullptr || ids == nullptr)
        return TRUE;
    // Both values must describe the same number of whole bands, or the
    // layout stays as it is.
    if (nIDBytes % 4 != 0)
        return TRUE;
    const UINT nBands = nIDBytes / 4;
    // Three bands need 12 bytes of ids and 300 bytes of records. The product is taken in 64 bits,
    // as in 32 bits 42949673 bands would wrap to a size of 4.
    if (nBands == 0 || static_cast<ULONGLONG>(nInfoBytes) != static_cast<ULONGLONG>(nBands) * VIZO_REBAR_RECORD_SIZE)
        return TRUE;
    // With a bar more or less than at saving, the whole layout stays as it is, and the locked flag
    // is not read either.
    if (static_cast<UINT>(GetBandCount()) != nBands)
        return TRUE;

    // Positions below i are settled, so the search starts at i. With bands A, B, C and saved order
    // C, A, B, step 0 moves C from 2 to 0, and steps 1 and 2 find A and B in place. Starting at i
    // also lets children with equal ids match different bands.
    for (UINT i = 0; i < nBands; ++i) {
        const UINT nID = ReBarGetLE(ids.get() + 4 * i);
        const int iFound = FindBandByChildID(nID, static_cast<int>(i));
        if (iFound < 0)
            continue;
        REBARBANDINFOW saved{};
        RecordToBand(info.get() + static_cast<size_t>(i) * VIZO_REBAR_RECORD_SIZE, VIZO_REBAR_RECORD_SIZE, saved);
        REBARBANDINFOW current{};
        current.fMask = RBBIM_CHILD;
        GetBandInfo(iFound, current);
        // A pane counts as recently visible unless its record carries a style with RBBS_HIDDEN.
        // The flag is only ever set here, not cleared.
        if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(current.hwndChild))) {
            if ((saved.fStyle & RBBS_HIDDEN) == 0 || (saved.fMask & RBBIM_STYLE) == 0)
                pPane->m_bRecentVisibleState = TRUE;
        }
        // The move comes first, because the record is then applied by index i. Its mask has no
        // RBBIM_CHILD, so the band keeps its window.
        if (iFound != static_cast<int>(i))
            MoveBand(iFound, static_cast<int>(i));
        SetBandInfo(static_cast<int>(i), saved);
    }
    int nLocked = 0;
    // Without a stored value the flag keeps its state. It is set directly, so an override of Lock
    // is not called.
    if (reg.Read(L"Locked", nLocked))
        m_bLocked = nLocked != 0;
    return TRUE;
}

BOOL CVizoReBar::SaveBandState(LPCTSTR lpszSectionPath)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetBandStateKey(lpszSectionPath)))
        return FALSE;
    // The key is created even for a rebar without bands, but nothing is written then and values
    // stored earlier remain.
    const int nBands = GetBandCount();
    if (nBands <= 0)
        return TRUE;
    std::vector<BYTE> records(static_cast<size_t>(nBands) * VIZO_REBAR_RECORD_SIZE);
    std::vector<BYTE> ids(static_cast<size_t>(nBands) * 4);
    for (int i = 0; i < nBands; ++i) {
        REBARBANDINFOW info{};
        info.fMask = VIZO_REBAR_STATE_MASK;
        GetBandInfo(i, info);
        // Read before the handle is cleared below. A band without a child is stored with id 0.
        const UINT nID = info.hwndChild != nullptr ? static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)) : 0;
        // Our rebar reports a fixed band's minimum width as it was set, so
        // it is stored unchanged (adding to it would grow it every run).
        info.fMask &= ~RBBIM_CHILD;
        info.hwndChild = nullptr;
        BandToRecord(info, records.data() + static_cast<size_t>(i) * VIZO_REBAR_RECORD_SIZE);
        // Id i belongs to record i; LoadBandState relies on the two lists running in parallel.
        ReBarPutLE(ids.data() + 4 * i, nID);
    }
    reg.Write(L"RBI", records.data(), static_cast<UINT>(records.size()));
    reg.Write(L"IDs", ids.data(), static_cast<UINT>(ids.size()));
    reg.Write(L"Locked", static_cast<int>(m_bLocked));
    return TRUE;
}

// Takes the width of the parent's client area and the height the control reports for its rows;
// both arguments are ignored.
CSize CVizoReBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    if (GetSafeHwnd() == nullptr)
        return CSize(0, 0);
    CRect rect;
    if (CWnd* pParent = GetParent())
        pParent->GetClientRect(rect);
    const int nHeight = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    return CSize(rect.Width(), nHeight);
}

// This and the handlers below pass the message on to the control's window procedure. Since the map
// names them, the base class's handlers for these messages are not reached.
void CVizoReBar::OnPaint()
{
    Default();
}

BOOL CVizoReBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    return static_cast<BOOL>(Default());
}

// Default reuses the message being handled with its original parameters, so the arguments are not
// needed.
void CVizoReBar::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    Default();
}

// Press, move and release all go to the control, so it sees a band drag from start to end.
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

// A frame without rebars gives TRUE; a null frame or one without a window gives FALSE.
BOOL VIZOLoadRebarBands(LPCTSTR lpszSectionPath, CWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    ReBarWalk walk{lpszSectionPath, TRUE, FALSE};
    ::EnumChildWindows(pFrame->GetSafeHwnd(), &ReBarWalkChild, reinterpret_cast<LPARAM>(&walk));
    // The callback records the stop itself, because the return value of EnumChildWindows is
    // documented as not used.
    return !walk.bStopped;
}

// Rebars saved before the walk stopped keep what was written for them.
BOOL VIZOSaveRebarBands(LPCTSTR lpszSectionPath, CWnd* pFrame)
{
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return FALSE;
    ReBarWalk walk{lpszSectionPath, FALSE, FALSE};
    ::EnumChildWindows(pFrame->GetSafeHwnd(), &ReBarWalkChild, reinterpret_cast<LPARAM>(&walk));
    return !walk.bStopped;
}
