/*
 * Moves rectangular pieces of a grid through a private binary format for copy, paste and drag and
 * drop. PrepareDataFromSelection turns the selection into ranges whose coordinates are relative to
 * a common top-left offset, and WriteToArchive streams them. ReadFromArchive rebuilds the same
 * list on the receiving side, and the paste and drop entry points all go through RunPaste into
 * PasteCells or PasteRows. The range list, the offset and the mode are shared by all these steps,
 * so the mode has to be chosen before collecting or reading. Columns are handled as display
 * positions and become column indices only where the grid is addressed.
 */
#include "VizoGridSerializeManager.h"

#include "VizoGridCtrl.h"
#include "VizoGridItemKinds.h"

#include "Archive.h"
#include "MemFile.h"

#include "LargeBlock.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CVizoGridSerializeManager, CObject)

namespace {

// A range record is five int32 before its data, and the data at least a byte.
constexpr ULONGLONG kMinRangeRecord = 5 * 4 + 1;

UINT RegisteredFormat(LPCWSTR lpszName)
{
    return ::RegisterClipboardFormatW(lpszName);
}

// A loading archive over a block's bytes.
struct BLOCK_READER {
    // Both members work directly on the vector's bytes, so the vector must outlive the reader and
    // must not be resized while it exists.
    explicit BLOCK_READER(std::vector<BYTE>& data)
        : file(data.data(), static_cast<UINT>(data.size())), ar(&file, CArchive::load)
    {
    }
    // The block must end where its size says.
    BOOL AtEnd() const { return ar.GetBytesLeft() == 0; }
    // The file has to stay declared before the archive: the archive is built on its address and,
    // being destroyed first, never refers to a dead file.
    CMemFile file;
    CArchive ar;
};

// A file that only appends to a block's bytes: the rows are archived
// straight into the block instead of into a file copied out afterwards.
class CBlockWriter : public CFile {
public:
    // Only a reference is kept, so the block must outlive the writer. Bytes already in the block
    // stay, and new ones go behind them.
    explicit CBlockWriter(std::vector<BYTE>& block) : m_block(block) {}
    void Write(const void* lpBuf, UINT nCount) override
    {
        const auto* p = static_cast<const BYTE*>(lpBuf);
        m_block.insert(m_block.end(), p, p + nCount);
    }
    UINT Read(void*, UINT) override { return 0; }
    // Moving the position would break the append-only rule, so it throws. The exception is a
    // CException, which PrepareDataFromSelection catches and turns into FALSE.
    ULONGLONG Seek(LONGLONG, UINT) override
    {
        AfxThrowNotSupportedException();
        return 0;
    }
    // With appending as the only way to write, the length and the current position are the same
    // number, the size of the block.
    ULONGLONG GetLength() const override { return m_block.size(); }
    ULONGLONG GetPosition() const override { return m_block.size(); }
    void SetLength(ULONGLONG) override { AfxThrowNotSupportedException(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    // Once the first rows are in, room for all of them at that rate (a
    // little over), so that a block of tens of megabytes is not copied over
    // as it doubles.
    void Reserve(size_t nRowsDone, size_t nRowsTotal)
    {
        // Divides before multiplying to keep the intermediate values small, then adds an eighth
        // and 4096 bytes. If 256 of 1000 rows took 25600 bytes, that is 100 per row, 100000 for
        // all, 112500 with the eighth and 116596 in the end. nRowsDone must not be zero.
        const size_t n = m_block.size() / nRowsDone * nRowsTotal / 8 * 9 + 4096;
        if (n <= m_block.capacity())
            return;
        std::vector<BYTE> bigger;
        bigger.reserve(n);
        // The advice is given between reserve and assign, when the memory exists but nothing has
        // been written to it yet.
        PlatformAdviseLargeBlock(bigger.data(), n);
        bigger.assign(m_block.begin(), m_block.end());
        m_block.swap(bigger);
    }

private:
    std::vector<BYTE>& m_block;
};

} // namespace

UINT CVizoGridSerializeManager::GetRowsFormat()
{
    // The static keeps the id after the first call. Windows gives the same id to every program
    // that registers this name, so changing the string cuts off exchange with programs that use
    // the old one.
    static const UINT id = RegisteredFormat(L"VIZOGridCtrlFmt1");
    return id;
}

UINT CVizoGridSerializeManager::GetCellsFormat()
{
    static const UINT id = RegisteredFormat(L"VIZOGridCtrlFmt2");
    return id;
}

CVizoGridSerializeManager::CVizoGridSerializeManager(CVizoGridCtrl* pGrid) : m_pGrid(pGrid)
{
    // Called for their side effect: both ids are registered before the object is used, whichever
    // mode is chosen later.
    GetRowsFormat();
    GetCellsFormat();
}

CVizoGridSerializeManager::~CVizoGridSerializeManager()
{
    ClearData();
}

// Bit 0x1 wins when both bits are set, so flags of 0x3 select row mode. With neither bit set the
// mode stays as it was and the result is FALSE.
BOOL CVizoGridSerializeManager::SetClipboardFormatType(DWORD dwFlags)
{
    if (dwFlags & 0x1)
        m_nMode = ModeRows;
    else if (dwFlags & 0x2)
        m_nMode = ModeCells;
    else
        return FALSE;
    return TRUE;
}

UINT CVizoGridSerializeManager::GetClipboardFormat() const
{
    return m_nMode == ModeRows ? GetRowsFormat() : GetCellsFormat();
}

CString CVizoGridSerializeManager::GetClipboardFormatName() const
{
    return m_nMode == ModeRows ? CString(L"VIZOGridCtrlFmt1") : CString(L"VIZOGridCtrlFmt2");
}

// Gives null for an index outside the list. The range stays owned by the manager, so the pointer
// is good only until ClearData or the next collect or read.
const CVizoGridSerializeManager::SerializedRange* CVizoGridSerializeManager::GetSerializedRange(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetRangeCount() ? m_lstRanges[static_cast<size_t>(nIndex)].get() : nullptr;
}

// Stores last indices, not counts, so an extent is the member plus one. ReadFromArchive compares
// incoming ranges with these values, which makes them a snapshot of the grid at the time of the
// read.
void CVizoGridSerializeManager::TakeGridExtents()
{
    m_nLastColumnPos = m_pGrid->GetColumnCount(TRUE) - 1;
    m_nLastRowIndex = m_pGrid->GetLastRowIndex();
}

// The list holds plain pointers to rows that never entered the grid, so they have to be handed
// back to the grid's FreeObject here or they leak.
void CVizoGridSerializeManager::FreeValidatedRows()
{
    for (CVizoGridRow* pRow : m_lstValidatedRows)
        m_pGrid->FreeObject(pRow);
    m_lstValidatedRows.clear();
}

// Returns to the state without data, but leaves the mode, the operation and m_bDataFromThisProcess
// alone. ReadFromArchive depends on that, because the caller sets them before reading and this
// runs at its start.
void CVizoGridSerializeManager::ClearData()
{
    FreeValidatedRows();
    m_lstRanges.clear();
    m_nOffsetRow = m_nOffsetColumn = 0;
    m_bWholeRows = m_bWholeColumns = FALSE;
    m_nLastColumnPos = m_nLastRowIndex = 0;
    m_bFilteredCopy = FALSE;
    ClearMarkedRanges();
}

// Besides dropping the marks this frees each row still in m_lstReadRows. Rows that the grid has
// taken over must therefore be out of that list before this is called.
void CVizoGridSerializeManager::ClearMarkedRanges()
{
    m_arMarkedSource.clear();
    for (CVizoGridRow* pRow : m_lstReadRows)
        m_pGrid->FreeObject(pRow);
    m_lstReadRows.clear();
}

// The rectangle is relative to the block offset and its columns are display positions; neither is
// converted here.
BOOL CVizoGridSerializeManager::GetRange(int nIndex, CVizoGridRange& range) const
{
    const SerializedRange* r = GetSerializedRange(nIndex);
    if (!r)
        return FALSE;
    range = CVizoGridRange(r->m_nLeft, r->m_nTop, r->m_nRight, r->m_nBottom);
    return TRUE;
}

// Works in display positions up to the last step. With offsets (5, 2), a union of rows 0 to 3 and
// positions 0 to 1 becomes rows 5 to 8 and positions 2 to 3, and the result carries order[2] and
// order[3] as its columns. On FALSE, for no ranges or an area that leaves the grid, range is not
// changed.
BOOL CVizoGridSerializeManager::GetBoundingRange(CVizoGridRange& range, int nOffsetRow, int nOffsetColumn) const
{
    if (m_lstRanges.empty())
        return FALSE;
    CVizoGridRange u(m_lstRanges[0]->m_nLeft, m_lstRanges[0]->m_nTop, m_lstRanges[0]->m_nRight, m_lstRanges[0]->m_nBottom);
    for (const auto& r : m_lstRanges) {
        const CVizoGridRange one(r->m_nLeft, r->m_nTop, r->m_nRight, r->m_nBottom);
        CVizoGridCtrl::UnionRange(&u, &one);
    }
    if (nOffsetRow != -1 || nOffsetColumn != -1) {
        u.m_nLeft += nOffsetColumn;
        u.m_nRight += nOffsetColumn;
        u.m_nTop += nOffsetRow;
        u.m_nBottom += nOffsetRow;
    }
    const int nLastRow = m_pGrid->GetLastRowIndex();
    const std::vector<int> order = m_pGrid->GetVisibleColumnOrder();
    const int nLastPos = static_cast<int>(order.size()) - 1;
    if (std::max(u.m_nBottom, u.m_nTop) > nLastRow || std::max(u.m_nLeft, u.m_nRight) > nLastPos)
        return FALSE;
    const int l = std::min(u.m_nLeft, u.m_nRight), r = std::max(u.m_nLeft, u.m_nRight);
    if (l < 0)
        return FALSE;
    range = CVizoGridRange(order[static_cast<size_t>(l)], std::min(u.m_nTop, u.m_nBottom), order[static_cast<size_t>(r)],
                           std::max(u.m_nTop, u.m_nBottom));
    return TRUE;
}

// ---- collecting ----

BOOL CVizoGridSerializeManager::WriteRangeBlock(int nTop, int nBottom, int nLeftPos, int nRightPos, std::vector<BYTE>& block)
{
    const std::vector<int> order = m_pGrid->GetVisibleColumnOrder();
    const int nWidth = nRightPos - nLeftPos + 1;
    // Link items have no archive form: their value goes as a plain item. The
    // copies live until the block is written, so no address is reused.
    std::vector<std::unique_ptr<CVizoGridItem>> plainCopies;
    auto writeItem = [&](CArchive& ar, CVizoGridItem* pItem) {
        if (pItem && !pItem->GetRuntimeClass()->IsSerializable()) {
            auto copy = std::make_unique<CVizoGridItem>();
            // The qualified name calls the base class version directly, even if CopyFrom is
            // virtual, so just the plain item's share is copied.
            copy->CVizoGridItem::CopyFrom(*pItem);
            pItem = copy.get();
            plainCopies.push_back(std::move(copy));
        }
        ar << static_cast<const CObject*>(pItem);
    };
    block.clear();
    CBlockWriter file(block);
    const int nRows = nBottom - nTop + 1;
    constexpr int kSample = 256;
    {
        CArchive ar(&file, CArchive::store);
        // Every row and item of the block is a distinct object (link items
        // go as copies kept alive until the end).
        ar.SetObjectsWrittenOnce(TRUE);
        for (int nRow = nTop; nRow <= nBottom; ++nRow) {
            if (nRow - nTop == kSample && nRows >= 2 * kSample) {
                // Reserve works from the block's size, so the rows still in the archive's buffer
                // have to reach the block first or the rate per row comes out too low.
                ar.Flush();
                file.Reserve(kSample, static_cast<size_t>(nRows));
            }
            CVizoGridRow* pRow = m_pGrid->GetRow(nRow);
            if (m_nMode == ModeCells) {
                // A missing row is stored as a count of zero and a short row with fewer items than
                // the width. The reader accepts both, so each row of the range still has its
                // record.
                const int n = pRow ? std::min(nWidth, pRow->GetItemCount()) : 0;
                ar << n;
                for (int i = 0; i < n; ++i) {
                    const int nPos = nLeftPos + i;
                    writeItem(ar, nPos < static_cast<int>(order.size()) ? pRow->GetItem(order[static_cast<size_t>(nPos)]) : nullptr);
                }
            } else {
                if (!pRow)
                    return FALSE;
                ar << static_cast<const CObject*>(pRow);
                const int n = std::min(m_pGrid->GetColumnCount(), pRow->GetItemCount());
                ar << n;
                for (int i = 0; i < n; ++i)
                    writeItem(ar, pRow->GetItem(i));
            }
        }
        // Closing pushes the last buffered bytes into the block, which has to happen before its
        // size is tested below.
        ar.Close();
    }
    // The upper limit exists because the size is stored and sent as an int.
    return !block.empty() && block.size() <= INT_MAX;
}

// Rebuilds the range list from the current selection. Row mode needs a selection of whole rows
// that the grid can normalise, and a range whose left or right column is not visible makes the
// call fail.
BOOL CVizoGridSerializeManager::PrepareDataFromSelection()
{
    ClearData();
    TakeGridExtents();
    if (m_nMode == ModeRows && (!m_pGrid->IsWholeRowSelection() || !m_pGrid->NormalizeSelectionList()))
        return FALSE;
    const std::vector<int> order = m_pGrid->GetVisibleColumnOrder();
    // The inverse of order, with -1 left for columns that are not shown. For order {2, 0, 1},
    // column 2 has position 0, column 0 has position 1 and column 1 has position 2.
    std::vector<int> posOf(static_cast<size_t>(std::max(0, m_pGrid->GetColumnCount())), -1);
    for (size_t i = 0; i < order.size(); ++i)
        posOf[static_cast<size_t>(order[i])] = static_cast<int>(i);
    auto position = [&](int nColumn) { return nColumn >= 0 && nColumn < static_cast<int>(posOf.size()) ? posOf[static_cast<size_t>(nColumn)] : -1; };

    // Selection ranges in (row, column position), normalised.
    std::vector<CVizoGridRange> ranges;
    for (const CVizoGridRange& sel : m_pGrid->GetSelectionRanges()) {
        const int a = position(sel.m_nLeft), b = position(sel.m_nRight);
        if (a < 0 || b < 0)
            return FALSE;
        // The corners may come in either order, and a negative top is raised to row 0. The bottom
        // is cut to the last row later, when the block is written.
        ranges.emplace_back(std::min(a, b), std::max(0, std::min(sel.m_nTop, sel.m_nBottom)), std::max(a, b),
                            std::max(sel.m_nTop, sel.m_nBottom));
    }
    if (ranges.empty())
        return FALSE;
    // Starting at INT_MAX lets the first range set both minima. Afterwards the offset is the
    // top-left corner of all ranges together, so no relative coordinate is negative.
    m_nOffsetRow = INT_MAX;
    m_nOffsetColumn = INT_MAX;
    for (const CVizoGridRange& r : ranges) {
        m_nOffsetRow = std::min(m_nOffsetRow, r.m_nTop);
        m_nOffsetColumn = std::min(m_nOffsetColumn, r.m_nLeft);
    }
    const int nLastRow = m_pGrid->GetLastRowIndex();
    m_bFilteredCopy = m_pGrid->IsFilterEnabled(-1);
    try {
        for (const CVizoGridRange& r : ranges) {
            const int nBottom = std::min(r.m_nBottom, nLastRow);
            if (r.m_nTop > nBottom)
                return FALSE;
            // Runs of rows (first, last) stored one after another.
            std::vector<std::pair<int, int>> runs;
            if (m_bFilteredCopy) {
                std::vector<std::pair<int, int>> single;
                int nRow = r.m_nTop;
                CVizoGridRow* pFirst = m_pGrid->GetRow(nRow);
                // StepVisibleRows starts from a given row, so a hidden first row has to be left
                // before the loop begins collecting.
                if (pFirst && !m_pGrid->IsRowShown(pFirst))
                    nRow = m_pGrid->StepVisibleRows(nRow, 1, TRUE);
                // Each step moves forward at least one row: bounded by the range.
                while (nRow >= r.m_nTop && nRow <= nBottom) {
                    single.emplace_back(nRow, nRow);
                    const int nNext = m_pGrid->StepVisibleRows(nRow, 1, TRUE);
                    if (nNext <= nRow)
                        break;
                    nRow = nNext;
                }
                // When each row of the range is shown, the single-row list is not used and the
                // range goes out as one block below.
                if (static_cast<int>(single.size()) != nBottom - r.m_nTop + 1)
                    runs = std::move(single);
            }
            if (runs.empty())
                runs.emplace_back(r.m_nTop, nBottom);
            // Runs are packed without the gaps of hidden rows. With offset row 10, a range of rows
            // 10 to 14 and rows 11 and 13 hidden, rows 10, 12 and 14 are stored as relative rows
            // 0, 1 and 2.
            int nRelTop = r.m_nTop - m_nOffsetRow;
            for (const auto& [nFirst, nLast] : runs) {
                auto pRange = std::make_unique<SerializedRange>();
                if (!WriteRangeBlock(nFirst, nLast, r.m_nLeft, r.m_nRight, pRange->m_data))
                    return FALSE;
                pRange->m_nTop = nRelTop;
                pRange->m_nBottom = nRelTop + (nLast - nFirst);
                pRange->m_nLeft = r.m_nLeft - m_nOffsetColumn;
                pRange->m_nRight = r.m_nRight - m_nOffsetColumn;
                pRange->m_nSize = static_cast<int>(pRange->m_data.size());
                nRelTop = pRange->m_nBottom + 1;
                m_lstRanges.push_back(std::move(pRange));
            }
        }
    } catch (CException* e) {
        e->Delete();
        ClearData();
        return FALSE;
    }
    return TRUE;
}

// ---- the stream ----

BOOL CVizoGridSerializeManager::WriteToFile(CFile& file)
{
    try {
        // The file takes its final size at once instead of growing per buffer.
        ULONGLONG nTotal = 16;
        // The 16 bytes are the four ints of the header and the 20 bytes are the five ints before
        // each range's data. Two ranges of 100 and 50 bytes give 16 + 120 + 70 = 206. A change to
        // the layout in WriteToArchive has to be repeated here.
        for (const auto& r : m_lstRanges)
            nTotal += 20 + r->m_data.size();
        if (!m_lstRanges.empty())
            file.SetLength(file.GetPosition() + nTotal);
        CArchive ar(&file, CArchive::store, 4096);
        const BOOL bResult = WriteToArchive(ar);
        // Closed explicitly so that an error while writing out the last buffer is thrown inside
        // the try and ends as FALSE.
        ar.Close();
        return bResult;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CVizoGridSerializeManager::ReadFromFile(CFile& file)
{
    try {
        CArchive ar(&file, CArchive::load, 4096);
        const BOOL bResult = ReadFromArchive(ar);
        ar.Close();
        return bResult;
    } catch (CException* e) {
        e->Delete();
        ClearData();
        return FALSE;
    }
}

// The stream is mode, offset row, offset column and range count, then for each range top, left,
// row count, column count, data size and the data. Heights and widths are sent as counts, not as
// bottom and right.
BOOL CVizoGridSerializeManager::WriteToArchive(CArchive& ar)
{
    if (m_lstRanges.empty())
        return FALSE;
    try {
        ar << m_nMode << m_nOffsetRow << m_nOffsetColumn << static_cast<int>(m_lstRanges.size());
        for (const auto& r : m_lstRanges) {
            // Taken in 64 bits so that the difference plus one cannot overflow before it is
            // compared with INT_MAX.
            const long long nRows = static_cast<long long>(r->m_nBottom) - r->m_nTop + 1;
            const long long nColumns = static_cast<long long>(r->m_nRight) - r->m_nLeft + 1;
            if (r->m_nTop < 0 || r->m_nLeft < 0 || nRows < 1 || nRows > INT_MAX || nColumns < 1 || nColumns > INT_MAX)
                return FALSE;
            ar << r->m_nTop << r->m_nLeft << static_cast<int>(nRows) << static_cast<int>(nColumns) << r->m_nSize;
            ar.Write(r->m_data.data(), static_cast<UINT>(r->m_data.size()));
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Replaces the current ranges with those in the stream. The failures after the first range has
// been started end in ClearData, so a half-read list is not left for a paste.
BOOL CVizoGridSerializeManager::ReadFromArchive(CArchive& ar)
{
    ClearData();
    TakeGridExtents();
    try {
        int nMode = 0, nOffsetRow = 0, nOffsetColumn = 0, nCount = 0;
        ar >> nMode;
        // Data of the other mode is refused, since the blocks of the two modes are laid out
        // differently and only m_nMode decides which paste method reads them.
        if (nMode != m_nMode)
            return FALSE;
        ar >> nOffsetRow >> nOffsetColumn >> nCount;
        if (nCount <= 0 || nOffsetRow < 0 || nOffsetColumn < 0)
            return FALSE;
        // A count too large for the remaining bytes is caught before the loop starts: 10 ranges,
        // for example, need at least 210 bytes.
        ar.CheckCount(static_cast<ULONGLONG>(nCount), kMinRangeRecord);
        m_nOffsetRow = nOffsetRow;
        m_nOffsetColumn = nOffsetColumn;
        for (int i = 0; i < nCount; ++i) {
            int nTop = 0, nLeft = 0, nRows = 0, nColumns = 0, nSize = 0;
            ar >> nTop >> nLeft >> nRows >> nColumns;
            // The two INT_MAX comparisons keep top plus rows and left plus columns within an int,
            // so the bottom and right computed below cannot overflow.
            if (nTop < 0 || nLeft < 0 || nRows <= 0 || nColumns <= 0 || nTop > INT_MAX - nRows || nLeft > INT_MAX - nColumns) {
                ClearData();
                return FALSE;
            }
            // A cell block cannot be wider or taller than this grid; rows
            // are inserted, so only their column count is bounded.
            if (m_nMode == ModeCells && (nColumns > m_nLastColumnPos + 1 || nRows > m_nLastRowIndex + 1)) {
                ClearData();
                return FALSE;
            }
            // Judged against this grid, not the one the data came from. ComputeDestination then
            // ignores the row shift for whole columns and, in the same way, the column shift for
            // whole rows.
            if (nTop == 0 && nRows == m_nLastRowIndex + 1)
                m_bWholeColumns = TRUE;
            if (nLeft == 0 && nColumns == m_nLastColumnPos + 1)
                m_bWholeRows = TRUE;
            ar >> nSize;
            if (nSize <= 0) {
                ClearData();
                return FALSE;
            }
            // Comes before the reserve so that a size the stream cannot supply is refused before
            // memory of that size is requested.
            ar.CheckCount(static_cast<ULONGLONG>(nSize), 1);
            auto pRange = std::make_unique<SerializedRange>();
            pRange->m_nTop = nTop;
            pRange->m_nLeft = nLeft;
            pRange->m_nBottom = nTop + nRows - 1;
            pRange->m_nRight = nLeft + nColumns - 1;
            pRange->m_nSize = nSize;
            pRange->m_data.reserve(static_cast<size_t>(nSize));
            // Capacity first, then the advice, then resize: resize fills the bytes with zeros, and
            // the advice has to come before that first write.
            PlatformAdviseLargeBlock(pRange->m_data.data(), static_cast<size_t>(nSize));
            pRange->m_data.resize(static_cast<size_t>(nSize));
            ar.EnsureRead(pRange->m_data.data(), pRange->m_data.size());
            m_lstRanges.push_back(std::move(pRange));
        }
    } catch (CException* e) {
        e->Delete();
        ClearData();
        return FALSE;
    }
    return TRUE;
}

// ---- pasting ----

void CVizoGridSerializeManager::ComputeDestination(const CVizoGridItemID& idSource, const CVizoGridItemID& idTarget,
                                                   int& nRow, int& nColumnPos) const
{
    const CVizoGridColumnsInfo& columns = m_pGrid->GetColumnsInfoConst();
    const BOOL bNoSource = idSource.m_nRow < 0 && idSource.m_nColumn < 0 && !(idSource.m_nRow == -2 && idSource.m_nColumn == -2);
    if (bNoSource) {
        nRow = std::max(idTarget.m_nRow, 0);
        nColumnPos = std::max(idTarget.m_nColumn >= 0 ? columns.GetColumnDisplayPosition(idTarget.m_nColumn) : 0, 0);
        return;
    }
    int nColumnShift = 0;
    if (idSource.m_nColumn >= 0 && idTarget.m_nColumn >= 0 && !m_bWholeRows) {
        // Column indices need not follow the display order, so the distance between source and
        // target is taken between display positions.
        const int a = columns.GetColumnDisplayPosition(idTarget.m_nColumn);
        const int b = columns.GetColumnDisplayPosition(idSource.m_nColumn);
        if (a >= 0 && b >= 0)
            nColumnShift = a - b;
    }
    int nRowShift = 0;
    if (idSource.m_nRow != -1 && idTarget.m_nRow != -1 && !m_bWholeColumns)
        nRowShift = idTarget.m_nRow - idSource.m_nRow;
    nRow = std::max(m_nOffsetRow + nRowShift, 0);
    nColumnPos = std::max(m_nOffsetColumn + nColumnShift, 0);
}

// The sums are made in 64 bits and checked before they are narrowed or used as subscripts. On
// FALSE, when part of the rectangle is outside the grid, out is left untouched.
BOOL CVizoGridSerializeManager::ShiftedRange(const SerializedRange& r, int nRow, int nColumnPos, CVizoGridRange& out) const
{
    const std::vector<int> order = m_pGrid->GetVisibleColumnOrder();
    const long long nLeft = static_cast<long long>(nColumnPos) + r.m_nLeft, nRight = static_cast<long long>(nColumnPos) + r.m_nRight;
    const long long nTop = static_cast<long long>(nRow) + r.m_nTop, nBottom = static_cast<long long>(nRow) + r.m_nBottom;
    if (nLeft < 0 || nRight >= static_cast<long long>(order.size()) || nTop < 0 || nBottom > m_pGrid->GetLastRowIndex())
        return FALSE;
    out = CVizoGridRange(order[static_cast<size_t>(nLeft)], static_cast<int>(nTop), order[static_cast<size_t>(nRight)],
                         static_cast<int>(nBottom));
    return TRUE;
}

// The common end of the four public calls. A CException from the archive or the grid becomes FALSE
// here, and the rows read so far are freed by ClearMarkedRanges.
BOOL CVizoGridSerializeManager::RunPaste(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource,
                                         int nInsertAfter)
{
    BOOL bResult = FALSE;
    try {
        bResult = m_nMode == ModeRows ? PasteRows(nRow, nColumn, nSourceRow, nSourceColumn, bRemoveSource, nInsertAfter)
                                      : PasteCells(nRow, nColumn, nSourceRow, nSourceColumn, bRemoveSource);
    } catch (CException* e) {
        e->Delete();
        ClearMarkedRanges();
        bResult = FALSE;
    }
    // Reset on both the normal and the caught path, so IsValidationOnly tells the truth only while
    // a validation is running.
    m_bValidationOnly = FALSE;
    return bResult;
}

BOOL CVizoGridSerializeManager::CanPasteAt(int nRow, int nColumn, BOOL bRemoveSource)
{
    m_nOperation = OperationPaste;
    m_bValidationOnly = TRUE;
    // The -1, -1 source selects the case in ComputeDestination that takes the target cell itself
    // as the destination.
    return RunPaste(nRow, nColumn, -1, -1, bRemoveSource, 0);
}

BOOL CVizoGridSerializeManager::PasteAt(int nRow, int nColumn, BOOL bRemoveSource)
{
    m_nOperation = OperationPaste;
    m_bValidationOnly = FALSE;
    return RunPaste(nRow, nColumn, -1, -1, bRemoveSource, 0);
}

BOOL CVizoGridSerializeManager::CanDropAt(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource,
                                          int nInsertAfter)
{
    m_nOperation = OperationDrop;
    m_bValidationOnly = TRUE;
    return RunPaste(nRow, nColumn, nSourceRow, nSourceColumn, bRemoveSource, nInsertAfter);
}

BOOL CVizoGridSerializeManager::DropAt(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource,
                                       int nInsertAfter)
{
    m_nOperation = OperationDrop;
    m_bValidationOnly = FALSE;
    return RunPaste(nRow, nColumn, nSourceRow, nSourceColumn, bRemoveSource, nInsertAfter);
}

// Validation and the real run share the reading loop and differ in the flag given to
// ReadAndReplaceItem. A validation returns right after the loop, before selection or painting is
// touched.
BOOL CVizoGridSerializeManager::PasteCells(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource)
{
    if (m_lstRanges.empty())
        return FALSE;
    int nDestRow = 0, nDestPos = 0;
    ComputeDestination(CVizoGridItemID(nSourceRow, nSourceColumn), CVizoGridItemID(nRow, nColumn), nDestRow, nDestPos);
    const std::vector<int> order = m_pGrid->GetVisibleColumnOrder();
    const int nLastRow = m_pGrid->GetLastRowIndex();
    const int nLastPos = static_cast<int>(order.size()) - 1;

    if (!m_bValidationOnly) {
        BOOL bAnswered = FALSE;
        // Each destination is checked and approved before the first source cell is cleared, so a
        // refusal for a later range leaves the grid's cells as they were.
        for (const auto& r : m_lstRanges) {
            CVizoGridRange dest;
            if (!ShiftedRange(*r, nDestRow, nDestPos, dest) || !m_pGrid->CanReplaceRange(dest, TRUE, bAnswered, TRUE))
                return FALSE;
        }
        // The source is emptied before the new items are written because the two areas may
        // overlap. When rows 2 and 3 move to rows 3 and 4, clearing afterwards would also wipe the
        // new contents of row 3.
        if (bRemoveSource) {
            BOOL bNoAsk = FALSE;
            for (const auto& r : m_lstRanges) {
                CVizoGridRange source;
                if (!ShiftedRange(*r, m_nOffsetRow, m_nOffsetColumn, source) || !m_pGrid->ClearRange(source, FALSE, FALSE, bNoAsk))
                    return FALSE;
            }
        }
    }

    for (const auto& r : m_lstRanges) {
        const long long nBottom = static_cast<long long>(nDestRow) + r->m_nBottom;
        const long long nRight = static_cast<long long>(nDestPos) + r->m_nRight;
        if (nBottom > nLastRow || nRight > nLastPos)
            return FALSE;
        const int nWidth = r->m_nRight - r->m_nLeft + 1;
        BLOCK_READER block(r->m_data);
        // One record per row of the range: bounded by its height, which the
        // read checked against the grid.
        for (int i = 0; i <= r->m_nBottom - r->m_nTop; ++i) {
            const int nTargetRow = nDestRow + r->m_nTop + i;
            int n = 0;
            block.ar >> n;
            // The count comes from the block, so it is held to the range's width and the grid's
            // columns before it drives the loop. Fewer items than the width are fine, as
            // WriteRangeBlock stores short rows that way.
            if (n < 0 || n > nLastPos + 1 || n > nWidth || nTargetRow > nLastRow)
                return FALSE;
            CVizoGridRow* pRow = m_pGrid->GetRow(nTargetRow);
            // A missing target row is accepted only for an empty record, which has nothing to put
            // there.
            if (!pRow && n > 0)
                return FALSE;
            for (int k = 0; k < n; ++k) {
                const int nPos = nDestPos + r->m_nLeft + k;
                if (nPos > nLastPos)
                    return FALSE;
                const int nTargetColumn = order[static_cast<size_t>(nPos)];
                // Cell mode replaces existing items and creates none, so a target cell without an
                // item ends the paste.
                if (!pRow->GetItem(nTargetColumn))
                    return FALSE;
                if (!m_pGrid->ReadAndReplaceItem(block.ar, nTargetRow, nTargetColumn, m_bValidationOnly))
                    return FALSE;
            }
        }
        if (!block.AtEnd())
            return FALSE;
    }
    if (m_bValidationOnly)
        return TRUE;

    // Repaints the place the data came from; the destination is repainted after the selection has
    // been set.
    InvalidateSerializedArea(m_nOffsetRow, m_nOffsetColumn);
    BOOL bFirst = TRUE;
    for (const auto& r : m_lstRanges) {
        const int nTop = nDestRow + r->m_nTop;
        int nBottom = nDestRow + r->m_nBottom;
        if (m_bFilteredCopy) {
            CVizoGridRow* pBottom = m_pGrid->GetRow(nBottom);
            // If the last pasted row is hidden, the end of the selection is moved to a shown row.
            if (pBottom && !m_pGrid->IsRowShown(pBottom))
                nBottom = m_pGrid->StepVisibleRows(nBottom, 1, FALSE);
        }
        const CVizoGridItemID idFrom(nTop, order[static_cast<size_t>(nDestPos + r->m_nLeft)]);
        const CVizoGridItemID idTo(nBottom, order[static_cast<size_t>(nDestPos + r->m_nRight)]);
        // The first range starts a new selection and later ones are added to it. The second call
        // then stretches each from its top-left to its bottom-right cell.
        m_pGrid->SetCurSel(idFrom, CVizoGridCtrl::SEL_BY_CLICK | (bFirst ? CVizoGridCtrl::SEL_NEW : CVizoGridCtrl::SEL_ADD), FALSE);
        m_pGrid->SetCurSel(idTo, CVizoGridCtrl::SEL_TRACK | CVizoGridCtrl::SEL_EXTEND, FALSE);
        bFirst = FALSE;
    }
    InvalidateSerializedArea(nDestRow, nDestPos);
    return TRUE;
}

BOOL CVizoGridSerializeManager::PasteRows(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource,
                                          int nInsertAfter)
{
    if (m_lstRanges.empty())
        return FALSE;
    // The exact opposite of bNoSource in ComputeDestination; the two tests have to stay in step.
    const BOOL bSource = nSourceRow >= 0 || nSourceColumn >= 0 || (nSourceRow == -2 && nSourceColumn == -2);
    if (nInsertAfter == 1)
        ++nRow;
    int nDestRow = 0, nDestPos = 0;
    ComputeDestination(CVizoGridItemID(), CVizoGridItemID(nRow, nColumn), nDestRow, nDestPos);

    ClearMarkedRanges();
    if (bSource) {
        for (const auto& r : m_lstRanges) {
            CMarkedGridRange marked;
            marked.m_nLeft = r->m_nLeft;
            marked.m_nTop = m_nOffsetRow + r->m_nTop;
            marked.m_nRight = r->m_nRight;
            marked.m_nBottom = m_nOffsetRow + r->m_nBottom;
            // Rows cannot be dropped into themselves.
            if (nDestRow > marked.m_nTop && nDestRow <= marked.m_nBottom) {
                ClearMarkedRanges();
                return FALSE;
            }
            m_arMarkedSource.push_back(marked);
        }
    }
    const int nColumns = m_pGrid->GetColumnCount();
    if (nColumns <= 0) {
        ClearMarkedRanges();
        return FALSE;
    }
    const int nGridRows = m_pGrid->GetLastRowIndex() + 1;
    auto fail = [this] {
        ClearMarkedRanges();
        return FALSE;
    };
    // The rows a validation run just read are the rows this run would read:
    // the same bytes at the same place into the same grid.
    const ValidatedRows key{m_nOperation, nDestRow, nColumns, nGridRows, m_nMode, m_bDataFromThisProcess};
    // The list has to be tested as well as the key, because ClearData frees the rows but leaves
    // the key in place.
    const BOOL bReuse = !m_bValidationOnly && !m_lstValidatedRows.empty() && m_validatedKey == key;
    if (bReuse)
        m_lstReadRows.swap(m_lstValidatedRows);
    // After the swap above the list is empty and nothing is freed; otherwise this drops rows kept
    // for other arguments.
    FreeValidatedRows();
    for (const auto& r : m_lstRanges) {
        if (bReuse)
            break;
        if (r->m_nTop < 0 || r->m_nBottom < r->m_nTop)
            return fail();
        BLOCK_READER block(r->m_data);
        // One record per row of the range; each takes bytes of the block,
        // so a height the data cannot hold fails at the end of the block.
        for (int i = 0; i <= r->m_nBottom - r->m_nTop; ++i) {
            const long long nNewIndex = static_cast<long long>(nDestRow) + static_cast<long long>(m_lstReadRows.size());
            // Both sides contain the number of rows read so far, so the first test comes down to
            // nDestRow not exceeding nGridRows. Being equal is allowed and appends behind the last
            // row.
            if (nNewIndex > static_cast<long long>(nGridRows) + static_cast<long long>(m_lstReadRows.size()) || nNewIndex > INT_MAX)
                return fail();
            // Held until it is in the list, however reading its items ends.
            VizoGridObjectPtr<CVizoGridRow> pRow(m_pGrid->ReadRow(block.ar, static_cast<int>(nNewIndex)),
                                                 CVizoGridObjectFree{m_pGrid});
            if (!pRow)
                return fail();
            int n = 0;
            block.ar >> n;
            BOOL bOk = n >= 0 && n <= nColumns;
            for (int k = 0; bOk && k < n; ++k)
                bOk = m_pGrid->ReadAndInsertItem(block.ar, pRow.get(), k, m_bValidationOnly);
            if (!bOk)
                return fail();
            // The pointer is released only after push_back has succeeded. In the other order a
            // throwing push_back would leave the row without an owner.
            m_lstReadRows.push_back(pRow.get());
            pRow.release();
        }
        if (!block.AtEnd())
            return fail();
    }

    if (m_bValidationOnly) {
        // Moves the rows out of m_lstReadRows so that the ClearMarkedRanges at the end does not
        // free them.
        m_lstValidatedRows.swap(m_lstReadRows);
        m_validatedKey = key;
    } else {
        m_pGrid->SetCurSel(CVizoGridItemID(-1, -1), 0, FALSE);
        const int nInserted = m_pGrid->InsertReadRows(nDestRow, m_lstReadRows);
        // Emptied without FreeObject, since the rows have been handed to the grid and
        // ClearMarkedRanges would otherwise free them there.
        m_lstReadRows.clear();
        if (nInserted > 0) {
            m_rangeInserted = CMarkedGridRange{0, nDestRow, 0, nDestRow + nInserted - 1, 0, TRUE};
            // Source rows at or below the insertion point have moved down. When rows 5 and 6 move
            // to row 2, the new rows take 2 and 3 and the sources are now at 7 and 8, which a
            // shift of 2 records.
            for (CMarkedGridRange& marked : m_arMarkedSource)
                if (marked.m_nTop + marked.m_nShift >= nDestRow)
                    marked.m_nShift += nInserted;
        }
        if (bRemoveSource && !RemoveMarkedRows())
            return fail();
        InvalidateSerializedArea(nDestRow, 0);
        m_pGrid->AdjustLayout();
        const CMarkedGridRange& ins = m_rangeInserted;
        // Top and bottom keep the place of the insertion and m_nShift holds what the removals
        // changed, so their sum is where the rows are now.
        if (nInserted > 0 && ins.m_nTop >= 0 && ins.m_nTop + ins.m_nShift >= 0 && ins.m_nBottom >= ins.m_nTop) {
            m_pGrid->SetCurSel(CVizoGridItemID(ins.m_nTop + ins.m_nShift, -1), CVizoGridCtrl::SEL_BY_CLICK | CVizoGridCtrl::SEL_NEW, FALSE);
            m_pGrid->SetCurSel(CVizoGridItemID(ins.m_nBottom + ins.m_nShift, -1), CVizoGridCtrl::SEL_TRACK | CVizoGridCtrl::SEL_EXTEND, TRUE);
        }
    }
    ClearMarkedRanges();
    return TRUE;
}

BOOL CVizoGridSerializeManager::RemoveMarkedRows()
{
    if (m_arMarkedSource.empty()) {
        for (const auto& r : m_lstRanges) {
            CMarkedGridRange marked;
            marked.m_nLeft = r->m_nLeft;
            marked.m_nRight = r->m_nRight;
            marked.m_nTop = m_nOffsetRow + r->m_nTop;
            marked.m_nBottom = m_nOffsetRow + r->m_nBottom;
            m_arMarkedSource.push_back(marked);
        }
    }
    int nTotal = 0;
    for (size_t i = 0; i < m_arMarkedSource.size(); ++i) {
        // A copy is taken because the loop below changes the shifts of the entries, this one
        // included, while its first row is still needed.
        const CMarkedGridRange marked = m_arMarkedSource[i];
        const int nFirst = marked.m_nTop + marked.m_nShift;
        const int nRemoved = m_pGrid->RemoveRowRange(nFirst, marked.m_nBottom + marked.m_nShift);
        nTotal += nRemoved;
        if (nRemoved <= 0)
            continue;
        // New rows below the removed ones move up. When rows 1 and 2 move to row 6, the insertion
        // takes 6 and 7, and removing the sources leaves the new rows at 4 and 5.
        if (m_rangeInserted.m_nTop + m_rangeInserted.m_nShift > nFirst)
            m_rangeInserted.m_nShift -= nRemoved;
        // Marks further down follow in the same way: with rows 1 to 2 and 5 to 6 marked, removing
        // the first pair gives the second a shift of -2, so rows 3 to 4 are removed next.
        for (CMarkedGridRange& other : m_arMarkedSource)
            if (other.m_nBottom + other.m_nShift > nFirst)
                other.m_nShift -= nRemoved;
    }
    // One removed row is enough for TRUE. With none removed, PasteRows reports failure.
    return nTotal > 0;
}

// Uses the stored offset to find the cells the ranges were collected from, so the ranges must
// still be those of the copy. A range that fails does not stop the others but makes the result
// FALSE, as does an empty list.
BOOL CVizoGridSerializeManager::ClearSourceRanges()
{
    BOOL bAnswered = FALSE;
    BOOL bResult = !m_lstRanges.empty();
    for (const auto& r : m_lstRanges) {
        CVizoGridRange source;
        if (!ShiftedRange(*r, m_nOffsetRow, m_nOffsetColumn, source) || !m_pGrid->ClearRange(source, FALSE, FALSE, bAnswered))
            bResult = FALSE;
    }
    return bResult;
}

void CVizoGridSerializeManager::InvalidateSerializedArea(int nOffsetRow, int nOffsetColumn)
{
    CVizoGridRange range;
    // Without a window, or with an area that does not fit the grid, there is nothing to repaint,
    // so the paste methods can call this without checking first.
    if (!m_pGrid->GetSafeHwnd() || !GetBoundingRange(range, nOffsetRow, nOffsetColumn))
        return;
    CRect rect;
    m_pGrid->GetRangeRect(rect, range);
    if (rect.IsRectEmpty())
        return;
    rect.InflateRect(2, 1, 2, 2);
    m_pGrid->InvalidateRect(rect);
}
