// Reference renders of the customise sheet's pages and the image editor in
// the default, XP and Office 2016 Blue looks. LUMBR_REBASELINE=1
// (tests/toolkit/toolbars/rebaseline-toolbars.sh) rewrites them on purpose.
#include "CustomizeSheetFixture.h"

#include "VizoGlobalData.h"
#include "ButtonAppearanceDlg.h"
#include "VizoDrawManager.h"
#include "VizoImageEditDlg.h"
#include "VizoToolBarImages.h"
#include "VizoVisualManager2016.h"
#include "VizoVisualManagerXP.h"
#include "toolkit_resource.h"

#include "BackBuffer.h"
#include "../../../support/PngFiles.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The name becomes part of the reference's file name; a null class stands for the default look.
struct Look {
    const char* name;
    CRuntimeClass* pClass;
};

// Repaints the window with its children, composes the whole headless screen and cuts out the
// window's rectangle. Because the pixels come from the screen, anything lying over the window
// would be in the picture too.
void CompareWindow(CWnd& wnd, const std::string& name)
{
    ::RedrawWindow(wnd.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Lets messages still queued after the forced redraw run before the screen is composed.
    PlatformPumpMessages();
    CRect rect;
    wnd.GetWindowRect(&rect);
    CBackBuffer screen;
    PlatformGetHeadlessBackend()->ComposeScreen(screen);
    std::vector<std::uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
    const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
    const char* rebase = std::getenv("LUMBR_REBASELINE");
    // Only the exact value "1" writes the reference, and then nothing is compared; unset or any
    // other value compares.
    if (rebase != nullptr && std::string(rebase) == "1")
        ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
    else
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/toolbars/rebaseline-toolbars.sh rewrites the references on purpose)");
}

} // namespace

class CustomizeRenderTest : public CustomizeSheetTest, public ::testing::WithParamInterface<int> {
protected:
    // The look is chosen before the test makes its frame and sheet, so their windows are created
    // under it. The old global values are read first, since the lines below overwrite them.
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        m_bSavedDialogs = VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs;
        m_savedStyle = CVizoVisualManager2016::GetStyle();
        const Look& look = Looks()[GetParam()];
        // The style matters only to the 2016 manager and is set before that class becomes active.
        if (look.pClass == RUNTIME_CLASS(CVizoVisualManager2016))
            CVizoVisualManager2016::SetStyle(CVizoVisualManager2016::Office2016_Blue);
        CVizoVisualManager::SetActiveClass(look.pClass);
        VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs = look.pClass != nullptr;
    }
    void TearDown() override
    {
        // The base class closes the sheet, the bars and the frame first, so the globals change
        // back only after those windows are gone.
        CustomizeSheetTest::TearDown();
        VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs = m_bSavedDialogs;
        CVizoVisualManager2016::SetStyle(m_savedStyle);
    }
    static const std::vector<Look>& Looks()
    {
        // Test parameters are indexes into this list, so its order must match the values and the
        // suffixes in the instantiation at the end.
        static const std::vector<Look> looks{{"default", nullptr},
                                             {"xp", RUNTIME_CLASS(CVizoVisualManagerXP)},
                                             {"blue", RUNTIME_CLASS(CVizoVisualManager2016)}};
        return looks;
    }
    // For the XP look and "menu" this gives "customize_xp_menu", which CompareWindow turns into
    // golden/customize_xp_menu.png.
    std::string Name(const char* pszWhat) const { return std::string("customize_") + Looks()[GetParam()].name + "_" + pszWhat; }

    BOOL m_bSavedDialogs = FALSE;
    CVizoVisualManager2016::Style m_savedStyle = CVizoVisualManager2016::Office2016_Blue;
};

TEST_P(CustomizeRenderTest, PagesMatchTheirReferences)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    AddBar(0xE801, L"Standard", {100, 101}, 0);
    // The second bar has no name and is permanent, so the toolbars page is drawn with a bar unlike
    // the first.
    AddBar(0xE802, L"", {102}, 50, TRUE);
    CVizoToolbarCustomize* pSheet = OpenSheet(0x0F | CVizoToolbarCustomize::kTextLabels, TRUE);
    ASSERT_NE(pSheet, nullptr);
    pSheet->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const char* names[] = {"commands", "toolbars", "menu", "options"};
    // Bounded by the four names as well as by the page count; a sheet with fewer pages just
    // compares fewer pictures.
    for (int i = 0; i < pSheet->GetPageCount() && i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        ShowPage(*pSheet, pSheet->GetPage(i));
        CompareWindow(*pSheet, Name(names[i]));
    }
}

TEST_P(CustomizeRenderTest, TheImageEditorMatchesItsReference)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 16;
    // A negative height makes the bitmap top-down, so row 0 is the top one. Rows of 32-bit pixels
    // need no padding, which is why y * 16 + x finds a pixel.
    bmi.bmiHeader.biHeight = -15;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hImage = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    auto* p = static_cast<DWORD*>(pBits);
    // Draws a box over columns 3..12 and rows 3..11 with a border one pixel wide, on a plain grey
    // ground.
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16; ++x)
            p[y * 16 + x] = (x >= 3 && x <= 12 && y >= 3 && y <= 11) ? (x == 3 || x == 12 || y == 3 || y == 11 ? 0xFF000080u : 0xFFFFD040u)
                                                                     : 0xFFC0C0C0u;
    {
        // The inner block ends the dialog before the bitmap it was given is deleted.
        CVizoImageEditDlg dlg(hImage, m_frame, 32);
        ASSERT_TRUE(dlg.Create(IDD_VIZO_IMAGE_EDITOR, m_frame));
        dlg.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        Pump();
        CompareWindow(dlg, Name("editor"));
        dlg.DestroyWindow();
    }
    ::DeleteObject(hImage);
}

TEST_P(CustomizeRenderTest, TheAppearanceDialogMatchesItsReference)
{
    ASSERT_NE(MakeSheetFrame(), nullptr);
    CVizoToolBarImages images;
    void* pBits = nullptr;
    // One strip holds 24 images side by side, each 16 x 15.
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(CSize(16 * 24, 15), &pBits);
    auto* px = static_cast<std::uint32_t*>(pBits);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 16 * 24; ++x) {
            // i is the image and cx the column within it: x = 37 is column 5 of image 2. Each
            // image is an opaque box on a transparent ground, and its red part is i * 10, at most
            // 230, so it never spills out of its byte.
            const int i = x / 16, cx = x % 16;
            px[y * 16 * 24 + x] = (cx >= 2 && cx <= 13 && y >= 2 && y <= 12)
                                      ? 0xFF000000u | static_cast<std::uint32_t>(i * 10) << 16 | 0x6040u
                                      : 0u;
        }
    images.SetImageSize(CSize(16, 15));
    images.AttachBitmap(hbmp, CSize(16, 15));
    CVizoToolbarButton button(7001, -1, L"Open\tCtrl+O");
    // The button gets its text, user image and flags before the dialog is built on it.
    button.m_bText = TRUE;
    button.m_bUserButton = TRUE;
    button.SetImage(2);
    button.m_bImage = TRUE;
    CButtonAppearanceDlg dlg(&button, &images, m_frame, 0, FALSE);
    ASSERT_TRUE(dlg.Create(IDD_VIZO_BUTTON_APPEARANCE, m_frame));
    dlg.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Pump();
    CompareWindow(dlg, Name("appearance"));
    dlg.DestroyWindow();
}

// A new look needs an entry in Looks(), a value here and a suffix of its own, as test names must
// be unique.
INSTANTIATE_TEST_SUITE_P(Looks, CustomizeRenderTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Default" : info.param == 1 ? "Xp" : "Blue");
                         });
