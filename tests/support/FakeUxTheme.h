// A scripted stand-in for the visual-styles library, registered as
// "UxTheme.dll" for one test and removed again: its entry points record
// every call (class, part, state, rectangle) and answer what the test set.
#pragma once

#include "Modules.h"
#include "WinGdi.h"
#include "WinTypes.h"
#include "WinUser.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct FAKE_THEME_CALL {
    std::wstring cls;
    int part;
    int state;
    RECT rect;
    bool clipped;
};

class CFakeUxTheme {
public:
    // Classes that open; every other class answers no handle.
    std::vector<std::wstring> classes = {L"WINDOW", L"BUTTON", L"PROGRESS", L"SCROLLBAR", L"COMBOBOX", L"REBAR"};
    std::vector<FAKE_THEME_CALL> calls;
    std::map<int, COLORREF> colors; // by property alone; missing: the call fails
    // By (class, part, state, property), asked before `colors`; a key in
    // `failing` fails whatever `colors` holds.
    using COLOR_KEY = std::tuple<std::wstring, int, int, int>;
    std::map<COLOR_KEY, COLORREF> classColors;
    std::set<COLOR_KEY> failing;
    // GetThemeSysColor by index; missing: the system colour.
    std::map<int, COLORREF> sysColors;
    std::wstring themePath = L"C:\\Windows\\Resources\\Themes\\Aero\\Aero.msstyles";
    std::wstring colorName = L"NormalColor";
    bool nameFails = false;
    HBITMAP captionBitmap = nullptr;
    SIZE partSize = {13, 13};
    // DrawThemeBackground per (class, part): a listed pair records the call
    // and fails, so the caller's "themed draw failed" path runs.
    std::set<std::pair<std::wstring, int>> failingDraws;
    // Set: a successful draw fills its rectangle (inside the clip) with a
    // colour made of (class, part, state), so renders show where parts went.
    bool paint = false;
    static COLORREF PaintColor(const std::wstring& cls, int part, int state)
    {
        unsigned h = 2166136261u;
        for (wchar_t ch : cls)
            h = (h ^ static_cast<unsigned>(ch)) * 16777619u;
        h = (h ^ static_cast<unsigned>(part * 31 + state)) * 16777619u;
        return RGB(64 + (h & 0x7F), 64 + ((h >> 8) & 0x7F), 64 + ((h >> 16) & 0x7F));
    }

    static CFakeUxTheme*& Current()
    {
        static CFakeUxTheme* p = nullptr;
        return p;
    }

    void Register()
    {
        Current() = this;
        PlatformRegisterProcOf(L"UxTheme.dll", "OpenThemeData", &Open);
        PlatformRegisterProcOf(L"UxTheme.dll", "CloseThemeData", &Close);
        PlatformRegisterProcOf(L"UxTheme.dll", "DrawThemeBackground", &Draw);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetThemeColor", &Color);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetThemeSysColor", &SysColor);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetCurrentThemeName", &Name);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetWindowTheme", &WindowTheme);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetThemePartSize", &PartSize);
        PlatformRegisterProcOf(L"UxTheme.dll", "GetThemeBitmap", &Bitmap);
    }
    void Unregister()
    {
        for (const char* name : {"OpenThemeData", "CloseThemeData", "DrawThemeBackground", "GetThemeColor",
                                 "GetThemeSysColor", "GetCurrentThemeName", "GetWindowTheme", "GetThemePartSize",
                                 "GetThemeBitmap"})
            PlatformUnregisterProc(L"UxTheme.dll", name);
        Current() = nullptr;
    }

    // The handle of a class is its index + 1 in `handles`.
    std::vector<std::wstring> handles;
    std::wstring ClassOf(HTHEME h) const
    {
        const size_t i = reinterpret_cast<size_t>(h);
        return i >= 1 && i <= handles.size() ? handles[i - 1] : L"?";
    }
    std::vector<FAKE_THEME_CALL> CallsOf(const std::wstring& cls) const
    {
        std::vector<FAKE_THEME_CALL> out;
        for (const FAKE_THEME_CALL& c : calls)
            if (c.cls == cls)
                out.push_back(c);
        return out;
    }

private:
    static HTHEME Open(HWND, LPCWSTR cls)
    {
        CFakeUxTheme* self = Current();
        for (const std::wstring& c : self->classes)
            if (c == cls) {
                self->handles.push_back(cls);
                return reinterpret_cast<HTHEME>(self->handles.size());
            }
        return nullptr;
    }
    static HRESULT Close(HTHEME) { return S_OK; }
    static HRESULT Draw(HTHEME h, HDC hdc, int part, int state, const RECT* r, const RECT* clip)
    {
        CFakeUxTheme* self = Current();
        const std::wstring cls = self->ClassOf(h);
        self->calls.push_back({cls, part, state, r ? *r : RECT{}, clip != nullptr});
        if (self->failingDraws.count({cls, part}))
            return E_FAIL;
        if (self->paint && hdc && r) {
            RECT rc = *r;
            if (clip) {
                rc.left = std::max(rc.left, clip->left);
                rc.top = std::max(rc.top, clip->top);
                rc.right = std::min(rc.right, clip->right);
                rc.bottom = std::min(rc.bottom, clip->bottom);
            }
            if (HBRUSH br = ::CreateSolidBrush(PaintColor(cls, part, state))) {
                ::FillRect(hdc, &rc, br);
                ::DeleteObject(br);
            }
        }
        return S_OK;
    }
    static HRESULT Color(HTHEME h, int part, int state, int prop, COLORREF* out)
    {
        CFakeUxTheme* self = Current();
        const COLOR_KEY key{self->ClassOf(h), part, state, prop};
        if (self->failing.count(key))
            return E_FAIL;
        if (auto it = self->classColors.find(key); it != self->classColors.end()) {
            *out = it->second;
            return S_OK;
        }
        auto it = self->colors.find(prop);
        if (it == self->colors.end())
            return E_FAIL;
        *out = it->second;
        return S_OK;
    }
    static COLORREF SysColor(HTHEME, int index)
    {
        auto it = Current()->sysColors.find(index);
        return it != Current()->sysColors.end() ? it->second : ::GetSysColor(index);
    }
    static HRESULT Name(LPWSTR path, int cchPath, LPWSTR color, int cchColor, LPWSTR, int)
    {
        CFakeUxTheme* self = Current();
        if (self->nameFails)
            return E_FAIL;
        // Writes at most the buffer, cut, as the library does.
        auto put = [](LPWSTR dst, int cch, const std::wstring& s) {
            if (!dst || cch <= 0)
                return;
            const size_t n = std::min(static_cast<size_t>(cch - 1), s.size());
            s.copy(dst, n);
            dst[n] = 0;
        };
        put(path, cchPath, self->themePath);
        put(color, cchColor, self->colorName);
        return S_OK;
    }
    static HTHEME WindowTheme(HWND) { return nullptr; }
    static HRESULT PartSize(HTHEME, HDC, int, int, const RECT*, int, SIZE* size)
    {
        *size = Current()->partSize;
        return S_OK;
    }
    static HRESULT Bitmap(HTHEME, int, int, int, ULONG, HBITMAP* out)
    {
        *out = Current()->captionBitmap;
        return Current()->captionBitmap ? S_OK : E_FAIL;
    }
};
