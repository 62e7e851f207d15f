// Reference counting, interface maps with nested parts, and the automation
// IDispatch as an interface of the object.
#include "Automation.h"

#include <gtest/gtest.h>

namespace {

const IID IID_ICounter = {0x1d6c2a10, 0x1111, 0x4c1e, {0x9a, 0x01, 0, 0, 0, 0, 0, 1}};
const IID IID_INamed = {0x1d6c2a10, 0x2222, 0x4c1e, {0x9a, 0x01, 0, 0, 0, 0, 0, 2}};
// No map in this file lists this IID, so a query for it has to fail.
const IID IID_IMissing = {0x1d6c2a10, 0x3333, 0x4c1e, {0x9a, 0x01, 0, 0, 0, 0, 0, 3}};

struct ICounter : public IUnknown {
    virtual int Next() = 0;
};
struct INamed : public IUnknown {
    virtual const wchar_t* Name() = 0;
};

// Both counters live outside the objects because a heap object is gone after its last release and
// can no longer be asked.
int g_nDeleted = 0;
int g_nFinalReleases = 0;

// A base with one interface part; data before the part, so the part sits at
// an offset the prologue must undo.
class CCounterObject : public CCmdTarget {
public:
    // Runs for the derived classes too, and for objects on the stack, so each of those also adds
    // one.
    ~CCounterObject() override { ++g_nDeleted; }
    void OnFinalRelease() override
    {
        ++g_nFinalReleases;
        // The base call is what deletes the object; without it the count would reach zero and the
        // object would stay allocated.
        CCmdTarget::OnFinalRelease();
    }
    // Starts at 40, so the first Next() through this class's part returns 41, and a value still at
    // 40 shows that this part was not called.
    int m_nValue = 40;
    char m_padding[24] = {};

    // The macro declares the nested class XCounter with the three IUnknown methods, so only Next()
    // is listed here; all four need a definition for XCounter.
    BEGIN_INTERFACE_PART(Counter, ICounter)
        int Next() override;
    END_INTERFACE_PART(Counter)

    DECLARE_INTERFACE_MAP()
};

// The second argument names the class whose map is searched when this one has no entry for the
// IID.
BEGIN_INTERFACE_MAP(CCounterObject, CCmdTarget)
    INTERFACE_PART(CCounterObject, IID_ICounter, Counter)
END_INTERFACE_MAP()

ULONG CCounterObject::XCounter::AddRef()
{
    // The prologue gets pThis by subtracting the part's offset from the part's own address, so the
    // class and part names given must match the enclosing method. The count itself is kept in the
    // outer object, not in the part.
    METHOD_PROLOGUE(CCounterObject, Counter);
    return pThis->ExternalAddRef();
}
ULONG CCounterObject::XCounter::Release()
{
    METHOD_PROLOGUE(CCounterObject, Counter);
    // This may delete the outer object, and the part with it, so nothing may touch pThis or this
    // afterwards.
    return pThis->ExternalRelease();
}
HRESULT CCounterObject::XCounter::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CCounterObject, Counter);
    // The query goes to the whole object, not to this part, which lets a client holding ICounter
    // reach INamed, IDispatch or the shared IUnknown.
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}
int CCounterObject::XCounter::Next()
{
    METHOD_PROLOGUE_EX(CCounterObject, Counter);
    // Increments first, so the caller gets the new value, and the result stays in the outer
    // object.
    return ++pThis->m_nValue;
}

// A derived class adds a part of its own; the base's part is still found.
class CNamedCounter : public CCounterObject {
public:
    std::wstring m_name = L"gauge";

    BEGIN_INTERFACE_PART(Named, INamed)
        const wchar_t* Name() override;
    END_INTERFACE_PART(Named)

    DECLARE_INTERFACE_MAP()
};

// Naming CCounterObject as the base keeps ICounter reachable: the search goes from here to that
// map. With CCmdTarget here, the base's part would be skipped.
BEGIN_INTERFACE_MAP(CNamedCounter, CCounterObject)
    INTERFACE_PART(CNamedCounter, IID_INamed, Named)
END_INTERFACE_MAP()

ULONG CNamedCounter::XNamed::AddRef()
{
    METHOD_PROLOGUE(CNamedCounter, Named);
    return pThis->ExternalAddRef();
}
ULONG CNamedCounter::XNamed::Release()
{
    METHOD_PROLOGUE(CNamedCounter, Named);
    return pThis->ExternalRelease();
}
HRESULT CNamedCounter::XNamed::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(CNamedCounter, Named);
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}
const wchar_t* CNamedCounter::XNamed::Name()
{
    METHOD_PROLOGUE(CNamedCounter, Named);
    // The pointer belongs to m_name and is good only while the object lives and the name is
    // unchanged; the caller must not free it.
    return pThis->m_name.c_str();
}

// A derived class that answers the base's IID with its own part.
class COverridingCounter : public CCounterObject {
public:
    // The part has a name of its own because the inherited Counter part is still in the object.
    // Its -1 cannot be mistaken for the base part's answer, which counts up from 40.
    BEGIN_INTERFACE_PART(Counter2, ICounter)
        int Next() override { return -1; }
    END_INTERFACE_PART(Counter2)

    DECLARE_INTERFACE_MAP()
};

BEGIN_INTERFACE_MAP(COverridingCounter, CCounterObject)
    INTERFACE_PART(COverridingCounter, IID_ICounter, Counter2)
END_INTERFACE_MAP()

ULONG COverridingCounter::XCounter2::AddRef()
{
    METHOD_PROLOGUE(COverridingCounter, Counter2);
    return pThis->ExternalAddRef();
}
ULONG COverridingCounter::XCounter2::Release()
{
    METHOD_PROLOGUE(COverridingCounter, Counter2);
    return pThis->ExternalRelease();
}
HRESULT COverridingCounter::XCounter2::QueryInterface(REFIID iid, LPVOID* ppvObj)
{
    METHOD_PROLOGUE(COverridingCounter, Counter2);
    return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, ppvObj));
}

class InterfaceMapTest : public ::testing::Test {
protected:
    // The globals carry over from test to test, also through stack objects destroyed at the end of
    // one, so each test starts them at zero.
    void SetUp() override { g_nDeleted = g_nFinalReleases = 0; }
};

TEST_F(InterfaceMapTest, TheLastReleaseDeletesTheObjectOnce)
{
    auto* p = new CCounterObject;
    // A new object already holds one reference, the creator's.
    EXPECT_EQ(p->m_dwRef, 1);
    // External and internal calls work on the same count here: 1, 2, 3, 2, 1, and then 0 at the
    // last release.
    EXPECT_EQ(p->ExternalAddRef(), 2u);
    EXPECT_EQ(p->InternalAddRef(), 3u);
    EXPECT_EQ(p->ExternalRelease(), 2u);
    EXPECT_EQ(p->InternalRelease(), 1u);
    EXPECT_EQ(g_nDeleted, 0);
    EXPECT_EQ(p->ExternalRelease(), 0u);
    // From here p dangles, so only the globals are read.
    EXPECT_EQ(g_nFinalReleases, 1);
    EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(InterfaceMapTest, QueryThroughTheDerivedAndBaseMapsReachesTheObject)
{
    auto* p = new CNamedCounter;
    ICounter* pCounter = nullptr;
    ASSERT_EQ(static_cast<HRESULT>(p->ExternalQueryInterface(&IID_ICounter, reinterpret_cast<void**>(&pCounter))), S_OK);
    ASSERT_NE(pCounter, nullptr);
    // A successful query adds a reference: the creator's and pCounter's make 2.
    EXPECT_EQ(p->m_dwRef, 2);
    // The prologue finds the outer object from the nested part.
    EXPECT_EQ(pCounter->Next(), 41);
    EXPECT_EQ(p->m_nValue, 41);

    // From one part to another, and the one identity all parts share.
    INamed* pNamed = nullptr;
    ASSERT_EQ(pCounter->QueryInterface(IID_INamed, reinterpret_cast<void**>(&pNamed)), S_OK);
    EXPECT_STREQ(pNamed->Name(), L"gauge");
    IUnknown* pUnk1 = nullptr;
    IUnknown* pUnk2 = nullptr;
    ASSERT_EQ(pCounter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk1)), S_OK);
    ASSERT_EQ(pNamed->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk2)), S_OK);
    // COM requires a query for IUnknown to give the same pointer whichever interface it starts
    // from; clients compare these to tell whether two interfaces are one object.
    EXPECT_EQ(pUnk1, pUnk2);
    EXPECT_EQ(pUnk1, p->GetControllingUnknown());
    // One reference each for the creator, pCounter, pNamed, pUnk1 and pUnk2;
    // GetControllingUnknown() added none.
    EXPECT_EQ(p->m_dwRef, 5);

    // Unknown interfaces: null and E_NOINTERFACE, no reference taken.
    void* pv = reinterpret_cast<void*>(1);
    // pv starts non-null, so the null check after this proves that the failed query cleared it.
    EXPECT_EQ(pNamed->QueryInterface(IID_IMissing, &pv), E_NOINTERFACE);
    EXPECT_EQ(pv, nullptr);
    EXPECT_EQ(pNamed->QueryInterface(IID_IDispatch, &pv), E_NOINTERFACE); // automation is off
    EXPECT_EQ(p->m_dwRef, 5);

    // These four releases take the count from 5 to 1, which leaves only the creator's.
    pUnk1->Release();
    pUnk2->Release();
    pNamed->Release();
    pCounter->Release();
    EXPECT_EQ(g_nDeleted, 0);
    p->ExternalRelease(); // the creator's reference
    EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(InterfaceMapTest, TheMostDerivedEntryForAnIidWins)
{
    // On the stack the count must not reach zero, since the final release would delete memory that
    // was never allocated with new.
    COverridingCounter obj;
    auto* pCounter = static_cast<ICounter*>(obj.GetInterface(&IID_ICounter));
    ASSERT_NE(pCounter, nullptr);
    EXPECT_EQ(pCounter->Next(), -1);
    // Still 40, so the base's part was not run on the way to the answer.
    EXPECT_EQ(obj.m_nValue, 40);
    EXPECT_EQ(obj.m_dwRef, 1); // GetInterface adds no reference
}

TEST_F(InterfaceMapTest, AutomationAddsTheDispatchPart)
{
    auto* p = new CNamedCounter;
    // FALSE asks for the pointer without adding a reference; before EnableAutomation() there is no
    // dispatch part to return.
    EXPECT_EQ(p->GetIDispatch(FALSE), nullptr);
    EXPECT_EQ(CCmdTarget::FromIDispatch(nullptr), nullptr);
    p->EnableAutomation();
    // TRUE adds a reference that the caller must release, hence the count of 2.
    LPDISPATCH pDisp = p->GetIDispatch(TRUE);
    ASSERT_NE(pDisp, nullptr);
    EXPECT_EQ(p->m_dwRef, 2);
    EXPECT_EQ(CCmdTarget::FromIDispatch(pDisp), p);

    // The dispatch part answers the object's other interfaces too.
    INamed* pNamed = nullptr;
    // This query and the next raise the count to 4; the releases of pDisp2 and pNamed bring it
    // back to 2.
    ASSERT_EQ(pDisp->QueryInterface(IID_INamed, reinterpret_cast<void**>(&pNamed)), S_OK);
    LPDISPATCH pDisp2 = nullptr;
    ASSERT_EQ(pNamed->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDisp2)), S_OK);
    EXPECT_EQ(pDisp2, pDisp);
    // Starts at 7 so that the 0 read below must have been written by the call.
    UINT nInfo = 7;
    EXPECT_EQ(pDisp->GetTypeInfoCount(&nInfo), S_OK);
    EXPECT_EQ(nInfo, 0u);

    pDisp2->Release();
    pNamed->Release();
    // Takes the count from 2 to 1, so pDisp alone holds the object until its own release.
    p->InternalRelease(); // the creator lets go first; clients keep it alive
    EXPECT_EQ(g_nDeleted, 0);
    pDisp->Release();
    EXPECT_EQ(g_nDeleted, 1);
}

TEST_F(InterfaceMapTest, ACopyIsANewObjectWithItsOwnCount)
{
    CNamedCounter a;
    a.EnableAutomation();
    // Raises a's count to 2, so a copy that took the count over would show 2 and not 1.
    a.ExternalAddRef();
    CNamedCounter b(a);
    EXPECT_EQ(b.m_dwRef, 1);
    ASSERT_NE(b.GetIDispatch(FALSE), nullptr);
    // The copy's dispatch pointer has to lead back to b; one carried over from a would lead to a.
    EXPECT_EQ(CCmdTarget::FromIDispatch(b.GetIDispatch(FALSE)), &b);
    // Takes back the extra reference, leaving a at 1 when it goes out of scope.
    a.InternalRelease();
}

} // namespace
