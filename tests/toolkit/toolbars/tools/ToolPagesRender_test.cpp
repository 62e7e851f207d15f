// Reference renders of the Tools, Mouse and Keyboard pages in the default,
// XP and Office 2007 blue looks, with a tool's label being edited and a
// captured key. LUMBR_REBASELINE=1 (rebaseline-toolbars.sh) rewrites them
// on purpose; look at every changed image before committing it.
#include "ToolsFixture.h"

#include "VizoKeyboardManager.h"
#include "VizoKeyboardPage.h"
#include "VizoMouseManager.h"
#include "VizoMousePage.h"
#include "VizoPropertySheet.h"
#include "VizoToolsPage.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "VizoVisualManager2007.h"
#include "VizoVisualManagerXP.h"
#include "../../../support/PngFiles.h"

#include <memory>

namespace {

// Three customize pages are drawn together on one screen and compared with a stored picture, once
// for each look. A look's class becomes the active visual manager, with null for the default, and
// its name completes the reference's file name. The managers and the frame's key table are filled
// first, then the sheets are created and placed in a grid. Only after that are a key captured and
// a label opened for editing, so that both states are in the picture.
struct PagesLook {
    const char* name;
    CRuntimeClass* pClass;
};

class ToolPagesRenderTest : public ToolsTest, public ::testing::WithParamInterface<PagesLook> {
protected:
    void TearDown() override
    {
        // The manager is a local of the test and is gone by now, also when a fatal check ended the
        // test early, so the global must not keep pointing at it.
        g_pUserToolsManager = nullptr;
        ToolsTest::TearDown();
    }
};

TEST_P(ToolPagesRenderTest, PagesMatchTheirReferences)
{
    // The 2007 manager has several colour styles; the style is chosen before the class becomes
    // active.
    if (GetParam().pClass == RUNTIME_CLASS(CVizoVisualManager2007))
        CVizoVisualManager2007::SetStyle(CVizoVisualManager2007::VS2007_LunaBlue);
    CVizoVisualManager::SetActiveClass(GetParam().pClass);
    // Tool commands run from 100 to 109, room for ten tools.
    CVizoUserToolsManager tools(99, 100, 109);
    g_pUserToolsManager = &tools;
    for (const wchar_t* psz : {L"&Editor", L"Web page"}) {
        CVizoUserTool* pTool = tools.CreateNewTool();
        pTool->m_strLabel = psz;
        pTool->SetCommand(L"/usr/bin/editor");
        pTool->m_strArguments = L"-n \"$(FILE)\"";
    }
    CVizoMouseManager mouse;
    mouse.AddView(1, L"Addresses");
    mouse.AddView(2, L"Groups");
    CVizoKeyboardManager keys;
    CFrameWnd* pFrame = Frame(CRect(0, 0, 200, 100));
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', 100}};
    pFrame->m_hAccelTable = ::CreateAcceleratorTableW(entries, 1);
    // Hidden so that the frame does not show up in the captured screen.
    pFrame->ShowWindow(SW_HIDE);

    constexpr int kCellX = 460;
    constexpr int kCellY = 360;
    CVizoToolsPage toolsPage;
    CVizoMousePage mousePage;
    CKeyboardTestPage keyboardPage(pFrame, FALSE);
    keyboardPage.SetAllCommandsCategory(L"All Commands");
    CPropertyPage* pages[] = {&keyboardPage, &mousePage, &toolsPage};
    // Declared after the pages, so the sheets are destroyed before the pages they point to.
    std::vector<std::unique_ptr<CVizoPropertySheet>> sheets;
    for (size_t i = 0; i < std::size(pages); ++i) {
        auto pSheet = std::make_unique<CVizoPropertySheet>(L"Customize", pFrame);
        pSheet->EnableVisualManagerStyle(GetParam().pClass != nullptr);
        pSheet->AddPage(pages[i]);
        ASSERT_TRUE(pSheet->Create(pFrame, WS_POPUP | WS_CAPTION | WS_VISIBLE));
        // Two cells to a row: keyboard at (0, 0), mouse at (460, 0), tools at (0, 360). The fourth
        // cell stays empty.
        pSheet->SetWindowPos(nullptr, static_cast<int>(i % 2) * kCellX, static_cast<int>(i / 2) * kCellY, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        sheets.push_back(std::move(pSheet));
    }
    PumpAsTheLoopDoes();
    // A captured key on the Keyboard page, then a label being edited.
    sheets[0]->SetActiveWindow();
    // The click gives the field the focus; without it Ctrl+K would go elsewhere.
    ClickOn(keyboardPage.m_wndNewKey);
    Press('K', VK_CONTROL);
    sheets[2]->SetActiveWindow();
    PumpAsTheLoopDoes();
    // Opened last, since activating another sheet would take the focus from the label editor.
    ASSERT_TRUE(toolsPage.m_wndToolsList.EditItem(1));
    // Every sheet is repainted in full, frame and children included, so the picture does not
    // depend on what earlier steps happened to paint.
    for (auto& p : sheets)
        p->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpAsTheLoopDoes();

    CBackBuffer shot;
    ASSERT_TRUE(PlatformCaptureScreen(shot));
    const CRect rect(0, 0, 2 * kCellX, 2 * kCellY);
    // Starts as opaque black, which remains wherever the screen is smaller than the 920 by 720
    // picture.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(rect.Width()) * rect.Height(), 0xFF000000u);
    // The top byte is forced to 0xFF, so the comparison depends on colour and not on leftover
    // alpha.
    for (int y = 0; y < rect.Height() && y < shot.Height(); ++y)
        for (int x = 0; x < rect.Width() && x < shot.Width(); ++x)
            pixels[static_cast<size_t>(y) * rect.Width() + x] = shot.Row(y)[x] | 0xFF000000u;
    // The windows go while the pages and managers they use still exist, and before the comparison
    // can fail.
    for (auto& p : sheets)
        p->DestroyWindow();
    MatchOrRebaseline(LUMBR_TEST_DIR, std::string("tool_pages_") + GetParam().name, rect.Width(), rect.Height(),
                      pixels, 12, " (tests/toolkit/toolbars/rebaseline-toolbars.sh rewrites the references on purpose)");
}

// The look's name becomes the suffix of the test's name, so a failure says which look it was.
INSTANTIATE_TEST_SUITE_P(Looks, ToolPagesRenderTest,
                         ::testing::Values(PagesLook{"default", nullptr},
                                           PagesLook{"xp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                           PagesLook{"blue", RUNTIME_CLASS(CVizoVisualManager2007)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
