// Automation through dispatch maps: names to ids, Invoke of methods and
// properties with argument coercion, and the error answers.
#include "Automation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives an automation object as a client would: a name becomes an id through GetIDsOfNames,
// Invoke converts the arguments to the types declared in the dispatch map, calls the member or
// touches the field, and puts the answer into a VARIANT. The fixture's Id, Call and Put wrap these
// steps, with CArgs turning the arguments into the order that Invoke expects. Tests check both the
// answers and the object's fields, so that a refused call is seen to have changed nothing. A
// derived class at the end shows how the maps of two class levels combine.
class CGaugeAuto : public CCmdTarget {
public:
    CGaugeAuto() { EnableAutomation(); }

    long m_nCount = 3;
    int m_nNotified = 0;
    double m_dValue = 0.5;
    CString m_strTitle = L"Pressure";
    BOOL m_bVisible = TRUE;

    long Add(long a, long b) { return a + b; }
    // The new string passes to the caller in the result variant. A count of zero or less gives an
    // empty string.
    BSTR Repeat(LPCTSTR lpsz, short n)
    {
        std::wstring s;
        for (short i = 0; i < n; ++i)
            s += lpsz;
        return SysAllocString(s.c_str());
    }
    VARIANT Echo(const VARIANT& v)
    {
        VARIANT r;
        // Needed before VariantCopy, which first clears its destination and would otherwise work
        // on random contents.
        VariantInit(&r);
        VariantCopy(&r, &v);
        return r;
    }
    BOOL IsPositive(double d) { return d > 0; }
    // The exception must not leave Invoke; it comes back to the client as DISP_E_EXCEPTION.
    void Fail() { AfxThrowOleException(E_ACCESSDENIED); }
    void Reset() { m_nCount = 0; }
    CString GetTitle() { return m_strTitle; }
    void SetTitle(LPCTSTR lpsz) { m_strTitle = lpsz; }
    long GetVersion() { return 7; }
    void OnValueChanged() { ++m_nNotified; }

    DECLARE_DISPATCH_MAP()
};

// The declared types must match the C++ signatures, because the call is built from them. Entries
// without an explicit id get one from their position, so moving them changes ids, while Reset
// keeps 42.
BEGIN_DISPATCH_MAP(CGaugeAuto, CCmdTarget)
    DISP_FUNCTION(CGaugeAuto, "Add", Add, VT_I4, VTS_I4 VTS_I4)
    DISP_FUNCTION(CGaugeAuto, "Repeat", Repeat, VT_BSTR, VTS_BSTR VTS_I2)
    DISP_FUNCTION(CGaugeAuto, "Echo", Echo, VT_VARIANT, VTS_VARIANT)
    DISP_FUNCTION(CGaugeAuto, "IsPositive", IsPositive, VT_BOOL, VTS_R8)
    DISP_FUNCTION(CGaugeAuto, "Fail", Fail, VT_EMPTY, VTS_NONE)
    DISP_FUNCTION_ID(CGaugeAuto, "Reset", 42, Reset, VT_EMPTY, VTS_NONE)
    DISP_PROPERTY(CGaugeAuto, "Count", m_nCount, VT_I4)
    DISP_PROPERTY(CGaugeAuto, "Visible", m_bVisible, VT_BOOL)
    DISP_PROPERTY_NOTIFY(CGaugeAuto, "Value", m_dValue, OnValueChanged, VT_R8)
    DISP_PROPERTY_EX(CGaugeAuto, "Title", GetTitle, SetTitle, VT_BSTR)
    DISP_PROPERTY_EX(CGaugeAuto, "Version", GetVersion, SetNotSupported, VT_I4)
    DISP_DEFVALUE(CGaugeAuto, "Title")
END_DISPATCH_MAP()

// A derived class: its entries come first, so its "Add" hides the base's.
class CScaledGaugeAuto : public CGaugeAuto {
public:
    // Not virtual: it is reached through the derived map's entry, not by overriding.
    long Add(long a, long b) { return 10 * (a + b); }
    DECLARE_DISPATCH_MAP()
};

BEGIN_DISPATCH_MAP(CScaledGaugeAuto, CGaugeAuto)
    DISP_FUNCTION(CScaledGaugeAuto, "Add", Add, VT_I4, VTS_I4 VTS_I4)
END_DISPATCH_MAP()

// Arguments in call order; DISPPARAMS wants them reversed.
struct CArgs {
    // Add(1, "many") is stored as {"many", 1}, so argument error indexes count from the last
    // argument.
    explicit CArgs(std::vector<COleVariant> args) : m_args(args.rbegin(), args.rend()) {}
    // The result points into m_args, so this object must outlive the call that uses it. No
    // arguments give a null pointer and a count of 0.
    DISPPARAMS Params() { return DISPPARAMS{m_args.empty() ? nullptr : m_args.data(), nullptr, static_cast<UINT>(m_args.size()), 0}; }
    std::vector<COleVariant> m_args;
};

class AutomationTest : public ::testing::Test {
protected:
    // Any answer other than S_OK becomes DISPID_UNKNOWN, so tests can compare ids without looking
    // at the HRESULT. Without pDisp the fixture's own object is asked.
    DISPID Id(LPCWSTR name, LPDISPATCH pDisp = nullptr)
    {
        pDisp = pDisp ? pDisp : m_obj.GetIDispatch(FALSE);
        auto* psz = const_cast<LPOLESTR>(name);
        DISPID id = 12345;
        const HRESULT hr = pDisp->GetIDsOfNames(IID_NULL, &psz, 1, 0, &id);
        return hr == S_OK ? id : DISPID_UNKNOWN;
    }
    HRESULT Call(LPCWSTR name, std::vector<COleVariant> args, VARIANT* pResult, UINT* puArgErr = nullptr,
                 WORD wFlags = DISPATCH_METHOD, LPDISPATCH pDisp = nullptr)
    {
        pDisp = pDisp ? pDisp : m_obj.GetIDispatch(FALSE);
        // A named local, as dp points into it until Invoke returns.
        CArgs a(std::move(args));
        DISPPARAMS dp = a.Params();
        return pDisp->Invoke(Id(name, pDisp), IID_NULL, 0, wFlags, &dp, pResult, nullptr, puArgErr);
    }
    // A property write passes its value as a named argument with the id DISPID_PROPERTYPUT. The
    // value is copied first because DISPPARAMS takes a pointer that is not const.
    HRESULT Put(LPCWSTR name, const COleVariant& value)
    {
        COleVariant v(value);
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS dp{&v, &named, 1, 1};
        return m_obj.GetIDispatch(FALSE)->Invoke(Id(name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &dp, nullptr, nullptr,
                                                 nullptr);
    }

    // New for each test, so the fields start from their initial values, such as a count of 3.
    CGaugeAuto m_obj;
};

TEST_F(AutomationTest, NamesAreFoundWithoutRegardToCase)
{
    EXPECT_NE(Id(L"Add"), DISPID_UNKNOWN);
    EXPECT_EQ(Id(L"aDD"), Id(L"Add"));
    EXPECT_EQ(Id(L"RESET"), 42);
    EXPECT_NE(Id(L"Count"), Id(L"Add"));

    LPOLESTR names[] = {const_cast<LPOLESTR>(L"NoSuchMember"), const_cast<LPOLESTR>(L"x")};
    // Filled with 5 so that the checks show both entries being overwritten.
    DISPID ids[2] = {5, 5};
    LPDISPATCH pDisp = m_obj.GetIDispatch(FALSE);
    EXPECT_EQ(pDisp->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    // Named parameters are not resolved.
    names[0] = const_cast<LPOLESTR>(L"Add");
    EXPECT_EQ(pDisp->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
    // The member's own id is still filled in, although the call as a whole fails because of the
    // second name.
    EXPECT_EQ(ids[0], Id(L"Add"));
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    // The interface id argument is reserved and must be IID_NULL.
    EXPECT_EQ(pDisp->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST_F(AutomationTest, MethodArgumentsAreCoercedToTheDeclaredTypes)
{
    COleVariant result;
    // Text and a double become longs (3.5 rounds half to even).
    ASSERT_EQ(Call(L"Add", {COleVariant(L"20"), COleVariant(3.5)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    // 20 + 4 = 24: the text is read as 20, and 3.5 becomes 4, the even neighbour.
    EXPECT_EQ(result.lVal, 24);

    result.Clear();
    ASSERT_EQ(Call(L"Repeat", {COleVariant(L"ab"), COleVariant(3L)}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BSTR);
    EXPECT_STREQ(result.bstrVal, L"ababab");

    result.Clear();
    ASSERT_EQ(Call(L"IsPositive", {COleVariant(L"-2.5")}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    // The text becomes the double -2.5, which is not above zero. The BOOL result travels as
    // VARIANT_BOOL.
    EXPECT_EQ(result.boolVal, VARIANT_FALSE);

    // A VARIANT parameter takes the argument as it is.
    result.Clear();
    ASSERT_EQ(Call(L"Echo", {COleVariant(L"as is")}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_BSTR);
    EXPECT_STREQ(result.bstrVal, L"as is");

    // A by-reference argument is read through.
    LONG n = 5;
    VARIANT byref;
    byref.vt = VT_I4 | VT_BYREF;
    // The variant holds only the address of n, so n must live until the call is done; the sum is 5
    // + 1 = 6.
    byref.plVal = &n;
    result.Clear();
    ASSERT_EQ(Call(L"Add", {COleVariant(byref), COleVariant(1L)}, &result), S_OK);
    EXPECT_EQ(result.lVal, 6);

    // A method may be read as a property (no arguments) and by its id.
    ASSERT_EQ(Call(L"Reset", {}, nullptr, nullptr, DISPATCH_PROPERTYGET), S_OK);
    // The count went from 3 to 0, so the method did run.
    EXPECT_EQ(m_obj.m_nCount, 0);
}

TEST_F(AutomationTest, BadCallsGetTheirErrorsAndTouchNothing)
{
    COleVariant result;
    UINT nArgErr = 99;
    // Second argument (index 0 in the reversed array) cannot become a long.
    EXPECT_EQ(Call(L"Add", {COleVariant(1L), COleVariant(L"many")}, &result, &nArgErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(nArgErr, 0u);
    EXPECT_EQ(result.vt, VT_EMPTY);
    EXPECT_EQ(Call(L"Add", {COleVariant(L"1e30"), COleVariant(1L)}, &result, &nArgErr), DISP_E_OVERFLOW);
    // "1e30" is the first argument and so has index 1 in the reversed array. It is a number, but
    // too large for a long, hence overflow and not a type mismatch.
    EXPECT_EQ(nArgErr, 1u);
    EXPECT_EQ(Call(L"Add", {COleVariant(1L)}, &result), DISP_E_BADPARAMCOUNT);

    // This error value is how a client marks an argument as left out. Both parameters of Add are
    // required, so it is refused.
    COleVariant missing(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR);
    EXPECT_EQ(Call(L"Add", {missing, COleVariant(1L)}, &result, &nArgErr), DISP_E_PARAMNOTFOUND);

    LPDISPATCH pDisp = m_obj.GetIDispatch(FALSE);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // No entry of the map has the id 999.
    EXPECT_EQ(pDisp->Invoke(999, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(pDisp->Invoke(42, IID_IDispatch, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(pDisp->Invoke(42, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr), E_INVALIDARG);

    // Named arguments to a method; a method written as a property.
    COleVariant arg(1L);
    DISPID named = 0;
    DISPPARAMS withName{&arg, &named, 1, 1};
    EXPECT_EQ(pDisp->Invoke(42, IID_NULL, 0, DISPATCH_METHOD, &withName, &result, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    EXPECT_EQ(Put(L"Reset", COleVariant(1L)), DISP_E_MEMBERNOTFOUND);
    // Reset would have set this to 0, so none of the refused calls with id 42 reached it.
    EXPECT_EQ(m_obj.m_nCount, 3);
}

TEST_F(AutomationTest, AThrowingMemberGivesAnException)
{
    EXCEPINFO info{};
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    LPDISPATCH pDisp = m_obj.GetIDispatch(FALSE);
    ASSERT_EQ(pDisp->Invoke(Id(L"Fail"), IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, &info, nullptr),
              DISP_E_EXCEPTION);
    // The code that was thrown comes back here, while Invoke itself returns the general
    // DISP_E_EXCEPTION.
    EXPECT_EQ(info.scode, E_ACCESSDENIED);
    EXPECT_NE(info.bstrDescription, nullptr);
    // The strings in EXCEPINFO belong to the caller. Those left null may be passed to
    // SysFreeString as well.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
}

TEST_F(AutomationTest, PropertiesReadAndWriteWithCoercion)
{
    COleVariant result;
    ASSERT_EQ(Put(L"count", COleVariant(L"17")), S_OK);
    EXPECT_EQ(m_obj.m_nCount, 17);
    ASSERT_EQ(Call(L"Count", {}, &result, nullptr, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, 17);
    EXPECT_EQ(Put(L"Count", COleVariant(L"seventeen")), DISP_E_TYPEMISMATCH);
    // The value is converted before the field is written, so a failed conversion keeps the old 17.
    EXPECT_EQ(m_obj.m_nCount, 17);

    // Booleans travel as VARIANT_BOOL and are kept as TRUE / FALSE.
    ASSERT_EQ(Put(L"Visible", COleVariant(L"False")), S_OK);
    EXPECT_EQ(m_obj.m_bVisible, FALSE);
    result.Clear();
    ASSERT_EQ(Put(L"Visible", COleVariant(2L)), S_OK);
    // Any nonzero number becomes TRUE, that is 1; the 2 itself is not stored.
    EXPECT_EQ(m_obj.m_bVisible, TRUE);
    ASSERT_EQ(Call(L"Visible", {}, &result, nullptr, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    // VARIANT_TRUE is -1 while the field holds 1, so the value is translated on the way out.
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);

    // The notification follows each write.
    ASSERT_EQ(Put(L"Value", COleVariant(L"2.25")), S_OK);
    EXPECT_DOUBLE_EQ(m_obj.m_dValue, 2.25);
    EXPECT_EQ(m_obj.m_nNotified, 1);

    // Through members; the read-only one refuses writes.
    ASSERT_EQ(Put(L"Title", COleVariant(42L)), S_OK);
    // The number is converted to text because SetTitle is declared to take a string.
    EXPECT_EQ(m_obj.m_strTitle, CString(L"42"));
    result.Clear();
    ASSERT_EQ(Call(L"Version", {}, &result, nullptr, DISPATCH_PROPERTYGET), S_OK);
    EXPECT_EQ(result.lVal, 7);
    // The entry names SetNotSupported as its setter, so a write finds no member.
    EXPECT_EQ(Put(L"Version", COleVariant(8L)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(L"Version", {COleVariant(1L)}, &result, nullptr, DISPATCH_PROPERTYGET), DISP_E_BADPARAMCOUNT);

    // The object's value is the Title property.
    result.Clear();
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // DISPID_VALUE stands for the object's default member, which DISP_DEFVALUE ties to Title,
    // still "42" from the write above.
    ASSERT_EQ(m_obj.GetIDispatch(FALSE)->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                                                nullptr, nullptr),
              S_OK);
    EXPECT_STREQ(result.bstrVal, L"42");
}

TEST(AutomationDerivedTest, DerivedEntriesComeFirstAndBaseEntriesStayReachable)
{
    CScaledGaugeAuto obj;
    LPDISPATCH pDisp = obj.GetIDispatch(FALSE);
    // The HRESULT is ignored: d starts as DISPID_UNKNOWN, so a name that is not found shows in the
    // result.
    auto id = [&](LPCWSTR name) {
        auto* psz = const_cast<LPOLESTR>(name);
        DISPID d = DISPID_UNKNOWN;
        pDisp->GetIDsOfNames(IID_NULL, &psz, 1, 0, &d);
        return d;
    };
    // Already in reversed order, so this is Add(1, 2).
    COleVariant args[2] = {COleVariant(2L), COleVariant(1L)};
    DISPPARAMS dp{args, nullptr, 2, 0};
    COleVariant result;
    ASSERT_EQ(pDisp->Invoke(id(L"Add"), IID_NULL, 0, DISPATCH_METHOD, &dp, &result, nullptr, nullptr), S_OK);
    // 10 * (1 + 2) = 30; the base's Add would give 3.
    EXPECT_EQ(result.lVal, 30);
    // Base members keep working, ids differing per class level.
    EXPECT_NE(id(L"Count"), DISPID_UNKNOWN);
    // The upper 16 bits hold the distance from the most derived class, which has 0 there. An entry
    // of the base map therefore has a nonzero upper half.
    EXPECT_NE(id(L"Count") & 0xFFFF0000, 0);
    result.Clear();
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(pDisp->Invoke(id(L"Count"), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    // The initial count, read through the base map from the derived object.
    EXPECT_EQ(result.lVal, 3);
}

} // namespace
