/*
 * Implements the property values kept by id: a single VARIANT, a list of image indices, and the
 * list that owns such properties. The getters return a value of the matching type directly and
 * convert others through a temporary VARIANT, so reading leaves the property unchanged. The list
 * copies and archives its entries through their runtime classes, leaving the contents to each
 * class's own CopyFrom and Serialize. Data read from an archive is checked for type and count, and
 * a bad value throws CArchiveException.
 */
#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyImages.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerArchive.h"
#include "VizoPlannerDates.h"

#include "Archive.h"
#include "ComError.h"

#include <cmath>

// Both the list's CopyFrom and archive reading create objects from their runtime class, so a new
// kind of property needs such an entry too.
IMPLEMENT_SERIAL(CVizoAppointmentBaseProperty, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoAppointmentProperty, CVizoAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoAppointmentPropertyImages, CVizoAppointmentBaseProperty, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CVizoAppointmentPropertyList, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
} // namespace

CVizoAppointmentProperty::CVizoAppointmentProperty(const CString& str) : m_varValue(str) {}

// Tagged VT_DATE, so that a date stays distinct from a span, which is also a double counted in
// days.
CVizoAppointmentProperty::CVizoAppointmentProperty(const COleDateTime& dt)
    : m_varValue(static_cast<double>(static_cast<DATE>(dt)), VT_DATE)
{
}

CVizoAppointmentProperty::CVizoAppointmentProperty(const COleDateTimeSpan& span)
    : m_varValue(static_cast<double>(span), VT_R8)
{
}

// VARIANT_TRUE is -1, not 1, so the bool is translated rather than cast.
CVizoAppointmentProperty::CVizoAppointmentProperty(bool bValue)
    : m_varValue(static_cast<short>(bValue ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL)
{
}

CVizoAppointmentProperty::CVizoAppointmentProperty(int nValue) : m_varValue(static_cast<LONG>(nValue), VT_I4) {}

void CVizoAppointmentProperty::CopyFrom(const CVizoAppointmentBaseProperty& src)
{
    // A source of another class is ignored without notice and the old value stays.
    if (src.GetRuntimeClass() == GetRuntimeClass())
        m_varValue = static_cast<const CVizoAppointmentProperty&>(src).m_varValue;
}

BOOL CVizoAppointmentProperty::IsEqual(const CVizoAppointmentBaseProperty* pOther) const
{
    if (pOther == this)
        return TRUE;
    if (pOther == nullptr || !pOther->IsKindOf(RUNTIME_CLASS(CVizoAppointmentProperty)))
        return FALSE;
    const auto* p = static_cast<const CVizoAppointmentProperty*>(pOther);
    // The type must match as well as the value: integer 1 and double 1.0 are not equal.
    return p->m_varValue.vt == m_varValue.vt && m_varValue == static_cast<const VARIANT&>(p->m_varValue);
}

BOOL CVizoAppointmentProperty::IsKnownType(VARTYPE vt)
{
    return vt == VT_BSTR || vt == VT_DATE || vt == VT_R8 || vt == VT_BOOL || vt == VT_I4 || vt == VT_EMPTY;
}

void CVizoAppointmentProperty::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_varValue;
    } else {
        // Read into a temporary first, so that an unknown type throws without touching the current
        // value.
        COleVariant var;
        ar >> var;
        if (!IsKnownType(var.vt))
            AfxThrowArchiveException(CArchiveException::badSchema);
        m_varValue = var;
    }
}

CString CVizoAppointmentProperty::GetString() const
{
    if (m_varValue.vt == VT_BSTR)
        return CString(m_varValue.bstrVal);
    COleVariant var;
    // ChangeType writes into the temporary; the cast is needed only because its source parameter
    // is not const.
    var.ChangeType(VT_BSTR, const_cast<COleVariant*>(&m_varValue));
    return CString(var.bstrVal);
}

COleDateTime CVizoAppointmentProperty::GetDate() const
{
    // Dates and spans are both doubles in days and are taken over as they are: 1.5 is noon on 31
    // December 1899.
    if (m_varValue.vt == VT_DATE || m_varValue.vt == VT_R8)
        return COleDateTime(m_varValue.vt == VT_DATE ? m_varValue.date : m_varValue.dblVal);
    COleVariant var;
    var.ChangeType(VT_R8, const_cast<COleVariant*>(&m_varValue));
    return COleDateTime(var.dblVal);
}

COleDateTimeSpan CVizoAppointmentProperty::GetSpan() const
{
    double d = 0;
    if (m_varValue.vt == VT_R8 || m_varValue.vt == VT_DATE) {
        d = m_varValue.vt == VT_R8 ? m_varValue.dblVal : m_varValue.date;
    } else {
        COleVariant var;
        var.ChangeType(VT_R8, const_cast<COleVariant*>(&m_varValue));
        d = var.dblVal;
    }
    COleDateTimeSpan span(d);
    // An out-of-range span is returned as invalid instead of throwing. The finiteness test is
    // needed for NaN, which passes the comparison with the limit.
    if (!std::isfinite(d) || std::fabs(d) > VizoPlannerDates::kMaxSpanDays)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

BOOL CVizoAppointmentProperty::GetBool() const
{
    if (m_varValue.vt == VT_BOOL)
        return m_varValue.boolVal != 0;
    COleVariant var;
    var.ChangeType(VT_BOOL, const_cast<COleVariant*>(&m_varValue));
    // The conversion turns any nonzero number into VARIANT_TRUE, so an integer 5 reads as TRUE.
    return var.boolVal == VARIANT_TRUE;
}

int CVizoAppointmentProperty::GetInt() const
{
    if (m_varValue.vt == VT_I4)
        return m_varValue.lVal;
    COleVariant var;
    var.ChangeType(VT_I4, const_cast<COleVariant*>(&m_varValue));
    return var.lVal;
}

void CVizoAppointmentPropertyImages::CopyFrom(const CVizoAppointmentBaseProperty& src)
{
    if (src.GetRuntimeClass() == GetRuntimeClass())
        m_lstImages = static_cast<const CVizoAppointmentPropertyImages&>(src).m_lstImages;
}

BOOL CVizoAppointmentPropertyImages::IsEqual(const CVizoAppointmentBaseProperty* pOther) const
{
    if (pOther == this)
        return TRUE;
    if (pOther == nullptr || !pOther->IsKindOf(RUNTIME_CLASS(CVizoAppointmentPropertyImages)))
        return FALSE;
    // Order counts: {1, 2} and {2, 1} are different, as the images are drawn in that order.
    return static_cast<const CVizoAppointmentPropertyImages*>(pOther)->m_lstImages == m_lstImages;
}

void CVizoAppointmentPropertyImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_lstImages.size());
        for (int n : m_lstImages)
            ar << n;
    } else {
        int nCount = 0;
        ar >> nCount;
        // Must come before the cast to an unsigned type, which would turn -1 into a huge count.
        if (nCount < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Checked with four bytes per index before the vector is sized by the count.
        ar.CheckCount(static_cast<ULONGLONG>(nCount), 4);
        std::vector<int> lst(static_cast<size_t>(nCount));
        for (int& n : lst)
            ar >> n;
        // Swapped in only after all indices were read, so a failed read keeps the old images.
        m_lstImages.swap(lst);
    }
}

BOOL CVizoAppointmentPropertyList::Add(DWORD dwID, CVizoAppointmentBaseProperty* pProperty)
{
    // emplace leaves an existing entry alone, so a refused property is neither stored nor deleted
    // here.
    auto [it, bNew] = m_Properties.emplace(dwID, pProperty);
    (void)it;
    return bNew ? TRUE : FALSE;
}

CVizoAppointmentBaseProperty* CVizoAppointmentPropertyList::Get(DWORD dwID) const
{
    auto it = m_Properties.find(dwID);
    return it == m_Properties.end() ? nullptr : it->second;
}

void CVizoAppointmentPropertyList::RemoveAll()
{
    for (auto& [id, p] : m_Properties)
        delete p;
    m_Properties.clear();
}

void CVizoAppointmentPropertyList::CopyFrom(const CVizoAppointmentPropertyList& src)
{
    // Without this test RemoveAll would delete the very properties that are to be copied.
    if (&src == this)
        return;
    RemoveAll();
    for (const auto& [id, p] : src.m_Properties) {
        if (p == nullptr)
            continue;
        // The copy is made from the source's own class, so the CopyFrom below finds matching
        // classes and copies the value. Empty slots, and classes that cannot be created, are left
        // out.
        auto* pCopy = static_cast<CVizoAppointmentBaseProperty*>(p->GetRuntimeClass()->CreateObject());
        if (pCopy == nullptr)
            continue;
        pCopy->CopyFrom(*p);
        m_Properties[id] = pCopy;
    }
}

BOOL CVizoAppointmentPropertyList::IsEqual(const CVizoAppointmentPropertyList& other) const
{
    if (other.m_Properties.size() != m_Properties.size())
        return FALSE;
    for (const auto& [id, p] : m_Properties) {
        // With equal sizes, finding each id in the other list proves that both have the same ids.
        // An empty slot on either side counts as a difference.
        const CVizoAppointmentBaseProperty* q = other.Get(id);
        if (q == nullptr || p == nullptr || !p->IsEqual(q))
            return FALSE;
    }
    return TRUE;
}

void CVizoAppointmentPropertyList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_Properties.size());
        for (const auto& [id, p] : m_Properties) {
            ar << id;
            ar << static_cast<const CObject*>(p);
        }
        return;
    }
    // Old entries go first, since Add would refuse an id that is still present.
    RemoveAll();
    int nCount = 0;
    ar >> nCount;
    // An entry is at least its id and a two-byte object tag.
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(nCount), 6);
    for (int i = 0; i < nCount; ++i) {
        DWORD dwID = 0;
        ar >> dwID;
        CVizoAppointmentBaseProperty* p = VIZO_READ_OWNED(ar, CVizoAppointmentBaseProperty);
        // On a duplicate id Add does not take the property, so it is deleted here before the
        // throw. Entries read earlier already belong to the list.
        if (p == nullptr || !Add(dwID, p)) {
            delete p;
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
}
