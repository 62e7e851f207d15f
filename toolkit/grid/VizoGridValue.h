// A grid item's value in the room of one VARIANT. A text whose characters
// all lie below 256 is kept one byte per character, inside the VARIANT when
// short and in one small block otherwise, instead of as a BSTR of four-byte
// characters: a million rows of short texts otherwise spend most of their
// memory on the wide characters. The text becomes a BSTR only when the
// VARIANT itself is asked for; drawing, sorting and copying read it packed.
#pragma once

#include "Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

class CVizoGridValue {
public:
    CVizoGridValue() noexcept { VariantInit(&m_var); }
    ~CVizoGridValue() { Clear(); }
    CVizoGridValue(const CVizoGridValue&) = delete;
    CVizoGridValue& operator=(const CVizoGridValue&) = delete;

    // VT_BSTR for a packed text.
    VARTYPE Type() const noexcept { return IsPacked() ? static_cast<VARTYPE>(VT_BSTR) : m_var.vt; }
    bool IsPacked() const noexcept { return m_var.vt == kVtInline || m_var.vt == kVtBlock; }

    // The VARIANT; a packed text is made a BSTR first (for good: the
    // reference stays valid until the value changes). Raises the COM error
    // when memory runs out.
    const VARIANT& Get() const;
    // For changing in place; never packed.
    VARIANT& Edit() { return const_cast<VARIANT&>(Get()); }

    // VariantCopy's contract: on failure the value is unchanged.
    HRESULT Set(const VARIANT& v);
    HRESULT CopyFrom(const CVizoGridValue& other);
    // A VariantCopy of the value into out (a packed text as a new BSTR).
    HRESULT CopyTo(VARIANT& out) const;
    void Clear() noexcept;

    // The text of a VT_BSTR value without making a BSTR: the BSTR's own
    // characters, or the packed ones widened into scratch. Empty otherwise.
    std::wstring_view Text(std::wstring& scratch) const;
    UINT TextLength() const noexcept;

    // A row's cell holds its value or, once made, its item (VizoGridCells.h).
    void HoldPointer(void* p) noexcept
    {
        Clear();
        m_var.vt = kVtPointer;
        m_var.byref = p;
    }
    void* HeldPointer() const noexcept { return m_var.vt == kVtPointer ? m_var.byref : nullptr; }
    // Takes other's value as it is stored (packed or not); other is left empty.
    void TakeFrom(CVizoGridValue& other) noexcept
    {
        if (&other == this)
            return;
        Clear();
        m_var = other.m_var;
        VariantInit(&other.m_var);
    }

private:
    // Private types no VARIANT carries: the text is in the bytes after the
    // type (length first), or in a block the pointer slot holds.
    static constexpr VARTYPE kVtInline = 0x0FF1;
    static constexpr VARTYPE kVtBlock = 0x0FF2;
    static constexpr VARTYPE kVtPointer = 0x0FF3;
    static constexpr size_t kInlineChars = sizeof(VARIANT) - sizeof(VARTYPE) - 1;

    struct Block {
        uint32_t nLength;
        unsigned char* Chars() noexcept { return reinterpret_cast<unsigned char*>(this + 1); }
    };
    static size_t BlockBytes(uint32_t nLength) noexcept { return sizeof(Block) + nLength; }

    unsigned char* InlineBytes() const noexcept
    {
        return reinterpret_cast<unsigned char*>(&m_var) + sizeof(VARTYPE);
    }
    Block* GetBlock() const noexcept { return static_cast<Block*>(m_var.byref); }
    // The packed characters and their count.
    const unsigned char* PackedChars(uint32_t& nLength) const noexcept;
    // Packs a text of Latin-1 characters; false (value unchanged) when it
    // holds others or memory runs out.
    bool TryPack(const wchar_t* pch, UINT nLength);

    mutable VARIANT m_var;
};
static_assert(sizeof(CVizoGridValue) == sizeof(VARIANT));
