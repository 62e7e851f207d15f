// COleDataObject: the receiving side of data transfer. It reads the
// clipboard (AttachClipboard) or the data source of a drag in this process
// (Attach); each format is copied out when asked for, so the clipboard is
// open only for the length of one call.
#pragma once

#include "Afx.h"

class CFile;
class COleDataSource;

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    BOOL AttachClipboard();
    // Reads a data source of this process; it must outlive the attachment.
    void Attach(const COleDataSource* pSource);
    void Release()
    {
        m_bClipboard = FALSE;
        m_pSource = nullptr;
    }
    BOOL IsDataAvailable(UINT cfFormat) const;
    // A copy of the format's bytes the caller frees; null when absent.
    HGLOBAL GetGlobalData(UINT cfFormat) const;
    // A read-only memory file over a copy of the bytes; the caller deletes it.
    CFile* GetFileData(UINT cfFormat) const;
    // Whether the bytes were written by this process: a drag source here, or
    // a clipboard this process owns. Values that only mean something inside
    // the process (record ids) are taken only then.
    BOOL IsFromThisProcess() const;

private:
    BOOL m_bClipboard = FALSE;
    const COleDataSource* m_pSource = nullptr;
};
