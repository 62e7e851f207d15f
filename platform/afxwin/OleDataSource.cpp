/*
 * Owns one global memory block per format, hands out copies of them, and passes itself to the drag
 * loop as the data being dragged.
 */
#include "OleDataSource.h"

#include "GlobalMemory.h"
#include "OleDragLoop.h"

#include <cstring>

void COleDataSource::CacheGlobalData(UINT cfFormat, HGLOBAL hGlobal)
{
    if (!hGlobal)
        return;
    HGLOBAL& slot = m_data[cfFormat];
    // Caching the same handle again must not free it, or the slot would hold a dead block.
    if (slot && slot != hGlobal)
        ::GlobalFree(slot);
    slot = hGlobal;
}

void COleDataSource::Empty()
{
    for (auto& [format, h] : m_data)
        ::GlobalFree(h);
    m_data.clear();
}

HGLOBAL COleDataSource::CopyGlobalData(UINT cfFormat) const
{
    const auto it = m_data.find(cfFormat);
    if (it == m_data.end())
        return nullptr;
    // The copy takes the block's allocated size, which may exceed the bytes first requested.
    const SIZE_T n = ::GlobalSize(it->second);
    const void* p = ::GlobalLock(it->second);
    if (!p)
        return nullptr;
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (void* q = hCopy ? ::GlobalLock(hCopy) : nullptr) {
        std::memcpy(q, p, n);
        ::GlobalUnlock(hCopy);
    }
    ::GlobalUnlock(it->second);
    return hCopy;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    COleDragLoop loop(*this, dwEffects, lpRectStartDrag, pDropSource);
    return loop.Run();
}
