// CIPAddressCtrl: the "SysIPAddress32" control.
#pragma once

#include "IPAddressControl.h"
#include "Wnd.h"

// An address travels as one DWORD with field 0 in the highest byte: fields 1, 2, 3 and 4 make
// 0x01020304.
class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_IPADDRESSW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::CreateEx(dwExStyle, WC_IPADDRESSW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    // The number of fields that are not blank.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const
    {
        // Starts at zero, so the four fields are defined even if the control writes nothing. The
        // DWORD overload fetches the packed address, and the macros take it apart from the highest
        // byte down.
        DWORD a = 0;
        const int n = GetAddress(a);
        nField0 = static_cast<BYTE>(FIRST_IPADDRESS(a));
        nField1 = static_cast<BYTE>(SECOND_IPADDRESS(a));
        nField2 = static_cast<BYTE>(THIRD_IPADDRESS(a));
        nField3 = static_cast<BYTE>(FOURTH_IPADDRESS(a));
        return n;
    }
    int GetAddress(DWORD& dwAddress) const
    {
        return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
    }
    void SetAddress(DWORD dwAddress) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress)); }
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    {
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    // Fields count from 0 at the left.
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }
    // Both limits are allowed values. They are packed with the lower one in the low byte, so 1 to
    // 254 becomes 0xFE01.
    void SetFieldRange(int nField, BYTE nLower, BYTE nUpper)
    {
        SendMessage(IPM_SETRANGE, static_cast<WPARAM>(nField), MAKEIPRANGE(nLower, nUpper));
    }
};
