// Pre-stretched copies of a nine-grid renderer's images, one entry per
// size, so that a skin part filled again at the same size is a plain copy.
// Keys and items are parallel arrays: index i of one belongs to index i of
// the other.
#pragma once

#include <memory>
#include <vector>

#include "AfxWin.h"
#include "VizoToolBarImages.h"

class CVizoControlRenderer;

class CVizoBitmapCache : public CObject {
public:
    // Every image of a renderer rendered once at one size.
    class CBitmapCacheItem : public CObject {
    public:
        CBitmapCacheItem();
        ~CBitmapCacheItem() override = default;
        CBitmapCacheItem(const CBitmapCacheItem&) = delete;
        CBitmapCacheItem& operator=(const CBitmapCacheItem&) = delete;

        // Renders each image of the renderer stretched to `size`; FALSE when
        // nothing could be rendered.
        BOOL Cache(const CSize& size, CVizoControlRenderer& renderer);
        // Image `index` at its own size with its top left at `point`.
        void Draw(CDC* pDC, CPoint point, int index = 0, BYTE alphaSrc = 255);
        // Image `index` into `rect`, its outer `left` and `right` columns kept
        // and the middle stretched; the ends swap sides when mirrored.
        // Returns the width the left end took.
        int DrawY(CDC* pDC, CRect rect, int index, int left, int right, BYTE alphaSrc = 255);

        const CVizoToolBarImages& GetImages() const { return m_Images; }
        BOOL IsMirror() const { return m_bMirror; }

    protected:
        // A stretched drawing kept at the width it was drawn at, so that the
        // same part drawn again is one plain copy.
        struct Stretched {
            int index, width, height, left, right;
            CVizoToolBarImages image;
        };
        CVizoToolBarImages* StretchedFor(int index, const CSize& size, int left, int right);
        void DrawPieces(HDC hdc, const CRect& rect, int index, int left, int right, BYTE alphaSrc);

        CVizoToolBarImages m_Images;
        BOOL m_bMirror = FALSE;
        std::vector<std::unique_ptr<Stretched>> m_Stretched;
        size_t m_nNextStretched = 0;
    };

    CVizoBitmapCache() = default;
    ~CVizoBitmapCache() override;
    CVizoBitmapCache(const CVizoBitmapCache&) = delete;
    CVizoBitmapCache& operator=(const CVizoBitmapCache&) = delete;

    // The index of the entry of exactly that size, or -1.
    int FindIndex(const CSize& size) const;
    // The new entry's index; -1 when the size is cached already, or when
    // the size or the renderer is empty (no entry is made then).
    int Cache(const CSize& size, CVizoControlRenderer& renderer);
    // The renderer's image width and the given height.
    int Cache(int nHeight, CVizoControlRenderer& renderer);
    CBitmapCacheItem* GetItem(int nIndex);
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    void Clear();

    // Frames of a renderer: its image count, or, for a single image whose
    // bitmap is taller, the bitmap height over the image height.
    static int GetRendererImageCount(CVizoControlRenderer& renderer);

protected:
    std::vector<std::unique_ptr<CBitmapCacheItem>> m_Items;
    std::vector<CSize> m_Sizes;
};
