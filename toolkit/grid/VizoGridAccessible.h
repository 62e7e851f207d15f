// The accessible objects of grid rows and items. Rows and items stay plain
// objects (a million rows must stay small), so the grid makes one of these
// for a row or item only when a client asks for it, keeps it while the row
// or item lives, and disconnects it when the row or item is freed: a client
// holding one then gets "no answer" instead of a dangling object.
#pragma once

#include "VizoBaseAccessibleObject.h"

class CVizoGridCtrl;
class CVizoGridRow;
class CVizoGridItem;

// MSAA roles and states the grid answers with.
namespace VizoGridAcc {
constexpr long kRoleTable = 0x18, kRoleRowHeader = 0x1A, kRoleRow = 0x1C, kRoleCell = 0x1D, kRoleText = 0x2A,
               kRoleCheckButton = 0x2C, kRoleComboBox = 0x2E;
constexpr int kStateUnavailable = 0x1, kStateSelected = 0x2, kStateFocused = 0x4, kStateChecked = 0x10,
              kStateMixed = 0x20, kStateReadOnly = 0x40, kStateExpanded = 0x200, kStateCollapsed = 0x400,
              kStateInvisible = 0x8000, kStateOffscreen = 0x10000, kStateFocusable = 0x100000,
              kStateSelectable = 0x200000;
// Child ids of the grid window: rows 1 ... kMaxRowChild, focus ids above.
constexpr long kMaxRowChild = 500000, kFocusIdBase = 500001, kRowFocusItemIndex = 1000;
} // namespace VizoGridAcc

class CVizoGridRowAccessible : public CVizoBaseAccessibleObject {
public:
    CVizoGridRowAccessible(CVizoGridCtrl* pGrid, CVizoGridRow* pRow) : m_pGrid(pGrid), m_pRow(pRow) {}
    void Disconnect() { m_pGrid = nullptr, m_pRow = nullptr; }
    CVizoGridRow* GetRow() const { return m_pRow; }

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetAccHostWnd() override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

private:
    // The window the answers need; null when the grid or its window is gone.
    CVizoGridCtrl* LiveGrid() const;
    BOOL HasHeaderCell() const;
    // The item a child id names (after the header cell), or null.
    CVizoGridItem* ItemOfChild(long lChild) const;

    CVizoGridCtrl* m_pGrid;
    CVizoGridRow* m_pRow;
};

class CVizoGridItemAccessible : public CVizoBaseAccessibleObject {
public:
    CVizoGridItemAccessible(CVizoGridCtrl* pGrid, CVizoGridItem* pItem) : m_pGrid(pGrid), m_pItem(pItem) {}
    void Disconnect() { m_pGrid = nullptr, m_pItem = nullptr; }
    CVizoGridItem* GetItem() const { return m_pItem; }

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetAccHostWnd() override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;

private:
    CVizoGridCtrl* LiveGrid() const;

    CVizoGridCtrl* m_pGrid;
    CVizoGridItem* m_pItem;
};
