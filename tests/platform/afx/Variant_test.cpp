/*
 * Checks how variants convert, copy, compare and serialize, and how failures surface as result
 * codes or exceptions. Conversions run through VariantChangeType or ChangeType, and small helpers
 * turn results into text for comparison. The user's locale is state shared by the tests: it
 * decides collation, decimal signs and date order, so a test that sets it must put it back. Locale
 * tests skip when the system lacks the locale they need.
 */
#include "Archive.h"
#include "Exception.h"
#include "MemFile.h"
#include "OleDateTime.h"
#include "SystemInfo.h"
#include "Variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Release only counts down and never deletes, so the object can live on the stack and its count
// can be read after every owner has let go. The count starts at 1 for the test itself.
class CCountedDispatch : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return static_cast<ULONG>(++m_nRefs); }
    ULONG Release() override { return static_cast<ULONG>(--m_nRefs); }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
    int m_nRefs = 1;
};

// Converts through a temporary variant that owns the BSTR, and copies the characters out before
// that variant frees it. The length comes from the BSTR itself, not from a search for the
// terminator.
std::wstring AsText(const COleVariant& v)
{
    COleVariant t;
    EXPECT_EQ(VariantChangeType(&t, &v, 0, VT_BSTR), S_OK);
    return std::wstring(t.bstrVal, SysStringLen(t.bstrVal));
}

TEST(Variant, ConversionsToText)
{
    EXPECT_EQ(AsText(COleVariant(42L)), L"42");
    EXPECT_EQ(AsText(COleVariant(-1.5)), L"-1.5");
    EXPECT_EQ(AsText(COleVariant(0.1)), L"0.1");
    EXPECT_EQ(AsText(COleVariant(1e20)), L"1E+20");
    EXPECT_EQ(AsText(COleVariant(2.5f)), L"2.5");
    EXPECT_EQ(AsText(COleVariant(static_cast<short>(1), VT_BOOL)), L"True");
    EXPECT_EQ(AsText(COleVariant(COleDateTime(2024, 2, 29, 13, 5, 9))), L"2/29/2024 1:05:09 PM");
    COleVariant cy;
    cy.vt = VT_CY;
    cy.cyVal.int64 = 123450;  // 12.345
    EXPECT_EQ(AsText(cy), L"12.345");
    COleVariant empty;
    EXPECT_EQ(AsText(empty), L"");
    COleVariant null;
    null.vt = VT_NULL;
    COleVariant out;
    // Null is not empty: an empty variant turns into an empty text, while a null one refuses the
    // conversion.
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ConversionsFromTextAndBetweenNumbers)
{
    struct Case {
        const wchar_t* text;
        VARTYPE vt;
        HRESULT hr;
        double value;
    };
    // The value column counts only for rows that succeed. The failing rows separate range from
    // syntax: 256 is a number but exceeds a byte's 255, while 12abc is no number at all. True
    // reads back as -1 because that is how VARIANT_TRUE is stored.
    const Case cases[] = {
        {L" 1,234.5 ", VT_R8, S_OK, 1234.5},
        {L"2.5", VT_I4, S_OK, 2},  // half to even
        {L"3.5", VT_I4, S_OK, 4},
        {L"-2.5", VT_I2, S_OK, -2},
        {L"1e3", VT_I4, S_OK, 1000},
        {L"255", VT_UI1, S_OK, 255},
        {L"256", VT_UI1, DISP_E_OVERFLOW, 0},
        {L"-1", VT_UI4, DISP_E_OVERFLOW, 0},
        {L"40000", VT_I2, DISP_E_OVERFLOW, 0},
        {L"12abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {L"", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {L"true", VT_BOOL, S_OK, -1},
        {L"0", VT_BOOL, S_OK, 0},
        {L"1e400", VT_R4, DISP_E_OVERFLOW, 0},
    };
    for (const auto& c : cases) {
        COleVariant src(c.text);
        COleVariant dst;
        EXPECT_EQ(VariantChangeType(&dst, &src, 0, c.vt), c.hr) << CStringA(c.text).GetString();
        // A failed conversion leaves no number to compare.
        if (c.hr != S_OK)
            continue;
        // Widening each result to a double lets one comparison serve all the target types.
        COleVariant asDouble;
        ASSERT_EQ(VariantChangeType(&asDouble, &dst, 0, VT_R8), S_OK);
        EXPECT_EQ(asDouble.dblVal, c.value) << CStringA(c.text).GetString();
    }
    // Currency and decimal keep exact digits.
    COleVariant money(L"-12.34567");
    money.ChangeType(VT_CY);
    // Currency counts ten-thousandths: -12.34567 * 10000 = -123456.7, which rounds to -123457.
    EXPECT_EQ(money.cyVal.int64, -123457);
    // This is 2^96 - 1, the largest integer a decimal's 96 bits hold, so the high 32 bits are all
    // ones. The next integer, tried below, must overflow.
    COleVariant dec(L"79228162514264337593543950335");
    dec.ChangeType(VT_DECIMAL);
    EXPECT_EQ(dec.decVal.Hi32, 0xFFFFFFFFu);
    EXPECT_EQ(AsText(dec), L"79228162514264337593543950335");
    COleVariant tooBig(L"79228162514264337593543950336");
    try {
        // ChangeType reports failure by throwing, where VariantChangeType returns the code. The
        // handler has to delete the exception object.
        tooBig.ChangeType(VT_DECIMAL);
        ADD_FAILURE() << "decimal overflow accepted";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, DISP_E_OVERFLOW);
        e->Delete();
    }
    COleVariant date(L"2024-02-29 12:00:00");
    date.ChangeType(VT_DATE);
    // Dates count days from 30 December 1899: 29 February 2024 is day 45351, and noon adds half a
    // day.
    EXPECT_EQ(date.date, 45351.5);
    COleVariant fromDouble(45351.5);
    fromDouble.ChangeType(VT_DATE);
    EXPECT_EQ(fromDouble.vt, VT_DATE);
}

TEST(Variant, CopyClearAndObjects)
{
    CCountedDispatch object;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = &object;
    // The variant was filled in by hand, so its reference must be counted by hand too;
    // VariantClear gives it back below. The count is now 2, and the copy makes it 3.
    object.AddRef();
    {
        COleVariant copy(v);
        EXPECT_EQ(object.m_nRefs, 3);
        COleVariant target;
        EXPECT_EQ(VariantChangeType(&target, &copy, 0, VT_I4), DISP_E_TYPEMISMATCH);
    }
    // Back at 2, the refused conversion has left no reference behind.
    EXPECT_EQ(object.m_nRefs, 2);
    VariantClear(&v);
    EXPECT_EQ(object.m_nRefs, 1);
    EXPECT_EQ(v.vt, VT_EMPTY);

    COleVariant text(L"abc");
    COleVariant same(text);
    // A copied text gets a BSTR of its own, so the pointers differ while the contents compare
    // equal.
    EXPECT_NE(text.bstrVal, same.bstrVal);
    EXPECT_TRUE(text == same);
    // In-place change with the source as destination.
    COleVariant n(L"17");
    // With source and destination the same, the text must be read before the result replaces it.
    EXPECT_EQ(VariantChangeType(&n, &n, 0, VT_I4), S_OK);
    EXPECT_EQ(n.lVal, 17);
    // By reference.
    LONG value = 9;
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_I4 | VT_BYREF;
    ref.plVal = &value;
    COleVariant deref;
    // Follows the pointer and copies the number, so the result is a plain VT_I4 without the
    // by-reference flag.
    EXPECT_EQ(VariantCopyInd(&deref, &ref), S_OK);
    EXPECT_EQ(deref.vt, VT_I4);
    EXPECT_EQ(deref.lVal, 9);

    // In the C locale texts compare by code point.
    PlatformSetUserLocaleName("C");
    // A null BSTR compares as an empty text, so any characters are greater.
    EXPECT_EQ(VarBstrCmp(text.bstrVal, nullptr, 0, 0), VARCMP_GT);
    BSTR upper = SysAllocString(L"ABC");
    EXPECT_EQ(VarBstrCmp(text.bstrVal, upper, 0, NORM_IGNORECASE), VARCMP_EQ);
    // Without the ignore-case flag A (65) sorts before a (97).
    EXPECT_EQ(VarBstrCmp(upper, text.bstrVal, 0, 0), VARCMP_LT);
    SysFreeString(upper);
    PlatformSetUserLocaleName(nullptr);
    DATE d = 0;
    EXPECT_EQ(VarDateFromStr(L"1899-12-29 06:00:00", LOCALE_USER_DEFAULT, 0, &d), S_OK);
    // Before day zero the whole part counts days backwards but the fraction still counts forward
    // from midnight: 29 December is -1 and 06:00 is .25, giving -1.25 and not -0.75.
    EXPECT_EQ(d, -1.25);
    EXPECT_EQ(VarDateFromStr(L"not a date", LOCALE_USER_DEFAULT, 0, &d), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ArchiveRoundTripAndBadType)
{
    // U+1F600 needs a surrogate pair in UTF-16, so the round trip also covers characters beyond 16
    // bits.
    COleVariant values[] = {COleVariant(L"t\U0001F600"), COleVariant(-5L), COleVariant(2.25),
                            COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0)), COleVariant(static_cast<BYTE>(7)),
                            COleVariant()};
    CMemFile file;
    {
        // The archive buffers its output; leaving this scope flushes it into the file before the
        // file is rewound.
        CArchive ar(&file, CArchive::store);
        for (const auto& v : values)
            ar << v;
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        for (const auto& v : values) {
            COleVariant back;
            ar >> back;
            EXPECT_TRUE(back == v) << back.vt;
        }
    }
    // The type word is stored low byte first. No value follows, so the type alone has to cause the
    // refusal.
    BYTE bad[] = {0x09, 0x00};  // VT_DISPATCH
    CMemFile badFile(bad, sizeof(bad));
    CArchive ar(&badFile, CArchive::load);
    COleVariant v;
    try {
        ar >> v;
        ADD_FAILURE() << "object variant read from data";
    } catch (CArchiveException* e) {
        e->Delete();
    }
}

} // namespace

#include "ComError.h"

namespace {

TEST(Variant, FailedResultsRaiseTheComError)
{
    // S_FALSE is a success code, and only failure codes throw.
    EXPECT_NO_THROW(_com_check(S_FALSE));
    try {
        COleVariant src(L"x");
        VARIANT out;
        VariantInit(&out);
        _com_check(VariantChangeType(&out, &src, 0, VT_I4));
        ADD_FAILURE() << "no error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(e.ErrorMessage(), CString(L"Type mismatch."));
    }
}

} // namespace

namespace {
// Pins the user's locale for one test; skips when it is not installed.
class CPinnedLocale {
public:
    // Only sets the name. A test must ask PlatformUserCollationLocale itself whether the locale
    // exists, and skip if not.
    explicit CPinnedLocale(const char* name) { PlatformSetUserLocaleName(name); }
    ~CPinnedLocale() { PlatformSetUserLocaleName(nullptr); }
    // A copy's destructor would end the pin while the original still relies on it.
    CPinnedLocale(const CPinnedLocale&) = delete;
    CPinnedLocale& operator=(const CPinnedLocale&) = delete;
};

// A failed conversion comes back as a marker text, so it shows up as a mismatch in the caller's
// comparison.
CString TextOf(const COleVariant& v)
{
    COleVariant text;
    if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR)))
        return L"(failed)";
    return CString(text.bstrVal);
}
} // namespace

TEST(Variant, BstrComparisonFollowsTheUsersCollation)
{
    CPinnedLocale pin("en_US.UTF-8");
    // The skip returns from the test, and the pin's destructor still restores the locale.
    if (!PlatformUserCollationLocale())
        GTEST_SKIP() << "en_US.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    struct Case {
        const wchar_t* left;
        const wchar_t* right;
        ULONG flags;
        HRESULT result;
    } const cases[] = {
        {L"a", L"B", 0, VARCMP_LT},          // code points would say GT
        {L"abc", L"ABC", 0, VARCMP_LT},      // lower case first, still distinct
        {L"\u00e9t\u00e9", L"f", 0, VARCMP_LT}, // accented letters by alphabet
        {L"ABC", L"abc", NORM_IGNORECASE, VARCMP_EQ},
        {L"same", L"same", 0, VARCMP_EQ},
    };
    for (const Case& c : cases) {
        BSTR l = SysAllocString(c.left), r = SysAllocString(c.right);
        EXPECT_EQ(VarBstrCmp(l, r, LOCALE_USER_DEFAULT, c.flags), c.result) << CString(c.left).GetString();
        SysFreeString(l);
        SysFreeString(r);
    }
}

TEST(Variant, CurrencyDecimalAndDateTextsFollowTheUsersLocale)
{
    COleVariant cy;
    cy.vt = VT_CY;
    cy.cyVal.int64 = 15000; // 1.5
    const COleVariant date(COleDateTime(2024, 3, 5, 13, 4, 5));
    {
        // The inner scope ends this pin before the German one starts; its destructor would
        // otherwise clear the later setting.
        CPinnedLocale pin("C");
        EXPECT_EQ(TextOf(cy), CString(L"1.5"));
        EXPECT_EQ(TextOf(date), CString(L"3/5/2024 1:04:05 PM"));
    }
    CPinnedLocale pin("de_DE.UTF-8");
    if (!PlatformUserCollationLocale())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    EXPECT_EQ(TextOf(cy), CString(L"1,5"));
    EXPECT_EQ(TextOf(date), CString(L"05.03.2024 13:04:05"));
    // The shown text reads back as the same amount.
    COleVariant text(L"1.234,5");
    EXPECT_EQ(VariantChangeType(&text, &text, 0, VT_CY), S_OK);
    // In German the dot groups and the comma is the decimal sign: 1234.5 * 10000 = 12345000.
    EXPECT_EQ(text.cyVal.int64, 12345000);
    COleVariant dec(L"0,25");
    EXPECT_EQ(VariantChangeType(&dec, &dec, 0, VT_DECIMAL), S_OK);
    EXPECT_EQ(TextOf(dec), CString(L"0,25"));
}
