/*
 * Runs one export from a modal dialog. OnOK asks for a file, copies the options, starts a timer
 * and hands a writer to a worker thread; timer ticks turn the writer's counters and messages into
 * progress. The worker's last act is to post WM_EXPORT_DONE, on which OnExportDone joins it and
 * reports the outcome. The next tick then closes the dialog, so a dialog serves a single run. A
 * joinable m_worker is what counts as exporting.
 */
#include "Dlg_Export.h"

#include "AppMessageBox.h"
#include "BrowserResources.h"
#include "DataExchange.h"
#include "TextUtils.h"
#include "DesktopOpen.h"
#include "VizoDesktopUtils.h"
#include "VizoDialogServices.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kExportTimer = 0;

const wchar_t kExportFailedText[] = L"The emails could not be exported to the selected file!";

} // namespace

CDlg_Export::CDlg_Export(CWnd* pParent) : CVizoDialogEx(IDD, pParent)
{
    RegisterBrowserResources();
    EnableVisualManagerStyle(TRUE, TRUE);
}

CDlg_Export::~CDlg_Export()
{
    // Destroying a joinable std::thread ends the program. The join also comes before m_writer is
    // destroyed, which the worker uses through a bare pointer.
    if (m_worker.joinable())
        m_worker.join();
}

bool CDlg_Export::ChooseFile(CString& strPath)
{
    CString strName;
    return SelectFileToSave(m_nFileType == 1 ? L"csv" : L"txt", strPath, strName);
}

bool CDlg_Export::AskToOpen()
{
    // Anything but No counts as consent to open the file.
    return VIZOShowMessageBox(this, L"Exporting is completed. Do you want to open the file now?", L"Message",
                              MB_YESNO) != IDNO;
}

void CDlg_Export::OpenFile(const CString& strPath)
{
    OpenWithDesktop(strPath);
}

void CDlg_Export::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, 1022, m_groupBox);
    DDX_Control(pDX, 1017, m_chkAll);
    DDX_Control(pDX, 1018, m_chkEmail);
    DDX_Control(pDX, 1020, m_chkType);
    DDX_Control(pDX, 1023, m_chkExchanger);
    DDX_Control(pDX, 1019, m_progress);
    DDX_Control(pDX, 1002, m_staticText);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CDlg_Export::OnInitDialog()
{
    CVizoDialogEx::OnInitDialog();
    // The address is part of every export, so its box is ticked and locked.
    m_chkEmail.SetCheck(BST_CHECKED);
    m_chkEmail.EnableWindow(FALSE);
    m_progress.SetRange(1, 100);
    // Every stored row is written, so that is the total to announce; the
    // opener's browser count stands only when the table cannot be counted.
    const int stored = CEmailExportWriter::CountStoredEmails();
    // A negative count means that the table could not be counted; zero is a real count and
    // replaces the opener's figure.
    if (stored >= 0)
        m_nTotal = stored;
    CString text;
    text.Format(L"Total number of email: %d", m_nTotal);
    m_staticText.SetWindowText(text);
    // Layout does nothing until this is set, because earlier WM_SIZE messages can find the
    // controls not yet attached.
    m_bInitialised = true;
    Layout();
    return TRUE;
}

void CDlg_Export::OnAll()
{
    // Type and exchanger follow the box for all; the email box stays as it is.
    const int state = m_chkAll.GetCheck();
    m_chkType.SetCheck(state);
    m_chkExchanger.SetCheck(state);
}

// Stacks the rows from top to bottom, each placed from the measured size of the one before, then
// fits the frame and the dialog around them. rc is reused on the way: it holds the progress bar,
// then the text, then the OK button, so the order of the measurements matters.
void CDlg_Export::Layout()
{
    if (!m_bInitialised)
        return;
    CVizoButton* boxes[] = {&m_chkAll, &m_chkEmail, &m_chkType, &m_chkExchanger};
    int x = 30;
    int lineBottom = 40;
    for (CVizoButton* box : boxes) {
        const CSize size = box->SizeToContent(TRUE);
        box->SetWindowPos(nullptr, x, 40, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        x += size.cx + 20;
        // The tallest box sets the line's bottom: heights of 18 and 22 give 62, and the progress
        // bar starts at 82.
        lineBottom = std::max(lineBottom, 40 + static_cast<int>(size.cy));
    }
    CRect rc;
    m_progress.GetWindowRect(&rc);
    const int progressTop = lineBottom + 20;
    m_progress.SetWindowPos(nullptr, 30, progressTop, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int textTop = progressTop + rc.Height() + 20;
    m_staticText.GetWindowRect(&rc);
    m_staticText.SetWindowPos(nullptr, 30, textTop, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int groupRight = 30 + rc.Width() + 150;
    const int groupBottom = textTop + rc.Height() + 20;
    m_groupBox.SetWindowPos(nullptr, 10, 10, groupRight - 10, groupBottom - 10, SWP_NOZORDER | SWP_NOACTIVATE);
    m_btnOK.GetWindowRect(&rc);
    const int buttonTop = groupBottom + 25;
    m_btnOK.SetWindowPos(nullptr, 30, buttonTop, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcCancel;
    m_btnCancel.GetWindowRect(&rcCancel);
    m_btnCancel.SetWindowPos(nullptr, 30 + rc.Width() + 15, buttonTop, rcCancel.Width(), rcCancel.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // The dialog follows its contents; the flag keeps its WM_SIZE from
    // laying out again.
    m_bInitialised = false;
    SetWindowPos(nullptr, 0, 0, groupRight + 20, buttonTop + rc.Height() + 100,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    CenterWindow();
    m_bInitialised = true;
}

// The email box is left out of the list, since it must stay disabled whatever bEnable says.
void CDlg_Export::SetButtonsEnabled(BOOL bEnable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_btnOK), static_cast<CWnd*>(&m_btnCancel),
                          static_cast<CWnd*>(&m_chkAll), static_cast<CWnd*>(&m_chkType),
                          static_cast<CWnd*>(&m_chkExchanger)})
        control->EnableWindow(bEnable);
    // The close box and Escape reach OnCancel, which refuses while exporting.
}

void CDlg_Export::OnOK()
{
    // m_bFinished covers the time between the end of the worker and the tick that closes the
    // dialog, when no thread is joinable any more.
    if (IsExporting() || m_bFinished)
        return;
    if (!UpdateData(TRUE))
        return;
    CString strPath;
    if (!ChooseFile(strPath))
        return;
    m_strFilePath = strPath;

    // The worker gets copies of everything it needs: it reads no control.
    EXPORT_OPTIONS options;
    options.type = m_nFileType == 1 ? ExportFileType::csv : ExportFileType::text;
    options.withType = m_chkType.GetCheck() == BST_CHECKED;
    options.withExchanger = m_chkExchanger.GetCheck() == BST_CHECKED;
    m_writer = std::make_unique<CEmailExportWriter>();
    m_writer->m_nTotal = m_nTotal;
    SetButtonsEnabled(FALSE);
    SetTimer(kExportTimer, 300, nullptr);

    // The worker borrows this pointer, so m_writer must not be reset or replaced before the join.
    CEmailExportWriter* writer = m_writer.get();
    const std::wstring path(static_cast<LPCWSTR>(m_strFilePath));
    // The handle is read here so that the worker never touches the dialog object.
    const HWND hWnd = GetSafeHwnd();
    m_worker = std::thread([writer, path, options, hWnd] {
        const ExportStatus status = writer->Write(path, options);
        ::PostMessageW(hWnd, WM_EXPORT_DONE, static_cast<WPARAM>(status), 0);
    });
}

void CDlg_Export::OnCancel()
{
    // Closing now would take the window away from under the worker's final message.
    if (IsExporting())
        return;
    CVizoDialogEx::OnCancel();
}

void CDlg_Export::OnExportDone(ExportStatus status)
{
    // Joining first ends the exporting state and guarantees that the worker has finished with the
    // writer before its error code is read.
    if (m_worker.joinable())
        m_worker.join();
    if (status == ExportStatus::succeeded) {
        if (AskToOpen())
            OpenFile(m_strFilePath);
    } else {
        // The file and the cause are named when the system gave one.
        const int error = m_writer ? m_writer->m_nLastError : 0;
        const std::wstring file = L" \"" + std::wstring(m_strFilePath.GetString()) + L"\": ";
        std::wstring text;
        if (status == ExportStatus::createFailed)
            text = error != 0 ? L"Failed to create the selected file" + file + DescribeFileError(error) + L"."
                              : std::wstring(L"Failed to create the selected file!");
        else if (status == ExportStatus::writeFailed && error != 0)
            text = L"The emails could not be exported to the selected file" + file + DescribeFileError(error) + L".";
        else
            text = kExportFailedText;
        VIZOShowAppMessageBox(text.c_str());
    }
    // Set last: the message boxes above keep dispatching timer messages, and a tick that saw the
    // flag would close the dialog beneath them.
    m_bFinished = true;
}

void CDlg_Export::OnTimerTick()
{
    if (!m_writer)
        return;
    if (m_bFinished) {
        m_bFinished = false;
        KillTimer(kExportTimer);
        m_writer->m_messages.RemoveAll();
        // The base version is called directly, as the run is over and the check in OnCancel is not
        // needed.
        CVizoDialogEx::OnCancel();
        return;
    }
    STRUCT_TEXT text;
    // One waiting message is shown and the others are dropped, so the text does not fall behind
    // the export.
    if (m_writer->m_messages.PopFront(text)) {
        // The buffer is terminated by force before it is read as a string.
        text.text[sizeof text.text - 1] = '\0';
        std::wstring wide;
        Utf8ToWide(text.text, wide);
        m_staticText.SetWindowText(wide.c_str());
        m_writer->m_messages.RemoveAll();
    }
    const int total = m_writer->m_nTotal.load();
    int position = 0;
    // An empty table would divide by zero. With 150 of 600 rows written the position is 25; the
    // clamp holds it at 100 should more rows be written than were counted.
    if (total > 0)
        position = static_cast<int>(static_cast<float>(m_writer->m_nExported.load()) / static_cast<float>(total) * 100.0f);
    m_progress.SetPos(std::clamp(position, 0, 100));
}

LRESULT CDlg_Export::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kExportTimer) {
            OnTimerTick();
            return 0;
        }
        break;
    case WM_EXPORT_DONE:
        OnExportDone(static_cast<ExportStatus>(wParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == 1017 && HIWORD(wParam) == BN_CLICKED) {
            OnAll();
            return 0;
        }
        break;
    case WM_SIZE: {
        // The base class sizes the dialog first, and Layout then places the controls.
        const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
        Layout();
        return result;
    }
    default:
        break;
    }
    return CVizoDialogEx::WindowProc(message, wParam, lParam);
}
