// Printing a view: the print loop on the PDF file printer (pages, the DC the
// hooks get, the output file), the print dialog's range, copies and errors,
// cancelling a job, and the application's printer settings.
#include "PrintTestSupport.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST_F(PrintTest, DirectPrintWritesEveryPageBesideTheDocumentWithoutOverwriting)
{
    Command(ID_FILE_PRINT_DIRECT);
    const std::wstring first = Dir() + L"/report.pdf";
    EXPECT_EQ(CountPdfPages(first), 3);
    const PRINT_LOG& log = CPagesView::Log();
    EXPECT_EQ(log.nBegin, 1);
    EXPECT_EQ(log.nEnd, 1);
    EXPECT_EQ(log.pages, (std::vector<UINT>{1, 2, 3}));
    EXPECT_EQ(log.previews, (std::vector<BOOL>{FALSE, FALSE, FALSE}));
    // The hooks draw on the printer: printing DC, attribute DC the printer's.
    EXPECT_TRUE(log.bPrinting);
    EXPECT_TRUE(log.bSameAttrib);
    EXPECT_EQ(log.nLogPixels, 300);
    DEVMODEW dm;
    ASSERT_TRUE(PlatformGetDefaultDevMode(nullptr, &dm));
    SIZE paper{};
    ASSERT_TRUE(PlatformGetPaperSize(&dm, &paper));
    EXPECT_EQ(log.rectDraw, CRect(0, 0, (paper.cx * 300 + 127) / 254, (paper.cy * 300 + 127) / 254));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_FALSE(fs::exists(first + L".printing"));

    // A second print never replaces the first file.
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CountPdfPages(Dir() + L"/report (2).pdf"), 3);
    EXPECT_EQ(CountPdfPages(first), 3);
}

TEST_F(PrintTest, ADocumentOfUnknownLengthPrintsOnePageByDefault)
{
    CPagesView::PageCount() = 0xFFFF;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CPagesView::Log().pages, (std::vector<UINT>{1}));
    EXPECT_EQ(CountPdfPages(Dir() + L"/report.pdf"), 1);
}

TEST_F(PrintTest, TheDialogChoosesFileRangeAndCopies)
{
    const std::wstring out = Dir() + L"/chosen.pdf";
    int nRuns = 0;
    CPagesView::DialogScript() = [&](CScriptedPrintDialog& dlg) {
        ++nRuns;
        const HWND h = dlg.m_hWnd;
        // The one printer, and the file offered for it.
        EXPECT_EQ(::SendDlgItemMessageW(h, AFX_IDC_PRINT_PRINTER, CB_GETCOUNT, 0, 0), 1);
        CString offered;
        dlg.GetDlgItemText(AFX_IDC_PRINT_OUTPUT, offered);
        EXPECT_STREQ(offered.GetString(), (Dir() + L"/report.pdf").c_str());
        EXPECT_EQ(dlg.IsDlgButtonChecked(AFX_IDC_PRINT_ALL), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(h, AFX_IDC_PRINT_FROM)));
        dlg.SetDlgItemText(AFX_IDC_PRINT_OUTPUT, out.c_str());
        ClickControl(h, AFX_IDC_PRINT_PAGES);
        PlatformPumpMessages();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(h, AFX_IDC_PRINT_FROM)));
        Retype(h, AFX_IDC_PRINT_FROM, L"4"); // past the last page
        Retype(h, AFX_IDC_PRINT_TO, L"3");
        Retype(h, AFX_IDC_PRINT_COPIES, L"2");
        // In the dialog's loop: refused, the focus on "from", its text selected.
        Key(VK_RETURN);
        Type(L"2");
        Key(VK_RETURN);
    };
    Command(ID_FILE_PRINT);
    EXPECT_EQ(nRuns, 1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"Enter a page number between 1 and 3.");
    // Pages 2 and 3, two copies each, uncollated.
    EXPECT_EQ(CPagesView::Log().pages, (std::vector<UINT>{2, 2, 3, 3}));
    EXPECT_EQ(CountPdfPages(out), 4);
    EXPECT_FALSE(fs::exists(Dir() + L"/report.pdf"));
    // The application keeps the chosen file for the next job.
    EXPECT_STREQ(AfxGetDevNamesString(m_app->m_hDevNames, &DEVNAMES::wOutputOffset).GetString(), out.c_str());

    // Cancel prints nothing.
    CPagesView::Log() = PRINT_LOG{};
    CPagesView::DialogScript() = [](CScriptedPrintDialog&) { Key(VK_ESCAPE); };
    Command(ID_FILE_PRINT);
    EXPECT_TRUE(CPagesView::Log().pages.empty());
    EXPECT_EQ(CPagesView::Log().nBegin, 0);
}

TEST_F(PrintTest, TheDialogRefusesAnOutputFileInAMissingFolder)
{
    const std::wstring bad = Dir() + L"/missing/out.pdf";
    const std::wstring good = Dir() + L"/good.pdf";
    CPagesView::DialogScript() = [&](CScriptedPrintDialog& dlg) {
        // Each refusal selects the name for the next try.
        dlg.SetDlgItemText(AFX_IDC_PRINT_OUTPUT, bad.c_str());
        Key(VK_RETURN);
        Type(Dir()); // a folder
        Key(VK_RETURN);
        Type(good);
        Key(VK_RETURN);
    };
    Command(ID_FILE_PRINT);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], L"The folder of the output file does not exist.");
    EXPECT_EQ(m_boxes[1], L"The output file name names a folder. Enter a file name.");
    EXPECT_EQ(CountPdfPages(good), 3);
    EXPECT_FALSE(fs::exists(Dir() + L"/missing"));
}

TEST_F(PrintTest, CancellingKeepsTheOldFileAndLeavesNoScratchFile)
{
    const std::wstring target = Dir() + L"/report.pdf";
    std::ofstream(fs::path(target)) << "old";
    // Printing to the file named in the settings (it exists: it is replaced
    // only when the job ends well).
    m_app->m_hDevNames = AfxCreateDevNames(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, target.c_str());
    DEVMODEW dm;
    ASSERT_TRUE(PlatformGetDefaultDevMode(nullptr, &dm));
    m_app->m_hDevMode = AfxCreateDevMode(dm);
    CPagesView::OnPage() = [](UINT nPage) {
        if (nPage != 2)
            return;
        // The user presses Cancel in the status window while page 2 prints.
        HWND hStatus = ::FindWindowW(L"#32770", L"Printing");
        ASSERT_NE(hStatus, nullptr);
        EXPECT_TRUE(::IsWindowVisible(hStatus));
        ::PostMessageW(hStatus, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hStatus, IDCANCEL)));
    };
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CPagesView::Log().pages, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_FALSE(fs::exists(target + L".printing"));
    EXPECT_EQ(::FindWindowW(L"#32770", L"Printing"), nullptr);
    EXPECT_TRUE(m_boxes.empty());

    // The same job without Cancel replaces the file.
    CPagesView::OnPage() = nullptr;
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(CountPdfPages(target), 3);
}

TEST_F(PrintTest, AnOutputThatCannotBeWrittenIsReportedAndTheJobEnds)
{
    const std::wstring target = Dir() + L"/gone/report.pdf";
    m_app->m_hDevNames = AfxCreateDevNames(PLATFORM_PDF_PRINTER_DRIVER, PLATFORM_PDF_PRINTER, target.c_str());
    Command(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], L"The document could not be printed to " + target + L".");
    EXPECT_TRUE(CPagesView::Log().pages.empty());
    EXPECT_EQ(CPagesView::Log().nBegin, 1);
    EXPECT_EQ(CPagesView::Log().nEnd, 1);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(PrintTest, ApplicationPrinterSettingsDefaultsSetupAndDC)
{
    // Defaults on first use: the file printer.
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    ASSERT_TRUE(m_app->GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(pd.hDevNames, m_app->m_hDevNames);
    EXPECT_STREQ(AfxGetDevNamesString(pd.hDevNames, &DEVNAMES::wDeviceOffset).GetString(), PLATFORM_PDF_PRINTER);
    EXPECT_STREQ(AfxGetDevNamesString(pd.hDevNames, &DEVNAMES::wOutputOffset).GetString(), PLATFORM_PDF_PRINTER_PORT);

    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_LT(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DeleteDC();

    // Print setup: A4 landscape.
    class CScriptedSetup : public CPrintDialog {
    public:
        CScriptedSetup() : CPrintDialog(TRUE) {}
        std::wstring m_strOut;
        BOOL OnInitDialog() override
        {
            CPrintDialog::OnInitDialog();
            ShowWindow(SW_SHOW);
            EXPECT_EQ(::GetDlgItem(m_hWnd, AFX_IDC_PRINT_FROM), nullptr); // no range in setup
            const LRESULT i = SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(L"A4"));
            SendDlgItemMessage(AFX_IDC_PRINT_PAPER, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            ClickControl(m_hWnd, AFX_IDC_PRINT_LANDSCAPE);
            SetDlgItemText(AFX_IDC_PRINT_OUTPUT, m_strOut.c_str());
            Key(VK_RETURN);
            return TRUE;
        }
    } scripted;
    scripted.m_strOut = Dir() + L"/setup.pdf";
    ASSERT_EQ(AfxDoPrintDialog(&scripted), IDOK);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 3508);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 2480);
    dc.DeleteDC();
    EXPECT_FALSE(fs::exists(scripted.m_strOut)); // a DC made is no document printed
    EXPECT_EQ(m_app->m_hDevMode, scripted.m_pd.hDevMode);
    EXPECT_EQ(scripted.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);

    // PD_RETURNDEFAULT refuses blocks the caller still holds.
    PRINTDLGW held{};
    held.lStructSize = sizeof held;
    held.Flags = PD_RETURNDEFAULT;
    held.hDevNames = m_app->m_hDevNames;
    EXPECT_FALSE(::PrintDlgW(&held));
    EXPECT_EQ(::CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
    PRINTDLGW fresh{};
    fresh.lStructSize = sizeof fresh;
    fresh.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    ASSERT_TRUE(::PrintDlgW(&fresh));
    EXPECT_TRUE(PlatformIsPrinterDC(fresh.hDC));
    ::DeleteDC(fresh.hDC);
    ::GlobalFree(fresh.hDevMode);
    ::GlobalFree(fresh.hDevNames);
    fresh.lStructSize = 12;
    EXPECT_FALSE(::PrintDlgW(&fresh));
    EXPECT_EQ(::CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

} // namespace
