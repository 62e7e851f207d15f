// The PDF file printer: device caps by paper and orientation, documents
// written to the file named at StartDoc, and the errors of bad requests.
#include "GdiPrint.h"
#include "Kernel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the PDF printer through the GDI calls a program would make and judges it by return codes,
// device caps and the bytes of the files it leaves. The fixture gives each test its own temporary
// folder, and the tests build a device mode with Mode, make a DC from it, then print. A job runs
// in a fixed order: start the document, start and end its pages, end the document, and only then
// read the file back. ReadFile and CountPages do that last step, so page counts come from the
// finished PDF and not from the printer's own word.
class PrintDeviceTest : public ::testing::Test {
protected:
    // ASSERT_NE leaves SetUp at once when no folder can be made; the test body is then skipped,
    // while TearDown still runs with an empty m_dir.
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/print-device-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        // The error_code overload keeps remove_all from throwing, so a failed clean-up doesn't
        // turn into a test failure.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Reads in binary so that PDF bytes arrive unchanged. A file that can't be opened yields an
    // empty string, which CountPages turns into 0, so a missing output shows up as a wrong page
    // count.
    static std::string ReadFile(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Page objects ("/Type /Page", not the "/Type /Pages" tree).
    static int CountPages(const std::string& pdf)
    {
        int n = 0;
        // The step of 11 is the length of "/Type /Page", so the search resumes just past the
        // match, at the character tested below. In "/Type /Pages /Type /Page" the first hit is
        // followed by 's' and skipped, the second ends the string and counts, giving 1.
        for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos; pos += 11) {
            if (pos + 11 >= pdf.size() || pdf[pos + 11] != 's')
                ++n;
        }
        return n;
    }
    // Starts from the printer's default device mode, so fields a test doesn't name hold what the
    // printer itself supplies. The check is EXPECT because the fatal ASSERT macros can't be used
    // in a function that returns a value.
    static DEVMODEW Mode(short paper, short orientation)
    {
        DEVMODEW dm;
        EXPECT_TRUE(PlatformGetDefaultDevMode(PLATFORM_PDF_PRINTER, &dm));
        dm.dmPaperSize = paper;
        dm.dmOrientation = orientation;
        return dm;
    }
    std::filesystem::path m_dir;
};

// Expected pixels are the paper's size at 300 per inch: Letter is 8.5 x 11 inches, so 2550 x 3300,
// and A4's 210 mm is 210 / 25.4 * 300 = 2480.3, held as 2480. Landscape swaps the two sides.
TEST_F(PrintDeviceTest, DeviceCapsFollowPaperAndOrientation)
{
    struct Case {
        short paper, orientation;
        int cx, cy; // pixels at 300 per inch
    } cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3508},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 3508, 2480},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 2550, 3300},
        {DMPAPER_LEGAL, DMORIENT_PORTRAIT, 2550, 4200},
    };
    for (const Case& c : cases) {
        // Folds both values into one number for the failure message: A4 (9) in landscape (2) reads
        // 92.
        SCOPED_TRACE(c.paper * 10 + c.orientation);
        DEVMODEW dm = Mode(c.paper, c.orientation);
        HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
        ASSERT_NE(dc, nullptr);
        EXPECT_TRUE(PlatformIsPrinterDC(dc));
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.cx);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.cy);
        // The printable area equals the whole sheet, in line with the zero offsets below: this
        // printer has no unprintable margin.
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.cx);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.cy);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 0);
        // Millimetres, for code that lays out by HORZSIZE.
        EXPECT_NEAR(GetDeviceCaps(dc, HORZSIZE), c.cx * 25.4 / 300, 1);
        // A memory DC made from it answers the printer's caps.
        HDC mem = CreateCompatibleDC(dc);
        EXPECT_EQ(GetDeviceCaps(mem, HORZRES), c.cx);
        EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSY), 300);
        DeleteDC(mem);
        EXPECT_TRUE(DeleteDC(dc));
    }
}

// The device mode's resolution sizes the page bitmap and answers
// LOGPIXELSX/Y on the DC, its memory DCs and the information context; the
// PDF page stays the paper's size in points.
TEST_F(PrintDeviceTest, TheDeviceModeChoosesTheResolution)
{
    // The inputs are the raw device mode fields, the outputs the resolution expected after
    // defaults and limits. Horizontal and vertical are settled separately: 2400 by 10 comes out as
    // 600 by 72, one value lowered and the other raised.
    struct Case {
        DWORD fields;
        short quality, yResolution;
        int dpiX, dpiY;
    } cases[] = {
        {DM_PRINTQUALITY | DM_YRESOLUTION, 600, 600, 600, 600},
        {DM_PRINTQUALITY, 600, 0, 600, 600},                   // no vertical value: square
        {DM_PRINTQUALITY | DM_YRESOLUTION, 150, 300, 150, 300},
        {DM_PRINTQUALITY | DM_YRESOLUTION, -4, 0, 300, 300},         // DMRES_HIGH: a quality code, not dots
        {DM_PRINTQUALITY | DM_YRESOLUTION, 2400, 10, 600, 72}, // held to what a page bitmap takes
        {0, 600, 600, 300, 300},                               // fields not set: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quality) + "x" + std::to_string(c.yResolution));
        DEVMODEW dm = Mode(DMPAPER_A4, DMORIENT_PORTRAIT);
        // Both resolution bits are cleared before the case's own are added, since the default mode
        // may already carry them. Without that, the last case couldn't show that 600 is ignored
        // when its field bit is unset.
        dm.dmFields = (dm.dmFields & ~static_cast<DWORD>(DM_PRINTQUALITY | DM_YRESOLUTION)) | c.fields;
        dm.dmPrintQuality = c.quality;
        dm.dmYResolution = c.yResolution;
        const SIZE dpi = PlatformGetPrinterDpi(&dm);
        EXPECT_EQ(dpi.cx, c.dpiX);
        EXPECT_EQ(dpi.cy, c.dpiY);
        HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
        HDC ic = CreateICW(nullptr, PLATFORM_PDF_PRINTER, nullptr, &dm);
        ASSERT_NE(dc, nullptr);
        ASSERT_NE(ic, nullptr);
        HDC mem = CreateCompatibleDC(dc);
        // The three handles must agree, so code that measures on an information context or draws
        // into a memory bitmap lays out as it will print.
        for (HDC h : {dc, ic, mem}) {
            EXPECT_EQ(GetDeviceCaps(h, LOGPIXELSX), c.dpiX);
            EXPECT_EQ(GetDeviceCaps(h, LOGPIXELSY), c.dpiY);
            // A4 is 210 x 297 mm whatever the resolution.
            EXPECT_EQ(GetDeviceCaps(h, HORZRES), (2100 * c.dpiX + 127) / 254);
            EXPECT_EQ(GetDeviceCaps(h, VERTRES), (2970 * c.dpiY + 127) / 254);
            EXPECT_NEAR(GetDeviceCaps(h, VERTSIZE), 297, 1);
        }
        DeleteDC(mem);
        DeleteDC(ic);
        const std::filesystem::path out = m_dir / "dpi.pdf";
        // DOCINFOW holds only a pointer to the name, so the string has to be a local that outlives
        // the StartDoc call.
        const std::wstring name = out.wstring();
        DOCINFOW doc{sizeof(DOCINFOW), L"dpi", name.c_str(), nullptr, 0};
        ASSERT_GT(PlatformStartPrinterDoc(dc, &doc), 0);
        ASSERT_GT(StartPage(dc), 0);
        ASSERT_GT(EndPage(dc), 0);
        ASSERT_GT(EndDoc(dc), 0);
        // 210 mm is 210 / 25.4 * 72 = 595.3 points, so the box begins with 595 at 150 dpi as at
        // 600. Only the width is matched, which leaves the height's rounding open.
        EXPECT_NE(ReadFile(out).find("/MediaBox [ 0 0 595"), std::string::npos);
        EXPECT_TRUE(DeleteDC(dc));
    }
    // No device mode: 300 both ways.
    const SIZE def = PlatformGetPrinterDpi(nullptr);
    EXPECT_EQ(def.cx, 300);
    EXPECT_EQ(def.cy, 300);
}

// A null printer name means the default printer. Refusals come back as null, FALSE, 0 or SP_ERROR
// depending on the call, and where a reason is checked it is read straight after the failing call,
// before another call can replace it.
TEST_F(PrintDeviceTest, DefaultsAndBadRequests)
{
    DEVMODEW dm;
    ASSERT_TRUE(PlatformGetDefaultDevMode(nullptr, &dm));
    EXPECT_STREQ(dm.dmDeviceName, PLATFORM_PDF_PRINTER);
    EXPECT_EQ(dm.dmCopies, 1);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_TRUE(dm.dmPaperSize == DMPAPER_A4 || dm.dmPaperSize == DMPAPER_LETTER);
    EXPECT_STREQ(PlatformDefaultPrinterName(), PLATFORM_PDF_PRINTER);

    // Unknown printers and papers are refused with a reason.
    EXPECT_EQ(PlatformCreatePrinterDC(L"Laser 9000", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_FALSE(PlatformGetDefaultDevMode(L"Laser 9000", &dm));
    DEVMODEW odd = Mode(4242, DMORIENT_PORTRAIT);
    EXPECT_EQ(PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &odd), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // ... unless the device mode gives the paper's own size.
    odd.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    // Device mode paper sizes are in tenths of a millimetre: 1000 is 100 mm, and 1000 * 300 / 254
    // = 1181 pixels. The two field bits set above are what make these sizes count.
    odd.dmPaperWidth = 1000;
    odd.dmPaperLength = 1500;
    HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &odd);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1181);

    // A document needs an output file; pages need a document.
    EXPECT_EQ(StartPage(dc), 0);
    DOCINFOW noFile{sizeof(DOCINFOW), L"Doc", nullptr, nullptr, 0};
    EXPECT_EQ(PlatformStartPrinterDoc(dc, &noFile), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The parent folder doesn't exist, so the output can't be created; the failure has to surface
    // at the start of the document, not at its end.
    const std::wstring missing = (m_dir / "no-such-folder" / "out.pdf").wstring();
    DOCINFOW badPath{sizeof(DOCINFOW), L"Doc", missing.c_str(), nullptr, 0};
    EXPECT_EQ(PlatformStartPrinterDoc(dc, &badPath), SP_ERROR);
    DeleteDC(dc);

    // A memory DC made for the screen is a working DC but no printer, so naming an output file
    // isn't enough to start a document on it.
    HDC screen = CreateCompatibleDC(nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), L"Doc", L"/tmp/never.pdf", nullptr, 0};
    EXPECT_EQ(PlatformStartPrinterDoc(screen, &doc), SP_ERROR);
    EXPECT_FALSE(PlatformIsPrinterDC(screen));
    DeleteDC(screen);
}

// Shows that ending a job returns the DC to a state where the next can start, and that the second
// job leaves the first file as it was.
TEST_F(PrintDeviceTest, DocumentGoesToTheOutputFileOneJobAfterAnother)
{
    DEVMODEW dm = Mode(DMPAPER_A4, DMORIENT_PORTRAIT);
    HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
    ASSERT_NE(dc, nullptr);
    const std::filesystem::path first = m_dir / "first.pdf";
    const std::wstring firstName = first.wstring();
    DOCINFOW doc{sizeof(DOCINFOW), L"Three pages", firstName.c_str(), nullptr, 0};
    ASSERT_GT(PlatformStartPrinterDoc(dc, &doc), 0);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        // A square of 300 pixels, one inch at this resolution, moved right by 100 on each page:
        // the third spans x from 200 to 500.
        RECT rc{100 * page, 100, 100 * page + 300, 400};
        FillRect(dc, &rc, black);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    const std::string pdf = ReadFile(first);
    // rfind with position 0 can match only at the very start, so this is a prefix test for the PDF
    // header.
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(CountPages(pdf), 3);

    // The same DC prints a second job to another file.
    const std::wstring secondName = (m_dir / "second.pdf").wstring();
    // The same DOCINFOW is reused with only its output pointer changed; secondName must stay alive
    // while it is used.
    doc.lpszOutput = secondName.c_str();
    ASSERT_GT(PlatformStartPrinterDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(CountPages(ReadFile(m_dir / "second.pdf")), 1);
    EXPECT_EQ(CountPages(ReadFile(first)), 3);
    EXPECT_TRUE(DeleteDC(dc));
}

// The file name can come from the DC's creation or from StartDoc. The first is a fallback, and it
// is opened when a document starts, not when the DC is made.
TEST_F(PrintDeviceTest, AnOutputNamedAtCreationIsTheDocumentsUnlessStartDocNamesAnother)
{
    const std::filesystem::path named = m_dir / "named.pdf";
    // The temporary stream closes at the end of this statement, so "keep" is on disk before the DC
    // is created.
    std::ofstream(named) << "keep";
    // A DC made and deleted unused leaves the file alone.
    HDC unused = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr, named.wstring().c_str());
    ASSERT_NE(unused, nullptr);
    EXPECT_TRUE(DeleteDC(unused));
    EXPECT_EQ(ReadFile(named), "keep");

    // The wide string is a temporary that is gone after this statement, yet the document started
    // later must still reach named.pdf; the DC can't rely on the caller's pointer.
    HDC dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr, named.wstring().c_str());
    ASSERT_NE(dc, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), L"Named", nullptr, nullptr, 0};
    ASSERT_GT(PlatformStartPrinterDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    // One document at a time.
    EXPECT_EQ(PlatformStartPrinterDoc(dc, &doc), SP_ERROR);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(CountPages(ReadFile(named)), 1);
    DeleteDC(dc);

    // StartDoc's output wins over the port; "FILE:" names no file.
    const std::filesystem::path other = m_dir / "other.pdf";
    dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr, named.wstring().c_str());
    const std::wstring otherName = other.wstring();
    doc.lpszOutput = otherName.c_str();
    ASSERT_GT(PlatformStartPrinterDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    // Two pages here against one in named.pdf let the counts tell which file received the job.
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(CountPages(ReadFile(other)), 2);
    EXPECT_EQ(CountPages(ReadFile(named)), 1);
    DeleteDC(dc);
    dc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, nullptr, PLATFORM_PDF_PRINTER_PORT);
    doc.lpszOutput = nullptr;
    EXPECT_EQ(PlatformStartPrinterDoc(dc, &doc), SP_ERROR);
    DeleteDC(dc);
}

// The printer is reached here through the plain GDI entry points, CreateDCW, Escape and StartDocW,
// which must give the same answers as the Platform functions.
TEST_F(PrintDeviceTest, CreateDCReachesThePrinterAndItsDriverAnswersPageEscapes)
{
    DEVMODEW dm = Mode(DMPAPER_A4, DMORIENT_LANDSCAPE);
    const std::filesystem::path out = m_dir / "created.pdf";
    HDC dc = CreateDCW(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, out.wstring().c_str(), &dm);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(PlatformIsPrinterDC(dc));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3508) << "the device mode's landscape A4";

    // Starting from -1 proves that the escape wrote its answer; the printing offset is 0 on this
    // printer, which a zeroed POINT would hide.
    POINT pt{-1, -1};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
    EXPECT_EQ(pt.x, GetDeviceCaps(dc, PHYSICALWIDTH));
    EXPECT_EQ(pt.y, GetDeviceCaps(dc, PHYSICALHEIGHT));
    EXPECT_EQ(pt.x, 3508);
    EXPECT_EQ(pt.y, 2480);
    pt = POINT{-1, -1};
    EXPECT_GT(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &pt), 0);
    EXPECT_EQ(pt.x, GetDeviceCaps(dc, PHYSICALOFFSETX));
    EXPECT_EQ(pt.y, GetDeviceCaps(dc, PHYSICALOFFSETY));
    POINT ext{};
    EXPECT_GT(ExtEscape(dc, GETPHYSPAGESIZE, 0, nullptr, sizeof ext, reinterpret_cast<LPSTR>(&ext)), 0);
    EXPECT_EQ(ext.x, 3508);
    // Two bytes can't hold a POINT, so the call must report an error, a negative value, as
    // distinct from the 0 of an unsupported escape.
    EXPECT_LT(ExtEscape(dc, GETPHYSPAGESIZE, 0, nullptr, 2, reinterpret_cast<LPSTR>(&ext)), 0) << "answer does not fit";
    EXPECT_LT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, nullptr), 0);
    struct Query {
        int escape, supported;
    } queries[] = {{GETPHYSPAGESIZE, 1}, {GETPRINTINGOFFSET, 1}, {QUERYESCSUPPORT, 1}, {4242, 0}};
    // QUERYESCSUPPORT takes the escape number as its input data and answers through the return
    // value, so no output buffer is passed.
    for (const Query& q : queries)
        EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof(int), reinterpret_cast<LPCSTR>(&q.escape), nullptr), q.supported) << q.escape;
    EXPECT_EQ(Escape(dc, 4242, 0, nullptr, &pt), 0) << "unknown escapes are not supported";

    // A screen DC has no printer driver.
    HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    // The 7s are markers: an unsupported escape must return 0 and leave the caller's buffer
    // untouched.
    pt = POINT{7, 7};
    EXPECT_EQ(Escape(screen, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
    EXPECT_EQ(pt.x, 7);
    DeleteDC(screen);

    // StartDocW prints to the output CreateDC was given.
    DOCINFOW doc{sizeof(DOCINFOW), L"Created", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(CountPages(ReadFile(out)), 1);
    EXPECT_TRUE(DeleteDC(dc));

    // Clears any earlier error, so the code read below can only come from the failed creation.
    SetLastError(0);
    EXPECT_EQ(CreateDCW(PLATFORM_PDF_PRINTER_DRIVER, L"Laser 9000", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
}

// Unlike the printer DC above, which opens its file at StartDoc, this one creates it at once. A
// bad path, a missing name or a zero page width therefore fails at creation.
TEST_F(PrintDeviceTest, APdfDCHasItsDocumentOpenFromTheStart)
{
    const std::wstring missing = (m_dir / "no-such-folder" / "out.pdf").wstring();
    EXPECT_EQ(PlatformCreatePdfDC(missing.c_str(), 612, 792), nullptr);
    EXPECT_EQ(PlatformCreatePdfDC(nullptr, 612, 792), nullptr);
    EXPECT_EQ(PlatformCreatePdfDC(L"x.pdf", 0, 792), nullptr);

    const std::filesystem::path out = m_dir / "open.pdf";
    HDC dc = PlatformCreatePdfDC(out.wstring().c_str(), 300, 200);
    ASSERT_NE(dc, nullptr);
    EXPECT_TRUE(std::filesystem::exists(out)) << "the file is made with the DC";
    // The page size is given in points, 72 to the inch, and the DC answers in pixels at 300: 300
    // points become 1250, and 200 points become 833 after integer division.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300 * 300 / 72);
    POINT pt{};
    EXPECT_GT(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &pt), 0);
    EXPECT_EQ(pt.y, 200 * 300 / 72);
    // StartDoc finds the document open, whatever output it names.
    const std::wstring elsewhere = (m_dir / "elsewhere.pdf").wstring();
    DOCINFOW doc{sizeof(DOCINFOW), L"Open", elsewhere.c_str(), nullptr, 0};
    EXPECT_EQ(StartDocW(dc, &doc), 1);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        ASSERT_GT(EndPage(dc), 0);
    }
    // Repeating StartDoc between pages neither restarts nor splits the document: both pages are in
    // the one file counted below.
    EXPECT_EQ(StartDocW(dc, &doc), 1);
    ASSERT_GT(EndDoc(dc), 0);
    EXPECT_EQ(CountPages(ReadFile(out)), 2);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "elsewhere.pdf"));
    // Closed, the DC needs a named output for another document.
    EXPECT_EQ(StartPage(dc), 0);
    doc.lpszOutput = nullptr;
    EXPECT_EQ(StartDocW(dc, &doc), SP_ERROR);
    EXPECT_TRUE(DeleteDC(dc));
}

} // namespace

// An information context is for measuring only: it reports the printer's caps, takes the same
// device mode and refuses the same bad names and papers, but can't start a document or create a
// file.
TEST_F(PrintDeviceTest, AnInformationContextAnswersAsThePrinterWithoutAPageOrADocument)
{
    DEVMODEW dm = Mode(DMPAPER_A4, DMORIENT_LANDSCAPE);
    HDC dc = CreateDCW(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, nullptr, &dm);
    HDC ic = CreateICW(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, nullptr, &dm);
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(ic, nullptr);
    // Compares against the real printer DC instead of fixed numbers, so the two can't drift apart
    // unnoticed.
    for (int cap : {TECHNOLOGY, HORZRES, VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX, LOGPIXELSY, PHYSICALWIDTH})
        EXPECT_EQ(GetDeviceCaps(ic, cap), GetDeviceCaps(dc, cap)) << cap;
    EXPECT_FALSE(PlatformIsPrinterDC(ic)) << "no page behind it";
    const std::wstring never = (m_dir / "never.pdf").wstring();
    DOCINFOW doc{sizeof(DOCINFOW), L"Never", never.c_str(), nullptr, 0};
    EXPECT_LE(StartDocW(ic, &doc), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "never.pdf"));
    EXPECT_TRUE(DeleteDC(ic));
    EXPECT_TRUE(DeleteDC(dc));

    HDC screen = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    DeleteDC(screen);

    SetLastError(0);
    EXPECT_EQ(CreateICW(PLATFORM_PDF_PRINTER_DRIVER, L"Laser 9000", nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    // A copy of the valid mode with only the paper changed, so the refusal can be put down to the
    // paper code.
    DEVMODEW bad = dm;
    bad.dmPaperSize = 4242;
    EXPECT_EQ(CreateICW(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, nullptr, &bad), nullptr);
}
