// Declared interface with neutral bodies; the behaviour follows.
#include "VizoRibbonPanel.h"

IMPLEMENT_DYNCREATE(CVizoRibbonPanel, CVizoBaseAccessibleObject)

int CVizoRibbonPanel::s_nNextDefaultButtonID = -10;
int CVizoRibbonPanel::s_nWorkAreaWidthForTests = 0;

CVizoRibbonPanel::CVizoRibbonPanel(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon) {}
CVizoRibbonPanel::CVizoRibbonPanel(LPCTSTR lpszName, CVizoToolBarImages* pImageList, int nImageIndex) {}
CVizoRibbonPanel::CVizoRibbonPanel(CVizoRibbonPaletteButton* pGalleryButton) {}
CVizoRibbonPanel::~CVizoRibbonPanel() {}
HRESULT CVizoRibbonPanel::get_accParent(IDispatch** ppdispParent) { return 0; }
HRESULT CVizoRibbonPanel::get_accChildCount(long* pcountChildren) { return 0; }
HRESULT CVizoRibbonPanel::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) { return 0; }
HRESULT CVizoRibbonPanel::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) { return 0; }
HRESULT CVizoRibbonPanel::accHitTest(long xLeft, long yTop, VARIANT* pvarChild) { return 0; }
HRESULT CVizoRibbonPanel::accDoDefaultAction(VARIANT varChild) { return 0; }
CWnd* CVizoRibbonPanel::GetAccHostWnd() { return nullptr; }
BOOL CVizoRibbonPanel::SetAccDataForChild(long lChildId) { return 0; }
BOOL CVizoRibbonPanel::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) { return 0; }
void CVizoRibbonPanel::CopyFrom(CVizoRibbonPanel& src) {}
CVizoBaseRibbonElement* CVizoRibbonPanel::HitTest(CPoint point, BOOL bCheckPanelCaption) { return nullptr; }
int CVizoRibbonPanel::HitTestIndex(CPoint point) const { return 0; }
int CVizoRibbonPanel::GetElementIndex(CVizoBaseRibbonElement* pElem) const { return 0; }
void CVizoRibbonPanel::RecalcWidths(CDC* pDC, int nHeight) {}
void CVizoRibbonPanel::Add(CVizoBaseRibbonElement* pElem) {}
void CVizoRibbonPanel::AddSeparator(BOOL bDrawLine) {}
BOOL CVizoRibbonPanel::Insert(CVizoBaseRibbonElement* pElem, int nIndex) { return 0; }
BOOL CVizoRibbonPanel::InsertSeparator(int nIndex, BOOL bDrawLine) { return 0; }
void CVizoRibbonPanel::RemoveAll() {}
BOOL CVizoRibbonPanel::OnKey(UINT nChar) { return 0; }
int CVizoRibbonPanel::GetHeight(CDC* pDC) const { return 0; }
void CVizoRibbonPanel::DoPaint(CDC* pDC) {}
void CVizoRibbonPanel::Reposition(CDC* pDC, const CRect& rect) {}
void CVizoRibbonPanel::RepositionMenu(CDC* pDC, const CRect& rect) {}
void CVizoRibbonPanel::RepositionGallery(CDC* pDC, const CRect& rect) {}
void CVizoRibbonPanel::OnUpdateCmdUI(CVizoRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
BOOL CVizoRibbonPanel::NotifyControlCommand(BOOL bAccelerator, int nNotifyCode, WPARAM wParam, LPARAM lParam) { return 0; }
void CVizoRibbonPanel::OnAfterChangeRect(CDC* pDC) {}
void CVizoRibbonPanel::OnShow(BOOL bShow) {}
void CVizoRibbonPanel::RedrawElement(CVizoBaseRibbonElement* pElem) {}
void CVizoRibbonPanel::OnRTLChanged(BOOL bIsRTL) {}
void CVizoRibbonPanel::OnChangeFont() {}
void CVizoRibbonPanel::UpdateTooltips() {}
CSize CVizoRibbonPanel::GetCaptionSize(CDC* pDC) const { return {}; }
BOOL CVizoRibbonPanel::CheckNoCollapse() { return 0; }
void CVizoRibbonPanel::Highlight(BOOL bHighlight, CPoint point) {}
CVizoBaseRibbonElement* CVizoRibbonPanel::MouseButtonDown(CPoint point) { return nullptr; }
void CVizoRibbonPanel::MouseButtonUp(CPoint point) {}
BOOL CVizoRibbonPanel::IsHidden() const { return 0; }
CString CVizoRibbonPanel::GetDisplayName() const { return {}; }
void CVizoRibbonPanel::SetKeys(LPCTSTR lpszKeys) {}
void CVizoRibbonPanel::SetPadding(CSize sizePadding) {}
void CVizoRibbonPanel::SetParentMenuBar(CVizoRibbonPanelMenuBar* pMenuBar) {}
CVizoRibbonBar* CVizoRibbonPanel::GetParentRibbonBar() const { return nullptr; }
void CVizoRibbonPanel::SetAlwaysAlignByColumn(BOOL bSet) {}
void CVizoRibbonPanel::SetNeverCollapse(BOOL bSet) {}
void CVizoRibbonPanel::SetAlwaysCollapsed(BOOL bSet) {}
BOOL CVizoRibbonPanel::Remove(int nIndex, BOOL bDelete) { return 0; }
CVizoBaseRibbonElement* CVizoRibbonPanel::GetElement(int nIndex) const { return nullptr; }
BOOL CVizoRibbonPanel::HasElement(const CVizoBaseRibbonElement* pElem) const { return 0; }
CVizoBaseRibbonElement* CVizoRibbonPanel::FindByID(UINT uiCmdID, BOOL bNonCustomOnly) const { return nullptr; }
void CVizoRibbonPanel::GetElements(CVizoRibbonElementArray& arElements) {}
void CVizoRibbonPanel::GetElementsByID(UINT uiCmdID, CVizoRibbonElementArray& arElements) {}
void CVizoRibbonPanel::GetElementsByName(LPCTSTR lpszName, CVizoRibbonElementArray& arElements, DWORD dwFlags) {}
void CVizoRibbonPanel::GetItemIDsList(CList<UINT, UINT>& lstItems) const {}
void CVizoRibbonPanel::GetVisibleElements(CVizoRibbonElementArray& arElements) {}
BOOL CVizoRibbonPanel::QueryElements(const CStringArray& arWords, CVizoRibbonElementArray& arElements, int nMaxResults, BOOL bDescription, BOOL bAll) { return 0; }
void CVizoRibbonPanel::OnChangeVisualManager() {}
void CVizoRibbonPanel::DestroyCtrls() {}
void CVizoRibbonPanel::SetRibbonPopupMode(BOOL bSet) {}
void CVizoRibbonPanel::ResetTextSize() {}
void CVizoRibbonPanel::SetCustom(BOOL bSet) {}
CVizoBaseRibbonElement* CVizoRibbonPanel::GetPressed() const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanel::GetFocused() const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanel::GetDroppedDown() const { return nullptr; }
void CVizoRibbonPanel::SetFocused(CVizoBaseRibbonElement* pElem) {}
void CVizoRibbonPanel::ClearHighlight() {}
BOOL CVizoRibbonPanel::IsCollapsed() const { return 0; }
BOOL CVizoRibbonPanel::IsScenicLook() const { return 0; }
int CVizoRibbonPanel::GetMinWidth(CDC* pDC) { return 0; }
void CVizoRibbonPanel::ShrinkToMinimum() {}
void CVizoRibbonPanel::ShowCollapsed(CDC* pDC) {}
CVizoBaseRibbonElement* CVizoRibbonPanel::GetFirstTabStop() const { return nullptr; }
CVizoBaseRibbonElement* CVizoRibbonPanel::GetLastTabStop() const { return nullptr; }
void CVizoRibbonPanel::HideOverlappedCtrls(const CRect& rect) {}
CObject* CVizoRibbonPanel::GetParentPopupObject() const { return nullptr; }
CVizoRibbonPanelMenu* CVizoRibbonPanel::ShowPopup(CVizoRibbonButton* pButton) { return nullptr; }
CVizoRibbonPanel* CVizoRibbonPanel::CreateCustomCopy(CVizoRibbonCategory* pCategory) { return nullptr; }
void CVizoRibbonPanel::CommitPendingElements(BOOL bKeep) {}
void CVizoRibbonPanel::ResetDefaultButtonIDs() {}
void CVizoRibbonPanel::CommonInit(LPCTSTR lpszName, HICON hIcon, BOOL bAutoDestroyIcon, CVizoToolBarImages* pImageList, int nImageIndex) {}
void CVizoRibbonPanel::RunLayout(CDC* pDC, const CRect& rect) {}
void CVizoRibbonPanel::ExpandUserTools() {}
void CVizoRibbonPanel::ActivateHighlighted(BOOL& bResult) {}
BOOL CVizoRibbonPanel::SelectTarget(CVizoBaseRibbonElement* pTarget) { return 0; }
