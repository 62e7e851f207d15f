/*
 * Gives callers a memory DC whose bitmap has the device size of the rectangle and whose mapping
 * follows the target's. The destructor turns the alpha bytes into a mask, blends the bitmap onto
 * the target and frees the GDI objects. Only the target's handle is kept, so that DC must outlive
 * this object.
 */
#include "VizoAlphaDC.h"

#include "VizoDrawManager.h"

#include <algorithm>

CVizoAlphaDC::CVizoAlphaDC(CDC& dcTarget, const CRect& rect, double dOpacity)
    : m_hTargetDC(dcTarget.m_hDC), m_rect(rect),
      m_nOpacity(static_cast<BYTE>(static_cast<int>(std::clamp(dOpacity, 0.0, 1.0) * 255)))
{
    if (!Attach(::CreateCompatibleDC(m_hTargetDC)))
        return;
    CRect device = m_rect;
    dcTarget.LPtoDP(device);
    // LPtoDP can swap the edges when an axis points up; the size needs them in order.
    device.NormalizeRect();
    m_size = CSize(std::max(device.Width(), 1), std::max(device.Height(), 1));
    void* bits = nullptr;
    m_hBitmap = CVizoDrawManager::CreateBitmap32(m_size, &bits);
    if (!m_hBitmap)
        return;
    m_pBits = static_cast<DWORD*>(bits);
    // Drawing clears the alpha of what it touches: 255 left means untouched.
    std::fill(m_pBits, m_pBits + static_cast<size_t>(m_size.cx) * m_size.cy, 0xFF000000u);
    m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
    SIZE ext{};
    ::SetMapMode(m_hDC, dcTarget.GetMapMode());
    ::GetWindowExtEx(dcTarget.m_hAttribDC, &ext);
    ::SetWindowExtEx(m_hDC, ext.cx, ext.cy, nullptr);
    ::GetViewportExtEx(dcTarget.m_hAttribDC, &ext);
    ::SetViewportExtEx(m_hDC, ext.cx, ext.cy, nullptr);
    ::SetWindowOrgEx(m_hDC, std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom), nullptr);
}

CVizoAlphaDC::~CVizoAlphaDC()
{
    if (!m_rect.IsRectEmpty() && m_nOpacity > 0 && m_pBits) {
        const size_t n = static_cast<size_t>(m_size.cx) * m_size.cy;
        // XOR flips the marker: untouched 0xFF000000 becomes 0, drawn 0x00112233 becomes
        // 0xFF112233.
        for (size_t i = 0; i < n; ++i)
            m_pBits[i] = m_bIsOpaque ? (m_pBits[i] | 0xFF000000u) : (m_pBits[i] ^ 0xFF000000u);
        CVizoDrawManager::AlphaBlendRect(CDC::FromHandle(m_hTargetDC), m_rect, this, m_rect, m_nOpacity);
    }
    if (m_hDC) {
        // A bitmap cannot be deleted while selected, so the old one goes back first.
        if (m_hOldBitmap)
            ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(Detach());
    }
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}
