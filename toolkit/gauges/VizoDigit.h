// Seven-segment digits in five sizes, with one outline list for the GDI back
// end (whole pixels) and one for the anti-aliased back ends (half units).
// A cell picks the largest size that fits, scaled and centred.
#pragma once

#include "WinTypes.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"
#include "VizoSize.h"

#include <vector>

class CVizoBrush;
class CVizoGraphicsManager;

class CVizoDigit {
public:
    class XSegment {
    public:
        void SetScale(double dblScale);
        void Draw(CVizoGraphicsManager* pGM, const CVizoBrush& brush, const CVizoRect& rectDigit) const;
        // The design points' bounds, at least one unit wide and high.
        CVizoRect GetBounds() const;

        CVizoPointsArray m_arPoints;
        CVizoPointsArray m_arScaledPoints;
    };

    class XDigit {
    public:
        CVizoRect GetRect(BOOL bWithDot) const;
        void SetScale(double dblScale);
        void Prepare();
        void DrawSegments(CVizoGraphicsManager* pGM, const CVizoBrush& brush, LPCTSTR lpszMask,
                          const CVizoRect& rectDigit) const;

        std::vector<XSegment> m_arSegments;
        double m_dblDotLeft = 0.0;
        double m_dblDotRight = 0.0;
        CVizoRect m_rectBounds;
        double m_dblScale = 0.0;
    };

    CVizoDigit() = default;
    virtual ~CVizoDigit() = default;
    CVizoDigit(const CVizoDigit&) = delete;
    CVizoDigit& operator=(const CVizoDigit&) = delete;

    virtual void Create() = 0;
    void PrepareDigits();

    void GetDigitRect(CVizoRect& rectDigit, CVizoGraphicsManager* pGM, const CVizoRect& rectCell, BOOL bWithDot);
    // The same for a graphics manager type (1 GDI, else anti-aliased).
    void GetDigitRect(CVizoRect& rectDigit, int nManagerType, const CVizoRect& rectCell, BOOL bWithDot);
    void DrawChar(CVizoGraphicsManager* pGM, const CVizoBrush& brush, wchar_t ch, const CVizoRect& rectDigit);
    void DrawDot(CVizoGraphicsManager* pGM, const CVizoBrush& brush, const CVizoRect& rectDigit);
    CVizoSize GetDigitSize(CVizoGraphicsManager* pGM, BOOL bWithDot) const;
    CVizoSize GetDigitSize(int nManagerType, BOOL bWithDot) const;
    // The decimal point's square in a digit rectangle of the current size.
    CVizoRect GetDotRect(int nManagerType, const CVizoRect& rectDigit) const;

    // "1" lit, "0" dark per segment; NULL for a character without segments.
    static LPCTSTR GetSegmentMask(wchar_t ch);

    int GetCurrentDigit() const { return m_nCurrDigit; }
    // A bad index throws the class library's invalid-argument exception.
    const XDigit& GetDigit(int nManagerType, int nIndex) const;

    // Segment order of the masks and the segment lists.
    enum { SegUpperLeft, SegTop, SegUpperRight, SegLowerRight, SegBottom, SegLowerLeft, SegMiddle, SegCount };

protected:
    std::vector<XDigit>& List(int nManagerType) { return nManagerType == 1 ? m_arDigitsGDI : m_arDigits; }
    const std::vector<XDigit>& List(int nManagerType) const
    {
        return nManagerType == 1 ? m_arDigitsGDI : m_arDigits;
    }

    std::vector<XDigit> m_arDigits;
    std::vector<XDigit> m_arDigitsGDI;
    int m_nCurrDigit = 0;
};
