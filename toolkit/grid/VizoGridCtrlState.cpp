// The grid's column layout in the registry: visibility, widths, display
// order, sorting, grouping and the field chooser, one key per grid id.
//
// Containers are stored as the class library's archive image of an array,
// list or map of 32-bit ints: a count (16 bits, or 0xFFFF and 32 bits), then
// the elements little-endian. Values can be edited outside the program or
// come from another build with the same column count, so every value is
// read through one checked decoder and only valid, distinct column indices
// survive; a value of the wrong type or length counts as missing.
#include "VizoGridCtrl.h"
#include "VizoGridColumnChooser.h"

#include "VizoRegistrySP.h"
#include "VizoWorkspace.h"

#include "WinApp.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

namespace {

constexpr LPCTSTR kSection = L"VIZOGrids";
// Widths beyond this are not a layout anyone made on a screen.
constexpr int kMaxStoredWidth = 0x7FFF;

void PutLE32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// The archive's element count: 16 bits below 0xFFFF, else an escape and 32.
void PutCount(std::vector<BYTE>& out, size_t nCount)
{
    if (nCount < 0xFFFF) {
        out.push_back(static_cast<BYTE>(nCount));
        out.push_back(static_cast<BYTE>(nCount >> 8));
    } else {
        out.push_back(0xFF);
        out.push_back(0xFF);
        PutLE32(out, static_cast<uint32_t>(nCount));
    }
}

std::vector<BYTE> EncodeInts(const std::vector<int>& values)
{
    std::vector<BYTE> out;
    PutCount(out, values.size());
    for (int v : values)
        PutLE32(out, static_cast<uint32_t>(v));
    return out;
}

std::vector<BYTE> EncodeMap(const std::map<int, int>& map)
{
    std::vector<BYTE> out;
    PutCount(out, map.size());
    for (const auto& [k, v] : map) {
        PutLE32(out, static_cast<uint32_t>(k));
        PutLE32(out, static_cast<uint32_t>(v));
    }
    return out;
}

// One REG_BINARY value's bytes; nothing when missing or of another type.
std::optional<std::vector<BYTE>> ReadBinary(CVizoRegistry& reg, LPCTSTR lpszName)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(lpszName, &pData, &nBytes)) {
        delete[] pData;
        return std::nullopt;
    }
    std::unique_ptr<BYTE[]> owner(pData);
    if (reg.GetLastType() != REG_BINARY)
        return std::nullopt;
    return std::vector<BYTE>(pData, pData + nBytes);
}

int32_t GetLE32(const BYTE* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// A container image of nCount records of nInts ints each, which must fill
// the value exactly; nothing otherwise.
std::optional<std::vector<int>> DecodeInts(const std::vector<BYTE>& bytes, size_t nInts)
{
    if (bytes.size() < 2)
        return std::nullopt;
    size_t nPos = 2;
    size_t nCount = static_cast<size_t>(bytes[0]) | static_cast<size_t>(bytes[1]) << 8;
    if (nCount == 0xFFFF) {
        if (bytes.size() < 6)
            return std::nullopt;
        nCount = static_cast<uint32_t>(GetLE32(bytes.data() + 2));
        nPos = 6;
    }
    // Checked by division, so a huge count cannot overflow the product.
    const size_t nRecord = 4 * nInts;
    if ((bytes.size() - nPos) % nRecord != 0 || (bytes.size() - nPos) / nRecord != nCount)
        return std::nullopt;
    std::vector<int> out;
    out.reserve(nCount * nInts);
    for (; nPos < bytes.size(); nPos += 4)
        out.push_back(GetLE32(bytes.data() + nPos));
    return out;
}

std::vector<int> ReadIntArray(CVizoRegistry& reg, LPCTSTR lpszName)
{
    if (auto bytes = ReadBinary(reg, lpszName))
        if (auto values = DecodeInts(*bytes, 1))
            return std::move(*values);
    return {};
}

// Valid column indices, each once, in their stored order.
std::vector<int> DistinctColumns(const std::vector<int>& values, int nColumns)
{
    std::vector<int> out;
    std::set<int> seen;
    for (int c : values)
        if (c >= 0 && c < nColumns && seen.insert(c).second)
            out.push_back(c);
    return out;
}

} // namespace

CString& CVizoGridCtrl::BuildStateKey(CString& strKey, LPCTSTR lpszProfile, int nId) const
{
    strKey.Empty();
    CWinApp* pApp = AfxGetApp();
    if (g_pWorkspace == nullptr || pApp == nullptr || pApp->m_pszRegistryKey == nullptr ||
        pApp->m_pszRegistryKey[0] == 0)
        return strKey;
    CString strPath = g_pWorkspace->GetRegSectionPath(kSection);
    if (lpszProfile != nullptr)
        strPath += lpszProfile;
    strKey.Format(L"%sVIZOGrid-%d", strPath.GetString(), nId);
    return strKey;
}

BOOL CVizoGridCtrl::SaveState(LPCTSTR lpszProfile, int nId)
{
    CString strKey;
    if (BuildStateKey(strKey, lpszProfile, nId).IsEmpty())
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;

    const int nColumns = m_Columns.GetColumnCount();
    std::vector<int> arVisible, arWidth;
    for (int c = 0; c < nColumns; ++c) {
        arVisible.push_back(m_Columns.GetColumnVisible(c) ? 1 : 0);
        arWidth.push_back(m_Columns.GetStoredWidth(c));
    }
    auto writeBytes = [&reg](LPCTSTR lpszName, const std::vector<BYTE>& bytes) {
        return reg.Write(lpszName, bytes.data(), static_cast<UINT>(bytes.size()));
    };
    std::vector<BYTE> rect;
    for (LONG v : {m_rectColumnChooser.left, m_rectColumnChooser.top, m_rectColumnChooser.right,
                   m_rectColumnChooser.bottom})
        PutLE32(rect, static_cast<uint32_t>(v));

    // Every value is attempted; a layout saved in part is still reported.
    BOOL bOK = writeBytes(L"Columns", EncodeInts(arVisible));
    bOK = writeBytes(L"ColumnWidth", EncodeInts(arWidth)) && bOK;
    bOK = writeBytes(L"ColumnOrder", EncodeInts(m_Columns.GetDisplayOrder())) && bOK;
    bOK = writeBytes(L"ColumnSortingPriority", EncodeInts(m_Columns.SortPriority())) && bOK;
    bOK = writeBytes(L"Groupping", EncodeInts(m_Columns.GroupColumns())) && bOK;
    bOK = writeBytes(L"LastFieldChooserPos", rect) && bOK;
    bOK = reg.Write(L"IsFieldChooserVisible", static_cast<int>(m_bColumnChooserVisible ? 1 : 0)) && bOK;
    bOK = reg.Write(L"IsFieldChooserThemed", static_cast<int>(m_bColumnChooserThemed ? 1 : 0)) && bOK;
    bOK = writeBytes(L"SortColumns", EncodeMap(m_Columns.SortState())) && bOK;
    return bOK;
}

BOOL CVizoGridCtrl::LoadState(LPCTSTR lpszProfile, int nId)
{
    // 1-2. The key, opened read-only.
    CString strKey;
    if (BuildStateKey(strKey, lpszProfile, nId).IsEmpty())
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;

    // 3. A state of another column set is ignored whole.
    const int nColumns = m_Columns.GetColumnCount();
    const std::vector<int> arVisible = ReadIntArray(reg, L"Columns");
    const std::vector<int> arWidth = ReadIntArray(reg, L"ColumnWidth");
    if (static_cast<int>(arVisible.size()) != nColumns || static_cast<int>(arWidth.size()) != nColumns)
        return FALSE;

    // Everything is read and checked before the grid changes.
    std::vector<int> arOrder = DistinctColumns(ReadIntArray(reg, L"ColumnOrder"), nColumns);
    std::erase_if(arOrder, [&](int c) { return arVisible[static_cast<size_t>(c)] == 0; });
    if (!arOrder.empty())
        for (int c = 0; c < nColumns; ++c)
            if (arVisible[static_cast<size_t>(c)] != 0 && std::find(arOrder.begin(), arOrder.end(), c) == arOrder.end())
                arOrder.push_back(c);
    std::vector<int> arPriority = DistinctColumns(ReadIntArray(reg, L"ColumnSortingPriority"), nColumns);
    std::vector<int> lstGroup = DistinctColumns(ReadIntArray(reg, L"Groupping"), nColumns);
    std::map<int, int> mapSort;
    if (auto bytes = ReadBinary(reg, L"SortColumns"))
        if (auto pairs = DecodeInts(*bytes, 2))
            for (size_t i = 0; i + 1 < pairs->size(); i += 2) {
                const int c = (*pairs)[i], nDir = (*pairs)[i + 1];
                if (c >= 0 && c < nColumns && (nDir == 1 || nDir == -1))
                    mapSort.emplace(c, nDir);
            }
    std::optional<CRect> rectChooser;
    if (auto bytes = ReadBinary(reg, L"LastFieldChooserPos"); bytes && bytes->size() == 16)
        rectChooser = CRect(GetLE32(bytes->data()), GetLE32(bytes->data() + 4), GetLE32(bytes->data() + 8),
                            GetLE32(bytes->data() + 12));
    auto readFlag = [&reg](LPCTSTR lpszName) -> std::optional<BOOL> {
        DWORD dw = 0;
        if (reg.Read(lpszName, dw) && reg.GetLastType() == REG_DWORD)
            return dw != 0;
        return std::nullopt;
    };
    const std::optional<BOOL> bChooserVisible = readFlag(L"IsFieldChooserVisible");
    const std::optional<BOOL> bChooserThemed = readFlag(L"IsFieldChooserThemed");

    // 4. Visibility and widths (a width no screen had keeps the current one).
    m_Columns.SetDisplayOrder({});
    for (int c = 0; c < nColumns; ++c) {
        m_Columns.SetColumnVisible(c, arVisible[static_cast<size_t>(c)] != 0);
        const int nWidth = arWidth[static_cast<size_t>(c)];
        if (nWidth >= 0 && nWidth <= kMaxStoredWidth)
            m_Columns.SetStoredWidth(c, nWidth);
    }
    // 5. The containers, and the field chooser's members that were stored.
    m_Columns.SetDisplayOrder(std::move(arOrder));
    m_Columns.SortPriority() = std::move(arPriority);
    m_Columns.GroupColumns() = std::move(lstGroup);
    m_Columns.SortState() = std::move(mapSort);
    if (rectChooser)
        m_rectColumnChooser = *rectChooser;
    if (bChooserVisible)
        m_bColumnChooserVisible = *bChooserVisible;
    if (bChooserThemed)
        m_bColumnChooserThemed = *bChooserThemed;
    if (m_bColumnChooserThemed && m_pColumnChooser) {
        m_pColumnChooser->m_bThemed = TRUE;
        m_pColumnChooser->GetListBox().SetThemed(TRUE);
    }

    // 6. The loaded sort and grouping apply at once: the layout is dirty.
    m_Columns.OnColumnsChanged();
    SetLayoutDirty();
    RepositionRows();
    AdjustLayout();
    return TRUE;
}
