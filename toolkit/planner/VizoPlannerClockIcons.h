// The clock pictures of a day: 288 of them, hour x 12 + minute / 5, each a
// face (17060) with a minute hand (17061) over it, dark hands in the
// morning (AND) and light ones in the afternoon (OR). This part numbers the
// pictures; building and drawing them comes with the views.
#pragma once

#include "Afx.h"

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

    BOOL m_bInitialized = FALSE;
    BOOL m_bScaleByDPI = TRUE;
};
