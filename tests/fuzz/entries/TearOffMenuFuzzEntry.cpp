// Tear-off ids carried in menu texts, read back from menus a program built
// (resources, WM_INITMENUPOPUP handlers): the decoding of each text, the id
// registry's walks over the tree, and a popup menu's torn-off toolbar.
//
// Byte 0 sets the run up: the low four bits give the registry's id range
// (0: no registry), bit 4 tears the top menu off (after the registry's
// walks, so that sub-menus carry ids). Then one op byte per
// item: low two bits 0 a command (two id bytes follow), 1 a separator,
// 2 a sub-menu that opens (bit 2 marks it for tear-off), 3 the end of the
// current sub-menu (bit 2: it first holds its parent too, a loop). Commands
// and sub-menus take a text: bit 3 puts a marker and digits (count from the
// next byte) in front, bit 4 a closing marker after them, bit 5 repeats
// the label past the longest text read; a length byte and the label's
// bytes follow.
#include "../FuzzEntry.h"
#include "FuzzInputScope.h"
#include "FuzzFrameApp.h"
#include "FuzzRegistryRecords.h"

#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoPopupMenu.h"
#include "VizoTearOffManager.h"
#include "VizoToolBar.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"

#include "WinApp.h"
#include "WindowSystem.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMaxDepth = 80;
constexpr int kMaxItems = 400;
// Texts are read this far by every reader under test.
constexpr int kMaxText = 1024;
constexpr UINT kTornOffId = 0xE740;

// A popup object without a window: the torn-off bar needs only its menu.
class CFuzzTearOffPopup : public CVizoPopupMenu {
public:
    void UseMenu(HMENU hMenu) { m_hMenu = hMenu; }
    ~CFuzzTearOffPopup() override { m_hMenu = nullptr; }
};

class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    bool More() const { return m_i < m_n; }
    std::uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_i = 0;
};

std::wstring ItemText(Reader& in, std::uint8_t op)
{
    std::wstring text;
    if (op & 0x08) {
        text += static_cast<wchar_t>(VIZO_TEAROFF_MARKER);
        const int nDigits = in.Byte() % 24;
        for (int i = 0; i < nDigits; ++i)
            text += static_cast<wchar_t>(L'0' + in.Byte() % 10);
        if (op & 0x10)
            text += static_cast<wchar_t>(VIZO_TEAROFF_MARKER);
    }
    std::wstring label;
    const int nLength = in.Byte();
    for (int i = 0; i < nLength; ++i) {
        const std::uint8_t b = in.Byte();
        // No terminator inside a menu text; 1 is the marker, 9 a tab.
        label += b == 0 ? L'&' : static_cast<wchar_t>(b);
    }
    if ((op & 0x20) && !label.empty())
        while (label.size() <= static_cast<std::size_t>(kMaxText) + 200)
            label += label;
    return text + label;
}

HMENU BuildMenu(Reader& in, std::vector<HMENU>& made)
{
    HMENU hTop = ::CreatePopupMenu();
    made.push_back(hTop);
    std::vector<HMENU> stack{hTop};
    for (int nItems = 0; in.More() && nItems < kMaxItems; ++nItems) {
        const std::uint8_t op = in.Byte();
        HMENU hCur = stack.back();
        switch (op & 3) {
        case 0: {
            const UINT uiID = in.Byte() | (in.Byte() << 8);
            ::AppendMenuW(hCur, MF_STRING, uiID, ItemText(in, op).c_str());
            break;
        }
        case 1:
            ::AppendMenuW(hCur, MF_SEPARATOR, 0, nullptr);
            break;
        case 2: {
            if (static_cast<int>(stack.size()) >= kMaxDepth)
                break;
            HMENU hSub = ::CreatePopupMenu();
            made.push_back(hSub);
            const UINT uiFlags = MF_POPUP | ((op & 0x04) ? MF_MENUBARBREAK : 0);
            ::AppendMenuW(hCur, uiFlags, reinterpret_cast<UINT_PTR>(hSub), ItemText(in, op).c_str());
            stack.push_back(hSub);
            break;
        }
        default:
            if (stack.size() < 2)
                break;
            if (op & 0x04)
                ::AppendMenuW(hCur, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(stack[stack.size() - 2]),
                              L"Loop");
            stack.pop_back();
            break;
        }
    }
    return hTop;
}

std::wstring MenuText(HMENU hMenu, int i)
{
    std::vector<wchar_t> buffer(kMaxText + 1, 0);
    ::GetMenuStringW(hMenu, static_cast<UINT>(i), buffer.data(), kMaxText + 1, MF_BYPOSITION);
    return buffer.data();
}

// Every text of the tree, each menu once.
void CollectTexts(HMENU hMenu, std::set<HMENU>& seen, std::vector<std::wstring>& texts)
{
    if (!seen.insert(hMenu).second)
        return;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        texts.push_back(MenuText(hMenu, i));
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            CollectTexts(hSub, seen, texts);
    }
}

void CheckDecoding(const std::wstring& text)
{
    CString str(text.c_str());
    const UINT uiID = VIZODecodeTearOffId(str);
    const std::wstring out(static_cast<LPCTSTR>(str));
    FuzzCheck(uiID <= 0x7FFFFFFFu);
    if (out != text) {
        // Cut: only after a leading marker, to what follows the last one.
        FuzzCheck(!text.empty() && text[0] == VIZO_TEAROFF_MARKER);
        FuzzCheck(out.find(static_cast<wchar_t>(VIZO_TEAROFF_MARKER)) == std::wstring::npos);
        FuzzCheck(text.size() > out.size() && text.compare(text.size() - out.size(), out.size(), out) == 0);
    } else {
        FuzzCheck(uiID == 0);
    }
    // An id written in front of a label comes back with the label.
    if (out.find(static_cast<wchar_t>(VIZO_TEAROFF_MARKER)) == std::wstring::npos) {
        CString strEncoded(out.c_str());
        const UINT uiNew = (uiID % 0x7FFFFFFFu) + 1;
        VIZOEncodeTearOffId(uiNew, strEncoded);
        FuzzCheck(VIZODecodeTearOffId(strEncoded) == uiNew);
        FuzzCheck(std::wstring(static_cast<LPCTSTR>(strEncoded)) == out);
    }
}

// The toolbar torn off the top menu: only its own, non-reserved commands
// and sub-menus, no separator at the end, labels within the text limit.
void CheckTornOffBar(CFrameWnd* pFrame, HMENU hMenu)
{
    CFuzzTearOffPopup popup;
    popup.UseMenu(hMenu);
    CVizoToolBar* pBar = popup.CreateTearOffBar(pFrame, kTornOffId, L"Torn off");
    FuzzCheck(pBar != nullptr);
    const int nItems = ::GetMenuItemCount(hMenu);
    FuzzCheck(pBar->GetCount() <= nItems);
    for (int i = 0; i < pBar->GetCount(); ++i) {
        const CVizoToolbarButton* pButton = pBar->GetButton(i);
        FuzzCheck(pButton != nullptr);
        if (pButton->IsSeparator()) {
            FuzzCheck(i > 0);
            continue;
        }
        FuzzCheck(pButton->m_strText.GetLength() <= kMaxText);
        if (pButton->m_nID == static_cast<UINT>(-1))
            FuzzCheck(pButton->m_strText.Find(L'\t') < 0);
        else
            FuzzCheck(!VIZOGetGlobalData().IsStandardCommand(pButton->m_nID));
    }
    pBar->DestroyWindow();
    delete pBar;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    FuzzInputScope scope;
    if (size == 0)
        return 0;
    static CWinApp* pApp = FuzzFrameApp();
    static CVizoFrameWnd* pFrame = [] {
        auto* p = new CVizoFrameWnd; // lives for the process
        FuzzCheck(p->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)) != FALSE);
        pApp->m_pMainWnd = p;
        return p;
    }();
    Reader in(data + 1, size - 1);
    const int nRange = data[0] & 0x0F;
    std::vector<HMENU> made;
    HMENU hMenu = BuildMenu(in, made);

    std::set<HMENU> seen;
    std::vector<std::wstring> texts;
    CollectTexts(hMenu, seen, texts);
    for (const std::wstring& text : texts)
        CheckDecoding(text);

    const UINT uiFirst = 5000;
    const UINT uiLast = uiFirst + static_cast<UINT>(nRange) - 1;
    CVizoTearOffIdRegistry registry(nRange > 0 ? uiFirst : 0, nRange > 0 ? uiLast : 0);
    IVizoGlobalManager* pSavedRegistry = g_pMenuTearOffManager;
    g_pMenuTearOffManager = nRange > 0 ? &registry : nullptr;
    if (nRange > 0) {
        registry.AssignMenuIds(hMenu);
        int nUsed = 0;
        for (UINT id = uiFirst; id <= uiLast; ++id) {
            FuzzCheck(registry.GetUseCount(id) == 0 || registry.GetUseCount(id) == 1);
            nUsed += registry.GetUseCount(id);
        }
        // Again: every marked sub-menu already carries its id.
        registry.AssignMenuIds(hMenu);
        int nAgain = 0;
        for (UINT id = uiFirst; id <= uiLast; ++id)
            nAgain += registry.GetUseCount(id);
        FuzzCheck(nAgain == nUsed);
        // The ids handed out are all in the menu: releasing it frees them.
        registry.ReleaseMenuIds(hMenu);
        for (UINT id = uiFirst; id <= uiLast; ++id)
            FuzzCheck(registry.GetUseCount(id) == 0);
    }
    if (data[0] & 0x10)
        CheckTornOffBar(pFrame, hMenu);
    g_pMenuTearOffManager = pSavedRegistry;

    // Deepest first: one destroy reaches only so deep.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        ::DestroyMenu(*it);
    FuzzCheck(!::IsMenu(hMenu));
    return 0;
}
