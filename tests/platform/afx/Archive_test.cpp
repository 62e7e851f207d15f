/*
 * Checks the archive's byte format and its behaviour on damaged input by storing values, objects
 * and collections into byte vectors, comparing those with literal bytes and reading them back.
 * Store and Load run a callback over an archive on a memory file, and LoadCause turns a thrown
 * archive exception into its cause so that a refusal can be compared like a value. The
 * serializable classes at the top supply links, cycles, schema versions, a foreign class and deep
 * nesting. Objects read from an archive belong to the test that read them, and the shared set of
 * live shapes shows whether a failed load left any behind.
 */
#include "Archive.h"
#include "Collections.h"
#include "MemFile.h"
#include "OleDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// A small object graph: shapes in a group; a group may hold itself or a
// shape twice (references), and a "next" link may close a cycle.
class CShape : public CObject {
    DECLARE_SERIAL(CShape)
public:
    CShape() { Live().insert(this); }
    explicit CShape(int n, const wchar_t* name) : m_n(n), m_name(name) { Live().insert(this); }
    ~CShape() override { Live().erase(this); }
    // Every shape in existence, so that a test can free what a damaged
    // archive left half-linked.
    static std::set<CShape*>& Live()
    {
        // Built on the first call, so the set exists before the first shape enters itself,
        // whatever the order of static initialisation.
        static std::set<CShape*> live;
        return live;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n << m_name;
            // Goes through the archive's object operator, so a link to a shape already stored
            // becomes an index. That is what ends a cycle; writing the linked shape's fields
            // directly would recurse for ever.
            ar << m_pNext;
        } else {
            ar >> m_n >> m_name;
            // The pointer read may be to a shape whose own Serialize is still running, as in a
            // cycle, so nothing may be read through it here.
            ar >> m_pNext;
        }
    }
    int m_n = 0;
    CString m_name;
    CShape* m_pNext = nullptr;  // not owned
};
IMPLEMENT_SERIAL(CShape, CObject, 1)

class CCircle : public CShape {
    DECLARE_SERIAL(CCircle)
public:
    void Serialize(CArchive& ar) override
    {
        // The base part comes first on both sides. It ends with m_pNext, so a shape stored for the
        // first time through that link lies in the stream before this circle's radius.
        CShape::Serialize(ar);
        if (ar.IsStoring())
            ar << m_radius;
        else
            ar >> m_radius;
    }
    double m_radius = 0;
};
IMPLEMENT_SERIAL(CCircle, CShape, 1)

// Reads schema 1 and 2; stores 2.
class CVersioned : public CObject {
    DECLARE_SERIAL(CVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_a << m_b;
        } else {
            // The schema must be known before the fields are read, because it decides whether m_b
            // is in the stream at all. For a schema 1 record m_b keeps its 0.
            m_nLoadedSchema = ar.GetObjectSchema();
            ar >> m_a;
            if (m_nLoadedSchema >= 2)
                ar >> m_b;
        }
    }
    int m_a = 0, m_b = 0;
    UINT m_nLoadedSchema = 0;
};
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Not derived from CShape: must never be created where a shape is expected.
class CIntruder : public CObject {
    DECLARE_SERIAL(CIntruder)
public:
    CIntruder() { ++s_nCreated; }
    ~CIntruder() override { --s_nCreated; }
    // Counts the intruders alive, since the destructor takes one off again.
    static int s_nCreated;
};
int CIntruder::s_nCreated = 0;
IMPLEMENT_SERIAL(CIntruder, CObject, 1)

class CDynOnly : public CObject {
    // Creatable from its runtime class but not declared serial, which is the difference the class
    // check of the archive is tested on.
    DECLARE_DYNCREATE(CDynOnly)
};
IMPLEMENT_DYNCREATE(CDynOnly, CObject)

// Deep nesting: a chain whose Serialize recurses into the next link.
class CChain : public CObject {
    DECLARE_SERIAL(CChain)
public:
    // A link owns its child, so deleting the first link frees the whole chain, one nested
    // destructor call for each level.
    ~CChain() override { delete m_pChild; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_pChild;
        else
            ar >> m_pChild;
    }
    CChain* m_pChild = nullptr;
};
IMPLEMENT_SERIAL(CChain, CObject, 1)

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The archive buffers what it is given. Closing it inside this scope puts all bytes into
        // the file before the length is taken below.
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const auto n = static_cast<size_t>(file.GetLength());
    // Detach passes the file's memory to the caller, so it is copied into the vector and then
    // freed here.
    BYTE* p = file.Detach();
    std::vector<BYTE> bytes(p, p + n);
    std::free(p);
    return bytes;
}

// Taking the bytes by value keeps them alive, and apart from the caller's copy, for as long as the
// file and the archive use them. Whatever read throws passes through to the caller.
void Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Runs read on the bytes and returns the archive exception's cause, or -1.
int LoadCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    // Only archive exceptions are turned into a value; any other one escapes and fails the test.
    // The exception is thrown as a pointer, so the cause is copied out before Delete ends it.
    try {
        Load(bytes, read);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(CArchive, PrimitivesAreLittleEndianWithFixedSizes)
{
    const auto bytes = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0x11) << static_cast<WORD>(0x2233) << static_cast<DWORD>(0x44556677)
           << static_cast<LONG>(-2) << static_cast<ULONGLONG>(0x0102030405060708ull) << true << 1.5 << 0.25f
           << L'\u00E9';
    });
    // -2 is stored as FE FF FF FF, the bool takes one byte, 1.5 is 0x3FF8000000000000 and 0.25f is
    // 0x3E800000, each low byte first. The wide character takes two bytes whatever the size of
    // wchar_t, which makes 34 bytes in all.
    const std::vector<BYTE> expected = {0x11, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44, 0xFE, 0xFF, 0xFF, 0xFF,
                                        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x01,
                                        0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0x80, 0x3E, 0xE9, 0x00};
    EXPECT_EQ(bytes, expected);
    Load(bytes, [](CArchive& ar) {
        BYTE b;
        WORD w;
        DWORD dw;
        LONG l;
        ULONGLONG q;
        bool f;
        double d;
        float fl;
        wchar_t ch;
        ar >> b >> w >> dw >> l >> q >> f >> d >> fl >> ch;
        EXPECT_EQ(b, 0x11);
        EXPECT_EQ(w, 0x2233);
        EXPECT_EQ(dw, 0x44556677u);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(q, 0x0102030405060708ull);
        EXPECT_TRUE(f);
        EXPECT_EQ(d, 1.5);
        EXPECT_EQ(fl, 0.25f);
        EXPECT_EQ(ch, L'\u00E9');
    });
}

TEST(CArchive, CountEncodingEscapes)
{
    struct Case {
        DWORD_PTR count;
        std::vector<BYTE> bytes;
    };
    // A count up to 0xFFFE is one word. The word 0xFFFF is the escape to 32 bits, so 0xFFFF itself
    // already needs six bytes; the 32-bit value 0xFFFFFFFF is in turn the escape to 64 bits, so
    // that count takes 2 + 4 + 8 = 14 bytes.
    const Case cases[] = {
        {0, {0, 0}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
        {0xFFFFFFFFull, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(bytes, c.bytes) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), c.count); });
    }
}

TEST(CArchive, StringLengthPrefixesAndUnicodeMarker)
{
    struct Case {
        size_t length;
        std::vector<BYTE> prefix;  // after the 0xFF 0xFE 0xFF marker
    };
    // Lengths up to 254 take one byte, and 0xFF leads on to a word. The word 0xFFFE cannot be a
    // length because after 0xFF it is the Unicode marker itself, so a length of 0xFFFE goes on
    // through the word 0xFFFF to 32 bits.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        const CString s(L'x', static_cast<int>(c.length));
        const auto bytes = Store([&](CArchive& ar) { ar << s; });
        std::vector<BYTE> expected = {0xFF, 0xFE, 0xFF};
        expected.insert(expected.end(), c.prefix.begin(), c.prefix.end());
        // Each character here takes two bytes after the prefix. This has to stop the test on a
        // mismatch, because the comparison below reads as many bytes as expected holds.
        ASSERT_EQ(bytes.size(), expected.size() + 2 * c.length) << c.length;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin())) << c.length;
        Load(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back.GetLength(), static_cast<int>(c.length));
        });
    }
    // Narrow strings carry no marker.
    EXPECT_EQ(Store([](CArchive& ar) { ar << CStringA("ab"); }), (std::vector<BYTE>{2, 'a', 'b'}));
}

TEST(CArchive, NonBmpCharactersTravelAsSurrogatePairs)
{
    const CString s(L"a\U0001F600\u00E9");
    const auto bytes = Store([&](CArchive& ar) { ar << s; });
    // The length 4 counts UTF-16 units, not characters. U+1F600 less 0x10000 is 0xF600; its upper
    // ten bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00, stored as 3D D8 00 DE.
    const std::vector<BYTE> expected = {0xFF, 0xFE, 0xFF, 4, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0xE9, 0x00};
    EXPECT_EQ(bytes, expected);
    Load(bytes, [&](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_EQ(back, s);
    });
    // A narrow reader gets UTF-8; a lone surrogate becomes U+FFFD.
    Load(bytes, [](CArchive& ar) {
        CStringA back;
        ar >> back;
        EXPECT_STREQ(back.GetString(), "a\xF0\x9F\x98\x80\xC3\xA9");
    });
    // The unit 0xD83D is a high half followed by 'z' instead of a low half. Only the half is
    // replaced; the 'z' after it must be kept.
    Load({0xFF, 0xFE, 0xFF, 2, 0x3D, 0xD8, 'z', 0}, [](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_EQ(back, CString(L"\uFFFDz"));
    });
    // A narrow string read into a wide one: UTF-8 when valid, else ANSI.
    Load({3, 'a', 0xC3, 0xA9, 2, 'b', 0xE9}, [](CArchive& ar) {
        // In the first string C3 A9 is valid UTF-8 for one character. In the second a lone E9 is
        // not, so it is taken as an ANSI byte.
        CString a, b;
        ar >> a >> b;
        EXPECT_EQ(a, CString(L"aé"));
        EXPECT_EQ(b, CString(L"bé"));
    });
}

TEST(CArchive, ObjectGraphRoundTripsByClassNameWithReferences)
{
    auto* pA = new CShape(1, L"first");
    auto* pB = new CCircle;
    pB->m_n = 2;
    pB->m_name = L"circle";
    pB->m_radius = 2.5;
    // Storing the first shape stores the circle too, through this link. The list's own entry for
    // the circle is then a reference, like the second entry for the first shape.
    pA->m_pNext = pB;
    pB->m_pNext = pA;  // a cycle
    CObList list;
    list.AddTail(pA);
    list.AddTail(pB);
    list.AddTail(pA);  // the same object twice
    list.AddTail(static_cast<CObject*>(nullptr));
    const auto bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    delete pA;
    delete pB;

    // Class records: new-class tag, schema, name; then references.
    const std::vector<BYTE> head = {4, 0, 0xFF, 0xFF, 1, 0, 6, 0, 'C', 'S', 'h', 'a', 'p', 'e'};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 4);
    POSITION pos = back.GetHeadPosition();
    CObject* p0 = back.GetNext(pos);
    CObject* p1 = back.GetNext(pos);
    CObject* p2 = back.GetNext(pos);
    CObject* p3 = back.GetNext(pos);
    ASSERT_TRUE(p0->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(p0->IsKindOf(RUNTIME_CLASS(CCircle)));
    ASSERT_TRUE(p1->IsKindOf(RUNTIME_CLASS(CCircle)));
    // Both entries must give the same pointer: a reference yields the object already read, not a
    // copy of it.
    EXPECT_EQ(p0, p2);
    EXPECT_EQ(p3, nullptr);
    auto* a = static_cast<CShape*>(p0);
    auto* b = static_cast<CCircle*>(p1);
    EXPECT_EQ(a->m_name, CString(L"first"));
    EXPECT_EQ(b->m_radius, 2.5);
    EXPECT_EQ(a->m_pNext, b);
    EXPECT_EQ(b->m_pNext, a);
    // Two deletes free everything, since p2 is the same object as p0 and a shape does not delete
    // its m_pNext.
    delete a;
    delete b;
}

TEST(CArchive, BigIndexesUseTheEscape)
{
    // 0x7FFF objects make the next index need the 32-bit form.
    std::vector<std::unique_ptr<CShape>> shapes;
    // The class takes index 1 and the shapes take 2 to 0x8000. The short form ends below 0x7FFF,
    // because that word is the escape and the top bit of a word marks a class reference.
    for (int i = 0; i < 0x7FFF; ++i)
        shapes.push_back(std::make_unique<CShape>(i, L""));
    const auto bytes = Store([&](CArchive& ar) {
        for (auto& s : shapes)
            ar << s.get();
        ar << shapes.back().get();  // index 0x8000 (class is 1): escaped
        ar << shapes[0].get();      // index 2: short
        CCircle circle;
        // The circle's class takes index 0x8001 and the circle 0x8002, so the second write below
        // is an escaped reference as well.
        ar << &circle;  // new class after 0x7FFF entries
        ar << &circle;
    });
    Load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> loaded;
        for (int i = 0; i < 0x7FFF; ++i)
            loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CShape)));
        // The pointers that come from references are only compared. The unique pointers already
        // own these objects, and wrapping one again would free it twice.
        EXPECT_EQ(ar.ReadObject(nullptr), loaded.back().get());
        EXPECT_EQ(ar.ReadObject(nullptr), loaded.front().get());
        std::unique_ptr<CObject> circle(ar.ReadObject(RUNTIME_CLASS(CShape)));
        EXPECT_TRUE(circle->IsKindOf(RUNTIME_CLASS(CCircle)));
        EXPECT_EQ(ar.ReadObject(nullptr), circle.get());
        EXPECT_EQ(static_cast<CShape*>(loaded[100].get())->m_n, 100);
    });
}

// A writer that writes each object once may skip the map of written
// objects: the indexes, the class references after the 0x7FFF escape and
// large writes between small ones come out as in the ordinary archive.
TEST(CArchive, ObjectsWrittenOnceAndLargeWritesKeepTheBytes)
{
    std::vector<std::unique_ptr<CShape>> shapes;
    for (int i = 0; i < 0x8001; ++i)
        shapes.push_back(std::make_unique<CShape>(i, L"s"));
    std::vector<BYTE> big(10000);
    // The pattern repeats after 256 bytes, as 7 is odd, so bytes lost, doubled or moved by less
    // than that show in the comparison.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    // Every shape has a null m_pNext and is stored once, as is the circle, so the promise made
    // with bOnce holds and both runs may be compared byte for byte.
    auto write = [&](bool bOnce) {
        return Store([&](CArchive& ar) {
            ar.SetObjectsWrittenOnce(bOnce);
            ar << 1;
            for (size_t i = 0; i < shapes.size(); ++i) {
                ar << shapes[i].get();
                if (i == 10)
                    ar.Write(big.data(), static_cast<UINT>(big.size())); // past the buffer
            }
            CCircle circle;
            ar << &circle;
            ar << 2;
        });
    };
    const std::vector<BYTE> ordinary = write(false);
    EXPECT_TRUE(write(true) == ordinary);
    Load(ordinary, [&](CArchive& ar) {
        int n = 0;
        ar >> n;
        EXPECT_EQ(n, 1);
        std::vector<std::unique_ptr<CObject>> loaded;
        for (size_t i = 0; i < shapes.size(); ++i) {
            loaded.emplace_back(ar.ReadObject(RUNTIME_CLASS(CShape)));
            if (i == 10) {
                std::vector<BYTE> back(big.size());
                // The raw block has no tag or length of its own, so it must be read at the same
                // place in the sequence and with the same size as it was written.
                ar.EnsureRead(back.data(), back.size());
                EXPECT_TRUE(back == big);
            }
        }
        std::unique_ptr<CObject> circle(ar.ReadObject(RUNTIME_CLASS(CShape)));
        EXPECT_TRUE(circle->IsKindOf(RUNTIME_CLASS(CCircle)));
        ar >> n;
        EXPECT_EQ(n, 2);
        EXPECT_EQ(static_cast<CShape*>(loaded[0x8000].get())->m_n, 0x8000);
    });
}

TEST(CArchive, VersionableSchemaIsReportedAndFixedSchemaMustMatch)
{
    // A schema-1 record of CVersioned (versionable): accepted, schema told.
    const std::vector<BYTE> v1 = {0xFF, 0xFF, 1, 0, 10, 0, 'C', 'V', 'e', 'r', 's', 'i', 'o', 'n', 'e', 'd', 7, 0, 0, 0};
    Load(v1, [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CVersioned)));
        auto* v = static_cast<CVersioned*>(p.get());
        EXPECT_EQ(v->m_nLoadedSchema, 1u);
        EXPECT_EQ(v->m_a, 7);
        // The schema is told only while an object is being read; afterwards the archive answers
        // -1.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    });
    // CShape has the fixed schema 1: a record claiming schema 2 is refused.
    std::vector<BYTE> bad = {0xFF, 0xFF, 2, 0, 6, 0, 'C', 'S', 'h', 'a', 'p', 'e', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(LoadCause(bad, [](CArchive& ar) { ar.ReadObject(nullptr); }), CArchiveException::badSchema);
}

TEST(CArchive, RefusesClassesOutsideTheExpectedBase)
{
    CIntruder intruder;
    const auto bytes = Store([&](CArchive& ar) { ar << &intruder; });
    // The intruder above is counted too, so the later check compares with this value and not with
    // zero.
    const int before = CIntruder::s_nCreated;
    EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CShape)); }), CArchiveException::badClass);
    EXPECT_EQ(CIntruder::s_nCreated, before);  // never constructed
    // The typed extraction operator checks the same way.
    EXPECT_EQ(LoadCause(bytes,
                        [](CArchive& ar) {
                            CShape* p = nullptr;
                            ar >> p;
                        }),
              CArchiveException::badClass);
    // The factory for names from other outside data checks the same way.
    EXPECT_EQ(AfxCreateObjectOfBase(L"CIntruder", RUNTIME_CLASS(CShape)), nullptr);
    // An unknown name gives null just as a class outside the base does. The archive reports the
    // same two cases by an exception instead.
    EXPECT_EQ(AfxCreateObjectOfBase(L"CNoSuchClass", RUNTIME_CLASS(CObject)), nullptr);
    std::unique_ptr<CObject> circle(AfxCreateObjectOfBase(L"CCircle", RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle && circle->IsKindOf(RUNTIME_CLASS(CCircle)));
    // A class that is only dynamically creatable is not serializable.
    const std::vector<BYTE> dyn = {0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 'C', 'D', 'y', 'n', 'O', 'n', 'l', 'y'};
    EXPECT_EQ(LoadCause(dyn, [](CArchive& ar) { ar.ReadObject(nullptr); }), CArchiveException::badClass);
    // A back reference to an object of the wrong class is refused too.
    CShape shape;
    const auto twice = Store([&](CArchive& ar) {
        ar << &intruder;
        ar << &shape;
        ar << &intruder;
    });
    // The first read names no expected class, so the intruder is accepted and entered in the
    // archive's table. The third record is only a reference to it, which must still be checked
    // against the class this read expects.
    Load(twice, [](CArchive& ar) {
        std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
        std::unique_ptr<CObject> b(ar.ReadObject(RUNTIME_CLASS(CShape)));
        try {
            ar.ReadObject(RUNTIME_CLASS(CShape));
            ADD_FAILURE() << "wrong class accepted";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::badClass);
            e->Delete();
        }
    });
}

TEST(CArchive, MaliciousAndTruncatedDataFailCleanly)
{
    CShape shape(5, L"name");
    CCircle circle;
    shape.m_pNext = &circle;
    const auto good = Store([&](CArchive& ar) { ar << &shape; });
    // Frees the linked circle before the shape that points to it, since a shape does not own its
    // link and both come from the one read.
    const auto readShape = [](CArchive& ar) {
        std::unique_ptr<CObject> p(ar.ReadObject(RUNTIME_CLASS(CShape)));
        if (p)
            delete static_cast<CShape*>(p.get())->m_pNext;
    };
    // The intact bytes have to load first; otherwise the failures of the shortened copies below
    // would prove nothing about truncation.
    ASSERT_EQ(LoadCause(good, readShape), -1);
    // Every truncation is a clean end-of-file (or a bad class name when the
    // cut shortens it), never a crash.
    for (size_t n = 0; n < good.size(); ++n) {
        const std::vector<BYTE> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        const int cause = LoadCause(cut, readShape);
        EXPECT_TRUE(cause == CArchiveException::endOfFile || cause == CArchiveException::badClass) << n << " " << cause;
    }
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int cause;
    };
    // In the index cases 0x0005 is an object index and 0x8001 is class index 1 by its top bit. The
    // word 0x7FFF leads on to 32 bits, where the top bit again marks a class: 0x80000009 is class
    // 9 and 0x00000009 object 9. In the last case a complete empty shape takes class index 1 and
    // object index 2, and the reference 1 after it names the class.
    const Case cases[] = {
        {"unknown class", {0xFF, 0xFF, 1, 0, 3, 0, 'C', 'N', 'o'}, CArchiveException::badClass},
        {"class name too long", {0xFF, 0xFF, 1, 0, 0xFF, 0x00}, CArchiveException::badClass},
        {"class name empty", {0xFF, 0xFF, 1, 0, 0, 0}, CArchiveException::badClass},
        {"class name with odd bytes", {0xFF, 0xFF, 1, 0, 3, 0, 'C', 0, 'x'}, CArchiveException::badClass},
        {"object index never defined", {0x05, 0x00}, CArchiveException::badIndex},
        {"class index never defined", {0x01, 0x80}, CArchiveException::badIndex},
        {"big class index never defined", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        {"big object index never defined", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x00}, CArchiveException::badIndex},
        {"object index names a class",
         {0xFF, 0xFF, 1, 0, 6, 0, 'C', 'S', 'h', 'a', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00},
         CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        const int cause = LoadCause(c.bytes, [](CArchive& ar) {
            // Two reads are needed for the last case, where the first object is good and the
            // second record is the bad one. In the other cases the first read already throws.
            std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
            std::unique_ptr<CObject> second(ar.ReadObject(nullptr));
            // If both reads gave the same object, two owners would free it twice, so one lets go.
            if (second == first)
                second.release();
        });
        EXPECT_EQ(cause, c.cause) << c.name;
    }
    // Huge string lengths and counts are refused before any allocation.
    EXPECT_EQ(LoadCause({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                        [](CArchive& ar) {
                            // After the marker the length goes through both escapes to 0x7FFFFFFF,
                            // and no text follows it.
                            CString s;
                            ar >> s;
                        }),
              CArchiveException::endOfFile);
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
                        [](CArchive& ar) {
                            CStringArray a;
                            a.Serialize(ar);
                        }),
              CArchiveException::endOfFile);
    // The count promises 16 items of four bytes, 64 in all, and only two bytes follow.
    EXPECT_EQ(LoadCause({0x10, 0x00, 1, 2},
                        [](CArchive& ar) {
                            CDWordArray a;
                            a.Serialize(ar);
                        }),
              CArchiveException::endOfFile);
}

// A damaged object list, array or map frees the objects it had read when
// the read fails, whether the collection is read as an object or read in
// place; an object the stream holds twice is freed once.
TEST(CArchive, DamagedCollectionsFreeWhatTheyRead)
{
    CShape a(1, L"a"), b(2, L"b"), c(3, L"c");
    // The nested list makes a and b reachable only through inner, so freeing what the outer list
    // read has to go down a level. Its second entry refers to a again, which tests that a shape
    // held in two lists is freed once.
    CObList list, inner;
    inner.AddTail(&a);
    inner.AddTail(&b);
    list.AddTail(&inner);
    list.AddTail(&a); // a reference to an object read before
    list.AddTail(&c);
    CObArray array;
    array.Add(&a);
    array.Add(&b);
    array.Add(&a);
    array.Add(&c);
    CMapStringToOb byName;
    byName.SetAt(L"a", &a);
    byName.SetAt(L"b", &b);
    byName.SetAt(L"c", &c);
    CMapWordToOb byWord;
    byWord.SetAt(1, &a);
    byWord.SetAt(2, &b);
    byWord.SetAt(3, &c);

    struct Case {
        const char* name;
        CObject* stored;
        bool inPlace; // read by the collection's own Serialize, not as an object
    };
    const Case cases[] = {
        {"nested lists as an object", &list, false}, {"nested lists in place", &list, true},
        {"array as an object", &array, false},      {"array in place", &array, true},
        {"string map as an object", &byName, false}, {"string map in place", &byName, true},
        {"word map as an object", &byWord, false},  {"word map in place", &byWord, true},
    };
    // Includes the three shapes above, which are only stored. After each failed load the number
    // must be the same again: a higher one means a shape was left behind.
    const std::size_t before = CShape::Live().size();
    for (const Case& k : cases) {
        const auto good = Store([&](CArchive& ar) {
            if (k.inPlace)
                k.stored->Serialize(ar);
            else
                ar << k.stored;
        });
        // Cut inside the last shape's name: everything before it was read.
        const std::vector<BYTE> cut(good.begin(), good.end() - 2);
        CObject* kept = nullptr;
        // An empty collection of the same class as the stored one. Only the in-place cases read
        // into it.
        std::unique_ptr<CObject> target(k.stored->GetRuntimeClass()->CreateObject());
        // A stored shape here ends with the two-byte null tag of its m_pNext, so the read fails
        // within the last shape, when the ones before it exist already.
        EXPECT_EQ(LoadCause(cut,
                            [&](CArchive& ar) {
                                if (k.inPlace)
                                    target->Serialize(ar);
                                else
                                    kept = ar.ReadObject(nullptr);
                            }),
                  CArchiveException::endOfFile)
            << k.name;
        EXPECT_EQ(kept, nullptr) << k.name;
        EXPECT_EQ(CShape::Live().size(), before) << k.name;
        // Since the shapes read are freed, the collection read in place must end up empty too; an
        // entry left in it would point to a freed shape.
        if (auto* l = DYNAMIC_DOWNCAST(CObList, target.get())) {
            EXPECT_EQ(l->GetCount(), 0) << k.name;
        }
        if (auto* m = DYNAMIC_DOWNCAST(CMapStringToOb, target.get())) {
            EXPECT_EQ(m->GetCount(), 0) << k.name;
        }
        if (auto* m = DYNAMIC_DOWNCAST(CMapWordToOb, target.get())) {
            EXPECT_EQ(m->GetCount(), 0) << k.name;
        }
        if (auto* r = DYNAMIC_DOWNCAST(CObArray, target.get())) {
            EXPECT_EQ(r->GetSize(), 0) << k.name;
        }
    }
}

// A reader that takes each object it reads and frees it (as a paste's
// validation does) must not be handed that object again by a reference:
// the reference is refused before anything touches the freed object.
TEST(CArchive, ObjectsTakenByTheReaderAreNeverHandedOutAgain)
{
    CShape a(1, L"a");
    a.m_pNext = &a; // a reference back to itself inside its own record
    const auto bytes = Store([&](CArchive& ar) {
        ar << static_cast<CObject*>(&a);
        ar << static_cast<CObject*>(&a); // then a reference to it
    });
    const std::size_t before = CShape::Live().size();
    EXPECT_EQ(LoadCause(bytes,
                        [&](CArchive& ar) {
                            // The mark notes how far the archive's table of loaded objects reaches
                            // before the read, so that exactly the objects added after it can be
                            // dropped.
                            const size_t nMark = ar.GetLoadMark();
                            std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CShape)));
                            ASSERT_NE(first, nullptr);
                            EXPECT_EQ(static_cast<CShape*>(first.get())->m_pNext, first.get());
                            // Must come before the shape is freed. Otherwise the table would still
                            // hold its address, and the second record, a reference to it, would
                            // hand out a dangling pointer.
                            ar.ForgetLoadedSince(nMark);
                            first.reset();
                            ar.ReadObject(RUNTIME_CLASS(CShape));
                        }),
              CArchiveException::badIndex);
    EXPECT_EQ(CShape::Live().size(), before);
}

TEST(CArchive, DeepNestingIsBounded)
{
    // Each level is a 2-byte reference to the already known class.
    std::vector<BYTE> bytes = {0xFF, 0xFF, 1, 0, 6, 0, 'C', 'C', 'h', 'a', 'i', 'n'};
    // The bytes 01 80 are the word 0x8001, class index 1, so every two bytes open one more link
    // inside the one before. Without a limit 100000 levels would mean as many nested Serialize
    // calls on the stack.
    for (int i = 0; i < 100000; ++i) {
        bytes.push_back(0x01);
        bytes.push_back(0x80);
    }
    EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::badIndex);

    // A reasonable depth loads.
    CChain root;
    // The root lives on the stack and owns the 500 links made here, which go with it at the end of
    // the test.
    CChain* p = &root;
    for (int i = 0; i < 500; ++i)
        p = p->m_pChild = new CChain;
    const auto ok = Store([&](CArchive& ar) { ar << &root; });
    Load(ok, [](CArchive& ar) {
        std::unique_ptr<CObject> back(ar.ReadObject(RUNTIME_CLASS(CChain)));
        int depth = 0;
        // Counts links, not objects: a chain of 501 objects gives 500.
        for (auto* c = static_cast<CChain*>(back.get()); c->m_pChild; c = c->m_pChild)
            ++depth;
        EXPECT_EQ(depth, 500);
    });
}

TEST(CArchive, CollectionsAndDatesRoundTrip)
{
    CStringArray strings;
    strings.Add(L"one");
    strings.Add(L"\U0001F600");
    CStringList stringList;
    stringList.AddTail(L"x");
    CByteArray bytesArray;
    bytesArray.Add(1);
    bytesArray.Add(255);
    CWordArray words;
    words.Add(0xBEEF);
    CDWordArray dwords;
    dwords.Add(0xDEADBEEF);
    CList<int> ints;
    ints.AddTail(-7);
    CMap<UINT, UINT, int, int> map;
    // The keys are multiples of 7 from 0 to 273, each with its factor as the value, so the lookup
    // of 35 below must give 5.
    for (UINT i = 0; i < 40; ++i)
        map.SetAt(i * 7, static_cast<int>(i));
    CMapStringToString names;
    names.SetAt(L"k", L"v");
    const COleDateTime date(2024, 2, 29, 13, 5, 9);
    const COleDateTimeSpan span(1, 2, 3, 4);
    // Serialize called directly writes contents without a class record, so nothing in the stream
    // tells which collection comes next. The loading side must use the same types in the same
    // order.
    const auto bytes = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        stringList.Serialize(ar);
        bytesArray.Serialize(ar);
        words.Serialize(ar);
        dwords.Serialize(ar);
        ints.Serialize(ar);
        map.Serialize(ar);
        names.Serialize(ar);
        ar << date << span;
    });
    Load(bytes, [&](CArchive& ar) {
        CStringArray s2;
        CStringList l2;
        CByteArray b2;
        CWordArray w2;
        CDWordArray d2;
        CList<int> i2;
        CMap<UINT, UINT, int, int> m2;
        CMapStringToString n2;
        COleDateTime date2;
        COleDateTimeSpan span2;
        s2.Serialize(ar);
        l2.Serialize(ar);
        b2.Serialize(ar);
        w2.Serialize(ar);
        d2.Serialize(ar);
        i2.Serialize(ar);
        m2.Serialize(ar);
        n2.Serialize(ar);
        ar >> date2 >> span2;
        ASSERT_EQ(s2.GetSize(), 2);
        EXPECT_EQ(s2[1], CString(L"\U0001F600"));
        EXPECT_EQ(l2.GetHead(), CString(L"x"));
        EXPECT_EQ(b2[1], 255);
        EXPECT_EQ(w2[0], 0xBEEF);
        EXPECT_EQ(d2[0], 0xDEADBEEFu);
        EXPECT_EQ(i2.GetHead(), -7);
        EXPECT_EQ(m2.GetCount(), 40);
        int v = 0;
        EXPECT_TRUE(m2.Lookup(35, v));
        EXPECT_EQ(v, 5);
        CString value;
        EXPECT_TRUE(n2.Lookup(L"k", value));
        EXPECT_EQ(value, CString(L"v"));
        EXPECT_EQ(date2, date);
        EXPECT_EQ(span2, span);
    });
}

TEST(CArchive, LoadingReturnsUnreadBytesToTheFile)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 1 << 2;
    }
    // The archive's destructor has flushed its eight bytes by now, so the tail lands right behind
    // them and the file is 12 bytes long.
    file.Write("tail", 4);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        int a;
        ar >> a;
        // The archive has read ahead of the one value taken. Closing moves the file back over the
        // unread part, so the position is 4, just after the first integer.
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
}

} // namespace

namespace {

// Loads shapes (and only shapes) the way a document would, keeping every
// object it got so that the test can free them whatever happened.
void LoadShapes(CArchive& ar, std::set<CShape*>& owned)
{
    const DWORD_PTR n = ar.ReadCount();
    ar.CheckCount(n, 2);
    for (DWORD_PTR i = 0; i < n; ++i) {
        auto* p = static_cast<CShape*>(ar.ReadObject(RUNTIME_CLASS(CShape)));
        // Follows the links and enters each shape once. The walk ends at null or at a shape
        // already in the set, which is what stops it on a cycle or on a shape that an earlier
        // entry reached.
        for (; p != nullptr && owned.insert(p).second; p = p->m_pNext) {
        }
        CString label;
        ar >> label;
    }
}

TEST(CArchive, RandomlyDamagedArchivesNeverCrash)
{
    std::vector<std::unique_ptr<CShape>> shapes;
    for (int i = 0; i < 6; ++i) {
        if (i % 2)
            shapes.push_back(std::make_unique<CCircle>());
        else
            shapes.push_back(std::make_unique<CShape>(i, i == 2 ? L"\U0001F600 long name" : L"s"));
    }
    // Shape i links to (3i + 1) mod 6: 0, 2 and 4 go to 1, while 1 and 3 go to 4. Shapes 1 and 4
    // thus form a cycle, and the last shape keeps a null link.
    for (size_t i = 0; i + 1 < shapes.size(); ++i)
        shapes[i]->m_pNext = shapes[(i * 3 + 1) % shapes.size()].get();
    const auto good = Store([&](CArchive& ar) {
        ar.WriteCount(shapes.size());
        for (auto& s : shapes) {
            ar << s.get();
            ar << CString(L"label");
        }
    });
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(12345);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<BYTE> bytes = good;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            const size_t at = random() % bytes.size();
            // About a third of the changed bytes become 0xFF, the byte that new-class tags and the
            // escapes of counts and string lengths are made of.
            bytes[at] = static_cast<BYTE>(random() % 3 == 0 ? 0xFF : random());
        }
        if (random() % 5 == 0)
            bytes.resize(random() % bytes.size());
        std::set<CShape*> owned;
        // A copy, not a reference, because loading changes the live set. It holds the six shapes
        // of this test, which must not be freed with those of the round.
        const std::set<CShape*> before = CShape::Live();
        try {
            Load(bytes, [&](CArchive& ar) { LoadShapes(ar, owned); });
            ++loaded;
        } catch (CArchiveException* e) {
            e->Delete();
            ++refused;
        }
        // Shapes referenced only by a shape that failed to load are not
        // reachable from the result: free every shape the round created.
        std::vector<CShape*> created;
        // The shapes are gathered first and deleted afterwards, because the destructor erases from
        // the very set this loop walks through.
        for (CShape* p : CShape::Live())
            if (before.count(p) == 0)
                created.push_back(p);
        for (CShape* p : created)
            delete p;
    }
    // Both outcomes must occur at least once. If every round loaded or every round was refused,
    // one of the two paths would have gone untested.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

} // namespace

namespace {

TEST(CArchive, TextLines)
{
    const auto bytes = Store([](CArchive& ar) {
        ar.WriteString(L"one\r\ntwo \U0001F600\n");
        ar.WriteString(L"three");
    });
    // Text lines are stored as bare UTF-16 units, with no length, marker or terminator: 17 units
    // make 34 bytes.
    EXPECT_EQ(bytes.size(), 2u * (5 + 7 + 5));  // the emoji takes two units
    Load(bytes, [](CArchive& ar) {
        CString line;
        std::vector<std::wstring> lines;
        // The line end is taken off, CR LF as well as a single LF. The last line has none and is
        // still returned; only the call after it gives false.
        while (ar.ReadString(line))
            lines.emplace_back(line.GetString());
        EXPECT_EQ(lines, (std::vector<std::wstring>{L"one", L"two \U0001F600", L"three"}));
    });
}

} // namespace
