/*
 * Checks that COM initialisation is counted per thread and that CoCreateInstance creates objects
 * only from a table of registered factories. PlatformRegisterComClass ties a class ID to a
 * function such as MakeCounted, and a null function takes the entry out again. The creation test
 * walks through the refusals in turn, gets one object, releases it and then clears its entry.
 */
#include "ComBase.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const CLSID kTestClass = {0x12345678, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
const CLSID kAnimationManager = {0x4C1FC63A, 0x695C, 0x47E8, {0xA3, 0x39, 0x1A, 0x19, 0x4B, 0xE3, 0xD0, 0xB8}};

// A new object starts with one reference, which belongs to the caller of the factory.
struct CCounted final : IUnknown {
    ULONG refs = 1;
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        // The count goes into a local because refs no longer exists after the delete.
        ULONG left = --refs;
        if (!left)
            delete this;
        return left;
    }
};

HRESULT MakeCounted(REFIID iid, LPVOID* object)
{
    if (iid != IID_IUnknown)
        return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(new CCounted);
    return S_OK;
}

} // namespace

TEST(ComBase, InitialisationCountsPerThread)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    // The other model is refused and does not count.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);

    // Starts as a failure so that a thread that never stored its result would be noticed; the join
    // makes the read below well ordered.
    HRESULT other = E_FAIL;
    std::thread([&] {
        other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(other, S_OK);

    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // one too many changes nothing
    // S_OK instead of S_FALSE shows the count is back at zero and did not go negative.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST(ComBase, OnlyClassesInTheTableAreCreated)
{
    // A junk non-null value, so the null check below proves that a failed call clears the output.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    // Not registered: the callers' fallback, initialised or not.
    EXPECT_EQ(CoCreateInstance(kAnimationManager, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    PlatformRegisterComClass(kTestClass, &MakeCounted);
    // The class is known now, so the missing initialisation is what gets reported.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)), CO_E_NOTINITIALIZED);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoCreateInstance(kAnimationManager, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)), REGDB_E_CLASSNOTREG);
    CCounted outer;
    EXPECT_EQ(CoCreateInstance(kTestClass, &outer, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<LPVOID*>(&object)), E_NOINTERFACE);
    ASSERT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)), S_OK);
    ASSERT_NE(object, nullptr);
    // Zero left means creation handed over exactly one reference.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);

    PlatformRegisterComClass(kTestClass, nullptr);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<LPVOID*>(&object)), REGDB_E_CLASSNOTREG);
    CoUninitialize();
}
