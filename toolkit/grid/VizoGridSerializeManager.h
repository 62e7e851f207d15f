// The grid's private clipboard formats: collects the selected ranges into one
// byte block per range and pastes such blocks back, as cells over existing
// items (cell mode, "VIZOGridCtrlFmt2") or as inserted rows (row mode,
// "VIZOGridCtrlFmt1"). Clipboard and drag and drop share it.
//
// Pasted and dropped bytes come from any program. Every paste therefore runs
// twice: a validation run reads every block completely into throw-away
// objects, and only when that succeeds does the real run touch the grid.
// All reading goes through CArchive, which checks every length and count
// against the bytes left and loads only registered row and item classes.
#pragma once

#include "Afx.h"
#include "String.h"

#include <memory>
#include <vector>

class CArchive;
class CFile;
class CVizoGridCtrl;
class CVizoGridRange;
class CVizoGridRow;
struct CVizoGridItemID;

// Rows of a row-mode move, followed through the insertions and removals.
struct CMarkedGridRange {
    int m_nLeft = -1, m_nTop = -1, m_nRight = -1, m_nBottom = -1;
    int m_nShift = 0;
    BOOL m_bInserted = FALSE;
};

class CVizoGridSerializeManager : public CObject {
    DECLARE_DYNAMIC(CVizoGridSerializeManager)

public:
    enum : int { ModeRows = 1, ModeCells = 2 };
    enum : int { OperationDrop = 1, OperationPaste = 2 };

    struct SerializedRange {
        int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0; // relative to the block offset
        int m_nSize = 0;
        std::vector<BYTE> m_data;
    };

    explicit CVizoGridSerializeManager(CVizoGridCtrl* pGrid);
    ~CVizoGridSerializeManager() override;

    virtual BOOL SetClipboardFormatType(DWORD dwFlags);
    virtual UINT GetClipboardFormat() const;
    virtual CString GetClipboardFormatName() const;
    // Union of the ranges, shifted by (offset row, offset column position)
    // unless both are -1; in column indices.
    virtual BOOL GetBoundingRange(CVizoGridRange& range, int nOffsetRow, int nOffsetColumn) const;
    virtual BOOL GetRange(int nIndex, CVizoGridRange& range) const;

    BOOL PrepareDataFromSelection();
    BOOL WriteToFile(CFile& file);
    BOOL ReadFromFile(CFile& file);
    BOOL WriteToArchive(CArchive& ar);
    BOOL ReadFromArchive(CArchive& ar);

    BOOL CanPasteAt(int nRow, int nColumn, BOOL bRemoveSource);
    BOOL PasteAt(int nRow, int nColumn, BOOL bRemoveSource);
    BOOL CanDropAt(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource, int nInsertAfter);
    BOOL DropAt(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource, int nInsertAfter);
    // Where the block lands: (row, column position).
    void ComputeDestination(const CVizoGridItemID& idSource, const CVizoGridItemID& idTarget, int& nRow,
                            int& nColumnPos) const;
    void InvalidateSerializedArea(int nOffsetRow, int nOffsetColumn);
    void ClearData();
    void ClearMarkedRanges();
    // Empties the source cells of a move that ended in another window.
    BOOL ClearSourceRanges();

    int GetMode() const { return m_nMode; }
    int GetRangeCount() const { return static_cast<int>(m_lstRanges.size()); }
    int GetOffsetRow() const { return m_nOffsetRow; }
    int GetOffsetColumn() const { return m_nOffsetColumn; }
    const SerializedRange* GetSerializedRange(int nIndex) const;
    BOOL IsFilteredCopy() const { return m_bFilteredCopy; }
    // Row and item data (the application keeps record ids there) are taken
    // only from data this process wrote; otherwise they read as 0. The caller
    // says which it is before reading.
    void SetDataFromThisProcess(BOOL bOwn) { m_bDataFromThisProcess = bOwn; }
    BOOL IsDataFromThisProcess() const { return m_bDataFromThisProcess; }
    BOOL IsValidationOnly() const { return m_bValidationOnly; }

    // The two registered format ids (registered on first use).
    static UINT GetRowsFormat();
    static UINT GetCellsFormat();

protected:
    BOOL PasteCells(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource);
    BOOL PasteRows(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource, int nInsertAfter);
    BOOL RunPaste(int nRow, int nColumn, int nSourceRow, int nSourceColumn, BOOL bRemoveSource, int nInsertAfter);
    BOOL RemoveMarkedRows();
    // Writes the rows of one range (display rows, column positions) into a block.
    BOOL WriteRangeBlock(int nTop, int nBottom, int nLeftPos, int nRightPos, std::vector<BYTE>& block);
    // The destination rectangle of range i shifted to (row, column position), in column indices.
    BOOL ShiftedRange(const SerializedRange& r, int nRow, int nColumnPos, CVizoGridRange& out) const;
    void TakeGridExtents();
    void FreeValidatedRows();

    int m_nMode = ModeCells;
    int m_nOffsetRow = 0, m_nOffsetColumn = 0;
    std::vector<std::unique_ptr<SerializedRange>> m_lstRanges;
    int m_nOperation = OperationPaste;
    BOOL m_bValidationOnly = FALSE;
    CVizoGridCtrl* m_pGrid = nullptr;
    BOOL m_bWholeRows = FALSE;
    BOOL m_bWholeColumns = FALSE;
    int m_nLastColumnPos = 0;
    int m_nLastRowIndex = 0;
    CMarkedGridRange m_rangeInserted;
    std::vector<CMarkedGridRange> m_arMarkedSource;
    std::vector<CVizoGridRow*> m_lstReadRows;
    BOOL m_bFilteredCopy = FALSE;
    BOOL m_bDataFromThisProcess = FALSE;
    // Rows read by the last validation of a row paste, kept for the paste
    // that follows it with the same arguments (reading them is most of its
    // cost); the next row paste or ClearData frees them.
    struct ValidatedRows {
        int nOperation = 0, nDestRow = 0, nColumns = 0, nGridRows = 0, nMode = 0;
        BOOL bDataFromThisProcess = FALSE;
        bool operator==(const ValidatedRows&) const = default;
    };
    ValidatedRows m_validatedKey;
    std::vector<CVizoGridRow*> m_lstValidatedRows;
};
