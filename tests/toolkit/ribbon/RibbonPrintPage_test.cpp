// The backstage print page: printer names and states, paper texts in the C
// locale, the printers and papers of the spooler (fake printers, bad
// answers included), choosing printer and paper by clicks and keys, copies
// validation, page ranges and what Print stores.
#include "FrameTestFixture.h"

#include "VizoButton.h"
#include "VizoFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonComboGalleryCtrl.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBackstagePagePrint.h"
#include "toolkit_resource.h"

#include "GdiPrint.h"
#include "GlobalMemory.h"
#include "PrintDialog.h"

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using XPrinterInfo = CVizoRibbonBackstagePagePrint::XPrinterInfo;
using XPaperInfo = CVizoRibbonBackstagePagePrint::XPaperInfo;

// Tests the print page in two layers. The static text and image functions are fed with
// XPrinterInfo and XPaperInfo records built by hand, for which this helper fills in the printer's
// fields. The RibbonPrintPageTest fixture creates the real page on a host window: a test first
// registers fake printers, then calls Open, then acts through Click and Choose or calls the page
// directly, and finally reads the page, the application's device handles or VIZOGetPrintInfo. Fake
// printers and printer settings are shared state, so the fixture resets them before and after each
// test. Tests that open a gallery also need an AppFrame.
XPrinterInfo Printer(LPCTSTR server, LPCTSTR name, DWORD status = 0, DWORD attributes = 0)
{
    XPrinterInfo info;
    info.strServerName = server;
    info.strPrinterName = name;
    info.dwStatus = status;
    info.dwAttributes = attributes;
    return info;
}

// The short form needs a server that starts with two backslashes and has a name after them, and a
// printer name made of that server, one more backslash and a non-empty rest. "\\srv" with
// "\\srv\name" gives "name on srv"; if one condition fails, the printer name is shown unchanged.
TEST(RibbonPrintPageTexts, DisplayNameUsesTheServerFormOnlyWhenTheNameHasIt)
{
    struct Case {
        LPCTSTR server;
        LPCTSTR name;
        LPCTSTR shown;
    };
    const Case cases[] = {
        {L"\\\\srv", L"\\\\srv\\name", L"name on srv"},
        {L"", L"Local", L"Local"},
        {L"\\\\srv", L"name", L"name"},                 // no server prefix
        {L"\\\\srv", L"\\\\other\\name", L"\\\\other\\name"},
        {L"srv", L"srv\\name", L"srv\\name"},           // server without its backslashes
        {L"\\\\", L"\\\\\\name", L"\\\\\\name"},        // a server of backslashes alone
        {L"\\\\srv", L"\\\\srv\\", L"\\\\srv\\"},       // nothing after the prefix
        {L"\\\\srv", L"\\\\srv", L"\\\\srv"},           // shorter than the prefix
        {L"\\\\srv", L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CVizoRibbonBackstagePagePrint::GetPrinterDisplayName(Printer(c.server, c.name)), c.shown)
            << static_cast<LPCTSTR>(CString(c.name));
}

// The texts come out in the order of the page's table, not in the order the flags are written:
// POWER_SAVE | BUSY reads "Busy; Power Save". "Status Unknown" appears when bits are set but none
// is known; one known bit beside an unknown one suppresses it.
TEST(RibbonPrintPageTexts, StatusTextFollowsTheTableOrder)
{
    struct Case {
        DWORD status;
        DWORD attributes;
        LPCTSTR text;
    };
    const Case cases[] = {
        {0, 0, L"Ready"},
        {0, PRINTER_ATTRIBUTE_WORK_OFFLINE, L"Offline"},
        {PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE, 0, L"Offline; Paper Jam"},
        {PRINTER_STATUS_POWER_SAVE | PRINTER_STATUS_BUSY, 0, L"Busy; Power Save"},
        {0x80000000u, 0, L"Status Unknown"},
        {0x80000000u | PRINTER_STATUS_PAUSED, 0, L"Paused"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CVizoRibbonBackstagePagePrint::GetPrinterStatusText(Printer(L"", L"p", c.status, c.attributes)),
                     c.text);
    // Every bit set: all 25 texts, joined.
    const CString all = CVizoRibbonBackstagePagePrint::GetPrinterStatusText(Printer(L"", L"p", 0xFFFFFFFFu));
    // Remove returns the number of characters taken out, and 24 separators stand between 25 texts.
    // It works on a copy, so the string is still whole for the next check.
    EXPECT_EQ(CString(all).Remove(L';'), 24);
    EXPECT_EQ(all.Left(4), CString(L"Busy"));
}

TEST(RibbonPrintPageTexts, PaperSizesAreWrittenInTheCLocale)
{
    // A process locale with a decimal comma must not reach the text.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null if the locale is not installed. The old name was copied into a string
    // first, since a later call may overwrite the buffer it came from.
    const bool bComma = std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    XPaperInfo a4;
    a4.strName = L"A4";
    // Sizes are in tenths of a millimetre, so 2100 is 21 cm and 2970 is 29.7 cm.
    a4.nWidth = 2100;
    a4.nHeight = 2970;
    const CString strA4 = CVizoRibbonBackstagePagePrint::GetPaperText(a4);
    XPaperInfo odd = a4;
    // 1234567 is 12345.67 cm, which is rounded to one decimal place and shown as 12345.7.
    odd.nWidth = 1234567;
    const CString strOdd = CVizoRibbonBackstagePagePrint::GetPaperText(odd);
    XPaperInfo unsized = a4;
    // With one dimension zero the whole size line is dropped and the name stands alone.
    unsized.nHeight = 0;
    const CString strUnsized = CVizoRibbonBackstagePagePrint::GetPaperText(unsized);
    // The locale is put back before the checks, so neither they nor later tests run under the
    // German one.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_STREQ(strA4, L"A4\n21 cm x 29.7 cm");
    EXPECT_STREQ(strOdd, L"A4\n12345.7 cm x 29.7 cm");
    EXPECT_STREQ(strUnsized, L"A4");
    if (!bComma)
        GTEST_LOG_(INFO) << "no decimal-comma locale here; the C-locale part was not exercised";
}

// The expected values fit a sum: 1 for the default printer, 2 for a network printer and 4 for a
// fax, so all three together give 7. A printer counts as the default by its name matching the
// second argument or by its own attribute, as the last case shows with an empty name.
TEST(RibbonPrintPageTexts, PrinterImagesByKindAndDefault)
{
    EXPECT_EQ(CVizoRibbonBackstagePagePrint::GetPrinterImage(Printer(L"", L"a"), L"b"), 0);
    EXPECT_EQ(CVizoRibbonBackstagePagePrint::GetPrinterImage(Printer(L"", L"a"), L"a"), 1);
    EXPECT_EQ(CVizoRibbonBackstagePagePrint::GetPrinterImage(Printer(L"", L"a", 0, PRINTER_ATTRIBUTE_NETWORK), L""), 2);
    EXPECT_EQ(CVizoRibbonBackstagePagePrint::GetPrinterImage(
                  Printer(L"", L"a", 0, PRINTER_ATTRIBUTE_FAX | PRINTER_ATTRIBUTE_NETWORK | PRINTER_ATTRIBUTE_DEFAULT), L""),
              7);
}

// The page on a host window, the application's printer the PDF printer.
// The application's frame with a ribbon, through which the galleries open.
// The frame goes before the ribbon object.
struct AppFrame {
    // AppFrame is initialised as an aggregate: AppFrame{m_app} sets this reference, and the other
    // members take their default initialisers.
    CWinApp& app;
    CVizoFrameWnd* pFrame = new CVizoFrameWnd; // deletes itself with its window
    std::unique_ptr<CVizoRibbonBar> pBar = std::make_unique<CVizoRibbonBar>();

    bool Create()
    {
        // The frame comes first because it is the bar's parent. On failure the application's main
        // window is left untouched.
        if (!pFrame->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)) || !pBar->Create(pFrame))
            return false;
        app.m_pMainWnd = pFrame;
        return true;
    }
    ~AppFrame()
    {
        // The main window pointer is cleared first, so nothing can reach the frame through it
        // while it is being destroyed. The bar object is freed after this body, when the members
        // are destroyed.
        app.m_pMainWnd = nullptr;
        pFrame->DestroyWindow();
    }
};

// The host window is created in SetUp but the page only in Open, which lets a test register its
// printers before the page reads the list.
class RibbonPrintPageTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        PlatformResetFakePrinters();
        // Drops a printer chosen by an earlier test, so the page starts from the default printer
        // again.
        AfxReleasePrinterSettings(&m_app);
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                    L"host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The page has no window if a test never opened it or has already closed it. It is a child
        // of the host, so it goes first.
        if (m_page.GetSafeHwnd() != nullptr)
            m_page.DestroyWindow();
        m_host.DestroyWindow();
        AfxReleasePrinterSettings(&m_app);
        PlatformResetFakePrinters();
        FrameTest::TearDown();
    }
    // With the PDF printer at index 0, the page shows the laser at 1 and the long-named fax at 2.
    // The nameless printer between them takes no index.
    void AddFakes()
    {
        static const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A3, L"A3", 2970, 4200},
                                                     {DMPAPER_LETTER, L"Letter", 2159, 2794},
                                                     {300, L"", 100, 100}}; // a paper without a name
        PLATFORM_FAKE_PRINTER net;
        net.server = L"\\\\srv";
        net.name = L"\\\\srv\\laser";
        net.port = L"IP_1";
        net.driver = L"Laser";
        net.attributes = PRINTER_ATTRIBUTE_NETWORK;
        net.status = PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE;
        net.papers = papers;
        net.paperCount = 3;
        PlatformAddFakePrinter(net);
        PLATFORM_FAKE_PRINTER bad;
        bad.name = L""; // cannot be chosen: left out
        PlatformAddFakePrinter(bad);
        // A very long name checks that the page's text is not cut off; the list test compares all
        // 300 characters.
        const std::wstring longName(300, L'p');
        PLATFORM_FAKE_PRINTER loud;
        // A server of backslashes alone has no name to show, so this printer appears under its
        // plain name.
        loud.server = L"\\\\";
        loud.name = longName.c_str();
        loud.attributes = PRINTER_ATTRIBUTE_FAX;
        loud.status = 0xFFFFFFFFu;
        PlatformAddFakePrinter(loud);
    }
    // The dialog data has to be handed over before Create, since the page fills its controls from
    // it while being created. Without pPD the page works from the application's own settings.
    void Open(tagPDW* pPD = nullptr)
    {
        if (pPD != nullptr)
            m_page.SetPrintDlgData(pPD);
        ASSERT_TRUE(m_page.Create(IDD_VIZO_RIBBON_BACKSTAGE_PRINT, &m_host));
        m_page.ShowWindow(SW_SHOW);
        Pump();
    }
    // Sends real mouse input to the control's centre in screen coordinates. Pumping after the
    // move, the press and the release lets the page handle each one before the next arrives.
    void Click(UINT nID)
    {
        CRect rect;
        m_page.GetDlgItem(static_cast<int>(nID))->GetWindowRect(rect);
        const CPoint pt = rect.CenterPoint();
        PlatformTestMouseMove(pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        Pump();
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        Pump();
    }
    // Opens a gallery by a click and picks its n-th row.
    void Choose(UINT nID, int nItem)
    {
        // The gallery opens through the ribbon of the application's main frame, so a test that
        // calls Choose needs an AppFrame that is still alive.
        Click(nID);
        CVizoRibbonComboGalleryCtrl* pGallery = m_page.GetGallery(nID);
        ASSERT_NE(pGallery, nullptr);
        auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGallery().GetGalleryPopup());
        ASSERT_NE(pPopup, nullptr) << "the gallery opens on a click";
        CVizoRibbonPanel* pPanel = pPopup->GetPanel();
        ASSERT_NE(pPanel, nullptr);
        // The rows among the popup's elements (the printers' "Print to File" is one more).
        CVizoRibbonPaletteIcon* pRow = nullptr;
        // Rows are found by their gallery index and not by their position in the panel, because
        // the panel also holds elements that are not rows.
        for (int i = 0; i < pPanel->GetCount() && pRow == nullptr; ++i)
            if (auto* p = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, pPanel->GetElement(i)); p != nullptr && p->GetIndex() == nItem)
                pRow = p;
        ASSERT_NE(pRow, nullptr);
        // The row is clicked by a direct call, unlike the gallery itself, which was opened by
        // mouse input.
        pRow->OnClick(pRow->GetRect().CenterPoint());
        Pump();
        // Making a choice has to close the popup.
        EXPECT_EQ(pGallery->GetGallery().GetGalleryPopup(), nullptr);
    }
    CString Text(UINT nID)
    {
        CString str;
        m_page.GetDlgItem(static_cast<int>(nID))->GetWindowText(str);
        return str;
    }
    // A gallery's shown item: its title line.
    CString Title(UINT nID)
    {
        // A shown item is a title and a detail line parted by a newline: "PDF File\nReady" gives
        // "PDF File". Text without a newline is returned whole.
        const CString str = Text(nID);
        return str.Find(L'\n') < 0 ? str : str.Left(str.Find(L'\n'));
    }
    BOOL Enabled(UINT nID) { return m_page.GetDlgItem(static_cast<int>(nID))->IsWindowEnabled(); }
    // Reads the device name from the application's DEVNAMES block, so it tells which printer the
    // application would use and not just what the page shows.
    CString CurrentDevice()
    {
        return AfxGetDevNamesString(m_app.m_hDevNames, &DEVNAMES::wDeviceOffset);
    }

    CWnd m_host;
    CVizoRibbonBackstagePagePrint m_page;
};

TEST_F(RibbonPrintPageTest, ListsTheSoundPrintersWithTheirStatesAndTheCurrentOnesPapers)
{
    AddFakes();
    Open();
    const auto& printers = m_page.GetPrinters();
    // Three of the four are left: the PDF printer, the laser and the long-named fax.
    ASSERT_EQ(printers.size(), 3u); // the nameless one is left out
    const auto& texts = m_page.GetPrinterTexts();
    EXPECT_STREQ(texts[0], L"PDF File\nReady");
    EXPECT_STREQ(texts[1], L"laser on srv\nOffline; Paper Jam");
    EXPECT_EQ(texts[2].Left(300), CString(std::wstring(300, L'p').c_str()));
    // The PDF printer is the default (1), the laser a network printer (2) and the last one a fax
    // (4).
    EXPECT_EQ((std::vector<int>{1, 2, 4}), m_page.GetPrinterImages());
    EXPECT_EQ(m_page.GetSelectedPrinter(), 0);
    EXPECT_STREQ(Text(IDC_VIZO_PRINT_PRINTERS), L"PDF File\nReady");
    // Default, network and fax can be combined in eight ways, which gives the images 0 to 7.
    EXPECT_EQ(m_page.GetPrinterIconCount(), 8);

    // The PDF printer's papers; the device mode's paper is the chosen one.
    ASSERT_EQ(m_page.GetPapers().size(), 7u);
    const auto& paper = m_page.GetPapers()[static_cast<size_t>(m_page.GetSelectedPaper())];
    // Either paper is accepted, as the default may be A4 or Letter depending on the system the
    // test runs on.
    EXPECT_TRUE(paper.nPaper == DMPAPER_A4 || paper.nPaper == DMPAPER_LETTER);
    EXPECT_STREQ(m_page.GetPaperTexts()[5], L"A4\n21 cm x 29.7 cm");
    EXPECT_TRUE(Enabled(IDC_VIZO_PRINT_PRINT));
}

TEST_F(RibbonPrintPageTest, GalleriesShowTheirChoicesWithPictures)
{
    AddFakes();
    Open();
    struct Case {
        UINT nID;
        int nCount;
        // An empty list leaves the images unchecked; the papers' pictures are looked at separately
        // below.
        std::vector<int> images; // of the first items
    };
    const Case cases[] = {
        {IDC_VIZO_PRINT_PRINTERS, 3, {1, 2, 4}},
        {IDC_VIZO_PRINT_PAGES, 4, {0, 1, 2, 3}},
        {IDC_VIZO_PRINT_COLLATE, 2, {0, 1}},
        {IDC_VIZO_PRINT_ORIENTATION, 2, {0, 1}},
        {IDC_VIZO_PRINT_PAPER, 7, {}},
    };
    for (const Case& c : cases) {
        CVizoRibbonComboGalleryCtrl* pGallery = m_page.GetGallery(c.nID);
        ASSERT_NE(pGallery, nullptr) << c.nID;
        EXPECT_EQ(pGallery->GetCount(), c.nCount) << c.nID;
        EXPECT_GE(pGallery->GetSelectedItem(), 0) << c.nID;
        EXPECT_GE(pGallery->GetGallery().GetImages()->GetCount(), 2) << c.nID << ": pictures loaded";
        EXPECT_EQ(pGallery->GetGallery().GetImages()->GetImageSize().cy, 32)
            << c.nID << ": whole pictures, not the list's default height";
        for (size_t i = 0; i < c.images.size(); ++i)
            EXPECT_EQ(pGallery->GetGallery().GetItemIcon(static_cast<int>(i))->GetImageIndex(), c.images[i]) << c.nID << " " << i;
    }
    // Papers by family: A4 has the A4 picture.
    const auto& papers = m_page.GetPapers();
    CVizoRibbonComboGalleryCtrl* pPapers = m_page.GetGallery(IDC_VIZO_PRINT_PAPER);
    // A4 is looked up by its paper code, so the check does not depend on its place in the list.
    for (size_t i = 0; i < papers.size(); ++i)
        if (papers[i].nPaper == DMPAPER_A4)
            EXPECT_EQ(pPapers->GetGallery().GetItemIcon(static_cast<int>(i))->GetImageIndex(), 6);
    // A control that is not a gallery gives null, not a gallery without items.
    EXPECT_EQ(m_page.GetGallery(IDC_VIZO_PRINT_HEADING), nullptr);
}

TEST_F(RibbonPrintPageTest, ChoosingPrinterAndPaperByInput)
{
    // The galleries open through the ribbon of the application's frame.
    AppFrame frame{m_app};
    ASSERT_TRUE(frame.Create());
    AddFakes();
    Open();
    // The network printer: the application's printer follows, and its papers
    // replace the list; the nameless paper is left out. The former paper
    // (A4 or Letter) is kept when the printer has it.
    Choose(IDC_VIZO_PRINT_PRINTERS, 1);
    EXPECT_EQ(m_page.GetSelectedPrinter(), 1);
    EXPECT_STREQ(CurrentDevice(), L"\\\\srv\\laser");
    EXPECT_STREQ(Text(IDC_VIZO_PRINT_PRINTERS), L"laser on srv\nOffline; Paper Jam");
    // The laser has three papers, and the one with an empty name is dropped.
    ASSERT_EQ(m_page.GetPapers().size(), 2u);

    Choose(IDC_VIZO_PRINT_PAPER, 0);
    EXPECT_EQ(m_page.GetSelectedPaper(), 0);
    // 2970 and 4200 tenths of a millimetre; the whole number is written as 42, not 42.0.
    EXPECT_STREQ(Text(IDC_VIZO_PRINT_PAPER), L"A3\n29.7 cm x 42 cm");
    {
        // The device mode is read from the application's handle, which shows that the choice went
        // beyond the page's own list.
        auto* dm = static_cast<DEVMODEW*>(::GlobalLock(m_app.m_hDevMode));
        ASSERT_NE(dm, nullptr);
        EXPECT_EQ(dm->dmPaperSize, DMPAPER_A3);
        ::GlobalUnlock(m_app.m_hDevMode);
    }

    // Landscape reaches the device mode too.
    Choose(IDC_VIZO_PRINT_ORIENTATION, 1);
    // The handle is taken from m_app again instead of reusing the earlier pointer, which was
    // unlocked and may no longer be valid after another choice.
    auto* dm = static_cast<DEVMODEW*>(::GlobalLock(m_app.m_hDevMode));
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    ::GlobalUnlock(m_app.m_hDevMode);

    // Back to the PDF printer, which has no A3... it has: it stays chosen.
    Choose(IDC_VIZO_PRINT_PRINTERS, 0);
    EXPECT_STREQ(CurrentDevice(), PLATFORM_PDF_PRINTER);
    // Compares the paper code and not the index, since the same paper can stand at different
    // places in two printers' lists.
    EXPECT_EQ(m_page.GetPapers()[static_cast<size_t>(m_page.GetSelectedPaper())].nPaper, DMPAPER_A3);
}

TEST_F(RibbonPrintPageTest, APrinterWithoutTheCurrentPaperSelectsItsFirst)
{
    static const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A5, L"A5", 1480, 2100}, {DMPAPER_LEGAL, L"Legal", 2159, 3556}};
    PLATFORM_FAKE_PRINTER p;
    p.name = L"Small";
    p.papers = papers;
    p.paperCount = 2;
    p.sizeCount = 1; // the size list is shorter: only the first paper is read
    PlatformAddFakePrinter(p);
    Open();
    // SelectPrinter is called directly, so no gallery opens and no AppFrame is needed. The current
    // A4 or Letter is not among this printer's papers, so the first one is selected.
    ASSERT_TRUE(m_page.SelectPrinter(1));
    ASSERT_EQ(m_page.GetPapers().size(), 1u);
    EXPECT_EQ(m_page.GetSelectedPaper(), 0);
    EXPECT_STREQ(Title(IDC_VIZO_PRINT_PAPER), L"A5");
    // Just the indexes 0 and 1 exist here; one past the end is refused.
    EXPECT_FALSE(m_page.SelectPrinter(5));
}

TEST_F(RibbonPrintPageTest, CopiesOutside1To9999FailAndPrintStoresTheSettings)
{
    Open();
    // Covers both sides of the range, text that is no number, an empty field, a negative number
    // and one too large for a 64-bit integer.
    for (LPCTSTR bad : {L"0", L"10000", L"abc", L"", L"-3", L"99999999999999999999"}) {
        m_page.GetDlgItem(IDC_VIZO_PRINT_COPIES)->SetWindowText(bad);
        // The print info is shared and may still be marked ready from an earlier print, so it is
        // cleared before each click. A value of 0 afterwards then proves that this click was
        // rejected.
        VIZOGetPrintInfo().m_bReady = 0;
        Click(IDC_VIZO_PRINT_PRINT);
        EXPECT_EQ(VIZOGetPrintInfo().m_bReady, 0) << static_cast<LPCTSTR>(CString(bad));
    }
    m_page.GetDlgItem(IDC_VIZO_PRINT_COPIES)->SetWindowText(L"3");
    Click(IDC_VIZO_PRINT_PRINT);
    const CVizoPrintInfo& info = VIZOGetPrintInfo();
    EXPECT_EQ(info.m_bReady, 1);
    // The typed 3 arrives as a number, so the earlier bad entries have left nothing behind in the
    // field or the record.
    EXPECT_EQ(info.m_nCopies, 3);
    // No flag outside the mask 0x33 may reach the stored settings.
    EXPECT_EQ(info.m_dwFlags & ~0x33u, 0u);
}

TEST_F(RibbonPrintPageTest, SinglePageDocumentHasNoRangeItemsAndAnEmptyToPrintsOnePage)
{
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    // Fills in the device handles of the default printer; the page range and copies are then set
    // by hand.
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    // With the first and last possible page equal there is no range to choose, so both page fields
    // are disabled.
    pd.nMinPage = pd.nMaxPage = 1;
    pd.nFromPage = 1;
    pd.nToPage = 1;
    pd.nCopies = 1;
    Open(&pd);
    EXPECT_FALSE(Enabled(IDC_VIZO_PRINT_FROM));
    EXPECT_FALSE(Enabled(IDC_VIZO_PRINT_TO));
    // The same page object is opened a second time below, so its first window has to be gone by
    // then.
    m_page.DestroyWindow();

    // Ten pages: custom range with an empty to-page prints from..from.
    pd.nMinPage = 1;
    pd.nMaxPage = 10;
    pd.Flags = PD_PAGENUMS;
    pd.nFromPage = 4;
    // 0xFFFF stands for no to-page, and the field is shown empty.
    pd.nToPage = 0xFFFF;
    Open(&pd);
    EXPECT_TRUE(Enabled(IDC_VIZO_PRINT_FROM));
    EXPECT_STREQ(Title(IDC_VIZO_PRINT_PAGES), L"Print Custom Range");
    EXPECT_STREQ(Text(IDC_VIZO_PRINT_TO), L"");
    ASSERT_TRUE(m_page.PreparePrint());
    EXPECT_EQ(pd.nFromPage, 4);
    // PreparePrint writes the range back into the caller's structure and replaces the missing
    // to-page with the from-page, 4.
    EXPECT_EQ(pd.nToPage, 4);
    EXPECT_NE(VIZOGetPrintInfo().m_dwFlags & PD_PAGENUMS, 0u);
    // A from-page outside the document fails.
    m_page.GetDlgItem(IDC_VIZO_PRINT_FROM)->SetWindowText(L"11");
    // Page 11 lies beyond nMaxPage, which is 10.
    EXPECT_FALSE(m_page.PreparePrint());
}

TEST_F(RibbonPrintPageTest, ThousandPrintersAreListed)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < 1000; ++i)
        names.push_back(L"P" + std::to_wstring(i));
    // A second loop takes the pointers once the vector has stopped growing. Short strings keep
    // their characters inside the object, so a reallocation would leave earlier c_str() pointers
    // dangling.
    for (const std::wstring& n : names) {
        PLATFORM_FAKE_PRINTER p;
        p.name = n.c_str();
        PlatformAddFakePrinter(p);
    }
    Open();
    // The 1000 fakes and the PDF printer. The PDF printer has index 0, so P999 is found at 1000.
    EXPECT_EQ(m_page.GetPrinters().size(), 1001u);
    EXPECT_STREQ(m_page.GetPrinterTexts()[1000], L"P999\nReady");
}

} // namespace

namespace {

TEST_F(RibbonPrintPageTest, ThePrintButtonShowsItsPrinterPictureAboveItsText)
{
    Open();
    // The cast gives null if the dialog's control was not replaced by or bound to a toolkit
    // button.
    auto* pButton = DYNAMIC_DOWNCAST(CVizoButton, m_page.GetDlgItem(IDC_VIZO_PRINT_PRINT));
    ASSERT_NE(pButton, nullptr) << "a toolkit button";
    EXPECT_EQ(pButton->GetImageSize(), CSize(32, 32));
    EXPECT_TRUE(pButton->m_bTopImage);
    EXPECT_FALSE(pButton->m_bDrawFocus);
}

TEST_F(RibbonPrintPageTest, PrintToFileStandsBelowThePrintersInTheirOrder)
{
    AppFrame frame{m_app};
    ASSERT_TRUE(frame.Create());
    AddFakes();
    Open();
    Click(IDC_VIZO_PRINT_PRINTERS);
    CVizoRibbonComboGalleryCtrl* pGallery = m_page.GetGallery(IDC_VIZO_PRINT_PRINTERS);
    ASSERT_NE(pGallery, nullptr);
    auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGallery().GetGalleryPopup());
    ASSERT_NE(pPopup, nullptr);
    CVizoRibbonPanel* pPanel = pPopup->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    // Positions are stored under the gallery index, so the comparison below does not depend on the
    // order in which the panel returns its elements.
    std::vector<int> tops(3, -1);
    int nToFileTop = -1;
    for (int i = 0; i < pPanel->GetCount(); ++i) {
        CVizoBaseRibbonElement* p = pPanel->GetElement(i);
        // A palette icon with an index from 0 to 2 is a printer row. Other elements fall through
        // to the ID check, which finds "Print to File".
        if (auto* pIcon = DYNAMIC_DOWNCAST(CVizoRibbonPaletteIcon, p); pIcon != nullptr && pIcon->GetIndex() < 3)
            tops[static_cast<size_t>(pIcon->GetIndex())] = pIcon->GetRect().top;
        else if (p->GetID() == ID_VIZO_PRINT_TO_FILE)
            nToFileTop = p->GetRect().top;
    }
    EXPECT_LT(tops[0], tops[1]) << "the spooler's order";
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_GT(nToFileTop, tops[2]) << "\"Print to File\" follows the printers";
    // The popup is closed before the end of the test, where the AppFrame it was opened through is
    // destroyed.
    pPopup->SendMessage(WM_CLOSE);
    Pump();
}

TEST_F(RibbonPrintPageTest, ADeviceModeOfTheWrongSizeIsNeverRead)
{
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    pd.nMinPage = 1;
    pd.nMaxPage = 3;
    pd.nFromPage = pd.nToPage = 1;
    pd.nCopies = 1;
    // Twelve bytes are far fewer than a DEVMODEW, whose device name alone takes 64, so reading a
    // field such as the paper size would run past the block.
    HGLOBAL hSmall = ::GlobalAlloc(GHND, 12);
    // Just the device mode is replaced. The device names from the defaults stay, and they are
    // enough to find the printer.
    pd.hDevMode = hSmall;
    Open(&pd);
    EXPECT_EQ(m_page.GetPapers().size(), 7u); // the printer's papers, from its names alone
    EXPECT_TRUE(m_page.PreparePrint());
    // The caller's block is neither resized nor replaced by a full device mode.
    EXPECT_EQ(::GlobalSize(hSmall), 12u);
    // The page was given this handle, so its window goes before the block is freed.
    m_page.DestroyWindow();
    ::GlobalFree(hSmall);
}

} // namespace
