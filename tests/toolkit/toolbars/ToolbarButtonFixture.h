// Shared by the toolbar button tests: the toolkit started on the headless
// back end, a memory canvas to measure and draw on, a workspace whose
// stored data version a test chooses, and archive round trips.
#pragma once

#include "VizoCommandManager.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoToolbarButton.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "DC.h"
#include "HeadlessBackend.h"
#include "LumbrResources_toolkit.h"
#include "MemFile.h"
#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <memory>

// A workspace whose stored data version is (major << 16) | minor digits.
class CButtonTestWorkspace : public CVizoWorkspace {
public:
    // Writes the saved version straight into the base class fields, so a test reaches a data
    // version without loading any saved state.
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// A 32-bit bitmap selected into its own memory DC, filled with one colour and set to the toolkit's
// regular font. Tests measure text on it or draw and then read the pixels back. The toolkit must
// be started first, because the font comes from its global data.
class CButtonCanvas {
public:
    CButtonCanvas(int cx, int cy, COLORREF clrFill = RGB(1, 2, 3)) : m_cx(cx), m_cy(cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        void* pBits = nullptr;
        m_hBmp = CVizoDrawManager::CreateBitmap32(CSize(cx, cy), &pBits);
        m_hOld = m_dc.SelectObject(m_hBmp);
        m_dc.FillSolidRect(CRect(0, 0, cx, cy), clrFill);
        m_hOldFont = m_dc.SelectObject(VIZOGetGlobalData().m_fontRegular.GetSafeHandle());
    }
    ~CButtonCanvas()
    {
        // The old font and bitmap go back first, since GDI does not delete a bitmap that is still
        // selected into a DC. The font belongs to the global data and is only deselected.
        m_dc.SelectObject(m_hOldFont);
        m_dc.SelectObject(m_hOld);
        ::DeleteObject(m_hBmp);
    }
    CDC* DC() { return &m_dc; }
    // The mask keeps the three colour bytes, so the result compares directly with an RGB value. A
    // point outside the bitmap reads as 0xFFFFFF.
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    int CountNot(COLORREF clr)
    {
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                n += At(x, y) != clr;
        return n;
    }
    // Walks this canvas's own area, so both canvases should have the same size.
    bool SameAs(CButtonCanvas& other)
    {
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                if (At(x, y) != other.At(x, y))
                    return false;
        return true;
    }

private:
    int m_cx, m_cy;
    CDC m_dc;
    HBITMAP m_hBmp = nullptr;
    HGDIOBJ m_hOld = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
};

class ToolbarButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumbrResources_toolkit();
        m_savedDpi = ::GetDpiForSystem();
        VIZOToolkitStartUp();
        CVizoVisualManager::SetActiveClass(nullptr);
        // The command manager is one instance shared by all tests. Images recorded by an earlier
        // test would change what a new button finds there, so they are cleared before and after
        // each test.
        CVizoCommandManager::Instance().ClearImages();
    }
    void TearDown() override
    {
        m_pWorkspace.reset();
        CVizoCommandManager::Instance().ClearImages();
        // Restoring the scale restarts the toolkit, so it is done only when a test changed it.
        if (::GetDpiForSystem() != m_savedDpi)
            SetDpi(m_savedDpi);
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0) << "a test left windows behind";
    }

    // Changes the scale and restarts the toolkit, so that its start-up runs again at the new DPI.
    // Make canvases after this call, as they pick up their font when constructed.
    static void SetDpi(UINT nDpi)
    {
        PlatformGetHeadlessBackend()->SetDpi(nDpi);
        CVizoVisualManager::DestroyActive(FALSE);
        VIZOToolkitShutDown();
        VIZOToolkitStartUp();
    }

    // A workspace at a data version (0 for none at all).
    void UseWorkspace(int nMajor, int nMinor)
    {
        // The old workspace is destroyed before the next one is constructed, so two never exist
        // side by side.
        m_pWorkspace.reset();
        if (nMajor == 0)
            return;
        m_pWorkspace = std::make_unique<CButtonTestWorkspace>();
        m_pWorkspace->SetVersion(nMajor, nMinor);
    }

    // The archive form of an object (class reference first).
    static std::vector<BYTE> Store(const CObject* pObject)
    {
        CMemFile file;
        {
            // The inner scope ends the archive, which flushes its buffer into the file. Without it
            // the length read below could be too short.
            CArchive ar(&file, CArchive::store);
            ar.WriteObject(pObject);
        }
        const auto nLength = static_cast<size_t>(file.GetLength());
        std::vector<BYTE> bytes(nLength);
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(nLength));
        return bytes;
    }

    // Reads an object back; null when the archive refused the bytes.
    template <class T>
    static std::unique_ptr<T> Load(const std::vector<BYTE>& bytes)
    {
        // The file reads directly from the caller's bytes and does not own them. Loading never
        // writes, which is what makes the const_cast acceptable.
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        try {
            CArchive ar(&file, CArchive::load);
            // No class is demanded here. The cast below decides, so an object of another class is
            // deleted and also gives null.
            CObject* pObject = ar.ReadObject(nullptr);
            T* pTyped = dynamic_cast<T*>(pObject);
            if (pTyped == nullptr)
                delete pObject;
            return std::unique_ptr<T>(pTyped);
        } catch (CException* e) {
            // Archive exceptions are thrown as pointers and must be released through Delete.
            e->Delete();
            return nullptr;
        }
    }

    std::unique_ptr<CButtonTestWorkspace> m_pWorkspace;
    UINT m_savedDpi = 96;
};
