// The whole control gallery (every family in its normal, hot, pressed,
// checked, disabled and focused states) rendered headless under the default
// and the Office XP looks, against reference PNGs in golden/.
// LUMBR_REBASELINE=1 (rebaseline-gallery.sh) rewrites them on purpose; look
// at every changed image before committing it.
#include "ButtonTestFixture.h"
#include "../../support/PngFiles.h"

#include "gallery/ButtonGallery.h"
#include "gallery/ComboGallery.h"
#include "gallery/EditGallery.h"
#include "gallery/ProgressGallery.h"
#include "gallery/ScrollBarGallery.h"
#include "gallery/SliderGallery.h"
#include "gallery/SpinGallery.h"
#include "gallery/ToolTipGallery.h"

#include "VizoComboBox.h"
#include "VizoVisualManagerXP.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Room for rounding in blends and text smoothing, none for a piece that
// moved or changed colour.
constexpr int kTolerance = 12;

struct GalleryLook {
    const char* name;
    CRuntimeClass* pClass;
};

const GalleryLook kLooks[] = {{"default", nullptr}, {"officexp", RUNTIME_CLASS(CVizoVisualManagerXP)}};

class ControlsGalleryTest : public ButtonTest, public ::testing::WithParamInterface<GalleryLook> {
protected:
    // The screen's pixels over `rect`, opaque.
    static std::vector<std::uint32_t> Grab(const CRect& rect)
    {
        CBackBuffer shot;
        EXPECT_TRUE(PlatformCaptureScreen(shot));
        std::vector<std::uint32_t> out(static_cast<size_t>(rect.Width()) * rect.Height(), 0xFF000000u);
        for (int y = 0; y < rect.Height() && rect.top + y < shot.Height(); ++y)
            for (int x = 0; x < rect.Width() && rect.left + x < shot.Width(); ++x)
                out[static_cast<size_t>(y) * rect.Width() + x] = shot.Row(rect.top + y)[rect.left + x] | 0xFF000000u;
        return out;
    }
    static void Compare(const std::string& name, const CRect& rect, const std::vector<std::uint32_t>& actual)
    {
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        if (rebase && std::string(rebase) == "1") {
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), actual));
            return;
        }
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), actual, kTolerance, name + "_actual.png",
                               " (rebaseline-gallery.sh rewrites the references on purpose)");
    }
};

TEST_P(ControlsGalleryTest, EveryFamilyMatchesItsReference)
{
    const GalleryLook& look = GetParam();
    CVizoVisualManager::SetActiveClass(look.pClass);
    // The same layout as the controls demo shows on a display.
    m_parent.MoveWindow(0, 0, 1240, 860);
    std::vector<CWnd*> buttons = MakeButtonGallery(&m_parent, CPoint(10, 10));
    EDIT_GALLERY edits = CreateEditGallery(&m_parent, 640, 10, TRUE);
    std::vector<CVizoComboBox*> combos = MakeComboGallery(&m_parent, CPoint(640, edits.nBottom + 10));
    MakeScrollBarGallery(&m_parent, CPoint(10, 560));
    std::vector<std::unique_ptr<CWnd>> spins = CreateSpinGallery(&m_parent, 10, 760);
    std::vector<std::unique_ptr<CWnd>> progress = CreateProgressGallery(&m_parent, 700, 560);
    std::vector<std::unique_ptr<CWnd>> sliders = CreateSliderGallery(&m_parent, 300, 560);
    ASSERT_NE(edits.pFocus, nullptr);
    edits.pFocus->SetFocus();
    Pump();
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const CRect all(0, 0, 1240, 860);
    Compare(std::string("controls_") + look.name, all, Grab(all));

    DestroyComboGallery(combos);

    // The tooltips are popups of their own: shown over a blank parent, with
    // the pointer away from where they open.
    CWnd blank;
    ASSERT_TRUE(blank.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                               L"tips", WS_POPUP | WS_VISIBLE, 0, 0, 360, 330, nullptr, nullptr));
    PlatformTestMouseMove(900, 500);
    Pump();
    std::vector<std::unique_ptr<CWnd>> tips;
    CreateToolTipGallery(&blank, tips);
    Pump();
    const CRect tipArea(0, 0, 360, 330);
    Compare(std::string("tooltips_") + look.name, tipArea, Grab(tipArea));
    for (auto& t : tips)
        if (t->GetSafeHwnd())
            t->DestroyWindow();
    blank.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(EachLook, ControlsGalleryTest, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<GalleryLook>& info) { return std::string(info.param.name); });

} // namespace
