// The menu bar's saved menus read back from the registry: one toolbar key
// per menu ("ZUZToolBar-<bar><menu id>": "Buttons", "OriginalItems",
// "OrigResetItems", "Name") for the shared menus of two document templates
// and the frame's default menu. The first byte: bit 0 stores a real
// customised state first, so that records patch real bytes rather than
// replace them; bit 7 shows the frame for the input. Each record's name byte picks the menu (low two bits) and
// the value (next two bits); bit 6 patches the stored bytes at the offset
// the record's first byte gives, bit 7 cuts them after the patch.
//
// Whatever loads: the bar is sound, each menu that could not be used is
// announced once and rebuilt, every menu has its copy in the menu hash and
// the default menu is shown. Saved and loaded again, every menu comes back
// the same without an announcement.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzRegistryRecords.h"

#include "VizoFrameWnd.h"
#include "VizoMenuBar.h"
#include "VizoMenuHash.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoToolbarMenuButton.h"

#include "MultiDocTemplate.h"
#include "WinApp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr UINT kMenuStateDocA = 700;
constexpr UINT kMenuStateDocB = 710;
const wchar_t* const kMenuStateValues[] = {L"Buttons", L"OriginalItems", L"OrigResetItems", L"Name"};

// A frame that records the menus it is told were reset.
class CMenuStateFuzzFrame : public CVizoFrameWnd {
public:
    std::vector<WPARAM> m_resets;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != 0 && message == VIZOMSG_VIZOTOOLBAR_RESETMENU) {
            m_resets.push_back(wParam);
            return 0;
        }
        return CVizoFrameWnd::WindowProc(message, wParam, lParam);
    }
};

HMENU MenuStateFuzzMenu(const std::vector<std::pair<LPCWSTR, UINT>>& titles)
{
    HMENU hMenu = ::CreateMenu();
    for (const auto& [lpszText, nID] : titles) {
        HMENU hSub = ::CreatePopupMenu();
        ::AppendMenuW(hSub, MF_STRING, nID, L"&First");
        ::AppendMenuW(hSub, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(hSub, MF_STRING | MF_GRAYED, nID + 1, L"&Second\tCtrl+S");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), lpszText);
    }
    ::AppendMenuW(hMenu, MF_STRING, 900, L"&Help");
    return hMenu;
}

using MenuStateButton = std::tuple<std::string, UINT, UINT, std::wstring, int>;

std::vector<MenuStateButton> MenuStateButtons(const CVizoToolBar& bar)
{
    std::vector<MenuStateButton> buttons;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const CVizoToolbarButton* p = bar.GetButton(i);
        const auto* pMenu = DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, const_cast<CVizoToolbarButton*>(p));
        buttons.emplace_back(p->GetRuntimeClass()->m_lpszClassName, p->m_nID, p->m_nStyle,
                             std::wstring(static_cast<LPCTSTR>(p->m_strText)),
                             pMenu != nullptr ? pMenu->GetSubItemCount() : -1);
    }
    return buttons;
}

std::vector<BYTE> MenuStatePatched(const std::wstring& key, LPCWSTR lpszValue, const FUZZ_REG_RECORD& r)
{
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    std::vector<BYTE> bytes;
    if (reg.Open(key.c_str())) {
        BYTE* p = nullptr;
        UINT n = 0;
        if (reg.Read(lpszValue, &p, &n) && p != nullptr)
            bytes.assign(p, p + n);
        delete[] p;
    }
    return FuzzPatchBytes(std::move(bytes), r);
}

struct MENU_STATE_FUZZ {
    CMenuStateFuzzFrame* pFrame = nullptr;
    CVizoMenuBar* pBar = nullptr;
    std::vector<HMENU> menus; // document A, document B, default
    std::vector<UINT> stateIds;
};

MENU_STATE_FUZZ& MenuStateFuzzSetUp()
{
    static MENU_STATE_FUZZ setUp = [] {
        MENU_STATE_FUZZ s;
        CWinApp* pApp = FuzzFrameApp();
        for (UINT nID : {kMenuStateDocA, kMenuStateDocB}) {
            auto* pTemplate =
                new CMultiDocTemplate(nID, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView));
            pTemplate->m_hMenuShared = MenuStateFuzzMenu({{L"&Doc", nID * 10}, {L"&Tools", nID * 10 + 5}});
            pApp->AddDocTemplate(pTemplate);
            s.menus.push_back(pTemplate->m_hMenuShared);
            s.stateIds.push_back(nID);
        }
        s.pFrame = new CMenuStateFuzzFrame; // lives for the process
        FuzzCheck(s.pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)) !=
                  FALSE);
        pApp->m_pMainWnd = s.pFrame;
        ::SetMenu(s.pFrame->GetSafeHwnd(), MenuStateFuzzMenu({{L"&File", 100}, {L"&Edit", 200}}));
        g_pWorkspace->m_bCreateMenuBar = TRUE;
        FuzzCheck(s.pFrame->GetFrameImpl().CreateMenuBar() != FALSE);
        s.pBar = s.pFrame->GetFrameImpl().GetMenuBar();
        FuzzCheck(s.pBar != nullptr);
        s.menus.push_back(s.pBar->GetDefaultMenu());
        s.stateIds.push_back(0);
        return s;
    }();
    return setUp;
}

// A fresh process: no copies, the default menu as the platform made it.
void MenuStateFresh(MENU_STATE_FUZZ& s)
{
    g_menuHash.CleanUp();
    s.pBar->CreateFromMenu(s.menus.back(), TRUE, TRUE);
    s.pFrame->m_resets.clear();
}

// Every menu as its copy holds it; the default menu is shown again after.
std::vector<std::vector<MenuStateButton>> MenuStateAllMenus(MENU_STATE_FUZZ& s)
{
    std::vector<std::vector<MenuStateButton>> all;
    for (HMENU hMenu : s.menus) {
        FuzzCheck(g_menuHash.LoadMenuBar(hMenu, s.pBar) != FALSE);
        all.push_back(MenuStateButtons(*s.pBar));
        FuzzCheck(s.pBar->CheckInvariants() != FALSE);
    }
    FuzzCheck(g_menuHash.LoadMenuBar(s.menus.back(), s.pBar) != FALSE);
    return all;
}

// A broken check names its line before the abort.
#define MENU_STATE_CHECK(c) MenuStateCheck((c), __LINE__)
void MenuStateCheck(bool bCondition, int nLine)
{
    if (!bCondition)
        std::fprintf(stderr, "check at line %d failed\n", nLine);
    FuzzCheck(bCondition);
}

void MenuStateCheckLoaded(MENU_STATE_FUZZ& s)
{
    MENU_STATE_CHECK(s.pBar->CheckInvariants() != FALSE);
    MENU_STATE_CHECK(s.pBar->GetHMenu() == s.menus.back());
    for (HMENU hMenu : s.menus)
        MENU_STATE_CHECK(g_menuHash.HasMenuBar(hMenu) != FALSE);
    // Each announced menu is one of the bar's, announced once.
    std::vector<WPARAM> resets = s.pFrame->m_resets;
    std::sort(resets.begin(), resets.end());
    MENU_STATE_CHECK(std::adjacent_find(resets.begin(), resets.end()) == resets.end());
    for (WPARAM w : resets)
        MENU_STATE_CHECK(w == kMenuStateDocA || w == kMenuStateDocB || w == 0);
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0 || size > (1u << 20) || !FuzzUsePrivateRegistry("menubarstate"))
        return 0;
    MENU_STATE_FUZZ& s = MenuStateFuzzSetUp();
    // Shown, the bar repaints at every change, which costs more than the
    // rest of the input: only some inputs pay for the painting.
    s.pFrame->ShowWindow((data[0] & 0x80) != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
    std::vector<std::wstring> keys;
    for (UINT uiID : s.stateIds) {
        keys.push_back(static_cast<LPCTSTR>(s.pBar->GetStateKey(L"", 0, uiID)));
        RegDeleteTreeW(HKEY_CURRENT_USER, keys.back().c_str());
    }

    MenuStateFresh(s);
    if ((data[0] & 1) != 0) {
        // A real customised state: a title dropped from two of the menus.
        s.pBar->RemoveButton(0);
        s.pBar->CreateFromMenu(s.menus[0]);
        s.pBar->RemoveButton(1);
        s.pBar->CreateFromMenu(s.menus.back());
        FuzzCheck(s.pBar->SaveState(L"", 0) != FALSE);
        MenuStateFresh(s);
    }
    FuzzForEachRegRecord(data, size, 1, [&](const FUZZ_REG_RECORD& r) {
        const std::wstring& key = keys[(r.name & 3) % keys.size()];
        LPCWSTR lpszValue = kMenuStateValues[(r.name >> 2) & 3];
        if ((r.name & 0x40) != 0) {
            const std::vector<BYTE> bytes = MenuStatePatched(key, lpszValue, r);
            FUZZ_REG_RECORD patched{r.name, REG_BINARY, bytes.data(), bytes.size()};
            FuzzPutRegValue(key, lpszValue, patched);
            return;
        }
        FuzzPutRegValue(key, lpszValue, r);
    });

    FuzzCheck(s.pBar->LoadState(L"", 0) != FALSE);
    MenuStateCheckLoaded(s);
    const std::vector<std::vector<MenuStateButton>> loaded = MenuStateAllMenus(s);

    // Saved and read at the next start: the same menus, none announced.
    FuzzCheck(s.pBar->SaveState(L"", 0) != FALSE);
    MenuStateFresh(s);
    FuzzCheck(s.pBar->LoadState(L"", 0) != FALSE);
    MenuStateCheckLoaded(s);
    FuzzCheck(s.pFrame->m_resets.empty());
    FuzzCheck(MenuStateAllMenus(s) == loaded);
    return 0;
}
