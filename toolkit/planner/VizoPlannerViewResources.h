// The resources a multi-resource day view or a schedule shows: one entry
// per resource of the control's multi-resource storage, in its order, with
// the caption and working day the storage describes and the rectangles the
// view lays out for it.
#pragma once

#include "Afx.h"
#include "OleDateTime.h"

#include <vector>

class CVizoAppointmentBaseMultiStorage;
class CVizoPlannerManagerCtrl;

class CVizoPlannerViewResources {
public:
    struct XResource {
        UINT m_ResourceID = 0;
        CString m_strDescription;
        COleDateTime m_dtWorkStart;
        COleDateTime m_dtWorkEnd;
        BOOL m_bToolTip = FALSE;      // the caption is wider than its place
        std::vector<CRect> m_arRects; // one per day shown (index = day from the first)
    };

    // The control's storage when it keeps resources, else null.
    static CVizoAppointmentBaseMultiStorage* StorageOf(const CVizoPlannerManagerCtrl* pPlanner);
    // Takes ids, captions and working days from the storage (none without
    // one); TRUE when anything changed.
    static BOOL Update(std::vector<XResource>& arResources, CVizoAppointmentBaseMultiStorage* pStorage);
    // The index of a resource, -1 when it is not shown.
    static int FindIndex(const std::vector<XResource>& arResources, UINT_PTR nResourceID);
};
