#include "VizoKeyHelper.h"

#include "WinKeys.h"

IMPLEMENT_DYNAMIC(CVizoKeyHelper, CObject)

namespace {

// GetKeyNameText reports at most this many characters of a key's name.
constexpr int kKeyHelperMaxName = 50;

// Keys whose scan code is an extended one (the navigation block and the
// numeric pad's divide): without the flag their names are the numeric
// pad's.
bool KeyHelperIsExtendedKey(UINT uiVirtKey)
{
    return (uiVirtKey >= VK_PRIOR && uiVirtKey <= VK_HELP) || uiVirtKey == VK_DIVIDE;
}

} // namespace

void CVizoKeyHelper::Format(CString& str) const
{
    str.Empty();
    if (m_lpAccel == nullptr)
        return;

    if (m_lpAccel->fVirt & FCONTROL)
        AppendKeyName(str, VK_CONTROL);
    if (m_lpAccel->fVirt & FSHIFT)
        AppendKeyName(str, VK_SHIFT);
    if (m_lpAccel->fVirt & FALT)
        AppendKeyName(str, VK_MENU);

    if (m_lpAccel->fVirt & FVIRTKEY) {
        AppendKeyName(str, m_lpAccel->key, TRUE);
        return;
    }
    // A character entry: the character itself. Escape has no visible form,
    // and a zero byte would end the text early.
    const wchar_t ch = static_cast<wchar_t>(m_lpAccel->key & 0xFF);
    if (ch != 0 && ch != VK_ESCAPE)
        str += ch;
}

void CVizoKeyHelper::AppendKeyName(CString& strOut, UINT uiVirtKey, BOOL bLast)
{
    CString strKey;
    if (uiVirtKey == VK_PAUSE) {
        strKey = L"Pause";
    } else {
        const UINT nScanCode = ::MapVirtualKeyExW(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
        LONG lParam = static_cast<LONG>(nScanCode << 16) | 1;
        if (KeyHelperIsExtendedKey(uiVirtKey))
            lParam |= static_cast<LONG>(1) << 24;
        wchar_t szName[kKeyHelperMaxName + 1] = {};
        ::GetKeyNameTextW(lParam, szName, kKeyHelperMaxName + 1);
        strKey = szName;
    }

    // "CTRL" reads "Ctrl", "PAGE UP" reads "Page up". Only the first letter
    // goes back to upper case; a leading digit or sign is passed over.
    strKey.MakeLower();
    for (int i = 0; i < strKey.GetLength(); ++i) {
        const wchar_t ch = strKey[i];
        CString strUpper(ch);
        strUpper.MakeUpper();
        if (strUpper[0] != ch) {
            strKey.SetAt(i, strUpper[0]);
            break;
        }
    }

    strOut += strKey;
    if (!bLast)
        strOut += L'+';
}
