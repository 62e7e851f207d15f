// Breadcrumb bars in their states (normal, a hot item, overflow, progress,
// the in-place editor), rendered headless in the default, XP and Office 2016
// themes against reference PNGs in golden/. LUMBR_REBASELINE=1
// (rebaseline-breadcrumb.sh) rewrites them on purpose; look at every
// changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"
#include "VizoBreadcrumb.h"
#include "VizoBreadcrumbImpl.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include <filesystem>
#include <memory>
#include <string>

namespace breadcrumb_looks_reference_test {

// Renders five breadcrumb bars on one popup canvas, once per theme, and compares the captured
// pixels with a stored reference image. Each run activates the theme's visual manager class before
// any bar exists, fills the bars with the same small tree, then puts some of them into a special
// state. A forced repaint and a message pump come before the capture, so the image holds the final
// state of all five.
struct Theme {
    const char* name;
    CRuntimeClass* pClass;
};

class BreadcrumbLooksReferenceTest : public ButtonTest, public ::testing::WithParamInterface<Theme> {
protected:
    // Root > Mail > Inbox > Unsorted, Inbox selected, Root showing.
    static HBREADCRUMBITEM Fill(CVizoBreadcrumb& crumb)
    {
        // Handles build on each other: a parent must be inserted before its children, and Inbox
        // must exist before it can be selected. Unsorted stays below the selection, so the
        // selected path is root, Mail, Inbox.
        const HBREADCRUMBITEM hRoot = crumb.GetRootItem();
        crumb.SetItemText(hRoot, L"Lumbr");
        const HBREADCRUMBITEM hMail = crumb.InsertItem(hRoot, L"Mail");
        crumb.InsertItem(hRoot, L"Exports");
        const HBREADCRUMBITEM hInbox = crumb.InsertItem(hMail, L"Inbox");
        crumb.InsertItem(hInbox, L"Unsorted");
        crumb.SelectItem(hInbox);
        return hMail;
    }
};

TEST_P(BreadcrumbLooksReferenceTest, BreadcrumbStatesMatchTheirReference)
{
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2016))
        CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    m_parent.ShowWindow(SW_HIDE);

    // The canvas sits at the screen origin, so screen pixel (x, y) is also canvas pixel (x, y) in
    // the capture below.
    constexpr int kCx = 360, kCy = 200;
    CWnd canvas;
    ASSERT_TRUE(canvas.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), L"canvas",
                                WS_POPUP | WS_VISIBLE, 0, 0, kCx, kCy, nullptr, nullptr));
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | BCCS_SHOWROOT | BCCS_EDITABLE;
    std::unique_ptr<CVizoBreadcrumb> bars[5];
    for (int i = 0; i < 5; ++i) {
        bars[i] = std::make_unique<CVizoBreadcrumb>();
        bars[i]->m_bVisualManagerStyle = TRUE;
        // Bar 2 is only 110 wide, too narrow for the path, which brings up the overflow state.
        const int cx = i == 2 ? 110 : 340;
        // Rows are 24 high at a pitch of 38: bar 4 spans y 162 to 186, inside the 200 high canvas.
        ASSERT_TRUE(bars[i]->Create(CRect(10, 10 + 38 * i, 10 + cx, 34 + 38 * i), &canvas, 100 + i, kStyle));
        Fill(*bars[i]);
    }
    // 1: the cursor over Mail's text, taken up by the hover tick.
    {
        CVizoBreadcrumbImpl* pImpl = bars[1]->GetImpl();
        // The layout has to be current before its elements are read; element 0 is the root, so
        // index 1 is Mail.
        pImpl->EnsureLayout();
        const CRect rectText = pImpl->GetLayout().m_elements[1].rectText;
        const POINT pt = ToScreen(bars[1]->GetSafeHwnd(), rectText.CenterPoint().x, rectText.CenterPoint().y);
        PlatformTestMouseMove(pt.x, pt.y);
        // Sending the timer message directly runs the tick at once, without waiting for real time
        // to pass.
        bars[1]->SendMessage(WM_TIMER, 1);
    }
    // 3: progress.
    bars[3]->SendMessage(BCCM_SETPROGRESS, 60);
    // 4: the in-place editor over the bar.
    bars[4]->StartInplaceEdit();

    canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    // Starts as opaque black, so pixels beyond a smaller screen capture still have a defined
    // value.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kCx) * kCy, 0xFF000000u);
    for (int y = 0; y < kCy && y < shot.Height(); ++y)
        for (int x = 0; x < kCx && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * kCx + x] = shot.Row(y)[x] | 0xFF000000u;
    // Moves the cursor well off the canvas area, so no hover carries over into the next theme's
    // run.
    PlatformTestMouseMove(1900, 1070);
    for (auto& bar : bars)
        bar->DestroyWindow();
    canvas.DestroyWindow();

    const std::string name = std::string("breadcrumb_") + GetParam().name;
    MatchOrRebaseline(LUMBR_TEST_DIR, name, kCx, kCy, pixels, 12,
                      " (rebaseline-breadcrumb.sh rewrites the references on purpose)");
}

INSTANTIATE_TEST_SUITE_P(Themes, BreadcrumbLooksReferenceTest,
                         ::testing::Values(Theme{"default", nullptr}, Theme{"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           Theme{"office2016", RUNTIME_CLASS(CVizoVisualManager2016)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace breadcrumb_looks_reference_test
