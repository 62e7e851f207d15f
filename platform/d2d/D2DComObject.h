// Reference counting and QueryInterface for the layer's objects. Every
// interface chain is single inheritance from IUnknown, so one object
// pointer serves every interface it answers.
#pragma once

#include "Unknown.h"

#include <atomic>
#include <initializer_list>

namespace d2d {

template <class I>
class ComObject : public I {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || Answers(iid)) {
            AddRef();
            *out = static_cast<I*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;
    // The interfaces of the chain this object answers (IUnknown aside).
    virtual bool Answers(REFIID iid) const = 0;
    static bool AnyOf(REFIID iid, std::initializer_list<const IID*> iids)
    {
        for (const IID* p : iids)
            if (*p == iid)
                return true;
        return false;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

// Owns one reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* p, bool addRef = true) : m_p(p)
    {
        if (m_p && addRef)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.m_p) {}
    ComPtr& operator=(const ComPtr& o)
    {
        Reset(o.m_p);
        return *this;
    }
    ~ComPtr()
    {
        if (m_p)
            m_p->Release();
    }
    void Reset(T* p = nullptr)
    {
        if (p)
            p->AddRef();
        if (m_p)
            m_p->Release();
        m_p = p;
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Hands the reference to the caller.
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }

private:
    T* m_p = nullptr;
};

// Stores a new object in an out-parameter (the object's first reference).
template <class T, class I>
HRESULT HandOut(T* object, I** out)
{
    if (!object)
        return E_OUTOFMEMORY;
    *out = object;
    return S_OK;
}

} // namespace d2d
