/*
 * Turns values, strings and graphs of objects into a little-endian byte stream and back, over a
 * file and one buffer that serves a single direction per archive. All data passes through Write or
 * Read; the typed operators, counts and strings are built on these. Classes and objects share one
 * run of index numbers, given out in stream order, so the loading side must register entries in
 * the same order as the storing side. WriteObject and ReadObject recurse through Serialize, and an
 * object met again is stored as its index. Close the archive explicitly to learn of a failed last
 * write.
 */
#include "Archive.h"

#include "Collections.h"

#include "File.h"
#include "LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A 16-bit tag opens every class or object record. Plain values are object indexes, so object 5 is
// 0x0005; the top bit marks a class, so class 5 is 0x8005.
constexpr WORD wNullTag = 0;
// Announces a class not seen before: its schema, name length and name follow.
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000u;
// Escape for indexes that do not fit a short tag: 32 bits follow, with dwBigClassTag set for a
// class. Index 0x7FFF must already take this form, since as a short class tag it would read
// 0xFFFF, the new-class tag.
constexpr WORD wBigObjectTag = 0x7FFF;

// Wide text (UTF-32) as UTF-16 units.
std::u16string ToUtf16(const wchar_t* p, size_t n)
{
    std::u16string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<char32_t>(p[i]);
        // Surrogate values and anything past the last code point cannot be encoded, so U+FFFD
        // takes their place.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper bits 0x3D give 0xD83D and its lower ten bits 0x200
            // give 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// UTF-16 units as wide text; a lone surrogate becomes U+FFFD.
std::wstring FromUtf16(const std::u16string& s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Reverses the split: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra step of i skips the second half of the pair.
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += static_cast<wchar_t>(0xFFFD);
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

// Spelled out in ASCII so that the locale has no say; the colon admits names qualified by a
// namespace.
bool IsClassNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

} // namespace

CObject* AfxReadObjectChecked(CArchive& ar, const CRuntimeClass* pClass)
{
    return ar.ReadObject(pClass);
}

// Buffer sizes below 128, negative ones included, are raised to 128. A storing archive reserves
// its buffer here; a loading one gets its buffer at the first FillBuffer.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(nBufSize < 128 ? 128 : static_cast<size_t>(nBufSize))
{
    if (pFile == nullptr)
        AfxThrowInvalidArgException();
    if (IsStoring())
        m_buffer.reserve(m_nBufSize);
    m_loadArray.push_back({nullptr, false, 0});  // index 0 is the null tag
}

// Flushes only a storing archive that is neither closed nor marked bNoFlushOnDelete. A loading
// archive does not hand its unread bytes back here; Close() does that.
CArchive::~CArchive()
{
    if (!m_bClosed) {
        // A destructor cannot report a failed write; Close() does.
        try {
            if (IsStoring() && !(m_nMode & bNoFlushOnDelete))
                Flush();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

// Answers once per object: ReadObject sets the stored schema before Serialize, and a second call
// gets -1 cast to UINT.
UINT CArchive::GetObjectSchema()
{
    const UINT n = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return n;
}

void CArchive::CheckLoading() const
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

// Brings the file's position into line with the archive's. If the write throws, the buffer is left
// uncleared and still holds the bytes.
void CArchive::Flush()
{
    if (IsStoring()) {
        if (!m_buffer.empty())
            m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
    } else {
        // Give the unread buffered bytes back to the file.
        const size_t nUnread = m_buffer.size() - m_nBufPos;
        // With 4096 bytes buffered and 100 used, the file moves back by 3996. The cast to a signed
        // type comes before the minus, since negating a size_t would wrap.
        if (nUnread > 0)
            m_pFile->Seek(-static_cast<LONGLONG>(nUnread), CFile::current);
        m_buffer.clear();
        m_nBufPos = 0;
    }
}

void CArchive::Close()
{
    if (m_bClosed)
        return;
    // Runs before the closed mark is set, so a failed flush throws to the caller with the archive
    // still open.
    Flush();
    m_bClosed = true;
}

// Drops buffered data without writing it or moving the file back; the destructor then has nothing
// left to do.
void CArchive::Abort()
{
    m_buffer.clear();
    m_nBufPos = 0;
    m_bClosed = true;
}

// Overwrites the buffer, so it may be called only when every buffered byte has been used. An empty
// buffer afterwards tells Read that the file has ended.
void CArchive::FillBuffer()
{
    m_buffer.resize(m_nBufSize);
    const UINT n = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
    m_buffer.resize(n);
    m_nBufPos = 0;
}

// Returns fewer bytes than asked when the file ends and leaves it to the caller to judge;
// EnsureRead is the form that throws.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    auto* pDest = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax) {
        if (m_nBufPos >= m_buffer.size()) {
            // Large reads go straight to the file.
            if (nMax - nDone >= m_nBufSize) {
                // Reached only with the buffer used up, so the bytes stay in order. With 100 bytes
                // buffered of 4096, a read of 5000 copies the 100 and takes the other 4900
                // directly.
                const UINT n = m_pFile->Read(pDest + nDone, nMax - nDone);
                nDone += n;
                break;
            }
            FillBuffer();
            if (m_buffer.empty())
                break;
        }
        const size_t n = std::min<size_t>(nMax - nDone, m_buffer.size() - m_nBufPos);
        std::memcpy(pDest + nDone, m_buffer.data() + m_nBufPos, n);
        m_nBufPos += n;
        nDone += static_cast<UINT>(n);
    }
    return nDone;
}

void CArchive::EnsureRead(void* lpBuf, size_t nCount)
{
    auto* p = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        // Read counts in UINT while nCount may be larger, so the work is cut into pieces of at
        // most 1 GiB.
        const UINT nChunk = static_cast<UINT>(std::min<size_t>(nCount, 0x40000000));
        if (Read(p, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        p += nChunk;
        nCount -= nChunk;
    }
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    const auto* p = static_cast<const BYTE*>(lpBuf);
    // Large writes go straight to the file, as large reads come from it.
    if (nMax >= m_nBufSize) {
        // Earlier small writes must reach the file before this block, or the stream would be out
        // of order.
        Flush();
        m_pFile->Write(p, nMax);
        return;
    }
    m_buffer.insert(m_buffer.end(), p, p + nMax);
    // Checked after the insert, so the buffer can briefly hold more than m_nBufSize.
    if (m_buffer.size() >= m_nBufSize)
        Flush();
}

CArchive& CArchive::WriteRaw(const void* p, size_t n)
{
    Write(p, static_cast<UINT>(n));
    return *this;
}

CArchive& CArchive::ReadRaw(void* p, size_t n)
{
    EnsureRead(p, n);
    return *this;
}

// Writes the lowest nBytes bytes, least significant first on any machine: 0x1234 in two bytes
// becomes 34 12. nBytes may be at most 8, the size of the local array.
CArchive& CArchive::WriteLE(unsigned long long v, int nBytes)
{
    BYTE b[8];
    for (int i = 0; i < nBytes; ++i)
        b[i] = static_cast<BYTE>(v >> (8 * i));
    return WriteRaw(b, static_cast<size_t>(nBytes));
}

unsigned long long CArchive::ReadLE(int nBytes)
{
    BYTE b[8];
    EnsureRead(b, static_cast<size_t>(nBytes));
    unsigned long long v = 0;
    // Starts from the last byte read, the most significant one, and shifts each lower byte in
    // below it.
    for (int i = nBytes - 1; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

CArchive& CArchive::operator<<(bool v)
{
    const BYTE b = v ? 1 : 0;
    return WriteRaw(&b, 1);
}

CArchive& CArchive::operator>>(bool& v)
{
    BYTE b;
    ReadRaw(&b, 1);
    // Any byte other than 0 loads as true.
    v = b != 0;
    return *this;
}

CArchive& CArchive::operator<<(wchar_t v)
{
    const auto c = static_cast<unsigned long>(v);
    // The stream has one 16-bit unit for a single character, so one that would need a surrogate
    // pair is stored as U+FFFD.
    return WriteLE(c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c, 2);
}

CArchive& CArchive::operator<<(float v)
{
    std::uint32_t bits;
    static_assert(sizeof(bits) == sizeof(v));
    // Copies the bit pattern rather than converting the value, so the number comes back bit for
    // bit.
    std::memcpy(&bits, &v, sizeof(bits));
    return WriteLE(bits, 4);
}

CArchive& CArchive::operator<<(double v)
{
    std::uint64_t bits;
    static_assert(sizeof(bits) == sizeof(v));
    std::memcpy(&bits, &v, sizeof(bits));
    return WriteLE(bits, 8);
}

CArchive& CArchive::operator>>(float& v)
{
    const auto bits = static_cast<std::uint32_t>(ReadLE(4));
    std::memcpy(&v, &bits, sizeof(v));
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    const std::uint64_t bits = ReadLE(8);
    std::memcpy(&v, &bits, sizeof(v));
    return *this;
}

CArchive& CArchive::operator<<(const wchar_t* psz)
{
    WriteStringData(CStringW(psz));
    return *this;
}

CArchive& CArchive::operator<<(const char* psz)
{
    WriteStringData(CStringA(psz));
    return *this;
}

// ---- counts ----

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is the escape to the next width, so a count of exactly 65535 already takes the longer
    // form. 70000 is written as FF FF 70 11 01 00.
    if (dwCount < 0xFFFF) {
        WriteLE(dwCount, 2);
        return;
    }
    WriteLE(0xFFFF, 2);
    if (dwCount < 0xFFFFFFFFu) {
        WriteLE(dwCount, 4);
        return;
    }
    WriteLE(0xFFFFFFFFu, 4);
    WriteLE(dwCount, 8);
}

// Reads what WriteCount wrote, without judging its size; pass the result to CheckCount before
// allocating by it.
DWORD_PTR CArchive::ReadCount()
{
    const auto w = ReadLE(2);
    if (w != 0xFFFF)
        return static_cast<DWORD_PTR>(w);
    const auto dw = ReadLE(4);
    if (dw != 0xFFFFFFFFu)
        return static_cast<DWORD_PTR>(dw);
    return static_cast<DWORD_PTR>(ReadLE(8));
}

// Adds the bytes still buffered to those the file has left, since the file's position is already
// past the buffer. Gives -1 when storing or when the file cannot tell its length or position.
LONGLONG CArchive::GetBytesLeft() const
{
    if (!IsLoading())
        return -1;
    const auto nBuffered = static_cast<LONGLONG>(m_buffer.size() - m_nBufPos);
    try {
        const ULONGLONG nLength = m_pFile->GetLength();
        const ULONGLONG nPos = m_pFile->GetPosition();
        // Both values are unsigned, so a position past the end must be caught before subtracting.
        return nBuffered + (nLength > nPos ? static_cast<LONGLONG>(nLength - nPos) : 0);
    } catch (CException* e) {
        e->Delete();
        return -1;
    }
}

// Rejects a count that the rest of the stream cannot hold, before the reader allocates for it. A
// minimum item size of 0 is taken as 1, which also avoids a division by zero.
void CArchive::CheckCount(ULONGLONG nCount, ULONGLONG cbMinItem) const
{
    if (cbMinItem == 0)
        cbMinItem = 1;
    const LONGLONG nLeft = GetBytesLeft();
    // Without a known length (a pipe), 256 MiB bounds what one count may
    // make the reader allocate.
    const ULONGLONG nLimit = nLeft >= 0 ? static_cast<ULONGLONG>(nLeft) : 0x10000000ull;
    // Divides instead of multiplying, so a huge count cannot overflow the test. With 10 bytes left
    // and items of 2, a count of 5 passes and 6 throws.
    if (nCount > nLimit / cbMinItem)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// ---- strings ----

void CArchive::WriteStringLength(ULONGLONG nLength, bool bUnicode)
{
    // The marker FF FE FF goes ahead of the length for 16-bit text: the wide string AB becomes FF
    // FE FF 02 41 00 42 00.
    if (bUnicode) {
        WriteLE(0xFF, 1);
        WriteLE(0xFFFE, 2);
    }
    if (nLength < 0xFF) {
        WriteLE(nLength, 1);
        return;
    }
    WriteLE(0xFF, 1);
    // The limit is one lower than in WriteCount because 0xFFFE here is the Unicode marker; a
    // length of 65534 takes the 32-bit form.
    if (nLength < 0xFFFE) {
        WriteLE(nLength, 2);
        return;
    }
    WriteLE(0xFFFF, 2);
    if (nLength < 0xFFFFFFFFu) {
        WriteLE(nLength, 4);
        return;
    }
    WriteLE(0xFFFFFFFFu, 4);
    WriteLE(nLength, 8);
}

// The result counts characters as stored, bytes for narrow text and 16-bit units for Unicode, so
// the caller doubles it to get bytes.
ULONGLONG CArchive::ReadStringLength(bool& bUnicode)
{
    bUnicode = false;
    auto b = ReadLE(1);
    if (b < 0xFF)
        return b;
    auto w = ReadLE(2);
    // After the marker the length starts afresh from its one-byte form.
    if (w == 0xFFFE) {
        bUnicode = true;
        b = ReadLE(1);
        if (b < 0xFF)
            return b;
        w = ReadLE(2);
    }
    if (w < 0xFFFF)
        return w;
    const auto dw = ReadLE(4);
    if (dw < 0xFFFFFFFFu)
        return dw;
    return ReadLE(8);
}

void CArchive::WriteStringData(const CStringW& str)
{
    // Converted first because the stored length counts UTF-16 units, not characters: U+1F600 alone
    // has length 2 and takes four bytes.
    const std::u16string units = ToUtf16(str.GetString(), static_cast<size_t>(str.GetLength()));
    WriteStringLength(units.size(), true);
    std::vector<BYTE> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
    }
    if (!bytes.empty())
        WriteRaw(bytes.data(), bytes.size());
}

// Stores the bytes as they are, without a marker or any conversion.
void CArchive::WriteStringData(const CStringA& str)
{
    WriteStringLength(static_cast<ULONGLONG>(str.GetLength()), false);
    if (str.GetLength() > 0)
        WriteRaw(str.GetString(), static_cast<size_t>(str.GetLength()));
}

// Takes either stored form, whichever kind of string the writer used, and converts narrow text to
// wide.
void CArchive::ReadStringData(CStringW& str)
{
    bool bUnicode;
    const ULONGLONG nLength = ReadStringLength(bUnicode);
    // Must come before the buffers below are sized, since the length comes straight from the
    // stream.
    CheckCount(nLength, bUnicode ? 2 : 1);
    if (bUnicode) {
        std::vector<BYTE> bytes(static_cast<size_t>(nLength) * 2);
        EnsureRead(bytes.data(), bytes.size());
        std::u16string units(static_cast<size_t>(nLength), u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        const std::wstring w = FromUtf16(units);
        str = CStringW(w.c_str(), static_cast<int>(w.size()));
    } else {
        std::string bytes(static_cast<size_t>(nLength), '\0');
        EnsureRead(bytes.data(), bytes.size());
        str = CStringW(CStringA(bytes.c_str(), static_cast<int>(bytes.size())));
    }
}

// Mirrors the wide version: Unicode data is decoded to wide text first and then narrowed.
void CArchive::ReadStringData(CStringA& str)
{
    bool bUnicode;
    const ULONGLONG nLength = ReadStringLength(bUnicode);
    CheckCount(nLength, bUnicode ? 2 : 1);
    if (bUnicode) {
        std::vector<BYTE> bytes(static_cast<size_t>(nLength) * 2);
        EnsureRead(bytes.data(), bytes.size());
        std::u16string units(static_cast<size_t>(nLength), u'\0');
        for (size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        const std::wstring w = FromUtf16(units);
        str = CStringA(CStringW(w.c_str(), static_cast<int>(w.size())));
    } else {
        std::string bytes(static_cast<size_t>(nLength), '\0');
        EnsureRead(bytes.data(), bytes.size());
        str = CStringA(bytes.c_str(), static_cast<int>(bytes.size()));
    }
}

CArchive& operator<<(CArchive& ar, const CStringW& str)
{
    ar.WriteStringData(str);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringA& str)
{
    ar.WriteStringData(str);
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringW& str)
{
    ar.ReadStringData(str);
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringA& str)
{
    ar.ReadStringData(str);
    return ar;
}

// Writes bare UTF-16 units with neither length nor terminator. The caller adds the newline that
// ReadString looks for; null writes nothing.
void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        return;
    const std::u16string units = ToUtf16(lpsz, std::char_traits<wchar_t>::length(lpsz));
    for (char16_t u : units)
        WriteLE(u, 2);
}

// Returns FALSE only when not even one unit could be read, so an empty line gives TRUE with an
// empty string. A last line without a newline is still returned.
BOOL CArchive::ReadString(CString& rString)
{
    std::u16string line;
    bool bAny = false;
    for (;;) {
        BYTE b[2];
        // A single odd byte at the end of the file also stops the loop and is dropped.
        if (Read(b, 2) != 2)
            break;
        bAny = true;
        const auto u = static_cast<char16_t>(b[0] | (b[1] << 8));
        if (u == u'\n')
            break;
        line += u;
    }
    // Removes one carriage return, so lines ended by CR LF and by LF alone read the same.
    if (!line.empty() && line.back() == u'\r')
        line.pop_back();
    // Decoded once the line is complete, so that both halves of a surrogate pair are at hand.
    const std::wstring w = FromUtf16(line);
    rString = CString(w.c_str(), static_cast<int>(w.size()));
    return bAny ? TRUE : FALSE;
}

// ---- objects ----

namespace {

size_t SlotOf(const void* p, size_t nMask)
{
    // Objects are at least 8-byte aligned: mix the bits above.
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    // The mask works as a remainder only because table sizes are powers of two.
    return static_cast<size_t>((v >> 3) * 0x9E3779B97F4A7C15ull >> 20) & nMask;
}

} // namespace

// Probes from the hashed slot until it meets the key or an empty slot; Insert keeps at least half
// the table empty, so the walk ends. Null marks an empty slot and must not be looked up. Growing
// the table invalidates the returned pointer, so callers copy the index at once.
const DWORD* CArchive::CStoreMap::Find(const void* p) const
{
    if (m_slots.empty())
        return nullptr;
    const size_t nMask = m_slots.size() - 1;
    for (size_t i = SlotOf(p, nMask);; i = (i + 1) & nMask) {
        const Slot& slot = m_slots[i];
        if (slot.p == p)
            return &slot.nIndex;
        if (!slot.p)
            return nullptr;
    }
}

void CArchive::CStoreMap::Insert(const void* p, DWORD nIndex)
{
    // Keeps the table at most half full: 64 slots take 32 entries, and the 33rd makes it 128.
    // Growing comes first because it changes the mask.
    if ((m_nCount + 1) * 2 > m_slots.size())
        Grow();
    const size_t nMask = m_slots.size() - 1;
    size_t i = SlotOf(p, nMask);
    while (m_slots[i].p && m_slots[i].p != p)
        i = (i + 1) & nMask;
    // A key already present only has its index replaced and is not counted again.
    if (!m_slots[i].p)
        ++m_nCount;
    m_slots[i] = Slot{p, nIndex};
}

void CArchive::CStoreMap::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    const size_t nSize = old.empty() ? 64 : old.size() * 2;
    // Reserving, advising and only then filling matters: the advice has to reach the memory before
    // assign first touches it, and assign stays within the reserved block.
    m_slots.reserve(nSize);
    PlatformAdviseLargeBlock(m_slots.data(), nSize * sizeof(Slot));
    m_slots.assign(nSize, Slot{nullptr, 0});
    const size_t nMask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.p)
            continue;
        // Each entry is placed again because the wider mask changes its slot. The keys are known
        // to differ, so finding an empty slot is enough.
        size_t i = SlotOf(slot.p, nMask);
        while (m_slots[i].p)
            i = (i + 1) & nMask;
        m_slots[i] = slot;
    }
}

void CArchive::GrowLoadArray()
{
    // A block of rows loads hundreds of thousands of objects: past a size,
    // the array moves to memory faulted in large pages.
    if (m_loadArray.size() < m_loadArray.capacity() || m_loadArray.size() < 65536)
        return;
    // Entries move to new memory, so they must be referred to by index, never by a pointer kept
    // across this call.
    std::vector<LoadEntry> bigger;
    bigger.reserve(m_loadArray.size() * 2);
    PlatformAdviseLargeBlock(bigger.data(), bigger.capacity() * sizeof(LoadEntry));
    bigger.assign(m_loadArray.begin(), m_loadArray.end());
    m_loadArray.swap(bigger);
}

// Hands out the next number in the sequence shared by classes and objects. On loading, each call
// is paired with one push to m_loadArray, whose positions are the indexes that tags refer to.
DWORD CArchive::NextMapIndex()
{
    if (m_nMapCount >= kMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return m_nMapCount++;
}

// Writes the full record the first time a class appears and just its index after that. Class 1 is
// later written as 0x8001.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (pClassRef == nullptr)
        AfxThrowInvalidArgException();
    if (!pClassRef->IsSerializable())
        AfxThrowArchiveException(CArchiveException::badClass);
    if (const DWORD* pIndex = m_storeMap.Find(pClassRef)) {
        const DWORD nIndex = *pIndex;
        if (nIndex < wBigObjectTag) {
            WriteLE(wClassTag | nIndex, 2);
        } else {
            WriteLE(wBigObjectTag, 2);
            WriteLE(dwBigClassTag | nIndex, 4);
        }
        return;
    }
    const size_t nLength = std::strlen(pClassRef->m_lpszClassName);
    // The same limits as in ReadClassRecord, whose buffer also needs room for the closing null.
    if (nLength == 0 || nLength >= kMaxClassName)
        AfxThrowArchiveException(CArchiveException::badClass);
    WriteLE(wNewClassTag, 2);
    WriteLE(pClassRef->m_wSchema & 0xFFFF, 2);
    WriteLE(nLength, 2);
    WriteRaw(pClassRef->m_lpszClassName, nLength);
    m_storeMap.Insert(pClassRef, NextMapIndex());
}

// Reads one tag with three outcomes: a new class, which is registered; a known class; or an object
// reference or null, returned as a null pointer with the index in pObTag.
CRuntimeClass* CArchive::ReadClassRecord(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    const auto wTag = static_cast<WORD>(ReadLE(2));
    DWORD obTag;
    // Brings short tags into the 32-bit form, with the class mark in the top bit: 0x8005 becomes
    // 0x80000005, and 0x0005 stays 5.
    if (wTag == wBigObjectTag)
        obTag = static_cast<DWORD>(ReadLE(4));
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    // Must be tested before the class bit, since 0xFFFF has that bit too and would pass for a
    // reference to class 0x7FFF.
    if (wTag == wNewClassTag) {
        nSchema = static_cast<UINT>(ReadLE(2));
        const auto nLength = static_cast<size_t>(ReadLE(2));
        if (nLength == 0 || nLength >= kMaxClassName)
            AfxThrowArchiveException(CArchiveException::badClass);
        char szName[kMaxClassName];
        EnsureRead(szName, nLength);
        szName[nLength] = 0;
        // Checked before the name is looked up; a null inside it is refused as well, so the name
        // keeps its stated length.
        for (size_t i = 0; i < nLength; ++i)
            if (!IsClassNameChar(szName[i]))
                AfxThrowArchiveException(CArchiveException::badClass);
        pClass = CRuntimeClass::FromName(szName);
        if (pClass == nullptr || !pClass->IsSerializable())
            AfxThrowArchiveException(CArchiveException::badClass);
        // A differing schema is accepted only from a class marked versionable, whose Serialize can
        // ask GetObjectSchema which layout it is reading.
        const UINT nOwnSchema = pClass->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (nOwnSchema != nSchema && !(pClass->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema);
        NextMapIndex();
        m_loadArray.push_back({pClass, true, nSchema});
    } else if (obTag & dwBigClassTag) {
        const DWORD nIndex = obTag & ~dwBigClassTag;
        // The entry must exist and be a class, because the cast below trusts the stored pointer to
        // be one.
        if (nIndex == 0 || nIndex >= m_loadArray.size() || !m_loadArray[nIndex].bClass)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pClass = static_cast<CRuntimeClass*>(m_loadArray[nIndex].p);
        nSchema = m_loadArray[nIndex].nSchema;
    } else {
        // An object reference (or null): the caller resolves it.
        if (pObTag != nullptr)
            *pObTag = obTag;
        return nullptr;
    }
    if (pClassRefRequested != nullptr && !pClass->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass);
    if (pSchema != nullptr)
        *pSchema = nSchema;
    if (pObTag != nullptr)
        *pObTag = 0;
    return pClass;
}

// Without pObTag the caller has no way to learn of an object reference, so meeting one, or null,
// throws instead of returning null.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClassRecord(pClassRefRequested, pSchema, &obTag);
    if (pObTag != nullptr)
        *pObTag = obTag;
    else if (pClass == nullptr)
        AfxThrowArchiveException(CArchiveException::badIndex);  // an object where a class belongs
    return pClass;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Writes null as a zero tag, a known object as its index, and a new one as class, then contents.
// With its class at index 1, the first object takes 2 and is written as 0x0002 when met again.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (pOb == nullptr) {
        WriteLE(wNullTag, 2);
        return;
    }
    // With m_bObjectsOnce set the lookup is skipped and every object is written in full, so the
    // caller must not pass an object twice or a graph with cycles.
    if (const DWORD* pIndex = m_bObjectsOnce ? nullptr : m_storeMap.Find(pOb)) {
        const DWORD nIndex = *pIndex;
        if (nIndex < wBigObjectTag) {
            WriteLE(nIndex, 2);
        } else {
            WriteLE(wBigObjectTag, 2);
            WriteLE(nIndex, 4);
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // The object still uses up an index, because the loading side counts every object it creates.
    if (m_bObjectsOnce)
        NextMapIndex();
    else
        m_storeMap.Insert(pOb, NextMapIndex());
    // Serialize is not const in the class library's interface.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

namespace {

// The class library's object collections hold pointers they do not free.
bool IsNonOwningCollection(const CObject* pOb)
{
    // IsKindOf also accepts classes derived from these collections.
    return pOb->IsKindOf(RUNTIME_CLASS(CObList)) || pOb->IsKindOf(RUNTIME_CLASS(CObArray)) ||
           pOb->IsKindOf(RUNTIME_CLASS(CMapStringToOb)) || pOb->IsKindOf(RUNTIME_CLASS(CMapWordToOb));
}

} // namespace

// Returns null, an object loaded earlier, or a new one built by its class and filled by its own
// Serialize, which may call back here for nested objects. A class other than the requested one, or
// derived from it, throws.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClassRecord(pClassRefRequested, &nSchema, &obTag);
    if (pClass == nullptr) {
        if (obTag == wNullTag)
            return nullptr;
        // Rejects an index out of range, one that names a class, and one whose object has since
        // been freed or forgotten.
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].bClass || m_loadArray[obTag].p == nullptr)
            AfxThrowArchiveException(CArchiveException::badIndex);
        auto* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
        if (pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass);
        return pOb;
    }
    // Each nesting level consumes at least one class tag, but a deep graph
    // would still exhaust the stack: bound it.
    if (m_nNesting >= kMaxNesting)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CObject* pOb = pClass->CreateObject();
    if (pOb == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    NextMapIndex();
    // Registered before Serialize runs, as WriteObject does, so that a reference back to this
    // object from within its own data resolves. The index is kept because nested reads can move
    // the array.
    const size_t nIndex = m_loadArray.size();
    GrowLoadArray();
    m_loadArray.push_back({pOb, false, nSchema, true, false});
    // Nested reads replace the schema, so the outer object's value is put back on both ways out.
    const UINT nSavedSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    ++m_nNesting;
    // The top of this stack is the object now being read, which decides below who owns what it
    // loads.
    m_reading.push_back(pOb);
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The half-read object was never handed out: free it with all it
        // read so far, and make any later reference to them an error.
        m_reading.pop_back();
        --m_nNesting;
        m_nObjectSchema = nSavedSchema;
        FreeLoadedSince(nIndex);
        throw;
    }
    m_reading.pop_back();
    --m_nNesting;
    m_nObjectSchema = nSavedSchema;
    // An object read by another one (not by a generic collection, which
    // holds what it reads without owning it) belongs to its reader, whose
    // destructor frees it.
    if (!m_reading.empty() && !IsNonOwningCollection(m_reading.back()))
        m_loadArray[nIndex].bOwned = true;
    return pOb;
}

// Runs from newest to oldest, so an owned object's entry is cleared before its reader, which has a
// lower index, is deleted. Entries stay in the array with null pointers: the numbering holds and
// later references throw.
void CArchive::FreeLoadedSince(size_t nMark)
{
    // Objects made since the mark were read after everything before it, so
    // only objects made since can refer to them. Each entry is one object,
    // however often the stream refers to it: each is freed once.
    for (size_t i = m_loadArray.size(); i-- > nMark;) {
        LoadEntry& entry = m_loadArray[i];
        if (entry.bClass || entry.p == nullptr || !entry.bCreated)
            continue;
        // An owned object is left to its reader's destructor; deleting it here as well would free
        // it twice.
        if (!entry.bOwned)
            delete static_cast<CObject*>(entry.p);
        entry.p = nullptr;
    }
}

// Deletes nothing; it only makes later references to these objects fail. Classes stay registered,
// since later records may still name them by index.
void CArchive::ForgetLoadedSince(size_t nMark)
{
    for (size_t i = nMark; i < m_loadArray.size(); ++i)
        if (!m_loadArray[i].bClass)
            m_loadArray[i].p = nullptr;
}

// Gives an index to an object that did not come through WriteObject or ReadObject, so that others
// can refer to it. Both directions must call it at the same point in the stream. Storing ignores
// null and repeated objects, whereas loading adds an entry on every call.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb != nullptr && !m_storeMap.Find(pOb))
            m_storeMap.Insert(pOb, NextMapIndex());
    } else {
        NextMapIndex();
        m_loadArray.push_back({const_cast<CObject*>(pOb), false, 0});
    }
}
