#include "VizoGraphicsResource.h"

IMPLEMENT_DYNAMIC(CVizoGraphicsResource, CObject)

BOOL CVizoGraphicsResource::Destroy(BOOL) {
    // Native objects exist only once a graphics manager has made them; the
    // manager releases its own through its registry.
    if (!m_pOwner) return FALSE;
    m_pNative = m_pNative2 = m_pNative3 = nullptr;
    m_pOwner = nullptr;
    return TRUE;
}
