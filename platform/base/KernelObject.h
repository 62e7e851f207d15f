// For the layer's other modules: their own objects (open files, directory
// searches) behind kernel handles, so that CloseHandle closes them and a
// stale or foreign handle is refused instead of dereferenced.
#pragma once

#include "WinTypes.h"

#include <memory>

class CKernelObject {
public:
    virtual ~CKernelObject() = default;
};

HANDLE PlatformCreateHandle(std::shared_ptr<CKernelObject> object);
// Null for an unknown or closed handle. The object stays alive while the
// caller holds the pointer, even if another thread closes the handle.
std::shared_ptr<CKernelObject> PlatformObjectFromHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> PlatformObjectFromHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(PlatformObjectFromHandle(handle));
}
