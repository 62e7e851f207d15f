/*
 * Files appointments in lists by the year and day of year of their start, and series masters in a
 * map by recurrence id. Those that finish on another day are also kept in m_arMultiDay, where
 * Query finds the ones begun before its range. Add, Update and Remove try the recurrence path
 * first; a changed or deleted occurrence becomes an exception in its master's series. A filed
 * appointment is found by the date it was filed under, so once its start has changed, Update and
 * Detach need the old one. m_bAutoDelete decides whether removing also deletes.
 */
#include "VizoAppointmentStorage.h"

#include "VizoAppointment.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerDates.h"
#include "VizoRecurrence.h"

#include <algorithm>
#include <cmath>

using namespace VizoPlannerDates;

IMPLEMENT_DYNAMIC(CVizoAppointmentBaseStorage, CObject)
IMPLEMENT_DYNCREATE(CVizoAppointmentStorage, CVizoAppointmentBaseStorage)

namespace {

// The order of m_arMultiDay. Insertion, Query's skipping and CheckInvariants all depend on it, so
// they must use the same comparison.
bool Before(const CVizoAppointment* a, const CVizoAppointment* b)
{
    return CVizoAppointment::CompareAppointments(a, b, 1) < 0;
}

// Compares calendar days, not length: 23:00 to 00:30 spans, 08:00 to 20:00 does not.
bool Spans(const CVizoAppointment* p) { return !SameDay(p->GetStart(), p->GetFinish()); }

int HourMinute(const COleDateTime& dt)
{
    // Rounded, because a time stored as a fraction of a day is rarely exact: 09:30 is 0.39583 and
    // gives 570.
    const int n = static_cast<int>(std::lround(TimeOfDay(dt) * 1440.0));
    // 23:59:45 rounds up to 1440, which would belong to the next day, so it is held at 1439.
    return n >= 1440 ? 1439 : n;
}

} // namespace

CVizoAppointmentStorage::~CVizoAppointmentStorage()
{
    // Set so that RemoveAll deletes whatever is still filed, even if the flag was off. Objects
    // that must outlive the storage have to be taken out first.
    m_bAutoDelete = TRUE;
    RemoveAll();
}

const std::vector<CVizoAppointment*>* CVizoAppointmentStorage::GetDayList(int nYear, int nDayOfYear) const
{
    // Uses find rather than the index operator, which would create empty years and days that
    // CheckInvariants rejects.
    auto y = m_Years.find(nYear);
    if (y == m_Years.end())
        return nullptr;
    auto d = y->second.find(nDayOfYear);
    return d == y->second.end() ? nullptr : &d->second;
}

void CVizoAppointmentStorage::File(CVizoAppointment* pApp)
{
    // Expects a usable start and finish; the callers check both.
    const COleDateTime& dtStart = pApp->GetStart();
    std::vector<CVizoAppointment*>& day = m_Years[dtStart.GetYear()][dtStart.GetDayOfYear()];
    // After the first one with the same start and finish (hour and minute),
    // else before the first that starts later.
    const int nStart = HourMinute(dtStart), nFinish = HourMinute(pApp->GetFinish());
    auto it = std::find_if(day.begin(), day.end(), [&](const CVizoAppointment* p) {
        return HourMinute(p->GetStart()) == nStart && HourMinute(p->GetFinish()) == nFinish;
    });
    if (it != day.end()) {
        // With A and B both from 9:00 to 10:00, a third such appointment C gives the order A, C,
        // B.
        day.insert(it + 1, pApp);
    } else {
        // If none starts later, this is the end of the list, so the new one is appended.
        it = std::find_if(day.begin(), day.end(),
                          [&](const CVizoAppointment* p) { return HourMinute(p->GetStart()) > nStart; });
        day.insert(it, pApp);
    }
    if (Spans(pApp)) {
        // Inserted in order: re-sorting the whole index at each insertion
        // made filling quadratic.
        m_arMultiDay.insert(std::upper_bound(m_arMultiDay.begin(), m_arMultiDay.end(), pApp, Before), pApp);
    }
}

BOOL CVizoAppointmentStorage::Unfile(CVizoAppointment* pApp, const COleDateTime& dtFiled)
{
    if (!IsUsable(dtFiled))
        return FALSE;
    auto y = m_Years.find(dtFiled.GetYear());
    if (y == m_Years.end())
        return FALSE;
    auto d = y->second.find(dtFiled.GetDayOfYear());
    if (d == y->second.end())
        return FALSE;
    // Searched by pointer, because the appointment's times may have changed since it was filed.
    auto it = std::find(d->second.begin(), d->second.end(), pApp);
    if (it == d->second.end())
        return FALSE;
    d->second.erase(it);
    // Empty days and years are dropped at once; CheckInvariants relies on there being none.
    if (d->second.empty()) {
        y->second.erase(d);
        if (y->second.empty())
            m_Years.erase(y);
    }
    // A linear search, since a changed start or resource would mislead a binary one. Whether it
    // spans days now says nothing about how it was filed, so the index is searched in any case.
    auto m = std::find(m_arMultiDay.begin(), m_arMultiDay.end(), pApp);
    if (m != m_arMultiDay.end())
        m_arMultiDay.erase(m);
    return TRUE;
}

BOOL CVizoAppointmentStorage::Add(CVizoAppointment* pApp, BOOL* pbAbsorbed)
{
    if (pbAbsorbed != nullptr)
        *pbAbsorbed = FALSE;
    if (pApp == nullptr)
        return FALSE;
    // An occurrence whose series is not in this storage fails here and is filed below like a plain
    // appointment.
    if (pApp->IsRecurrence() && AddRecurrence(pApp, pbAbsorbed))
        return TRUE;
    // A master without its series has nothing to file.
    if (pApp->IsRecurrence() && !pApp->IsRecurrenceClone())
        return FALSE;
    if (!IsUsable(pApp->GetStart()) || !IsUsable(pApp->GetFinish()))
        return FALSE;
    File(pApp);
    return TRUE;
}

BOOL CVizoAppointmentStorage::AddRecurrence(CVizoAppointment* pApp, BOOL* pbAbsorbed)
{
    if (pApp == nullptr || !pApp->IsRecurrence())
        return FALSE;
    if (pApp->IsRecurrenceClone()) {
        CVizoAppointment* pMaster = GetRecurrence(pApp->GetRecurrenceID());
        if (pMaster == nullptr || pMaster->GetRecurrence() == nullptr)
            return FALSE;
        // The occurrence is not filed. Its values become an exception for its date, and Query gets
        // them back from the series.
        CVizoAppointmentPropertyList props;
        pApp->GetProperties(props);
        if (!pMaster->GetRecurrence()->SetException(pApp->GetRecurrenceDate(), props, FALSE))
            return FALSE;
        // The values now live in the series; the object stays the caller's.
        if (pbAbsorbed != nullptr)
            *pbAbsorbed = TRUE;
        return TRUE;
    }
    if (pApp->GetRecurrence() == nullptr)
        return FALSE;
    DWORD dwID = pApp->GetRecurrenceID();
    auto it = m_Recurrences.find(dwID);
    // Adding the same master again changes nothing; without this test it would be taken for a copy
    // and get a new id.
    if (it != m_Recurrences.end() && it->second == pApp)
        return TRUE;
    // A pasted or dropped copy carries the id of the series it came from:
    // it starts a series of its own instead of replacing that one.
    if (dwID == 0 || it != m_Recurrences.end()) {
        // With the counter at 7, a copy carrying the used id 3 becomes series 8.
        dwID = ++m_dwRecurrenceID;
        pApp->SetRecurrenceID(dwID);
    } else if (m_dwRecurrenceID < dwID) {
        // A free id is kept and the counter follows it: after id 12 the next new series gets 13,
        // so no id is given out twice.
        m_dwRecurrenceID = dwID;
    }
    m_Recurrences[dwID] = pApp;
    return TRUE;
}

BOOL CVizoAppointmentStorage::Update(CVizoAppointment* pApp, const COleDateTime& dtOld, BOOL bForceAdd)
{
    if (pApp == nullptr)
        return FALSE;
    if (pApp->IsRecurrence() && UpdateRecurrence(pApp, dtOld))
        return TRUE;
    // dtOld is the start under which the appointment was filed; zero means that it has not
    // changed.
    const COleDateTime dtFiled = static_cast<DATE>(dtOld) == 0 ? pApp->GetStart() : dtOld;
    // With bForceAdd an appointment that was not filed here is simply added.
    if (!Unfile(pApp, dtFiled) && !bForceAdd)
        return FALSE;
    if (!IsUsable(pApp->GetStart()) || !IsUsable(pApp->GetFinish()))
        return FALSE;
    File(pApp);
    return TRUE;
}

BOOL CVizoAppointmentStorage::UpdateRecurrence(CVizoAppointment* pApp, const COleDateTime& dtOld)
{
    (void)dtOld;
    if (pApp == nullptr || !pApp->IsRecurrence())
        return FALSE;
    // Masters are not filed by date, so there is nothing to move. The TRUE does not tell whether
    // the master is held here, so callers who need to know must ask GetRecurrence.
    if (!pApp->IsRecurrenceClone())
        return TRUE;
    if (CVizoAppointment* pMaster = GetRecurrence(pApp->GetRecurrenceID())) {
        if (pMaster->GetRecurrence() != nullptr) {
            CVizoAppointmentPropertyList props;
            // The occurrence's current values replace those of its date in the series; FALSE marks
            // a change, not a deletion.
            pApp->GetProperties(props);
            pMaster->GetRecurrence()->SetException(pApp->GetRecurrenceDate(), props, FALSE);
        }
    }
    return TRUE;
}

BOOL CVizoAppointmentStorage::Remove(CVizoAppointment* pApp)
{
    if (pApp == nullptr)
        return FALSE;
    if (pApp->IsRecurrence() && RemoveRecurrence(pApp))
        return TRUE;
    // Looks under the present start, so a changed start has to go through Update before the
    // appointment can be removed.
    if (!Unfile(pApp, pApp->GetStart()))
        return FALSE;
    // After this the caller's pointer is dead. With the flag off, the object is the caller's to
    // delete.
    if (m_bAutoDelete)
        delete pApp;
    return TRUE;
}

BOOL CVizoAppointmentStorage::Detach(CVizoAppointment* pApp, const COleDateTime& dtOld)
{
    if (pApp == nullptr)
        return FALSE;
    // Gives the appointment up without deleting it, whatever m_bAutoDelete says, so that another
    // storage can take it over.
    if (pApp->IsRecurrence() && !pApp->IsRecurrenceClone()) {
        auto it = m_Recurrences.find(pApp->GetRecurrenceID());
        // Another master may be held under the same id, so the pointer must match too.
        if (it == m_Recurrences.end() || it->second != pApp)
            return FALSE;
        m_Recurrences.erase(it);
        return TRUE;
    }
    return Unfile(pApp, static_cast<DATE>(dtOld) == 0 ? pApp->GetStart() : dtOld);
}

BOOL CVizoAppointmentStorage::RemoveRecurrence(CVizoAppointment* pApp)
{
    if (pApp == nullptr || !pApp->IsRecurrence())
        return FALSE;
    if (pApp->IsRecurrenceClone()) {
        // The occurrence stays its owner's (a query list); only its date is
        // deleted from the series.
        if (CVizoAppointment* pMaster = GetRecurrence(pApp->GetRecurrenceID()))
            if (pMaster->GetRecurrence() != nullptr) {
                CVizoAppointmentPropertyList props;
                pApp->GetProperties(props);
                pMaster->GetRecurrence()->SetException(pApp->GetRecurrenceDate(), props, TRUE);
            }
        return TRUE;
    }
    auto it = m_Recurrences.find(pApp->GetRecurrenceID());
    // Only the master that is really held may be removed, not a copy that carries its id.
    if (it == m_Recurrences.end() || it->second != pApp)
        return FALSE;
    m_Recurrences.erase(it);
    if (m_bAutoDelete)
        delete pApp;
    return TRUE;
}

BOOL CVizoAppointmentStorage::RemoveAllRecurrence()
{
    if (m_bAutoDelete)
        for (auto& [id, p] : m_Recurrences)
            delete p;
    // With m_bAutoDelete off the masters are merely forgotten and stay with their owner.
    m_Recurrences.clear();
    return TRUE;
}

BOOL CVizoAppointmentStorage::RemoveAll()
{
    // Masters are not in the day lists, so they have to be removed separately.
    RemoveAllRecurrence();
    if (m_bAutoDelete)
        for (auto& [year, days] : m_Years)
            for (auto& [doy, list] : days)
                for (CVizoAppointment* p : list)
                    delete p;
    m_Years.clear();
    // These pointers were already covered by the day lists, so they are dropped here without a
    // second delete.
    m_arMultiDay.clear();
    return TRUE;
}

CVizoAppointment* CVizoAppointmentStorage::GetRecurrence(DWORD dwRecurrenceID) const
{
    auto it = m_Recurrences.find(dwRecurrenceID);
    return it == m_Recurrences.end() ? nullptr : it->second;
}

void CVizoAppointmentStorage::Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom,
                                    const COleDateTime& dtTo)
{
    // The array is emptied even when the range proves unusable, so the caller never sees old
    // results.
    ar.RemoveAll();
    if (!IsUsable(dtFrom) || !IsUsable(dtTo))
        return;

    // 1. Occurrences of the series, made anew for the caller.
    CArray<CVizoAppointment*> arSeries;
    for (auto& [id, pMaster] : m_Recurrences) {
        if (pMaster->GetRecurrence() == nullptr)
            continue;
        pMaster->GetRecurrence()->Query(arSeries, dtFrom, dtTo);
        ar.Append(arSeries);
    }

    // 2. The day lists of the range's days.
    const double diff = Linear(dtTo) - Linear(dtFrom);
    // Counts the days after the first. From midnight to 23:59:59 six days later the difference is
    // 6.99999, which gives 6 and so seven lists. The tolerance keeps a whole number of days from
    // being cut to one less by rounding.
    const long n = static_cast<long>(diff + (diff >= 0 ? kHalfSecond : -kHalfSecond));
    const long first = SerialOf(dtFrom);
    for (long i = 0; i <= n; ++i) {
        int y, m, d;
        CivilFromSerial(first + i, y, m, d);
        // The supported dates end here, so no later day can have a list.
        if (y > kMaxYear)
            break;
        // Day of year counts from 1: 1 February is 31 days after 1 January and gives 32, matching
        // GetDayOfYear in File.
        const int doy = static_cast<int>(first + i - Serial(y, 1, 1)) + 1;
        if (const std::vector<CVizoAppointment*>* pDay = GetDayList(y, doy))
            for (CVizoAppointment* p : *pDay)
                ar.Add(p);
    }

    // 3. Long appointments begun before the range that reach into it; one
    // that ends at the range's first midnight does not. The index is in
    // start order within each resource, so the walk skips, not stops, at
    // the first that starts in the range.
    const double from = Linear(dtFrom);
    const double midnight = static_cast<double>(SerialOf(dtFrom));
    for (auto it = m_arMultiDay.begin(); it != m_arMultiDay.end();) {
        CVizoAppointment* p = *it;
        // Appointments that start within the range were already collected from the day lists.
        if (!(Linear(p->GetStart()) < from - kHalfSecond)) {
            // On to the next resource's part of the index.
            const UINT nResource = p->GetResourceID();
            // Within a resource all later entries start no earlier, so the rest of it can be
            // passed over. This needs the index to be ordered by resource id first.
            it = std::upper_bound(it, m_arMultiDay.end(), nResource,
                                  [](UINT n, const CVizoAppointment* q) { return n < q->GetResourceID(); });
            continue;
        }
        ++it;
        const double finish = Linear(p->GetFinish());
        if (finish >= from - kHalfSecond) {
            // An appointment from 22:00 to midnight does not reach into the day that begins then.
            // An all-day one finishing at that midnight still counts.
            if (!p->IsAllDay() && std::fabs(finish - midnight) <= kHalfSecond)
                continue;
            ar.Add(p);
        }
    }

    // The three parts were appended one after another, so the whole is sorted, by the same
    // comparison mode as the index.
    if (ar.GetSize() > 0)
        CVizoAppointment::SortAppointments(ar, ar.GetSize(), 1);
}

void CVizoAppointmentStorage::QueryAll(CArray<CVizoAppointment*>& ar)
{
    // Appends to the array and returns the stored objects themselves, with the masters last and
    // not expanded into occurrences.
    for (auto& [year, days] : m_Years)
        for (auto& [doy, list] : days)
            for (CVizoAppointment* p : list)
                ar.Add(p);
    for (auto& [id, p] : m_Recurrences)
        ar.Add(p);
}

BOOL CVizoAppointmentStorage::CheckInvariants() const
{
    size_t nSpanning = 0;
    for (const auto& [year, days] : m_Years) {
        if (days.empty())
            return FALSE;
        for (const auto& [doy, list] : days) {
            if (list.empty())
                return FALSE;
            for (const CVizoAppointment* p : list) {
                // Fails if a start was changed without Update, as the appointment could then no
                // longer be found under its date.
                if (p->GetStart().GetYear() != year || p->GetStart().GetDayOfYear() != doy)
                    return FALSE;
                if (p->IsRecurrence() && !p->IsRecurrenceClone())
                    return FALSE;
                // An occurrence whose master is held here belongs in the series as an exception,
                // not in a day list.
                if (p->IsRecurrenceClone() && GetRecurrence(p->GetRecurrenceID()) != nullptr)
                    return FALSE;
                if (!p->CheckInvariants())
                    return FALSE;
                if (Spans(p)) {
                    ++nSpanning;
                    if (std::count(m_arMultiDay.begin(), m_arMultiDay.end(), p) != 1)
                        return FALSE;
                }
            }
        }
    }
    // Each spanning appointment was found once in the index, so equal counts prove that the index
    // holds nothing else.
    if (nSpanning != m_arMultiDay.size() || !std::is_sorted(m_arMultiDay.begin(), m_arMultiDay.end(), Before))
        return FALSE;
    // No id may exceed the counter, or a later new series could be given an id already in use.
    for (const auto& [id, p] : m_Recurrences)
        if (id == 0 || id > m_dwRecurrenceID || p->GetRecurrenceID() != id || !p->CheckInvariants())
            return FALSE;
    return TRUE;
}
