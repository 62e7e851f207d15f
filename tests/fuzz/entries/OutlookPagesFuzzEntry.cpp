// The Outlook bar's saved custom pages ("VIZOOutlookCustomPages"). The first
// byte says whether the data version carries the visible-buttons field, the
// second marks which custom ids are pages already (bit n: id 0xF000 + n*13);
// the rest is the archive. Every page kept must be a free custom id, once,
// with a name of at most 1,024 characters; what reads must write back and
// read again to the same record.
#include "../FuzzEntry.h"

#include "VizoOutlookPages.h"

#include <cstdlib>

namespace {

void OutlookPagesFuzzCheck(bool b)
{
    if (!b)
        std::abort();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const BOOL bVisible = (data[0] & 1) != 0;
    BYTE abTaken[CVizoOutlookPages::kIdCount] = {};
    for (int bit = 0; bit < 8; ++bit)
        if ((data[1] >> bit) & 1)
            abTaken[bit * 13] = 1;
    CVizoOutlookPages pages;
    pages.Read(data + 2, size - 2, bVisible, abTaken);

    BYTE abSeen[CVizoOutlookPages::kIdCount] = {};
    for (const CVizoOutlookPages::Page& page : pages.m_arPages) {
        OutlookPagesFuzzCheck(CVizoOutlookPages::IsCustomId(page.nID));
        const int n = static_cast<int>(page.nID - CVizoOutlookPages::kFirstId);
        OutlookPagesFuzzCheck(abSeen[n] == 0 && abTaken[n] == 0);
        abSeen[n] = 1;
        OutlookPagesFuzzCheck(page.strName.GetLength() <= CVizoOutlookPages::kMaxName);
    }
    OutlookPagesFuzzCheck(pages.m_nVisiblePageButtons >= -1);

    const std::vector<BYTE> bytes = pages.Write();
    CVizoOutlookPages back;
    OutlookPagesFuzzCheck(back.Read(bytes.data(), bytes.size(), TRUE) != FALSE);
    OutlookPagesFuzzCheck(back.m_arPages.size() == pages.m_arPages.size());
    for (size_t i = 0; i < pages.m_arPages.size(); ++i)
        OutlookPagesFuzzCheck(back.m_arPages[i].nID == pages.m_arPages[i].nID &&
                              back.m_arPages[i].strName == pages.m_arPages[i].strName);
    OutlookPagesFuzzCheck(back.m_nVisiblePageButtons == pages.m_nVisiblePageButtons);
    return 0;
}
