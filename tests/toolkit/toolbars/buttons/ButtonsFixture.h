// Shared by the special-button tests: a frame (headless, manual clock) that
// records its commands, bars in it, a workspace whose stored data version
// the test chooses, and archive round trips of single buttons.
#pragma once

#include "../../frames/FrameTestFixture.h"

#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "Archive.h"
#include "MemFile.h"

#include <functional>
#include <memory>
#include <vector>

// A workspace whose stored data has a chosen version.
class CButtonsTestWorkspace : public CVizoWorkspace {
public:
    CButtonsTestWorkspace() : CVizoWorkspace(FALSE) {}
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// A window that records the WM_COMMAND it gets (id and code).
class CCommandRecorder : public CWnd {
public:
    struct Command {
        UINT nID;
        UINT nCode;
    };
    std::vector<Command> m_commands;
    BOOL CreateIn(CWnd* pParent)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 1, 1, pParent->GetSafeHwnd(), nullptr);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM /*lParam*/) override
    {
        m_commands.push_back(Command{LOWORD(wParam), HIWORD(wParam)});
        return TRUE;
    }
};

class ButtonsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_workspace.reset();
        auto pWorkspace = std::make_unique<CButtonsTestWorkspace>();
        m_pVersioned = pWorkspace.get();
        m_pVersioned->SetVersion(30, 51);
        m_workspace = std::move(pWorkspace);
        ASSERT_NE(MakeFrame(), nullptr);
        m_frame->m_bAutoMenuEnable = FALSE;
    }
    void TearDown() override
    {
        for (auto& pBar : m_bars)
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        m_bars.clear();
        FrameTest::TearDown();
    }

    // A bar in the frame (docked at the top unless asked), laid out at a
    // width; it owns what is inserted into it.
    CVizoToolBar* AddBar(const std::vector<CVizoToolbarButton*>& buttons, UINT nID = 0xE801,
                         BOOL bVertical = FALSE, int nLength = 600)
    {
        auto pBar = std::make_unique<CVizoToolBar>();
        const DWORD dwAlign = bVertical ? CBRS_VIZO_ALIGN_LEFT : CBRS_VIZO_ALIGN_TOP;
        EXPECT_TRUE(pBar->Create(m_frame, WS_CHILD | WS_VISIBLE | dwAlign, nID));
        for (CVizoToolbarButton* pButton : buttons)
            EXPECT_GE(pBar->InsertButton(pButton), 0);
        Place(*pBar, bVertical, nLength);
        m_bars.push_back(std::move(pBar));
        return m_bars.back().get();
    }
    void Place(CVizoToolBar& bar, BOOL bVertical, int nLength)
    {
        const CSize size = bar.CalcFixedLayout(FALSE, !bVertical);
        // On top of the frame's view, so the mouse reaches the bar.
        if (bVertical)
            ::SetWindowPos(bar.GetSafeHwnd(), HWND_TOP, 0, 0, size.cx, nLength, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        else
            ::SetWindowPos(bar.GetSafeHwnd(), HWND_TOP, 0, 0, nLength, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        bar.LayoutButtons();
        Pump();
    }
    static void ExpectValid(const CVizoToolBar& bar)
    {
        CString strFault;
        EXPECT_TRUE(bar.CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
    }

    // The bytes a button writes, and a new object of its kind read back
    // from them; a trailing marker shows that the reader stopped where the
    // writer did.
    static constexpr int kArchiveEnd = 0x5EED;
    std::vector<BYTE> Store(CVizoToolbarButton& button)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            button.Serialize(ar);
            ar << kArchiveEnd;
        }
        const BYTE* p = file.GetBufferPtr();
        return std::vector<BYTE>(p, p + file.GetLength());
    }
    // Reads into the button; the marker that follows, or -1 when the
    // reader failed.
    int Load(CVizoToolbarButton& button, std::vector<BYTE> bytes)
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        int nEnd = -1;
        try {
            CArchive ar(&file, CArchive::load);
            button.Serialize(ar);
            ar >> nEnd;
        } catch (CException* e) {
            e->Delete();
            return -1;
        }
        return nEnd;
    }
    // Commands the frame received since the last call.
    std::vector<UINT> TakeCommands()
    {
        Pump();
        std::vector<UINT> commands;
        commands.swap(m_frame->m_commands);
        return commands;
    }
    CPoint ScreenCentre(CVizoToolBar& bar, int i) const
    {
        CRect rect;
        bar.GetItemRect(i, &rect);
        CPoint pt = rect.CenterPoint();
        bar.ClientToScreen(&pt);
        return pt;
    }

    CButtonsTestWorkspace* m_pVersioned = nullptr;
    std::vector<std::unique_ptr<CVizoToolBar>> m_bars;
};
