// The control wrappers: owner-draw messages reflected to the control's hooks.
#include "Button.h"
#include "ComboBox.h"
#include "Edit.h"
#include "ListBox.h"
#include "ScrollBar.h"
#include "Static.h"

#include <string>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only drawing is reflected to DrawItem; other messages keep the base handling.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

namespace {

// The owner-draw family, shared by list and combo boxes.
template <class T>
BOOL ItemNotify(T* p, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult, bool bKeys)
{
    // TRUE stands for handled; only the compare and key hooks replace it with an answer of their
    // own, which the sender needs.
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        p->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        p->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        r = p->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        p->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        if (bKeys && (message == WM_VKEYTOITEM || message == WM_CHARTOITEM)) {
            // Resolved at compile time, so T need not have the key hooks. The bKeys test alone
            // would not do, as the calls would still have to compile.
            if constexpr (requires { p->VKeyToItem(0u, 0u); }) {
                // The low word is the key or character, the high word the caret's position.
                r = message == WM_VKEYTOITEM ? p->VKeyToItem(LOWORD(wParam), HIWORD(wParam))
                                             : p->CharToItem(LOWORD(wParam), HIWORD(wParam));
                break;
            }
        }
        // The qualified call goes straight to the base. A virtual call would come back through T's
        // OnChildNotify into this function without end.
        return p->CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = r;
    return TRUE;
}

CString ItemText(const CWnd* p, UINT lenMsg, UINT textMsg, int nIndex)
{
    const LRESULT n = p->SendMessage(lenMsg, static_cast<WPARAM>(nIndex));
    // LB_ERR and CB_ERR are negative, so a bad index gives an empty string.
    if (n < 0)
        return CString();
    // One more for the null the control writes. The length answered may exceed the text, so the
    // buffer is cut at its first null afterwards.
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    p->SendMessage(textMsg, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(wcsnlen(buf.c_str(), buf.size()));
    return CString(buf.c_str());
}

} // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ItemNotify(this, message, wParam, lParam, pResult, true);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // With false, key messages go to the base whether or not the class has key hooks.
    return ItemNotify(this, message, wParam, lParam, pResult, false);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    rString = ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex);
}

CString CButton::GetNote() const
{
    const UINT n = GetNoteLength();
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    // The size passed counts the null, unlike the length answered above: a note of 5 characters
    // needs 6.
    UINT cch = n + 1;
    if (!GetNote(buf.data(), &cch))
        return CString();
    buf.resize(wcsnlen(buf.c_str(), buf.size()));
    return CString(buf.c_str());
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}

int CScrollBar::GetScrollLimit()
{
    // The largest position the thumb reaches: max - page + 1.
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // With nMax 100 and a page of 10 the limit is 91, where the page covers 91 to 100. A page of 0
    // or 1 leaves it at 100.
    const int nPage = static_cast<int>(info.nPage);
    return nPage > 1 ? info.nMax - nPage + 1 : info.nMax;
}
