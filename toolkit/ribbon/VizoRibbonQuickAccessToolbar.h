// The ribbon's short row of frequent commands, in the caption or below the
// ribbon: quick-access copies of ribbon elements and separators, and, always
// last, the customise button that also lists what did not fit.
#pragma once

#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonQATDefaultState.h"

#include "List.h"
#include "Rect.h"

// Forward declarations are enough here, because this header handles both classes only through
// pointers.
class CVizoRibbonCategory;
class CVizoRibbonQuickAccessCustomizeButton;

class CVizoRibbonQuickAccessToolbar : public CVizoRibbonButtonsGroup {
    // Dynamic creation runs the default constructor, which takes no arguments, so the ribbon bar
    // and the command IDs arrive later through Init or SetCommands.
    DECLARE_DYNCREATE(CVizoRibbonQuickAccessToolbar)
public:
    CVizoRibbonQuickAccessToolbar();
    ~CVizoRibbonQuickAccessToolbar() override;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccDataForChild(long lChildId) override;
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    BOOL IsQATMode() const override { return TRUE; }

    void Init(CVizoRibbonBar* pRibbonBar, const CList<UINT, UINT>& lstDefItems, LPCTSTR lpszToolTip);
    void SetCommands(CVizoRibbonBar* pRibbonBar, const CList<UINT, UINT>& lstDefItems,
                     CVizoRibbonQuickAccessCustomizeButton* pCustButton);
    void ReplaceCommands(const CList<UINT, UINT>& lstDefItems);
    void AddCommand(CVizoBaseRibbonElement* pElem, int nIndex = -1);
    void RemoveCommand(CVizoBaseRibbonElement* pElem);
    int RemoveCategoryCommands(CVizoRibbonCategory* pCategory);
    void GetCommands(CList<UINT, UINT>& lstItems) const;
    void GetDefaultCommands(CList<UINT, UINT>& lstItems) const;
    int GetCommandsWidth() const;
    // Static and taking the base type, so an element can be tested without a toolbar at hand and
    // without a cast first.
    static BOOL IsCustomizeButton(const CVizoBaseRibbonElement* pElem);
    CVizoRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
    void UpdateHiddenList();
    void RebuildKeyTips();
    // Returns a copy: changing the result does not move m_rectCommands.
    CRect GetCommandsRect() const { return m_rectCommands; }
    // Returns the member itself, not a copy: what the caller changes here changes this toolbar's
    // defaults, and the reference must not be kept beyond the toolbar's life.
    CVizoRibbonQATDefaultState& GetDefaultState() { return m_DefaultState; }

    // Held by value, so it lives exactly as long as the toolbar. It is the same object
    // GetDefaultState hands out.
    CVizoRibbonQATDefaultState m_DefaultState;
    CRect m_rectCommands;
};
