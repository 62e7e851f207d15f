// The planner's clipboard and drag block: a 32-bit count, then each
// appointment as an archive object. Paste, drop and drag-over all read it
// through ReadAppointments, which refuses a faulty block whole.
#pragma once

#include "Afx.h"
#include "Array.h"
#include "OleDateTime.h"
#include "VizoStaticNames.h"

class CArchive;
class CFile;
class CVizoAppointment;

class CVizoPlannerBlock {
public:
    // The registered name of the format.
    static LPCTSTR GetClipboardFormatName() { return CVizoStaticNames::Planner::ClipboardFormat; }

    // N (the appointments that may be copied) and each of them; FALSE, with
    // nothing written, when there are none.
    static BOOL WriteAppointments(CArchive& ar, const CArray<CVizoAppointment*>& arr);
    static BOOL WriteAppointmentsToFile(CFile* pFile, const CArray<CVizoAppointment*>& arr);

    // Reads a block into arr (emptied first; the caller owns what it gets)
    // and, unless dtTo is the zero date, moves it so that its earliest start,
    // put on the view's grid (nType: the view kind, nTimeDelta: its scale
    // index), lands on dtTo. Any fault refuses the whole block: arr stays
    // empty and the answer is FALSE.
    static BOOL ReadAppointments(CArchive& ar, CArray<CVizoAppointment*>& arr, int nType, const COleDateTime& dtTo,
                                 int nTimeDelta);
    static BOOL ReadAppointmentsFromFile(CFile* pFile, CArray<CVizoAppointment*>& arr, int nType,
                                         const COleDateTime& dtTo, int nTimeDelta);

    // Moves every appointment by span (later when bForward). FALSE, with
    // nothing moved, when the span is not valid or a date would leave the
    // years the planner handles.
    static BOOL ShiftAppointments(CArray<CVizoAppointment*>& arr, const COleDateTimeSpan& span, BOOL bForward);

    // Minutes per slot of a scale index: 60, 30, 20, 15, 10, 6, 5, 4, 3, 2, 1; others 60.
    static int GetTimeDeltaInMinutes(int nTimeDelta);
};
