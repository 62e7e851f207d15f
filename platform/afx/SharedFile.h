// CSharedFile: a memory file in global memory, so that its block can be
// handed to the clipboard or to drag data (Detach) or read back from them
// (SetHandle).
#pragma once

#include "MemFile.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = 0x2002 /* GMEM_DDESHARE | GMEM_MOVEABLE */, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Hands the block over, trimmed to the file's length; the file is empty
    // afterwards and the caller frees the block (or gives it away).
    HGLOBAL Detach();
    // Takes over a block; its whole size is the content. With bAllowGrow
    // FALSE writing past its end throws CMemoryException.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory = nullptr;
};
