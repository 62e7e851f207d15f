// The imaging factory: decoders, converter, scaler and bitmaps.
#include "D2DInternal.h"

namespace d2d {

IWICImagingFactory* NewImagingFactory()
{
    return nullptr;
}

HRESULT ReadPremultiplied(IWICBitmapSource*, std::vector<std::uint32_t>&, UINT&, UINT&)
{
    return E_NOTIMPL;
}

} // namespace d2d
