/*
 * Tests the registry wrapper and the holder that creates it, against a private store in a
 * temporary directory. Typed values go in through a writable object and come back through a
 * read-only one, and raw bytes show the stored layouts, which are those of an object archive.
 * Damaged bytes are then fed to the typed readers, which must refuse them without leaking objects
 * or leaving half-read results. The remaining tests cover strings, key trees, read-only refusal
 * and the runtime class the holder creates. CreateKey or Open has to select a key before values
 * are read or written.
 */
#include "VizoRegistry.h"
#include "VizoRegistrySP.h"

#include "Archive.h"
#include "Collections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A serializable object with two fields, stored and read in the same order. Changing the order on
// one side alone would break the round trip.
class CTestItem : public CObject {
    DECLARE_SERIAL(CTestItem)
public:
    int m_nValue = 0;
    CString m_strName;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue << m_strName;
        else
            ar >> m_nValue >> m_strName;
    }
};
// Registers the class by name with schema 1, which lets an archive create it from a class record.
// The schema is written as a 16-bit number after the class tag.
IMPLEMENT_SERIAL(CTestItem, CObject, 1)

class CTestOther : public CObject {
    // A second registered class without data, used where a reader meets a real class that is not
    // the one it asked for.
    DECLARE_SERIAL(CTestOther)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CTestOther, CObject, 1)

class CCountingRegistry : public CVizoRegistry {
    // Adds no behaviour; its runtime class tells the test which class the holder created. It must
    // be dynamically creatable because the holder has just the runtime class to make the object
    // from.
    DECLARE_DYNCREATE(CCountingRegistry)
};
IMPLEMENT_DYNCREATE(CCountingRegistry, CVizoRegistry)

constexpr const wchar_t* kSection = L"Software\\Lumbr\\Test";

// Every test gets a registry store of its own.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into this array, so it must be a writable copy and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/lumbr-registry-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        m_dir = tmpl;
        PlatformSetRegistryDirectory(std::wstring(m_dir.begin(), m_dir.end()));
    }
    void TearDown() override
    {
        // The platform is pointed away from the directory before the directory is removed. The
        // runtime class is static and shared by all holders, so it is reset as well, even for
        // tests that did not set it.
        PlatformSetRegistryDirectory(L"");
        std::filesystem::remove_all(m_dir);
        CVizoRegistrySP::SetRuntimeClass(nullptr);
    }

    // Stores raw bytes as a value of the test section.
    static void PutRaw(LPCTSTR name, const std::vector<BYTE>& bytes)
    {
        // An ASSERT that fails here leaves this helper but not the test that called it, so the
        // test goes on without the value.
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kSection));
        ASSERT_TRUE(reg.Write(name, bytes.data(), static_cast<UINT>(bytes.size())));
    }
    static std::vector<BYTE> GetRaw(LPCTSTR name)
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, TRUE);
        EXPECT_TRUE(reg.Open(kSection));
        // The raw read allocates the buffer with new[] and hands it over, so it is copied into the
        // vector and then freed here.
        BYTE* p = nullptr;
        UINT n = 0;
        EXPECT_TRUE(reg.Read(name, &p, &n));
        std::vector<BYTE> bytes(p, p + n);
        delete[] p;
        return bytes;
    }

    std::string m_dir;
};

} // namespace

TEST_F(RegistryTest, TypedValuesRoundTrip)
{
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kSection));
        EXPECT_TRUE(reg.Write(L"Str", L"h\u00e9llo"));
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), reg.GetLastType());
        EXPECT_EQ(6u, reg.GetLastSize());  // characters and the terminator
        EXPECT_TRUE(reg.Write(L"Int", -5));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), reg.GetLastType());
        EXPECT_TRUE(reg.Write(L"DWord", DWORD{0xFEDCBA98}));
        EXPECT_TRUE(reg.Write(L"Big", ULONGLONG{0x0102030405060708ull}));
        const BYTE raw[] = {1, 2, 3};
        EXPECT_TRUE(reg.Write(L"Raw", raw, 3));
        EXPECT_EQ(3u, reg.GetLastSize());
        EXPECT_TRUE(reg.Write(L"Pt", POINT{-3, 70000}));
        EXPECT_EQ(2u, reg.GetLastType());
        // A point is stored as a counted array: a 16-bit count of 2 and two 32-bit coordinates, 2
        // + 4 + 4 = 10 bytes.
        EXPECT_EQ(10u, reg.GetLastSize());
        EXPECT_TRUE(reg.Write(L"Sz", SIZE{640, 480}));
        EXPECT_TRUE(reg.Write(L"Rc", RECT{1, -2, 300, 400}));

        CWordArray words;
        words.Add(7);
        words.Add(0xFFFF);
        EXPECT_TRUE(reg.Write(L"Words", words));
        CByteArray bytes;
        bytes.Add(9);
        EXPECT_TRUE(reg.Write(L"Bytes", bytes));
        CDWordArray dwords;
        dwords.Add(123456789);
        EXPECT_TRUE(reg.Write(L"DWords", dwords));
        CStringArray strings;
        strings.Add(L"one");
        strings.Add(L"");
        EXPECT_TRUE(reg.Write(L"Strings", strings));
        CStringList list;
        list.AddTail(L"first");
        EXPECT_TRUE(reg.Write(L"List", list));

        CTestItem item;
        item.m_nValue = 42;
        item.m_strName = L"item";
        EXPECT_TRUE(reg.Write(L"Item", item));
        // The cast selects the overload for object pointers. Unlike the write by reference above,
        // this form can be read back without an existing object, through a pointer and a runtime
        // class.
        EXPECT_TRUE(reg.Write(L"ItemPtr", static_cast<CObject*>(&item)));
        CObList objects;
        objects.AddTail(&item);
        EXPECT_TRUE(reg.Write(L"Objects", objects));
    }

    // A second, read-only object does the reading, so the values must come from the store and not
    // from anything the writer kept.
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(CString(kSection) + L"\\"));  // one trailing backslash is dropped
    CString str;
    EXPECT_TRUE(reg.Read(L"Str", str));
    EXPECT_EQ(CString(L"h\u00e9llo"), str);
    int n = 0;
    EXPECT_TRUE(reg.Read(L"Int", n));
    EXPECT_EQ(-5, n);
    DWORD dw = 0;
    EXPECT_TRUE(reg.Read(L"DWord", dw));
    EXPECT_EQ(0xFEDCBA98u, dw);
    ULONGLONG big = 0;
    EXPECT_TRUE(reg.Read(L"Big", big));
    EXPECT_EQ(0x0102030405060708ull, big);
    POINT pt{};
    EXPECT_TRUE(reg.Read(L"Pt", pt));
    EXPECT_EQ(-3, pt.x);
    EXPECT_EQ(70000, pt.y);
    SIZE sz{};
    EXPECT_TRUE(reg.Read(L"Sz", sz));
    EXPECT_EQ(480, sz.cy);
    RECT rc{};
    EXPECT_TRUE(reg.Read(L"Rc", rc));
    EXPECT_EQ(-2, rc.top);
    EXPECT_EQ(400, rc.bottom);

    CWordArray words;
    words.Add(1);  // replaced
    EXPECT_TRUE(reg.Read(L"Words", words));
    ASSERT_EQ(2, words.GetSize());
    EXPECT_EQ(0xFFFF, words[1]);
    CByteArray bytes;
    EXPECT_TRUE(reg.Read(L"Bytes", bytes));
    ASSERT_EQ(1, bytes.GetSize());
    CDWordArray dwords;
    EXPECT_TRUE(reg.Read(L"DWords", dwords));
    EXPECT_EQ(123456789u, dwords[0]);
    CStringArray strings;
    EXPECT_TRUE(reg.Read(L"Strings", strings));
    ASSERT_EQ(2, strings.GetSize());
    EXPECT_EQ(CString(L"one"), strings[0]);
    CStringList list;
    EXPECT_TRUE(reg.Read(L"List", list));
    EXPECT_EQ(CString(L"first"), list.GetHead());

    CTestItem item;
    EXPECT_TRUE(reg.Read(L"Item", item));
    EXPECT_EQ(42, item.m_nValue);
    CObject* pObject = nullptr;
    // The read creates the object and the caller owns it, hence the delete below.
    ASSERT_TRUE(reg.Read(L"ItemPtr", pObject, RUNTIME_CLASS(CTestItem)));
    auto* pItem = DYNAMIC_DOWNCAST(CTestItem, pObject);
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(CString(L"item"), pItem->m_strName);
    delete pItem;
    CObList objects;
    objects.AddTail(new CTestOther);  // deleted by the read
    ASSERT_TRUE(reg.Read(L"Objects", objects));
    ASSERT_EQ(1, objects.GetCount());
    ASSERT_TRUE(objects.GetHead()->IsKindOf(RUNTIME_CLASS(CTestItem)));
    // The list holds plain pointers and does not delete its elements, so the object made by the
    // read is taken out and deleted here.
    delete objects.RemoveHead();
}

TEST_F(RegistryTest, StoredFormsAreTheArchiveImages)
{
    {
        CVizoRegistrySP sp;
        CVizoRegistry& reg = sp.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(kSection));
        ASSERT_TRUE(reg.Write(L"Pt", POINT{1, 0x01020304}));
        ASSERT_TRUE(reg.Write(L"Rc", RECT{1, 2, 3, -1}));
        CWordArray words;
        words.Add(0x0102);
        ASSERT_TRUE(reg.Write(L"Words", words));
        ASSERT_TRUE(reg.Write(L"Big", ULONGLONG{0x1122334455667788ull}));
    }
    // The count 2 comes first in two bytes, then 1 and 0x01020304 as little-endian 32-bit numbers.
    EXPECT_EQ((std::vector<BYTE>{2, 0, 1, 0, 0, 0, 4, 3, 2, 1}), GetRaw(L"Pt"));
    // A rectangle has no count in front: four 32-bit numbers, 16 bytes, with -1 stored as four
    // 0xFF bytes.
    EXPECT_EQ((std::vector<BYTE>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), GetRaw(L"Rc"));
    // One element: the 16-bit count 1, then 0x0102 with its low byte first.
    EXPECT_EQ((std::vector<BYTE>{1, 0, 2, 1}), GetRaw(L"Words"));
    EXPECT_EQ((std::vector<BYTE>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}), GetRaw(L"Big"));
}

TEST_F(RegistryTest, HostileValuesFailCleanly)
{
    // Each value breaks one expectation of the archive format. Short promises two elements but
    // holds two bytes after the count. In HugeCount 0xFFFF announces a 32-bit count, here
    // 0x7FFFFFFF, with no data behind it. In a class record 0xFFFF marks a new class, followed by
    // schema, name length and name. In TwiceListed the class takes index 1 and its object index 2,
    // so the final 2 names that object again; accepting it would put one pointer in the list
    // twice, and deleting the elements would free it twice.
    struct Case {
        const wchar_t* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {L"Empty", {}},
        {L"Short", {2, 0, 1, 0}},
        {L"ThreeDWords", {3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {L"HugeCount", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        // A class record naming a class nobody registered.
        {L"UnknownClass", {0xFF, 0xFF, 1, 0, 7, 0, 'C', 'N', 'o', 'S', 'u', 'c', 'h'}},
        // A class that exists but is not the one asked for.
        {L"OtherClass", {0xFF, 0xFF, 1, 0, 10, 0, 'C', 'T', 'e', 's', 't', 'O', 't', 'h', 'e', 'r'}},
        // A class name longer than the bytes that follow.
        {L"CutName", {0xFF, 0xFF, 1, 0, 0xFF, 0x7F, 'C'}},
        // A list of two that names its one object twice.
        {L"TwiceListed", {2, 0, 0xFF, 0xFF, 1, 0, 10, 0, 'C', 'T', 'e', 's', 't', 'O', 't', 'h', 'e', 'r', 2, 0}},
    };
    for (const Case& c : cases)
        PutRaw(c.name, c.bytes);

    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kSection));

    // Every reader that must refuse each value, leaving its target as it was.
    auto point = [&](LPCTSTR name) {
        POINT pt{9, 9};
        return !reg.Read(name, pt) && pt.x == 9;
    };
    auto rect = [&](LPCTSTR name) {
        RECT rc{9, 9, 9, 9};
        return !reg.Read(name, rc) && rc.left == 9;
    };
    // Containers behave unlike the plain structs above: the array starts with one element, and a
    // failed read must leave it empty, not as it was.
    auto words = [&](LPCTSTR name) {
        CWordArray w;
        w.Add(1);
        return !reg.Read(name, w) && w.IsEmpty();
    };
    auto strings = [&](LPCTSTR name) {
        CStringArray a;
        return !reg.Read(name, a) && a.IsEmpty();
    };
    // The pointer must still be null after the refusal, so an object created before the failure
    // was noticed may not be handed out.
    auto item = [&](LPCTSTR name) {
        CObject* p = nullptr;
        return !reg.Read(name, p, RUNTIME_CLASS(CTestItem)) && p == nullptr;
    };
    auto objects = [&](LPCTSTR name) {
        CObList list;
        return !reg.Read(name, list) && list.IsEmpty();
    };
    // Both widths must be refused, 4 bytes for the int and 8 for the ULONGLONG, so a value fits
    // here just when its size is neither.
    auto number = [&](LPCTSTR name) {
        int n = 7;
        ULONGLONG big = 7;
        return !reg.Read(name, n) && n == 7 && !reg.Read(name, big) && big == 7;
    };
    // A value is paired with the readers that must refuse it, not with all of them. Short has four
    // bytes, the size of an int, so the number reader is not tried on it. CutName is also given to
    // the array readers: taken as a count, its bytes ask for 0x7FFF0001 elements.
    struct Expectation {
        const wchar_t* name;
        std::vector<std::function<bool(LPCTSTR)>> readers;
    } expectations[] = {
        {L"Empty", {point, rect, words, strings, item, objects, number}},
        {L"Short", {point, rect, words, strings, item, objects}},
        {L"ThreeDWords", {point, number}},
        {L"HugeCount", {point, rect, words, strings, item, objects, number}},
        {L"UnknownClass", {point, item, objects}},
        {L"OtherClass", {item}},
        {L"CutName", {item, objects, words, strings}},
        {L"TwiceListed", {objects}},
    };
    for (const Expectation& e : expectations) {
        for (size_t i = 0; i < e.readers.size(); ++i)
            EXPECT_TRUE(e.readers[i](e.name)) << CStringA(e.name).GetString() << " reader " << i;
    }

    // Without an expected class any registered class is read, and only such a class.
    CObject* pAny = nullptr;
    // The same bytes were refused above when CTestItem was expected, so the refusal came from the
    // class check and not from the data.
    ASSERT_TRUE(reg.Read(L"OtherClass", pAny));
    EXPECT_TRUE(pAny->IsKindOf(RUNTIME_CLASS(CTestOther)));
    delete pAny;
    pAny = nullptr;
    EXPECT_FALSE(reg.Read(L"UnknownClass", pAny));
    EXPECT_EQ(nullptr, pAny);

    // A zero-byte value: raw read succeeds with no buffer.
    BYTE* p = reinterpret_cast<BYTE*>(1);
    // The starting values, 1 for the pointer and 5 for the size, differ from the expected results,
    // so the checks show that both are overwritten.
    UINT nBytes = 5;
    EXPECT_TRUE(reg.Read(L"Empty", &p, &nBytes));
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0u, nBytes);
    EXPECT_FALSE(reg.Read(L"Missing", &p, &nBytes));
}

TEST_F(RegistryTest, FailedListReadFreesWhatItRead)
{
    // Two elements: a list holding a string array, then a cut class record.
    // The sanitizer build's leak check sees anything the failure leaves.
    PutRaw(L"Nested", {2,   0,   0xFF, 0xFF, 0,   0,   7,   0,   'C', 'O', 'b', 'L', 'i', 's', 't', 1,   0,   0xFF,
                       0xFF, 0,  0,    12,   0,   'C', 'S', 't', 'r', 'i', 'n', 'g', 'A', 'r', 'r', 'a', 'y', 0,
                       0,    0xFF, 0xFF});
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kSection));
    CObList list;
    // The bytes say: two elements; a CObList with schema 0 and one element; in it a CStringArray
    // with schema 0 and no strings; then a class tag with nothing after it. The first element is
    // thus complete when the second one fails, and the reader has to free a list together with the
    // array inside it.
    EXPECT_FALSE(reg.Read(L"Nested", list));
    EXPECT_TRUE(list.IsEmpty());

    // The plain object read leaves nothing behind either: the archive frees
    // the first element and the array it holds.
    CObList raw;
    // The cast selects the overload for a single object, so the list reads itself through its own
    // Serialize instead of the overload made for object lists.
    EXPECT_FALSE(reg.Read(L"Nested", static_cast<CObject&>(raw)));
    EXPECT_TRUE(raw.IsEmpty());
}

TEST_F(RegistryTest, StringsReadWhateverTheValueHolds)
{
    // Binary data without a terminator reads up to the value's end.
    const wchar_t text[] = {L'a', L'b'};
    PutRaw(L"NoZero", std::vector<BYTE>(reinterpret_cast<const BYTE*>(text), reinterpret_cast<const BYTE*>(text) + sizeof(text)));
    // Three bytes are less than one four-byte wchar_t, so there is no whole character and the read
    // succeeds with an empty string.
    PutRaw(L"Odd", {'x', 0, 0});
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kSection));
    CString str(L"old");
    EXPECT_TRUE(reg.Read(L"NoZero", str));
    EXPECT_EQ(CString(L"ab"), str);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), reg.GetLastType());
    EXPECT_TRUE(reg.Read(L"Odd", str));
    EXPECT_TRUE(str.IsEmpty());
    // Units that are no character read as the replacement character, so
    // that the text writes back and reads again the same.
    const std::uint32_t units[] = {0x0088646E, 0xD800, 0x41};
    // 0x0088646E lies above the last code point, 0x10FFFF, and 0xD800 is a surrogate, so both are
    // replaced, while 0x41 stays as the letter A.
    PutRaw(L"NoCharacters", std::vector<BYTE>(reinterpret_cast<const BYTE*>(units), reinterpret_cast<const BYTE*>(units) + sizeof(units)));
    ASSERT_TRUE(reg.Read(L"NoCharacters", str));
    EXPECT_EQ(CString(L"\uFFFD\uFFFDA"), str);
    CVizoRegistrySP spWrite;
    CVizoRegistry& writer = spWrite.Create(FALSE, FALSE);
    ASSERT_TRUE(writer.Open(kSection));
    ASSERT_TRUE(writer.Write(L"Again", str));
    CString again;
    ASSERT_TRUE(reg.Read(L"Again", again));
    EXPECT_EQ(str, again);
    // A failed string read empties its target, where a failed number read leaves the old value in
    // place.
    str = L"old";
    EXPECT_FALSE(reg.Read(L"Missing", str));
    EXPECT_TRUE(str.IsEmpty());
}

TEST_F(RegistryTest, NamesAndKeyTrees)
{
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(kSection));
    CStringArray names;
    // A fresh key has neither values nor sub-keys, and both questions answer FALSE in that case,
    // so FALSE here does not mean that the key is unusable.
    EXPECT_FALSE(reg.GetValueNames(names));
    EXPECT_FALSE(reg.GetSubKeyNames(names));
    ASSERT_TRUE(reg.Write(L"A", 1));
    ASSERT_TRUE(reg.Write(L"B", L"b"));
    EXPECT_TRUE(reg.GetValueNames(names));
    EXPECT_EQ(2, names.GetSize());
    EXPECT_TRUE(reg.ValueExists(L"B"));
    EXPECT_TRUE(reg.DeleteValue(L"B"));
    EXPECT_FALSE(reg.ValueExists(L"B"));

    // The path is relative to the open key, and the new key then becomes the current one. That is
    // why separate objects are opened on the test section below to add a sibling and to look at
    // the tree.
    ASSERT_TRUE(reg.CreateKey(L"One\\Two\\Three\\"));
    ASSERT_TRUE(reg.Write(L"Deep", 3));
    CVizoRegistrySP sp2;
    CVizoRegistry& reg2 = sp2.Create(FALSE, FALSE);
    ASSERT_TRUE(reg2.Open(kSection));
    ASSERT_TRUE(reg2.CreateKey(L"Other"));
    CVizoRegistrySP sp3;
    CVizoRegistry& top = sp3.Create(FALSE, FALSE);
    ASSERT_TRUE(top.Open(kSection));
    names.RemoveAll();
    EXPECT_TRUE(top.GetSubKeyNames(names));
    // The two names are One and Other. Two and Three lie deeper and are not counted, as the list
    // covers direct children.
    EXPECT_EQ(2, names.GetSize());
    EXPECT_TRUE(top.KeyExists(L"One\\Two\\"));

    // DeleteKey takes its path from the root key, while KeyExists looks below the open key, so the
    // same sub-key is named in two ways here.
    EXPECT_TRUE(top.DeleteKey(CString(kSection) + L"\\One"));  // three levels below it
    EXPECT_FALSE(top.KeyExists(L"One"));
    EXPECT_TRUE(top.KeyExists(L"Other"));
    EXPECT_FALSE(top.DeleteKey(CString(kSection) + L"\\Missing"));

    // An enumeration error (no key at all) is TRUE with no names for sub-keys.
    top.Close();
    names.RemoveAll();
    EXPECT_TRUE(top.GetSubKeyNames(names));
    EXPECT_EQ(0, names.GetSize());
    EXPECT_FALSE(top.GetValueNames(names));
    // Closing is final for the object: the key Software exists as a parent of the test section,
    // yet it cannot be opened through this object any more.
    EXPECT_FALSE(top.Open(L"Software"));
}

TEST_F(RegistryTest, ReadOnlyObjectsRefuseWrites)
{
    {
        CVizoRegistrySP sp;
        ASSERT_TRUE(sp.Create(FALSE, FALSE).CreateKey(kSection));
    }
    CVizoRegistrySP sp;
    CVizoRegistry& reg = sp.Create(FALSE, TRUE);
    ASSERT_TRUE(reg.Open(kSection));
    ASSERT_FALSE(reg.ValueExists(L"X"));
    // The lookup of a missing value leaves a result code behind. The refused calls below must not
    // change it, which shows that they return before they reach the registry.
    const LONG result = reg.GetLastResult();
    EXPECT_FALSE(reg.Write(L"X", 1));
    EXPECT_FALSE(reg.Write(L"X", L"text"));
    EXPECT_FALSE(reg.Write(L"X", POINT{1, 2}));
    EXPECT_FALSE(reg.CreateKey(L"Sub"));
    EXPECT_FALSE(reg.DeleteKey(kSection));
    EXPECT_EQ(result, reg.GetLastResult());
    EXPECT_EQ(0u, reg.GetLastType());
    EXPECT_TRUE(reg.KeyExists(L""));
}

TEST_F(RegistryTest, HolderCreatesOnceAndOnlyRegistryClasses)
{
    CVizoRegistrySP sp;
    CVizoRegistry& first = sp.Create(FALSE, TRUE);
    // The arguments differ from the first call on purpose. The holder already has its object and
    // returns it unchanged, so it stays read-only, not admin and under the current user.
    CVizoRegistry& second = sp.Create(TRUE, FALSE);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.IsAdmin());
    EXPECT_EQ(HKEY_CURRENT_USER, second.GetCurrentKey());

    // CTestItem can be created from its runtime class but is no registry class, so it is refused;
    // CCountingRegistry derives from CVizoRegistry and is accepted.
    EXPECT_FALSE(CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CTestItem)));
    ASSERT_TRUE(CVizoRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CCountingRegistry)));
    CVizoRegistrySP custom;
    EXPECT_TRUE(custom.Create(TRUE, FALSE).IsKindOf(RUNTIME_CLASS(CCountingRegistry)));
    // The first call on this holder asked for admin and so chose the local machine root. Passing
    // FALSE now has no effect, because the object already exists.
    EXPECT_EQ(HKEY_LOCAL_MACHINE, custom.Create(FALSE, FALSE).GetCurrentKey());
}
