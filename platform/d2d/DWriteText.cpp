// DirectWrite on Pango.
#include "D2DInternal.h"

namespace d2d {

IDWriteFactory* NewWriteFactory()
{
    return nullptr;
}

TextFormatCore* CoreOf(IDWriteTextFormat* format)
{
    return dynamic_cast<TextFormatCore*>(format);
}

TextLayoutCore* CoreOf(IDWriteTextLayout* layout)
{
    return dynamic_cast<TextLayoutCore*>(layout);
}

IDWriteTextLayout* NewTextLayout(const WCHAR*, UINT32, IDWriteTextFormat*, FLOAT, FLOAT)
{
    return nullptr;
}

} // namespace d2d
