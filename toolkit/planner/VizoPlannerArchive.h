// Reading objects that the reader then owns: a later reference to the same
// object in the data would hand it to a second owner, so it becomes an error.
#pragma once

#include "Archive.h"

template <class T>
T* VizoReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass)
{
    const size_t nMark = ar.GetLoadMark();
    CObject* pOb = ar.ReadObject(pClass);
    if (pOb != nullptr && ar.GetLoadMark() == nMark) // a reference, not a new object
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.ForgetLoadedSince(nMark);
    return static_cast<T*>(pOb);
}

#define VIZO_READ_OWNED(ar, class_name) VizoReadOwnedObject<class_name>((ar), RUNTIME_CLASS(class_name))
