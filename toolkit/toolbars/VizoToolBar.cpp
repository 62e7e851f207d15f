#include "VizoToolBar.h"

#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"

#include <algorithm>

IMPLEMENT_SERIAL(CVizoToolBar, CVizoBaseControlBar, 1)

BOOL CVizoToolBar::s_bLargeIcons = FALSE;

CVizoToolBar::CVizoToolBar()
{
    g_ToolbarList.push_back(this);
}

CVizoToolBar::~CVizoToolBar()
{
    auto it = std::find(g_ToolbarList.begin(), g_ToolbarList.end(), static_cast<IVizoToolBar*>(this));
    if (it != g_ToolbarList.end())
        g_ToolbarList.erase(it);
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CVizoToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CVizoToolBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, CRect /*rcBorders*/, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr)
        return FALSE;
    // The alignment and border bits of the style word are the bar's own.
    m_dwBarStyle = dwStyle & 0xFFFFu;
    const DWORD dwWndStyle = (dwStyle & 0xFFFF0000u) | WS_CHILD;
    const LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    return CWnd::CreateEx(0, cls, L"", dwWndStyle, 0, 0, size.cx, size.cy, pParentWnd->GetSafeHwnd(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

int CVizoToolBar::InsertButton(UINT nCommand, int iInsertAt)
{
    if (iInsertAt < 0 || iInsertAt > GetCount()) {
        m_Buttons.push_back(nCommand);
        return GetCount() - 1;
    }
    m_Buttons.insert(m_Buttons.begin() + iInsertAt, nCommand);
    return iInsertAt;
}

BOOL CVizoToolBar::RemoveButton(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return FALSE;
    m_Buttons.erase(m_Buttons.begin() + iIndex);
    return TRUE;
}

UINT CVizoToolBar::GetButtonCommand(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetCount() ? m_Buttons[static_cast<size_t>(iIndex)] : 0;
}

int CVizoToolBar::CommandToIndex(UINT nCommand, int iIndexStart) const
{
    for (int i = std::max(0, iIndexStart); i < GetCount(); ++i)
        if (m_Buttons[static_cast<size_t>(i)] == nCommand)
            return i;
    return -1;
}

void CVizoToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                         BOOL /*bQuickCustomize*/)
{
    m_bCustomizeButton = bEnable;
    m_uiCustomizeCmd = bEnable ? uiCustomizeCmd : 0;
    m_strCustomizeText = bEnable ? strCustomizeText : CString();
}

BOOL CVizoToolBar::HasFocusedButton() const
{
    return GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd();
}

CSize CVizoToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    const int nCells = std::max(1, GetCount());
    const int nLength = nCells * m_sizeButton.cx + 4;
    return bHorz ? CSize(nLength, m_sizeButton.cy + 4) : CSize(m_sizeButton.cx + 4, nCells * m_sizeButton.cy + 4);
}

CString CVizoToolBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    if (nIndex == -1)
        nIndex = GetSafeHwnd() != nullptr ? GetDlgCtrlID() : 0;
    CString strKey;
    strKey.Format(L"%sZUZToolBar-%d", static_cast<LPCTSTR>(VIZOGetRegPath(L"ZUZToolBar", lpszProfileName)),
                  nIndex);
    if (uiID != static_cast<UINT>(-1)) {
        CString strId;
        strId.Format(L"%x", uiID);
        strKey += strId;
    }
    return strKey;
}

BOOL CVizoToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    CDWordArray arButtons;
    if (!reg.Read(L"Buttons", arButtons) || arButtons.GetSize() > kMaxStoredButtons)
        return FALSE;
    m_Buttons.clear();
    for (INT_PTR i = 0; i < arButtons.GetSize(); ++i)
        m_Buttons.push_back(arButtons[i]);
    return TRUE;
}

BOOL CVizoToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID)))
        return FALSE;
    CDWordArray arButtons;
    for (UINT n : m_Buttons)
        arButtons.Add(n);
    return reg.Write(L"Buttons", arButtons);
}

BOOL CVizoToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    return reg.DeleteKey(GetStateKey(lpszProfileName, nIndex, uiID));
}

void CVizoToolBar::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_Buttons.size());
        for (UINT n : m_Buttons)
            ar << n;
        return;
    }
    const DWORD_PTR nCount = ar.ReadCount();
    // Each command takes four bytes: a count the data cannot hold fails
    // before anything is allocated.
    ar.CheckCount(nCount, 4);
    if (nCount > static_cast<DWORD_PTR>(kMaxStoredButtons))
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<UINT> buttons(static_cast<size_t>(nCount));
    for (UINT& n : buttons)
        ar >> n;
    m_Buttons = std::move(buttons);
}

BOOL CVizoToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(L"%sZUZToolbarParameters",
                  static_cast<LPCTSTR>(VIZOGetRegPath(L"ZUZToolBar", lpszProfileName)));
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    int nLarge = 0;
    if (reg.Read(L"LargeIcons", nLarge))
        s_bLargeIcons = nLarge != 0;
    return TRUE;
}

CList<UINT, UINT> CVizoToolBar::m_lstUnpermittedCommands;

void CVizoToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands)
{
    if (&lstCommands == &m_lstUnpermittedCommands)
        return;
    m_lstUnpermittedCommands.RemoveAll();
    m_lstUnpermittedCommands.AddTail(&lstCommands);
}
