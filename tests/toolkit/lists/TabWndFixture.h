// A tab window on the headless back end inside a host window that stands
// for the MDI client area: the host records the registered messages the tab
// window sends (with the capture holder at that moment) and answers the
// veto and the drag bounds as a test asks.
#pragma once

#include "ButtonTestFixture.h"

#include "VizoTabWnd.h"

#include <memory>
#include <vector>

struct TabMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    HWND hCapture;
    RECT rect; // the rectangle lParam pointed to, for the splitter report
};

class CTabHost : public CWnd {
public:
    std::vector<TabMessage> messages;
    BOOL bVeto = FALSE;
    BOOL bTakeRename = FALSE;
    BOOL bGiveBounds = TRUE;
    RECT bounds{};

    static bool IsTabMessage(UINT m)
    {
        for (UINT id : {VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB, VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB, VIZOMSG_DOVO_ON_TABGROUPMOUSEMOVE,
                        VIZOMSG_DOVO_ON_MOVETABCOMPLETE, VIZOMSG_DOVO_ON_CANCELTABMOVE, VIZOMSG_DOVO_GETDRAGBOUNDS,
                        VIZOMSG_DOVO_ON_DRAGCOMPLETE, VIZOMSG_DOVO_ON_MOVE_TAB, VIZOMSG_DOVO_CHANGE_TAB_SELECTION,
                        VIZOMSG_DOVO_NEW_TAB, VIZOMSG_DOVO_ON_RENAME_TAB})
            if (id != 0 && m == id)
                return true;
        return false;
    }
    // The text given to a tab's custom tooltip (with the tab's index).
    CString strTabTip;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VIZOMSG_DOVO_ON_GET_TAB_TOOLTIP && message != 0 && lParam != 0) {
            auto* pInfo = reinterpret_cast<CVizoTabToolTipInfo*>(lParam);
            if (!strTabTip.IsEmpty())
                pInfo->m_strText.Format(L"%s %d", static_cast<LPCTSTR>(strTabTip), pInfo->m_nTabIndex);
            return 0;
        }
        if (!IsTabMessage(message))
            return CWnd::WindowProc(message, wParam, lParam);
        TabMessage rec{message, wParam, lParam, ::GetCapture(), {}};
        if (message == VIZOMSG_DOVO_ON_DRAGCOMPLETE && lParam)
            rec.rect = *reinterpret_cast<const RECT*>(lParam);
        messages.push_back(rec);
        if (message == VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB)
            return bVeto;
        if (message == VIZOMSG_DOVO_ON_RENAME_TAB)
            return bTakeRename;
        if (message == VIZOMSG_DOVO_GETDRAGBOUNDS) {
            if (!bGiveBounds)
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) = bounds;
            return TRUE;
        }
        return 0;
    }
    // The wParams of one message, in order.
    std::vector<WPARAM> Params(UINT msg) const
    {
        std::vector<WPARAM> params;
        for (const TabMessage& m : messages)
            if (m.msg == msg)
                params.push_back(m.wParam);
        return params;
    }
    std::vector<UINT> Sequence(bool bWithoutActivation = true) const
    {
        std::vector<UINT> seq;
        for (const TabMessage& m : messages)
            if (!bWithoutActivation ||
                (m.msg != VIZOMSG_DOVO_ON_CHANGING_ACTIVE_TAB && m.msg != VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB))
                seq.push_back(m.msg);
        return seq;
    }
};

class TabWndTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        ASSERT_TRUE(m_host.Create(AfxRegisterWndClass(0), L"host", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(10, 10, 370, 270), &m_parent, 100));
        ASSERT_TRUE(m_tabs.Create(3, CRect(0, 0, 360, 260), &m_host, 1));
        // The pages belong to the test.
        m_tabs.AutoDestroyWindow(FALSE);
        for (int i = 0; i < 3; i++) {
            m_pages.push_back(std::make_unique<CWnd>());
            ASSERT_TRUE(m_pages.back()->Create(AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))),
                                               L"page", WS_CHILD, CRect(0, 0, 10, 10), &m_tabs, 10 + i));
            static const LPCTSTR labels[] = {L"Inbox", L"Sent", L"Drafts"};
            m_tabs.AddTab(m_pages.back().get(), labels[i]);
        }
        Pump();
        m_host.messages.clear();
    }
    void TearDown() override
    {
        m_tabs.DestroyWindow();
        ButtonTest::TearDown();
    }
    CPoint TabCenter(int iTab) const
    {
        CRect r;
        EXPECT_TRUE(m_tabs.GetTabRect(iTab, r)) << iTab;
        return r.CenterPoint();
    }
    HWND Tabs() const { return m_tabs.GetSafeHwnd(); }
    // A press well apart from the last one (never a double click).
    void Press(int x, int y) const
    {
        PlatformAdvanceClock(2000);
        Down(Tabs(), x, y);
    }

    CTabHost m_host;
    CVizoTabWnd m_tabs;
    std::vector<std::unique_ptr<CWnd>> m_pages;
};
