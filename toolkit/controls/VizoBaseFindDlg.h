// The find-dialog interface with which the grid drives a find or replace
// dialog: it is told that something happened, then asks what the user wants.
#pragma once

#include "Afx.h"
#include "String.h"

class CWnd;

// State shared between a dialog and the grid that drives it. The accessors read plain members, so
// an implementation fills in the strings, options and flags before it notifies the owner, and the
// owner reads them back through the virtual methods.
class CVizoBaseFindDlg {
public:
    // Bits of the last notification.
    enum : DWORD {
        // One bit per option or command, so a notification can carry several: 0x08 | 0x04 is a
        // find-next that matches case.
        NotifyDown = 0x01,
        NotifyWholeWord = 0x02,
        NotifyMatchCase = 0x04,
        NotifyFindNext = 0x08,
        NotifyReplace = 0x10,
        NotifyReplaceAll = 0x20,
    };

    virtual ~CVizoBaseFindDlg() = default;
    virtual HWND GetSafeHwnd() const = 0;
    virtual void Close() = 0;
    virtual void SetFocus() = 0;
    virtual void DestroyDialog() = 0;
    virtual BOOL Create(BOOL bFindOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith, DWORD dwFlags,
                        CWnd* pParentWnd) = 0;
    // An implementation that does not override this reports that it stays open.
    virtual BOOL IsTerminating() const { return FALSE; }
    virtual CString GetReplaceString() const { return m_strReplace; }
    virtual CString GetFindString() const { return m_strFind; }
    virtual DWORD GetNotifyFlags() const { return m_dwNotifyFlags; }
    // Direction, case and whole word come from their own members; the commands are taken from the
    // notification bits.
    virtual BOOL SearchDown() const { return m_bSearchDown; }
    virtual BOOL FindNext() const { return (m_dwNotifyFlags & NotifyFindNext) != 0; }
    virtual BOOL MatchCase() const { return m_bMatchCase; }
    virtual BOOL MatchWholeWord() const { return m_bWholeWord; }
    virtual BOOL ReplaceCurrent() const { return (m_dwNotifyFlags & NotifyReplace) != 0; }
    virtual BOOL ReplaceAll() const { return (m_dwNotifyFlags & NotifyReplaceAll) != 0; }

    CWnd* m_pOwnerWnd = nullptr;
    BOOL m_bFindOnly = TRUE;
    CString m_strFind;
    CString m_strReplace;
    BOOL m_bWholeWord = FALSE;
    BOOL m_bMatchCase = FALSE;
    BOOL m_bSearchDown = TRUE;
    DWORD m_dwNotifyFlags = 0;
};
