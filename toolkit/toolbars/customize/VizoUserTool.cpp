/*
 * Keeps one user tool's command and its icons in step, starts it through the shell, stores it in
 * an archive and draws it. SetCommand is the hub: it replaces the text, drops the old icons and
 * loads both sizes again, and loading from an archive goes through it too. Each size has a shared
 * flag, which tells ReleaseIcons whether the handle belongs to the tool or to the global data.
 * Recolored versions are built only when PaintIcon first needs them, and CopyImageToClipboard
 * draws through PaintIcon as well.
 */
#include "VizoUserTool.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "DC.h"
#include "FileApi.h"
#include "ShellApi.h"
#include "ShellFileInfo.h"
#include "WinApp.h"
#include "WinUser.h"
#include "toolkit_resource.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoUserTool, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

void ReadText(CArchive& ar, CString& str)
{
    ar >> str;
    // Stored state is outside input: a menu text has no use for more.
    if (str.GetLength() > CVizoUserTool::kMaxStoredText)
        str.Truncate(CVizoUserTool::kMaxStoredText);
}

} // namespace

CVizoUserTool::~CVizoUserTool()
{
    // In a destructor the virtual call resolves to this class, so a derived override of
    // ReleaseIcons does not run from here.
    ReleaseIcons();
}

// Both branches must keep the same field order, because the archive holds no field names.
void CVizoUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsLoading()) {
        ReadText(ar, m_strLabel);
        // Read into a local, so that SetCommand can still compare with the old command and reload
        // the icons; reading straight into m_strCommand would leave them stale.
        CString strCmd;
        ReadText(ar, strCmd);
        SetCommand(strCmd);
        ReadText(ar, m_strArguments);
        ReadText(ar, m_strInitialDirectory);
        ar >> m_uiCmdId;
    } else {
        ar << m_strLabel;
        ar << m_strCommand;
        ar << m_strArguments;
        ar << m_strInitialDirectory;
        ar << m_uiCmdId;
    }
}

BOOL CVizoUserTool::Invoke()
{
    if (m_strCommand.IsEmpty())
        return FALSE;
    CWnd* pMain = AfxGetMainWnd();
    const INT_PTR nResult = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, nullptr, m_strCommand.GetString(),
                        m_strArguments.GetString(), m_strInitialDirectory.GetString(), SW_SHOWNORMAL));
    // ShellExecute reports success with a value above 32; smaller values are error codes.
    return nResult > 32;
}

void CVizoUserTool::SetCommand(LPCTSTR lpszCmd)
{
    // Null counts as an empty command.
    const CString strCmd = lpszCmd != nullptr ? lpszCmd : L"";
    if (strCmd == m_strCommand)
        return;
    m_strCommand = strCmd;
    // Must come before the loads: they overwrite the shared flags, which still describe the old
    // handles here.
    ReleaseIcons();
    m_hIcon = LoadSmallIcon();
    m_hIconLarge = LoadLargeIcon();
}

HICON CVizoUserTool::LoadIconForCommand(BOOL bLarge)
{
    // LoadFallbackIcon takes no size argument and reads the wanted size from this member.
    m_bLargeRequested = bLarge;
    BOOL& bShared = bLarge ? m_bLargeIconIsShared : m_bSmallIconIsShared;
    CString strPath = m_strCommand;
    if (strPath.FindOneOf(L"\\/:") < 0) {
        wchar_t szFound[MAX_PATH];
        const DWORD n = ::SearchPathW(nullptr, strPath.GetString(), nullptr, MAX_PATH, szFound, nullptr);
        // Zero means not found; MAX_PATH or more means the buffer was too small and holds no
        // usable path.
        if (n == 0 || n >= MAX_PATH) {
            bShared = TRUE;
            return LoadFallbackIcon();
        }
        strPath = szFound;
    }
    SHFILEINFOW info{};
    if (!strPath.IsEmpty() &&
        ::SHGetFileInfoW(strPath.GetString(), 0, &info, sizeof(info),
                         SHGFI_ICON | (bLarge ? SHGFI_SHELLICONSIZE : SHGFI_SMALLICON)) != 0 &&
        info.hIcon != nullptr) {
        // The shell hands over an icon that the caller must destroy, so this one is owned.
        bShared = FALSE;
        return info.hIcon;
    }
    bShared = TRUE;
    return LoadFallbackIcon();
}

HICON CVizoUserTool::LoadFallbackIcon()
{
    CString strLower = m_strCommand;
    strLower.MakeLower();
    CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    for (const wchar_t* pszPrefix : {L"http://", L"https://", L"ftp://", L"mailto:"}) {
        if (strLower.Find(pszPrefix) == 0)
            return data.GetHyperlinkIcon(m_bLargeRequested);
    }
    return data.GetUserToolIcon(m_bLargeRequested);
}

void CVizoUserTool::ReleaseIcons()
{
    // Shared icons belong to the global data and are merely forgotten; destroying one would break
    // it for its other users.
    if (m_hIcon != nullptr && !m_bSmallIconIsShared)
        ::DestroyIcon(m_hIcon);
    if (m_hIconLarge != nullptr && !m_bLargeIconIsShared)
        ::DestroyIcon(m_hIconLarge);
    // Recolored icons are made for this tool alone, so no flag is needed. Nulling them makes
    // PaintIcon build new ones from the next command's icons.
    for (HICON* pIcon : {&m_hIconRecolored, &m_hIconLargeRecolored}) {
        if (*pIcon != nullptr)
            ::DestroyIcon(*pIcon);
        *pIcon = nullptr;
    }
    m_hIcon = nullptr;
    m_hIconLarge = nullptr;
}

void CVizoUserTool::CopyFrom(const CVizoUserTool& src)
{
    m_uiCmdId = src.m_uiCmdId;
    m_bSmallIconIsShared = src.m_bSmallIconIsShared;
    // An owned icon is duplicated because each tool destroys its own handle; a shared one is
    // passed on as it is.
    m_hIcon = src.m_hIcon != nullptr && !src.m_bSmallIconIsShared ? ::CopyIcon(src.m_hIcon) : src.m_hIcon;
    m_bLargeIconIsShared = src.m_bLargeIconIsShared;
    m_hIconLarge =
        src.m_hIconLarge != nullptr && !src.m_bLargeIconIsShared ? ::CopyIcon(src.m_hIconLarge) : src.m_hIconLarge;
    m_strLabel = src.m_strLabel;
    m_strArguments = src.m_strArguments;
    m_strInitialDirectory = src.m_strInitialDirectory;
    // Assigned directly, not through SetCommand, which would load the icons again.
    m_strCommand = src.m_strCommand;
    m_hIconRecolored = nullptr;
    m_hIconLargeRecolored = nullptr;
}

void CVizoUserTool::PaintIcon(CDC* pDC, const CRect& rect)
{
    if (pDC == nullptr)
        return;
    HICON hIcon = m_hIconLarge;
    HICON* pRecolored = &m_hIconLargeRecolored;
    SIZE size = CVizoGlobalUtils::GetIconSize(hIcon);
    // The large icon is used only if it fits whole: a 32x32 icon in a 16x16 rectangle gives way to
    // the small one.
    if (rect.Width() < size.cx || rect.Height() < size.cy) {
        hIcon = m_hIcon;
        pRecolored = &m_hIconRecolored;
        size = CVizoGlobalUtils::GetIconSize(hIcon);
    }
    if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive(); pManager != nullptr &&
                                                                          pManager->IsAutoImageRecolor()) {
        // Built once for each size and kept until ReleaseIcons.
        if (*pRecolored == nullptr && hIcon != nullptr)
            *pRecolored = CVizoGlobalUtils::CreateAlphaIcon(hIcon);
        hIcon = *pRecolored != nullptr ? *pRecolored : m_hIcon;
    }
    if (hIcon == nullptr)
        return;
    // Centred: a 16 wide icon in a 24 wide rectangle starts 4 pixels in. An icon larger than the
    // rectangle starts at its left or top edge.
    const int x = rect.left + std::max(0, static_cast<int>((rect.Width() - size.cx) / 2));
    const int y = rect.top + std::max(0, static_cast<int>((rect.Height() - size.cy) / 2));
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL CVizoUserTool::CopyImageToClipboard()
{
    CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    const int cy = ::GetSystemMetrics(SM_CYSMICON);
    auto fail = [](UINT nId) {
        CString strText;
        strText.LoadString(nId);
        AfxMessageBox(strText);
        return FALSE;
    };
    try {
        CWindowDC dcScreen(nullptr);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        if (!bitmap.CreateCompatibleBitmap(&dcScreen, cx, cy))
            return fail(IDS_VIZO_CANT_COPY_BITMAP);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        const CRect rect(0, 0, cx, cy);
        // The icon may have transparent parts, so the new bitmap needs a defined background first.
        dcMem.FillRect(rect, &data.m_brBtnFace);
        PaintIcon(&dcMem, rect);
        // The bitmap must leave the DC before its handle goes to the clipboard.
        dcMem.SelectObject(pOld);
        CWnd* pMain = AfxGetMainWnd();
        if (!::OpenClipboard(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr))
            return fail(IDS_VIZO_CANT_COPY_BITMAP);
        if (!::EmptyClipboard()) {
            ::CloseClipboard();
            return fail(IDS_VIZO_CANT_COPY_BITMAP);
        }
        // Detached because the system owns the handle once SetClipboardData succeeds; the CBitmap
        // destructor would otherwise delete it.
        HANDLE hBitmap = bitmap.Detach();
        const BOOL bSet = ::SetClipboardData(CF_BITMAP, hBitmap) != nullptr;
        ::CloseClipboard();
        // After a failure the handle is still ours to delete.
        if (!bSet) {
            ::DeleteObject(hBitmap);
            return fail(IDS_VIZO_CANT_COPY_BITMAP);
        }
        return TRUE;
    } catch (...) {
        return fail(IDS_VIZO_INTERNAL_ERROR);
    }
}
