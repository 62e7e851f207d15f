// COleDataObject: the receiving side of data transfer. So far it reads the
// clipboard (AttachClipboard); each format is copied out when asked for, so
// the clipboard is open only for the length of one call.
#pragma once

#include "Afx.h"

class CFile;

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    BOOL AttachClipboard();
    void Release() { m_bClipboard = FALSE; }
    BOOL IsDataAvailable(UINT cfFormat) const;
    // A copy of the format's bytes the caller frees; null when absent.
    HGLOBAL GetGlobalData(UINT cfFormat) const;
    // A read-only memory file over a copy of the bytes; the caller deletes it.
    CFile* GetFileData(UINT cfFormat) const;

private:
    BOOL m_bClipboard = FALSE;
};
