/*
 * Wraps image list handles and keeps two maps per thread: objects that own their handle, and
 * temporary wrappers that only refer to one. FromHandle prefers the owner and otherwise makes a
 * temporary wrapper or reuses it. Attach enters the owner and drops the temporary wrapper of that
 * handle; Detach takes the owner out, and DeleteImageList detaches before it destroys. The image
 * methods pass on to the ImageList_ functions.
 */
#include "ImageList.h"

#include "Bitmap.h"
#include "DC.h"

#include <memory>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

// Per thread, like the other handle maps; temporaries live until the thread ends
// or the list is attached for real.
struct IMAGELIST_MAPS {
    // Plain pointers: the map doesn't keep the objects alive, and their destructors take them out
    // through Detach.
    std::unordered_map<HIMAGELIST, CImageList*> permanent;
    std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temporary;
    // The handles are cleared first, because the destructor of a temporary wrapper would otherwise
    // destroy a list it doesn't own.
    ~IMAGELIST_MAPS()
    {
        for (auto& [h, p] : temporary)
            p->m_hImageList = nullptr;
    }
};
thread_local IMAGELIST_MAPS t_maps;

} // namespace

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!hImageList)
        return nullptr;
    if (CImageList* p = FromHandlePermanent(hImageList))
        return p;
    // A new handle gets an empty slot here, which is filled just below.
    auto& temp = t_maps.temporary[hImageList];
    if (!temp) {
        temp = std::make_unique<CImageList>();
        temp->m_hImageList = hImageList;
    }
    return temp.get();
}

CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    auto it = t_maps.permanent.find(hImageList);
    return it == t_maps.permanent.end() ? nullptr : it->second;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    t_maps.permanent[hImageList] = this;
    auto it = t_maps.temporary.find(hImageList);
    if (it != t_maps.temporary.end()) {
        // Erasing deletes the wrapper, so without this line its destructor would destroy the list
        // just attached. Pointers that FromHandle gave earlier for this handle end here.
        it->second->m_hImageList = nullptr;
        t_maps.temporary.erase(it);
    }
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h) {
        auto it = t_maps.permanent.find(h);
        // Only this object's own entry goes, not that of another object attached to the same
        // handle.
        if (it != t_maps.permanent.end() && it->second == this)
            t_maps.permanent.erase(it);
    }
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ::ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)),
                           pbmMask ? static_cast<HBITMAP>(AfxGetSafeHandle(pbmMask)) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return ::ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(AfxGetSafeHandle(pbmImage)),
                               pbmMask ? static_cast<HBITMAP>(AfxGetSafeHandle(pbmMask)) : nullptr);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ::ImageList_Draw(m_hImageList, nImage, AfxGetSafeHdc(pDC), pt.x, pt.y, nStyle);
}
