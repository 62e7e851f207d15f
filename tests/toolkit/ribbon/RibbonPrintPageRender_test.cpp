// The backstage print page with fake printers, in the default and XP looks,
// against reference renders (rebaseline-ribbon.sh rewrites them).
#include "FrameTestFixture.h"

#include "../../support/PngFiles.h"

#include "VizoRibbonBackstagePagePrint.h"
#include "VizoVisualManagerXP.h"
#include "toolkit_resource.h"

#include "GdiPrint.h"
#include "PrintDialog.h"

#include <cstdlib>
#include <string>

namespace {

// Draws the backstage print page on a bare host window and compares it with a stored image, once
// in the default look and once in XP. The test sets up one fake network printer, selects it and a
// paper, and hands the page to ComparePage, which reads the composed screen or rewrites the image.
// Fake printers, the application's printer settings and the visual manager are shared between
// tests, so TearDown resets all three.
class RibbonPrintPageRenderTest : public FrameTest {
protected:
    void TearDown() override
    {
        AfxReleasePrinterSettings(&m_app);
        PlatformResetFakePrinters();
        CVizoVisualManager::SetActiveClass(nullptr);
        FrameTest::TearDown();
    }
    void ComparePage(CWnd& page, const std::string& name)
    {
        page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        CRect rect;
        page.GetWindowRect(rect);
        ASSERT_FALSE(rect.IsRectEmpty());
        CBackBuffer screen;
        PlatformGetHeadlessBackend()->ComposeScreen(screen);
        // Pixels are collected row by row from the page's screen rectangle, with alpha forced to
        // opaque.
        std::vector<std::uint32_t> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(screen.GetPixel(x, y) | 0xFF000000u);
        const auto golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".png");
        const char* rebase = std::getenv("LUMBR_REBASELINE");
        // Exactly "1" makes the run write the image and return without comparing; an unset
        // variable or another value compares.
        if (rebase != nullptr && std::string(rebase) == "1") {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(WriteBgraPng(golden, rect.Width(), rect.Height(), pixels));
            return;
        }
        ExpectMatchesReference(golden, rect.Width(), rect.Height(), pixels, 12, name + "_actual.png",
                               " (tests/toolkit/ribbon/rebaseline-ribbon.sh rewrites the references on purpose)");
    }
};

} // namespace

TEST_F(RibbonPrintPageRenderTest, ThePrintPageWithFakePrintersMatchesItsReference)
{
    static const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A3, L"A3", 2970, 4200}, {DMPAPER_A4, L"A4", 2100, 2970}};
    PLATFORM_FAKE_PRINTER net;
    net.server = L"\\\\srv";
    net.name = L"\\\\srv\\laser";
    net.port = L"IP_1";
    net.attributes = PRINTER_ATTRIBUTE_NETWORK;
    net.status = PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE;
    net.papers = papers;
    net.paperCount = 2;
    for (bool xp : {false, true}) {
        SCOPED_TRACE(xp ? "xp" : "default");
        // Without this the second pass would list the printer twice.
        PlatformResetFakePrinters();
        PlatformAddFakePrinter(net);
        // Released after the printers change, so the page does not start from settings of the
        // previous pass.
        AfxReleasePrinterSettings(&m_app);
        CVizoVisualManager::SetActiveClass(xp ? RUNTIME_CLASS(CVizoVisualManagerXP) : nullptr);
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                  L"host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr));
        CVizoRibbonBackstagePagePrint page;
        ASSERT_TRUE(page.Create(IDD_VIZO_RIBBON_BACKSTAGE_PRINT, &host));
        page.ShowWindow(SW_SHOW);
        // Index 0 is the PDF printer, so 1 is the fake one; paper 0 is then its A3.
        ASSERT_TRUE(page.SelectPrinter(1));
        ASSERT_TRUE(page.SelectPaper(0));
        ComparePage(page, xp ? "ribbon_print_page_xp" : "ribbon_print_page");
        page.DestroyWindow();
        host.DestroyWindow();
    }
}
