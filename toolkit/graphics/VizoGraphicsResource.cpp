#include "VizoGraphicsResource.h"
#include "VizoGraphicsManager.h"

IMPLEMENT_DYNAMIC(CVizoGraphicsResource, CObject)

CVizoGraphicsResource::~CVizoGraphicsResource() {
    // The kinds destroy their natives in their own destructors (the owner's
    // release operation needs the derived object); this only makes sure no
    // registry keeps a pointer to a dead resource.
    if (m_pOwner) m_pOwner->RemoveResource(this);
}

BOOL CVizoGraphicsResource::Destroy(BOOL bDetach) {
    if (!m_pOwner) return FALSE;
    CVizoGraphicsManager* owner = m_pOwner;
    if (bDetach) owner->DetachResource(this);
    const BOOL result = DestroyNative(*owner);
    // A back end that failed to clear its handle must not leave us registered.
    if (m_pOwner) SetNative(nullptr, nullptr);
    return result;
}

void CVizoGraphicsResource::ResetNative() {
    if (!m_pOwner) return;
    CVizoGraphicsManager* owner = m_pOwner;
    Destroy(FALSE);
    // Kept registered, so that the owner's end still clears this pointer.
    m_pOwner = owner;
    if (!m_bUnregistered) owner->AddResource(this);
}

void CVizoGraphicsResource::SetNative(CVizoGraphicsManager* pManager, LPVOID pNative, LPVOID pNative2, LPVOID pNative3) const {
    auto* self = const_cast<CVizoGraphicsResource*>(this);
    if (pManager && pManager->GetParentManager()) pManager = pManager->GetParentManager();
    if (m_pOwner && m_pOwner != pManager) m_pOwner->RemoveResource(self);
    m_pNative = pNative;
    m_pNative2 = pNative2;
    m_pNative3 = pNative3;
    m_pOwner = pManager;
    if (m_pOwner && !m_bUnregistered) m_pOwner->AddResource(self);
}
