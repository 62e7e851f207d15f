/*
 * Holds the default behaviour of a text marker: its archive format, its copying and its range
 * tests. Serialize writes the line, type and order and leaves the owner data to the virtual
 * SerializeData. Assign goes through the virtual CopyFrom, so a derived marker extends copying in
 * one place.
 */
#include "VizoEditMarker.h"

#include "Archive.h"
#include "Exception.h"

IMPLEMENT_SERIAL(CVizoEditMarker, CObject, 1)

void VIZOSerializeOwnerData(CArchive& ar, DWORD_PTR& dwData)
{
    if (ar.IsStoring()) {
        // Cutting the value would load a different one: refuse instead.
        if (dwData > 0xFFFFFFFFu)
            AfxThrowArchiveException(CArchiveException::genericException);
        // On loading the 32 bits are widened with zeros. Cut to 32 bits, 0x100000005 would come
        // back as 5, hence the check above.
        ar << static_cast<DWORD>(dwData);
    } else {
        DWORD dw = 0;
        ar >> dw;
        dwData = dw;
    }
}

void CVizoEditMarker::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    // Loading must read the fields in the order they were stored, with the owner data last.
    if (ar.IsStoring())
        ar << m_nLine << m_dwMarkerType << m_dwOrder;
    else
        ar >> m_nLine >> m_dwMarkerType >> m_dwOrder;
    SerializeData(ar);
}

CVizoEditMarker& CVizoEditMarker::Assign(const CVizoEditMarker& src)
{
    CopyFrom(src);
    return *this;
}

void CVizoEditMarker::CopyFrom(const CVizoEditMarker& src)
{
    m_nLine = src.m_nLine;
    m_dwMarkerType = src.m_dwMarkerType;
    m_dwOrder = src.m_dwOrder;
    CopyData(src.m_dwData);
}

int CVizoEditMarker::IsInLineRange(int nFirstLine, int nLastLine) const
{
    return nFirstLine <= m_nLine && m_nLine <= nLastLine ? 1 : 0;
}

int CVizoEditMarker::IsInOffsetRange(int, int) const
{
    return 0;
}

void CVizoEditMarker::OnRemoveLines(int, int) {}

void CVizoEditMarker::OnRemoveText(int, int) {}

BOOL CVizoEditMarker::CompareData(DWORD_PTR dwData) const
{
    return m_dwData == dwData;
}

void CVizoEditMarker::CopyData(DWORD_PTR) {}

void CVizoEditMarker::DestroyData() {}

void CVizoEditMarker::SerializeData(CArchive& ar)
{
    VIZOSerializeOwnerData(ar, m_dwData);
}
