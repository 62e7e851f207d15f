// Base of the drawing resources: a device-independent description whose
// native object a graphics manager makes on first use. Until a manager has
// made one, the resource has no owner and Destroy has nothing to release.
#pragma once

#include "Object.h"
#include "WinTypes.h"

class CVizoGraphicsManager;

class CVizoGraphicsResource : public CObject {
    DECLARE_DYNAMIC(CVizoGraphicsResource)
public:
    CVizoGraphicsResource() = default;
    CVizoGraphicsResource(const CVizoGraphicsResource&) : CObject() {}  // natives are never shared
    CVizoGraphicsResource& operator=(const CVizoGraphicsResource&) { return *this; }
    ~CVizoGraphicsResource() override = default;

    virtual BOOL IsEmpty() const { return m_pNative == nullptr; }
    // Drops the native objects; the next use makes new ones.
    virtual BOOL Destroy(BOOL detach = TRUE);
    virtual void ResetNative() { Destroy(FALSE); }

    void* GetNative() const { return m_pNative; }
    CVizoGraphicsManager* GetOwner() const { return m_pOwner; }
    BOOL IsUnregistered() const { return m_bUnregistered; }
    void SetUnregistered(BOOL flag) { m_bUnregistered = flag; }

protected:
    void* m_pNative = nullptr;
    CVizoGraphicsManager* m_pOwner = nullptr;
    void* m_pNative2 = nullptr;
    void* m_pNative3 = nullptr;
    BOOL m_bUnregistered = FALSE;
};
