// Registry helper: read one binary value as every archived kind, write back
// what was read and read it again. The value lives in memory: the helper's
// raw byte read and write are overridden, and every archive read goes
// through them.
#include "../FuzzEntry.h"

#include "Archive.h"
#include "Collections.h"
#include "VizoRegistry.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

class CMemoryRegistry : public CVizoRegistry {
public:
    std::vector<BYTE> m_value;

    // No key: nothing here may reach the real store.
    CMemoryRegistry() { m_hKey = nullptr; }

    BOOL Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes) override
    {
        *ppData = nullptr;
        *pBytes = 0;
        if (!m_value.empty()) {
            *ppData = new BYTE[m_value.size()];
            std::memcpy(*ppData, m_value.data(), m_value.size());
            *pBytes = static_cast<UINT>(m_value.size());
        }
        return TRUE;
    }
    BOOL Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes) override
    {
        m_value.assign(pData, pData + nBytes);
        return TRUE;
    }
    using CVizoRegistry::Read;
    using CVizoRegistry::Write;
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Objects read with no expected class may hold further objects, even
// themselves, and two roots may share one: the reader owns the whole graph,
// freed in one pass so that each object goes once. Reachable objects are
// bounded by the bytes read.
void DeleteGraph(std::vector<CObject*> stack)
{
    std::set<CObject*> seen;
    while (!stack.empty()) {
        CObject* p = stack.back();
        stack.pop_back();
        if (p == nullptr || !seen.insert(p).second)
            continue;
        if (auto* list = DYNAMIC_DOWNCAST(CObList, p)) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                stack.push_back(list->GetNext(pos));
            list->RemoveAll();
        } else if (auto* array = DYNAMIC_DOWNCAST(CObArray, p)) {
            for (INT_PTR i = 0; i < array->GetSize(); ++i)
                stack.push_back(array->GetAt(i));
            array->RemoveAll();
        } else if (auto* map = DYNAMIC_DOWNCAST(CMapStringToOb, p)) {
            for (auto* a = map->PGetFirstAssoc(); a != nullptr; a = map->PGetNextAssoc(a))
                stack.push_back(a->value);
            map->RemoveAll();
        } else if (auto* wordMap = DYNAMIC_DOWNCAST(CMapWordToOb, p)) {
            for (auto* a = wordMap->PGetFirstAssoc(); a != nullptr; a = wordMap->PGetNextAssoc(a))
                stack.push_back(a->value);
            wordMap->RemoveAll();
        }
    }
    for (CObject* p : seen)
        delete p;
}

template <typename Collection, typename Same>
void RoundTrip(CMemoryRegistry& reg, Same same)
{
    Collection first;
    if (!reg.Read(L"V", first))
        return;
    const std::vector<BYTE> original = reg.m_value;
    Check(reg.Write(L"V", first));
    Collection second;
    Check(reg.Read(L"V", second) && same(first, second));
    reg.m_value = original;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    CMemoryRegistry reg;
    reg.m_value.assign(data, data + size);

    POINT pt{};
    if (reg.Read(L"V", pt)) {
        CDWordArray pair;
        Check(reg.Read(L"V", pair) && pair.GetSize() == 2);
    }
    RECT rc{};
    reg.Read(L"V", rc);
    RoundTrip<CWordArray>(reg, [](CWordArray& a, CWordArray& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    });
    RoundTrip<CByteArray>(reg, [](CByteArray& a, CByteArray& b) { return a.GetSize() == b.GetSize(); });
    RoundTrip<CDWordArray>(reg, [](CDWordArray& a, CDWordArray& b) { return a.GetSize() == b.GetSize(); });
    RoundTrip<CStringArray>(reg, [](CStringArray& a, CStringArray& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    });
    RoundTrip<CStringList>(reg, [](CStringList& a, CStringList& b) { return a.GetCount() == b.GetCount(); });

    CObList list;
    if (reg.Read(L"V", list)) {
        std::vector<CObject*> objects;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            objects.push_back(list.GetNext(pos));
        list.RemoveAll();
        DeleteGraph(std::move(objects));
    }

    CObject* pObject = nullptr;
    if (reg.Read(L"V", pObject)) {
        Check(pObject == nullptr || pObject->GetRuntimeClass()->IsSerializable());
        DeleteGraph({pObject});
    }
    CObject* pTyped = nullptr;
    if (reg.Read(L"V", pTyped, RUNTIME_CLASS(CStringArray))) {
        Check(pTyped == nullptr || pTyped->IsKindOf(RUNTIME_CLASS(CStringArray)));
        delete pTyped;
    }
    return 0;
}
