// An editing control's outline tree or marker as archived. What loads must
// store and load again to the same tree, with every child linked to its
// parent.
#include "../FuzzEntry.h"

#include "VizoEditMarker.h"
#include "VizoHiliteMarker.h"
#include "VizoOutlineNode.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void OutlineFuzzCheck(bool b)
{
    // abort() ends the run in every build, where an assert would vanish under NDEBUG.
    if (!b)
        std::abort();
}

// The first byte chooses the form: even an outline tree read into a root,
// odd a marker object read with its class.
std::unique_ptr<CObject> OutlineFuzzLoad(bool bTree, const BYTE* p, size_t n)
{
    // A CException thrown while reading means the input was refused and gives null. A partly read
    // root is freed by its unique_ptr as the stack unwinds.
    try {
        CMemFile file(const_cast<BYTE*>(p), static_cast<UINT>(n));
        CArchive ar(&file, CArchive::load);
        if (bTree) {
            auto pRoot = std::make_unique<CVizoOutlineNode>();
            pRoot->Serialize(ar);
            return pRoot;
        }
        // ReadObject throws when the archived class does not derive from CVizoEditMarker, so the
        // downcasts in LumbrFuzzEntry hold. A null object in the archive also comes back as null.
        std::unique_ptr<CObject> pOb(ar.ReadObject(RUNTIME_CLASS(CVizoEditMarker)));
        return pOb;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

std::vector<BYTE> OutlineFuzzStore(bool bTree, CObject& ob)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        if (bTree)
            ob.Serialize(ar);
        else
            ar << &ob;
        // The archive buffers its writes. Flushing inside the try puts them all in the file before
        // its length is taken, and a failure here still reaches the catch.
        ar.Flush();
    } catch (CException* e) {
        // Everything loaded fits its archived form again.
        e->Delete();
        std::abort();
    }
    // The length is read before Detach, which takes the buffer away from the file. From then on
    // this function owns the memory and must free it.
    const UINT n = static_cast<UINT>(file.GetLength());
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + n);
    std::free(pBytes);
    return bytes;
}

bool OutlineFuzzSameNode(const CVizoOutlineNode& a, const CVizoOutlineNode& b)
{
    if (a.m_nStart != b.m_nStart || a.m_nEnd != b.m_nEnd || a.m_nNameOffset != b.m_nNameOffset ||
        a.m_bCollapsed != b.m_bCollapsed || a.m_strReplace != b.m_strReplace || a.m_nBlockType != b.m_nBlockType ||
        a.m_dwFlags != b.m_dwFlags || a.m_dwData != b.m_dwData ||
        a.GetChildren().GetCount() != b.GetChildren().GetCount())
        return false;
    // Only pa ends the loop. The child counts were found equal above, so pb cannot run out first.
    for (POSITION pa = a.GetChildren().GetHeadPosition(), pb = b.GetChildren().GetHeadPosition(); pa != nullptr;) {
        const auto* ca = static_cast<const CVizoOutlineNode*>(a.GetChildren().GetNext(pa));
        const auto* cb = static_cast<const CVizoOutlineNode*>(b.GetChildren().GetNext(pb));
        // The parent links are checked in both trees, then each pair of children is compared in
        // the same way down to the leaves.
        if (ca->GetParent() != &a || cb->GetParent() != &b || !OutlineFuzzSameNode(*ca, *cb))
            return false;
    }
    return true;
}

bool OutlineFuzzSameMarker(const CVizoEditMarker& a, const CVizoEditMarker& b)
{
    if (a.GetRuntimeClass() != b.GetRuntimeClass() || a.m_nLine != b.m_nLine ||
        a.m_dwMarkerType != b.m_dwMarkerType || a.m_dwOrder != b.m_dwOrder || a.m_dwData != b.m_dwData)
        return false;
    // The runtime classes are equal by now, so both casts succeed or both give null. Testing ha
    // alone therefore covers hb.
    const auto* ha = DYNAMIC_DOWNCAST(CVizoHiliteMarker, const_cast<CVizoEditMarker*>(&a));
    const auto* hb = DYNAMIC_DOWNCAST(CVizoHiliteMarker, const_cast<CVizoEditMarker*>(&b));
    return ha == nullptr || (ha->m_nStartPos == hb->m_nStartPos && ha->m_nEndPos == hb->m_nEndPos);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    // The form byte must exist, and 1,048,576 bytes is the largest input taken.
    if (size < 1 || size > (1u << 20))
        return 0;
    const bool bTree = (data[0] & 1) == 0;
    std::unique_ptr<CObject> pFirst = OutlineFuzzLoad(bTree, data + 1, size - 1);
    // Refused input is a normal outcome here, but after a store a null from the second load is a
    // failure.
    if (pFirst == nullptr)
        return 0;
    const std::vector<BYTE> bytes = OutlineFuzzStore(bTree, *pFirst);
    std::unique_ptr<CObject> pSecond = OutlineFuzzLoad(bTree, bytes.data(), bytes.size());
    OutlineFuzzCheck(pSecond != nullptr);
    if (bTree)
        OutlineFuzzCheck(OutlineFuzzSameNode(static_cast<CVizoOutlineNode&>(*pFirst),
                                             static_cast<CVizoOutlineNode&>(*pSecond)));
    else
        OutlineFuzzCheck(OutlineFuzzSameMarker(static_cast<CVizoEditMarker&>(*pFirst),
                                               static_cast<CVizoEditMarker&>(*pSecond)));
    // Stored again, the bytes are the same.
    OutlineFuzzCheck(OutlineFuzzStore(bTree, *pSecond) == bytes);
    return 0;
}
