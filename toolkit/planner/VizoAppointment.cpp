/*
 * Holds one planner entry: its interval, look, place in a recurring series, archive form and
 * in-place editor. An entry is plain, a series master that owns a CVizoRecurrence, or a clone
 * standing for one occurrence; a clone carries only the series ID and its original date. Changing
 * a clone marks it as an exception. Setters only flag the cached time texts as stale, and
 * UpdateTimeStrings rebuilds them. For editing, m_rectEdit must be set before BeginEdit creates
 * the editor; EndEdit then commits or drops the text and DestroyEdit frees the window.
 */
#include "VizoAppointment.h"

#include "VizoAppointmentEdit.h"
#include "VizoGlobalUtils.h"
#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyImages.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerArchive.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerProperties.h"
#include "VizoRecurrence.h"
#include "VizoRecurrenceBaseRule.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerView.h"

#include "Archive.h"
#include "LocaleFormat.h"
#include "SystemInfo.h"

#include <algorithm>
#include <cwctype>
#include <tuple>

using namespace VizoPlannerDates;

IMPLEMENT_SERIAL(CVizoAppointment, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr int kToolTipChars = 256;

CString LocaleText(LCID lcid, LCTYPE type)
{
    // A failed query gives an empty string, which callers comparing with "1" treat as the setting
    // being off.
    wchar_t buf[80] = {};
    return GetLocaleInfoW(lcid, type, buf, 80) > 0 ? CString(buf) : CString();
}

bool ValidInterval(const COleDateTime& dtStart, const COleDateTime& dtFinish)
{
    // A finish may lie before the start by up to kHalfSecond, so rounding in computed times does
    // not get an interval refused.
    return IsUsable(dtStart) && IsUsable(dtFinish) && Linear(dtFinish) >= Linear(dtStart) - kHalfSecond;
}

} // namespace

CVizoAppointment::CVizoAppointment() = default;

CVizoAppointment::CVizoAppointment(const COleDateTime& dtStart, const COleDateTime& dtFinish,
                                   const CString& strDescription, COLORREF clrBackground, COLORREF clrForeground,
                                   COLORREF clrDuration)
    : m_strDescription(strDescription), m_clrBackground(clrBackground), m_clrDuration(clrDuration),
      m_clrForeground(clrForeground)
{
    // The result is not looked at: a refused interval leaves both times at their member defaults.
    SetInterval(dtStart, dtFinish);
}

CVizoAppointment::~CVizoAppointment()
{
    // An open editor must not outlive what it edits.
    CVizoAppointment::DestroyEdit();
    delete m_pRecurrence;
}

// Returns FALSE and changes nothing for an unusable or reversed interval. An unchanged interval
// succeeds without marking the texts stale.
BOOL CVizoAppointment::SetInterval(const COleDateTime& dtStart, const COleDateTime& dtFinish)
{
    if (!ValidInterval(dtStart, dtFinish))
        return FALSE;
    if (dtStart == m_dtStart && dtFinish == m_dtFinish)
        return TRUE;
    m_dtStart = dtStart;
    m_dtFinish = dtFinish;
    // All-day entries store bare dates, with the finish being the last day included; GetDuration
    // and CheckInvariants rely on this.
    if (m_bAllDay) {
        m_dtStart = DateOnly(m_dtStart);
        m_dtFinish = DateOnly(m_dtFinish);
    }
    m_bTimeTextsStale = true;
    return TRUE;
}

COleDateTimeSpan CVizoAppointment::GetDuration() const
{
    // An all-day finish names a day that still counts, hence the extra 1.0: 5 to 7 March differs
    // by 2 and lasts 3 days, and a single day differs by 0 and lasts 1.
    COleDateTimeSpan span(Linear(m_dtFinish) - Linear(m_dtStart) + (m_bAllDay ? 1.0 : 0.0));
    if (std::fabs(double(span)) > kMaxSpanDays)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

// Measures elapsed time, not dates crossed: 22:00 to 02:00 is four hours and gives FALSE. A
// one-day all-day entry also gives FALSE, so callers that want long entries test the all-day flag
// as well.
BOOL CVizoAppointment::IsMultiDay() const { return Linear(m_dtFinish) - Linear(m_dtStart) >= 1.0 - kHalfSecond; }

void CVizoAppointment::SetAllDay(BOOL bAllDay)
{
    // Any non-zero value becomes TRUE, so the comparison below cannot mistake 2 for a change.
    bAllDay = bAllDay ? TRUE : FALSE;
    if (m_bAllDay == bAllDay)
        return;
    m_bAllDay = bAllDay;
    // Switching on drops the times of day for good; switching off again leaves both ends at
    // midnight.
    if (m_bAllDay) {
        m_dtStart = DateOnly(m_dtStart);
        m_dtFinish = DateOnly(m_dtFinish);
        m_bTimeTextsStale = true;
    }
}

// Can be const because it only refills a cache. The flag is cleared here, so any code that changes
// the times must set it again.
void CVizoAppointment::UpdateTimeStrings() const
{
    m_bTimeTextsStale = false;
    m_strStart = FormatTime(m_dtStart, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
    m_strStart.MakeLower();
    m_strFinish = FormatTime(m_dtFinish, TIME_NOSECONDS, FALSE, LOCALE_USER_DEFAULT);
    m_strFinish.MakeLower();
}

CString CVizoAppointment::FormatTime(const COleDateTime& dt, DWORD dwFlags, BOOL bDefaultFormat, LCID lcid)
{
    CString strPicture;
    // Builds the picture by hand from locale settings. With a 12-hour clock, no leading zero, ":"
    // as separator and "PM" as mark, TIME_NOSECONDS gives h':'mm'PM', so 14:05 reads 2:05PM with
    // no space before the mark.
    if (!bDefaultFormat) {
        const bool b24 = (dwFlags & TIME_FORCE24HOURFORMAT) != 0 || LocaleText(lcid, LOCALE_ITIME) == L"1";
        CString strHour = b24 ? L"H" : L"h";
        if (LocaleText(lcid, LOCALE_ITLZERO) == L"1")
            strHour += strHour;
        strPicture = strHour;
        if ((dwFlags & TIME_NOMINUTESORSECONDS) == 0) {
            // The separator is quoted so that letters in it are printed and not taken as picture
            // codes.
            const CString strSep = L"'" + LocaleText(lcid, LOCALE_STIME) + L"'";
            strPicture += strSep + L"mm";
            if ((dwFlags & TIME_NOSECONDS) == 0)
                strPicture += strSep + L"ss";
        }
        if (!b24) {
            const CString strMark = LocaleText(lcid, dt.GetHour() <= 11 ? LOCALE_S1159 : LOCALE_S2359);
            if (!strMark.IsEmpty()) {
                if (LocaleText(lcid, LOCALE_ITIMEMARKPOSN) == L"1")
                    strPicture = L"'" + strMark + L"'" + strPicture;
                else
                    strPicture += L"'" + strMark + L"'";
            }
        }
    }
    // Only the time is printed, but the structure needs a valid date, so a fixed one is used. An
    // invalid dt keeps the zeroed time and prints as midnight.
    SYSTEMTIME st = {};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    if (dt.GetStatus() == COleDateTime::valid && std::isfinite(static_cast<DATE>(dt))) {
        st.wHour = static_cast<WORD>(dt.GetHour());
        st.wMinute = static_cast<WORD>(dt.GetMinute());
        st.wSecond = static_cast<WORD>(dt.GetSecond());
    }
    wchar_t buf[260] = {};
    const int n = GetTimeFormatW(lcid, dwFlags, &st, bDefaultFormat ? nullptr : strPicture.GetString(), buf, 260);
    return n > 0 ? CString(buf) : CString();
}

CString CVizoAppointment::GetToolTipText() const
{
    CString str;
    if (!m_bAllDay) {
        str = GetStartText();
        // An entry of no length shows its time once instead of as a range.
        if (m_dtStart != m_dtFinish)
            str += L"-" + GetFinishText();
    }
    if (!m_strDescription.IsEmpty()) {
        if (!str.IsEmpty())
            str += L"\r\n";
        str += m_strDescription.GetLength() > kToolTipChars ? m_strDescription.Left(kToolTipChars) : m_strDescription;
    }
    return str;
}

CString CVizoAppointment::GetAccValue() const
{
    CString str = CVizoPlannerView::GetDateIntervalText(m_dtStart, m_dtFinish) + L".";
    if (!m_strDescription.IsEmpty())
        str += L" Subject " + m_strDescription + L".";
    // Only clones are announced as recurring; a master reads like a plain entry.
    if (m_bRecurrenceClone) {
        str += L" Recurring appointment.";
        if (m_bRecurrenceException)
            str += L" Exception to recurring event.";
    }
    return str;
}

void CVizoAppointment::GetProperties(CVizoAppointmentPropertyList& props) const
{
    props.RemoveAll();
    props.Add(VIZO_APPOINTMENT_PROPERTY_DATE_START, new CVizoAppointmentProperty(m_dtStart));
    props.Add(VIZO_APPOINTMENT_PROPERTY_DATE_FINISH, new CVizoAppointmentProperty(m_dtFinish));
    props.Add(VIZO_APPOINTMENT_PROPERTY_DESCRIPTION, new CVizoAppointmentProperty(m_strDescription));
    props.Add(VIZO_APPOINTMENT_PROPERTY_CLR_BACKGROUND, new CVizoAppointmentProperty(m_clrBackground));
    props.Add(VIZO_APPOINTMENT_PROPERTY_CLR_DURATION, new CVizoAppointmentProperty(m_clrDuration));
    props.Add(VIZO_APPOINTMENT_PROPERTY_CLR_FOREGROUND, new CVizoAppointmentProperty(m_clrForeground));
    props.Add(VIZO_APPOINTMENT_PROPERTY_IMAGES, new CVizoAppointmentPropertyImages(m_lstImages));
    props.Add(VIZO_APPOINTMENT_PROPERTY_ALLDAY, new CVizoAppointmentProperty(m_bAllDay != FALSE));
}

BOOL CVizoAppointment::SetProperties(const CVizoAppointmentPropertyList& props)
{
    // An empty list succeeds without touching anything, so it does not turn a clone into an
    // exception.
    if (props.GetCount() == 0)
        return TRUE;
    // Every value is read before anything changes, so a refusal leaves the
    // appointment as it was.
    COleDateTime dtStart = m_dtStart, dtFinish = m_dtFinish;
    BOOL bAllDay = m_bAllDay;
    CString strDescription = m_strDescription;
    COLORREF clr[3] = {m_clrBackground, m_clrDuration, m_clrForeground};
    std::vector<int> lstImages = m_lstImages;
    bool bTimes = false, bAllDayGiven = false;
    try {
        if (auto* p = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_DATE_START)) {
            dtStart = p->GetDate();
            bTimes = true;
        }
        if (auto* p = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_DATE_FINISH)) {
            dtFinish = p->GetDate();
            bTimes = true;
        }
        if (auto* p = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_ALLDAY)) {
            bAllDay = p->GetBool();
            bAllDayGiven = true;
        }
        if (auto* p = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_DESCRIPTION))
            strDescription = p->GetString();
        // The loop needs the three colour ids to be consecutive and in the order of clr:
        // background, duration, foreground.
        for (DWORD id = VIZO_APPOINTMENT_PROPERTY_CLR_BACKGROUND; id <= VIZO_APPOINTMENT_PROPERTY_CLR_FOREGROUND; ++id)
            if (auto* p = VizoPropertyValue(props, id))
                clr[id - VIZO_APPOINTMENT_PROPERTY_CLR_BACKGROUND] = static_cast<COLORREF>(p->GetInt());
        const CVizoAppointmentBaseProperty* pImages = props.Get(VIZO_APPOINTMENT_PROPERTY_IMAGES);
        if (pImages != nullptr && pImages->IsKindOf(RUNTIME_CLASS(CVizoAppointmentPropertyImages)))
            static_cast<const CVizoAppointmentPropertyImages*>(pImages)->GetImages(lstImages);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    // Checks the mix of new and kept values: a new start later than the kept finish is refused
    // unless a new finish comes with it.
    if (!ValidInterval(dtStart, dtFinish))
        return FALSE;
    m_dtStart = dtStart;
    m_dtFinish = dtFinish;
    if (bAllDayGiven)
        SetAllDay(bAllDay);
    if (bTimes)
        m_bTimeTextsStale = true;
    m_strDescription = strDescription;
    m_clrBackground = clr[0];
    m_clrDuration = clr[1];
    m_clrForeground = clr[2];
    m_lstImages.swap(lstImages);
    // Any accepted, non-empty list makes the clone an exception, even when the values equal the
    // old ones.
    if (m_bRecurrenceClone)
        m_bRecurrenceException = TRUE;
    return TRUE;
}

BOOL CVizoAppointment::SetRecurrence(CVizoRecurrence* pRecurrence)
{
    // After a refusal the caller still owns pRecurrence; once accepted it belongs to this
    // appointment, which deletes it.
    if (pRecurrence != nullptr && pRecurrence->GetRule() == nullptr)
        return FALSE;
    // The series held so far is deleted here, so pRecurrence must be a different object. The
    // series ID also goes back to 0 and has to be set again afterwards.
    RemoveRecurrence();
    if (pRecurrence == nullptr)
        return TRUE;
    m_bRecurrence = TRUE;
    m_pRecurrence = pRecurrence;
    m_pRecurrence->SetAppointment(this);
    UpdateRecurrenceInterval();
    return TRUE;
}

void CVizoAppointment::RemoveRecurrence()
{
    // All series fields are cleared together, because CheckInvariants allows no leftover ID or
    // flag on a plain entry.
    delete m_pRecurrence;
    m_pRecurrence = nullptr;
    m_bRecurrence = FALSE;
    m_bRecurrenceClone = FALSE;
    m_bRecurrenceException = FALSE;
    m_RecurrenceID = 0;
    m_dtRecurrenceClone = COleDateTime();
}

void CVizoAppointment::UpdateRecurrenceInterval()
{
    if (!m_bRecurrence || m_bRecurrenceClone || m_pRecurrence == nullptr || m_pRecurrence->GetRule() == nullptr)
        return;
    CVizoRecurrenceBaseRule* pRule = m_pRecurrence->GetRule();
    // Comes before GetDateStart is read, so the interval is taken from the corrected start.
    pRule->CorrectStart();
    // A master is never all-day, since its times come from the rule; CheckInvariants enforces
    // this.
    m_bAllDay = FALSE;
    const double day = static_cast<double>(SerialOf(pRule->GetDateStart()));
    // The master takes the first occurrence: day 45000 with rule times 0.375 and 0.5 becomes
    // 45000.375 to 45000.5, that is 9:00 to 12:00.
    m_dtStart = FromLinear(day + double(pRule->GetTimeStart()));
    m_dtFinish = FromLinear(day + double(pRule->GetTimeFinish()));
    m_bTimeTextsStale = true;
}

CVizoAppointment* CVizoAppointment::CreateRecurrenceClone(const COleDateTime& dtDate) const
{
    // Only a master with a non-zero ID can be cloned, as the ID is the clone's sole link to its
    // series.
    if (m_bRecurrenceClone || !m_bRecurrence || m_RecurrenceID == 0 || !IsUsable(dtDate))
        return nullptr;
    // Creates the same derived class as the master, but only the fields copied below are carried
    // over. No pointer is kept here, so the caller gets the object to own.
    auto* pClone = static_cast<CVizoAppointment*>(GetRuntimeClass()->CreateObject());
    if (pClone == nullptr)
        return nullptr;
    pClone->m_strDescription = m_strDescription;
    pClone->m_clrBackground = m_clrBackground;
    pClone->m_clrDuration = m_clrDuration;
    pClone->m_clrForeground = m_clrForeground;
    pClone->m_lstImages = m_lstImages;
    pClone->m_bAllDay = m_bAllDay;
    pClone->m_ResourceID = m_ResourceID;
    // Takes the day from dtDate and the time from the master: 9:00 to 10:30 on day 45010 becomes
    // 45010.375 to 45010.4375. Adding the length, instead of the finish time, keeps entries that
    // run past midnight whole.
    const double start = static_cast<double>(SerialOf(dtDate)) + TimeOfDay(m_dtStart);
    const double length = Linear(m_dtFinish) - Linear(m_dtStart);
    pClone->m_dtStart = FromLinear(start);
    pClone->m_dtFinish = FromLinear(start + length);
    pClone->m_bRecurrence = TRUE;
    pClone->m_bRecurrenceClone = TRUE;
    pClone->m_RecurrenceID = m_RecurrenceID;
    // Remembers which occurrence this stands for; SetInterval leaves it alone, so it still holds
    // after the clone is moved.
    pClone->m_dtRecurrenceClone = DateOnly(dtDate);
    return pClone;
}

BOOL CVizoAppointment::CheckInvariants() const
{
    // A master must own a series with a rule that points back to it; clones and plain entries must
    // own none.
    if (m_bRecurrence && !m_bRecurrenceClone) {
        if (m_pRecurrence == nullptr || m_pRecurrence->GetRule() == nullptr ||
            m_pRecurrence->GetAppointment() != this || m_bAllDay)
            return FALSE;
    } else if (m_pRecurrence != nullptr) {
        return FALSE;
    }
    if (!m_bRecurrence && (m_bRecurrenceClone || m_bRecurrenceException || m_RecurrenceID != 0))
        return FALSE;
    if (m_bAllDay && (TimeOfDay(m_dtStart) != 0 || TimeOfDay(m_dtFinish) != 0))
        return FALSE;
    return Linear(m_dtFinish) >= Linear(m_dtStart) - kHalfSecond;
}

// The order as one key, so that sorting sees a consistent order: resource,
// (mode 1) the start day with long ones first, start, longer first, then the
// subject by its upper-cased first character and, for equal ones, exactly.
int CVizoAppointment::CompareAppointments(const CVizoAppointment* p1, const CVizoAppointment* p2, int nMode)
{
    if (p1 == p2)
        return 0;
    auto sign = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (int c = sign(p1->m_ResourceID, p2->m_ResourceID))
        return c;
    if (nMode == 1) {
        if (int c = sign(SerialOf(p1->m_dtStart), SerialOf(p2->m_dtStart)))
            return c;
        // The all-day flag is tested separately because a one-day all-day entry is not multi-day.
        const bool bLong1 = p1->m_bAllDay || p1->IsMultiDay();
        const bool bLong2 = p2->m_bAllDay || p2->IsMultiDay();
        if (bLong1 != bLong2)
            return bLong1 ? -1 : 1;
    }
    if (int c = sign(Linear(p1->m_dtStart), Linear(p2->m_dtStart)))
        return c;
    // The arguments are swapped so that the longer entry comes first.
    if (int c = sign(double(p2->GetDuration()), double(p1->GetDuration())))
        return c;
    const CString& s1 = p1->m_strDescription;
    const CString& s2 = p2->m_strDescription;
    // An entry without a subject sorts before one with a subject, and two without are equal.
    if (s1.IsEmpty() || s2.IsEmpty())
        return sign(s1.GetLength(), s2.GetLength());
    const wint_t f1 = std::towupper(static_cast<wint_t>(s1[0]));
    const wint_t f2 = std::towupper(static_cast<wint_t>(s2[0]));
    if (f1 != f2)
        return sign(f1, f2);
    // Reached only when the first letters match apart from case: "Apple" comes before "apple"
    // here, as capitals have the lower codes.
    const int c = s1.Compare(s2);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void CVizoAppointment::SortAppointments(CVizoAppointmentArray& ar, INT_PTR nCount, int nMode)
{
    // nCount may be less than the array's size, and then only that many leading entries are
    // sorted. A count out of range leaves the array as it was.
    if (nCount <= 0 || nCount > ar.GetSize())
        return;
    CVizoAppointment** p = ar.GetData();
    std::sort(p, p + nCount, [nMode](const CVizoAppointment* a, const CVizoAppointment* b) {
        return CompareAppointments(a, b, nMode) < 0;
    });
}

// Makes the object a plain, unselected entry, so that no series, image or flag from before
// survives a load. The interval and subject are left for Serialize to overwrite.
void CVizoAppointment::ResetForLoad()
{
    RemoveRecurrence();
    m_lstImages.clear();
    m_bAllDay = FALSE;
    m_bSelected = FALSE;
    m_ResourceID = 0;
    m_clrBackground = m_clrDuration = m_clrForeground = 0xFF000000u;
}

void CVizoAppointment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dtStart << m_dtFinish;
        ar.WriteStringData(CStringW(m_strDescription));
        ar << static_cast<int>(m_bAllDay) << m_clrBackground << m_clrDuration << m_clrForeground;
        ar << static_cast<int>(m_bRecurrence);
        if (m_bRecurrence) {
            // The loading branch reads in exactly this order. A clone stores its exception flag
            // where a master stores its series.
            ar << m_RecurrenceID << m_dtRecurrenceClone << static_cast<int>(m_bRecurrenceClone);
            if (m_bRecurrenceClone)
                ar << static_cast<int>(m_bRecurrenceException);
            else
                ar << static_cast<const CObject*>(m_pRecurrence);
        }
        ar << m_ResourceID;
        ar.WriteCount(m_lstImages.size());
        for (int n : m_lstImages)
            ar << n;
        return;
    }
    ResetForLoad();
    COleDateTime dtStart, dtFinish;
    ar >> dtStart >> dtFinish;
    CStringW strDescription;
    ar.ReadStringData(strDescription);
    m_strDescription = strDescription;
    int nAllDay = 0, nRecurrence = 0;
    ar >> nAllDay >> m_clrBackground >> m_clrDuration >> m_clrForeground >> nRecurrence;
    if (!ValidInterval(dtStart, dtFinish))
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_dtStart = dtStart;
    m_dtFinish = dtFinish;
    // Must follow the date assignments, because switching to all-day is what strips their times.
    // ResetForLoad cleared the flag, so the call is not skipped as unchanged.
    SetAllDay(nAllDay != 0);
    if (nRecurrence != 0) {
        DWORD dwID = 0;
        COleDateTime dtClone;
        int nClone = 0;
        ar >> dwID >> dtClone >> nClone;
        if (nClone != 0) {
            int nException = 0;
            ar >> nException;
            if (!IsUsable(dtClone))
                AfxThrowArchiveException(CArchiveException::badSchema);
            m_bRecurrence = TRUE;
            m_bRecurrenceClone = TRUE;
            m_bRecurrenceException = nException != 0;
            m_dtRecurrenceClone = DateOnly(dtClone);
        } else {
            // A master without a series (or a series without a rule) would
            // have nothing to step: refused.
            CVizoRecurrence* pRecurrence = VIZO_READ_OWNED(ar, CVizoRecurrence);
            if (pRecurrence == nullptr || pRecurrence->GetRule() == nullptr) {
                delete pRecurrence;
                AfxThrowArchiveException(CArchiveException::badSchema);
            }
            // Also replaces the interval just read with the one computed from the rule.
            SetRecurrence(pRecurrence);
        }
        // Set last, because SetRecurrence goes through RemoveRecurrence, which zeroes the ID.
        m_RecurrenceID = dwID;
    }
    ar >> m_ResourceID;
    const DWORD_PTR nImages = ar.ReadCount();
    // Done before the resize, which would allocate for whatever count was read.
    ar.CheckCount(nImages, 4);
    m_lstImages.resize(nImages);
    for (int& n : m_lstImages)
        ar >> n;
    m_bTimeTextsStale = true;
}

// ---------------------------------------------------------------- in-place editing

BOOL CVizoAppointment::BeginEdit(CWnd* pWndParent)
{
    // Only a selected entry without an open editor can be edited. m_rectEdit must already be
    // right, for instance through SetupEditRect, since the editor is placed there.
    if (pWndParent == nullptr || !m_bSelected || m_pWndInPlace != nullptr)
        return FALSE;
    CVizoAppointmentEdit* pEdit = CreateEdit(pWndParent);
    if (pEdit == nullptr)
        return FALSE;
    m_pWndInPlace = pEdit;
    pEdit->SetWindowText(m_strDescription);
    // Typing goes on after the subject.
    const int nLength = m_strDescription.GetLength();
    pEdit->SetSel(nLength, nLength);
    return TRUE;
}

// Creates and focuses the editor but does not record it; BeginEdit stores the pointer, and from
// then on DestroyEdit frees it.
CVizoAppointmentEdit* CVizoAppointment::CreateEdit(CWnd* pWndParent)
{
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr || m_pWndInPlace != nullptr)
        return nullptr;
    // More than one row of the view gets a multi-line editor.
    BOOL bMultiLine = FALSE;
    if (auto* pPlanner = DYNAMIC_DOWNCAST(CVizoPlannerManagerCtrl, pWndParent)) {
        // With rows 20 high, an edit rectangle 45 high gives a multi-line editor and one 20 high a
        // single line.
        const CVizoPlannerView* pView = pPlanner->GetCurrentView();
        bMultiLine = pView != nullptr && pView->m_nRowHeight < m_rectEdit.Height();
    }
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (bMultiLine ? ES_MULTILINE | ES_AUTOVSCROLL : ES_AUTOHSCROLL);
    auto* pEdit = new CVizoAppointmentEdit(this);
    if (!pEdit->Create(dwStyle, m_rectEdit, pWndParent, CVizoAppointmentEdit::kEditID)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->SendMessage(WM_SETFONT, static_cast<WPARAM>(pWndParent->SendMessage(WM_GETFONT)), TRUE);
    pEdit->SetFocus();
    return pEdit;
}

BOOL CVizoAppointment::EndEdit(BOOL bCancel)
{
    CVizoAppointmentEdit* pEdit = m_pWndInPlace;
    if (pEdit == nullptr)
        return FALSE;
    // Read now, because the editor's parent cannot be asked for once the editor is destroyed.
    const HWND hWndParent = ::GetParent(pEdit->GetSafeHwnd());
    // Ending because another window takes the focus leaves it to that
    // window; otherwise the planner takes it back.
    const HWND hWndFocus = pEdit->IsLosingFocus() ? pEdit->GetNewFocus() : hWndParent;
    CString strText;
    pEdit->GetWindowText(strText);
    if (!bCancel && strText != m_strDescription) {
        // Kept so that a refusal by the planner can put the subject and the exception flag back.
        const CString strOld = m_strDescription;
        const BOOL bOldException = m_bRecurrenceException;
        const COleDateTime dtOld = m_dtStart;
        SetDescription(strText);
        // Set before the planner is asked, so that it already sees the clone as an exception.
        if (m_bRecurrenceClone)
            m_bRecurrenceException = TRUE;
        auto* pPlanner = DYNAMIC_DOWNCAST(CVizoPlannerManagerCtrl, CWnd::FromHandlePermanent(hWndParent));
        // A refusal restores the old text but still closes the editor and returns TRUE; FALSE is
        // returned only when no editor was open.
        if (pPlanner != nullptr && !pPlanner->UpdateAppointment(this, dtOld, FALSE, FALSE)) {
            m_strDescription = strOld;
            m_bRecurrenceException = bOldException;
        }
        // An owner that moved the focus while answering ended this editor
        // from inside (the focus loss): that end placed the focus.
        if (m_pWndInPlace != pEdit)
            return TRUE;
    }
    DestroyEdit();
    if (hWndParent != nullptr && ::IsWindow(hWndParent)) {
        ::InvalidateRect(hWndParent, nullptr, TRUE);
        ::UpdateWindow(hWndParent);
    }
    // Comes after the editor is gone, and is skipped when the target already has the focus, to
    // avoid needless focus messages.
    if (hWndFocus != nullptr && ::IsWindow(hWndFocus) && ::GetFocus() != hWndFocus)
        ::SetFocus(hWndFocus);
    return TRUE;
}

void CVizoAppointment::DestroyEdit()
{
    CVizoAppointmentEdit* pEdit = m_pWndInPlace;
    if (pEdit == nullptr)
        return;
    // Cleared first: the focus loss the destruction causes finds no editor.
    m_pWndInPlace = nullptr;
    // The window may already be gone, for example with its parent; then only the object is left to
    // delete.
    if (pEdit->GetSafeHwnd() != nullptr)
        pEdit->DestroyWindow();
    delete pEdit;
}

BOOL CVizoAppointment::PointInRectEditHitTest(const CPoint& point) const
{
    // Once drawn pieces are recorded, they alone decide the hit; the entry's own rectangle counts
    // only without them.
    if (m_DSDraw.GetCount() > 0)
        return m_DSDraw.IsPointInEditHitTest(point);
    return m_bVisibleDraw && m_rectEditHitTest.PtInRect(point);
}

void CVizoAppointment::SetupEditRect(const CPoint& point)
{
    // An entry may be drawn in several pieces, and the first visible one under the point supplies
    // the editor's place. Without a hit, m_rectEdit keeps its earlier value.
    for (int i = 0; i < m_DSDraw.GetCount(); i++) {
        const auto* pEx = dynamic_cast<const CVizoAppointmentDrawStructEx*>(m_DSDraw.GetInterval(i).m_pDS);
        if (pEx != nullptr && pEx->IsVisible() && pEx->GetEditHitTestRect().PtInRect(point)) {
            m_rectEdit = pEx->GetEditRect();
            return;
        }
    }
}

void CVizoAppointment::AdjustToolTipRect(CRect& rect, BOOL bVertical) const
{
    const int d = CVizoGlobalUtils::ScaleByDPI(4);
    // Long entries are inset at the left and right whatever bVertical says; it only matters for
    // the others.
    if (IsAllDay() || IsMultiDay())
        rect.DeflateRect(d, 0);
    else if (bVertical)
        rect.DeflateRect(0, d);
}
