/*
 * Fills a list box with pinned and recent paths and turns a chosen item back into a path or a
 * command. Refresh gathers both lists, FillList rebuilds the items through AddItem, and
 * GetItemPath recovers the path from the item text, so the text format ties these methods
 * together. Item data tells a recent file (a command id) from a pinned one (0). The icons in
 * m_arIcons run parallel to the items, separator included, and each insertion or removal must keep
 * the two in step.
 */
#include "VizoRecentFilesListBox.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoListServices.h"
#include "VizoRibbonBackstageView.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "DocManager.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "ShellFileInfo.h"

#include <algorithm>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CVizoRecentFilesListBox, CVizoListBox)

namespace {

// The folder (with its trailing separator, drive included) and the name
// with its extension; either separator counts.
void RecentListSplitPath(const CString& strPath, CString& strFolder, CString& strName)
{
    // The later of the last separator and the drive colon makes the cut. "C:\Docs\a.txt" cuts at 7
    // into "C:\Docs\" and "a.txt"; "C:a.txt" cuts at 1 into "C:" and "a.txt". With neither, the
    // cut is -1, the folder is empty and the name is the whole text.
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    const int nDrive = strPath.GetLength() >= 2 && strPath[1] == L':' ? 1 : -1;
    const int nCut = std::max(nSlash, nDrive);
    strFolder = strPath.Left(nCut + 1);
    strName = strPath.Mid(nCut + 1);
}

} // namespace

CVizoRecentFilesListBox::CVizoRecentFilesListBox()
{
    m_bItemHeightByTheme = TRUE;
}

CVizoRecentFilesListBox::~CVizoRecentFilesListBox()
{
    DestroyIcons();
}

// The list box owns the icons it got from the shell. Clearing the array makes a second call
// harmless, which matters because both WM_NCDESTROY and the destructor come here.
void CVizoRecentFilesListBox::DestroyIcons()
{
    for (HICON h : m_arIcons)
        if (h != nullptr)
            ::DestroyIcon(h);
    m_arIcons.clear();
}

HICON CVizoRecentFilesListBox::GetItemIcon(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arIcons.size()))
        return nullptr;
    return m_arIcons[static_cast<size_t>(nIndex)];
}

// Before the window exists only the mode is stored, and the list has to be filled later by Refresh
// or FillList.
void CVizoRecentFilesListBox::SetFoldersMode(BOOL bFoldersMode)
{
    if (m_bFoldersMode == bFoldersMode)
        return;
    m_bFoldersMode = bFoldersMode;
    if (GetSafeHwnd() != nullptr)
        Refresh(nullptr);
}

void CVizoRecentFilesListBox::Refresh(LPCTSTR lpszSelect)
{
    std::vector<CString> arRecent;
    const int nCount = VIZOGetRecentFilesCount();
    for (int i = 0; i < nCount; ++i)
        arRecent.push_back(VIZOGetRecentFileName(i));
    // TRUE asks the workspace for pinned files, FALSE for pinned folders, so the mode is negated
    // here and in OnClickPin.
    std::vector<CString> arPinned;
    if (g_pWorkspace != nullptr) {
        const CStringArray& ar = g_pWorkspace->GetPinnedPaths(!m_bFoldersMode);
        for (INT_PTR i = 0; i < ar.GetSize(); ++i)
            arPinned.push_back(ar[i]);
    }
    FillList(arRecent, arPinned, lpszSelect);
}

int CVizoRecentFilesListBox::AddItem(LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned)
{
    if (GetSafeHwnd() == nullptr || lpszPath == nullptr || lpszPath[0] == 0)
        return -1;
    const CString strPath(lpszPath);
    CString strFolder, strName;
    RecentListSplitPath(strPath, strFolder, strName);

    CString strDisplay, strDescription;
    if (!m_bFoldersMode) {
        strDisplay = strName;
        strDescription = strPath;
    } else {
        // "C:\Docs\" becomes "C:\Docs" and is displayed as "Docs"; "C:\" is displayed as "C:". A
        // folder made of separators alone leaves nothing, and then the untrimmed folder is shown.
        strDescription = strFolder;
        while (!strDescription.IsEmpty() &&
               (strDescription.Right(1) == L"\\" || strDescription.Right(1) == L"/"))
            strDescription.Delete(strDescription.GetLength() - 1);
        const int nSlash = std::max(strDescription.ReverseFind(L'\\'), strDescription.ReverseFind(L'/'));
        strDisplay = strDescription.Mid(nSlash + 1);
        if (strDisplay.IsEmpty())
            strDisplay = strFolder; // a root folder is shown by its own name
    }

    // The item text is the display name, a line feed and the folder with its separator.
    // GetItemPath and OnDrawItemContent both split it at the line feed, so a change of format must
    // reach all three.
    const CString strItem = strDisplay + L"\n" + strFolder;
    // Pinned entries go in first, so a recent file that is also pinned is dropped here. In folders
    // mode this also merges several files of one folder into a single entry.
    if (FindStringExact(-1, strItem) != LB_ERR)
        return -1;
    const int nIndex = AddString(strItem);
    if (nIndex < 0)
        return -1;
    SetItemData(nIndex, dwData);
    SetItemDescription(nIndex, strDescription);
    if (bPinned)
        SetItemPinned(nIndex, TRUE, FALSE);

    SHFILEINFOW sfi{};
    HICON hIcon = nullptr;
    const CString strIconPath = m_bFoldersMode ? strFolder : strPath;
    // On failure the icon stays null, but it still takes a slot so that later icons keep their
    // index.
    if (::SHGetFileInfoW(strIconPath, 0, &sfi, sizeof(sfi), SHGFI_ICON | SHGFI_SHELLICONSIZE) != 0)
        hIcon = sfi.hIcon;
    // The insertion below needs a valid position, so an array that is too short is padded with
    // nulls first.
    if (static_cast<int>(m_arIcons.size()) < nIndex)
        m_arIcons.resize(static_cast<size_t>(nIndex), nullptr);
    m_arIcons.insert(m_arIcons.begin() + nIndex, hIcon);
    return nIndex;
}

void CVizoRecentFilesListBox::FillList(const std::vector<CString>& arRecent, const std::vector<CString>& arPinned,
                                       LPCTSTR lpszSelect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    ResetContent(); // drops the item records too
    ResetHighlightedItem();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int cyText = gd.m_nTextHeightHorz > 0 ? gd.m_nTextHeightHorz : 16;
    // Room for two and a half text lines, or for the icon with 4 pixels to spare, whichever is
    // more: a text height of 16 gives 40, against 36 for an icon of 32.
    SetItemHeight(0, static_cast<UINT>(std::max(5 * cyText / 2, CVizoGlobalUtils::ScaleByDPI(32) + 4)));
    DestroyIcons();

    const CString strSelect = lpszSelect != nullptr ? CString(lpszSelect) : CString();
    int nAdded = 0;
    for (const CString& strPath : arPinned) {
        // Item data 0 marks an entry without a command, which OnChooseItem opens by its path.
        const int nIndex = AddItem(strPath, 0, TRUE);
        if (nIndex < 0)
            continue;
        ++nAdded;
        if (!strSelect.IsEmpty() && strPath.CompareNoCase(strSelect) == 0)
            SetCurSel(nIndex);
    }
    // A separator follows only if a pinned entry was really added, and it gets a null icon to hold
    // its place.
    if (nAdded > 0) {
        const int nSep = AddSeparator();
        if (nSep >= 0)
            m_arIcons.insert(m_arIcons.begin() + std::min<int>(nSep, static_cast<int>(m_arIcons.size())), nullptr);
    }
    for (size_t i = 0; i < arRecent.size(); ++i) {
        // The command id follows the position in the recent list, not the item index: the third
        // recent file gets ID_FILE_MRU_FILE1 + 2 even when pinned entries precede it or duplicates
        // were skipped.
        const int nIndex = AddItem(arRecent[i], ID_FILE_MRU_FILE1 + static_cast<UINT>(i), FALSE);
        if (nIndex >= 0 && !strSelect.IsEmpty() && arRecent[i].CompareNoCase(strSelect) == 0)
            SetCurSel(nIndex);
    }
    // When no recent entry was added, the separator is left at the end and is removed with its
    // icon slot. Two pinned files that are also the only recent ones leave it at index 2 of 3.
    const int nLast = GetCount() - 1;
    if (nLast >= 0 && IsSeparatorItem(nLast)) {
        DeleteString(static_cast<UINT>(nLast));
        if (nLast < static_cast<int>(m_arIcons.size()))
            m_arIcons.erase(m_arIcons.begin() + nLast);
    }
}

// Reverses the text built by AddItem: "a.txt", line feed, "C:\Docs\" gives "C:\Docs\a.txt". In
// folders mode the result is "C:\Docs\"; its trailing separator lets AddItem take the whole of it
// as a folder again when it returns as a pinned path.
CString CVizoRecentFilesListBox::GetItemPath(int nIndex) const
{
    if (GetSafeHwnd() == nullptr || nIndex < 0 || nIndex >= GetCount())
        return CString();
    CString strItem;
    GetText(nIndex, strItem);
    const int nLF = strItem.Find(L'\n');
    if (nLF < 0)
        return CString();
    CString strPath = strItem.Mid(nLF + 1);
    if (!m_bFoldersMode)
        strPath += strItem.Left(nLF);
    return strPath;
}

void CVizoRecentFilesListBox::OnChooseItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount() || IsSeparatorItem(nIndex))
        return;
    const CString strPath = GetItemPath(nIndex);
    if (m_bFoldersMode) {
        OnOpenRecentFolder(strPath);
        return;
    }
    // A recent file goes through its menu command, a pinned one through its path.
    const UINT nCmd = static_cast<UINT>(GetItemData(nIndex));
    if (nCmd != 0)
        OnOpenRecentCommand(nCmd);
    else
        OnOpenRecentFile(strPath);
}

BOOL CVizoRecentFilesListBox::OnReturnKey()
{
    const int nCur = GetCurSel();
    if (nCur >= 0)
        OnChooseItem(nCur);
    return TRUE;
}

void CVizoRecentFilesListBox::OnClickPin(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount() || IsSeparatorItem(nIndex))
        return;
    const BOOL bPinned = IsItemPinned(nIndex);
    if (g_pWorkspace != nullptr) {
        // The path is read before the refill, because Refresh rebuilds the items and the index may
        // then mean another entry. An unpinned file that isn't among the recent ones leaves the
        // list.
        const CString strPath = GetItemPath(nIndex);
        g_pWorkspace->PinPath(!m_bFoldersMode, strPath, !bPinned);
        Refresh(strPath);
    } else
        SetItemPinned(nIndex, !bPinned, FALSE);
}

// Tries the top-level frame, then the application's main window, then the root of this window's
// parents. The result can still be null, and OnOpenRecentCommand then posts no command.
CWnd* CVizoRecentFilesListBox::GetCommandFrame()
{
    CWnd* pFrame = GetSafeHwnd() != nullptr ? VIZOGetTopLevelFrame(this) : nullptr;
    if (pFrame == nullptr)
        pFrame = AfxGetMainWnd();
    if (pFrame == nullptr && GetSafeHwnd() != nullptr)
        pFrame = CWnd::FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
    return pFrame;
}

BOOL CVizoRecentFilesListBox::CloseBackstageView()
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    // Only windows with a permanent object can be recognised as the view, so the walk makes no
    // temporary wrappers.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoRibbonBackstageView))) {
            // Posted: the view destroys this list box with its page, which
            // must not happen inside the list box's own click handling.
            ::PostMessageW(h, WM_CLOSE, 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

void CVizoRecentFilesListBox::OnOpenRecentCommand(UINT nCmd)
{
    if (CWnd* pFrame = GetCommandFrame())
        pFrame->PostMessage(WM_COMMAND, nCmd, 0);
    CloseBackstageView();
}

void CVizoRecentFilesListBox::OnOpenRecentFile(LPCTSTR lpszFile)
{
    const CString strFile(lpszFile != nullptr ? lpszFile : L"");
    CloseBackstageView();
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && !strFile.IsEmpty())
        pApp->OpenDocumentFile(strFile);
}

void CVizoRecentFilesListBox::OnOpenRecentFolder(LPCTSTR lpszFolder)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CWnd* pFrame = GetCommandFrame();
    const DWORD dwFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    std::unique_ptr<CFileDialog> pDlg;
    if (CVizoWinApp* pVizoApp = dynamic_cast<CVizoWinApp*>(pApp); pVizoApp != nullptr && pVizoApp->m_bVizoFileDialogs)
        pDlg.reset(VizoListNeighbour::Get().CreateFileDialog(TRUE, dwFlags, pFrame));
    // Also reached when CreateFileDialog was asked for but returned null.
    if (!pDlg)
        pDlg = std::make_unique<CFileDialog>(TRUE, nullptr, nullptr, dwFlags, nullptr, pFrame);
    // The posted close may be handled by the dialog's own message loop and take this list box with
    // it, so from DoModal on only locals and the application are used.
    CloseBackstageView();

    CString strTitle;
    strTitle.LoadString(AFX_IDS_OPENFILE);
    // Every document template's file type, then all files.
    std::wstring strFilter; // pairs of texts, each ended by a null
    CString strDefExt;
    if (CDocManager* pDocManager = pApp->m_pDocManager) {
        POSITION pos = pDocManager->GetFirstDocTemplatePosition();
        while (pos != nullptr) {
            CDocTemplate* pTemplate = pDocManager->GetNextDocTemplate(pos);
            CString strName, strExt;
            if (pTemplate == nullptr || !pTemplate->GetDocString(strName, CDocTemplate::filterName) ||
                !pTemplate->GetDocString(strExt, CDocTemplate::filterExt) || strName.IsEmpty() || strExt.IsEmpty())
                continue;
            // The first usable template sets the default extension, held without its dot, while
            // the pattern needs one: both ".txt" and "txt" give "txt" here and "*.txt" below.
            if (strDefExt.IsEmpty())
                strDefExt = strExt.Left(1) == L"." ? strExt.Mid(1) : strExt;
            const CString strPattern = L"*" + (strExt.Left(1) == L"." ? strExt : L"." + strExt);
            strFilter.append(strName.GetString()).push_back(L'\0');
            strFilter.append(strPattern.GetString()).push_back(L'\0');
        }
    }
    CString strAll;
    if (!strAll.LoadString(AFX_IDS_ALLFILTER))
        strAll = L"All Files (*.*)";
    strFilter.append(strAll.GetString()).push_back(L'\0');
    strFilter.append(L"*.*").push_back(L'\0');
    // The extra null ends the whole list of pairs.
    strFilter.push_back(L'\0');

    OPENFILENAMEW& ofn = pDlg->GetOFN();
    std::vector<WCHAR> buffer(260, 0);
    const CString strFolder(lpszFolder != nullptr ? lpszFolder : L"");
    // The structure holds bare pointers into these locals, so none of them may be changed or go
    // out of scope before DoModal returns.
    ofn.lpstrFilter = strFilter.c_str();
    ofn.nMaxCustFilter++;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrInitialDir = strFolder.GetString();
    ofn.lpstrTitle = strTitle.GetString();
    if (!strDefExt.IsEmpty())
        ofn.lpstrDefExt = strDefExt.GetString();
    // On OK the chosen path is in the buffer, which began as zeros so that no file name is preset.
    if (pDlg->DoModal() == IDOK)
        pApp->OpenDocumentFile(buffer.data());
}

void CVizoRecentFilesListBox::OnDrawItemContent(CDC* pDC, CRect rect, int nIndex)
{
    if (pDC == nullptr)
        return;
    if (HICON hIcon = GetItemIcon(nIndex)) {
        const int cxIcon = CVizoGlobalUtils::ScaleByDPI(32);
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left + 3, rect.top + std::max(0, (rect.Height() - cxIcon) / 2), hIcon, cxIcon,
                     cxIcon, 0, nullptr, DI_NORMAL);
        // With an icon 32 wide, the icon is drawn from 3 to 35 and the text starts at 43, counting
        // the inset of 10 below.
        rect.left += cxIcon + 1;
    }
    rect.DeflateRect(10, 0);

    CString strItem;
    GetText(nIndex, strItem);
    const int nLF = strItem.Find(L'\n');
    if (nLF < 0) {
        pDC->DrawText(strItem, rect, DT_NOPREFIX);
        return;
    }
    const CString strLine1 = strItem.Left(nLF);
    const CString strLine2 = strItem.Mid(nLF + 1);
    CFont* pOldFont = pDC->SelectObject(&VIZOGetGlobalData().m_fontBold);
    // Measured in the bold font that draws the first line. An empty line is measured as "W" so
    // that it keeps its height.
    const int cy1 = pDC->GetTextExtent(strLine1.IsEmpty() ? CString(L"W") : strLine1).cy;
    pDC->SelectObject(pOldFont);
    const int cy2 = pDC->GetTextExtent(strLine2.IsEmpty() ? CString(L"W") : strLine2).cy;
    // The spare height is shared above, between and below the lines: 40 with two lines of 16 gives
    // a gap of 2, so they sit at 2 to 18 and 20 to 36. Lines too tall for the item get no gap.
    const int gap = std::max(0, (rect.Height() - cy1 - cy2) / 3);
    // File names may hold '&': no prefix processing.
    const UINT nFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    CRect rect1(rect.left, rect.top + gap, rect.right, rect.top + gap + cy1);
    pOldFont = pDC->SelectObject(&VIZOGetGlobalData().m_fontBold);
    pDC->DrawText(strLine1, rect1, nFormat);
    pDC->SelectObject(pOldFont);
    CRect rect2(rect.left, rect1.bottom + gap, rect.right, rect1.bottom + gap + cy2);
    pDC->DrawText(strLine2, rect2, nFormat);
}

LRESULT CVizoRecentFilesListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // No hot tracking while a press is followed.
    if (message == WM_MOUSEMOVE && GetPressedItem() >= 0)
        return DefaultProc(message, wParam, lParam);
    // The items go with the window, so their icons are released now and not kept until the object
    // dies.
    if (message == WM_NCDESTROY)
        DestroyIcons();
    return CVizoListBox::WindowProc(message, wParam, lParam);
}
