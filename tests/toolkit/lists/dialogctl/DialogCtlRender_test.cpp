// Reference renders of the colour pickers (all six types) and of menu
// buttons (plain, split, right arrow, disabled) in the default, XP and
// Office 2016 looks. LUMBR_REBASELINE=1 (rebaseline-dialogctl.sh) rewrites
// the references on purpose.
#include "DialogCtlFixture.h"

#include "VizoCellObj.h"
#include "VizoColorPickerCtrl.h"
#include "VizoMenuButton.h"
#include "VizoThemes.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"

#include "BackBuffer.h"
#include "HeadlessBackend.h"
#include "Menu.h"
#include "Palette.h"

#include "../../../support/PngFiles.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Draws colour pickers and menu buttons in three looks and compares the composed screen with
// stored PNG files. Each test runs once per look: SetUp selects the visual manager, the test fills
// m_host with controls, and Compare repaints the host, reads its pixels from the headless back end
// and checks or rewrites the reference. The active manager and the 2016 style are shared by the
// whole process, so TearDown puts them back after each run.
enum class Look { Default, Xp, Office2016 };

std::string LookName(Look look)
{
    switch (look) {
    case Look::Xp:
        return "Xp";
    case Look::Office2016:
        return "Office2016";
    default:
        return "Default";
    }
}

// A top-level window on its own, in the button face, so the composed screen
// shows nothing but the controls.
class CRenderHost : public CWnd {
public:
    BOOL CreateAt(const CRect& rect)
    {
        // Win32 takes a system colour as a class brush when 1 is added to its index; the 1 keeps
        // index 0 from reading as no brush.
        return CreateEx(WS_EX_TOOLWINDOW,
                        AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))),
                        L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect.left, rect.top, rect.Width(), rect.Height(),
                        nullptr, nullptr);
    }
};

class DialogCtlRenderTest : public DialogCtlTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        DialogCtlTest::SetUp();
        // Read before the switch below can change it, or TearDown would restore the test's own
        // style.
        m_savedStyle = CVizoVisualManager2016::GetStyle();
        VIZORegisterThemes();
        switch (GetParam()) {
        case Look::Xp:
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManagerXP));
            break;
        case Look::Office2016:
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
            CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CVizoVisualManager2016));
            break;
        default:
            break;
        }
        ASSERT_TRUE(m_palette.CreateHalftonePalette(nullptr));
    }
    void TearDown() override
    {
        // The host and its children go while the look they were drawn in is still active.
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        CVizoVisualManager2016::SetStyle(m_savedStyle);
        CVizoVisualManager::SetActiveClass(nullptr);
        DialogCtlTest::TearDown();
    }
    std::string Name(const char* pszCase) const
    {
        // Indexed by the enumerator's value, so the order here must follow Look: Xp is 1, which
        // turns the case "pickers" into dialogctl_xp_pickers.
        static const char* kLooks[] = {"default", "xp", "office2016"};
        return std::string("dialogctl_") + kLooks[static_cast<int>(GetParam())] + "_" + pszCase;
    }
    void Compare(const std::string& name)
    {
        Pump();
        // RDW_UPDATENOW paints the host and its children before the call returns, so the screen
        // composed below shows finished controls.
        m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect rect;
        m_host.GetWindowRect(&rect);
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        std::vector<std::uint32_t> pixels;
        // Rows run from top to bottom in screen coordinates, giving width times height pixels; the
        // top byte is forced to 0xFF so that the picture is opaque.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        // Only the exact value "1" rewrites the reference; an unset variable or another value
        // compares.
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        if (rebase != nullptr && std::string(rebase) == "1")
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
        else
            ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                                   " (tests/toolkit/lists/dialogctl/rebaseline-dialogctl.sh rewrites the references on purpose)");
    }
    CPalette m_palette;
    CRenderHost m_host;
    CVizoVisualManager2016::Style m_savedStyle = CVizoVisualManager2016::Office2016_Blue;
};

TEST_P(DialogCtlRenderTest, ColourPickersOfEveryTypeMatchTheirReferences)
{
    ASSERT_TRUE(m_host.CreateAt(CRect(0, 0, 620, 150)));
    using P = CVizoColorPickerCtrl;
    // One rectangle per picker type, in type order. They all lie inside the 620 by 150 host: the
    // furthest right edge is 612 and the lowest bottom edge 138.
    const std::array<CRect, 6> rects = {CRect(8, 8, 48, 68),    CRect(56, 8, 86, 138),   CRect(94, 8, 254, 108),
                                        CRect(262, 8, 422, 138), CRect(430, 8, 612, 48), CRect(430, 60, 612, 84)};
    std::array<std::unique_ptr<P>, 6> pickers;
    // The index serves as colour type, rectangle index and offset of the control ID, so type 3
    // gets rects[3] and ID 903.
    for (int i = 0; i < 6; ++i) {
        pickers[i] = std::make_unique<P>();
        P& p = *pickers[i];
        p.SetType(static_cast<P::COLORTYPE>(i));
        p.EnableVisualManagerStyle(GetParam() != Look::Default);
        ASSERT_TRUE(p.Create(WS_CHILD | WS_VISIBLE, rects[i], &m_host, 900 + i));
        p.SetPalette(&m_palette);
    }
    pickers[0]->SetColor(RGB(200, 100, 50));
    pickers[0]->SetOriginalColor(RGB(40, 90, 200));
    pickers[1]->SetHLS(0.6, 0.4, 0.8, FALSE);
    pickers[1]->SetLuminanceBarWidth(14);
    pickers[2]->SetHLS(0.3, 0.5, 0.7, FALSE);
    // Built here because the next line reads cell 20. Taking the colour from a cell means the
    // picker has a cell of exactly that colour to select.
    pickers[3]->BuildCells();
    pickers[3]->SetColor(pickers[3]->GetCells()[20]->m_Color);
    pickers[4]->BuildCells();
    pickers[4]->SetColor(pickers[4]->GetCells()[5]->m_Color);
    pickers[5]->SetHLS(0.7, 0.5, 1.0, FALSE);
    Compare(Name("pickers"));
    // The focused hexagon's selection and the focused field's marker.
    pickers[3]->SetFocus();
    // The same pickers are pictured again, and the focus is all the test has changed since the
    // first picture.
    Compare(Name("pickers_hex_focused"));
    pickers[2]->SetFocus();
    Compare(Name("pickers_field_focused"));
}

TEST_P(DialogCtlRenderTest, MenuButtonsMatchTheirReferences)
{
    ASSERT_TRUE(m_host.CreateAt(CRect(0, 0, 440, 44)));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // A single menu serves all four buttons, so it has to outlive them.
    menu.AppendMenu(MF_STRING, 501, L"One");
    struct Kind {
        const wchar_t* pszText;
        BOOL bSplit, bRightArrow, bDisabled;
    };
    const Kind kinds[] = {{L"Sort", FALSE, FALSE, FALSE},
                          {L"Split", TRUE, FALSE, FALSE},
                          {L"More", FALSE, TRUE, FALSE},
                          {L"Off", FALSE, FALSE, TRUE}};
    std::array<std::unique_ptr<CVizoMenuButton>, 4> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons[i] = std::make_unique<CVizoMenuButton>();
        CVizoMenuButton& b = *buttons[i];
        b.m_bIsSplit = kinds[i].bSplit;
        b.m_bRightArrow = kinds[i].bRightArrow;
        b.m_bVisualManagerStyle = GetParam() != Look::Default;
        b.m_hMenu = menu.GetSafeHmenu();
        // Buttons are 98 wide and start 106 apart, which leaves gaps of 8: the first spans 8 to
        // 106 and the last 326 to 424, inside the 440 wide host.
        ASSERT_TRUE(b.Create(kinds[i].pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | (kinds[i].bDisabled ? WS_DISABLED : 0),
                             CRect(8 + i * 106, 8, 106 + i * 106, 34), &m_host, 950 + i));
    }
    Compare(Name("menu_buttons"));
    // The buttons hold the menu's handle, so they are destroyed before the menu is.
    for (auto& b : buttons)
        b->DestroyWindow();
    menu.DestroyMenu();
}

// LookName supplies the last part of each test name, such as
// Looks/DialogCtlRenderTest.MenuButtonsMatchTheirReferences/Xp. GoogleTest needs these parts to be
// unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Looks, DialogCtlRenderTest, ::testing::Values(Look::Default, Look::Xp, Look::Office2016),
                         [](const ::testing::TestParamInfo<Look>& info) { return LookName(info.param); });

} // namespace
