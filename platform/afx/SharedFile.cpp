/*
 * Backs a memory file with a global memory block. The overridden allocation hooks keep the owning
 * handle in m_hGlobalMemory while the base class works through the locked address, so the block
 * stays locked for as long as the file holds it. Detach and SetHandle move ownership out and in,
 * and update handle, buffer pointer and sizes together.
 */
#include "SharedFile.h"

#include "GlobalMemory.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags)
{
}

CSharedFile::~CSharedFile()
{
    // Here, not in the base destructor, so that Free reaches global memory.
    Close();
}

BYTE* CSharedFile::Alloc(SIZE_T nBytes)
{
    HGLOBAL h = GlobalAlloc(m_nAllocFlags, nBytes);
    if (h == nullptr)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    if (p == nullptr) {
        GlobalFree(h);
        return nullptr;
    }
    m_hGlobalMemory = h;
    return p;
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    if (m_hGlobalMemory == nullptr)
        return Alloc(nBytes);
    // A locked block may not be moved, so the lock is dropped first and the possibly new address
    // returned; lpMem goes unused.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL h = GlobalReAlloc(m_hGlobalMemory, nBytes, GMEM_MOVEABLE);
    if (h == nullptr) {
        GlobalLock(m_hGlobalMemory);  // the old block stays valid
        return nullptr;
    }
    m_hGlobalMemory = h;
    return static_cast<BYTE*>(GlobalLock(h));
}

void CSharedFile::Free(BYTE*)
{
    if (m_hGlobalMemory != nullptr) {
        GlobalUnlock(m_hGlobalMemory);
        GlobalFree(m_hGlobalMemory);
        m_hGlobalMemory = nullptr;
    }
}

HGLOBAL CSharedFile::Detach()
{
    HGLOBAL h = m_hGlobalMemory;
    const SIZE_T nLength = m_nFileSize;
    if (h != nullptr && m_bAutoDelete) {
        GlobalUnlock(h);
        // An empty file keeps one byte, since reallocating to zero would discard the block; if
        // trimming fails, the full-sized block is handed out.
        if (HGLOBAL hTrimmed = GlobalReAlloc(h, nLength > 0 ? nLength : 1, GMEM_MOVEABLE))
            h = hTrimmed;
    } else {
        h = nullptr;  // memory that is not global cannot be handed out
    }
    m_hGlobalMemory = nullptr;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow)
{
    Close();
    if (hGlobalMemory == nullptr)
        AfxThrowInvalidArgException();
    auto* p = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
    // The handle still belongs to the caller here.
    if (p == nullptr)
        AfxThrowInvalidArgException();
    m_hGlobalMemory = hGlobalMemory;
    m_lpBuffer = p;
    m_nBufferSize = m_nFileSize = GlobalSize(hGlobalMemory);
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    if (!bAllowGrow)
        m_nGrowBytes = 0;
}
