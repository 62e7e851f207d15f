// The edit family's gallery rendered headless under the default and the
// Office XP looks: written as PNGs beside the test for a look by eye, and
// checked for the marks each state must show.
#include "EditFixture.h"

#include "gallery/EditGallery.h"

#include "VizoEdit.h"
#include "VizoVisualManagerXP.h"

#include <string>

TEST_F(EditTest, GalleryShowsEveryStateUnderBothLooks)
{
    struct CASE {
        const char* name;
        CRuntimeClass* look;
    } cases[] = {{"default", nullptr}, {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}};
    for (const CASE& c : cases) {
        CVizoVisualManager::SetActiveClass(c.look);
        m_parent.MoveWindow(100, 100, 220, 320);
        EDIT_GALLERY g = CreateEditGallery(&m_parent, 20, 10, TRUE);
        ASSERT_NE(g.pFocus, nullptr);
        g.pFocus->SetFocus();
        PlatformPumpMessages();
        m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CBackBuffer shot;
        ASSERT_TRUE(PlatformCaptureScreen(shot));
        CBackBuffer img(220, 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 220; ++x)
                img.Row(y)[x] = shot.Row(100 + y)[100 + x];
        PlatformWritePng(img, std::string("edit_gallery_") + c.name + ".png");

        // The second edit shows its prompt where the first is empty.
        const COLORREF window = VIZOGetGlobalData().m_clrWindow;
        const int empty = CountColor(g.controls[0]->GetSafeHwnd(), window);
        EXPECT_LT(CountColor(g.controls[1]->GetSafeHwnd(), window), empty - 20) << c.name;
        // The browse button takes the right end of its field.
        auto* pButton = static_cast<CVizoEdit*>(g.controls[6].get());
        EXPECT_FALSE(pButton->GetButtonRect().IsRectEmpty()) << c.name;
        for (auto& w : g.controls)
            w->DestroyWindow();
    }
}
