/*
 * Renders the frames of a skin part at a requested size once and draws from the results
 * afterwards. CVizoBitmapCache::Cache makes an item for a new size; the item has the renderer draw
 * its frames into 32-bit bitmaps and keeps them in an image list. Draw puts out a frame as it is,
 * while DrawY fits it between two fixed ends and holds a small second store of those results.
 * Items are reached by an index that stays valid until Clear.
 */
#include "VizoBitmapCache.h"

#include "VizoBitmapColorOps.h"
#include "VizoControlRenderer.h"

#include <algorithm>

CVizoBitmapCache::CBitmapCacheItem::CBitmapCacheItem() = default;

BOOL CVizoBitmapCache::CBitmapCacheItem::Cache(const CSize& size, CVizoControlRenderer& renderer)
{
    // The stretched copies were taken from the old images and are found by numbers alone, so they
    // have to go together with them.
    m_Images.Clear();
    m_Stretched.clear();
    m_nNextStretched = 0;
    m_Images.SetImageSize(size);
    const int count = GetRendererImageCount(renderer);
    m_bMirror = renderer.IsMirror();
    for (int i = 0; i < count; ++i) {
        void* bits = nullptr;
        HBITMAP hbmp = VIZOCreateDib(size.cx, -size.cy, 32, &bits);  // top-down, zeroed: transparent
        // A bitmap or DC that can't be made ends the loop, as leaving out one frame would shift
        // the numbers of those after it. Images already added stay and decide the result.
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
            // Full opacity here: alphaSrc is applied when the kept image is drawn, so one copy
            // serves every alpha.
            renderer.Draw(&dc, CRect(0, 0, size.cx, size.cy), static_cast<UINT>(i), 255);
            if (m_bMirror)
                renderer.Mirror();
            // Keeps the CDC destructor from deleting the HDC, which is still needed to put the old
            // bitmap back.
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

// Settles the widths of the ends first, then draws from a kept copy if there is one and in pieces
// otherwise. The returned width is the same either way.
int CVizoBitmapCache::CBitmapCacheItem::DrawY(CDC* pDC, CRect rect, int index, int left, int right, BYTE alphaSrc)
{
    if (!pDC || rect.IsRectEmpty() || index < 0 || index >= m_Images.GetCount())
        return 0;
    const SIZE size = m_Images.GetImageSize();
    // From here on `left` is the left side of the target, so a mirrored item returns the width of
    // the end passed as `right`.
    if (m_bMirror)
        std::swap(left, right);
    // Ends no wider than the image or the target; what is left is the middle.
    left = std::clamp(left, 0, static_cast<int>(size.cx));
    // The left end has priority. A 20-pixel image with ends 8 and 16 drawn 10 wide: right is cut
    // to 12 by the image, left stays 8, and right is cut to 2 by the target.
    right = std::clamp(right, 0, static_cast<int>(size.cx) - left);
    left = std::min(left, rect.Width());
    right = std::min(right, rect.Width() - left);
    // The three pieces drawn over transparent black once are the same
    // pixels the blend takes from them each time: keep them at this width.
    if (CVizoToolBarImages* pStretched = StretchedFor(index, rect.Size(), left, right)) {
        pStretched->DrawEx(pDC->m_hDC, rect, 0, CVizoToolBarImages::ImageAlignHorzLeft,
                           CVizoToolBarImages::ImageAlignVertTop, CRect(), alphaSrc);
        return left;
    }
    DrawPieces(pDC->m_hDC, rect, index, left, right, alphaSrc);
    return left;
}

// Each end covers as many target columns as it takes from the source, so only its height can be
// scaled; the middle stretches both ways.
void CVizoBitmapCache::CBitmapCacheItem::DrawPieces(HDC hdc, const CRect& rect, int index, int left, int right,
                                                   BYTE alphaSrc)
{
    const SIZE size = m_Images.GetImageSize();
    constexpr int stretch = CVizoToolBarImages::ImageAlignHorzStretch;
    if (left > 0)
        m_Images.DrawEx(hdc, CRect(rect.left, rect.top, rect.left + left, rect.bottom), index, stretch, stretch,
                        CRect(0, 0, left, size.cy), alphaSrc);
    const CRect middle(rect.left + left, rect.top, rect.right - right, rect.bottom);
    // A 20-pixel image with ends 8 and 6 leaves 6 source columns for the middle.
    const int srcMiddle = size.cx - left - right;
    if (middle.Width() > 0 && srcMiddle > 0)
        m_Images.DrawEx(hdc, middle, index, stretch, stretch, CRect(left, 0, size.cx - right, size.cy), alphaSrc);
    if (right > 0)
        m_Images.DrawEx(hdc, CRect(rect.right - right, rect.top, rect.right, rect.bottom), index, stretch, stretch,
                        CRect(size.cx - right, 0, size.cx, size.cy), alphaSrc);
}

// Finds the drawing with the same five key values or makes it. Null sends DrawY to DrawPieces, so
// a failure costs speed and not the picture. The pointer belongs to the item and holds until its
// slot is reused or the item is cached anew.
CVizoToolBarImages* CVizoBitmapCache::CBitmapCacheItem::StretchedFor(int index, const CSize& size, int left,
                                                                          int right)
{
    // A right-to-left list would mirror the kept drawing a second time; a
    // huge part (a 30,000-pixel rectangle) is drawn in pieces, not kept.
    constexpr long long kMaxKeptPixels = 1 << 19;
    // The limit is 524,288 pixels: 30,000 by 17 (510,000) is kept, 30,000 by 18 (540,000) is not.
    // Multiplying in 64 bits keeps a huge size from overflowing and passing the test.
    if (CVizoToolBarImages::IsRTL() || size.cx <= 0 || size.cy <= 0 ||
        static_cast<long long>(size.cx) * size.cy > kMaxKeptPixels)
        return nullptr;
    for (const auto& p : m_Stretched)
        if (p->index == index && p->width == size.cx && p->height == size.cy && p->left == left && p->right == right)
            return &p->image;
    // A few widths per entry, the oldest given up first: a part drawn at
    // ever new widths keeps a bounded number of bitmaps.
    constexpr size_t kMaxStretched = 8;
    void* bits = nullptr;
    HBITMAP hbmp = VIZOCreateDib(size.cx, -size.cy, 32, &bits);  // top-down, zeroed: transparent
    if (!hbmp)
        return nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (!hdc) {
        ::DeleteObject(hbmp);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(hdc, hbmp);
    // Drawn at the origin, so the copy serves any position of the part.
    DrawPieces(hdc, CRect(0, 0, size.cx, size.cy), index, left, right, 255);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    auto kept = std::make_unique<Stretched>();
    kept->index = index;
    kept->width = size.cx;
    kept->height = size.cy;
    kept->left = left;
    kept->right = right;
    kept->image.SetImageSize(size);
    const bool added = kept->image.AddImage(hbmp, TRUE, FALSE, FALSE) >= 0;
    ::DeleteObject(hbmp);
    if (!added)
        return nullptr;
    // Entries are held by pointer, so growing the vector moves no image.
    if (m_Stretched.size() < kMaxStretched) {
        m_Stretched.push_back(std::move(kept));
        return &m_Stretched.back()->image;
    }
    // Slots are reused in turn: the ninth drawing replaces the first, the tenth the second. Age
    // decides, not how often a drawing is used.
    auto& slot = m_Stretched[m_nNextStretched];
    m_nNextStretched = (m_nNextStretched + 1) % kMaxStretched;
    slot = std::move(kept);
    return &slot->image;
}

CVizoBitmapCache::~CVizoBitmapCache() { Clear(); }

int CVizoBitmapCache::FindIndex(const CSize& size) const
{
    const auto it = std::find(m_Sizes.begin(), m_Sizes.end(), size);
    return it == m_Sizes.end() ? -1 : static_cast<int>(it - m_Sizes.begin());
}

int CVizoBitmapCache::Cache(const CSize& size, CVizoControlRenderer& renderer)
{
    // -1 doesn't tell a cached size from a failure; FindIndex does.
    if (FindIndex(size) >= 0 || size.cx <= 0 || size.cy <= 0 || !renderer.IsValid())
        return -1;
    auto item = std::make_unique<CBitmapCacheItem>();
    if (!item->Cache(size, renderer))
        return -1;
    // Both arrays grow only after rendering has worked, which keeps the indices paired.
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
    // Indices and item pointers handed out before are void after this.
    m_Items.clear();
    m_Sizes.clear();
}

int CVizoBitmapCache::GetRendererImageCount(CVizoControlRenderer& renderer)
{
    CVizoToolBarImages& images = renderer.GetImages();
    const int count = images.GetCount();
    const int imageHeight = renderer.GetParams().m_rectImage.Height();
    // A single image may be a strip of stacked frames: a bitmap 96 high with a frame height of 24
    // gives 4.
    if (count != 1 || imageHeight <= 0)
        return count;
    BITMAP bm{};
    if (!images.GetImageWell() || ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) == 0)
        return count;
    // A bitmap lower than one frame would divide to 0 and still counts as one.
    return std::max(1, static_cast<int>(bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight) / imageHeight);
}
