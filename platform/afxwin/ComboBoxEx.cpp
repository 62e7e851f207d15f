/*
 * Wraps the ComboBoxEx32 control: it makes the window and turns the handles its messages answer
 * into library objects. The inner combo box and edit go through TypedFromHandle, which looks in
 * the calling thread's window map, so the same window can be wrapped by different objects on
 * different threads.
 */
#include "ComboBoxEx.h"

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace {

// The object for a part window: the one that wraps it for good when it is
// of the class asked, else a temporary of that class.
template <class T>
T* TypedFromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    auto& map = AfxGetThreadState()->m_wndMap;
    // A permanent object of another class ends the search with null; no temporary is made beside
    // it.
    if (CWnd* p = map.LookupPermanent(hWnd))
        return dynamic_cast<T*>(p);
    if (auto* p = dynamic_cast<T*>(map.LookupTemporary(hWnd)))
        return p;
    auto* p = new T;
    p->m_hWnd = hWnd;
    map.SetTemporary(hWnd, p);
    return p;
}

} // namespace

BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle, rect, pParentWnd, nID);
}

BOOL CComboBoxEx::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class must be registered before CWnd::CreateEx names it.
    if (!PlatformRegisterStandardControls())
        return FALSE;
    return CWnd::CreateEx(dwExStyle, WC_COMBOBOXEXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CComboBoxEx::SetImageList(CImageList* pImageList)
{
    // A null list is sent as a null handle, which removes the images.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr))));
}

CImageList* CComboBoxEx::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(CBEM_GETIMAGELIST)));
}

CComboBox* CComboBoxEx::GetComboBoxCtrl()
{
    return TypedFromHandle<CComboBox>(reinterpret_cast<HWND>(SendMessage(CBEM_GETCOMBOCONTROL)));
}

CEdit* CComboBoxEx::GetEditCtrl()
{
    return TypedFromHandle<CEdit>(reinterpret_cast<HWND>(SendMessage(CBEM_GETEDITCONTROL)));
}
