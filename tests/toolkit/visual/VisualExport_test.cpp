// Pictures and prints of a host's visual: PNG and bitmap files by extension,
// the visible view or the whole scrolled content, and pages scaled to fit.
#include "PrintOntoPage.h"
#include "VisualTestObjects.h"

#include "WindowPixels.h"
#include "gallery/RangeControlsFixture.h"

#include "DC.h"
#include "DeviceContext.h"
#include "GdiPrint.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "VizoDrawManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoVisualContainer.h"
#include "VizoVisualContainerCtrl.h"
#include "VizoVisualExport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Exports, copies and prints a scrolled visual host, then reads the result back as file bytes,
// pixels, clipboard data or PDF text. The fixture puts a red box near the top of the content and a
// blue one far below, so counting pixels of each colour tells the visible view from the whole
// content and gives the scale of a print. Tests that need a moved view call ScrollDown first and
// afterwards check that offset, rectangle and graphics manager are as before. Files go to a
// temporary folder that is removed after each test.
std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, so the signature checks of the callers fail instead of crashing.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int PdfPages(const std::string& bytes)
{
    int pages = 0;
    // The search text is 11 characters long, so pos + 11 is the character after it. An 's' there
    // marks the page tree and adds nothing, while a match at the very end of the data counts as a
    // page.
    for (size_t pos = 0; (pos = bytes.find("/Type /Page", pos)) != std::string::npos; pos += 11)
        pages += (pos + 11 < bytes.size() && bytes[pos + 11] == 's') ? 0 : 1;
    return pages;
}

// Pixels hold red in bits 16 to 23 and blue in the low byte, the reverse of a COLORREF. White
// fails both colour tests because its other channels are not below 60.
bool IsRedPixel(DWORD p)
{
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
}

// The box colour RGB(30, 30, 220) passes: 220 is above 200 and both 30s are below 60.
bool IsBluePixel(DWORD p)
{
    return ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) > 200;
}

// Takes the colour test as a plain function pointer and tries it on each pixel, row by row.
int CountIf(const CBackBuffer& img, bool (*pred)(DWORD))
{
    int n = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            n += pred(img.Row(y)[x]) ? 1 : 0;
    return n;
}

// A manager that can never be bound to a device context.
class CUnbindableManager : public CVizoGraphicsManagerGDI {
public:
    // Both answers have to agree: the binding is reported as failed, and drawing refuses to start.
    BOOL IsBindDCFailed() const override { return TRUE; }
    BOOL BeginDraw() override { return FALSE; }
};

// A red box near the top and a blue one far below: the content is taller
// than the 200 x 150 host and scrolls.
class VisualExportTest : public RangeControlsTest {
protected:
    // The base fixture comes first because Parent() supplies the window that the host is created
    // in. The red box relies on the default colour of the test object, and the blue one reaches
    // down to y = 420, well past the 150-pixel host.
    void SetUp() override
    {
        RangeControlsTest::SetUp();
        ASSERT_TRUE(m_host.Create(CRect(10, 10, 210, 160), Parent(), 5));
        m_c = m_host.GetVisualContainer();
        m_c->SetFillBrush(CVizoBrush(CVizoColor(RGB(255, 255, 255), 1.0)));
        m_c->Add(new CTestVisual(CVizoRect(20, 20, 80, 60)));
        m_c->Add(new CTestVisual(CVizoRect(20, 380, 80, 420), RGB(30, 30, 220)));
        m_c->EnableScrollBars(TRUE);
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        m_dir = std::filesystem::temp_directory_path() / ("visual-export-" + std::to_string(::GetCurrentProcessId()));
        std::filesystem::create_directories(m_dir);
    }
    // The host goes before the base fixture takes down what it was created in. The error code
    // overload keeps a file that cannot be removed from throwing out of the teardown.
    void TearDown() override
    {
        m_host.DestroyWindow();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        RangeControlsTest::TearDown();
    }
    // Sets the bar's own offset and the container's offset to the same value before the bars are
    // adjusted, so the two agree. At 300 the red box (y 20 to 60) is above the view and the blue
    // one (380 to 420) appears at 80 to 120.
    void ScrollDown()
    {
        m_c->GetVertScrollBar().m_dblOffset = 300;
        m_c->SetScrollOffset(CVizoPoint(0, 300));
        m_c->AdjustScrollBars(TRUE);
        ASSERT_EQ(m_c->GetScrollOffset().y, 300);
    }
    CString Path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }

    CVizoVisualContainerCtrl m_host;
    // Borrowed from the host in SetUp; the fixture does not delete it.
    CVizoVisualContainer* m_c = nullptr;
    std::filesystem::path m_dir;
};

} // namespace

TEST_F(VisualExportTest, FileKindFollowsTheExtensionInAnyCase)
{
    // Only a real .png extension gives a PNG. A longer extension and a bare name without a dot
    // both fall back to the bitmap format, whose files begin with "BM".
    struct Case {
        const char* name;
        std::string magic;
    } cases[] = {
        {"x.PnG", std::string("\x89PNG", 4)},
        {"x.png", std::string("\x89PNG", 4)},
        {"x.bmp", "BM"},
        {"x.pngx", "BM"},
        {"png", "BM"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_host.ExportToFile(Path(c.name))) << c.name;
        EXPECT_EQ(ReadBytes(m_dir / c.name).substr(0, c.magic.size()), c.magic) << c.name;
    }
    EXPECT_FALSE(m_host.ExportToFile(Path("missing/dir/x.png"))) << "a file that cannot be written is a failure";

    // Content far out of place asks for a picture too large to make: no file.
    m_c->Add(new CTestVisual(CVizoRect(1e6, 10, 1e6 + 10, 20)));
    EXPECT_FALSE(m_host.ExportContentToFile(Path("far.png")));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "far.png"));
    EXPECT_TRUE(m_host.ExportToFile(Path("view.png"))) << "the view still is";
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualExportTest, ViewExportIsWhatTheWindowShowsAndContentExportStartsAtTheOrigin)
{
    ScrollDown();
    const CVizoRect rectBefore = m_c->GetRect();

    ASSERT_TRUE(m_host.ExportToFile(Path("view.png")));
    CBackBuffer view;
    ASSERT_TRUE(PlatformReadPng((m_dir / "view.png").string(), view));
    // The picture of the view has the size of the container's rectangle, not of the content.
    EXPECT_EQ(view.Width(), static_cast<int>(rectBefore.Width()));
    EXPECT_EQ(view.Height(), static_cast<int>(rectBefore.Height()));
    EXPECT_EQ(CountIf(view, IsRedPixel), 0) << "the red box is scrolled out of the view";
    EXPECT_GT(CountIf(view, IsBluePixel), 0);

    ASSERT_TRUE(m_host.ExportContentToFile(Path("all.png")));
    CBackBuffer all;
    ASSERT_TRUE(PlatformReadPng((m_dir / "all.png").string(), all));
    // The blue box ends at 420, and the margin of 10 makes 430.
    EXPECT_EQ(all.Height(), 430) << "content extent + a 10-unit margin";
    EXPECT_EQ(CountIf(all, IsRedPixel), 60 * 40) << "drawn from the origin";
    EXPECT_EQ(CountIf(all, IsBluePixel), 60 * 40);
    // The first pixel of the red box and the last of the blue one. Right and bottom edges are
    // exclusive, so the box ending at (80, 420) has its last pixel at column 79, row 419.
    EXPECT_TRUE(IsRedPixel(all.Row(20)[20]));
    EXPECT_TRUE(IsBluePixel(all.Row(419)[79]));

    // Exporting the whole content must leave no trace in the host, neither in the container's
    // offset nor in the one the scroll bar keeps.
    EXPECT_EQ(m_c->GetScrollOffset().y, 300) << "the view returns";
    EXPECT_EQ(m_c->GetVertScrollBar().m_dblOffset, 300);
    EXPECT_EQ(m_c->GetRect(), rectBefore);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualExportTest, PrintScalesTheWholeContentToThePageAndRestoresTheView)
{
    struct Mode {
        const char* name;
        BOOL bBitmap, bGDI;
    } modes[] = {{"vectors", FALSE, FALSE}, {"one bitmap", TRUE, FALSE}, {"through GDI", FALSE, TRUE}};
    ScrollDown();
    const CVizoRect rectBefore = m_c->GetRect();
    // Remembered because one mode prints through GDI, and the host must have its own kind of
    // manager again after each run.
    const int nKind = m_host.GetGraphicsManager()->GetType();
    m_host.ShowWindow(SW_HIDE); // a hidden host prints too, and stays hidden
    for (const Mode& mode : modes) {
        // Both switches are set on each pass, since the host would otherwise carry them over from
        // the mode before.
        m_host.SetPrintAsBitmap(mode.bBitmap);
        m_host.SetPrintWithGDI(mode.bGDI);
        CBackBuffer page;
        BOOL bPrinted = FALSE;
        // The helper contains fatal assertions, which by themselves would end just the helper; the
        // wrapper ends this test as well.
        ASSERT_NO_FATAL_FAILURE(PrintOntoPage(m_host, CSize(400, 215), page, bPrinted));
        ASSERT_TRUE(bPrinted) << mode.name;
        // 430 units high on 215 pixels: everything at half size.
        EXPECT_NEAR(CountIf(page, IsRedPixel), 30 * 20, 60) << mode.name;
        EXPECT_NEAR(CountIf(page, IsBluePixel), 30 * 20, 60) << mode.name;
        // Halved, the blue box covers x 10 to 40 and y 190 to 210, so (25, 205) lies inside it.
        EXPECT_TRUE(IsBluePixel(page.Row(205)[25])) << mode.name << ": the bottom box at half its place";
        EXPECT_EQ(m_c->GetScrollOffset().y, 300) << mode.name;
        EXPECT_EQ(m_c->GetRect(), rectBefore) << mode.name;
        EXPECT_DOUBLE_EQ(m_c->GetScaleRatio().cx, 1.0) << mode.name;
        // The objects keep their own coordinates; the scaling must not be left behind in them.
        EXPECT_EQ(m_c->GetAt(1)->GetRect(), CVizoRect(20, 380, 80, 420)) << mode.name;
        EXPECT_EQ(m_host.GetGraphicsManager()->GetType(), nKind) << mode.name << ": the host's own manager comes back";
        EXPECT_EQ(m_c->CheckInvariants(), "") << mode.name;
        EXPECT_FALSE(m_host.GetStyle() & WS_VISIBLE) << mode.name;
    }
}

TEST_F(VisualExportTest, PrintingToThePdfPrinterMakesOnePageWithThePicture)
{
    HDC hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr);
    ASSERT_NE(hdc, nullptr);
    CDC dc;
    dc.Attach(hdc);
    const std::filesystem::path pdf = m_dir / "visual.pdf";
    ASSERT_TRUE(m_host.PrintOnPrinter(&dc, pdf.wstring().c_str()));
    // The wrapper lets go of the handle before it is deleted, so that it is deleted once.
    dc.Detach();
    ::DeleteDC(hdc);
    const std::string bytes = ReadBytes(pdf);
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for the prefix.
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PdfPages(bytes), 1);
    EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos) << "the page carries the picture";
}

TEST_F(VisualExportTest, AManagerThatCannotBindPrintsOutOfMemoryAndFails)
{
    m_host.SetGraphicsManager(new CUnbindableManager);
    CBackBuffer page;
    // Starts as TRUE so that the FALSE expected below has to come from the print itself.
    BOOL bPrinted = TRUE;
    ASSERT_NO_FATAL_FAILURE(PrintOntoPage(m_host, CSize(300, 200), page, bPrinted));
    EXPECT_FALSE(bPrinted);
    // Counts dark pixels in the 120 x 20 corner. A low limit is used because the exact number
    // depends on the font.
    int dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            dark += (page.Row(y)[x] & 0xFF) < 128 ? 1 : 0;
    EXPECT_GT(dark, 20) << "the message is written at the top left";
    EXPECT_EQ(CountIf(page, IsRedPixel), 0);
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualExportTest, CopiedPictureIsOnTheClipboardAsBitmapAndDib)
{
    // Scrolled down first, so a copy of just the view could not pass for the whole content.
    ScrollDown();
    ASSERT_TRUE(m_host.CopyContentToClipboard());
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_NE(::GetClipboardData(CF_BITMAP), nullptr);
    // The clipboard keeps ownership of this handle: it is locked and unlocked here but not freed.
    HANDLE dib = ::GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    const auto* bih = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib));
    ASSERT_NE(bih, nullptr);
    // A positive height in this header means that the rows are stored bottom-up.
    EXPECT_EQ(bih->biHeight, 430) << "the whole content";
    EXPECT_EQ(bih->biBitCount, 32);
    ::GlobalUnlock(dib);
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(VisualExportTest, CancelledPrintDialogPrintsNothing)
{
    bool typed = false;
    // DoPrint does not return while its dialog is open, so the key has to come from inside the
    // message loop. A modal dialog sends WM_ENTERIDLE to its owner when its queue runs empty, and
    // the flag limits the typing to the first such message.
    ParentHook() = [&typed](UINT msg, WPARAM, LPARAM, LRESULT&) {
        if (msg == WM_ENTERIDLE && !typed) {
            typed = true;
            PlatformTestTypeKey(VK_ESCAPE);
        }
        return false;
    };
    EXPECT_FALSE(m_host.DoPrint());
    // The hook refers to a local variable, so it is cleared before that variable goes away.
    ParentHook() = nullptr;
    EXPECT_TRUE(typed) << "the dialog was shown";
    EXPECT_EQ(m_c->CheckInvariants(), "");
}

TEST_F(VisualExportTest, PrintDialogJobWritesOnePage)
{
    const std::filesystem::path pdf = m_dir / "dialog.pdf";
    bool typed = false;
    ParentHook() = [&](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
        if (msg == WM_ENTERIDLE && !typed) {
            typed = true;
            // For a dialog, WM_ENTERIDLE carries the dialog's window handle in lParam.
            const HWND hDlg = reinterpret_cast<HWND>(lParam);
            ::SetWindowTextW(::GetDlgItem(hDlg, AFX_IDC_PRINT_OUTPUT), pdf.wstring().c_str());
            // Return is typed after the output path is filled in, so the job writes to the file
            // that is read back below.
            PlatformTestTypeKey(VK_RETURN);
        }
        return false;
    };
    EXPECT_TRUE(m_host.DoPrint());
    ParentHook() = nullptr;
    const std::string bytes = ReadBytes(pdf);
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PdfPages(bytes), 1);
    EXPECT_NE(bytes.find("/Subtype /Image"), std::string::npos);
}
