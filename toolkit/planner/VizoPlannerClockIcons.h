// The clock pictures of a day: 288 of them, hour x 12 + minute / 5, each a
// face (17060) with a minute hand (17061) over it, dark hands in the
// morning (AND) and light ones in the afternoon (OR). Built once, on the
// first size query or drawing; a failed build is tried again next time.
#pragma once

#include "Afx.h"
#include "ImageList.h"
#include "OleDateTime.h"
#include "Rect.h"

class CDC;

class CVizoPlannerClockIcons : public CObject {
    DECLARE_DYNCREATE(CVizoPlannerClockIcons)
public:
    enum : int { kPictures = 288, kFaces = 48, kHands = 24 };
    static constexpr DWORD kRopMorning = 0x008800C6; // SRCAND
    static constexpr DWORD kRopAfternoon = 0x00EE0086; // SRCPAINT

    struct XPicture {
        int nFace;
        int nHand;
        DWORD dwRop;
    };

    // -1 for a time outside the day.
    static int GetPictureIndex(int nHour, int nMinute);
    // The face, hand and raster operation that make picture n (0-287).
    static XPicture GetPictureParts(int nPicture);

    // The picture of the time, rounded down to five minutes, with its top
    // left at pt; nothing for a time outside the day or before a build.
    virtual void DrawIcon(CDC* pDC, CPoint pt, int nHour, int nMinute);
    virtual void DrawIcon(CDC* pDC, CPoint pt, const COleDateTime& time);
    // (0, 0) when the strips are missing.
    virtual CSize GetIconSize();
    virtual BOOL Initialize();

    CImageList m_Images;
    CSize m_sizeIcon{0, 0};
    BOOL m_bInitialized = FALSE;
    BOOL m_bScaleByDPI = TRUE;
};
