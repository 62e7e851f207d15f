// The planner's clipboard and drag block as any X client may offer it: read
// and place it; what reads must write back and read again to the same block.
#include "../FuzzEntry.h"

#include "VizoAppointment.h"
#include "VizoPlannerBlock.h"

#include "MemFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Owned {
    CArray<CVizoAppointment*> arr;
    ~Owned()
    {
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            delete arr[i];
    }
};

std::vector<BYTE> Write(const CArray<CVizoAppointment*>& arr)
{
    CMemFile file;
    if (!CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr))
        std::abort();
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

BOOL Read(std::vector<BYTE> bytes, Owned& out, int nType, const COleDateTime& dtTo, int nDelta)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return CVizoPlannerBlock::ReadAppointmentsFromFile(&file, out.arr, nType, dtTo, nDelta);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    if (bytes.empty())
        bytes.push_back(0);
    // The place a paste or drop puts it: the Day view at 15 minutes, the
    // Month view, or where it lies.
    const int nType = size > 0 ? data[size - 1] % 7 : 0;
    const COleDateTime dtTo = nType == 6 ? COleDateTime() : COleDateTime(2021, 3, 10, 14, 0, 0);
    Owned placed;
    if (!Read(bytes, placed, nType, dtTo, 3))
        return 0;
    for (INT_PTR i = 0; i < placed.arr.GetSize(); ++i) {
        (void)placed.arr[i]->GetToolTipText();
        if (!placed.arr[i]->CheckInvariants())
            std::abort();
    }

    // Written, read and written again: the same bytes (a master takes its
    // times from its rule on reading, so the first write is the reference
    // only after one pass).
    const std::vector<BYTE> first = Write(placed.arr);
    Owned again;
    if (!Read(first, again, 0, COleDateTime(), 0) || again.arr.GetSize() != placed.arr.GetSize())
        std::abort();
    const std::vector<BYTE> second = Write(again.arr);
    Owned third;
    if (!Read(second, third, 0, COleDateTime(), 0))
        std::abort();
    if (Write(third.arr) != second)
        std::abort();
    return 0;
}
