#include "VizoPlannerBlock.h"

#include "VizoAppointment.h"
#include "VizoPlannerDates.h"

#include "Archive.h"
#include "File.h"

#include <cmath>

using namespace VizoPlannerDates;

namespace {

// The smallest appointment object: a class reference (2 bytes), two dates
// (12 each), an empty text (1), seven 32-bit values and an image count (2).
constexpr ULONGLONG kMinAppointmentBytes = 2 + 12 + 12 + 1 + 7 * 4 + 2;

void FreeAll(CArray<CVizoAppointment*>& arr)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        delete arr[i];
    arr.RemoveAll();
}

} // namespace

int CVizoPlannerBlock::GetTimeDeltaInMinutes(int nTimeDelta)
{
    static const int minutes[] = {60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1};
    return nTimeDelta >= 0 && nTimeDelta <= 10 ? minutes[nTimeDelta] : 60;
}

BOOL CVizoPlannerBlock::WriteAppointments(CArchive& ar, const CArray<CVizoAppointment*>& arr)
{
    int n = 0;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i] != nullptr && arr[i]->CanCopy())
            ++n;
    if (n == 0)
        return FALSE;
    try {
        ar << n;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            if (arr[i] != nullptr && arr[i]->CanCopy())
                ar << static_cast<const CObject*>(arr[i]);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CVizoPlannerBlock::WriteAppointmentsToFile(CFile* pFile, const CArray<CVizoAppointment*>& arr)
{
    if (pFile == nullptr || arr.GetSize() == 0)
        return FALSE;
    try {
        CArchive ar(pFile, CArchive::store, 4096);
        const BOOL bResult = WriteAppointments(ar, arr);
        ar.Close();
        return bResult;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CVizoPlannerBlock::ShiftAppointments(CArray<CVizoAppointment*>& arr, const COleDateTimeSpan& span,
                                          BOOL bForward)
{
    const double d = span;
    if (span.GetStatus() != COleDateTimeSpan::valid || !std::isfinite(d) || std::fabs(d) > kMaxSpanDays ||
        arr.GetSize() == 0)
        return FALSE;
    const double delta = bForward ? d : -d;
    // Checked first: a block half moved would lose its distances.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        const CVizoAppointment* p = arr[i];
        if (p != nullptr && (!IsUsable(FromLinear(Linear(p->GetStart()) + delta)) ||
                             !IsUsable(FromLinear(Linear(p->GetFinish()) + delta))))
            return FALSE;
    }
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        CVizoAppointment* p = arr[i];
        if (p != nullptr)
            p->SetInterval(FromLinear(Linear(p->GetStart()) + delta), FromLinear(Linear(p->GetFinish()) + delta));
    }
    return TRUE;
}

BOOL CVizoPlannerBlock::ReadAppointments(CArchive& ar, CArray<CVizoAppointment*>& arr, int nType,
                                         const COleDateTime& dtTo, int nTimeDelta)
{
    FreeAll(arr);
    try {
        int n = 0;
        ar >> n;
        if (n <= 0)
            return FALSE;
        ar.CheckCount(static_cast<ULONGLONG>(n), kMinAppointmentBytes);
        for (int i = 0; i < n; ++i) {
            const size_t nMark = ar.GetLoadMark();
            CObject* pOb = ar.ReadObject(RUNTIME_CLASS(CVizoAppointment));
            // Each appointment must be a new object: a reference to one read
            // before would hand it out twice.
            if (pOb != nullptr && ar.GetLoadMark() == nMark)
                AfxThrowArchiveException(CArchiveException::badIndex);
            ar.ForgetLoadedSince(nMark);
            if (pOb != nullptr)
                arr.Add(static_cast<CVizoAppointment*>(pOb));
        }
    } catch (CException* e) {
        e->Delete();
        FreeAll(arr);
        return FALSE;
    }
    if (arr.GetSize() == 0)
        return FALSE;

    if (static_cast<DATE>(dtTo) != 0) {
        if (!IsUsable(dtTo)) {
            FreeAll(arr);
            return FALSE;
        }
        const CVizoAppointment* pEarliest = arr[0];
        for (INT_PTR i = 1; i < arr.GetSize(); ++i)
            if (Linear(arr[i]->GetStart()) < Linear(pEarliest->GetStart()))
                pEarliest = arr[i];
        const COleDateTime& e = pEarliest->GetStart();
        double earliest = static_cast<double>(SerialOf(e));
        if (nType != 2 && nType != 3) {
            // The view's grid: the hour, the minutes down to the scale's step.
            const int nStep = GetTimeDeltaInMinutes(nTimeDelta);
            const int nMinutes = e.GetMinute() / nStep * nStep;
            earliest += (e.GetHour() * 60 + nMinutes) / 1440.0;
        }
        const double delta = Linear(dtTo) - earliest;
        if (delta != 0 && !ShiftAppointments(arr, COleDateTimeSpan(std::fabs(delta)), delta > 0)) {
            FreeAll(arr);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CVizoPlannerBlock::ReadAppointmentsFromFile(CFile* pFile, CArray<CVizoAppointment*>& arr, int nType,
                                                 const COleDateTime& dtTo, int nTimeDelta)
{
    if (pFile == nullptr)
        return FALSE;
    try {
        CArchive ar(pFile, CArchive::load, 4096);
        const BOOL bResult = ReadAppointments(ar, arr, nType, dtTo, nTimeDelta);
        ar.Abort();
        return bResult;
    } catch (CException* e) {
        e->Delete();
        FreeAll(arr);
        return FALSE;
    }
}
