// The optional system functions the toolkit looks up at run time: found
// exactly when the layer implements them, and each the real function.
#include "ControlDefs.h"
#include "Kernel.h"
#include "Modules.h"
#include "ShellApi.h"
#include "WinGdi.h"
#include "WinUser.h"

#include <gtest/gtest.h>

namespace {

// Functions are looked up by module and name, as a program does for optional system calls, and
// compared with the addresses of the real functions. The look-up gives null both when the module
// cannot be loaded and when it lacks the name, so absence is tested the same way in either case.
// The table of registered functions is shared by the whole process: a test that removes or adds an
// entry has to restore it before it ends, or the tests for present and absent functions would
// depend on the order they run in.
FARPROC Find(LPCWSTR module, LPCSTR name)
{
    HMODULE h = LoadLibraryW(module);
    return h ? GetProcAddress(h, name) : nullptr;
}

// Brings functions of different signatures to the one FARPROC type, so that a single table can
// hold them and addresses can be compared.
template <class F>
FARPROC Address(F* function)
{
    return reinterpret_cast<FARPROC>(function);
}

} // namespace

TEST(RuntimeLookup, ImplementedFunctionsAreFound)
{
    struct Case {
        LPCWSTR module;
        LPCSTR name;
        FARPROC expected;
    };
    // The module names vary on purpose: upper and lower case, with and without the extension, and
    // once with a full path. Each spelling must reach the same module.
    const Case cases[] = {
        {L"msimg32.dll", "AlphaBlend", Address(&AlphaBlend)},
        {L"MSIMG32", "TransparentBlt", Address(&TransparentBlt)},
        {L"msimg32.dll", "GradientFill", Address(&GradientFill)},
        {L"USER32.DLL", "UpdateLayeredWindow", Address(&UpdateLayeredWindow)},
        {L"user32.dll", "SetLayeredWindowAttributes", Address(&SetLayeredWindowAttributes)},
        {L"user32.dll", "PrintWindow", Address(&PrintWindow)},
        {L"user32.dll", "GetComboBoxInfo", Address(&GetComboBoxInfo)},
        {L"user32.dll", "ChangeWindowMessageFilter", Address(&ChangeWindowMessageFilter)},
        {L"user32.dll", "SetProcessDpiAwarenessContext", Address(&SetProcessDpiAwarenessContext)},
        {L"user32.dll", "IsValidDpiAwarenessContext", Address(&IsValidDpiAwarenessContext)},
        {L"user32.dll", "NotifyWinEvent", Address(&NotifyWinEvent)},
        {L"user32.dll", "MonitorFromWindow", Address(&MonitorFromWindow)},
        {L"C:\\Windows\\System32\\SHCore.dll", "SetProcessDpiAwareness", Address(&SetProcessDpiAwareness)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.module, c.name), c.expected);
    }

    // Called through the look-up as the toolkit does.
    auto setContext = reinterpret_cast<BOOL (*)(DPI_AWARENESS_CONTEXT)>(Find(L"user32.dll", "SetProcessDpiAwarenessContext"));
    ASSERT_NE(setContext, nullptr);
    EXPECT_TRUE(setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
    auto setAwareness = reinterpret_cast<HRESULT (*)(PROCESS_DPI_AWARENESS)>(Find(L"shcore.dll", "SetProcessDpiAwareness"));
    ASSERT_NE(setAwareness, nullptr);
    EXPECT_EQ(setAwareness(PROCESS_PER_MONITOR_DPI_AWARE), S_OK);
    auto notify = reinterpret_cast<void (*)(DWORD, HWND, LONG, LONG)>(Find(L"user32.dll", "NotifyWinEvent"));
    ASSERT_NE(notify, nullptr);
    notify(EVENT_OBJECT_CREATE, nullptr, OBJID_CLIENT, CHILDID_SELF);
}

TEST(RuntimeLookup, AbsentFunctionsStayAbsent)
{
    struct Case {
        LPCWSTR module;
        LPCSTR name;
    };
    // The user32.dll rows name a module that does load, so there it is the function name itself
    // that must be missing.
    const Case cases[] = {
        {L"uxtheme.dll", "OpenThemeData"},        {L"uxtheme.dll", "BeginPanningFeedback"},
        {L"dwmapi.dll", "DwmIsCompositionEnabled"}, {L"user32.dll", "GetGestureInfo"},
        {L"user32.dll", "SetGestureConfig"},      {L"user32.dll", "RegisterTouchWindow"},
        {L"user32.dll", "CloseGestureInfoHandle"}, {L"shlwapi.dll", "SHAutoComplete"},
        {L"shell32.dll", "SHAutoComplete"},       {L"shlwapi.dll", "SHCreateMemStream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.module, c.name), nullptr);
    }
}

TEST(RuntimeLookup, TestsTakeAFunctionAwayAndPutItBack)
{
    HMODULE msimg = LoadLibraryW(L"msimg32.dll");
    ASSERT_NE(msimg, nullptr);
    // Unregistering hands back the pointer it removed, which is what allows it to be registered
    // again below. The module handle obtained earlier sees both changes at once, without being
    // loaded again.
    FARPROC blend = PlatformUnregisterProc(L"msimg32.dll", "AlphaBlend");
    EXPECT_EQ(blend, Address(&AlphaBlend));
    EXPECT_EQ(GetProcAddress(msimg, "AlphaBlend"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_NE(GetProcAddress(msimg, "TransparentBlt"), nullptr); // the others stay
    // Removing a name that is already gone gives null.
    EXPECT_EQ(PlatformUnregisterProc(L"msimg32.dll", "AlphaBlend"), nullptr);
    PlatformRegisterProc(L"msimg32.dll", "AlphaBlend", blend);
    EXPECT_EQ(GetProcAddress(msimg, "AlphaBlend"), blend);

    // A module emptied entirely is absent again.
    FARPROC transparent = PlatformUnregisterProc(L"msimg32", "TransparentBlt");
    PlatformUnregisterProc(L"msimg32", "AlphaBlend");
    FARPROC gradient = PlatformUnregisterProc(L"msimg32", "GradientFill");
    EXPECT_EQ(LoadLibraryW(L"msimg32.dll"), nullptr);
    PlatformRegisterGdiProcs();
    EXPECT_EQ(Find(L"msimg32.dll", "TransparentBlt"), transparent);
    EXPECT_EQ(Find(L"msimg32.dll", "GradientFill"), gradient);
}

TEST(RuntimeLookup, TestsRegisterAFakeGestureTable)
{
    // Static, because the lambdas must turn into plain function pointers and so cannot capture a
    // local. The unary plus forces that conversion.
    static int closed = 0;
    auto getInfo = +[](HGESTUREINFO handle, PGESTUREINFO info) -> BOOL {
        if (!handle || !info || info->cbSize != sizeof(GESTUREINFO))
            return FALSE;
        info->dwID = GID_ZOOM;
        info->dwFlags = GF_BEGIN;
        info->ptsLocation = POINTS{10, 20};
        info->ullArguments = 150;
        return TRUE;
    };
    auto close = +[](HGESTUREINFO) -> BOOL { return ++closed, TRUE; };
    PlatformRegisterProcOf(L"user32.dll", "GetGestureInfo", getInfo);
    PlatformRegisterProcOf(L"user32.dll", "CloseGestureInfoHandle", close);

    auto get = reinterpret_cast<BOOL (*)(HGESTUREINFO, PGESTUREINFO)>(Find(L"user32.dll", "GetGestureInfo"));
    ASSERT_NE(get, nullptr);
    GESTUREINFO info{};
    info.cbSize = sizeof(info);
    // The handle only has to be non-null, since the fake never looks behind it. The size set above
    // matters, because the fake refuses any other cbSize.
    EXPECT_TRUE(get(reinterpret_cast<HGESTUREINFO>(1), &info));
    EXPECT_EQ(info.dwID, static_cast<DWORD>(GID_ZOOM));
    EXPECT_EQ(info.ptsLocation.y, 20);
    reinterpret_cast<BOOL (*)(HGESTUREINFO)>(Find(L"user32.dll", "CloseGestureInfoHandle"))(reinterpret_cast<HGESTUREINFO>(1));
    EXPECT_EQ(closed, 1);

    // Takes the fakes out again, so that the test expecting these two names to be absent holds
    // whichever test runs first.
    EXPECT_NE(PlatformUnregisterProc(L"user32.dll", "GetGestureInfo"), nullptr);
    EXPECT_NE(PlatformUnregisterProc(L"user32.dll", "CloseGestureInfoHandle"), nullptr);
    EXPECT_EQ(Find(L"user32.dll", "GetGestureInfo"), nullptr);
    // The rotation argument round-trips to within the 16-bit step.
    EXPECT_NEAR(GID_ROTATE_ANGLE_FROM_ARGUMENT(GID_ROTATE_ANGLE_TO_ARGUMENT(1.0)), 1.0, 2e-4);
}

TEST(RuntimeLookup, NoAutoHideTaskbar)
{
    // An answer of 0 means that no auto-hide bar is registered on that edge.
    for (UINT edge : {ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM}) {
        APPBARDATA data{sizeof(APPBARDATA), nullptr, 0, edge, {}, 0};
        EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data), 0u);
    }
    APPBARDATA data{sizeof(APPBARDATA), nullptr, 0, 0, {}, 0};
    // Only the auto-hide bit is tested, so the state may carry other flags.
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data) & ABS_AUTOHIDE, 0u);
}
