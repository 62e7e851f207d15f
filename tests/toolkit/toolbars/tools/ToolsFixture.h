// Shared by the tools, list and keyboard tests: the toolbar fixture with
// the toolkit's strings from the resource chain, and input that goes
// through the windows' PreTranslateMessage as the application's loop does.
#pragma once

#include "../ToolBarFixture.h"

#include "VizoKeyboardPage.h"
#include "VizoToolbarButton.h"

#include "Collections.h"
#include "Resources.h"

#include <utility>
#include <vector>

class ToolsTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        // The previous hook is kept so that TearDown can put it back; the hook is global and would
        // otherwise carry over into tests of other fixtures.
        m_pfnOldLoadString = AfxGetLoadStringHook();
        AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    }
    void TearDown() override
    {
        AfxSetLoadStringHook(m_pfnOldLoadString);
        ToolBarTest::TearDown();
    }
    // Empties the message queue and returns, where the application's loop would block for more. A
    // message that a window takes in its pre-translation is not dispatched as well. The guard
    // stops after 100000 messages, so a window that keeps posting to itself can't hang the test.
    static void PumpAsTheLoopDoes()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            if (CWnd::WalkPreTranslateTree(nullptr, &m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // Injects the whole chord, modifier down, key down, key up, modifier up, and only then pumps
    // once.
    static void Press(UINT vk, UINT modifier = 0)
    {
        if (modifier != 0)
            PlatformTestKey(modifier, true);
        PlatformTestKey(vk, true);
        PlatformTestKey(vk, false);
        if (modifier != 0)
            PlatformTestKey(modifier, false);
        PumpAsTheLoopDoes();
    }
    // Injects a single transition and pumps at once, so a test can keep a key held across other
    // steps; the caller has to send the matching release.
    static void Key(UINT vk, bool bDown)
    {
        PlatformTestKey(vk, bDown);
        PumpAsTheLoopDoes();
    }
    static void ClickOn(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        // Clicks three pixels inside the top left corner, so the window needs to be larger than
        // that and uncovered there.
        PlatformTestClick(rect.left + 3, rect.top + 3);
        PumpAsTheLoopDoes();
    }
    AfxLoadStringHook m_pfnOldLoadString = nullptr;
};

// A Keyboard page with a catalogue of its own: Open 100, Save 101, Close
// 102 in "All Commands".
class CKeyboardTestPage : public CVizoKeyboardPage {
public:
    using CVizoKeyboardPage::CVizoKeyboardPage;
    // The page owns the buttons through m_buttons. m_all refers to the same objects without owning
    // them, so they are deleted from one list only.
    ~CKeyboardTestPage() override
    {
        for (CVizoToolbarButton* p : m_buttons)
            delete p;
    }
    // Fills the catalogue as well as the combo. The item data is the address of m_all, a member,
    // so the combo's entry is good only while this page lives.
    void ListCategories(CComboBox& combo) override
    {
        for (auto [uiCmd, pszText] : {std::pair{100u, L"Open"}, std::pair{101u, L"Save"}, std::pair{102u, L"Close"}}) {
            m_buttons.push_back(new CVizoToolbarButton(uiCmd, -1, pszText));
            m_all.AddTail(m_buttons.back());
        }
        combo.SetItemDataPtr(combo.AddString(L"All Commands"), &m_all);
    }
    // Searches what ListCategories has added, so before that call it finds no command. On FALSE
    // the caller's string is left untouched.
    BOOL FindCommandText(UINT uiCmd, CString& str) override
    {
        for (CVizoToolbarButton* p : m_buttons)
            if (p->m_nID == uiCmd) {
                str = p->m_strText;
                return TRUE;
            }
        return FALSE;
    }
    std::vector<CVizoToolbarButton*> m_buttons;
    CObList m_all;
};

