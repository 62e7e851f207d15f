/*
 * Keeps the one registered vector image source and falls back to a built-in source that loads
 * nothing, so callers need no null test.
 */
#include "VizoVectorImage.h"

namespace {

// No SVG reader registered: nothing loads, so raster sources win.
class CNoVectorImageSource final : public CVizoVectorImageSource {
public:
    BOOL LoadList(LPCWSTR, HINSTANCE, CVizoVectorImageArray& images) override
    {
        // Emptying the array keeps images from an earlier load from passing for this one's result.
        images.clear();
        return FALSE;
    }
    BOOL LoadListFromFile(LPCWSTR, CVizoVectorImageArray& images) override
    {
        images.clear();
        return FALSE;
    }
};

CNoVectorImageSource g_noVectorImages;
// Borrowed, not owned: replacing the source does not delete the old one.
CVizoVectorImageSource* g_vectorImageSource = nullptr;

} // namespace

CVizoVectorImageSource& VIZOGetVectorImageSource()
{
    return g_vectorImageSource ? *g_vectorImageSource : g_noVectorImages;
}

CVizoVectorImageSource* VIZOSetVectorImageSource(CVizoVectorImageSource* source)
{
    CVizoVectorImageSource* previous = g_vectorImageSource;
    g_vectorImageSource = source;
    return previous;
}
