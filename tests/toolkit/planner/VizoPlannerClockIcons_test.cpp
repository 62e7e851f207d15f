// The clock pictures: their numbers and the strips they are made of.
#include "VizoPlannerClockIcons.h"

#include "Resources.h"
#include "VizoToolkitStartUp.h"
#include "WinGdi.h"
#include "toolkit_resource.h"

#include <gtest/gtest.h>

#include <utility>


TEST(VizoPlannerClockIcons, PicturesAreNumberedFromFacesAndHands)
{
    // A picture is hour x 12 + minute / 5: 13:37 gives 156 + 7 = 163. Its face is hour x 2, plus
    // one from the half hour on, so 27. Its hand is the five-minute step, plus 12 in the
    // afternoon, so 7 + 12 = 19.
    struct Case {
        int h, m, picture, face, hand;
        DWORD rop;
    } cases[] = {
        {13, 37, 163, 27, 19, CVizoPlannerClockIcons::kRopAfternoon},
        {9, 4, 108, 18, 0, CVizoPlannerClockIcons::kRopMorning},
        {0, 0, 0, 0, 0, CVizoPlannerClockIcons::kRopMorning},
        {23, 59, 287, 47, 23, CVizoPlannerClockIcons::kRopAfternoon},
    };
    for (const Case& c : cases) {
        const int n = CVizoPlannerClockIcons::GetPictureIndex(c.h, c.m);
        EXPECT_EQ(n, c.picture);
        const auto parts = CVizoPlannerClockIcons::GetPictureParts(n);
        EXPECT_EQ(parts.nFace, c.face);
        EXPECT_EQ(parts.nHand, c.hand);
        EXPECT_EQ(parts.dwRop, c.rop);
    }
    // Hours outside 0 to 23 have no picture and give -1.
    EXPECT_EQ(CVizoPlannerClockIcons::GetPictureIndex(24, 0), -1);
    EXPECT_EQ(CVizoPlannerClockIcons::GetPictureIndex(-1, 0), -1);

    // The strips the pictures are made of.
    VIZOToolkitStartUp();
    // At 15 pixels a picture the strips hold 48 faces and 24 hands, matching the highest numbers
    // above, 47 and 23. The toolkit has to be started before its resources are loaded.
    for (auto [id, width] : {std::pair{IDB_VIZO_PLANNER_CLOCK_FACES, 720}, std::pair{IDB_VIZO_PLANNER_CLOCK_HANDS, 360}}) {
        HBITMAP hbm = ::LoadBitmapW(VIZOGetToolkitResourceModule(), MAKEINTRESOURCE(id));
        ASSERT_NE(hbm, nullptr) << id;
        BITMAP bm = {};
        ::GetObjectW(hbm, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, width);
        EXPECT_EQ(bm.bmHeight, 15);
        EXPECT_EQ(bm.bmBitsPixel, 1);
        ::DeleteObject(hbm);
    }
}
