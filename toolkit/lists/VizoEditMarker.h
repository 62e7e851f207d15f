// A marker on lines of an editing control's text: the base of the line
// colour and highlight markers, and of any marker kind an owner defines.
// The owner adjusts markers through the removal operations; the model
// never reads the text.
#pragma once

#include "Object.h"

class CArchive;

class CVizoEditMarker : public CObject {
    DECLARE_SERIAL(CVizoEditMarker)
public:
    // Kind bits of the markers defined here.
    enum : DWORD { kLineColor = 4, kHilite = 8 };

    CVizoEditMarker() = default;
    ~CVizoEditMarker() override = default;

    void Serialize(CArchive& ar) override;

    virtual CVizoEditMarker& Assign(const CVizoEditMarker& src);
    virtual void CopyFrom(const CVizoEditMarker& src);
    // 0 outside the lines, 1 inside, 2 overlapping.
    virtual int IsInLineRange(int nFirstLine, int nLastLine) const;
    virtual int IsInOffsetRange(int nStart, int nEnd) const;
    virtual void OnRemoveLines(int nFirstLine, int nLastLine);
    virtual void OnRemoveText(int nStart, int nEnd);
    virtual BOOL CompareData(DWORD_PTR dwData) const;
    // The owner's data is the owner's: copies do not take it.
    virtual void CopyData(DWORD_PTR dwData);
    virtual void DestroyData();
    // Archived as 32 bits; a value that does not fit throws.
    virtual void SerializeData(CArchive& ar);

    int m_nLine = -1;
    DWORD m_dwMarkerType = static_cast<DWORD>(-1);
    DWORD m_dwOrder = 0;
    DWORD_PTR m_dwData = 0;

protected:
    CVizoEditMarker(const CVizoEditMarker&) = default;
    CVizoEditMarker& operator=(const CVizoEditMarker&) = default;
};

// The owner data of markers and outline nodes is archived as 32 bits:
// a pointer-sized value that does not fit throws CArchiveException.
void VIZOSerializeOwnerData(CArchive& ar, DWORD_PTR& dwData);
