/*
 * Parses and writes the archived page list: a count, an id and a name per page, then the number of
 * visible buttons. The byte-buffer forms of Read and Write wrap a memory file in an archive and
 * hand over to the archive forms. Read adds to m_arPages rather than replacing it. Write ends with
 * the button number, which a later Read takes only with bReadVisible.
 */
#include "VizoOutlookPages.h"

#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"

#include <cstdlib>

// A bar id of -1 stands for none. The id follows the decimal index directly, in hex: index 2 and
// id 0x1F end the key in "-21f".
CString CVizoOutlookPages::FormatKey(LPCTSTR lpszSection, int nIndex, UINT uiBarID)
{
    CString strKey;
    if (uiBarID == static_cast<UINT>(-1))
        strKey.Format(L"%sVIZOOutlookBar-%d", lpszSection, nIndex);
    else
        strKey.Format(L"%ssVIZOOutlookBar-%d%x", lpszSection, nIndex, uiBarID);
    return strKey;
}

BOOL CVizoOutlookPages::Read(CArchive& ar, BOOL bReadVisible, const BYTE* abTaken)
{
    // The smallest record: a 32-bit id and a one-byte empty-string length.
    constexpr LONGLONG kMinRecord = 5;
    BYTE abKept[kIdCount] = {};
    try {
        int nCount = 0;
        ar >> nCount;
        if (nCount < 0 || nCount > ar.GetBytesLeft() / kMinRecord)
            return FALSE;
        for (int i = 0; i < nCount; ++i) {
            int nID = 0;
            CString strName;
            ar >> nID;
            ar >> strName;
            const UINT uID = static_cast<UINT>(nID);
            // Id and name are both consumed before this test, so a dropped record leaves the
            // archive at the start of the next one.
            if (!IsCustomId(uID))
                continue;
            // IsCustomId has bounded uID, so the index stays within 0..99 for both tables: 0xF005
            // gives 5.
            const int nFlag = static_cast<int>(uID - kFirstId);
            if (abKept[nFlag] != 0 || (abTaken != nullptr && abTaken[nFlag] != 0))
                continue;
            abKept[nFlag] = 1;
            if (strName.GetLength() > kMaxName)
                strName = strName.Left(kMaxName);
            m_arPages.push_back(Page{uID, strName});
        }
        if (bReadVisible) {
            int nVisible = -1;
            ar >> nVisible;
            m_nVisiblePageButtons = nVisible < -1 ? -1 : nVisible;
            m_bHasVisiblePageButtons = TRUE;
        }
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

void CVizoOutlookPages::Write(CArchive& ar) const
{
    ar << static_cast<int>(m_arPages.size());
    for (const Page& page : m_arPages) {
        ar << static_cast<int>(page.nID);
        ar << page.strName;
    }
    ar << m_nVisiblePageButtons;
}

BOOL CVizoOutlookPages::Read(const BYTE* pData, size_t nSize, BOOL bReadVisible, const BYTE* abTaken)
{
    try {
        CMemFile file(const_cast<BYTE*>(pData), static_cast<UINT>(nSize));
        CArchive ar(&file, CArchive::load);
        return Read(ar, bReadVisible, abTaken);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

std::vector<BYTE> CVizoOutlookPages::Write() const
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store);
        Write(ar);
        ar.Flush();
    }
    const UINT n = static_cast<UINT>(file.GetLength());
    // The length is taken first because Detach empties the file. The buffer now belongs to this
    // function, which has to free it after copying.
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}
