// The Outlook bar's saved custom pages ("VIZOOutlookCustomPages") without a
// window: the archive read back with every count, id and name checked, and
// written again. The bar makes a page window for each page kept.
#pragma once

#include "AfxWin.h"

#include <vector>

class CArchive;

class CVizoOutlookPages {
public:
    // Custom page ids index a table of 100 flags.
    static constexpr UINT kFirstId = 0xF000;
    static constexpr int kIdCount = 100;
    static constexpr int kMaxName = 1024;
    // The field after the pages came with this data version (not 0x70000).
    static constexpr int kVisibleButtonsVersion = 0x60710;

    struct Page {
        UINT nID = 0;
        CString strName;
    };
    std::vector<Page> m_arPages;
    int m_nVisiblePageButtons = -1;
    BOOL m_bHasVisiblePageButtons = FALSE;

    static BOOL IsCustomId(UINT nID) { return nID >= kFirstId && nID < kFirstId + kIdCount; }
    static BOOL VersionHasVisibleButtons(int nDataVersion)
    {
        return nDataVersion >= kVisibleButtonsVersion && nDataVersion != 0x70000;
    }
    // "%sVIZOOutlookBar-%d", or with a bar id "%ssVIZOOutlookBar-%d%x".
    static CString FormatKey(LPCTSTR lpszSection, int nIndex, UINT uiBarID);

    // Reads one archive. A page is kept only when its id is a custom id,
    // not flagged in abTaken (the ids already pages; may be null) and not
    // kept before; other records are read and dropped. A count below 0 or
    // beyond what the bytes left can hold keeps nothing. Names are cut at
    // kMaxName. The visible-buttons field is read only when bReadVisible;
    // below -1 it becomes -1. A fault keeps the pages read so far and
    // answers FALSE; never throws.
    BOOL Read(CArchive& ar, BOOL bReadVisible, const BYTE* abTaken = nullptr);
    void Write(CArchive& ar) const;
    BOOL Read(const BYTE* pData, size_t nSize, BOOL bReadVisible, const BYTE* abTaken = nullptr);
    std::vector<BYTE> Write() const;
};
