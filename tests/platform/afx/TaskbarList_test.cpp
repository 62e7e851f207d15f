// The taskbar list: absent on this system, creatable only while a test has
// registered a class for it, and reached through the declared interfaces.
#include "ComBase.h"
#include "TaskbarList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A taskbar that records what it is asked.
struct CTaskbarRecorder final : ITaskbarList4 {
    // The creator owns this first reference, so whoever calls new owes one Release.
    ULONG refs = 1;
    std::vector<std::string> calls;
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        // The five interfaces form a single inheritance chain, so one ITaskbarList4 pointer serves
        // each accepted id. Any other id gets a null pointer and takes no reference.
        if (iid != IID_IUnknown && iid != IID_ITaskbarList && iid != IID_ITaskbarList2 && iid != IID_ITaskbarList3 && iid != IID_ITaskbarList4) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<ITaskbarList4*>(this);
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        // The new count is kept in a local because refs is gone once the object has deleted
        // itself, yet the caller still needs the number.
        const ULONG left = --refs;
        if (!left)
            delete this;
        return left;
    }
    // Each taskbar method ends here: its name is appended and the call succeeds, so the vector
    // shows which calls arrived and in what order.
    HRESULT Note(const char* what)
    {
        calls.emplace_back(what);
        return S_OK;
    }
    HRESULT HrInit() override { return Note("HrInit"); }
    HRESULT AddTab(HWND) override { return Note("AddTab"); }
    HRESULT DeleteTab(HWND) override { return Note("DeleteTab"); }
    HRESULT ActivateTab(HWND) override { return Note("ActivateTab"); }
    HRESULT SetActiveAlt(HWND) override { return Note("SetActiveAlt"); }
    HRESULT MarkFullscreenWindow(HWND, BOOL) override { return Note("MarkFullscreenWindow"); }
    HRESULT SetProgressValue(HWND, ULONGLONG, ULONGLONG) override { return Note("SetProgressValue"); }
    HRESULT SetProgressState(HWND, TBPFLAG) override { return Note("SetProgressState"); }
    HRESULT RegisterTab(HWND, HWND) override { return Note("RegisterTab"); }
    HRESULT UnregisterTab(HWND) override { return Note("UnregisterTab"); }
    HRESULT SetTabOrder(HWND, HWND) override { return Note("SetTabOrder"); }
    HRESULT SetTabActive(HWND, HWND, DWORD) override { return Note("SetTabActive"); }
    HRESULT ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return Note("ThumbBarAddButtons"); }
    HRESULT ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return Note("ThumbBarUpdateButtons"); }
    HRESULT ThumbBarSetImageList(HWND, HIMAGELIST) override { return Note("ThumbBarSetImageList"); }
    HRESULT SetOverlayIcon(HWND, HICON, LPCWSTR) override { return Note("SetOverlayIcon"); }
    HRESULT SetThumbnailTooltip(HWND, LPCWSTR) override { return Note("SetThumbnailTooltip"); }
    HRESULT SetThumbnailClip(HWND, RECT*) override { return Note("SetThumbnailClip"); }
    // The longer name is recorded only when exactly these two flags are set; one alone, or a
    // further flag, gives the plain name.
    HRESULT SetTabProperties(HWND, STPFLAG flags) override { return Note(flags == (STPF_USEAPPTHUMBNAILWHENACTIVE | STPF_USEAPPPEEKWHENACTIVE) ? "SetTabProperties(10)" : "SetTabProperties"); }
};

// The count goes from 1 to 2 in QueryInterface and back to 1 in Release, leaving the caller the
// sole owner. If the interface is refused, Release reaches 0 and deletes the object.
HRESULT MakeTaskbarRecorder(REFIID iid, LPVOID* object)
{
    auto* p = new CTaskbarRecorder;
    const HRESULT hr = p->QueryInterface(iid, object);
    p->Release();
    return hr;
}

} // namespace

TEST(TaskbarList, AbsentUntilATestRegistersAClass)
{
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // Starting from a non-null pointer proves that the failed creation itself wrote the null.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    PlatformRegisterComClass(CLSID_TaskbarList, &MakeTaskbarRecorder);
    ASSERT_EQ(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &object), S_OK);
    auto* list = static_cast<ITaskbarList3*>(object);
    EXPECT_EQ(list->HrInit(), S_OK);
    EXPECT_EQ(list->RegisterTab(nullptr, nullptr), S_OK);
    void* four = nullptr;
    ASSERT_EQ(list->QueryInterface(IID_ITaskbarList4, &four), S_OK);
    EXPECT_EQ(static_cast<ITaskbarList4*>(four)->SetTabProperties(nullptr, static_cast<STPFLAG>(STPF_USEAPPTHUMBNAILWHENACTIVE | STPF_USEAPPPEEKWHENACTIVE)), S_OK);
    // Creation left one reference and QueryInterface made it two, so 1 remains for list.
    EXPECT_EQ(static_cast<ITaskbarList4*>(four)->Release(), 1u);
    // The downcast holds because the registered function makes nothing but recorders. The calls
    // must be read before the last Release, which deletes the object.
    EXPECT_EQ(static_cast<CTaskbarRecorder*>(static_cast<ITaskbarList4*>(list))->calls,
              (std::vector<std::string>{"HrInit", "RegisterTab", "SetTabProperties(10)"}));
    EXPECT_EQ(list->Release(), 0u);

    // A null function withdraws the class, so creation fails again as it did at the start.
    PlatformRegisterComClass(CLSID_TaskbarList, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &object), REGDB_E_CLASSNOTREG);
    CoUninitialize();
}
