// Shared by the popup menu tests: the toolkit on the headless back end, a
// frame, menus built in memory, and a check of the popup chain after each
// step.
#pragma once

#include "../ToolBarFixture.h"

#include "VizoPopupMenu.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarServices.h"

#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class PopupMenuTest : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        m_nSavedAnimation = CVizoPopupMenu::GetAnimationType(TRUE);
        CVizoPopupMenu::SetAnimationType(CVizoPopupMenu::PopupAnimationNone);
    }
    void TearDown() override
    {
        CloseAll();
        CVizoPopupMenu::SetAnimationType(m_nSavedAnimation);
        ::SystemParametersInfoW(SPI_SETMENUANIMATION, 0, nullptr, 0);
        ::SystemParametersInfoW(SPI_SETMENUFADE, 0, nullptr, 0);
        VIZOGetGlobalData().UpdateMetrics();
        PlatformSetManualClock(false);
        ToolBarTest::TearDown();
    }

    // A popup menu of items: text and id, 0 a separator; a submenu item
    // takes the menu given with it.
    struct Item {
        const wchar_t* text;
        UINT id;
        HMENU hSub = nullptr;
    };
    static HMENU MakeMenu(std::initializer_list<Item> items)
    {
        HMENU hMenu = ::CreatePopupMenu();
        for (const Item& item : items) {
            if (item.hSub != nullptr)
                ::AppendMenuW(hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(item.hSub), item.text);
            else if (item.id == 0)
                ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
            else
                ::AppendMenuW(hMenu, MF_STRING, item.id, item.text);
        }
        return hMenu;
    }
    static HMENU MakeRows(int nRows, UINT idFirst = 100)
    {
        HMENU hMenu = ::CreatePopupMenu();
        for (int i = 0; i < nRows; ++i)
            ::AppendMenuW(hMenu, MF_STRING, idFirst + static_cast<UINT>(i), L"Item");
        return hMenu;
    }

    // Opens a popup the window owns (it deletes itself when closed).
    template <class TPopup = CVizoPopupMenu>
    TPopup* Open(int x, int y, HMENU hMenu, TPopup* pPopup = nullptr)
    {
        if (pPopup == nullptr)
            pPopup = new TPopup;
        pPopup->m_bDestroyMenu = TRUE;
        EXPECT_TRUE(pPopup->Create(Frame(), x, y, hMenu));
        Pump();
        ExpectChainSound();
        return pPopup;
    }

    static void ExpectChainSound()
    {
        CString strFault;
        EXPECT_TRUE(CVizoPopupMenu::CheckInvariants(&strFault)) << CStringA(strFault).GetString();
    }

    static void CloseAll()
    {
        for (int guard = 0; guard < 16; ++guard) {
            CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
            if (pActive == nullptr)
                break;
            pActive->GetTopLevelPopup()->SendMessage(WM_CLOSE);
            Pump();
        }
    }

    static void Key(CVizoPopupMenu* pPopup, UINT vk)
    {
        pPopup->SendMessage(WM_KEYDOWN, vk);
        Pump();
        ExpectChainSound();
    }

    int m_nSavedAnimation = 0;
};
