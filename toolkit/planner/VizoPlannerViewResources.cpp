/*
 * Keeps a view's list of resources in step with the planner's multi-resource storage. StorageOf
 * finds that storage, Update copies ids, captions and working days into the entries by position
 * and reports whether anything differed, and FindIndex looks an id up in the result. The
 * rectangles in the entries are left to the views.
 */
#include "VizoPlannerViewResources.h"

#include "VizoAppointmentBaseMultiStorage.h"
#include "VizoAppointmentBaseResourceInfo.h"
#include "VizoPlannerManagerCtrl.h"

namespace {

// Two working-day times differ; an invalid one never equals anything.
bool ResourceTimesDiffer(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != COleDateTime::valid || b.GetStatus() != COleDateTime::valid)
        return true;
    return !(a == b);
}

} // namespace

CVizoAppointmentBaseMultiStorage* CVizoPlannerViewResources::StorageOf(const CVizoPlannerManagerCtrl* pPlanner)
{
    // The flag must be tested first: the static_cast below checks nothing at run time.
    if (pPlanner == nullptr || !pPlanner->IsMultiResourceStorage())
        return nullptr;
    return static_cast<CVizoAppointmentBaseMultiStorage*>(pPlanner->GetStorage());
}

BOOL CVizoPlannerViewResources::Update(std::vector<XResource>& arResources, CVizoAppointmentBaseMultiStorage* pStorage)
{
    CArray<UINT> ids;
    // Without a storage ids stays empty, so the list shrinks to nothing and the loop never reaches
    // the null pStorage.
    if (pStorage != nullptr)
        pStorage->GetResourceIDs(ids);
    BOOL bChanged = FALSE;
    if (ids.GetSize() != static_cast<INT_PTR>(arResources.size())) {
        arResources.resize(static_cast<size_t>(ids.GetSize()));
        bChanged = TRUE;
    }
    for (size_t i = 0; i < arResources.size(); i++) {
        XResource& r = arResources[i];
        const UINT id = ids[static_cast<INT_PTR>(i)];
        if (r.m_ResourceID != id) {
            r.m_ResourceID = id;
            bChanged = TRUE;
        }
        const CVizoAppointmentBaseResourceInfo* pInfo = pStorage->GetResourceDescription(id);
        // The id is already taken over here; caption and working times stay as the entry had them.
        if (pInfo == nullptr)
            continue;
        const CString strText = pInfo->GetDescription();
        if (r.m_strDescription != strText) {
            r.m_strDescription = strText;
            bChanged = TRUE;
        }
        const COleDateTime s = pInfo->GetWorkStart(), e = pInfo->GetWorkEnd();
        if (ResourceTimesDiffer(r.m_dtWorkStart, s)) {
            r.m_dtWorkStart = s;
            bChanged = TRUE;
        }
        if (ResourceTimesDiffer(r.m_dtWorkEnd, e)) {
            r.m_dtWorkEnd = e;
            bChanged = TRUE;
        }
    }
    return bChanged;
}

int CVizoPlannerViewResources::FindIndex(const std::vector<XResource>& arResources, UINT_PTR nResourceID)
{
    // With duplicate ids the lowest index wins.
    for (size_t i = 0; i < arResources.size(); i++)
        if (arResources[i].m_ResourceID == nResourceID)
            return static_cast<int>(i);
    return -1;
}
