// The loader and the COM class table find the layer, and tests can take
// each registration away (so callers' fallbacks run) and put it back.
#include "D2DPlatform.h"

#include "ComBase.h"
#include "Modules.h"

#include <gtest/gtest.h>

// Looks up the Direct2D, DirectWrite and imaging entry points through the loader and COM, removes
// their registrations, and checks that the same lookups then fail. The registrations are shared
// state, so the test restores them before it ends: the user32 entry from its saved pointer, the
// others through PlatformRegisterD2DProcs. A second test checks the matrix helpers by arithmetic
// alone.
TEST(D2DRegistration, LoaderAndClassTableAnswerUntilTakenAway)
{
    // The capitals differ from the name used when unregistering below, so module names must match
    // regardless of case.
    HMODULE d2d1 = LoadLibraryW(L"D2D1.dll");
    ASSERT_NE(d2d1, nullptr);
    EXPECT_NE(GetProcAddress(d2d1, "D2D1CreateFactory"), nullptr);
    HMODULE dwrite = LoadLibraryW(L"DWrite.dll");
    ASSERT_NE(dwrite, nullptr);
    auto create = reinterpret_cast<PFN_DWriteCreateFactory>(GetProcAddress(dwrite, "DWriteCreateFactory"));
    ASSERT_NE(create, nullptr);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(create(DWRITE_FACTORY_TYPE_ISOLATED, IID_IDWriteFactory, &unknown), S_OK);
    unknown->Release();
    // The DirectWrite factory does not implement the Direct2D interface asked for here.
    EXPECT_EQ(create(DWRITE_FACTORY_TYPE_SHARED, IID_ID2D1Factory, &unknown), E_NOINTERFACE);

    // COM must be initialised before CoCreateInstance; CoUninitialize at the end balances this.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    IWICImagingFactory* wic = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(&wic)),
              S_OK);
    wic->Release();

    // Taken away: the modules are absent, the class is not registered.
    const char* d2dProcs[] = {"D2D1CreateFactory", "D2D1MakeRotateMatrix", "D2D1MakeSkewMatrix", "D2D1IsMatrixInvertible", "D2D1InvertMatrix"};
    // Every d2d1 name in the list has to go, because the module is expected to be absent
    // afterwards.
    for (const char* name : d2dProcs)
        PlatformUnregisterProc(L"d2d1.dll", name);
    PlatformUnregisterProc(L"dwrite.dll", "DWriteCreateFactory");
    // A null factory removes the class registration.
    PlatformRegisterComClass(CLSID_WICImagingFactory, nullptr);
    EXPECT_EQ(LoadLibraryW(L"D2D1.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"DWrite.dll"), nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(&wic)),
              REGDB_E_CLASSNOTREG);

    // The DPI calls of user32 go the same way.
    FARPROC dpi = PlatformUnregisterProc(L"user32.dll", "GetDpiForWindow");
    // Unregistering returns the old pointer, which is needed to put the entry back.
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(GetProcAddress(LoadLibraryW(L"user32.dll"), "GetDpiForWindow"), nullptr);
    PlatformRegisterProc(L"user32.dll", "GetDpiForWindow", dpi);

    PlatformRegisterD2DProcs();
    EXPECT_NE(LoadLibraryW(L"D2D1.dll"), nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(&wic)),
              S_OK);
    wic->Release();
    CoUninitialize();
}

TEST(D2DRegistration, MatrixHelpers)
{
    // (20, 10) is 10 to the right of the centre; a quarter turn takes it to 10 below, at (10, 20).
    D2D1::Matrix3x2F r = D2D1::Matrix3x2F::Rotation(90, D2D1::Point2F(10, 10));
    const D2D1_POINT_2F p = r.TransformPoint(D2D1::Point2F(20, 10));
    EXPECT_NEAR(p.x, 10, 1e-4) << "clockwise on screen";
    EXPECT_NEAR(p.y, 20, 1e-4);
    D2D1::Matrix3x2F m = D2D1::Matrix3x2F::Scale(2, 4) * D2D1::Matrix3x2F::Translation(3, 5);
    // Invert replaces the matrix in place. The original took (1, 1) to (1 * 2 + 3, 1 * 4 + 5) =
    // (5, 9), so the inverse must take that back.
    ASSERT_TRUE(m.Invert());
    const D2D1_POINT_2F back = m.TransformPoint(D2D1::Point2F(5, 9));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    // A zero scale makes the determinant 0 * 1 = 0, so there is no inverse.
    D2D1::Matrix3x2F singular = D2D1::Matrix3x2F::Scale(0, 1);
    EXPECT_FALSE(singular.Invert());
}
