// A visual window printed through DoPrint onto a 32-bit page bitmap, as a
// printer DC would take it, and the page read back.
#pragma once

#include "DC.h"
#include "DeviceContext.h"
#include "PrintInfo.h"
#include "VizoBaseVisualCtrl.h"
#include "VizoDrawManager.h"

#include <gtest/gtest.h>

// bPrinted: what DoPrint answered. Call it in ASSERT_NO_FATAL_FAILURE.
inline void PrintOntoPage(CVizoBaseVisualCtrl& ctrl, CSize size, CBackBuffer& page, BOOL& bPrinted)
{
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(size, &pBits);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, size.cx, size.cy);
    bPrinted = ctrl.DoPrint(&dc, &info);
    ::SelectObject(dc.GetSafeHdc(), old);
    ASSERT_TRUE(PlatformReadBitmapPixels(hbmp, page));
    ::DeleteObject(hbmp);
}
