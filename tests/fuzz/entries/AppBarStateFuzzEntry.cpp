// An application bar's saved placement read back ("%sVIZOAppBar-%d"),
// through the reader and sanitizer the bar's LoadState uses, without a
// window or the registry store: the values are kept in memory as the
// store would keep them. The first byte's bit 0 chooses a screen with a
// task bar at the bottom, bit 1 a second, narrower screen size; the rest
// are values of the key. What is read must be sane, making it sane again
// must change nothing, and saving it and reading it again must give the
// same values.
#include "../FuzzEntry.h"
#include "FuzzRegistryRecords.h"

#include "VizoAppBarSettings.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

const wchar_t* const kNames[] = {L"IsAutoHide", L"IsAlwaysOnTop", L"Side", L"RectFloat",
                                 L"DimsDock0", L"DimsDock1", L"DimsDock2", L"DimsDock3"};

struct Value {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> bytes;
};
using Store = std::map<std::wstring, Value>;

// As LoadState's registry source: values above 4096 bytes are missing.
CVizoAppBarSettings::ValueSource SourceOf(const Store& store)
{
    return [&store](LPCTSTR name, DWORD& type, std::vector<std::uint8_t>& bytes) {
        const auto it = store.find(name);
        if (it == store.end() || it->second.bytes.empty() || it->second.bytes.size() > 4096)
            return false;
        type = it->second.type;
        bytes = it->second.bytes;
        return true;
    };
}

void PutLE32(std::vector<std::uint8_t>& out, std::int32_t n)
{
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

bool Sane(const CVizoAppBarSettings& s, const RECT& screen, const RECT& work)
{
    if (s.m_nSide != CVizoAppBarSettings::kFloating && (s.m_nSide < 0 || s.m_nSide > 3))
        return false;
    const int halves[4] = {(screen.right - screen.left) / 2, (screen.bottom - screen.top) / 2,
                           (screen.right - screen.left) / 2, (screen.bottom - screen.top) / 2};
    for (int i = 0; i < 4; ++i)
        if (s.m_nDockDims[i] <= 0 || s.m_nDockDims[i] > halves[i])
            return false;
    const RECT& r = s.m_rectFloat;
    return r.right > r.left && r.bottom > r.top && r.right - work.left >= 1 && work.right - r.left >= 1 &&
           r.top >= work.top && r.top < work.bottom;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const RECT screen = (data[0] & 2) != 0 ? RECT{0, 0, 1024, 768} : RECT{0, 0, 1920, 1080};
    RECT work = screen;
    if ((data[0] & 1) != 0)
        work.bottom -= 40;

    Store saved;
    FuzzForEachRegRecord(data, size, 1, [&saved](const FUZZ_REG_RECORD& r) {
        saved[kNames[r.name % std::size(kNames)]] = Value{r.kind, std::vector<std::uint8_t>(r.bytes, r.bytes + r.length)};
    });

    CVizoAppBarSettings first;
    first.ReadValues(SourceOf(saved));
    first.Sanitize(screen, work);
    FuzzCheck(Sane(first, screen, work));
    CVizoAppBarSettings again = first;
    again.Sanitize(screen, work);
    FuzzCheck(again == first);

    Store written;
    FuzzCheck(first.WriteValues(
                  [&written](LPCTSTR name, int n) {
                      Value v{REG_DWORD, {}};
                      PutLE32(v.bytes, n);
                      written[name] = v;
                      return TRUE;
                  },
                  [&written](LPCTSTR name, const RECT& r) {
                      Value v{REG_BINARY, {}};
                      for (LONG n : {r.left, r.top, r.right, r.bottom})
                          PutLE32(v.bytes, n);
                      written[name] = v;
                      return TRUE;
                  }) != FALSE);
    CVizoAppBarSettings second;
    second.ReadValues(SourceOf(written));
    second.Sanitize(screen, work);
    FuzzCheck(second == first);
    return 0;
}
