/*
 * Runs a clock on a circular gauge by turning the local time into pointer values. The first draw
 * starts a thread timer and enters the clock in a process-wide map under the timer's id. On each
 * tick the timer procedure looks the clock up there and has it set the hands and redraw. The
 * destructor stops the timer and removes the entry, so a later look-up finds nothing. Pointer 0
 * carries the minutes and pointer 1 the hours, while the second hand is found by identity because
 * its index can change.
 */
#include "VizoAnalogClock.h"

#include "SystemTime.h"
#include "Variant.h"

#include <algorithm>
#include <map>
#include <mutex>

IMPLEMENT_DYNCREATE(CVizoAnalogClock, CVizoCircularGaugeImpl)

namespace {

// Timer id -> clock, for every clock of the process; the lock is held only
// for insertion, look-up and removal.
std::mutex& ClockLock()
{
    static std::mutex m;
    return m;
}

std::map<UINT_PTR, CVizoAnalogClock*>& ClockMap()
{
    // Allocated once and never freed, so no static destructor takes the map away from a clock that
    // is destroyed late.
    static auto* map = new std::map<UINT_PTR, CVizoAnalogClock*>;
    return *map;
}

} // namespace

CVizoAnalogClock::CVizoAnalogClock(CVizoVisualContainer* pContainer) : CVizoCircularGaugeImpl(pContainer)
{
    m_Colors.SetTheme(4);
    SetDirty(TRUE, FALSE);
    m_nFrameSize = 6;
    SetDirty(TRUE, FALSE);
    SetClosedRange(0, 12, 90, TRUE, TRUE, 0);
    // Steps of 0.2 over 0 to 12 give one mark a minute, and every fifth, a whole hour, is major.
    SetStep(0.2);
    SetMajorTickMarkStep(5);
    SetTickMarkStyle(Circle, TRUE, 7);
    SetTickMarkSize(3, FALSE);
    CVizoCircularGaugePointer hour;
    hour.m_Style = Needle;
    hour.m_dblSize = 0.6;
    AddPointer(hour, 0, FALSE);
    AddSecondHand();
}

CVizoAnalogClock::~CVizoAnalogClock()
{
    ::KillTimer(nullptr, m_nTimerID);
    std::lock_guard<std::mutex> lock(ClockLock());
    const auto it = ClockMap().find(m_nTimerID);
    // The entry goes only if it still names this clock.
    if (it != ClockMap().end() && it->second == this)
        ClockMap().erase(it);
}

int CVizoAnalogClock::AddSecondHand()
{
    CVizoCircularGaugePointer second;
    second.m_Style = Rect;
    second.m_dblWidth = 1;
    second.m_bExtraLen = TRUE;
    const int n = AddPointer(second, 0, FALSE);
    m_pSecondHand = GetData(n);
    return n;
}

int CVizoAnalogClock::GetSecondHandIndex() const
{
    if (!m_bSecondHand || !m_pSecondHand)
        return -1;
    const auto it = std::find(m_arData.begin(), m_arData.end(), m_pSecondHand);
    return it == m_arData.end() ? -1 : static_cast<int>(it - m_arData.begin());
}

CVizoNumericIndicatorImpl* CVizoAnalogClock::DateIndicator()
{
    // A window that is no longer a sub-gauge was freed with it.
    if (m_pDateIndicator &&
        std::find(m_arSubGauges.begin(), m_arSubGauges.end(), m_pDateIndicator) == m_arSubGauges.end())
        m_pDateIndicator = nullptr;
    return m_pDateIndicator;
}

void CVizoAnalogClock::RemoveAllSubGauges()
{
    // Cleared before the base class drops the sub-gauges, so the pointer never outlives its
    // target.
    m_pDateIndicator = nullptr;
    CVizoCircularGaugeImpl::RemoveAllSubGauges();
}

void CVizoAnalogClock::UpdateTime(BOOL bRedraw)
{
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    if (CVizoNumericIndicatorImpl* pDate = DateIndicator()) {
        // Two cells always: the 5th reads "05", the 15th "15".
        pDate->SetDrawLeadingZeros(t.wDay < 10);
        pDate->SetDirty(TRUE, FALSE);
        pDate->SetValue(t.wDay, FALSE, 0, 1);
        SetDirty(FALSE, FALSE);
    }
    // At 13:30:15 the hour hand gets 1.5, the minute hand 6 and the second hand 3, all on the same
    // 0 to 12 scale.
    const double h = t.wHour % 12, m = t.wMinute, s = t.wSecond;
    SetValue(h + m / 60, 1, 0, FALSE);
    SetValue(m * 0.2, 0, 0, FALSE);
    const int nSecond = GetSecondHandIndex();
    if (nSecond >= 0)
        SetValue(s / 5, nSecond, 0, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoAnalogClock::EnableSecondHand(BOOL bEnable)
{
    // Reduced to TRUE or FALSE, because the comparison below would take another non-zero value for
    // a change.
    bEnable = bEnable ? TRUE : FALSE;
    if (bEnable == m_bSecondHand)
        return;
    if (bEnable) {
        AddSecondHand();
    } else {
        // Looked up while m_bSecondHand is still TRUE; once that is cleared the look-up answers -1
        // and the hand would stay.
        const int n = GetSecondHandIndex();
        if (n > 0)
            RemovePointer(n, FALSE);
        m_pSecondHand = nullptr;
    }
    m_bSecondHand = bEnable;
    UpdateTime(TRUE);
}

void CVizoAnalogClock::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (m_nTimerID == 0) {
        m_nTimerID = ::SetTimer(nullptr, 0, 1000, AnalogClockTimerProc);
        {
            std::lock_guard<std::mutex> lock(ClockLock());
            ClockMap()[m_nTimerID] = this;
        }
        // No redraw is asked for, since the base class draws the new values just below.
        UpdateTime(FALSE);
    }
    CVizoCircularGaugeImpl::OnDraw(pGM, rectClip, dwFlags);
}

void CALLBACK CVizoAnalogClock::AnalogClockTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    // KillTimer leaves timer messages already queued, so a tick may come for a clock that is gone;
    // it finds no entry and is ignored.
    if (CVizoAnalogClock* p = FindClock(idEvent))
        p->UpdateTime(TRUE);
}

CVizoAnalogClock* CVizoAnalogClock::FindClock(UINT_PTR idTimer)
{
    std::lock_guard<std::mutex> lock(ClockLock());
    const auto it = ClockMap().find(idTimer);
    return it == ClockMap().end() ? nullptr : it->second;
}

void CVizoAnalogClock::CopyFrom(const CVizoBaseVisualObject& src)
{
    const auto* p = dynamic_cast<const CVizoAnalogClock*>(&src);
    if (p == this)
        return;
    // The copy has no date window until one is assigned again. Its timer is its own too, and
    // starts at its first draw.
    m_pDateIndicator = nullptr;
    CVizoCircularGaugeImpl::CopyFrom(src);
    if (!p)
        return;
    m_bSecondHand = p->m_bSecondHand;
    // The source's pointer object means nothing here, so its index is carried over and resolved in
    // this clock's own data.
    const int n = p->GetSecondHandIndex();
    m_pSecondHand = n >= 0 ? GetData(n) : nullptr;
}

HRESULT CVizoAnalogClock::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoBaseVisualObject::get_accRole(varChild, pvarRole);
    if (hr >= 0 && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_CLOCK;
    }
    return hr;
}

HRESULT CVizoAnalogClock::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    // Only the clock itself has a value; a child id gets S_FALSE and no string.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    t.wMilliseconds = 0;
    double date = 0;
    if (!SystemTimeToVariantTime(&t, &date))
        return E_FAIL;
    // The caller owns the string and must free it.
    return VarBstrFromDate(date, 0x0400, 0, pszValue);
}
