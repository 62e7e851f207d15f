/*
 * Links each line of the target combo to an accelerator table through its item data: a document
 * template pointer, or null for the frame's own table. VIZOListKeyTargets stores that pointer and
 * VIZOLoadKeyTarget reads it back to fill the caller's editable copy, whose entry indexes then
 * travel as item data of the key lines. Nothing is kept here between calls; the controls, the
 * table and the selected template all belong to the caller.
 */
#include "VizoKeyTargets.h"

#include "VizoDialogServices.h"
#include "VizoKeyAssign.h"
#include "VizoKeyHelper.h"
#include "VizoKeyTableEdit.h"
#include "VizoKeyboardManager.h"
#include "VizoRegisteredMessages.h"

#include "ComboBox.h"
#include "DocManager.h"
#include "FrameWnd.h"
#include "ListBox.h"
#include "MultiDocTemplate.h"
#include "Resources.h"
#include "Static.h"
#include "WinApp.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <vector>

void VIZOListKeyTargets(CComboBox& wndTarget, BOOL bTemplates, CFrameWnd* pFrame)
{
    CWinApp* pApp = AfxGetApp();
    if (bTemplates && pApp != nullptr && pApp->m_pDocManager != nullptr) {
        std::vector<UINT> seen;
        for (POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
            auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pApp->m_pDocManager->GetNextDocTemplate(pos));
            // Templates of another class fail the cast and are skipped. Of two templates with
            // resource ID 129, the first gets the line and the second is dropped.
            if (pTemplate == nullptr || pTemplate->m_hAccelTable == nullptr ||
                std::find(seen.begin(), seen.end(), pTemplate->m_nIDResource) != seen.end())
                continue;
            seen.push_back(pTemplate->m_nIDResource);
            CString strName;
            pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
            // The index AddString returns is used at once, since a sorted combo may insert the
            // line anywhere.
            wndTarget.SetItemDataPtr(wndTarget.AddString(strName), pTemplate);
        }
    }
    if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr) {
        CString strDefault;
        strDefault.LoadString(IDS_VIZO_KEYBOARD_DEFAULT);
        const int iItem = wndTarget.AddString(strDefault.IsEmpty() ? CString(L"Default") : strDefault);
        wndTarget.SetItemDataPtr(iItem, nullptr);
        wndTarget.SetCurSel(iItem);
    }
    // Without a frame table the first template is taken; on an empty combo this fails and leaves
    // no selection, which VIZOLoadKeyTarget reports as FALSE.
    if (wndTarget.GetCurSel() < 0)
        wndTarget.SetCurSel(0);
}

BOOL VIZOLoadKeyTarget(CComboBox& wndTarget, CStatic& wndIcon, CFrameWnd* pFrame, CVizoKeyTableEdit& table,
                       CDocTemplate*& pSelTemplate)
{
    // Cleared before any return, so a FALSE result never leaves the previous target's keys or
    // template with the caller.
    table.Clear();
    pSelTemplate = nullptr;
    const int iSel = wndTarget.GetCurSel();
    if (iSel < 0) {
        wndIcon.SetIcon(nullptr);
        return FALSE;
    }
    auto* pTemplate = static_cast<CMultiDocTemplate*>(wndTarget.GetItemDataPtr(iSel));
    HACCEL hAccel = nullptr;
    HICON hIcon = nullptr;
    if (pTemplate != nullptr) {
        // The template's resource ID also names its icon, which is looked up in the module that
        // holds it.
        const LPCWSTR lpszId = MAKEINTRESOURCEW(pTemplate->m_nIDResource);
        hIcon = ::LoadIconW(AfxFindResourceHandle(lpszId, RT_GROUP_ICON), lpszId);
        hAccel = pTemplate->m_hAccelTable;
    } else if (pFrame != nullptr) {
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pFrame->GetSafeHwnd(), GCLP_HICON));
        hAccel = pFrame->m_hAccelTable;
    }
    wndIcon.SetIcon(hIcon != nullptr ? hIcon : ::LoadIconW(nullptr, IDI_APPLICATION));
    if (hAccel != nullptr) {
        // With a null buffer the call only returns the entry count, which is then capped at
        // kMaxEntries.
        const int nCount = std::min(::CopyAcceleratorTableW(hAccel, nullptr, 0), CVizoKeyTableEdit::kMaxEntries);
        // The count is kept from going negative before the cast, where it would become a huge
        // size.
        std::vector<ACCEL> entries(static_cast<size_t>(std::max(nCount, 0)));
        const int nCopied = entries.empty() ? 0 : ::CopyAcceleratorTableW(hAccel, entries.data(), nCount);
        table.Load(entries.data(), std::min(nCopied, nCount));
    }
    pSelTemplate = pTemplate;
    return TRUE;
}

void VIZOAddKeyLine(CListBox& wndKeys, const CVizoKeyTableEdit& table, int iEntry)
{
    // The helper takes a pointer to a modifiable entry, so it gets a copy and the const table
    // stays untouched.
    ACCEL accel = table.GetAt(iEntry);
    CString strKey;
    CVizoKeyHelper(&accel).Format(strKey);
    wndKeys.SetItemData(wndKeys.AddString(strKey), static_cast<DWORD_PTR>(iEntry));
}

BOOL VIZOShowKeyOwner(CKeyAssign& wndNewKey, const CVizoKeyTableEdit& table, UINT uiSelCmd, CWnd& wndAssign,
                      CWnd& wndAssignedLabel, CString& strAssignedTo, const std::function<CString(WORD)>& ownerName)
{
    // Starts from the state for no key: no owner, label hidden, Assign disabled. The early return
    // below relies on it.
    strAssignedTo.Empty();
    wndAssignedLabel.ShowWindow(SW_HIDE);
    wndAssign.EnableWindow(FALSE);
    if (!wndNewKey.IsKeyDefined())
        return FALSE;
    BOOL bUsed = FALSE;
    const ACCEL* pAccel = wndNewKey.GetAccel();
    const int iFound = table.FindKey(pAccel->fVirt, pAccel->key);
    if (iFound >= 0) {
        const WORD wOwner = table.GetAt(iFound).cmd;
        strAssignedTo = ownerName(wOwner);
        bUsed = TRUE;
        // Commands are compared as 16-bit values, as ACCEL stores them. If command 100 owns the
        // key, Assign stays disabled while 100 is selected, but is enabled for 200 when
        // reassigning is allowed.
        if (g_pKeyboardManager != nullptr && CVizoKeyboardManager::IsKeyReassignAllowed() &&
            wOwner != static_cast<WORD>(uiSelCmd))
            wndAssign.EnableWindow(TRUE);
    } else {
        strAssignedTo.LoadString(IDS_VIZO_KEY_UNASSIGNED);
        if (strAssignedTo.IsEmpty())
            strAssignedTo = L"[Unassigned]";
        wndAssign.EnableWindow(TRUE);
    }
    wndAssignedLabel.ShowWindow(SW_SHOW);
    return bUsed;
}

BOOL VIZOResetAllKeys(CWnd* pOwner, CFrameWnd* pFrame)
{
    CString strPrompt;
    strPrompt.LoadString(IDS_VIZO_KEYBOARD_RESET_PROMPT);
    if (VIZOShowMessageBox(pOwner, strPrompt, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    if (auto* pManager = dynamic_cast<CVizoKeyboardManager*>(g_pKeyboardManager))
        pManager->ResetAll();
    // Sent rather than posted, so the frame has finished its own reset before the caller reloads
    // its table.
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->SendMessage(VIZOMSG_VIZOTOOLBAR_RESETKEYBAORD);
    return TRUE;
}
