#include "VizoBitmapCache.h"

#include "VizoBitmapColorOps.h"
#include "VizoControlRenderer.h"

#include <algorithm>

CVizoBitmapCache::CBitmapCacheItem::CBitmapCacheItem() = default;

BOOL CVizoBitmapCache::CBitmapCacheItem::Cache(const CSize& size, CVizoControlRenderer& renderer)
{
    m_Images.Clear();
    m_Images.SetImageSize(size);
    const int count = GetRendererImageCount(renderer);
    m_bMirror = renderer.IsMirror();
    for (int i = 0; i < count; ++i) {
        void* bits = nullptr;
        HBITMAP hbmp = VIZOCreateDib(size.cx, -size.cy, 32, &bits);  // top-down, zeroed: transparent
        if (!hbmp)
            break;
        HDC hdc = ::CreateCompatibleDC(nullptr);
        if (!hdc) {
            ::DeleteObject(hbmp);
            break;
        }
        HGDIOBJ old = ::SelectObject(hdc, hbmp);
        {
            CDC dc;
            dc.Attach(hdc);
            // The item keeps the images unmirrored; adding them to a
            // right-to-left list mirrors them once, as the renderer's were.
            if (m_bMirror)
                renderer.Mirror();
            renderer.Draw(&dc, CRect(0, 0, size.cx, size.cy), static_cast<UINT>(i), 255);
            if (m_bMirror)
                renderer.Mirror();
            dc.Detach();
        }
        ::SelectObject(hdc, old);
        ::DeleteDC(hdc);
        // Drawn with alpha over transparent black: already premultiplied.
        m_Images.AddImage(hbmp, TRUE, FALSE, FALSE);
        ::DeleteObject(hbmp);
    }
    return m_Images.GetCount() > 0;
}

void CVizoBitmapCache::CBitmapCacheItem::Draw(CDC* pDC, CPoint point, int index, BYTE alphaSrc)
{
    if (!pDC)
        return;
    const SIZE size = m_Images.GetImageSize();
    m_Images.DrawEx(pDC->m_hDC, CRect(point, size), index, CVizoToolBarImages::ImageAlignHorzLeft,
                    CVizoToolBarImages::ImageAlignVertTop, CRect(), alphaSrc);
}

int CVizoBitmapCache::CBitmapCacheItem::DrawY(CDC* pDC, CRect rect, int index, int left, int right, BYTE alphaSrc)
{
    if (!pDC || rect.IsRectEmpty() || index < 0 || index >= m_Images.GetCount())
        return 0;
    const SIZE size = m_Images.GetImageSize();
    if (m_bMirror)
        std::swap(left, right);
    // Ends no wider than the image or the target; what is left is the middle.
    left = std::clamp(left, 0, static_cast<int>(size.cx));
    right = std::clamp(right, 0, static_cast<int>(size.cx) - left);
    left = std::min(left, rect.Width());
    right = std::min(right, rect.Width() - left);
    const HDC hdc = pDC->m_hDC;
    constexpr int stretch = CVizoToolBarImages::ImageAlignHorzStretch;
    if (left > 0)
        m_Images.DrawEx(hdc, CRect(rect.left, rect.top, rect.left + left, rect.bottom), index, stretch, stretch,
                        CRect(0, 0, left, size.cy), alphaSrc);
    const CRect middle(rect.left + left, rect.top, rect.right - right, rect.bottom);
    const int srcMiddle = size.cx - left - right;
    if (middle.Width() > 0 && srcMiddle > 0)
        m_Images.DrawEx(hdc, middle, index, stretch, stretch, CRect(left, 0, size.cx - right, size.cy), alphaSrc);
    if (right > 0)
        m_Images.DrawEx(hdc, CRect(rect.right - right, rect.top, rect.right, rect.bottom), index, stretch, stretch,
                        CRect(size.cx - right, 0, size.cx, size.cy), alphaSrc);
    return left;
}

CVizoBitmapCache::~CVizoBitmapCache() { Clear(); }

int CVizoBitmapCache::FindIndex(const CSize& size) const
{
    const auto it = std::find(m_Sizes.begin(), m_Sizes.end(), size);
    return it == m_Sizes.end() ? -1 : static_cast<int>(it - m_Sizes.begin());
}

int CVizoBitmapCache::Cache(const CSize& size, CVizoControlRenderer& renderer)
{
    if (FindIndex(size) >= 0 || size.cx <= 0 || size.cy <= 0 || !renderer.IsValid())
        return -1;
    auto item = std::make_unique<CBitmapCacheItem>();
    if (!item->Cache(size, renderer))
        return -1;
    m_Items.push_back(std::move(item));
    m_Sizes.push_back(size);
    return static_cast<int>(m_Items.size()) - 1;
}

int CVizoBitmapCache::Cache(int nHeight, CVizoControlRenderer& renderer)
{
    return Cache(CSize(renderer.GetParams().m_rectImage.Width(), nHeight), renderer);
}

CVizoBitmapCache::CBitmapCacheItem* CVizoBitmapCache::GetItem(int nIndex)
{
    return nIndex < 0 || nIndex >= GetCount() ? nullptr : m_Items[static_cast<size_t>(nIndex)].get();
}

void CVizoBitmapCache::Clear()
{
    m_Items.clear();
    m_Sizes.clear();
}

int CVizoBitmapCache::GetRendererImageCount(CVizoControlRenderer& renderer)
{
    CVizoToolBarImages& images = renderer.GetImages();
    const int count = images.GetCount();
    const int imageHeight = renderer.GetParams().m_rectImage.Height();
    if (count != 1 || imageHeight <= 0)
        return count;
    BITMAP bm{};
    if (!images.GetImageWell() || ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) == 0)
        return count;
    return std::max(1, static_cast<int>(bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight) / imageHeight);
}
