// The context menu of items: open them, or copy their paths. Nothing here
// deletes, moves or runs what it is given.
#include "ShellFolder.h"

#include "FileApi.h"
#include "GlobalMemory.h"
#include "ShellApi.h"
#include "Utf16.h"
#include "WinUser.h"

#include <cstring>
#include <cwchar>

namespace shell {

namespace {

#ifndef CF_UNICODETEXT
#define CF_UNICODETEXT 13
#endif

// Each value serves as the offset added to idCmdFirst, the index into kVerbs and the case in
// InvokeCommand, so the verbs must keep this order and kCommandCount must stay last.
enum ContextCommand : UINT { kOpen = 0, kCopy = 1, kCommandCount = 2 };

constexpr const char* kVerbs[kCommandCount] = {"open", "copy"};

// A menu that starts with one reference, held by its creator, and deletes itself when the last is
// released, so it must live on the heap. Paths stay as bytes until a command runs: a name with no
// exact wide form fails then, not when the menu is built.
class CShellContextMenu final : public IContextMenu2 {
public:
    CShellContextMenu(HWND hwnd, std::vector<std::string> paths) : m_hwnd(hwnd), m_paths(std::move(paths)) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IContextMenu || riid == IID_IContextMenu2) {
            *ppv = static_cast<IContextMenu2*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT QueryContextMenu(HMENU hmenu, UINT indexMenu, UINT idCmdFirst, UINT idCmdLast, UINT uFlags) override
    {
        if (!hmenu || idCmdFirst > idCmdLast)
            return E_INVALIDARG;
        // Copy needs a second id. With idCmdFirst and idCmdLast both 100 the difference is 0 and
        // only Open goes in; with 100 and 101 it is 1 and both do.
        const UINT count = (uFlags & CMF_DEFAULTONLY) || idCmdLast - idCmdFirst < 1 ? 1 : 2;
        if (!InsertMenuW(hmenu, indexMenu, MF_BYPOSITION | MF_STRING, idCmdFirst + kOpen, L"&Open"))
            return E_FAIL;
        SetMenuDefaultItem(hmenu, idCmdFirst + kOpen, FALSE);
        if (count > 1)
            InsertMenuW(hmenu, indexMenu + 1, MF_BYPOSITION | MF_STRING, idCmdFirst + kCopy, L"&Copy");
        // The code holds the largest offset used, plus one.
        return static_cast<HRESULT>(count);
    }

    HRESULT InvokeCommand(LPCMINVOKECOMMANDINFO pici) override
    {
        if (!pici || pici->cbSize < sizeof(CMINVOKECOMMANDINFO))
            return E_INVALIDARG;
        // kCommandCount stands for "no match": a verb string found nowhere in kVerbs leaves it in
        // place and ends in the default case.
        UINT command = kCommandCount;
        // lpVerb is either a small offset stored in the pointer itself or a real string. It must
        // be told apart here, since strcmp on an offset would read a bogus address.
        if (IS_INTRESOURCE(pici->lpVerb)) {
            command = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(pici->lpVerb));
        } else {
            for (UINT i = 0; i < kCommandCount; ++i)
                if (std::strcmp(pici->lpVerb, kVerbs[i]) == 0)
                    command = i;
        }
        switch (command) {
        case kOpen:
            for (const std::string& path : m_paths) {
                // A name that is not UTF-8 has no wide path: never open
                // whatever its U+FFFD form names.
                std::wstring wide;
                if (!ExactWidePath(path, wide))
                    return E_FAIL;
                // The opener is started directly with the path as its one
                // argument: no shell reads the name.
                const HINSTANCE h = ShellExecuteW(pici->hwnd ? pici->hwnd : m_hwnd, L"open", wide.c_str(), nullptr, nullptr, pici->nShow);
                // ShellExecuteW reports success as a value above 32. The first failure ends the
                // loop, and items opened before it stay open.
                if (reinterpret_cast<INT_PTR>(h) <= 32)
                    return E_FAIL;
            }
            return S_OK;
        case kCopy: return CopyPaths(pici->hwnd ? pici->hwnd : m_hwnd);
        default: return E_INVALIDARG;
        }
    }

    HRESULT GetCommandString(UINT_PTR idCmd, UINT uType, UINT*, LPSTR pszName, UINT cchMax) override
    {
        if (idCmd >= kCommandCount || !pszName || cchMax == 0)
            return E_INVALIDARG;
        const char* verb = kVerbs[idCmd];
        const char* help = idCmd == kOpen ? "Opens the item." : "Copies the items' paths.";
        const char* text = (uType == GCS_HELPTEXTA || uType == GCS_HELPTEXTW) ? help : verb;
        if (uType == GCS_VALIDATEA || uType == GCS_VALIDATEW)
            return S_OK;
        // For the wide forms the buffer is really wchar_t and cchMax counts characters. Copying
        // char by char works because the texts are plain ASCII. With cchMax 3, "open" gives n = 2:
        // "op" and the terminator.
        if (uType & GCS_UNICODE) {
            auto* out = reinterpret_cast<LPWSTR>(pszName);
            const size_t n = std::min<size_t>(std::strlen(text), cchMax - 1);
            for (size_t i = 0; i < n; ++i)
                out[i] = static_cast<wchar_t>(text[i]);
            out[n] = 0;
        } else {
            const size_t n = std::min<size_t>(std::strlen(text), cchMax - 1);
            std::memcpy(pszName, text, n);
            pszName[n] = 0;
        }
        return S_OK;
    }

    HRESULT HandleMenuMsg(UINT, WPARAM, LPARAM) override { return S_OK; }

private:
    HRESULT CopyPaths(HWND hwnd)
    {
        // The whole text is built before the clipboard is opened, so a path that cannot be
        // converted leaves the old contents alone.
        std::wstring text;
        for (const std::string& path : m_paths) {
            std::wstring wide;
            if (!ExactWidePath(path, wide))
                return E_FAIL;
            if (!text.empty())
                text += L"\r\n";
            text += wide;
        }
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        if (!mem)
            return E_OUTOFMEMORY;
        std::wmemcpy(static_cast<wchar_t*>(GlobalLock(mem)), text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
        if (!OpenClipboard(hwnd)) {
            GlobalFree(mem);
            return E_FAIL;
        }
        EmptyClipboard();
        const bool bSet = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
        CloseClipboard();
        // Once SetClipboardData succeeds the system owns the block; it may be freed here only when
        // that call failed.
        if (!bSet) {
            GlobalFree(mem);
            return E_FAIL;
        }
        return S_OK;
    }

    std::atomic<ULONG> m_refs{1};
    HWND m_hwnd;
    std::vector<std::string> m_paths;
};

} // namespace

HRESULT CreateContextMenu(HWND hwnd, std::vector<std::string> paths, REFIID riid, void** ppv)
{
    // QueryInterface adds the caller's reference and Release drops the creator's. If the interface
    // is refused, that Release brings the count to zero and deletes the menu.
    auto* menu = new CShellContextMenu(hwnd, std::move(paths));
    const HRESULT hr = menu->QueryInterface(riid, ppv);
    menu->Release();
    return hr;
}

} // namespace shell
