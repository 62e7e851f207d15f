/*
 * Shows a popup listing the dockable panes and open documents, lets the user move through them by
 * key or mouse, and brings the chosen one to the front. Open creates the popup, which creates the
 * dialog; OnInitDialog then collects the entries, picks a first selection and widens the document
 * area until it fits. Keys arrive through the popup's window procedure, mouse messages through
 * PreTranslateMessage, and a timer watches the modifier keys. Each route ends in Activate or
 * Close, and Close posts the destruction so that running handlers can finish. RecalcLayout must
 * follow each change of a first-row index, because hit testing and drawing use the stored
 * rectangles.
 */
#include "VizoWindowsNavigator.h"

#include "VizoDockManager.h"
#include "VizoDockingControlBar.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"
#include "VizoTabbedControlBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DataExchange.h"
#include "Rgn.h"


#include <algorithm>

// Open passes just the runtime class, so the dialog must be creatable without arguments; the host
// reaches it through the creation parameter.
IMPLEMENT_DYNCREATE(CVizoWindowsNavigator, CVizoPopupDlg)

CVizoWindowsNavigatorObject::~CVizoWindowsNavigatorObject()
{
    // Some icons belong to the pane that supplied them; destroying those would leave that pane
    // with a dead handle.
    if (m_bOwnsIcon && m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

namespace {

// The popup that holds the navigator: it passes the frame's keys to the
// dialog and goes with its window.
class CVizoNavigatorPopup : public CVizoPopupWindow {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // SendMessage calls the dialog's window procedure directly, so the key does not pass
        // through PreTranslateMessage, which discards keyboard messages.
        if (message == WM_KEYDOWN && GetDialog() != nullptr && GetDialog()->GetSafeHwnd() != nullptr)
            return GetDialog()->SendMessage(WM_KEYDOWN, wParam, lParam);
        return CVizoPopupWindow::WindowProc(message, wParam, lParam);
    }
    // A popup whose creation failed is deleted by its opener.
    void PostNcDestroy() override
    {
        // While Create is still running the flag is FALSE and Open keeps ownership. Without this
        // test a failed creation would delete the popup twice, here and in Open.
        if (m_bOpened)
            delete this;
    }

public:
    BOOL m_bOpened = FALSE;
};

bool NavigatorKeyDown(int nKey)
{
    // The high bit tells whether the key is down at this moment, independent of which messages
    // have been processed.
    return (::GetAsyncKeyState(nKey) & 0x8000) != 0;
}

} // namespace

CVizoWindowsNavigator::CVizoWindowsNavigator()
{
    // The modifiers held at opening are the reference for the timer. Shift is left out, so
    // pressing or releasing it to change direction does not end the navigation.
    m_nModifierState = GetModifierState(TRUE);
}

CVizoWindowsNavigator::~CVizoWindowsNavigator()
{
    // Both lists own their entries; m_pSelected merely points into one of them and is cleared with
    // them.
    for (CVizoWindowsNavigatorObject* p : m_lstPanes)
        delete p;
    for (CVizoWindowsNavigatorObject* p : m_lstDocuments)
        delete p;
    m_lstPanes.clear();
    m_lstDocuments.clear();
    m_pSelected = nullptr;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The host gets the popup's handle, not the dialog's, which is the same handle that Open
    // returned to the caller.
    if (m_pHost != nullptr)
        m_pHost->OnNavigatorClosed(m_hWndPopup);
}

HWND CVizoWindowsNavigator::Open(IVizoWindowsNavigatorHost* pHost, CWnd* pWndCenterOn)
{
    auto* pPopup = new CVizoNavigatorPopup;
    pPopup->m_nAnimationType = 7;
    pPopup->m_nAutoCloseTime = 0;
    pPopup->m_nTransparency = 255;
    pPopup->m_bSmallCaption = TRUE;
    pPopup->m_bHasCloseButton = FALSE;
    pPopup->m_bMovable = FALSE;
    // No caption: the caption row shows the selection's name and icon.
    pPopup->m_bCaptionGripper = FALSE;
    // The host pointer travels as the creation parameter and comes back in OnInitDialog as
    // m_lParamCaller.
    if (!pPopup->Create(pWndCenterOn, IDD_VIZO_WINDOWS_NAVIGATOR, nullptr, CVizoPopupWindowLayout::kCenterPos,
                        CVizoPopupWindowLayout::kCenterPos, RUNTIME_CLASS(CVizoWindowsNavigator),
                        reinterpret_cast<LPARAM>(pHost))) {
        // A failed Create can leave a window behind. It is destroyed before the object is deleted,
        // while its messages still have an object to go to.
        if (pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
        delete pPopup;
        return nullptr;
    }
    // From here the popup owns itself and is deleted in PostNcDestroy; the caller keeps a window
    // handle and no pointer.
    pPopup->m_bOpened = TRUE;
    return pPopup->GetSafeHwnd();
}

UINT CVizoWindowsNavigator::GetModifierState(BOOL bWithoutShift)
{
    // The bits are those of accelerator tables: 0x10 for Alt, 8 for Ctrl, 4 for Shift. Ctrl+Shift
    // gives 12, or 8 when Shift is left out. The host's key modifiers are compared against the
    // same bits.
    UINT n = 0;
    if (NavigatorKeyDown(VK_MENU))
        n |= 0x10;
    if (NavigatorKeyDown(VK_CONTROL))
        n |= 8;
    if (!bWithoutShift && NavigatorKeyDown(VK_SHIFT))
        n |= 4;
    return n;
}

void CVizoWindowsNavigator::DoDataExchange(CDataExchange* pDX)
{
    CVizoPopupDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_NAVIGATOR_DESCRIPTION, m_wndDescription);
    DDX_Control(pDX, IDC_VIZO_NAVIGATOR_FILES_AREA, m_wndDocumentsArea);
    DDX_Control(pDX, IDC_VIZO_NAVIGATOR_PANES_AREA, m_wndPanesArea);
}

int CVizoWindowsNavigator::GetRowHeight() const
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The taller of icon and text decides, plus a scaled margin. A 16-pixel icon with 15-pixel
    // text at 100% scaling gives 22.
    return std::max<int>(::GetSystemMetrics(SM_CYSMICON), gd.m_nTextHeightHorz) + CVizoGlobalUtils::ScaleByDPI(6);
}

CRect CVizoWindowsNavigator::AreaRect(CWnd& wnd) const
{
    CRect rect;
    // An area without a window counts as empty. Otherwise the result is in the dialog's client
    // coordinates, the same system as the entries' rectangles and the mouse points.
    if (wnd.GetSafeHwnd() == nullptr)
        return rect;
    wnd.GetWindowRect(rect);
    ScreenToClient(rect);
    return rect;
}

void CVizoWindowsNavigator::CollectPanes()
{
    CVizoDockManager* pManager = m_pHost->GetNavigatorDockManager();
    // Without a dock manager the pane list stays empty and the navigator can still list documents.
    if (pManager == nullptr)
        return;
    std::vector<CVizoBaseControlBar*> bars;
    pManager->GetControlBarList(bars, TRUE, nullptr, TRUE);
    const HWND hFocus = ::GetFocus();
    for (CVizoBaseControlBar* pBar : bars) {
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
        // Tabbed containers are left out as entries of their own, as are bars that are not docking
        // panes or have no window.
        if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr || pPane->IsKindOf(RUNTIME_CLASS(CVizoTabbedControlBar)))
            continue;
        // An auto-hidden pane is listed even when it is not visible at the moment, since
        // activating it can bring it back.
        if (!(pPane->IsBarVisible() || pPane->IsAutoHideMode()) || !pPane->DefaultTrueOptionH())
            continue;
        auto* pObject = new CVizoWindowsNavigatorObject;
        pObject->m_nKind = CVizoWindowsNavigatorObject::Pane;
        pObject->m_hWnd = pPane->GetSafeHwnd();
        UINT uiOwnsIcon = 0;
        // Fills label, description and icon together, and reports whether the icon is the entry's
        // to destroy.
        pPane->GetTabDisplayInfo(pObject->m_strLabel, pObject->m_strDescription, pObject->m_hIcon, uiOwnsIcon);
        pObject->m_bOwnsIcon = uiOwnsIcon != 0;
        m_lstPanes.push_back(pObject);
        // The pane holding the focus, itself or through a descendant window, becomes the
        // selection. OnInitDialog then skips its choice of a document, and the flag makes a
        // document activated later receive the focus too.
        if (hFocus != nullptr && (hFocus == pObject->m_hWnd || ::IsChild(pObject->m_hWnd, hFocus))) {
            Select(pObject);
            m_bFocusFlag = TRUE;
        }
    }
}

BOOL CVizoWindowsNavigator::OnInitDialog()
{
    // The base call comes first because the control members must be attached before fonts, texts
    // and area rectangles are used.
    CVizoPopupDlg::OnInitDialog();
    m_pHost = reinterpret_cast<IVizoWindowsNavigatorHost*>(m_lParamCaller);
    m_hWndPopup = ::GetParent(m_hWnd);
    CVizoGlobalData& gd = VIZOGetGlobalData();

    // 1. Fonts and the description's ellipsis.
    m_wndDescription.SetFont(&gd.m_fontRegular);
    m_wndDescription.SetWindowText(L"");
    m_wndDescription.ModifyStyle(SS_ELLIPSISMASK, SS_PATHELLIPSIS);
    for (UINT nID : {IDC_VIZO_NAVIGATOR_PANES_LABEL, IDC_VIZO_NAVIGATOR_FILES_LABEL})
        if (CWnd* pLabel = GetDlgItem(nID))
            pLabel->SetFont(&gd.m_fontDefaultGUIBold);
    if (m_pHost == nullptr) {
        // Posted, because the window is still being created at this point. Capture and timer have
        // not been started on this path.
        PostMessageW(m_hWndPopup, WM_CLOSE, 0, 0);
        return TRUE;
    }

    // 2.-3. Panes, then documents.
    CollectPanes();
    HWND hActive = nullptr;
    m_pHost->GetNavigatorDocuments(m_lstDocuments, hActive);

    // 4. Nothing to list.
    if (IsEmpty()) {
        ::PostMessageW(m_hWndPopup, WM_CLOSE, 0, 0);
        return TRUE;
    }

    // 5. The first document after the active one.
    if (m_pSelected == nullptr && !m_lstDocuments.empty()) {
        const int n = static_cast<int>(m_lstDocuments.size());
        // Stays -1 when the active window is not among the listed documents; InitialDocument
        // receives that value as it is.
        int nActive = -1;
        for (int i = 0; i < n; ++i)
            if (m_lstDocuments[static_cast<size_t>(i)]->m_hWnd == hActive)
                nActive = i;
        const int nIndex = CVizoNavigatorLayout::InitialDocument(n, m_pHost->IsNavigatorBackwards() != FALSE, nActive);
        Select(m_lstDocuments[static_cast<size_t>(nIndex)]);
        // Without a focused pane at the start, a document is activated through its MDI client with
        // no extra SetFocus.
        m_bFocusFlag = FALSE;
    }

    // 6. More documents than fit: a column more at a time, up to four.
    const int w = AreaRect(m_wndPanesArea).Width();
    int nUsed = 1;
    while (m_nColumns < 5) {
        // Layout is tried before the column count is checked, so the fourth column is laid out as
        // well before the loop ends.
        const BOOL bOverflow = RecalcLayout(nUsed);
        if (!bOverflow || m_nColumns == 4)
            break;
        // With a pane width of 180, each round adds 180 to the width and 60 to the height. The
        // panes grow in height, the documents both ways, and the description moves down by 60 and
        // widens by 180.
        m_nWidthGrowth += w;
        m_nHeightGrowth += w / 3;
        auto grow = [this](CWnd& wnd, int dx, int dy, int dw, int dh) {
            CRect r = AreaRect(wnd);
            wnd.SetWindowPos(nullptr, r.left + dx, r.top + dy, r.Width() + dw, r.Height() + dh,
                             SWP_NOZORDER | SWP_NOACTIVATE);
        };
        grow(m_wndPanesArea, 0, 0, 0, w / 3);
        grow(m_wndDocumentsArea, 0, 0, w, w / 3);
        grow(m_wndDescription, 0, w / 3, w, 0);
        ++m_nColumns;
    }
    // 7. Columns that stayed empty give their width back.
    if (nUsed < m_nColumns) {
        // With a pane width of 180, four columns available and three used, 180 pixels go back. The
        // areas keep their added height.
        const int nBack = w * (m_nColumns - nUsed);
        m_nWidthGrowth -= nBack;
        CRect r = AreaRect(m_wndDocumentsArea);
        m_wndDocumentsArea.SetWindowPos(nullptr, 0, 0, r.Width() - nBack, r.Height(),
                                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        r = AreaRect(m_wndDescription);
        m_wndDescription.SetWindowPos(nullptr, 0, 0, r.Width() - nBack, r.Height(),
                                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_nColumns = nUsed;
        // The column count and the document area have changed since the last layout, so the rows
        // are placed again.
        RecalcLayout(nUsed);
    }

    // 8. The frame's own navigator keys.
    UINT nKey = 0, nModifiers = 0;
    if (m_pHost->GetNavigatorKey(FALSE, nKey, nModifiers)) {
        m_nNextKey = nKey;
        // The mask keeps the Alt, Ctrl and Shift bits, the ones GetModifierState can return;
        // another bit would make the comparison in OnKeyDown fail.
        m_nNextModifiers = nModifiers & 0x1C;
    }
    if (m_pHost->GetNavigatorKey(TRUE, nKey, nModifiers)) {
        m_nPrevKey = nKey;
        m_nPrevModifiers = nModifiers & 0x1C;
    }

    // 9. Clicks anywhere come here; releasing the modifiers activates.
    SetCapture();
    // Released modifiers are found by polling, since key-up messages have no handler here and
    // PreTranslateMessage swallows them.
    SetTimer(kModifierTimer, kModifierPeriod, nullptr);
    return TRUE;
}

BOOL CVizoWindowsNavigator::RecalcLayout(int& nColumns)
{
    // The layout works on plain rows, one per entry in the same order, and the results are copied
    // back by index. m_nColumns is the number of columns available; nColumns reports how many were
    // used.
    std::vector<CVizoNavigatorLayout::Row> panes(m_lstPanes.size()), docs(m_lstDocuments.size());
    const BOOL bOverflow = CVizoNavigatorLayout::Recalc(panes, docs, AreaRect(m_wndPanesArea),
                                                        AreaRect(m_wndDocumentsArea), GetRowHeight(), m_nFirstPane,
                                                        m_nFirstDocument, m_nColumns, nColumns);
    for (size_t i = 0; i < panes.size(); ++i) {
        m_lstPanes[i]->m_rect = panes[i].rect;
        m_lstPanes[i]->m_nMarker = panes[i].nMarker;
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        m_lstDocuments[i]->m_rect = docs[i].rect;
        m_lstDocuments[i]->m_nMarker = docs[i].nMarker;
    }
    return bOverflow;
}

CVizoWindowsNavigatorObject* CVizoWindowsNavigator::HitTest(CPoint point, int& nIndex) const
{
    // The index counts within the entry's own list and stays -1 on a miss. Hidden entries have
    // empty rectangles, which contain no point, and marker rows are hit like others.
    nIndex = -1;
    for (const auto* pList : {&m_lstPanes, &m_lstDocuments})
        for (size_t i = 0; i < pList->size(); ++i)
            if ((*pList)[i]->m_rect.PtInRect(point)) {
                nIndex = static_cast<int>(i);
                return (*pList)[i];
            }
    return nullptr;
}

void CVizoWindowsNavigator::Select(CVizoWindowsNavigatorObject* pObject)
{
    // The rows are not repainted here; callers invalidate or redraw them, while the description
    // and the popup's caption are updated at once.
    m_pSelected = pObject;
    if (m_wndDescription.GetSafeHwnd() != nullptr) {
        // A document's description is shortened in the middle so the end of its path stays
        // readable; a pane's is cut at the end.
        const DWORD dwEllipsis = pObject != nullptr && pObject->m_nKind == CVizoWindowsNavigatorObject::Pane
                                     ? SS_ENDELLIPSIS
                                     : SS_PATHELLIPSIS;
        m_wndDescription.ModifyStyle(SS_ELLIPSISMASK, dwEllipsis);
        const CString strText = pObject != nullptr ? pObject->m_strDescription : CString();
        CString strOld;
        m_wndDescription.GetWindowText(strOld);
        // An unchanged text is not set again, which spares a needless repaint.
        if (strOld != strText)
            m_wndDescription.SetWindowText(strText);
    }
    if (m_pAlert != nullptr && m_pAlert->GetSafeHwnd() != nullptr) {
        m_pAlert->SetWindowText(pObject != nullptr ? pObject->m_strLabel : CString());
        m_pAlert->SendMessage(WM_SETICON, ICON_SMALL,
                              reinterpret_cast<LPARAM>(pObject != nullptr ? pObject->m_hIcon : nullptr));
        const CRect rectCaption = m_pAlert->GetCaptionRect();
        m_pAlert->RedrawWindow(rectCaption, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOFRAME);
    }
}

void CVizoWindowsNavigator::Close()
{
    // Posted: the popup deletes this dialog when it goes, which must not
    // happen under one of its own handlers.
    if (m_bClosing)
        return;
    // Set first, so a second Close, a key or an activation arriving while WM_CLOSE is still queued
    // does nothing.
    m_bClosing = TRUE;
    KillTimer(kModifierTimer);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Hiding takes effect at once, so the popup is out of the way before Activate moves the focus,
    // although its destruction comes later.
    if (m_hWndPopup != nullptr && ::IsWindow(m_hWndPopup)) {
        ::ShowWindow(m_hWndPopup, SW_HIDE);
        ::PostMessageW(m_hWndPopup, WM_CLOSE, 0, 0);
    }
}

void CVizoWindowsNavigator::Activate(CVizoWindowsNavigatorObject* pObject)
{
    if (m_bClosing)
        return;
    // The handles were collected when the navigator opened and the window may be gone by now. A
    // null entry means cancel; both cases fall through to the plain Close.
    if (pObject != nullptr && ::IsWindow(pObject->m_hWnd)) {
        if (pObject->m_nKind == CVizoWindowsNavigatorObject::Pane) {
            // The permanent map gives just wrappers that already exist, so a handle without its
            // own pane object fails the cast and the navigator merely closes.
            if (auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, CWnd::FromHandlePermanent(pObject->m_hWnd))) {
                // Closed first: the pane takes the focus from the popup.
                Close();
                pPane->ShowControlBar(TRUE, FALSE, TRUE);
                pPane->SetFocus();
                return;
            }
        } else {
            const HWND hChild = pObject->m_hWnd;
            // A document is an MDI child: its parent is the MDI client and the parent of that is
            // the frame. If that chain does not end at an MDI frame, nothing is activated.
            const HWND hClient = ::GetParent(hChild);
            const HWND hFrame = hClient != nullptr ? ::GetParent(hClient) : nullptr;
            CWnd* pFrame = hFrame != nullptr ? CWnd::FromHandlePermanent(hFrame) : nullptr;
            if (pFrame != nullptr && VizoFrameNeighbour::Get().IsMDIFrameWnd(pFrame)) {
                // Copied before Close, so the steps after it work on locals alone and do not
                // depend on the dialog's members.
                const BOOL bFocus = m_bFocusFlag;
                Close();
                if (::IsIconic(hFrame))
                    ::ShowWindow(hFrame, SW_RESTORE);
                ::SetActiveWindow(hFrame);
                if (::IsIconic(hChild))
                    ::ShowWindow(hChild, SW_RESTORE);
                ::SendMessageW(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
                // The focus is set just when the client confirms the switch, so a refused
                // activation does not put it into a background document.
                if (bFocus && reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0)) == hChild)
                    ::SetFocus(hChild);
                return;
            }
        }
    }
    Close();
}

std::vector<CVizoWindowsNavigatorObject*>* CVizoWindowsNavigator::ListOf(CVizoWindowsNavigatorObject* pObject)
{
    // Null is returned for a null entry. Callers that dereference the result must have a selection
    // first.
    if (pObject == nullptr)
        return nullptr;
    return pObject->m_nKind == CVizoWindowsNavigatorObject::Pane ? &m_lstPanes : &m_lstDocuments;
}

void CVizoWindowsNavigator::OnKeyDown(UINT nKey)
{
    if (m_bClosing)
        return;
    // 1. The navigator's own keys.
    enum { None, Forward, Backward } eStep = None;
    if (nKey == m_nNextKey) {
        eStep = Forward;
        // When one key serves both directions the modifiers decide. With Ctrl+Tab and
        // Ctrl+Shift+Tab, holding both modifiers gives 12, which equals the previous key's
        // modifiers, so the step goes backward.
        if (m_nPrevKey == m_nNextKey && GetModifierState(FALSE) == m_nPrevModifiers)
            eStep = Backward;
    } else if (nKey == m_nPrevKey) {
        eStep = Backward;
    }
    // A modifier pressed alone must not reach the final branch, which closes the navigator on any
    // key it does not know.
    if (nKey == VK_SHIFT || nKey == VK_CONTROL || nKey == VK_MENU)
        return;

    // 4. Nothing selected yet.
    if (m_pSelected == nullptr) {
        // This state arises when there are no documents and no pane had the focus. A movement key
        // then selects the first pane; another key closes without activating.
        const bool bMove = eStep != None || nKey == VK_HOME || nKey == VK_END || nKey == VK_LEFT ||
                           nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN || nKey == VK_F6;
        if (!bMove) {
            Activate(nullptr);
            return;
        }
        if (!m_lstPanes.empty()) {
            Select(m_lstPanes.front());
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return;
    }

    // 2. From the selection.
    std::vector<CVizoWindowsNavigatorObject*>& list = *ListOf(m_pSelected);
    std::vector<CVizoWindowsNavigatorObject*>& other = &list == &m_lstPanes ? m_lstDocuments : m_lstPanes;
    const int n = static_cast<int>(list.size());
    const int i = static_cast<int>(std::find(list.begin(), list.end(), m_pSelected) - list.begin());
    CVizoWindowsNavigatorObject* pNew = nullptr;
    if (nKey == VK_RETURN) {
        Activate(m_pSelected);
        return;
    } else if (nKey == VK_HOME) {
        pNew = list.front();
    } else if (nKey == VK_END) {
        pNew = list.back();
    } else if (nKey == VK_UP) {
        // Up and Down treat the two lists as one ring. With panes A, B and documents X, Y, Down
        // goes from B to X and from Y to A, and Up from A to Y. If the other list is empty, the
        // move wraps within this one.
        pNew = i > 0 ? list[static_cast<size_t>(i - 1)] : !other.empty() ? other.back() : list.back();
    } else if (nKey == VK_DOWN) {
        pNew = i < n - 1 ? list[static_cast<size_t>(i + 1)] : !other.empty() ? other.front() : list.front();
    } else if (eStep != None || nKey == VK_F6) {
        if (n == 1)
            return;
        // These steps stay within the current list. Adding n before the remainder keeps the index
        // from going negative: from 0 in a list of three, backward gives 2. F6 on its own goes
        // forward.
        const int nNext = eStep == Backward ? (i + n - 1) % n : (i + 1) % n;
        pNew = list[static_cast<size_t>(nNext)];
    } else if (nKey == VK_LEFT || nKey == VK_RIGHT) {
        int nDirection = nKey == VK_LEFT ? -1 : 1;
        // In a right-to-left layout the x axis is mirrored, so the arrow's direction is reversed
        // to match what is on the screen.
        if ((GetExStyle() & WS_EX_LAYOUTRTL) != 0)
            nDirection = -nDirection;
        // The two vectors are filled in the same order, so the index found among the rectangles
        // also names the entry.
        std::vector<CRect> rows;
        std::vector<CVizoWindowsNavigatorObject*> all;
        for (auto* pList : {&m_lstPanes, &m_lstDocuments})
            for (CVizoWindowsNavigatorObject* p : *pList) {
                rows.push_back(p->m_rect);
                all.push_back(p);
            }
        const CRect rectPanes = AreaRect(m_wndPanesArea);
        const CRect rectDocs = AreaRect(m_wndDocumentsArea);
        const int nFound =
            CVizoNavigatorLayout::FindBeside(rows, m_pSelected->m_rect, nDirection, rectPanes.Width(),
                                             rectPanes.left, rectDocs.left + m_nColumns * rectPanes.Width(),
                                             rectDocs.top, GetRowHeight());
        // A negative result means there is no entry on that side, and the selection stays where it
        // is.
        if (nFound < 0)
            return;
        pNew = all[static_cast<size_t>(nFound)];
    } else {
        Activate(nullptr);
        return;
    }
    if (pNew == nullptr || pNew == m_pSelected)
        return;
    // The old entry is remembered before Select replaces it, because ShowSelection has to repaint
    // both rows.
    CVizoWindowsNavigatorObject* pOld = m_pSelected;
    Select(pNew);
    ShowSelection(pOld);
}

void CVizoWindowsNavigator::ShowSelection(CVizoWindowsNavigatorObject* pOld)
{
    // 3. A marker row scrolls its list; a hidden entry is scrolled to.
    CVizoWindowsNavigatorObject* pNew = m_pSelected;
    std::vector<CVizoWindowsNavigatorObject*>& list = *ListOf(pNew);
    // A reference to the member, so the changes below feed straight into RecalcLayout.
    int& nFirst = &list == &m_lstPanes ? m_nFirstPane : m_nFirstDocument;
    int nUsed = 0;
    BOOL bLaidOut = FALSE;
    if (pNew->m_nMarker != 0) {
        // The marker's sign gives the direction, and a step by key moves two rows where a click on
        // the marker moves one. A first row of 3 with marker 1 becomes 5; 1 with marker -1 is held
        // at 0.
        nFirst = std::max(0, nFirst + 2 * pNew->m_nMarker);
        RecalcLayout(nUsed);
        bLaidOut = TRUE;
    }
    if (pNew->m_rect.IsRectEmpty()) {
        // Bounded by the list's length.
        for (nFirst = 0; nFirst < static_cast<int>(list.size()); ++nFirst) {
            RecalcLayout(nUsed);
            if (!pNew->m_rect.IsRectEmpty() && pNew->m_nMarker == 0)
                break;
        }
        bLaidOut = TRUE;
    }
    if (bLaidOut) {
        // Scrolling moves other rows as well, so the whole dialog is redrawn; otherwise the old
        // and new rows are enough.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    for (CVizoWindowsNavigatorObject* p : {pOld, pNew})
        if (p != nullptr && !p->m_rect.IsRectEmpty())
            InvalidateRect(p->m_rect);
    UpdateWindow();
}

void CVizoWindowsNavigator::OnDraw(CDC* pDC)
{
    CVizoPopupDlg::OnDraw(pDC);
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    // A value of -1 means no colour was given. The popup is asked first, then the visual manager,
    // and the button text colour is the last resort.
    COLORREF clrText = static_cast<COLORREF>(-1);
    if (m_pAlert != nullptr)
        clrText = m_pAlert->GetTextColor(this, FALSE);
    if (clrText == static_cast<COLORREF>(-1))
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            clrText = pVM->GetPopupWindowTextColor(m_pAlert);
    if (clrText == static_cast<COLORREF>(-1))
        clrText = gd.m_clrBtnText;
    pDC->SetTextColor(clrText);
    for (auto* pList : {&m_lstPanes, &m_lstDocuments})
        for (CVizoWindowsNavigatorObject* p : *pList)
            DrawObject(pDC, p, p == m_pSelected);
    pDC->SelectObject(pOldFont);
}

void CVizoWindowsNavigator::DrawObject(CDC* pDC, CVizoWindowsNavigatorObject* p, BOOL bSelected)
{
    if (p->m_rect.IsRectEmpty())
        return;
    CRect rect = p->m_rect;
    // An entry serving as a scroll marker shows a centred arrow in place of its own icon and
    // label.
    if (p->m_nMarker != 0) {
        const int nImage = p->m_nMarker < 0 ? 24 : 13;
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        const CPoint pt(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
        CVizoMenuImages::Draw(pDC, nImage, pt, CVizoMenuImages::GetStateByColor(pDC->GetTextColor(), FALSE));
        return;
    }
    const COLORREF clrOld = pDC->GetTextColor();
    if (bSelected) {
        // A temporary button that stands in for a menu item, since the visual manager's highlight
        // calls expect one.
        CVizoToolbarMenuButton button;
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
            // The highlight is filled here: the text takes the colour a
            // menu gives an item on a fill it did not draw itself.
            // The 2007 theme's third style rounds the highlight's corners.
            const BOOL bRounded = pVM->GetOffice2007Style() == 2;
            CRgn rgn;
            int nSaved = 0;
            if (bRounded) {
                nSaved = pDC->SaveDC();
                // Region edges exclude the right and bottom coordinates, hence the added pixel.
                // Saving the device context first lets the clip be undone before the label is
                // drawn.
                rgn.Attach(::CreateRoundRectRgn(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 4, 4));
                pDC->SelectClipRgn(&rgn, RGN_AND);
            }
            pVM->OnHighlightMenuItem(pDC, &button, rect);
            if (bRounded)
                pDC->RestoreDC(nSaved);
            // Asked for after RestoreDC, which would otherwise put the earlier text colour back.
            const COLORREF clr = pVM->GetHighlightedMenuItemTextColor(&button);
            if (clr != static_cast<COLORREF>(-1))
                pDC->SetTextColor(clr);
        }
    }
    const int m = CVizoGlobalUtils::ScaleByDPI(5);
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
    if (p->m_hIcon != nullptr)
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left + m, rect.top + std::max(0, (rect.Height() - cyIcon) / 2), p->m_hIcon,
                     cxIcon, cyIcon, 0, nullptr, DI_NORMAL);
    // Room for the icon is kept even when there is none, so labels line up: a 16-pixel icon and
    // margins of 5 start the text 26 pixels in.
    CRect rectText(rect.left + cxIcon + 2 * m, rect.top, rect.right - m, rect.bottom);
    // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
    pDC->DrawText(p->m_strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
}

BOOL CVizoWindowsNavigator::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        // The signed macros matter because captured coordinates can be negative, to the left of or
        // above the window.
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        // A message aimed at a child control carries that control's coordinates and is converted
        // before the hit test.
        if (pMsg->hwnd != m_hWnd) {
            ::ClientToScreen(pMsg->hwnd, &pt);
            ScreenToClient(&pt);
        }
        int nIndex = -1;
        CVizoWindowsNavigatorObject* pHit = HitTest(pt, nIndex);
        if (message == WM_MOUSEMOVE) {
            ::SetCursor(pHit != nullptr ? VIZOGetGlobalData().GetHandCursor() : ::LoadCursorW(nullptr, IDC_ARROW));
        } else if (message == WM_LBUTTONDOWN) {
            CPoint ptScreen = pt;
            ClientToScreen(&ptScreen);
            CRect rectPopup;
            if (m_hWndPopup != nullptr)
                ::GetWindowRect(m_hWndPopup, &rectPopup);
            // A press outside the popup closes the navigator without activating; with no popup
            // handle the rectangle is empty and each press counts as outside.
            if (!rectPopup.PtInRect(ptScreen)) {
                Activate(nullptr);
                return TRUE;
            }
            if (pHit != nullptr && pHit->m_nMarker != 0) {
                int& nFirst = pHit->m_nKind == CVizoWindowsNavigatorObject::Pane ? m_nFirstPane : m_nFirstDocument;
                // A click on a marker scrolls one row and leaves the selection as it was.
                nFirst = std::max(0, nFirst + pHit->m_nMarker);
                int nUsed = 0;
                RecalcLayout(nUsed);
            } else if (pHit != nullptr) {
                // Pressing selects and releasing over the selected entry activates, so one click
                // does both, while dragging off the entry before release leaves it just selected.
                Select(pHit);
            }
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else if (pHit != nullptr && pHit == m_pSelected) {
            Activate(m_pSelected);
        }
        return TRUE;
    }
    // Other queued mouse and keyboard messages are dropped, so the dialog's usual keyboard
    // handling does not act on them. Navigation keys still work, as the popup sends them directly
    // to WindowProc.
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSEHWHEEL) || (message >= WM_KEYFIRST && message <= WM_UNICHAR))
        return TRUE;
    return CVizoPopupDlg::PreTranslateMessage(pMsg);
}

LRESULT CVizoWindowsNavigator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kModifierTimer) {
            // Any change in Alt or Ctrl since opening counts, not just a release. Opened with Ctrl
            // held the reference is 8; letting go gives 0 and activates the selection, or simply
            // closes if there is none.
            if (GetModifierState(TRUE) != m_nModifierState)
                Activate(m_pSelected);
            return 0;
        }
        break;
    default:
        break;
    }
    return CVizoPopupDlg::WindowProc(message, wParam, lParam);
}
