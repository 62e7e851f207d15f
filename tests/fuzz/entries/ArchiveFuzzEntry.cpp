// Archive loading: read an object graph that must derive from the fuzz
// shape class (and, when bytes remain, any serializable object), write back
// what was read, read that again and compare the two graphs; then read the
// bytes as a run of objects that a reader takes and frees one by one.
//
// The class library's object collections do not own what they hold, and a
// failed load frees only the half-read objects. So every object an archive
// creates is tracked here and freed here, whatever the outcome: the shape
// classes track themselves, and the library's collection classes are
// created through tracking subclasses installed in their class records.
#include "../FuzzEntry.h"

#include "Archive.h"
#include "Collections.h"
#include "MemFile.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

std::set<CObject*>& Live()
{
    static std::set<CObject*> live;
    return live;
}

void FreeLive()
{
    std::set<CObject*> live;
    live.swap(Live());
    for (CObject* p : live)
        delete p;
    Live().clear();
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename T>
class CTracked : public T {
public:
    CTracked() { Live().insert(this); }
    ~CTracked() override { Live().erase(this); }
};

// Shapes: a base class, a leaf with plain values and a group holding
// collections, an object array and a back reference. The group reads older
// schemas (1: no properties).
class CFuzzShape : public CObject {
    DECLARE_SERIAL(CFuzzShape)
public:
    CFuzzShape() { Live().insert(this); }
    ~CFuzzShape() override { Live().erase(this); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nId << m_strName << m_dWeight;
        else
            ar >> m_nId >> m_strName >> m_dWeight;
    }
    int m_nId = 0;
    CString m_strName;
    double m_dWeight = 0;
};
IMPLEMENT_SERIAL(CFuzzShape, CObject, 1)

class CFuzzLabel : public CFuzzShape {
    DECLARE_SERIAL(CFuzzLabel)
public:
    void Serialize(CArchive& ar) override
    {
        CFuzzShape::Serialize(ar);
        if (ar.IsStoring())
            ar << m_strText << m_ch << m_bFlags << m_llSize << m_fScale;
        else
            ar >> m_strText >> m_ch >> m_bFlags >> m_llSize >> m_fScale;
    }
    CStringA m_strText;
    wchar_t m_ch = 0;
    BYTE m_bFlags = 0;
    long long m_llSize = 0;
    float m_fScale = 0;
};
IMPLEMENT_SERIAL(CFuzzLabel, CFuzzShape, 1)

class CFuzzGroup : public CFuzzShape {
    DECLARE_SERIAL(CFuzzGroup)
public:
    void Serialize(CArchive& ar) override
    {
        CFuzzShape::Serialize(ar);
        if (ar.IsStoring()) {
            m_tags.Serialize(ar);
            m_props.Serialize(ar);
            m_children.Serialize(ar);
            ar << m_pParent;
        } else {
            const UINT nSchema = ar.GetObjectSchema();
            m_tags.Serialize(ar);
            if (nSchema >= 2)
                m_props.Serialize(ar);
            m_children.Serialize(ar);
            ar >> m_pParent;
        }
    }
    CStringArray m_tags;
    CMapStringToString m_props;
    CObArray m_children; // not owned: the tracker frees every object
    CFuzzShape* m_pParent = nullptr;
};
IMPLEMENT_SERIAL(CFuzzGroup, CFuzzShape, VERSIONABLE_SCHEMA | 2)

template <typename T>
CObject* CreateTracked()
{
    return new CTracked<T>;
}

struct TRACKED_CLASS {
    CRuntimeClass* pClass;
    CObject* (*pfnCreate)();
};

// Every serializable class of the library goes through a tracking factory;
// any other (none today) is switched off rather than left to leak.
void InstallTrackingFactories()
{
    static const TRACKED_CLASS kTracked[] = {
        {RUNTIME_CLASS(CByteArray), CreateTracked<CByteArray>},
        {RUNTIME_CLASS(CWordArray), CreateTracked<CWordArray>},
        {RUNTIME_CLASS(CDWordArray), CreateTracked<CDWordArray>},
        {RUNTIME_CLASS(CUIntArray), CreateTracked<CUIntArray>},
        {RUNTIME_CLASS(CStringArray), CreateTracked<CStringArray>},
        {RUNTIME_CLASS(CObArray), CreateTracked<CObArray>},
        {RUNTIME_CLASS(CStringList), CreateTracked<CStringList>},
        {RUNTIME_CLASS(CObList), CreateTracked<CObList>},
        {RUNTIME_CLASS(CMapStringToOb), CreateTracked<CMapStringToOb>},
        {RUNTIME_CLASS(CMapStringToString), CreateTracked<CMapStringToString>},
        {RUNTIME_CLASS(CMapWordToOb), CreateTracked<CMapWordToOb>},
    };
    for (const TRACKED_CLASS& t : kTracked)
        t.pClass->m_pfnCreateObject = t.pfnCreate;
    AfxForEachClass(
        [](CRuntimeClass* pClass, void*) -> BOOL {
            if (!pClass->IsSerializable() || pClass->IsDerivedFrom(RUNTIME_CLASS(CFuzzShape)))
                return TRUE;
            for (const TRACKED_CLASS& t : kTracked)
                if (t.pClass == pClass)
                    return TRUE;
            pClass->m_pfnCreateObject = nullptr;
            return TRUE;
        },
        nullptr);
}

struct LOADED {
    CObject* pRoot = nullptr;
    CObject* pExtra = nullptr;
};

bool Load(const BYTE* data, size_t size, LOADED& out)
{
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        out.pRoot = ar.ReadObject(RUNTIME_CLASS(CFuzzShape));
        Check(out.pRoot == nullptr || out.pRoot->IsKindOf(RUNTIME_CLASS(CFuzzShape)));
        if (ar.GetBytesLeft() > 0)
            ar >> out.pExtra;
        Check(out.pExtra == nullptr || out.pExtra->IsSerializable());
        ar.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

// A reader that takes each object it reads and frees it at once, as a
// paste's validation does: a later reference to one must be refused by the
// archive, never answered with the freed object.
void LoadTakingEach(const BYTE* data, size_t size)
{
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    try {
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < 64 && ar.GetBytesLeft() > 0; ++i) {
            const size_t nMark = ar.GetLoadMark();
            CObject* pOb = ar.ReadObject(nullptr);
            if (ar.GetLoadMark() == nMark) {
                Check(pOb == nullptr); // every object read before was taken
                continue;
            }
            ar.ForgetLoadedSince(nMark);
            delete pOb;
        }
    } catch (CException* e) {
        e->Delete();
    }
}

std::vector<BYTE> Store(const LOADED& loaded)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << loaded.pRoot << loaded.pExtra;
        ar.Close();
    }
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

template <typename A>
bool SameArray(const A& a, const A& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (!(a.GetAt(i) == b.GetAt(i)))
            return false;
    return true;
}

bool SameStringMap(const CMapStringToString& a, const CMapStringToString& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (auto* p = a.PGetFirstAssoc(); p != nullptr; p = a.PGetNextAssoc(p)) {
        CString value;
        if (!b.Lookup(p->key, value) || value != p->value)
            return false;
    }
    return true;
}

// A single character is read as any 16-bit unit but written as U+FFFD when
// it is a surrogate (wide text is UTF-32 here): compare what was written.
wchar_t StoredChar(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDFFF ? static_cast<wchar_t>(0xFFFD) : c;
}

// Graph comparison without recursion: object pairs are matched one to one,
// so shared and cyclic references must line up as well.
class CGraphCompare {
public:
    bool Same(const CObject* a, const CObject* b)
    {
        Pair(a, b);
        while (m_bSame && !m_queue.empty()) {
            auto [x, y] = m_queue.front();
            m_queue.pop_front();
            Shallow(x, y);
        }
        return m_bSame;
    }

private:
    void Pair(const CObject* a, const CObject* b)
    {
        if ((a == nullptr) != (b == nullptr)) {
            m_bSame = false;
            return;
        }
        if (a == nullptr)
            return;
        auto [it, inserted] = m_pairs.emplace(a, b);
        if (!inserted) {
            m_bSame = m_bSame && it->second == b;
            return;
        }
        m_queue.emplace_back(a, b);
    }

    void Shallow(const CObject* a, const CObject* b)
    {
        if (a->GetRuntimeClass() != b->GetRuntimeClass()) {
            m_bSame = false;
            return;
        }
        if (auto* s = DYNAMIC_DOWNCAST(CFuzzShape, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CFuzzShape*>(b);
            m_bSame = m_bSame && s->m_nId == t->m_nId && s->m_strName == t->m_strName &&
                      std::memcmp(&s->m_dWeight, &t->m_dWeight, sizeof(double)) == 0;
        }
        if (auto* s = DYNAMIC_DOWNCAST(CFuzzLabel, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CFuzzLabel*>(b);
            m_bSame = m_bSame && s->m_strText == t->m_strText && StoredChar(s->m_ch) == t->m_ch &&
                      s->m_bFlags == t->m_bFlags &&
                      s->m_llSize == t->m_llSize && std::memcmp(&s->m_fScale, &t->m_fScale, sizeof(float)) == 0;
        } else if (auto* s = DYNAMIC_DOWNCAST(CFuzzGroup, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CFuzzGroup*>(b);
            m_bSame = m_bSame && SameArray(s->m_tags, t->m_tags) && SameStringMap(s->m_props, t->m_props) &&
                      s->m_children.GetSize() == t->m_children.GetSize();
            if (m_bSame)
                for (INT_PTR i = 0; i < s->m_children.GetSize(); ++i)
                    Pair(s->m_children.GetAt(i), t->m_children.GetAt(i));
            Pair(s->m_pParent, t->m_pParent);
        } else if (auto* s = DYNAMIC_DOWNCAST(CObArray, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CObArray*>(b);
            m_bSame = m_bSame && s->GetSize() == t->GetSize();
            if (m_bSame)
                for (INT_PTR i = 0; i < s->GetSize(); ++i)
                    Pair(s->GetAt(i), t->GetAt(i));
        } else if (auto* s = DYNAMIC_DOWNCAST(CObList, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CObList*>(b);
            m_bSame = m_bSame && s->GetCount() == t->GetCount();
            if (m_bSame)
                for (POSITION p = s->GetHeadPosition(), q = t->GetHeadPosition(); p != nullptr;)
                    Pair(s->GetNext(p), t->GetNext(q));
        } else if (auto* s = DYNAMIC_DOWNCAST(CMapStringToOb, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CMapStringToOb*>(b);
            m_bSame = m_bSame && s->GetCount() == t->GetCount();
            for (auto* p = s->PGetFirstAssoc(); m_bSame && p != nullptr; p = s->PGetNextAssoc(p)) {
                CObject* value = nullptr;
                m_bSame = t->Lookup(p->key, value);
                Pair(p->value, value);
            }
        } else if (auto* s = DYNAMIC_DOWNCAST(CMapWordToOb, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CMapWordToOb*>(b);
            m_bSame = m_bSame && s->GetCount() == t->GetCount();
            for (auto* p = s->PGetFirstAssoc(); m_bSame && p != nullptr; p = s->PGetNextAssoc(p)) {
                CObject* value = nullptr;
                m_bSame = t->Lookup(p->key, value);
                Pair(p->value, value);
            }
        } else if (auto* s = DYNAMIC_DOWNCAST(CStringArray, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameArray(*s, *static_cast<const CStringArray*>(b));
        } else if (auto* s = DYNAMIC_DOWNCAST(CStringList, const_cast<CObject*>(a))) {
            auto* t = static_cast<const CStringList*>(b);
            m_bSame = m_bSame && s->GetCount() == t->GetCount();
            for (POSITION p = s->GetHeadPosition(), q = t->GetHeadPosition(); m_bSame && p != nullptr;)
                m_bSame = s->GetNext(p) == t->GetNext(q);
        } else if (auto* s = DYNAMIC_DOWNCAST(CMapStringToString, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameStringMap(*s, *static_cast<const CMapStringToString*>(b));
        } else if (auto* s = DYNAMIC_DOWNCAST(CByteArray, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameArray(*s, *static_cast<const CByteArray*>(b));
        } else if (auto* s = DYNAMIC_DOWNCAST(CWordArray, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameArray(*s, *static_cast<const CWordArray*>(b));
        } else if (auto* s = DYNAMIC_DOWNCAST(CDWordArray, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameArray(*s, *static_cast<const CDWordArray*>(b));
        } else if (auto* s = DYNAMIC_DOWNCAST(CUIntArray, const_cast<CObject*>(a))) {
            m_bSame = m_bSame && SameArray(*s, *static_cast<const CUIntArray*>(b));
        }
    }

    bool m_bSame = true;
    std::map<const CObject*, const CObject*> m_pairs;
    std::deque<std::pair<const CObject*, const CObject*>> m_queue;
};

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (InstallTrackingFactories(), true);
    (void)installed;
    if (size > 0x100000)
        return 0;

    LOADED first;
    if (Load(data, size, first)) {
        const std::vector<BYTE> bytes = Store(first);
        LOADED second;
        Check(Load(bytes.data(), bytes.size(), second));
        CGraphCompare compare;
        Check(compare.Same(first.pRoot, second.pRoot));
        Check(compare.Same(first.pExtra, second.pExtra));
        // What was written once is written the same way again.
        Check(Store(second).size() == bytes.size());
    }
    FreeLive();
    LoadTakingEach(data, size);
    FreeLive();
    return 0;
}
