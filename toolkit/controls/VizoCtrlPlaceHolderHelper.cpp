/*
 * Creates a control where a dialog template has a placeholder. CreateInPlace hands the window
 * creator an adapter whose CreateWnd calls back into the helper's CreateInPlaceOf; the adapter
 * holds a mere reference and lives for that one call.
 */
#include "VizoCtrlPlaceHolderHelper.h"

#include "VizoWnd.h"

namespace {

// The window creator's steps, with this control as what it creates.
class CPlaceHolderCreator : public CVizoWindowCreator {
public:
    explicit CPlaceHolderCreator(CVizoCtrlPlaceHolderHelper& helper) : m_helper(helper) {}
    CWnd* CreateWnd(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect, LPARAM /*lExtra*/) override
    {
        return m_helper.CreateInPlaceOf(pParent, nID, dwStyle, rect);
    }

private:
    CVizoCtrlPlaceHolderHelper& m_helper;
};

} // namespace

BOOL CVizoCtrlPlaceHolderHelper::CreateInPlace(CWnd* pDlg, UINT nPlaceholderID, DWORD dwStyle)
{
    CPlaceHolderCreator creator(*this);
    return creator.ReplacePlaceholderControl(pDlg, nPlaceholderID, 0, dwStyle, FALSE);
}
