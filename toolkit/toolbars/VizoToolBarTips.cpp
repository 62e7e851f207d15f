// How a toolbar explains its buttons: tooltips (the command's short text
// and its shortcut), prompts in the frame's status bar, and the
// accessibility tree in which every visible non-separator button is a
// child numbered from 1.
#include "VizoToolBar.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoToolTipCtrl.h"
#include "VizoTooltipManager.h"
#include "VizoToolbarMenuButton.h"

#include "Accessibility.h"

#include <cstdlib>

namespace {

// GetPromptId answers with this string id when there is no command to describe.
constexpr UINT kTipsIdlePrompt = 0xE001;
// ShowCommandPrompt sends this message to the bar's owner, with the prompt's string id in wParam.
constexpr UINT kTipsSetMessageString = 0x0362;
// Longest command string a tooltip or a label takes.
constexpr int kTipsMaxCommandString = 256;

// The part of a command's string resource: 0 the prompt, 1 the short text.
CString TipsCommandString(UINT uiCmd, int nPart)
{
    CString strFull;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || !strFull.LoadString(uiCmd))
        return CString();
    // The cut comes before the split, so a newline beyond the first 256 characters is not found
    // and part 1 comes back empty.
    strFull = strFull.Left(kTipsMaxCommandString);
    const int iNewLine = strFull.Find(L'\n');
    // With the resource "Open a file\nOpen", part 0 gives "Open a file" and part 1 gives "Open".
    // Without a newline the whole string is the prompt and the short text is empty.
    if (nPart == 0)
        return iNewLine < 0 ? strFull : strFull.Left(iNewLine);
    return iNewLine < 0 ? CString() : strFull.Mid(iNewLine + 1);
}

BOOL TipsIsUserTool(UINT uiCmd)
{
    return g_pUserToolsManager != nullptr && uiCmd == g_pUserToolsManager->GetToolsEntryCommand();
}

} // namespace

// ---- tooltips ----

INT_PTR CVizoToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!m_bShowTooltips)
        return -1;
    // Hosted controls are tools of their own.
    const INT_PTR nChildHit = CVizoBaseToolBar::OnToolHitTest(point, pTI);
    if (nChildHit != -1)
        return nChildHit;
    auto* pThis = const_cast<CVizoToolBar*>(this);
    const int iButton = pThis->HitTest(point);
    CVizoToolbarButton* pButton = GetButton(iButton);
    // A button whose menu is open reports no tool, the same as a point that hits no button.
    if (pButton == nullptr || pButton->IsDroppedDown())
        return -1;

    CString strText;
    // The frame's hook has the first word on the text; the command's resource and the button's own
    // label come into play when it declines.
    if (!pThis->AskFrameForToolTip(pButton, strText)) {
        const UINT uiCmd = pButton->m_nID;
        // An ordinary command takes the short text of its string resource, and so does a button
        // with an empty label. A user button, or one with command id 0 or -1, shows its own label
        // if it has one.
        if ((InputCommandIsReal(uiCmd) && !pButton->m_bUserButton) || pButton->m_strText.IsEmpty()) {
            if (TipsIsUserTool(uiCmd))
                strText = pButton->m_strText;
            else
                strText = TipsCommandString(uiCmd, 1);
        } else {
            strText = pButton->m_strText;
        }
    }
    // Mnemonic marks go before the empty test and before the shortcut is added, so the shortcut's
    // own characters are not touched.
    VIZOGetGlobalUtils().StripMnemonics(strText, FALSE);
    if (strText.IsEmpty())
        return -1;

    const UINT uiCmd = pButton->m_nID;
    if (InputCommandIsReal(uiCmd) && m_bShowShortcutKeys) {
        CString strShortcut;
        // A text "Save" with the shortcut Ctrl+S becomes "Save (Ctrl+S)".
        if (pThis->GetButtonShortcutText(pButton, strShortcut) && !strShortcut.IsEmpty())
            strText += L" (" + strShortcut + L")";
    }
    CString strDescription;
    GetMessageString(uiCmd, strDescription);

    // A caller may pass null to learn the hit alone.
    if (pTI != nullptr) {
        CVizoTooltipManager::SetTooltipText(pTI, m_pToolTip,
                                            VIZO_TOOLTIP_TOOLBAR, strText, strDescription);
        GetItemRect(iButton, &pTI->rect);
        pTI->uId = uiCmd == static_cast<UINT>(-1) ? 0 : uiCmd;
        pTI->hwnd = GetSafeHwnd();
    }
    // -1 means that no tool was hit, so a button whose command id is -1 answers 0, in step with
    // the uId above.
    return uiCmd == static_cast<UINT>(-1) ? 0 : static_cast<INT_PTR>(uiCmd);
}

BOOL CVizoToolBar::InputCommandIsReal(UINT uiCmd)
{
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

CVizoToolBarImages* CVizoToolBar::GetTooltipImages(const CVizoToolbarButton* pButton)
{
    // A bar with its own images draws from them; others from the shared
    // lists, the large one whenever it holds images.
    if (m_bLocked)
        return m_LargeImagesLocked.GetCount() > 0 ? &m_LargeImagesLocked : &m_ImagesLocked;
    // The locked images are chosen before this test, so a user button on a locked bar draws from
    // the bar's own images. A null button goes on to the shared lists.
    if (pButton != nullptr && pButton->m_bUserButton)
        return m_pUserImages;
    return m_LargeImages.GetCount() > 0 ? &m_LargeImages : &m_Images;
}

BOOL CVizoToolBar::OnTipsNotify(LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // Other notifications, and requests from other tooltip windows, return FALSE and leave
    // *pResult untouched.
    if (pHdr == nullptr || pHdr->code != TTN_GETDISPINFOW || m_pToolTip == nullptr ||
        pHdr->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    *pResult = 0;
    // The tool is found again from the current mouse position, not from the id in the request.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    const INT_PTR nHit = OnToolHitTest(point, &ti);
    // LPSTR_TEXTCALLBACK is a marker value and not a pointer to text, so it must be neither copied
    // nor freed.
    CString strText = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK ? CString(ti.lpszText) : CString();
    // The hit test leaves an allocated string in the structure; this method owns it and frees it
    // once the CString has its copy.
    if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK)
        std::free(ti.lpszText);
    if (nHit < 0 || strText.IsEmpty())
        return TRUE;
    // The control reads the text after this answer: it lives in a buffer of
    // the process until the next request.
    static CString s_strTipText;
    s_strTipText = strText;
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(s_strTipText));
    pInfo->hinst = nullptr;
    m_pToolTip->SetFont(&VIZOGetGlobalData().m_fontRegular, FALSE);
    *pResult = TRUE;
    return TRUE;
}

void CVizoToolBar::UpdateTooltips(BOOL bRebuildAll)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    if (bRebuildAll) {
        for (int i = 0; i < m_nTooltipsCount; ++i)
            m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i + 1));
        m_nTooltipsCount = 0;
    }
    // Separators advance i as well, so a tool's id is its button's place in the list plus one. An
    // update without a rebuild relies on these places being the same as when the tools were added.
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_nStyle == TBBS_VIZO_SEPARATOR)
            continue;
        const CString strTip = TipsCommandString(pButton->m_nID, 1);
        // A button that answers TRUE has seen to its own tip; the bar adds no tool for it, but a
        // rebuild still counts it.
        if (pButton->GetControlToolTip(this, i + 1, m_pToolTip, strTip)) {
            if (bRebuildAll)
                ++m_nTooltipsCount;
            continue;
        }
        const CRect rect = pButton->m_rect;
        if (bRebuildAll) {
            // No text is stored with the tool: the control asks for it when the tip is about to
            // show, and OnTipsNotify answers.
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &rect, static_cast<UINT_PTR>(i + 1));
            ++m_nTooltipsCount;
        } else {
            m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i + 1), &rect);
        }
    }
}

void CVizoToolBar::OnTipsUpdateMessage(WPARAM wParam)
{
    if ((wParam & VIZO_TOOLTIP_TOOLBAR) == 0)
        return;
    CVizoTooltipManager::CreateToolTip(m_pToolTip, this, VIZO_TOOLTIP_TOOLBAR);
    // The new control holds no tools yet; with the count at 0 the rebuild deletes nothing and goes
    // straight to adding.
    m_nTooltipsCount = 0;
    UpdateTooltips(TRUE);
}

BOOL CVizoToolBar::AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText)
{
    if (pButton == nullptr || CVizoToolbarButton::s_frameHooks.pfnGetToolTip == nullptr)
        return FALSE;
    CWnd* pFrame = GetDockSiteFrameWnd();
    if (pFrame == nullptr)
        pFrame = CVizoToolbarButton::FindFrameFor(this);
    return pFrame != nullptr && CVizoToolbarButton::s_frameHooks.pfnGetToolTip(pFrame, pButton, strText);
}

BOOL CVizoToolBar::GetButtonShortcutText(CVizoToolbarButton* pButton, CString& strText)
{
    return pButton != nullptr && pButton->GetKeyboardShortcut(strText);
}

void CVizoToolBar::GetMessageString(UINT nID, CString& strText) const
{
    // strText is left as it was when the id is no command or there is no parent frame, so a caller
    // should start with an empty string.
    if (!InputCommandIsReal(nID))
        return;
    CWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return;
    if (CVizoToolbarButton::s_frameHooks.pfnGetMessageString != nullptr &&
        CVizoToolbarButton::s_frameHooks.pfnGetMessageString(pFrame, nID, strText))
        return;
    strText = TipsCommandString(nID, 0);
}

UINT CVizoToolBar::GetPromptId(UINT nID)
{
    if (nID == 0 || nID == static_cast<UINT>(-1) || nID == static_cast<UINT>(-20))
        return kTipsIdlePrompt;
    // Sixteen neighbouring ids share one prompt, as the low four bits are dropped: 0xF020 gives
    // 0xEF02, and the last id, 0xF1EF, gives 0xEF1E.
    if (nID >= 0xF000 && nID <= 0xF1EF)
        return 0xEF00 + ((nID - 0xF000) >> 4);
    // This whole range shares one prompt, the id right after the highest one the previous range
    // can give.
    if (nID >= 0xFF00 && nID <= 0xFF32)
        return 0xEF1F;
    return nID;
}

void CVizoToolBar::ShowCommandPrompt(UINT nID)
{
    if (m_hookMouseHelp != nullptr)
        return;
    CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(kTipsSetMessageString, GetPromptId(nID));
}

BOOL CVizoToolBar::LoadButtonText(CVizoToolbarButton* pButton)
{
    if (pButton == nullptr || !InputCommandIsReal(pButton->m_nID))
        return FALSE;
    const CString strText = TipsCommandString(pButton->m_nID, 1);
    // A command without a short text keeps the label the button already has, and the caller learns
    // this from FALSE.
    if (strText.IsEmpty())
        return FALSE;
    pButton->m_strText = strText;
    return TRUE;
}

// ---- accessibility ----

int CVizoToolBar::GetAccessibleButtonCount()
{
    int nCount = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        nCount += static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->IsVisibleNonSeparator() ? 1 : 0;
    return nCount;
}

CVizoToolbarButton* CVizoToolBar::GetAccessibleButton(int nChild)
{
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        // The counter moves on just for visible non-separators because && stops early. For button,
        // separator, button, child 2 is the second button; 0 matches nothing, as n is at least 1
        // when compared.
        if (pButton->IsVisibleNonSeparator() && ++n == nChild)
            return pButton;
    }
    return nullptr;
}

int CVizoToolBar::GetAccessibleChild(int nIndex)
{
    CVizoToolbarButton* pTarget = GetButton(nIndex);
    // 0 means no child, since child numbers start at 1 and 0 is the bar itself. Otherwise the
    // result is the inverse of GetAccessibleButton.
    if (pTarget == nullptr || !pTarget->IsVisibleNonSeparator())
        return 0;
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->IsVisibleNonSeparator())
            ++n;
        if (pButton == pTarget)
            return n;
    }
    return 0;
}

BOOL CVizoToolBar::SetAccDataForChild(long lChildId)
{
    // Cleared before the lookup, so that an unknown child id leaves empty data and not the
    // previous child's.
    m_AccData.Clear();
    CVizoToolbarButton* pButton = GetAccessibleButton(static_cast<int>(lChildId));
    if (pButton == nullptr)
        return FALSE;
    pButton->FillAccData(this, m_AccData);
    return TRUE;
}

void CVizoToolBar::NotifyAccFocus(int nIndex)
{
    if (!VIZOGetGlobalData().m_bEnableAccessibility)
        return;
    CVizoToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr)
        return;
    m_AccData.Clear();
    pButton->FillAccData(this, m_AccData);
    const int nChild = GetAccessibleChild(nIndex);
    // A hidden button or a separator has child number 0 and sends no event, although m_AccData now
    // describes it.
    if (nChild > 0)
        VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, nChild);
}

HRESULT CVizoToolBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetAccessibleButtonCount();
    return S_OK;
}

HRESULT CVizoToolBar::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (varChild.vt == VT_I4 && varChild.lVal > 0) {
        auto* pMenu = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, GetAccessibleButton(varChild.lVal));
        // A menu button has an accessible object of its own just while its popup window exists.
        if (pMenu != nullptr && pMenu->GetPopupMenu() != nullptr && pMenu->GetPopupMenu()->GetSafeHwnd() != nullptr) {
            return ::AccessibleObjectFromWindow(pMenu->GetPopupMenu()->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                IID_IAccessible, reinterpret_cast<void**>(ppdispChild));
        }
    }
    // S_FALSE with a null object tells the client to query the child through the bar, by its
    // number.
    return S_FALSE;
}

HRESULT CVizoToolBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    return CVizoBaseToolBar::get_accRole(varChild, pvarRole);
}

HRESULT CVizoToolBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        pvarState->vt = VT_I4;
        pvarState->lVal = IsBarVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    return CVizoBaseToolBar::get_accState(varChild, pvarState);
}

HRESULT CVizoToolBar::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr || varStart.vt != VT_I4)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    const long nStart = varStart.lVal;
    const long nCount = GetAccessibleButtonCount();
    long nTarget = 0;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        // From child 1, or from the bar itself (0), there is nothing to the left and the answer is
        // S_FALSE.
        if (nStart >= 2)
            nTarget = nStart - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        // With three buttons, 2 moves to 3, and 3 has no successor.
        if (nStart >= 1 && nStart + 1 <= nCount)
            nTarget = nStart + 1;
        break;
    case NAVDIR_FIRSTCHILD:
        if (nStart == CHILDID_SELF && nCount > 0)
            nTarget = 1;
        break;
    case NAVDIR_LASTCHILD:
        if (nStart == CHILDID_SELF && nCount > 0)
            nTarget = nCount;
        break;
    default:
        break;
    }
    // 0 can stand for "no target" because child numbers start at 1; directions not handled above
    // end here too.
    if (nTarget == 0)
        return S_FALSE;
    pvarEndUpAt->vt = VT_I4;
    pvarEndUpAt->lVal = nTarget;
    return S_OK;
}

HRESULT CVizoToolBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    // Accessibility clients give screen coordinates, while the buttons' rectangles are in the
    // bar's client area.
    ScreenToClient(&pt);
    int nChild = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (!pButton->IsVisibleNonSeparator() && !pButton->IsDroppedDown())
            continue;
        ++nChild;
        if (pButton->m_rect.PtInRect(pt)) {
            m_AccData.Clear();
            pButton->FillAccData(this, m_AccData);
            pvarChild->vt = VT_I4;
            pvarChild->lVal = nChild;
            return S_OK;
        }
    }
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CVizoToolBar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_OK;
    CVizoToolbarButton* pButton = GetAccessibleButton(varChild.lVal);
    if (pButton == nullptr)
        return E_INVALIDARG;
    if (InputCommandIsReal(pButton->m_nID)) {
        // OnClickUp lets the button act by itself; the command is run when it reports FALSE, so
        // one action is not carried out twice.
        if (!pButton->OnClickUp())
            RunButtonCommand(pButton, FALSE);
    } else {
        // A button without a command has nothing to run, so it is clicked instead.
        pButton->OnClick(this, FALSE);
    }
    return S_OK;
}
