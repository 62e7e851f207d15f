// CCmdTarget: the root of every object that receives commands through a
// message map (windows, documents, templates, the application).
#pragma once

#include "Afx.h"
#include "MessageMap.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Looks the command up in this object's message maps (most derived
    // first) and calls the handler. nCode is CN_COMMAND,
    // CN_UPDATE_COMMAND_UI, a control notification code, or
    // MAKELONG(code, WM_NOTIFY / WM_REFLECT_BASE + message). With
    // pHandlerInfo, only reports who would handle it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor around long work.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // The entry for a message in a map chain, or null.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID,
                                                           const AFX_MSGMAP** ppFoundIn = nullptr);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    friend class CWnd;
    friend class CCmdUI;
};

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
