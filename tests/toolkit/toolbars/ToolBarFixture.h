// Shared by the toolbar tests: the toolkit on the headless back end, a
// frame to host bars, toolbar and bitmap resources made in memory, and a
// reset of the process-wide toolbar state after each test.
#pragma once

#include "VizoCommandManager.h"
#include "VizoCustomizeButton.h"
#include "VizoFrameRegistration.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoToolBar.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"
#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "ResourceModule.h"
#include "Resources.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

// Toolbar resources for the tests: a type-241 record per id, and a 32-bit
// packed DIB per bitmap id (image i filled with its own colour).
class CToolBarTestResources {
public:
    // Writes a header of four words (1, cx, cy and the item count) and then one word per item, so
    // two items give 12 bytes. A non-negative nCountOverride replaces the count without touching
    // the items, which lets a test build a record whose count disagrees with its data.
    void AddToolBar(WORD nId, WORD cx, WORD cy, const std::vector<WORD>& items, int nCountOverride = -1)
    {
        std::vector<BYTE> data;
        // Low byte first, so the record is little-endian whatever the host's byte order.
        auto put = [&data](WORD w) {
            data.push_back(static_cast<BYTE>(w & 0xFF));
            data.push_back(static_cast<BYTE>(w >> 8));
        };
        put(1);
        put(cx);
        put(cy);
        put(static_cast<WORD>(nCountOverride >= 0 ? nCountOverride : static_cast<int>(items.size())));
        for (WORD w : items)
            put(w);
        Add(241, nId, std::move(data));
    }
    void AddBitmap(WORD nId, int nImages, int cx = 16, int cy = 15)
    {
        // A 40-byte header plus four bytes per pixel. The vector starts zeroed, so header fields
        // not set below stay 0, and 32-bit rows need no padding.
        std::vector<BYTE> data(40 + static_cast<size_t>(nImages * cx * cy * 4));
        auto put32 = [&data](size_t at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                data[at + static_cast<size_t>(i)] = static_cast<BYTE>(v >> (8 * i));
        };
        put32(0, 40);
        // The images lie side by side in one strip. Every row is the same, so the DIB's bottom-up
        // row order does not matter.
        put32(4, static_cast<std::uint32_t>(nImages * cx));
        put32(8, static_cast<std::uint32_t>(cy));
        data[12] = 1;  // planes
        data[14] = 32; // bits
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < nImages * cx; ++x) {
                const int iImage = x / cx;
                // Image 0 is 0xFF1EC840 and image 1 is 0xFF46AA40. From image 6 on, red exceeds
                // 255 (270 there), but the extra bit lands in the alpha byte, which is already all
                // ones; green is masked because it turns negative at image 7.
                const std::uint32_t clr = 0xFF000000u | static_cast<std::uint32_t>((40 * iImage + 30) << 16) |
                                          static_cast<std::uint32_t>((200 - 30 * iImage) & 0xFF) << 8 | 0x40u;
                put32(40 + static_cast<size_t>((y * nImages * cx + x) * 4), clr);
            }
        Add(2, nId, std::move(data));
    }
    // Call this after the last Add: the module points into m_entries, which a further push_back
    // may reallocate. The data pointers are filled in here for the same reason, once the entries
    // are complete.
    void Register(const char* pszName)
    {
        for (size_t i = 0; i < m_data.size(); ++i)
            m_entries[i].pData = m_data[i].data();
        m_module = {pszName, false, m_entries.data(), m_entries.size()};
        PlatformRegisterResourceModule(&m_module);
    }

private:
    void Add(WORD nType, WORD nId, std::vector<BYTE> data)
    {
        data.push_back(0); // the zero byte after the data, not counted
        m_data.push_back(std::move(data));
        LUMBR_RESOURCE_ENTRY entry{};
        entry.type = {nType, nullptr};
        entry.name = {nId, nullptr};
        entry.wLanguage = 0x409;
        // Leaves out the zero byte appended above.
        entry.nSize = m_data.back().size() - 1;
        m_entries.push_back(entry);
    }
    // A deque, because push_back leaves the existing elements in place, so pData pointers already
    // handed out stay good.
    std::deque<std::vector<BYTE>> m_data;
    std::vector<LUMBR_RESOURCE_ENTRY> m_entries;
    LUMBR_RESOURCE_MODULE_DATA m_module{};
};

// A toolbar that exposes its indexes for the invariant tests and counts its
// re-layouts.
class CModelToolBar : public CVizoToolBar {
public:
    int m_nAdjusts = 0;
    void AdjustBarLayout() override
    {
        ++m_nAdjusts;
        CVizoToolBar::AdjustBarLayout();
    }
    // Sets the indexes directly, without a range check or any mouse input; -1 stands for none.
    void SetIndexes(int iPressed, int iHot, int iSelected, int iDropped)
    {
        m_iButtonCapture = iPressed;
        m_iHighlighted = iHot;
        m_iSelected = iSelected;
        m_iDropDownIndex = iDropped;
    }
    CCustomizeButton* Chevron() const { return m_pCustomizeBtn; }
};

// Each test gets one frame, made on the first call of Frame(), and starts from the default look.
// Bars are locals of the test, which destroys their windows before they go out of scope.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        VIZORegisterFrameServices();
        VIZORegisterDockingServices();
        CVizoCommandManager::Instance().ClearImages();
    }
    // The frame goes first, then the messages still queued are delivered, and only then are the
    // static sizes, images and flags put back. The window count comes last, so it sees what all of
    // these steps left.
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
        // The application must not keep a main window pointer to the frame just destroyed.
        AfxGetApp() != nullptr ? void(AfxGetApp()->m_pMainWnd = nullptr) : void();
        Pump();
        CVizoToolBar::SetLargeIcons(FALSE);
        CVizoToolBar::CleanUpImages();
        CVizoToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
        CVizoToolBar::SetNonPermittedCommands(CList<UINT, UINT>());
        CVizoToolBar::SetHideNonPermittedCommands(FALSE);
        CVizoCommandManager::Instance().ClearImages();
        CVizoVisualManager::DestroyActive(FALSE);
        CVizoVisualManager::SetActiveClass(nullptr);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }

    // The rectangle counts only on the first call; later calls return the same frame unchanged.
    CFrameWnd* Frame(const CRect& rect = CRect(0, 0, 800, 300))
    {
        if (m_pFrame == nullptr) {
            auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
            EXPECT_TRUE(pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
            m_pFrame = pFrame;
        }
        return m_pFrame;
    }

    // A bar of the ids (0: separator) created in the frame, at a width.
    void MakeBar(CVizoToolBar& bar, const std::vector<UINT>& ids, int cx = 400, DWORD dwAlign = CBRS_VIZO_ALIGN_TOP)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(bar.Create(Frame(), WS_CHILD | WS_VISIBLE | dwAlign, 0xE801));
        // Buttons with an image measure a whole cell; without one, nothing.
        for (UINT id : ids) {
            // Image indexes repeat every eight ids: 1001 gets 1, 1008 gets 0 and 1009 gets 1
            // again.
            if (id != 0 && CVizoToolBar::GetDefaultImage(id) < 0)
                CVizoToolBar::SetDefaultImage(id, static_cast<int>(id % 8));
            bar.InsertButton(id);
        }
        // cx is the length along the bar: the width of a horizontal bar but the height of a
        // vertical one. The other side comes from this measurement, so it has to follow the
        // inserts.
        const CSize size = bar.CalcFixedLayout(FALSE, (dwAlign & CBRS_VIZO_ORIENT_HORZ) != 0);
        if (dwAlign & CBRS_VIZO_ORIENT_HORZ)
            bar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            bar.SetWindowPos(nullptr, 0, 0, size.cx, cx, SWP_NOZORDER | SWP_NOACTIVATE);
        bar.LayoutButtons();
    }

    static void ExpectValid(const CVizoToolBar& bar)
    {
        CString strFault;
        EXPECT_TRUE(bar.CheckInvariants(&strFault)) << CStringA(strFault).GetString();
    }

    static void Pump()
    {
        MSG m;
        // The limit ends the loop even if a window keeps posting messages to itself.
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }

    CFrameWnd* m_pFrame = nullptr;
};
