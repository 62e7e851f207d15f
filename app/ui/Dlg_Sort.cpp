#include "Dlg_Sort.h"

#include "AppMessageBox.h"
#include "AppUiHooks.h"
#include "EmailDatabase.h"
#include "EngineGlobals.h"
#include "ListImport.h"
#include "ListImportJob.h"
#include "LookupEngine.h"
#include "LumbrResources_app_sorter.h"
#include "ProductIdentity.h"
#include "ProviderGroups.h"
#include "TextUtils.h"
#include "VizoDesktopUtils.h"
#include "app_resource.h"

#include "CloseSignals.h"
#include "DataExchange.h"

#include <cwctype>
#include <sys/stat.h>

namespace {
CDlg_Sort* g_pSorter = nullptr;

constexpr UINT kSorterButtonIds[] = {CDlg_Sort::IDC_SORT_OPEN, CDlg_Sort::IDC_SORT_STOP, CDlg_Sort::IDC_SORT_SAVE,
                                     CDlg_Sort::IDC_SORT_EXPORT, CDlg_Sort::IDC_SORT_CLEAR, IDCANCEL};
} // namespace

void RegisterSorterResources()
{
    LumbrResources_app_sorter();
}

CDlg_Sort::CDlg_Sort(CWnd* pParent) : CVizoDialogEx(IDD, pParent)
{
    RegisterSorterResources();
    EnableVisualManagerStyle(TRUE, TRUE);
}

std::uint64_t CDlg_Sort::s_inlineImportBytes = std::uint64_t(1) << 20;

CDlg_Sort::~CDlg_Sort()
{
    m_pImport.reset(); // cancels a read still running
    m_pReadAhead.reset();
    if (g_pSorter == this)
        g_pSorter = nullptr;
}

CDlg_Sort* CDlg_Sort::GetSorter()
{
    return g_pSorter;
}

void CDlg_Sort::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SORT_PROGRESS, m_wndProgress);
    DDX_Control(pDX, IDC_SORT_OPEN, m_btnOpen);
    DDX_Control(pDX, IDC_SORT_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_SORT_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_SORT_CLEAR, m_btnClear);
    DDX_Control(pDX, IDC_SORT_STOP, m_btnStop);
    DDX_Control(pDX, IDCANCEL, m_btnClose);
}

BOOL CDlg_Sort::OnInitDialog()
{
    g_pSorter = this;
    CVizoDialogEx::OnInitDialog();

    struct BUTTON_IMAGE {
        CVizoButton& button;
        UINT image;
    };
    const BUTTON_IMAGE images[] = {{m_btnOpen, IDB_SORT_OPEN},   {m_btnSave, IDB_SORT_SAVE},
                                   {m_btnExport, IDB_SORT_SAVE}, {m_btnClear, IDB_SORT_CLEAR},
                                   {m_btnStop, IDB_SORT_STOP},   {m_btnClose, IDB_SORT_CLOSE}};
    for (const BUTTON_IMAGE& entry : images) {
        entry.button.SetImageByID(entry.image);
        entry.button.SizeToContent();
    }
    SetButtons(true, false, false, false, false, TRUE);
    m_wndGrid.SetUp(this, m_images);
    CenterWindow();
    SetTimer(TIMER_TICK, 1000, nullptr);
    SetTimer(TIMER_FIRST_LOAD, 100, nullptr);
    StartReadAhead();
    m_bInitialised = true;
    PostMessage(WM_SIZE, 0, 0);
    return TRUE;
}

void CDlg_Sort::SetButtons(bool open, bool stop, bool save, bool exportAll, bool clear, int close)
{
    m_btnOpen.EnableWindow(open);
    m_btnStop.EnableWindow(stop);
    m_btnSave.EnableWindow(save);
    m_btnExport.EnableWindow(exportAll);
    m_btnClear.EnableWindow(clear);
    if (close >= 0)
        m_btnClose.EnableWindow(close);
}

void CDlg_Sort::Layout()
{
    if (!m_bInitialised)
        return;
    CRect client;
    GetClientRect(&client);
    // One row at y = 5, each button 2 pixels right of the one before.
    int x = client.left + 2;
    int buttonHeight = 0;
    for (UINT id : kSorterButtonIds) {
        CWnd* pButton = GetDlgItem(static_cast<int>(id));
        if (!pButton)
            continue;
        CRect rect;
        pButton->GetWindowRect(&rect);
        pButton->SetWindowPos(nullptr, x, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x += rect.Width() + 2;
        buttonHeight = rect.Height();
    }
    const int gridTop = buttonHeight + 5 + 2;
    const int gridBottom = client.bottom - 20;
    if (m_wndGrid.GetSafeHwnd())
        m_wndGrid.SetWindowPos(nullptr, client.left, gridTop, client.Width(), std::max(0, gridBottom - gridTop),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_wndProgress.GetSafeHwnd())
        m_wndProgress.SetWindowPos(nullptr, client.left, gridBottom + 2, client.Width(),
                                   std::max(0, static_cast<int>(client.bottom) - 2 - (gridBottom + 2)),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CDlg_Sort::FormatCaption(int done, int total, const std::wstring& path)
{
    if (total < 1)
        return CString(L"Quenmara -- Please open email list");
    wchar_t head[96] = {};
    std::swprintf(head, 96, L"Quenmara (%d/%d) -- ", done, total);
    std::wstring caption = head;
    caption += CVizoGridCtrlSorter::FormatPercent(done, total).GetString();
    caption += L" -- (";
    caption += path;
    caption += L")";
    return CString(caption.c_str());
}

void CDlg_Sort::ShowProgress()
{
    const int total = g_LookupEngine.GetTotal();
    const int done = g_LookupEngine.GetDone();
    const float percent = CVizoGridCtrlSorter::Percent(done, total);
    // A finished list shows a full bar at once, as the caption's 100 %
    // does: the completion question comes next, and the bar must not still
    // be growing behind it.
    const bool bFinished = total > 0 && done >= total;
    const BOOL bAnimate = m_wndProgress.m_bAnimate;
    if (bFinished)
        m_wndProgress.m_bAnimate = FALSE;
    m_wndProgress.SetPos(static_cast<int>(percent));
    m_wndProgress.m_bAnimate = bAnimate;
    if (bFinished && m_wndProgress.GetSafeHwnd() != nullptr)
        m_wndProgress.UpdateWindow();
    SetWindowText(FormatCaption(done, total, g_ProductIdentity.m_strListFilePath));
    m_wndGrid.Refresh();
}

void CDlg_Sort::OnTick()
{
    ShowProgress();
    // The engine ended the session on its own without completing it (a
    // resolver that stopped answering): it ends here as Stop ends it, before
    // the notice's box, so that what was checked can be saved and the window
    // closed. A completion sets the same buttons.
    if (m_btnStop.IsWindowEnabled() && !g_LookupEngine.IsActive())
        SetButtons(true, false, true, true, true, TRUE);
    // A notice the engine left (a resolver that stopped answering), once.
    std::wstring notice;
    if (g_LookupEngine.TakeNotice(notice))
        VIZOShowAppMessageBox(notice.c_str(), MB_OK);
}

bool CDlg_Sort::IdentifyFile(const std::wstring& path, FILE_IDENTITY& identity)
{
    std::string utf8;
    WideToUtf8(path.c_str(), utf8);
    struct stat st {};
    if (::stat(utf8.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                static_cast<long long>(st.st_mtim.tv_nsec)};
    return true;
}

bool CDlg_Sort::ReadsInline(const std::wstring& path, std::uint64_t size)
{
    // Only a small text list: a workbook or document, however small, can
    // unpack to far more than its size.
    return size <= s_inlineImportBytes && ChooseListReader(path) == ListReaderKind::Text;
}

void CDlg_Sort::StartReadAhead()
{
    // Only a list that Load would read on the worker: a small one takes
    // milliseconds at Load. The read fills the job's own map, so nothing
    // the engine holds changes before Load.
    const std::wstring& path = g_ProductIdentity.m_strListFilePath;
    FILE_IDENTITY identity;
    if (path.empty() || GetSafeHwnd() == nullptr || !IdentifyFile(path, identity) ||
        ReadsInline(path, identity.size))
        return;
    m_readAheadFile = identity;
    m_bReadAheadDone = false;
    m_pReadAhead = std::make_unique<CListImportJob>(path, GetSafeHwnd());
    m_pReadAhead->Start();
}

bool CDlg_Sort::TakeReadAhead(const std::wstring& path)
{
    std::unique_ptr<CListImportJob> job = std::move(m_pReadAhead);
    FILE_IDENTITY now;
    if (!job || job->Path() != path || !IdentifyFile(path, now) || !(now == m_readAheadFile))
        return false; // the job, if any, is cancelled here
    // From here on it is Load's read, as StartImport would have begun it.
    for (std::size_t i = 0; i < std::size(kSorterButtonIds); ++i) {
        CWnd* pButton = GetDlgItem(static_cast<int>(kSorterButtonIds[i]));
        m_importButtons[i] = pButton != nullptr && pButton->IsWindowEnabled();
    }
    SetButtons(false, true, false, false, false, TRUE);
    m_wndProgress.SetRange32(0, 1000);
    m_pImport = std::move(job);
    if (m_bReadAheadDone) { // its end message came already
        OnImportDone();
        return true;
    }
    OnImportProgress();
    return true;
}

void CDlg_Sort::Load()
{
    CancelImport(); // a read still running gives way to this one
    g_PendingAddresses.RemoveAll();
    std::wstring& listPath = g_ProductIdentity.m_strListFilePath;
    // The file is read under its own name: lower-casing it first would miss
    // it on a case-sensitive file system. The caption shows it lower-cased.
    const std::wstring original = listPath;
    for (wchar_t& c : listPath)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (original.empty()) {
        m_pReadAhead.reset();
        return;
    }
    if (TakeReadAhead(original))
        return;
    std::string utf8;
    WideToUtf8(original.c_str(), utf8);
    struct stat st {};
    if (::stat(utf8.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !ReadsInline(original, static_cast<std::uint64_t>(st.st_size)) && GetSafeHwnd() != nullptr) {
        StartImport(original);
        return;
    }
    if (!ReadListFile(original, true)) {
        RestoreShownList();
        return;
    }
    StartLoadedSession();
}

void CDlg_Sort::RestoreShownList()
{
    // A list that could not be read changes nothing: the caption goes on
    // naming the list whose counts the window shows.
    g_ProductIdentity.m_strListFilePath = m_strShownList;
    if (GetSafeHwnd() != nullptr)
        ShowProgress();
}

void CDlg_Sort::StartLoadedSession()
{
    m_strShownList = g_ProductIdentity.m_strListFilePath;
    m_wndGrid.Reset();
    g_LookupEngine.StartSession();
    m_wndProgress.SetRange32(1, 100);
    SetButtons(false, true, false, false, false, FALSE);
}

void CDlg_Sort::StartImport(const std::wstring& path)
{
    for (std::size_t i = 0; i < std::size(kSorterButtonIds); ++i) {
        CWnd* pButton = GetDlgItem(static_cast<int>(kSorterButtonIds[i]));
        m_importButtons[i] = pButton != nullptr && pButton->IsWindowEnabled();
    }
    // Only Stop (which cancels the read) and Close stay.
    SetButtons(false, true, false, false, false, TRUE);
    m_wndProgress.SetRange32(0, 1000);
    m_wndProgress.SetPos(0);
    m_pImport = std::make_unique<CListImportJob>(path, GetSafeHwnd());
    OnImportProgress();
    m_pImport->Start();
}

void CDlg_Sort::OnImportProgress()
{
    if (!m_pImport)
        return;
    const int perMille = m_pImport->TakeProgress();
    m_wndProgress.SetPos(perMille);
    wchar_t head[64] = {};
    std::swprintf(head, 64, L"Quenmara -- Reading the list: %d%% -- (", perMille / 10);
    SetWindowText((std::wstring(head) + g_ProductIdentity.m_strListFilePath + L")").c_str());
}

void CDlg_Sort::OnImportDone()
{
    if (!m_pImport)
        return;
    std::unique_ptr<CListImportJob> job = std::move(m_pImport);
    const ListImportResult result = job->Finish();
    if (result == ListImportResult::Ok) {
        g_PendingAddresses.RemoveAll();
        g_PendingAddresses.TakeAllFrom(job->Addresses());
        StartLoadedSession();
        // The caption and the bar said how much was read: from now on they
        // show the session, not a finished read, until the next tick.
        ShowProgress();
        return;
    }
    SetButtons(m_importButtons[0], m_importButtons[1], m_importButtons[2], m_importButtons[3], m_importButtons[4],
               m_importButtons[5]);
    m_wndProgress.SetRange32(1, 100);
    m_wndProgress.SetPos(0);
    RestoreShownList();
    if (result == ListImportResult::Failed && !job->Message().empty())
        AppMessageBox(job->Message().c_str(), MB_OK);
}

bool CDlg_Sort::CancelImport()
{
    if (!m_pImport)
        return false;
    m_pImport.reset(); // stops the worker and waits for it; nothing it read stays
    if (GetSafeHwnd() != nullptr) {
        SetButtons(m_importButtons[0], m_importButtons[1], m_importButtons[2], m_importButtons[3], m_importButtons[4],
                   m_importButtons[5]);
        m_wndProgress.SetRange32(1, 100);
        m_wndProgress.SetPos(0);
        SetWindowText(L"Quenmara -- Please open email list");
    }
    return true;
}

bool CDlg_Sort::ChooseListFile(CString& strPath)
{
    return SelectFileToOpen(
        L"Email files(*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;)|*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;|", strPath);
}

void CDlg_Sort::OnOpen()
{
    CString strPath;
    if (!ChooseListFile(strPath))
        return;
    g_ProductIdentity.m_strListFilePath = strPath.GetString();
    Load();
}

void CDlg_Sort::OnStop()
{
    g_LookupEngine.StopEngine();
    SetButtons(true, false, true, true, true, TRUE);
}

void CDlg_Sort::OnClearAll()
{
    SetButtons(true, false, false, false, false, -1);
    g_ProductIdentity.m_strListFilePath.clear();
    m_strShownList.clear();
    m_pReadAhead.reset();
    g_PendingAddresses.RemoveAll();
    m_wndGrid.Reset();
}

void CDlg_Sort::OnSave()
{
    std::wstring tag;
    if (!PromptForTag(this, tag))
        return;
    std::string utf8;
    WideToUtf8(tag.c_str(), utf8);
    // A copy: the session keeps its results, so saving again inserts nothing.
    std::vector<STRUCT_RESULT_ROW> rows = SnapshotResultRows();
    int saved = 0;
    const bool ok = SaveEmails(rows, saved, utf8);
    ReloadBrowser();
    if (!ok) {
        VIZOShowAppMessageBox(StoreFailureText(L"The emails could not be saved to the email database").c_str(),
                              MB_OK);
        return;
    }
    wchar_t text[160] = {};
    std::swprintf(text, 160, L"[ %d ] emails have been saved succesfully! \r\nDuplicate emails have been removed!",
                  saved);
    VIZOShowAppMessageBox(text, MB_OK);
}

void CDlg_Sort::OnExportAll()
{
    m_wndGrid.ExportAll(this);
}

void CDlg_Sort::OnSessionCompleted()
{
    if (CDlg_Sort* pSorter = GetSorter()) {
        // A short session can end before the first tick: the question
        // stands over the final counts, not over an empty grid.
        pSorter->ShowProgress();
        pSorter->SetButtons(true, false, true, true, true, TRUE);
    }
    if (VIZOShowAppMessageBox(L"The sorter session is completed, do you want to save to email database?", 0x24) !=
        IDYES)
        return;
    // Asked while no sorter is open (it was closed meanwhile): nothing to save.
    if (CDlg_Sort* pSorter = GetSorter())
        pSorter->OnSave();
}

bool CDlg_Sort::PassCloseGuard()
{
    if (g_LookupEngine.IsActive()) {
        VIZOShowAppMessageBox(L"The task is running, please waiting for a while!", MB_OK);
        return false;
    }
    OnClearAll();
    if (g_pSorter == this)
        g_pSorter = nullptr;
    return true;
}

void CDlg_Sort::OnOK()
{
    if (PassCloseGuard())
        CVizoDialogEx::OnOK();
}

void CDlg_Sort::OnCancel()
{
    if (PassCloseGuard())
        CVizoDialogEx::OnCancel();
}

BOOL CDlg_Sort::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Stop while a list is read stops the read.
    if (LOWORD(wParam) == IDC_SORT_STOP && (HIWORD(wParam) == BN_CLICKED || lParam == 0) && CancelImport()) {
        RestoreShownList();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
        switch (LOWORD(wParam)) {
        case IDC_SORT_OPEN: OnOpen(); return TRUE;
        case IDC_SORT_SAVE: OnSave(); return TRUE;
        case IDC_SORT_CLEAR: OnClearAll(); return TRUE;
        case IDC_SORT_STOP: OnStop(); return TRUE;
        case IDC_SORT_EXPORT: OnExportAll(); return TRUE;
        default: break;
        }
    }
    return CVizoDialogEx::OnCommand(wParam, lParam);
}

LRESULT CDlg_Sort::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == PlatformCloseRequestMessage()) {
        // The program is asked to close (a signal, the end of the session):
        // a read or a sort stops as Stop stops it, so that the close guard
        // lets the window go at once. Not a box: the answer is 0.
        CancelImport();
        if (g_LookupEngine.IsActive())
            OnStop();
        return 0;
    }
    switch (message) {
    case WM_SIZE: {
        const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
        Layout();
        return result;
    }
    case WM_TIMER:
        if (wParam == TIMER_TICK) {
            if (!IsImporting()) // the caption shows the read meanwhile
                OnTick();
            return 0;
        }
        if (wParam == TIMER_FIRST_LOAD) {
            KillTimer(TIMER_FIRST_LOAD);
            Load();
            return 0;
        }
        break;
    case CListImportJob::WM_IMPORT_PROGRESS:
        if (m_pImport && m_pImport->Serial() == wParam)
            OnImportProgress();
        return 0;
    case CListImportJob::WM_IMPORT_DONE:
        // Only the running read's end counts: a cancelled one's may still
        // have been queued.
        if (m_pImport && m_pImport->Serial() == wParam)
            OnImportDone();
        else if (m_pReadAhead && m_pReadAhead->Serial() == wParam)
            m_bReadAheadDone = true;
        return 0;
    case WM_CLOSE:
        if (!PassCloseGuard())
            return 0;
        break;
    case WM_DESTROY:
        m_pImport.reset(); // a read still running is cancelled with the window
        m_pReadAhead.reset();
        // Whatever ends the window, the frame's completion handler must not
        // reach it afterwards.
        if (g_pSorter == this)
            g_pSorter = nullptr;
        m_bInitialised = false;
        break;
    default:
        break;
    }
    return CVizoDialogEx::WindowProc(message, wParam, lParam);
}
