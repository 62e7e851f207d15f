#include "VizoToolbarCustomize.h"

IMPLEMENT_DYNAMIC(CVizoToolbarCustomize, CPropertySheet)

CVizoToolbarCustomize::CVizoToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* /*plistCustomPages*/)
    : CPropertySheet(L"", reinterpret_cast<CWnd*>(pWndParentFrame), 0),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags & ~0x40u)
{
}

CVizoToolbarCustomize::~CVizoToolbarCustomize() = default;

BOOL CVizoToolbarCustomize::Create()
{
    return FALSE;
}

void CVizoToolbarCustomize::ShowToolBar(CVizoToolBar* /*pToolBar*/, BOOL /*bShow*/) {}

LPCTSTR CVizoToolbarCustomize::GetCommandName(UINT /*uiCmd*/) const
{
    return nullptr;
}
