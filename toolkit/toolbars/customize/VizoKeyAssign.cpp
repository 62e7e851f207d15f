/*
 * Records a key combination typed into an edit field in m_Accel and shows it as text through
 * m_Helper, which reads the same structure. PreTranslateMessage takes the keys before the edit
 * control does, OnKey updates m_Accel and AfterKey displays it. Once a main key is down,
 * m_bIsDefined freezes the result until the next fresh press.
 */
#include "VizoKeyAssign.h"

#include "WinKeys.h"

IMPLEMENT_DYNAMIC(CKeyAssign, CVizoEdit)

namespace {
// The previous-key-state bit of a key message: set for auto-repeat.
constexpr LPARAM kWasDown = 1 << 30;
} // namespace

CKeyAssign::CKeyAssign() : m_Helper(&m_Accel)
{
}

CKeyAssign::~CKeyAssign() = default;

void CKeyAssign::ResetKey()
{
    m_Accel = ACCEL{};
    m_bIsDefined = FALSE;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(L"");
}

void CKeyAssign::SetAccelFlag(BYTE bFlag, BOOL bOn)
{
    if (bOn)
        m_Accel.fVirt |= bFlag;
    else
        m_Accel.fVirt &= static_cast<BYTE>(~bFlag);
}

// Ctrl+S sets FCONTROL first, then the key and FVIRTKEY. FALSE means the key is to be ignored.
BOOL CKeyAssign::OnKey(UINT uiVirtKey, BOOL bDown)
{
    switch (uiVirtKey) {
    case VK_SHIFT:
        SetAccelFlag(FSHIFT, bDown);
        break;
    case VK_CONTROL:
        SetAccelFlag(FCONTROL, bDown);
        break;
    case VK_MENU:
        SetAccelFlag(FALT, bDown);
        break;
    default:
        // The first key after the focus came by keyboard (the Tab's key-up)
        // is not a shortcut.
        if (!m_bIsFocused) {
            m_bIsFocused = TRUE;
            return FALSE;
        }
        m_Accel.key = static_cast<WORD>(uiVirtKey);
        if (bDown) {
            m_bIsDefined = TRUE;
            SetAccelFlag(FVIRTKEY, TRUE);
        }
        break;
    }
    return TRUE;
}

BOOL CKeyAssign::AfterKey(MSG* pMsg)
{
    const BYTE fModifiers = m_Accel.fVirt & (FSHIFT | FCONTROL | FALT);
    // Alone, Tab goes on to the base class and Escape clears the field; with a modifier both are
    // shortcuts.
    if ((m_Accel.fVirt & FVIRTKEY) != 0 && fModifiers == 0) {
        if (m_Accel.key == VK_TAB) {
            ResetKey();
            return CVizoEdit::PreTranslateMessage(pMsg);
        }
        if (m_Accel.key == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
    }
    CString strKey;
    m_Helper.Format(strKey);
    SetWindowText(strKey);
    return TRUE;
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Auto-repeat of a held key does not start over. Releases after the main key skip OnKey,
        // so letting go of Ctrl keeps FCONTROL.
        if (m_bIsDefined && (pMsg->lParam & kWasDown) == 0)
            ResetKey();
        if (!m_bIsDefined && !OnKey(static_cast<UINT>(pMsg->wParam), TRUE))
            return TRUE;
        return AfterKey(pMsg);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!m_bIsDefined && !OnKey(static_cast<UINT>(pMsg->wParam), FALSE))
            return TRUE;
        return AfterKey(pMsg);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // A second click soon after the first is still a click into the field.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // After a click there is no Tab release to skip, so the first key counts.
        m_bIsFocused = TRUE;
        SetFocus();
        return TRUE;
    default:
        return CVizoEdit::PreTranslateMessage(pMsg);
    }
}

LRESULT CKeyAssign::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The next arrival by keyboard must skip its first key again.
    if (message == WM_KILLFOCUS)
        m_bIsFocused = FALSE;
    return CVizoEdit::WindowProc(message, wParam, lParam);
}
