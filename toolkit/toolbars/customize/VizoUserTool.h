// One user tool: a program, document or link the user lists in the
// customise sheet and starts like a command, with the icons shown for it.
#pragma once

#include "Afx.h"
#include "String.h"
#include "Rect.h"

class CDC;

class CVizoUserTool : public CObject {
    DECLARE_SERIAL(CVizoUserTool)
public:
    CVizoUserTool() = default;
    ~CVizoUserTool() override;
    CVizoUserTool(const CVizoUserTool&) = delete;
    CVizoUserTool& operator=(const CVizoUserTool&) = delete;

    void Serialize(CArchive& ar) override;

    // Starts the command through the shell (a program runs without a shell,
    // its arguments split into argv); FALSE for an empty command or when
    // nothing could be started.
    virtual BOOL Invoke();
    virtual HICON LoadSmallIcon() { return LoadIconForCommand(FALSE); }
    virtual HICON LoadLargeIcon() { return LoadIconForCommand(TRUE); }
    virtual void CopyFrom(const CVizoUserTool& src);
    virtual HICON LoadFallbackIcon();
    virtual void ReleaseIcons();

    // A changed command (case-sensitive) reloads both icons.
    void SetCommand(LPCTSTR lpszCmd);
    const CString& GetCommand() const { return m_strCommand; }
    void PaintIcon(CDC* pDC, const CRect& rect);
    BOOL CopyImageToClipboard();

    HICON GetSmallIcon() const { return m_hIcon; }
    HICON GetLargeIcon() const { return m_hIconLarge; }
    BOOL IsSmallIconShared() const { return m_bSmallIconIsShared; }

    // Stored texts longer than this are cut when read.
    static constexpr int kMaxStoredText = 32767;

    CString m_strLabel;
    CString m_strArguments;
    CString m_strInitialDirectory;
    UINT m_uiCmdId = 0;

protected:
    HICON LoadIconForCommand(BOOL bLarge);

    CString m_strCommand;
    HICON m_hIcon = nullptr;
    HICON m_hIconLarge = nullptr;
    HICON m_hIconRecolored = nullptr;
    HICON m_hIconLargeRecolored = nullptr;
    BOOL m_bLargeRequested = FALSE;
    BOOL m_bSmallIconIsShared = FALSE;
    BOOL m_bLargeIconIsShared = FALSE;
};
