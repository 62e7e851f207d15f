/*
 * Shows the stored emails page by page, with filters, and keeps the grid, the paging boxes and the
 * loader in step. User actions set the page, page size or filters and end in StartLoad, which
 * hands a self-contained request to m_loader. The load thread posts WM_BROWSE_LOAD_DONE back, and
 * OnLoadDone takes the result, fills the grid and refreshes the paging text. Apart from that
 * notice everything here runs on the user-interface thread. WM_DESTROY must stop the loader and
 * clear the hooks, because the reload hook holds a pointer to this dialog.
 */
#include "Dlg_Mail_List.h"

#include "BrowserResources.h"
#include "EmailDatabase.h"
#include "EngineGlobals.h"
#include "ProviderGroups.h"
#include "SettingsStore.h"
#include "SqlStatement.h"
#include "TextUtils.h"
#include "AppLooks.h"
#include "AppUiHooks.h"
#include "Dlg_SetTag.h"
#include "VizoGridCtrlCorvane.h"
#include "VizoGridItem.h"
#include "VizoGridRow.h"

#include "DataExchange.h"
#include "Resources.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT_PTR kLoadTimer = 0;
constexpr UINT kGridId = 1;
constexpr int kRowsPerPageSetting = 101;

// The browser constructed last, or null; GetBrowser hands it to the shell's commands.
CDlg_Mail_List* g_pMailListBrowser = nullptr;

CString MailListWide(const std::string& utf8)
{
    if (utf8.empty())
        return CString();
    std::wstring wide;
    Utf8ToWide(utf8.c_str(), wide);
    return CString(wide.c_str());
}

std::string MailListUtf8(const CString& text)
{
    std::string utf8;
    WideToUtf8(static_cast<LPCWSTR>(text), utf8);
    return utf8;
}

// An unticked picker gives an empty string, which the request reads as no bound. 5 March 2024 with
// L"23:59:59" gives "2024-03-05 23:59:59", so the end day is included whole.
std::string MailListDateBound(CVizoDateTimeCtrl& picker, const wchar_t* timeOfDay)
{
    if (!picker.IsChecked())
        return std::string();
    const COleDateTime date(picker.GetDate());
    return MailListUtf8(date.Format(L"%Y-%m-%d ") + timeOfDay);
}

// The widest of the texts in the window's own font.
int MailListTextWidth(CWnd& wnd, const std::vector<CString>& texts)
{
    CClientDC dc(&wnd);
    // A window that was never given a font answers null; the stock font stands in for the
    // measurement.
    HFONT hFont = reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The earlier font is kept so that it can be selected back before the device context is
    // released.
    const HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
    int width = 0;
    for (const CString& text : texts)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(text).cx));
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return width;
}

} // namespace

// The loader begins without a notification, because the window handle it has to post to does not
// exist until OnInitDialog.
CDlg_Mail_List::CDlg_Mail_List(CWnd* pParent)
    : CVizoDialogEx(IDD, pParent), m_loader(nullptr)
{
    RegisterBrowserResources();
    EnableVisualManagerStyle(TRUE, TRUE);
    g_pMailListBrowser = this;
}

CDlg_Mail_List::~CDlg_Mail_List()
{
    // Repeats the stop made in WM_DESTROY for a dialog that never had a window; a second Stop
    // finds nothing left to do.
    m_loader.Stop();
    // A browser constructed later may have taken the pointer over, and it must keep it.
    if (g_pMailListBrowser == this)
        g_pMailListBrowser = nullptr;
}

void CDlg_Mail_List::PostNcDestroy()
{
    CVizoDialogEx::PostNcDestroy();
    // Must stay the last statement, as no member may be touched afterwards.
    if (m_bAutoDelete)
        delete this;
}

CDlg_Mail_List* CDlg_Mail_List::GetBrowser()
{
    return g_pMailListBrowser;
}

// Counts below 2 take the singular, zero included: 1 and 1 give "  1 row / 1 page  ", 2500 and 3
// give "  2500 rows / 3 pages  ".
CString CDlg_Mail_List::FormatPagingText(int rowCount, int pageCount)
{
    CString text;
    text.Format(L"  %d %s / %d %s  ", rowCount, rowCount < 2 ? L"row" : L"rows", pageCount,
                pageCount < 2 ? L"page" : L"pages");
    return text;
}

int CDlg_Mail_List::PageSizeIndexFromSetting(const std::string& value)
{
    // Every value but "1", a setting never stored included, falls back to the first page size.
    return value == "1" ? 1 : 0;
}

// Several boxes are bound twice, once as a control and once as a value. UpdateData(TRUE) therefore
// refreshes the search, page, status, type and tag strings together, which TakeControls relies on.
void CDlg_Mail_List::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, 1004, m_editSearch);
    DDX_Control(pDX, 1005, m_btnSearch);
    DDX_Control(pDX, 1040, m_comboRowsPerPage);
    DDX_Control(pDX, 1006, m_btnFirst);
    DDX_Control(pDX, 1009, m_btnPrev);
    DDX_Control(pDX, 1008, m_btnNext);
    DDX_Control(pDX, 1007, m_btnLast);
    DDX_Control(pDX, 1041, m_editPage);
    DDX_Control(pDX, 1042, m_editStatus);
    DDX_Control(pDX, 1010, m_comboType);
    DDX_Control(pDX, 1011, m_comboTag);
    DDX_Control(pDX, 1075, m_dateStart);
    DDX_Control(pDX, 1076, m_dateEnd);
    DDX_Text(pDX, 1004, m_strSearch);
    DDX_Text(pDX, 1041, m_nPageNumber);
    DDX_Text(pDX, 1042, m_strStatus);
    DDX_CBString(pDX, 1010, m_strType);
    DDX_CBString(pDX, 1011, m_strTag);
}

BOOL CDlg_Mail_List::OnInitDialog()
{
    CVizoDialogEx::OnInitDialog();
    // The load thread ends every load with its own completion, which carries
    // the generation; the engine's bare rows-ready and recounted messages
    // could not tell a stale load from the latest, so they are not forwarded.
    SetBrowserPostHook([](UINT, WPARAM, LPARAM) {});
    const HWND hWnd = GetSafeHwnd();
    // The notification runs on the load thread, so it captures the handle alone and posts; the
    // dialog's members are left to the user-interface thread.
    m_loader.SetNotify([hWnd](unsigned generation) { ::PostMessageW(hWnd, WM_BROWSE_LOAD_DONE, generation, 0); });

    // The grid's delete and tag commands, and the sorter's save, reload
    // through these.
    SetBrowserReload([this] { Reload(); });
    CDlg_SetTag::InstallPrompt();

    m_editSearch.SetPrompt(L"Enter email/exchanger to search ");
    m_editSearch.SetFocus();

    for (CVizoDateTimeCtrlEx* picker : {&m_dateStart, &m_dateEnd}) {
        picker->m_monthFormat = 2;
        const UINT flags = CVizoDateTimeCtrl::DTM_DATE | CVizoDateTimeCtrl::DTM_DROPCALENDAR |
                           CVizoDateTimeCtrl::DTM_TIME24H | CVizoDateTimeCtrl::DTM_CHECKBOX;
        // The second set adds the flags that are to be off, the ticked state among them, so that
        // the dates do not filter until the user ticks them.
        const UINT all = flags | CVizoDateTimeCtrl::DTM_SPIN | CVizoDateTimeCtrl::DTM_TIME |
                         CVizoDateTimeCtrl::DTM_CHECKED | CVizoDateTimeCtrl::DTM_SECONDS;
        picker->SetState(flags, all);
    }
    m_dateStart.SetUncheckedText(L"Start Date");
    m_dateEnd.SetUncheckedText(L"End Date");

    m_btnSearch.SetTooltip(L"Click here to search !");
    m_btnSearch.SetImageByID(341);
    m_btnSearch.SetFaceColor(RGB(250, 170, 20));
    m_btnSearch.SizeToContent();

    SetUpGrid();
    SetUpRowsPerPage();
    SetUpTypeBox();
    // Ticks once a second for as long as the window lives; OnTimerTick ignores those outside a
    // load.
    SetTimer(kLoadTimer, 1000, nullptr);
    // Layout returns early until this is set, so it comes after the grid and the boxes are ready.
    m_bInitialised = true;
    Layout();
    return FALSE; // the focus is in the search box
}

void CDlg_Mail_List::SetUpGrid()
{
    // Without the image list no grid is made. The dialog still works, which is why m_pGrid is
    // tested wherever it is used.
    if (!m_imagesGroups.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1))
        return;
    for (int i = 0; i < PROVIDER_GROUP_COUNT; ++i) {
        CBitmap bitmap;
        // Bitmap 5000 + i is added in the order of i, and FillGrid picks the image at group id
        // minus 1: id 1 shows image 0, from resource 5000.
        LPCWSTR name = MAKEINTRESOURCEW(5000 + i);
        if (bitmap.Attach(::LoadBitmapW(PlatformFindResourceHandle(name, RT_BITMAP), name)))
            m_imagesGroups.Add(&bitmap, RGB(255, 255, 255));
    }
    m_pGrid = std::make_unique<CVizoGridCtrlCorvane>();
    if (!m_pGrid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 100, 100), this, kGridId)) {
        // Dropped at once, so that a non-null m_pGrid stands for a grid whose window was created.
        m_pGrid.reset();
        return;
    }
    m_pGrid->SetImageList(&m_imagesGroups);
    // FillGrid builds its five texts in this column order; a change here needs the same change
    // there.
    m_pGrid->InsertColumn(0, L"Email", 260);
    m_pGrid->InsertColumn(1, L"Created at", 180);
    m_pGrid->InsertColumn(2, L"Tag", 150);
    m_pGrid->InsertColumn(3, L"Email type", 100);
    m_pGrid->InsertColumn(4, L"Exchanger", 600, -1, TRUE);
    // The time and the group name have a known longest text: those columns
    // take its width (with the group's icon) and keep it, and the address
    // and the host list share what is left, so no group name is cut.
    std::vector<CString> names{L"Email type"};
    for (const STRUCT_PROVIDER& group : SnapshotProviderGroups(false))
        names.push_back(MailListWide(group.name));
    const int cellMargins = 20; // the cell's text margins and the grid lines, with room to spare
    // The icon takes 16 and its gap 4: a widest name of 90 pixels makes the column 130 wide.
    const int typeWidth = MailListTextWidth(*m_pGrid, names) + 16 + 4 + cellMargins;
    // The row of eights stands for any time in the format that FillGrid writes; its other text and
    // the heading are measured too, so the widest one counts.
    const int timeWidth = MailListTextWidth(*m_pGrid, {L"8888-88-88 88:88:88", L"Invalid DateTime", L"Created at"}) +
                          cellMargins;
    m_pGrid->SetColumnWidth(1, timeWidth);
    m_pGrid->SetColumnWidth(3, typeWidth);
    m_pGrid->GetColumnsInfo().SetColumnWidthFixed(1, TRUE);
    m_pGrid->GetColumnsInfo().SetColumnWidthFixed(3, TRUE);
    m_pGrid->EnableColumnAutoSize(TRUE);
    m_pGrid->EnableRowHeader(TRUE, 8, 80);
    m_pGrid->ShowWindow(SW_SHOW);
    // Registers the bare pointer for changes of look; WM_DESTROY takes it out again before the
    // grid is destroyed.
    AddLookGrid(m_pGrid.get());
}

void CDlg_Mail_List::SetUpRowsPerPage()
{
    // Entries follow kPageSizes, so the selected index serves both as the array index and as the
    // stored setting.
    for (int size : kPageSizes) {
        CString item;
        item.Format(L"%d rows / page", size);
        m_comboRowsPerPage.AddString(item);
    }
    m_comboRowsPerPage.SetPrompt(L"Select row count per page here");
    // As wide as its longest item and the drop-down button.
    {
        std::vector<CString> items;
        for (int i = 0; i < m_comboRowsPerPage.GetCount(); ++i) {
            CString item;
            m_comboRowsPerPage.GetLBText(i, item);
            items.push_back(item);
        }
        CRect rect;
        m_comboRowsPerPage.GetWindowRect(&rect);
        // Texts up to 110 pixels wide with a 17 pixel button need 143. The box is only ever
        // widened, never narrowed.
        const int needed = MailListTextWidth(m_comboRowsPerPage, items) + ::GetSystemMetrics(SM_CXVSCROLL) + 16;
        if (rect.Width() < needed)
            m_comboRowsPerPage.SetWindowPos(nullptr, 0, 0, needed, rect.Height(),
                                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Selecting in code sends no CBN_SELCHANGE, so restoring the setting starts no load; the page
    // size has to be copied by hand.
    const int index = PageSizeIndexFromSetting(GetSetting(kRowsPerPageSetting));
    m_comboRowsPerPage.SetCurSel(index);
    m_nRowsPerPage = kPageSizes[index];

    const std::pair<CVizoButton*, UINT> buttons[] = {
        {&m_btnFirst, 347}, {&m_btnPrev, 350}, {&m_btnNext, 349}, {&m_btnLast, 348}};
    for (const auto& [button, image] : buttons) {
        button->SetImageByID(image);
        button->SetWindowText(L"");
        button->SizeToContent();
    }
    UpdatePagingText();
}

void CDlg_Mail_List::SetUpTypeBox()
{
    // Entry 0 means no filter: TakeControls reads the type only for a selection above 0.
    m_comboType.AddString(L"[All email types]");
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(false);
    for (const STRUCT_PROVIDER& group : groups)
        m_comboType.AddString(MailListWide(group.name));
    m_comboType.SetPrompt(L"Select email account type here");
    if (m_comboType.SetItemImages(353, 16)) {
        m_comboType.SetItemImage(0, 0);
        // The entry for all types shifts the groups by one, so group k sits at entry k + 1.
        for (std::size_t k = 0; k < groups.size(); ++k)
            m_comboType.SetItemImage(static_cast<int>(k + 1), groups[k].id);
    }
    m_comboType.SetCurSel(0);
}

void CDlg_Mail_List::RebuildTagBox()
{
    // A reload can be asked for while the box has no window.
    if (!m_comboTag.GetSafeHwnd())
        return;
    m_comboTag.ResetContent();
    m_comboTag.AddString(L"[All tags]");
    m_comboTag.SetPrompt(L"Select tag here");
    const bool images = m_comboTag.SetItemImages(364, 16);
    if (images)
        m_comboTag.SetItemImage(0, 0);
    // If the lock is refused, the box keeps its single entry and the current tag filter stays in
    // force.
    if (!g_EmailDatabase.Lock(true))
        return;
    {
        // The inner block ends the statement before the database is unlocked.
        CSqlStatement select("select distinct tag from email_list order by tag",
                             g_EmailDatabase.GetDatabase().GetHandle());
        if (select.IsPrepared()) {
            // The box shows the tag that the list is filtered by, while that
            // tag is still stored.
            int filtered = 0;
            std::string tag;
            while (select.NextRow()) {
                select.GetTextAt(0, tag);
                // The index comes from AddString and not from a counter, so image and selection go
                // to the entry really added.
                const int index = m_comboTag.AddString(MailListWide(tag));
                if (images)
                    m_comboTag.SetItemImage(index, 0);
                if (filtered == 0 && !m_filters.tag.empty() && tag == m_filters.tag)
                    filtered = index;
            }
            m_comboTag.SetCurSel(filtered);
            // A tag that no row has any more filters nothing: the list shows
            // every tag, as the box does.
            if (filtered == 0)
                m_filters.tag.clear();
        }
    }
    g_EmailDatabase.Unlock();
}

// Refreshes the same query after the stored rows changed. The view is saved together with its page
// number, because the rows may shrink so far that another page comes back; OnLoadDone then drops
// the saved view instead of applying it to the wrong rows.
void CDlg_Mail_List::Reload()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd()) {
        m_pKeptView = std::make_unique<CVizoGridCtrlCorvane::VIEW_STATE>(m_pGrid->SaveView());
        m_nKeptViewPage = m_nCurrentPage;
    }
    // The tag box first: it decides whether the tag filter still stands.
    RebuildTagBox();
    StartLoadWithRecount();
}

// Copies the paging state into the grid and the two boxes. The grid gets its copy even when the
// dialog has no window.
void CDlg_Mail_List::UpdatePagingText()
{
    m_strStatus = FormatPagingText(m_nRowCount, m_nPageCount);
    m_nPageNumber = m_nCurrentPage;
    if (m_pGrid) {
        m_pGrid->m_nCurrentPage = m_nCurrentPage;
        m_pGrid->m_nPageCount = m_nPageCount;
        m_pGrid->m_nRowCount = m_nRowCount;
        m_pGrid->m_nRowsPerPage = m_nRowsPerPage;
    }
    if (!GetSafeHwnd())
        return;
    // Only the paging boxes: text being typed into the search box stays.
    m_editStatus.SetWindowText(m_strStatus);
    CString page;
    page.Format(L"%d", m_nPageNumber);
    m_editPage.SetWindowText(page);
    // The posted WM_SIZE runs Layout once the current message is done. Its zero size does no harm
    // there, since Layout asks for the client area itself.
    PostMessage(WM_SIZE, 0, 0);
}

void CDlg_Mail_List::TakeControls()
{
    m_pKeptView.reset(); // another query: the view starts at its top
    UpdateData(TRUE); // a bad page number is reported by the check; the old one stays
    // Entry 0 and no selection (-1) both give an empty string, which means any type; the tag works
    // the same way.
    m_filters.type = m_comboType.GetCurSel() > 0 ? MailListUtf8(m_strType) : std::string();
    m_filters.tag = m_comboTag.GetCurSel() > 0 ? MailListUtf8(m_strTag) : std::string();
    m_filters.start = MailListDateBound(m_dateStart, L"00:00:00");
    m_filters.end = MailListDateBound(m_dateEnd, L"23:59:59");
    m_filters.search = MailListUtf8(m_strSearch);
}

void CDlg_Mail_List::StartLoadWithRecount()
{
    // Stays set until a recount succeeds or a paging command clears it, so a plain reload after a
    // failed count asks for the count again.
    m_bRecount = 1;
    StartLoad();
}

void CDlg_Mail_List::StartLoad()
{
    // Starts from the filters last taken from the controls and not from what the controls show
    // now, so paging stays within the same query. The paging fields are then overwritten, and the
    // loader assigns the generation.
    BROWSE_REQUEST request = m_filters;
    request.rowsPerPage = m_nRowsPerPage;
    request.page = m_nCurrentPage;
    request.total = m_nRowCount;
    request.pageCount = m_nPageCount;
    request.recount = m_bRecount != 0;
    m_bLoading = 1;
    // During a running load this request waits, and it replaces one that was already waiting.
    m_loader.Start(std::move(request));
}

void CDlg_Mail_List::OnSearch()
{
    TakeControls();
    StartLoadWithRecount();
}

void CDlg_Mail_List::OnRowsPerPage()
{
    TakeControls();
    // No selection (-1) becomes 0, which keeps the array index within range.
    const int index = std::clamp(m_comboRowsPerPage.GetCurSel(), 0, 1);
    m_nRowsPerPage = kPageSizes[index];
    SetSetting(kRowsPerPageSetting, Format("{0}", index));
    // The old page number would point at other rows under the new size.
    m_nCurrentPage = 1;
    StartLoadWithRecount();
}

// The number may lie outside the known pages, such as 0 from the previous button on page 1;
// OnLoadDone adopts the page that the load reports back.
void CDlg_Mail_List::OnPage(int page)
{
    m_pKeptView.reset();
    m_nCurrentPage = page;
    m_bRecount = 0;
    StartLoad();
}

// Unlike OnPage this reads the controls, because the page number is typed into one of them;
// changed filters are taken along, but the rows are not counted again.
void CDlg_Mail_List::OnPageTyped()
{
    TakeControls();
    m_nCurrentPage = m_nPageNumber;
    m_bRecount = 0;
    StartLoad();
}

void CDlg_Mail_List::OnLoadDone(unsigned generation)
{
    BROWSE_COMPLETION completion;
    // The loading flag is left set here, so the row count goes on showing for the load that
    // follows.
    if (!m_loader.Finish(generation, completion))
        return; // a newer request is on its way
    m_bLoading = 0;
    // A load can fail after its count succeeded; the new page and counts are kept even then.
    if (completion.succeeded || completion.recounted) {
        m_nCurrentPage = completion.page;
        if (completion.recounted) {
            m_bRecount = 0;
            m_nRowCount = completion.total;
            m_nPageCount = completion.pageCount;
        }
    }
    // The query reads the page before it counts: a recount that pulled the
    // page back (fewer rows after a search, delete or tag) read a page past
    // the end. Read the page the count settled on.
    if (completion.succeeded && completion.recounted && completion.page >= 1 &&
        completion.page < completion.requestedPage) {
        // With page 5 requested and 3 pages left, page 3 is read now. Recounting is off, so the
        // second load cannot enter this branch again.
        m_bRecount = 0;
        StartLoad();
        return;
    }
    if (completion.succeeded) {
        FillGrid(completion.rows);
        // The scroll position and selection of another page would not fit these rows.
        if (m_pKeptView && m_pGrid && m_nCurrentPage == m_nKeptViewPage)
            m_pGrid->RestoreView(*m_pKeptView);
        m_pKeptView.reset();
    }
    // Also after a failure: the loading count gives way to the last counts.
    UpdatePagingText();
}

// Replaces all rows of the grid with one loaded page. The provider groups are copied once before
// the loop, so every row is matched against the same list.
void CDlg_Mail_List::FillGrid(const std::vector<STRUCT_EMAIL>& rows)
{
    if (!m_pGrid)
        return;
    m_pGrid->RemoveAll();
    const std::vector<STRUCT_PROVIDER> groups = SnapshotProviderGroups(false);
    for (const STRUCT_EMAIL& record : rows) {
        CVizoGridRow* row = m_pGrid->CreateRowWithItems(5);
        CString when;
        if (record.addtime.m_status == ENGINE_DATE::valid)
            when = COleDateTime(record.addtime.m_dt).Format(L"%Y-%m-%d %H:%M:%S");
        else
            when = L"Invalid DateTime";
        const CString texts[5] = {MailListWide(record.email), when, MailListWide(record.tag),
                                  MailListWide(record.mxname), MailListWide(record.mx)};
        for (int c = 0; c < 5; ++c) {
            row->GetItem(c)->SetValue(COleVariant(static_cast<LPCWSTR>(texts[c])), FALSE);
            // Only the address cell can be opened for editing.
            row->GetItem(c)->AllowEdit(c == 0);
        }
        for (const STRUCT_PROVIDER& group : groups) {
            // The group is found by name, and its id gives the image; a row whose name matches no
            // group keeps its text without an icon.
            if (group.name == record.mxname) {
                row->GetItem(3)->SetImage(group.id - 1, FALSE);
                break;
            }
        }
        // Ties the grid row to its database record, whatever order the rows are shown in.
        row->SetData(static_cast<DWORD_PTR>(record.eid));
        m_pGrid->AddRow(row, FALSE);
    }
    // One layout after the loop serves all the rows that were added with FALSE.
    m_pGrid->AdjustLayout();
}

void CDlg_Mail_List::OnTimerTick()
{
    if (!m_bLoading)
        return;
    // The load thread fills g_BrowserRows until OnLoadDone empties it through Finish, so its size
    // shows the progress of the load.
    m_strStatus.Format(L"  %d rows loaded  ", static_cast<int>(g_BrowserRows.GetCount()));
    m_editStatus.SetWindowText(m_strStatus);
}

// Places the filters in a line at the top, the paging controls at the bottom and the grid in what
// is left. Sizes are read from the controls themselves, so a box widened during setup pushes its
// neighbours along.
void CDlg_Mail_List::Layout()
{
    if (!m_bInitialised)
        return;
    CRect client;
    GetClientRect(&client);
    auto sizeOf = [](CWnd& control) {
        CRect rc;
        control.GetWindowRect(&rc);
        return rc.Size();
    };
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    int x = 5;
    for (CWnd* control : {static_cast<CWnd*>(&m_comboType), static_cast<CWnd*>(&m_comboTag),
                          static_cast<CWnd*>(&m_dateStart), static_cast<CWnd*>(&m_dateEnd)}) {
        const CSize size = sizeOf(*control);
        control->SetWindowPos(nullptr, x, client.top + 5, size.cx, size.cy, flags);
        x += size.cx + 2;
    }
    const CSize search = sizeOf(m_editSearch);
    // With a client width of 1200 and x at 700 the search box gets 370, which leaves 125 for the
    // button at 1075. When nothing is left, it keeps its present width and may run past the edge.
    int searchWidth = client.right - 130 - x;
    if (searchWidth < 1)
        searchWidth = search.cx;
    m_editSearch.SetWindowPos(nullptr, x, 5, searchWidth, search.cy, flags);
    const int buttonLeft = x + searchWidth + 5;
    m_btnSearch.SetWindowPos(nullptr, buttonLeft, 4, std::max(1, static_cast<int>(client.right) - buttonLeft),
                             search.cy + 2, flags);
    const int gridTop = 4 + search.cy + 2 + 5;
    // Keeps 40 pixels for the paging row, and at least one pixel of grid in a very low window.
    const int gridBottom = std::max(gridTop + 1, static_cast<int>(client.bottom) - 40);
    if (m_pGrid)
        m_pGrid->SetWindowPos(nullptr, 0, gridTop, client.Width(), gridBottom - gridTop, flags);

    const int rowTop = gridBottom + 5;
    const CSize rows = sizeOf(m_comboRowsPerPage);
    m_comboRowsPerPage.SetWindowPos(nullptr, client.left, rowTop, rows.cx, rows.cy, flags);
    x = client.left + rows.cx;
    for (CWnd* control : {static_cast<CWnd*>(&m_btnFirst), static_cast<CWnd*>(&m_btnPrev),
                          static_cast<CWnd*>(&m_editPage), static_cast<CWnd*>(&m_btnNext),
                          static_cast<CWnd*>(&m_btnLast)}) {
        x += 2;
        const CSize size = sizeOf(*control);
        // Buttons and page box take the height of the rows-per-page box, so the row lines up.
        control->SetWindowPos(nullptr, x, rowTop, size.cx, rows.cy, flags);
        x += size.cx;
    }
    const CSize status = sizeOf(m_editStatus);
    m_editStatus.SetWindowPos(nullptr, x + 8, rowTop, status.cx, rows.cy, flags);
}

BOOL CDlg_Mail_List::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the page box must be caught before the dialog handles it as its default button;
    // TRUE marks it as consumed.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        // The parent is compared as well, since a control in another window may carry the same id.
        if (focus != nullptr && ::GetDlgCtrlID(focus) == 1041 && ::GetParent(focus) == GetSafeHwnd()) {
            OnPageTyped();
            return TRUE;
        }
    }
    return CVizoDialogEx::PreTranslateMessage(pMsg);
}

LRESULT CDlg_Mail_List::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_BROWSE_LOAD_DONE:
        OnLoadDone(static_cast<unsigned>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kLoadTimer) {
            OnTimerTick();
            return 0;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
        Layout();
        return result;
    }
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (code == BN_CLICKED) {
            switch (id) {
            case 1005: OnSearch(); return 0;
            case 1006: OnPage(1); return 0;
            // The target page comes from the last finished load, so clicks made during a load do
            // not add up: two quick clicks from page 4 both ask for page 3.
            case 1009: OnPage(m_nCurrentPage - 1); return 0;
            case 1008: OnPage(m_nCurrentPage + 1); return 0;
            case 1007: OnPage(m_nPageCount); return 0;
            default: break;
            }
        } else if (code == CBN_SELCHANGE && id == 1040) {
            OnRowsPerPage();
            return 0;
        } else if (code == CBN_SELCHANGE && id == 1011) {
            // A new tag searches at once; type and dates wait for the next action that reads the
            // controls.
            OnSearch();
            return 0;
        }
        break;
    }
    case WM_DESTROY:
        KillTimer(kLoadTimer);
        // Waits for the load thread while the window still exists; a notice already posted is then
        // no longer needed.
        m_loader.Stop();
        SetBrowserPostHook(nullptr);
        SetBrowserReload(nullptr);
        // The look list must forget the grid before the grid's window and object go.
        if (m_pGrid)
            RemoveLookGrid(m_pGrid.get());
        break;
    default:
        break;
    }
    return CVizoDialogEx::WindowProc(message, wParam, lParam);
}
