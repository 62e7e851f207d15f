// A tasks pane's saved "Settings" read back without a window: the pane's
// base part, nine metrics, the page, the page names and the caption. The
// first byte chooses how many pages the pane has (1-4) and whether the
// saved data version carries the pages and the caption; the rest is the
// archive. What is read must be sane; saving it and reading it into a
// pane of the same pages must give the same values.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"

#include "VizoTasksPane.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "MemFile.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

#define TASKS_CHECK(cond)                                                                     \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "taskspane_settings check failed, line %d: %s\n", __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

class CFuzzWorkspace : public CVizoWorkspace {
public:
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

CFuzzWorkspace* Workspace()
{
    static CFuzzWorkspace* pWorkspace = [] {
        PlatformSetManualClock(true);
        VIZOToolkitStartUp();
        new CWinApp(L"Lumbr");
        return new CFuzzWorkspace;
    }();
    return pWorkspace;
}

std::unique_ptr<CVizoTasksPane> MakePane(int nPages)
{
    auto pane = std::make_unique<CVizoTasksPane>();
    pane->AddPage(L"Tasks");
    for (int i = 1; i < nPages; ++i)
        pane->AddPage(L"Page");
    return pane;
}

// Reads the bytes into the pane; false when the archive ended or broke.
bool Load(CVizoTasksPane& pane, BYTE* pData, UINT nBytes)
{
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        pane.Serialize(ar);
        ar.Close();
        return true;
    } catch (CArchiveException* e) {
        e->Delete();
    } catch (CMemoryException* e) {
        e->Delete();
    } catch (CFileException* e) {
        e->Delete();
    }
    return false;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size < 1 || size > (1u << 16))
        return 0;
    CFuzzWorkspace* pWorkspace = Workspace();
    const int nPages = (data[0] & 3) + 1;
    // 9.0 carries everything; 6.2.1 the pages only; 7.0 and 5.0 nothing.
    static const int kVersions[4][2] = {{9, 0}, {6, 21}, {7, 0}, {5, 0}};
    pWorkspace->SetVersion(kVersions[(data[0] >> 2) & 3][0], kVersions[(data[0] >> 2) & 3][1]);

    auto pane = MakePane(nPages);
    const bool bWhole = Load(*pane, const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
    const std::string strFault = pane->CheckInvariants();
    if (!strFault.empty())
        std::fprintf(stderr, "taskspane_settings invariant: %s\n", strFault.c_str());
    TASKS_CHECK(strFault.empty());
    TASKS_CHECK(pane->GetCurrentPage() >= 0 && pane->GetCurrentPage() < nPages);
    TASKS_CHECK(pane->GetCaption().GetLength() <= CVizoTasksPane::kMaxStoredText);
    for (int i = 0; i < nPages; ++i)
        TASKS_CHECK(pane->GetPageName(i).GetLength() <= CVizoTasksPane::kMaxStoredText);
    if (!bWhole)
        return 0;

    // Save what was read and read it again: the same values.
    CMemFile out(1024);
    {
        CArchive ar(&out, CArchive::store, 4096);
        pane->Serialize(ar);
        ar.Close();
    }
    const UINT nOut = static_cast<UINT>(out.GetLength());
    BYTE* pOut = out.Detach();
    auto again = MakePane(nPages);
    const bool bAgain = Load(*again, pOut, nOut);
    std::free(pOut);
    TASKS_CHECK(bAgain);
    for (int i = 0; i < kTasksMetricCount; ++i)
        TASKS_CHECK(again->m_anMetrics[i] == pane->m_anMetrics[i]);
    TASKS_CHECK(again->GetCurrentPage() == pane->GetCurrentPage());
    for (int i = 0; i < nPages; ++i)
        TASKS_CHECK(again->GetPageName(i) == pane->GetPageName(i));
    TASKS_CHECK(again->GetCaption() == pane->GetCaption());
    return 0;
}
