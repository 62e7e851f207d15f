// CRichEditCtrl: the "RichEdit20W" control, plain-text only. It is the
// edit control with the rich edit's event mask (EN_CHANGE only under
// ENM_CHANGE), background colour, default text colour and 32-bit limit.
#pragma once

#include "Edit.h"

#include "WinControls.h"

#ifndef RICHEDIT_CLASSW
#define RICHEDIT_CLASSW L"RichEdit20W"
#endif

class CRichEditCtrl : public CEdit {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(RICHEDIT_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    DWORD GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }
    DWORD SetEventMask(DWORD dwEventMask)
    {
        return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
    }
    // The previous background colour.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr)
    {
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), static_cast<LPARAM>(cr)));
    }
    BOOL SetDefaultCharFormat(CHARFORMAT2W& cf)
    {
        cf.cbSize = sizeof(cf);
        return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, 0, reinterpret_cast<LPARAM>(&cf)));
    }
    void GetDefaultCharFormat(CHARFORMAT2W& cf) const
    {
        cf.cbSize = sizeof(cf);
        SendMessage(EM_GETCHARFORMAT, 0, reinterpret_cast<LPARAM>(&cf));
    }
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    long GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
    // TM_PLAINTEXT only: rich text is not kept.
    BOOL SetTextMode(UINT fMode) { return SendMessage(EM_SETTEXTMODE, fMode) == 0; }
    UINT GetTextMode() const { return static_cast<UINT>(SendMessage(EM_GETTEXTMODE)); }
    long GetTextLength() const { return static_cast<long>(::GetWindowTextLengthW(m_hWnd)); }
};
