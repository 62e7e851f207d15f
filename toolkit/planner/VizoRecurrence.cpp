/*
 * Expands a series into appointments for a date range and keeps the occurrences that depart from
 * it. Query collects changed occurrences first, then steps the rule through the range, and
 * CreateClone lays recorded properties over a clone of the master. SetException records only
 * differences, under the serial day of the occurrence. The rule and the exception records are
 * owned here, while the master appointment is only pointed to. Setting a rule clears the
 * exceptions, so loading reads the rule before the records.
 */
#include "VizoRecurrence.h"

#include "VizoAppointment.h"
#include "VizoAppointmentProperty.h"
#include "VizoPlannerArchive.h"
#include "VizoPlannerDates.h"
#include "VizoPlannerProperties.h"
#include "VizoRecurrenceBaseRule.h"

#include "Archive.h"

#include <cmath>
#include <memory>
#include <set>

using namespace VizoPlannerDates;

IMPLEMENT_SERIAL(CVizoRecurrence, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Dates are fractions of a day in floating point, so equal times can differ in the last digits;
// half a second of tolerance hides that.
bool Near(double a, double b) { return std::fabs(a - b) <= kHalfSecond; }

// An interval meets the range, bounds included.
bool Meets(const COleDateTime& a, const COleDateTime& b, double from, double to)
{
    const double s = Linear(a), f = Linear(b);
    return s <= to + kHalfSecond && f >= from - kHalfSecond;
}

} // namespace

CVizoRecurrence::~CVizoRecurrence()
{
    RemoveExceptions();
    delete m_pRule;
}

BOOL CVizoRecurrence::SetRule(const CVizoRecurrenceBaseRule* pRule)
{
    if (pRule == nullptr || !pRule->IsValid())
        return FALSE;
    // The copy is made before the old rule is deleted, so a failed copy changes nothing and
    // passing the rule already held here works too.
    CVizoRecurrenceBaseRule* pCopy = pRule->CreateCopy();
    if (pCopy == nullptr)
        return FALSE;
    delete m_pRule;
    m_pRule = pCopy;
    RemoveExceptions();
    return TRUE;
}

void CVizoRecurrence::RemoveExceptions()
{
    for (auto& [day, p] : m_Exceptions)
        delete p;
    m_Exceptions.clear();
}

XVizoRecurrenceException* CVizoRecurrence::GetException(const COleDateTime& dtDate) const
{
    if (m_Exceptions.empty() || !IsUsable(dtDate))
        return nullptr;
    auto it = m_Exceptions.find(SerialOf(dtDate));
    return it == m_Exceptions.end() ? nullptr : it->second;
}

CVizoAppointment* CVizoRecurrence::CreateClone(const COleDateTime& dtDate) const
{
    if (m_pAppointment == nullptr)
        return nullptr;
    XVizoRecurrenceException* pException = GetException(dtDate);
    if (pException != nullptr && pException->m_bDeleted)
        return nullptr;
    CVizoAppointment* pClone = m_pAppointment->CreateRecurrenceClone(dtDate);
    if (pClone != nullptr && pException != nullptr) {
        // The recorded properties go on after the clone is made, so they win over the values taken
        // from the master.
        pClone->SetProperties(pException->m_Properties);
        pClone->SetRecurrenceException(TRUE);
    }
    return pClone;
}

void CVizoRecurrence::Query(CArray<CVizoAppointment*>& ar, const COleDateTime& dtFrom,
                            const COleDateTime& dtTo) const
{
    // This drops the pointers without deleting what they point to; a caller reusing the array must
    // free the earlier clones first.
    ar.RemoveAll();
    if (m_pAppointment == nullptr || !IsUsable(dtFrom) || !IsUsable(dtTo))
        return;
    const double from = Linear(dtFrom), to = Linear(dtTo);
    std::set<long> handled;

    // Changed occurrences lie where they were moved, whatever their date.
    for (const auto& [day, p] : m_Exceptions) {
        if (p->m_bDeleted || !Meets(p->m_dtStart, p->m_dtFinish, from, to))
            continue;
        if (CVizoAppointment* pClone = CreateClone(FromSerial(day))) {
            ar.Add(pClone);
            handled.insert(day);
        }
    }
    if (m_pRule == nullptr)
        return;

    // Occurrences that begin before the range can reach into it: look back
    // over the master's whole length, a day more for its time of day.
    const double length = Linear(m_pAppointment->GetFinish()) - Linear(m_pAppointment->GetStart());
    // A two-hour master looks back ceil(0.08) + 1 = 2 days, one of two and a half days looks back
    // 4. A negative length counts as zero.
    const double lookBack = std::ceil(std::max(length, 0.0)) + 1.0;
    COleDateTime dtFirst = FromSerial(static_cast<long>(std::floor(from - lookBack)));
    if (!IsUsable(dtFirst))
        dtFirst = dtFrom;
    COleDateTime u = m_pRule->GetDateStart();
    // A series that begins before the look-back day is entered near that day; one that begins
    // later is walked from its own first date.
    if (Linear(u) < Linear(dtFirst))
        u = m_pRule->GetSiblingEventDay(dtFirst);

    // Each step moves at least one day on and stops past dtTo.
    while (IsUsable(u) && static_cast<DATE>(u) != 0 && Linear(u) <= to + kHalfSecond) {
        const long day = SerialOf(u);
        // Days with a record are passed over: a deleted one must not appear, and a changed one was
        // already tested above at its moved time.
        if (handled.count(day) == 0 && m_Exceptions.count(day) == 0) {
            if (CVizoAppointment* pClone = CreateClone(u)) {
                const double s = Linear(pClone->GetStart()), f = Linear(pClone->GetFinish());
                // An occurrence ending at the range's first instant is not in
                // it, unless it has no length and sits there.
                const bool bKeep = s <= to + kHalfSecond &&
                                   (f > from + kHalfSecond || (Near(f, from) && Near(s, from)));
                if (bKeep)
                    ar.Add(pClone);
                else
                    delete pClone;
            }
        }
        u = m_pRule->GetNextEventDay(u);
    }
}

BOOL CVizoRecurrence::SetException(const COleDateTime& dtDate, const CVizoAppointmentPropertyList& props,
                                   BOOL bDeleted)
{
    if (!IsUsable(dtDate))
        return FALSE;
    const long day = SerialOf(dtDate);
    XVizoRecurrenceException* pExisting = GetException(dtDate);
    if (bDeleted) {
        // Deleting needs neither master nor rule. An existing record is reused, and its changed
        // properties are dropped.
        XVizoRecurrenceException* p = pExisting != nullptr ? pExisting : new XVizoRecurrenceException;
        p->m_bDeleted = TRUE;
        p->m_Properties.RemoveAll();
        m_Exceptions[day] = p;
        return TRUE;
    }
    if (m_pAppointment == nullptr || m_pRule == nullptr)
        return FALSE;
    const CVizoAppointmentProperty* pStart = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_DATE_START);
    const CVizoAppointmentProperty* pFinish = VizoPropertyValue(props, VIZO_APPOINTMENT_PROPERTY_DATE_FINISH);
    COleDateTime dtStart, dtFinish;
    // GetDate can throw; the exception is freed and turned into a refusal before any record has
    // been touched.
    try {
        dtStart = pStart != nullptr ? pStart->GetDate() : COleDateTime();
        dtFinish = pFinish != nullptr ? pFinish->GetDate() : COleDateTime();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (!IsUsable(dtStart) || !IsUsable(dtFinish) || Linear(dtFinish) < Linear(dtStart) - kHalfSecond)
        return FALSE;

    CVizoAppointmentPropertyList master;
    m_pAppointment->GetProperties(master);
    // Both times of day are offsets from midnight of the occurrence: day 45000 with 9:00 to 12:00
    // gives 45000.375 and 45000.5.
    const double patternStart = static_cast<double>(day) + double(m_pRule->GetTimeStart());
    const double patternFinish = static_cast<double>(day) + double(m_pRule->GetTimeFinish());
    // Start and finish are recorded as a pair, so moving only the start stores both. Times already
    // recorded also force this, so that moving back to the pattern's times overwrites the old
    // ones.
    const bool bTimesChanged = !Near(Linear(dtStart), patternStart) || !Near(Linear(dtFinish), patternFinish) ||
                               (pExisting != nullptr &&
                                (pExisting->m_Properties.PropertyExists(VIZO_APPOINTMENT_PROPERTY_DATE_START) ||
                                 pExisting->m_Properties.PropertyExists(VIZO_APPOINTMENT_PROPERTY_DATE_FINISH)));

    std::vector<std::pair<DWORD, const CVizoAppointmentBaseProperty*>> diffs;
    for (const auto& [id, pRef] : master.GetProperties()) {
        const bool bTime = id == VIZO_APPOINTMENT_PROPERTY_DATE_START || id == VIZO_APPOINTMENT_PROPERTY_DATE_FINISH;
        // A property the caller did not pass is left as it stands, whether it comes from the
        // master or from an earlier change.
        const CVizoAppointmentBaseProperty* pNew = props.Get(id);
        if (pNew == nullptr)
            continue;
        if (bTime) {
            if (bTimesChanged)
                diffs.emplace_back(id, pNew);
            continue;
        }
        const CVizoAppointmentBaseProperty* pRefValue = pRef;
        // The comparison is with what the occurrence shows now. If the master has A and the record
        // B, setting A again differs from B and is stored; compared with the master it would be
        // missed and B would stay.
        if (pExisting != nullptr)
            if (const CVizoAppointmentBaseProperty* pOver = pExisting->m_Properties.Get(id))
                pRefValue = pOver;
        if (!pNew->IsEqual(pRefValue))
            diffs.emplace_back(id, pNew);
    }
    if (diffs.empty())
        return TRUE;

    XVizoRecurrenceException* p = pExisting != nullptr ? pExisting : new XVizoRecurrenceException;
    // The times are kept even when only another property changed, because Query places changed
    // occurrences by these two fields.
    p->m_dtStart = dtStart;
    p->m_dtFinish = dtFinish;
    for (const auto& [id, pNew] : diffs) {
        // Indexing adds a null slot for a new id. A value of the same class is overwritten in
        // place, another class is replaced by a new object, and a slot that could not be filled is
        // erased.
        CVizoAppointmentBaseProperty*& slot = p->m_Properties[id];
        if (slot != nullptr && slot->GetRuntimeClass() == pNew->GetRuntimeClass()) {
            slot->CopyFrom(*pNew);
        } else {
            delete slot;
            slot = static_cast<CVizoAppointmentBaseProperty*>(pNew->GetRuntimeClass()->CreateObject());
            if (slot != nullptr)
                slot->CopyFrom(*pNew);
            else
                p->m_Properties.m_Properties.erase(id);
        }
    }
    m_Exceptions[day] = p;
    return TRUE;
}

void CVizoRecurrence::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<const CObject*>(m_pRule);
        ar << static_cast<int>(m_Exceptions.size());
        for (const auto& [day, p] : m_Exceptions) {
            ar << FromSerial(day) << p->m_dtStart << p->m_dtFinish << static_cast<int>(p->m_bDeleted);
            // Deleted records carry no property list, so the reader has to look at the flag before
            // it expects one.
            if (!p->m_bDeleted)
                ar << static_cast<const CObject*>(&p->m_Properties);
        }
        return;
    }
    RemoveExceptions();
    std::unique_ptr<CVizoRecurrenceBaseRule> pRule(VIZO_READ_OWNED(ar, CVizoRecurrenceBaseRule));
    // SetRule validates the rule and keeps its own copy; the object read from the archive is freed
    // when pRule goes out of scope.
    if (!pRule || !SetRule(pRule.get()))
        AfxThrowArchiveException(CArchiveException::badSchema);
    int nCount = 0;
    ar >> nCount;
    // An exception record is at least three dates and a flag.
    constexpr ULONGLONG kMinRecord = 3 * 12 + 4;
    // Negative counts are refused before the cast below, which would turn -1 into an enormous
    // unsigned number.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(nCount), kMinRecord);
    for (int i = 0; i < nCount; ++i) {
        COleDateTime dtKey;
        auto p = std::make_unique<XVizoRecurrenceException>();
        int nDeleted = 0;
        ar >> dtKey >> p->m_dtStart >> p->m_dtFinish >> nDeleted;
        p->m_bDeleted = nDeleted != 0;
        // A repeated day is refused because storing it would overwrite the map's pointer and leak
        // the first record.
        if (!IsUsable(dtKey) || m_Exceptions.count(SerialOf(dtKey)) != 0)
            AfxThrowArchiveException(CArchiveException::badSchema);
        if (!p->m_bDeleted) {
            if (!IsUsable(p->m_dtStart) || !IsUsable(p->m_dtFinish) ||
                Linear(p->m_dtFinish) < Linear(p->m_dtStart) - kHalfSecond)
                AfxThrowArchiveException(CArchiveException::badSchema);
            std::unique_ptr<CVizoAppointmentPropertyList> pList(
                VIZO_READ_OWNED(ar, CVizoAppointmentPropertyList));
            if (!pList)
                AfxThrowArchiveException(CArchiveException::badSchema);
            p->m_Properties.CopyFrom(*pList);
        }
        // Ownership passes to the map only once the record is fully read; a throw before this
        // point frees it.
        m_Exceptions[SerialOf(dtKey)] = p.release();
    }
}
