/*
 * Switches a grid cell's value between its packed form, one byte per character, and an ordinary
 * VARIANT. Set tries TryPack first and falls back to VariantCopy; Get turns a packed text into a
 * BSTR in place, while CopyTo, Text and TextLength read it through PackedChars and leave it
 * packed. The tag in m_var.vt decides how the remaining bytes are read, so a packed value must be
 * released by Clear, not by VariantClear. New storage is obtained before Clear runs, so a failed
 * allocation leaves the old value whole.
 */
#include "VizoGridValue.h"

#include "ComError.h"
#include "SmallHeap.h"

#include <cstring>
#include <new>

const unsigned char* CVizoGridValue::PackedChars(uint32_t& nLength) const noexcept
{
    if (m_var.vt == kVtInline) {
        nLength = InlineBytes()[0];
        return InlineBytes() + 1;
    }
    nLength = GetBlock()->nLength;
    return GetBlock()->Chars();
}

bool CVizoGridValue::TryPack(const wchar_t* pch, UINT nLength)
{
    // The unsigned cast also turns a negative wchar_t into a large number, so it is refused rather
    // than cut to a byte.
    for (UINT i = 0; i < nLength; ++i)
        if (static_cast<uint32_t>(pch[i]) > 0xFF)
            return false;
    unsigned char* pDest = nullptr;
    Block* pBlock = nullptr;
    if (nLength > kInlineChars) {
        try {
            pBlock = static_cast<Block*>(SmallHeapAlloc(BlockBytes(nLength)));
        } catch (const std::bad_alloc&) {
            return false;
        }
        pBlock->nLength = nLength;
        pDest = pBlock->Chars();
    }
    // Nothing can fail from here on, so the old value may go.
    Clear();
    if (pBlock) {
        m_var.vt = kVtBlock;
        m_var.byref = pBlock;
    } else {
        m_var.vt = kVtInline;
        InlineBytes()[0] = static_cast<unsigned char>(nLength);
        pDest = InlineBytes() + 1;
    }
    for (UINT i = 0; i < nLength; ++i)
        pDest[i] = static_cast<unsigned char>(pch[i]);
    return true;
}

const VARIANT& CVizoGridValue::Get() const
{
    if (!IsPacked())
        return m_var;
    uint32_t nLength = 0;
    const unsigned char* pch = PackedChars(nLength);
    BSTR bstr = SysAllocStringLen(nullptr, nLength);
    if (!bstr)
        _com_issue_error(E_OUTOFMEMORY);
    for (uint32_t i = 0; i < nLength; ++i)
        bstr[i] = static_cast<wchar_t>(pch[i]);
    // pch points into the storage Clear releases, so the characters had to be widened before this.
    const_cast<CVizoGridValue*>(this)->Clear();
    m_var.vt = VT_BSTR;
    m_var.bstrVal = bstr;
    return m_var;
}

HRESULT CVizoGridValue::Set(const VARIANT& v)
{
    // Without this check TryPack would clear the very BSTR it is still reading from.
    if (&v == &m_var)
        return S_OK;
    // A null BSTR stays null: it is no text to pack.
    if (v.vt == VT_BSTR && v.bstrVal && TryPack(v.bstrVal, SysStringLen(v.bstrVal)))
        return S_OK;
    if (!IsPacked())
        return VariantCopy(&m_var, &v);
    // VariantCopy would have to clear a target whose private type it does not know, so the copy is
    // made in a fresh VARIANT.
    VARIANT copy;
    VariantInit(&copy);
    const HRESULT hr = VariantCopy(&copy, &v);
    if (FAILED(hr))
        return hr;
    Clear();
    // Ownership moves with the bits; copy must not be cleared afterwards.
    m_var = copy;
    return S_OK;
}

HRESULT CVizoGridValue::CopyFrom(const CVizoGridValue& other)
{
    if (&other == this)
        return S_OK;
    if (!other.IsPacked())
        return Set(other.m_var);
    uint32_t nLength = 0;
    const unsigned char* pch = other.PackedChars(nLength);
    // Inline text owns no memory, so copying the struct is enough. A block needs its own
    // allocation, since both values will free theirs.
    if (other.m_var.vt == kVtInline) {
        Clear();
        m_var = other.m_var;
        return S_OK;
    }
    Block* pBlock = nullptr;
    try {
        pBlock = static_cast<Block*>(SmallHeapAlloc(BlockBytes(nLength)));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    pBlock->nLength = nLength;
    std::memcpy(pBlock->Chars(), pch, nLength);
    Clear();
    m_var.vt = kVtBlock;
    m_var.byref = pBlock;
    return S_OK;
}

HRESULT CVizoGridValue::CopyTo(VARIANT& out) const
{
    if (!IsPacked())
        return VariantCopy(&out, &m_var);
    uint32_t nLength = 0;
    const unsigned char* pch = PackedChars(nLength);
    BSTR bstr = SysAllocStringLen(nullptr, nLength);
    if (!bstr)
        return E_OUTOFMEMORY;
    for (uint32_t i = 0; i < nLength; ++i)
        bstr[i] = static_cast<wchar_t>(pch[i]);
    VariantClear(&out);
    out.vt = VT_BSTR;
    out.bstrVal = bstr;
    return S_OK;
}

void CVizoGridValue::Clear() noexcept
{
    if (m_var.vt == kVtBlock) {
        // The size is worked out again from nLength, so that field must stay as it was at
        // allocation.
        SmallHeapFree(GetBlock(), BlockBytes(GetBlock()->nLength));
        VariantInit(&m_var);
    } else if (m_var.vt == kVtInline || m_var.vt == kVtPointer) {
        // A held pointer is only forgotten here; its object is not freed.
        VariantInit(&m_var);
    } else {
        VariantClear(&m_var);
    }
}

std::wstring_view CVizoGridValue::Text(std::wstring& scratch) const
{
    if (m_var.vt == VT_BSTR)
        return m_var.bstrVal ? std::wstring_view(m_var.bstrVal, SysStringLen(m_var.bstrVal)) : std::wstring_view();
    if (!IsPacked())
        return std::wstring_view();
    uint32_t nLength = 0;
    const unsigned char* pch = PackedChars(nLength);
    scratch.resize(nLength);
    for (uint32_t i = 0; i < nLength; ++i)
        scratch[i] = static_cast<wchar_t>(pch[i]);
    // The view points into scratch and lasts only until the caller changes or destroys that
    // string.
    return scratch;
}

UINT CVizoGridValue::TextLength() const noexcept
{
    if (m_var.vt == VT_BSTR)
        return SysStringLen(m_var.bstrVal);
    if (!IsPacked())
        return 0;
    uint32_t nLength = 0;
    PackedChars(nLength);
    return nLength;
}
