#include "EmailExtractor.h"

#include "EngineGlobals.h"

#include <boost/regex.hpp>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility> // std::index_sequence
#include <vector>

namespace {

// Character classes of the pattern, by byte.
enum : unsigned char {
    kFirst = 1,  // [A-Za-z0-9]   first character of the local part
    kLocal = 2,  // [A-Za-z0-9._-] rest of the local part
    kHost = 4,   // [A-Za-z0-9.-]  host part
    kLetter = 8, // [A-Za-z]       last label
};

struct CharClasses {
    unsigned char bits[256] = {};
    constexpr CharClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            const bool alnum = letter || (c >= '0' && c <= '9');
            unsigned char b = 0;
            if (alnum)
                b |= kFirst | kLocal | kHost;
            if (c == '.' || c == '-')
                b |= kLocal | kHost;
            if (c == '_')
                b |= kLocal;
            if (letter)
                b |= kLetter;
            bits[c] = b;
        }
    }
};
constexpr CharClasses kClasses;

inline bool Is(char c, unsigned char cls) { return (kClasses.bits[static_cast<unsigned char>(c)] & cls) != 0; }

constexpr std::size_t kMinLastLabel = 2;
constexpr std::size_t kMaxLastLabel = 63;

// One compiled pattern per thread: a shared one would bounce its reference
// counts between the scanning threads on every match.
const boost::regex& AddressPattern()
{
    thread_local const boost::regex pattern(CEmailExtractor::s_pattern);
    return pattern;
}

} // namespace

// Why this equals the pattern's own search: no class of the pattern holds
// '@', so every match holds exactly one '@', and the '@' of a match that
// starts at s is the first '@' after s. For one '@', whether the host part
// matches does not depend on the start, so the leftmost match through it
// starts at the first [A-Za-z0-9] of the [A-Za-z0-9._-] run before the '@'
// (not before the last match's end) that leaves at least one character
// before the '@'. The host part's greedy [A-Za-z0-9.-]+ backs off from the
// end of its run to the last dot that is followed by two or more letters;
// the last label then takes up to 63 of them. '@'s are tried in order, so
// the first one that yields a match gives the leftmost match. Each byte is
// visited a bounded number of times: the pass is linear, with no backtracking
// blow-up on a pathological line.
bool CEmailExtractor::NextMatch(std::string_view& match, std::size_t& lastLabel)
{
    const char* const text = m_text.data();
    const std::size_t size = m_text.size();
    while (m_from < size) {
        const void* at = std::memchr(text + m_from, '@', size - m_from);
        if (!at)
            break;
        const std::size_t p = static_cast<std::size_t>(static_cast<const char*>(at) - text);

        std::size_t start = p;
        while (start > m_from && Is(text[start - 1], kLocal))
            --start;
        while (start + 1 < p && !Is(text[start], kFirst))
            ++start;
        if (start + 1 >= p) {
            m_from = p + 1;
            continue;
        }

        std::size_t hostEnd = p + 1;
        while (hostEnd < size && Is(text[hostEnd], kHost))
            ++hostEnd;
        std::size_t end = 0, label = 0;
        for (std::size_t dot = hostEnd; dot-- > p + 2;) {
            if (text[dot] != '.')
                continue;
            std::size_t letters = 0;
            while (letters < kMaxLastLabel && dot + 1 + letters < hostEnd && Is(text[dot + 1 + letters], kLetter))
                ++letters;
            if (letters >= kMinLastLabel) {
                end = dot + 1 + letters;
                label = letters;
                break;
            }
        }
        if (end == 0) {
            m_from = p + 1;
            continue;
        }
        match = std::string_view(text + start, end - start);
        lastLabel = label;
        m_from = end;
        return true;
    }
    m_from = size;
    return false;
}

namespace {

// Suffixes made of a dot and letters, found with a space after them in the
// filter: exactly the filter entries of that shape that a space follows
// (entries hold no dot of their own). Each is its letters packed into a
// number, which keeps the per-match test to a few comparisons.
struct LetterSuffixes {
    std::vector<std::uint64_t> codes; // sorted
    // A bit per hash of a code: most suffixes of a list (.com, .de) find
    // theirs clear and need no search.
    std::uint64_t hashBits[64] = {};
    static constexpr std::size_t kMaxLetters = 8;
    // A bit per entry length and its first two letters, lower-cased: the
    // suffixes of nearly every address find theirs clear at the cost of two
    // byte reads, before any code is packed.
    std::uint32_t pairBits[kMaxLetters + 1][26] = {};

    // For a suffix of two to kMaxLetters letters.
    bool MayContain(std::size_t letters, char first, char second) const
    {
        const unsigned f = static_cast<unsigned>((first | 0x20) - 'a');
        const unsigned s = static_cast<unsigned>((second | 0x20) - 'a');
        return ((pairBits[letters][f] >> s) & 1) != 0;
    }

    static unsigned Hash(std::uint64_t code) { return static_cast<unsigned>((code * 0x9E3779B97F4A7C15ull) >> 52); }

    bool Contains(std::uint64_t code) const
    {
        const unsigned h = Hash(code);
        return ((hashBits[h / 64] >> (h % 64)) & 1) != 0 && std::binary_search(codes.begin(), codes.end(), code);
    }

    static bool Code(std::string_view suffix, std::uint64_t& code)
    {
        if (suffix.size() < 2 || suffix.size() > kMaxLetters + 1 || suffix[0] != '.')
            return false;
        code = 0;
        for (std::size_t i = 1; i < suffix.size(); ++i)
            code = (code << 8) | static_cast<unsigned char>(suffix[i]);
        return true;
    }

    LetterSuffixes()
    {
        const std::string& f = g_AddressExtensionFilter;
        for (std::size_t dot = f.find('.'); dot != std::string::npos; dot = f.find('.', dot + 1)) {
            std::size_t end = dot + 1;
            while (end < f.size() && Is(f[end], kLetter))
                ++end;
            std::uint64_t code = 0;
            if (end < f.size() && f[end] == ' ' && Code(std::string_view(f).substr(dot, end - dot), code))
                codes.push_back(code);
        }
        std::sort(codes.begin(), codes.end());
        for (std::uint64_t code : codes) {
            hashBits[Hash(code) / 64] |= std::uint64_t(1) << (Hash(code) % 64);
            const unsigned letters = static_cast<unsigned>((71 - __builtin_clzll(code)) / 8); // code != 0
            if (letters >= 2) {
                const char first = static_cast<char>(code >> (8 * (letters - 1)));
                const char second = static_cast<char>(code >> (8 * (letters - 2)));
                pairBits[letters][(first | 0x20) - 'a'] |= std::uint32_t(1) << ((second | 0x20) - 'a');
            }
        }
    }
};

const LetterSuffixes& FilteredLetterSuffixes()
{
    static const LetterSuffixes suffixes;
    return suffixes;
}

bool IsLetters(std::string_view s)
{
    for (char c : s)
        if (!Is(c, kLetter))
            return false;
    return true;
}

// The suffix (from a dot on) with one space after it, found anywhere in the
// filter text: so the last entry, which has no space after it, filters
// nothing.
bool IsFilteredSuffix(std::string_view suffix)
{
    if (IsLetters(suffix.substr(1))) {
        // Every match of the pattern ends this way: the packed set answers.
        std::uint64_t code = 0;
        if (!LetterSuffixes::Code(suffix, code))
            return false; // longer than any entry
        return FilteredLetterSuffixes().Contains(code);
    }
    const std::string_view filter = g_AddressExtensionFilter;
    for (std::size_t at = filter.find(suffix); at != std::string_view::npos; at = filter.find(suffix, at + 1))
        if (at + suffix.size() < filter.size() && filter[at + suffix.size()] == ' ')
            return true;
    return false;
}

} // namespace

bool CEmailExtractor::HasFilteredExtension(std::string_view address)
{
    const std::size_t dot = address.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    return IsFilteredSuffix(address.substr(dot));
}

bool CEmailExtractor::MatchesPattern(std::string_view text)
{
    thread_local boost::match_results<const char*> results;
    return boost::regex_match(text.data(), text.data() + text.size(), results, AddressPattern());
}

namespace {

// Lower-cases the match into address; false when it is too long or ends in
// a file extension of the filter.
bool LowerAndFilter(std::string_view match, std::string& address)
{
    address.clear();
    if (match.size() > CEmailExtractor::s_maxAddressLength)
        return false;
    address.assign(match);
    for (char& c : address)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (CEmailExtractor::HasFilteredExtension(address)) {
        address.clear();
        return false;
    }
    return true;
}

} // namespace

bool CEmailExtractor::Normalise(std::string_view match, std::string& address)
{
    // The pattern's classes hold both cases, so the lower-cased text matches
    // exactly when the match does.
    if (LowerAndFilter(match, address) && MatchesPattern(address))
        return true;
    address.clear();
    return false;
}

namespace {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Lower-cases the eight ASCII bytes of a word at once: every byte in
// 'A'..'Z' gains 0x20. No byte carries into the next, so the byte order of
// the word does not matter. The pattern's bytes are all below 0x80.
inline std::uint64_t LowerWord(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const std::uint64_t seven = x & ~highs;
    const std::uint64_t atLeastA = seven + (0x80 - 'A') * ones; // high bit: byte >= 'A'
    const std::uint64_t aboveZ = seven + (0x80 - 'Z' - 1) * ones; // high bit: byte > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~x & highs;
    return x | (upper >> 2);
}

#if defined(__SSE2__)
// LowerWord for 16 bytes. The signed compares leave bytes from 0x80 up.
inline __m128i Lower16(__m128i x)
{
    const __m128i upper =
        _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(x, _mm_set1_epi8('Z' + 1)));
    return _mm_or_si128(x, _mm_and_si128(upper, _mm_set1_epi8(0x20)));
}
#endif

// The match's last label (label letters at its end) against the extension
// filter. The letters are read as one word when the text holds eight bytes
// up to the match's end.
bool Filtered(std::string_view match, std::size_t label, const char* textBegin, const LetterSuffixes& suffixes)
{
    if (label > LetterSuffixes::kMaxLetters)
        return false; // longer than any entry
    const char* const end = match.data() + match.size();
    const char* const letters = end - label;
    if (!suffixes.MayContain(label, letters[0], letters[1]))
        return false;
    std::uint64_t code = 0;
    if (end - textBegin >= 8) {
        std::uint64_t word;
        std::memcpy(&word, end - 8, 8);
        code = __builtin_bswap64(LowerWord(word)); // the last byte lowest
        if (label < 8)
            code &= (std::uint64_t(1) << (8 * label)) - 1;
    } else {
        for (const char* c = end - label; c < end; ++c)
            code = (code << 8) | static_cast<unsigned char>(Lower(*c));
    }
    return suffixes.Contains(code);
}

// Order-preserving codes of the bytes a match can hold, upper case folded:
// '-' '.' digits '@' '_' letters, as the lower-cased bytes sort.
struct ByteCodes {
    static constexpr unsigned kCount = 40;
    static constexpr char kBytes[kCount + 1] = "-.0123456789@_abcdefghijklmnopqrstuvwxyz";
    unsigned char code[256] = {};
    constexpr ByteCodes()
    {
        for (unsigned i = 0; i < kCount; ++i) {
            const unsigned char c = static_cast<unsigned char>(kBytes[i]);
            code[c] = static_cast<unsigned char>(i);
            if (c >= 'a' && c <= 'z')
                code[c - 'a' + 'A'] = static_cast<unsigned char>(i);
        }
    }
};
constexpr ByteCodes kByteCodes;
inline unsigned CodeOf(char c) { return kByteCodes.code[static_cast<unsigned char>(c)]; }

// A match's bucket: its first two bytes, lower-cased, in byte order.
constexpr unsigned kBuckets = ByteCodes::kCount * ByteCodes::kCount;
inline unsigned BucketOf(const char* match) { return CodeOf(match[0]) * ByteCodes::kCount + CodeOf(match[1]); }

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Texts from this size on have their blocks in huge pages; a shorter one
// touches a few small pages of them, where one huge page would be zeroed
// whole by the system at each call.
constexpr std::size_t kHugeText = std::size_t(1) << 20;

// A thread's blocks kept between extractions of small texts (most lists are
// small): mapping, faulting in and unmapping fresh memory cost more than
// the extraction of such a text. Each holds at most its keep bytes of
// memory between extractions; a larger text maps its own blocks and gives
// them all back.
struct KeptBlock {
    const std::size_t capacity; // bytes a user may ask for
    const std::size_t keep;     // resident bytes left between uses, at most
    unsigned char* base = nullptr;
    std::size_t mapped = 0;
    bool inUse = false;
    ~KeptBlock()
    {
        if (base)
            ::munmap(base, mapped);
    }
};

// Anonymous memory straight from the system, huge pages asked for: filling
// it costs one page fault per 2 MB rather than per 4 KB (on some virtual
// machines a fault costs more than the work done in the page). Only pages
// written to are ever given memory, so a reservation for the worst case is
// cheap. The block starts on a huge page. With a kept block that is free and
// large enough, its memory is used instead and stays mapped.
class CHugeBlock {
public:
    // Whole huge pages: a part page at the end would be filled 4 KB at a
    // time.
    CHugeBlock(std::size_t bytes, bool huge, KeptBlock* kept = nullptr) : m_touched(bytes)
    {
        if (kept && !kept->inUse && bytes <= kept->capacity) {
            if (!kept->base) {
                kept->mapped = RoundUp(kept->capacity) + kHugePage;
                kept->base = Map(kept->mapped);
            }
            kept->inUse = true;
            m_kept = kept;
            m_base = kept->base;
            m_bytes = kept->mapped;
        } else {
            m_bytes = RoundUp(bytes) + kHugePage;
            m_base = Map(m_bytes);
        }
        m_data = m_base + (kHugePage - reinterpret_cast<std::uintptr_t>(m_base) % kHugePage) % kHugePage;
        if (huge && !m_kept)
            ::madvise(m_data, RoundUp(bytes), MADV_HUGEPAGE); // advice only
    }
    ~CHugeBlock()
    {
        if (!m_kept) {
            ::munmap(m_base, m_bytes);
            return;
        }
        // Pages past the keep go back; the rest are left as they are: every
        // user writes what it depends on first (bytes read past an entry's
        // end are masked off or written over), so stale bytes never count.
        if (m_touched > m_kept->keep)
            ::madvise(m_data + m_kept->keep, m_touched - m_kept->keep, MADV_DONTNEED);
        m_kept->inUse = false;
    }
    CHugeBlock(const CHugeBlock&) = delete;
    CHugeBlock& operator=(const CHugeBlock&) = delete;
    unsigned char* Data() const { return m_data; }
    // The bytes from Data() on that may have been written (those asked for
    // unless told otherwise).
    void SetTouched(std::size_t bytes) { m_touched = bytes; }

private:
    static unsigned char* Map(std::size_t bytes)
    {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<unsigned char*>(p);
    }
    static std::size_t RoundUp(std::size_t bytes)
    {
        if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage)
            throw std::bad_alloc();
        return (bytes + kHugePage - 1) / kHugePage * kHugePage;
    }

    KeptBlock* m_kept = nullptr;
    unsigned char* m_base = nullptr;
    unsigned char* m_data = nullptr;
    std::size_t m_bytes = 0;
    std::size_t m_touched;
};

// The kept matches, lower-cased, one stream per bucket, written during the
// scan while their text is in the cache: nothing is read back from the text
// later, and nothing has to be moved into bucket order. An entry is the
// length of the rest of the match (after the two bytes its bucket fixes)
// and those bytes.
// A stream is a chain of chunks: small ones, cut from shared huge pages,
// until it holds a huge page's worth, then whole huge pages of its own,
// which are given back as soon as its bucket is done. On a long list the
// shared pages are shared only by buckets of one first byte, and given back
// once the last of those is done. The result's memory, filled meanwhile,
// then takes those pages again rather than fresh ones, which cost far more
// where memory is short. All chunks come from one reservation made for the
// worst case.
class CBucketStreams {
public:
    // Room kept free for one entry: its length byte, up to 98 bytes and
    // the rest of 16 bytes written past them; and the bytes read from the
    // entry's (its 24-byte key, and its tail in blocks of 16 when it is
    // written).
    static constexpr std::size_t kEntryRoom = 128;

    // A stream is set up when its bucket takes its first entry: a short
    // text uses a few of the 1,600, and clearing them all cost more than
    // its scan.
    explicit CBucketStreams(std::size_t textSize)
        : m_pool(ReservedPages(textSize) * kHugePage, textSize >= kHugeText, KeptPool(textSize)),
          m_grouped(textSize >= kGroupedText),
          m_streamBlock(kStreamBytes, textSize >= kHugeText, KeptStreams(textSize)),
          m_streams(reinterpret_cast<Stream*>(m_streamBlock.Data()))
    {
    }
    ~CBucketStreams() { m_pool.SetTouched(m_pages * kHugePage); }
    CBucketStreams(const CBucketStreams&) = delete;
    CBucketStreams& operator=(const CBucketStreams&) = delete;

    // Writes the match lower-cased; textEnd bounds the word reads.
    void Push(const char* match, std::size_t length, const char* textEnd)
    {
        const unsigned bucket = BucketOf(match);
        Stream& s = m_streams[bucket];
        if (!Used(bucket)) {
            new (&s) Stream();
            m_used[bucket / 64] |= std::uint64_t(1) << (bucket % 64);
        }
        if (s.cursor >= s.limit)
            NewChunk(s, bucket);
        unsigned char* out = s.cursor;
        const std::size_t rest = length - 2;
        *out++ = static_cast<unsigned char>(rest);
        const char* in = match + 2;
        const char* const end = match + length;
#if defined(__SSE2__)
        if (textEnd - end >= 16) { // 16 bytes at a time, the last read past the match
            for (; in < end; in += 16, out += 16)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                                 Lower16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))));
        } else
#endif
        if (textEnd - end >= 8) { // whole words, the last read past the match
            for (; in < end; in += 8, out += 8) {
                std::uint64_t word;
                std::memcpy(&word, in, 8);
                word = LowerWord(word);
                std::memcpy(out, &word, 8);
            }
        } else {
            for (; in < end; ++in)
                *out++ = static_cast<unsigned char>(Lower(*in));
        }
        s.cursor += 1 + rest;
        ++s.count;
        const unsigned third = CodeOf(match[2]);
        ++s.thirdCounts[third];
    }

    // The thread's kept pool and stream table, for texts under kHugeText.
    // The pool keeps a huge page's worth: the small chunks of 256 buckets,
    // cut from its start.
    static KeptBlock& PoolKept()
    {
        thread_local KeptBlock kept{ReservedPages(kHugeText) * kHugePage, kHugePage};
        return kept;
    }
    static KeptBlock& StreamsKept()
    {
        thread_local KeptBlock kept{kStreamBytes, kStreamBytes};
        return kept;
    }

    bool Used(unsigned bucket) const { return m_used[bucket / 64] >> (bucket % 64) & 1; }
    // The first bucket from this one on that holds entries; kBuckets when
    // none does.
    unsigned NextUsed(unsigned bucket) const
    {
        for (unsigned w = bucket / 64; bucket < kBuckets; w = bucket / 64) {
            const std::uint64_t bits = m_used[w] >> (bucket % 64);
            if (bits != 0)
                return std::min<unsigned>(bucket + static_cast<unsigned>(__builtin_ctzll(bits)), kBuckets);
            bucket = (w + 1) * 64;
        }
        return kBuckets;
    }
    // Of a used bucket.
    std::size_t Count(unsigned bucket) const { return m_streams[bucket].count; }
    // How many entries of a bucket have each code as their first byte.
    const std::size_t* ThirdCounts(unsigned bucket) const { return m_streams[bucket].thirdCounts; }

    // Calls f(entry) for each entry of a bucket, in the order pushed.
    template <typename F>
    void ForEach(unsigned bucket, F f) const
    {
        const Stream& s = m_streams[bucket];
        for (const Chunk* c = s.first; c; c = c->next) {
            const unsigned char* const begin = reinterpret_cast<const unsigned char*>(c + 1);
            const unsigned char* const end = c == s.last ? s.cursor : begin + c->used;
            for (const unsigned char* e = begin; e < end; e += 1 + *e)
                f(e);
        }
    }

    // Gives back the huge pages of a used bucket that is done with, and
    // the shared pages of its group after its last used bucket. Called for
    // every used bucket in order.
    void Release(unsigned bucket)
    {
        for (Chunk* c = m_streams[bucket].first; c;) {
            Chunk* const next = c->next;
            if (c->size == kHugePage)
                ::madvise(c, kHugePage, MADV_DONTNEED);
            c = next;
        }
        m_used[bucket / 64] &= ~(std::uint64_t(1) << (bucket % 64));
        const unsigned group = GroupOf(bucket);
        const unsigned next = NextUsed(bucket + 1);
        // After the last bucket the whole reservation is unmapped at once;
        // advice first cost as much again (every text under 64 MB has one
        // group, released only there).
        if (next != kBuckets && GroupOf(next) != group) {
            for (unsigned char* page : m_shared[group])
                ::madvise(page, kHugePage, MADV_DONTNEED);
            m_shared[group].clear();
        }
    }

private:
    static constexpr std::size_t kSmallChunk = 8192;
    struct Chunk {
        Chunk* next;
        std::uint32_t size;
        std::uint32_t used; // bytes of entries, once the chunk is full
    };
    // Every entry that starts in a chunk fits in it whole, so a chunk is
    // left only once at least this much of it is used.
    static constexpr std::size_t Payload(std::size_t chunk) { return chunk - sizeof(Chunk) - kEntryRoom; }

    // A stream takes pages of its own once it has filled this many small
    // chunks.
    static constexpr std::size_t kSmallPerStream = kHugePage / kSmallChunk;

    // Lists this long share pages by first byte: each such group leaves a
    // page part-filled, little beside the list.
    static constexpr std::size_t kGroupedText = std::size_t(64) << 20;
    static constexpr unsigned kGroups = ByteCodes::kCount;
    unsigned GroupOf(unsigned bucket) const { return m_grouped ? bucket / ByteCodes::kCount : 0; }

    // An entry takes one byte less than its match, and matches do not
    // overlap, so the entries take at most textSize bytes. Pages: those cut
    // into full small chunks and a part-filled one per bucket; a part-filled
    // shared page per group; full own pages; a part-filled own page per
    // stream that has them (each filled kSmallPerStream small chunks first).
    static std::size_t ReservedPages(std::size_t textSize)
    {
        const std::size_t smallChunks = textSize / Payload(kSmallChunk) + kBuckets;
        const std::size_t ownStreams = textSize / (kSmallPerStream * Payload(kSmallChunk)) + 1;
        return smallChunks / kSmallPerStream + kGroups + textSize / Payload(kHugePage) + ownStreams;
    }

public:
    struct Stream {
        unsigned char* cursor = nullptr;
        unsigned char* limit = nullptr;
        Chunk* first = nullptr;
        Chunk* last = nullptr;
        std::size_t chunkBytes = 0; // in all its chunks
        std::size_t count = 0;
        std::size_t thirdCounts[ByteCodes::kCount] = {};
    };
    static constexpr std::size_t kStreamBytes = kBuckets * sizeof(Stream);

private:

    void NewChunk(Stream& s, unsigned bucket)
    {
        // The reservation holds every page the scan can ask for (see
        // ReservedPages).
        Chunk* c;
        if (s.chunkBytes >= kSmallPerStream * kSmallChunk) {
            c = reinterpret_cast<Chunk*>(m_pool.Data() + m_pages++ * kHugePage);
            c->size = kHugePage;
        } else {
            const unsigned group = GroupOf(bucket);
            if (m_smallLeft[group] == 0) {
                m_small[group] = m_pool.Data() + m_pages++ * kHugePage;
                m_smallLeft[group] = kHugePage;
                m_shared[group].push_back(m_small[group]);
            }
            c = reinterpret_cast<Chunk*>(m_small[group]);
            m_small[group] += kSmallChunk;
            m_smallLeft[group] -= kSmallChunk;
            c->size = kSmallChunk;
        }
        c->next = nullptr;
        c->used = 0;
        if (s.last) {
            s.last->next = c;
            s.last->used = static_cast<std::uint32_t>(s.cursor - reinterpret_cast<unsigned char*>(s.last + 1));
        } else {
            s.first = c;
        }
        s.last = c;
        s.chunkBytes += c->size;
        s.cursor = reinterpret_cast<unsigned char*>(c + 1);
        s.limit = reinterpret_cast<unsigned char*>(c) + c->size - kEntryRoom;
    }

    static KeptBlock* KeptPool(std::size_t textSize) { return textSize < kHugeText ? &PoolKept() : nullptr; }
    static KeptBlock* KeptStreams(std::size_t textSize) { return textSize < kHugeText ? &StreamsKept() : nullptr; }

    CHugeBlock m_pool;
    const bool m_grouped;
    std::size_t m_pages = 0;
    unsigned char* m_small[kGroups] = {};
    std::size_t m_smallLeft[kGroups] = {};
    std::vector<unsigned char*> m_shared[kGroups]; // pages cut into small chunks
    // On a huge page of their own: spread over 4 KB pages, the few that a
    // list's buckets touch would cost a fault each.
    CHugeBlock m_streamBlock;
    Stream* const m_streams; // trivially destroyed; set up as used
    std::uint64_t m_used[(kBuckets + 63) / 64] = {};
};

constexpr std::size_t kPrefixWords = 3;
constexpr std::size_t kPrefixBytes = 8 * kPrefixWords;

// Calls f(w) for each key word, unrolled: the compiler leaves a loop of
// three as a loop at -O2, and the loops over key words run once or more a
// match.
template <typename F>
inline void ForEachKeyWord(F f)
{
    [&f]<std::size_t... W>(std::index_sequence<W...>) { (f(W), ...); }(std::make_index_sequence<kPrefixWords>());
}

// An entry of a bucket being sorted: its first 24 bytes packed big-endian,
// which decide most comparisons and hold most entries whole (so writing the
// result seldom reads an entry's bytes again), and where its bytes are. 32
// bytes. The scanner's matches are the pattern's by
// construction (see NextMatch), so no second check by the pattern engine is
// needed.
struct Match {
    std::uint64_t key[kPrefixWords]; // the first bytes, zero-padded
    std::uint64_t place;             // address of the bytes << 8 | length (at most 98)

    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(place >> 8); }
    std::size_t Length() const { return static_cast<std::size_t>(place & 0xFF); }
};

// The key words' masks for an entry of a length (up to kPrefixBytes): its
// bytes kept, the rest cleared.
struct KeyMasks {
    std::uint64_t mask[kPrefixBytes + 1][kPrefixWords] = {};
    constexpr KeyMasks()
    {
        for (std::size_t length = 0; length <= kPrefixBytes; ++length)
            for (std::size_t w = 0; w < kPrefixWords; ++w) {
                const std::size_t inWord = length > 8 * w ? std::min<std::size_t>(length - 8 * w, 8) : 0;
                mask[length][w] = inWord == 0 ? 0 : inWord == 8 ? ~std::uint64_t(0) : ~(~std::uint64_t(0) >> (8 * inWord));
            }
    }
};
constexpr KeyMasks kKeyMasks;

// An entry of CBucketStreams as a Match. The entry's room in its chunk
// covers the 24 bytes read.
inline void MakeMatch(const unsigned char* entry, Match& m)
{
    const std::size_t length = entry[0];
    const unsigned char* bytes = entry + 1;
    const std::uint64_t* const mask = kKeyMasks.mask[std::min(length, kPrefixBytes)];
    ForEachKeyWord([&](std::size_t w) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 8 * w, 8);
        m.key[w] = __builtin_bswap64(word) & mask[w];
    });
    m.place = (reinterpret_cast<std::uintptr_t>(bytes) << 8) | length;
}

// Byte order of the entries (all lower-cased already).
int Compare(const Match& a, const Match& b)
{
    for (std::size_t w = 0; w < kPrefixWords; ++w)
        if (a.key[w] != b.key[w])
            return a.key[w] < b.key[w] ? -1 : 1;
    const std::size_t la = a.Length(), lb = b.Length();
    if (la > kPrefixBytes && lb > kPrefixBytes)
        if (const int c = std::memcmp(a.Bytes() + kPrefixBytes, b.Bytes() + kPrefixBytes,
                                      std::min(la, lb) - kPrefixBytes))
            return c;
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

inline bool Less(const Match& a, const Match& b)
{
    if (a.key[0] != b.key[0]) // the common case, inline
        return a.key[0] < b.key[0];
    return Compare(a, b) < 0;
}

inline bool Equal(const Match& a, const Match& b)
{
    for (std::size_t w = 0; w < kPrefixWords; ++w)
        if (a.key[w] != b.key[w])
            return false;
    return a.Length() == b.Length() && (a.Length() <= kPrefixBytes || Compare(a, b) == 0);
}

// The key's byte at a depth below kPrefixBytes as a digit: 0 past the
// entry's end, else 1 + its code, so digits sort as the bytes do.
struct KeyDigits {
    static constexpr unsigned kCount = ByteCodes::kCount + 1;
    unsigned char digit[256] = {};
    constexpr KeyDigits()
    {
        for (unsigned i = 0; i < ByteCodes::kCount; ++i)
            digit[static_cast<unsigned char>(ByteCodes::kBytes[i])] = static_cast<unsigned char>(i + 1);
    }
};
constexpr KeyDigits kKeyDigits;

inline unsigned KeyDigit(const Match& m, unsigned depth)
{
    return kKeyDigits.digit[(m.key[depth / 8] >> (56 - 8 * (depth % 8))) & 0xFF];
}

// Room for a part's spread out of place; larger parts are spread in place,
// which moves each match at a higher cost but needs no room of the part's
// size (on a list of one bucket, a second copy of it).
constexpr std::size_t kSpareMatches = 65536;

// The bits in which the keys of a part do not all agree, per key word: the
// union of its keys and their intersection differ there. One cheap pass
// finds them, so no counting pass is spent on bytes a part shares.
struct KeySpread {
    std::uint64_t any[kPrefixWords] = {};
    std::uint64_t all[kPrefixWords] = {~std::uint64_t(0), ~std::uint64_t(0), ~std::uint64_t(0)};

    void Add(const Match& m)
    {
        ForEachKeyWord([&](std::size_t w) {
            any[w] |= m.key[w];
            all[w] &= m.key[w];
        });
    }
    std::uint64_t Differ(std::size_t w) const { return any[w] ^ all[w]; }
};

// Parts this small are sorted by SortSmall.
constexpr std::size_t kSmallPart = 16;

// The eight key bytes from a depth on (zero past the packed prefix), as one
// number that sorts as they do.
inline std::uint64_t KeyWindow(const Match& m, unsigned word, unsigned shift)
{
    if (shift == 0)
        return m.key[word];
    const std::uint64_t high = m.key[word] << shift;
    return word + 1 < kPrefixWords ? high | (m.key[word + 1] >> (64 - shift)) : high;
}

// Sorts a small part from a into out (no overlap), for matches that agree
// on their bytes before depth. Each goes straight to its rank among the
// eight key bytes from depth on: a fixed number of compares, with no
// branch that depends on the keys, which insertion mispredicts about once a
// match. Matches that agree on those eight bytes as well (in practice equal
// ones) are then ordered by insertion on their whole keys.
void SortSmall(const Match* a, std::size_t n, unsigned depth, Match* out)
{
    if (depth >= kPrefixBytes) { // agree on the whole packed prefix
        std::copy(a, a + n, out);
        std::sort(out, out + n, [](const Match& x, const Match& y) { return Less(x, y); });
        return;
    }
    const unsigned word = depth / 8, shift = 8 * (depth % 8);
    std::uint64_t window[kSmallPart], sorted[kSmallPart];
    for (std::size_t i = 0; i < n; ++i)
        window[i] = KeyWindow(a[i], word, shift);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t w = window[i];
        std::size_t rank = 0;
        for (std::size_t j = 0; j < i; ++j) // an equal one before i goes first
            rank += window[j] <= w;
        for (std::size_t j = i + 1; j < n; ++j)
            rank += window[j] < w;
        out[rank] = a[i];
        sorted[rank] = w;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (sorted[i] != sorted[i - 1])
            continue;
        const Match m = out[i];
        std::size_t j = i;
        for (; j > 0 && sorted[j - 1] == sorted[i] && Less(m, out[j - 1]); --j)
            out[j] = out[j - 1];
        out[j] = m;
    }
}

// The spread of a part, for a part RadixSort sorts by bytes.
KeySpread Spread(const Match* a, std::size_t n)
{
    KeySpread s;
    if (n > kSmallPart)
        for (std::size_t i = 0; i < n; ++i)
            s.Add(a[i]);
    return s;
}

// Sorts a part (matches that agree on their bytes before the first one in
// which spread shows a difference): by that byte (a counting pass over the
// 41 digits a byte of an entry can be, then a spread), each part by the
// next byte in which it differs, so that a match is read a few times rather
// than compared some ten times. Small parts, and matches that agree on the
// whole packed prefix, go by comparison. Each level goes at least one byte
// deeper, so the recursion is at most kPrefixBytes deep.
// A part of up to kSpareMatches is spread from a into other (room of the
// same size), and its parts are sorted from there back the other way, so
// no level copies a part back; toOther says where the sorted part must end
// up. A larger part is spread in place (toOther is then false, and other is
// the spare room for its parts). All matches of a agree on their bytes
// before agreed.
void RadixSort(Match* a, std::size_t n, const KeySpread& spread, unsigned agreed, Match* other, bool toOther)
{
    constexpr unsigned kDigits = KeyDigits::kCount;
    if (n <= kSmallPart) {
        SortSmall(a, n, agreed, other);
        if (!toOther) // other is room to spare then; a loop, as a library call costs more than a small copy
            for (std::size_t i = 0; i < n; ++i)
                a[i] = other[i];
        return;
    }
    unsigned depth = kPrefixBytes;
    for (std::size_t w = 0; w < kPrefixWords; ++w)
        if (const std::uint64_t d = spread.Differ(w)) {
            depth = static_cast<unsigned>(8 * w) + static_cast<unsigned>(__builtin_clzll(d)) / 8;
            break;
        }
    if (depth == kPrefixBytes) {
        // All agree on the packed prefix. When that holds their end (a zero
        // byte: no entry holds one) they are equal; else their tails decide.
        if ((a[0].key[kPrefixWords - 1] & 0xFF) != 0)
            std::sort(a, a + n, [](const Match& x, const Match& y) { return Less(x, y); });
        if (toOther)
            std::copy(a, a + n, other);
        return;
    }
    std::uint32_t count[kDigits] = {};
    for (std::size_t i = 0; i < n; ++i)
        ++count[KeyDigit(a[i], depth)];
    std::size_t next[kDigits];
    std::size_t at = 0;
    for (unsigned d = 0; d < kDigits; ++d) {
        next[d] = at;
        at += count[d];
    }
    if (n <= kSpareMatches) {
        for (std::size_t i = 0; i < n; ++i)
            other[next[KeyDigit(a[i], depth)]++] = a[i];
        // The parts now lie in other; each goes back to a unless the
        // whole must end in other. Digit 0: the matches end here, and agree
        // on every byte before: equal.
        at = count[0];
        if (!toOther && count[0])
            std::copy(other, other + count[0], a);
        for (unsigned d = 1; d < kDigits; ++d) {
            if (count[d] > 1)
                RadixSort(other + at, count[d], Spread(other + at, count[d]), depth + 1, a + at, !toOther);
            else if (count[d] == 1 && !toOther)
                a[at] = other[at];
            at += count[d];
        }
        return;
    }
    std::size_t end[kDigits];
    for (unsigned d = 0; d < kDigits; ++d)
        end[d] = next[d] + count[d];
    for (unsigned d = 0; d < kDigits; ++d) {
        while (next[d] < end[d]) {
            Match m = a[next[d]];
            unsigned k = KeyDigit(m, depth);
            while (k != d) {
                std::swap(m, a[next[k]++]);
                k = KeyDigit(m, depth);
            }
            a[next[d]++] = m;
        }
    }
    for (unsigned d = 1; d < kDigits; ++d)
        if (count[d] > 1)
            RadixSort(a + (end[d] - count[d]), count[d], Spread(a + (end[d] - count[d]), count[d]), depth + 1, other,
                      false);
}

// The thread's kept room for matches: a text under kHugeText holds fewer
// than 150,000, and most far fewer.
constexpr std::size_t kKeptMatchBytes = std::size_t(1) << 20;
KeptBlock& MatchesKept()
{
    thread_local KeptBlock kept{std::size_t(8) << 20, kKeptMatchBytes};
    return kept;
}
static_assert(kHugePage + CBucketStreams::kStreamBytes + kKeptMatchBytes <= CEmailExtractor::s_keptMemory,
              "a thread keeps no more than it promises");

std::size_t ResidentBytes(const KeptBlock& kept)
{
    if (!kept.base)
        return 0;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((kept.mapped + page - 1) / page);
    if (::mincore(kept.base, kept.mapped, in.data()) != 0)
        return 0;
    std::size_t pages = 0;
    for (unsigned char b : in)
        pages += b & 1;
    return pages * page;
}

} // namespace

std::size_t ExtractorKeptResidentBytes()
{
    return ResidentBytes(CBucketStreams::PoolKept()) + ResidentBytes(CBucketStreams::StreamsKept()) +
           ResidentBytes(MatchesKept());
}

// One pass over the text on the calling thread, which costs less processor
// time than parts on several threads and still outruns a general pattern
// search:
// 1. Scan the text; write each kept match lower-cased to the stream of its
//    bucket (its first two bytes).
// 2. For each bucket in byte order: make its entries into matches spread by
//    their third byte (counted during the scan), sort each such part (radix
//    passes on their packed first bytes, then comparison), and copy each
//    distinct address once to one packed run. A bucket's entries are read
//    from its stream alone, never from the text; then its pages go back.
// 3. Hand the run to the pending map.
// Memory beyond the text: about the matched bytes (the streams), 32 bytes a
// match of the largest bucket, and the run.
bool ExtractEmails(const std::string& text)
{
    return ExtractEmails(std::string_view(text), g_PendingAddresses);
}

bool ExtractEmails(std::string_view text, CPendingAddressMap& into)
{
    try {
        const char* const data = text.data();
        const char* const textEnd = data + text.size();
        auto streams = std::make_unique<CBucketStreams>(text.size());
        std::size_t kept = 0, keptBytes = 0;
        const LetterSuffixes& suffixes = FilteredLetterSuffixes();
        {
            CEmailExtractor scanner(text);
            std::string_view match;
            std::size_t label = 0;
            while (scanner.NextMatch(match, label)) {
                if (match.size() > CEmailExtractor::s_maxAddressLength || Filtered(match, label, data, suffixes))
                    continue;
                streams->Push(match.data(), match.size(), textEnd);
                ++kept;
                keptBytes += match.size();
            }
        }

        if (kept == 0)
            return true;
        // Room for the matches of the largest bucket, and spare room for
        // those of its largest part.
        std::size_t largestBucket = 0, largestPart = 0;
        for (unsigned b = streams->NextUsed(0); b < kBuckets; b = streams->NextUsed(b + 1)) {
            largestBucket = std::max(largestBucket, streams->Count(b));
            for (unsigned c = 0; c < ByteCodes::kCount; ++c)
                largestPart = std::max(largestPart, streams->ThirdCounts(b)[c]);
        }
        const std::size_t spareMatches = std::min(largestPart, kSpareMatches);
        const std::size_t matchBytes = (largestBucket + spareMatches) * sizeof(Match);
        CHugeBlock matchBlock(matchBytes, text.size() >= kHugeText, text.size() < kHugeText ? &MatchesKept() : nullptr);
        Match* const matches = reinterpret_cast<Match*>(matchBlock.Data());
        Match* const spare = matches + largestBucket;

        CAddressRun run;
        run.Reserve(kept, keptBytes); // duplicates make this an upper bound
        for (unsigned b = streams->NextUsed(0); b < kBuckets; b = streams->NextUsed(b + 1)) {
            // The bucket's entries as matches, spread by the byte after its
            // two into parts small enough to stay in the cache while each is
            // sorted and written. Their bytes stay in the stream until then.
            const std::size_t* const counts = streams->ThirdCounts(b);
            Match* next[ByteCodes::kCount];
            Match* at = matches;
            for (unsigned c = 0; c < ByteCodes::kCount; ++c) {
                next[c] = at;
                at += counts[c];
            }
            KeySpread spreads[ByteCodes::kCount];
            std::size_t bytes = 0; // of the bucket's entries
            streams->ForEach(b, [&next, &spreads, &bytes](const unsigned char* entry) {
                const unsigned c = CodeOf(static_cast<char>(entry[1]));
                Match& m = *next[c]++;
                MakeMatch(entry, m);
                spreads[c].Add(m);
                bytes += 1 + std::size_t(entry[0]);
            });

            // An address takes its entry's bytes, the two of the bucket and
            // an end mark: the run's reservation holds that for every entry,
            // so this never moves it.
            run.MakeRoom(bytes + 2 * streams->Count(b));
            char* const tail = run.Tail();
            char* out = tail;
            std::size_t distinct = 0;
            const char first = ByteCodes::kBytes[b / ByteCodes::kCount];
            const char second = ByteCodes::kBytes[b % ByteCodes::kCount];
            Match* part = matches;
            for (unsigned c = 0; c < ByteCodes::kCount; part += counts[c], ++c) {
                const std::size_t n = counts[c];
                if (n == 0)
                    continue;
                if (n > 1)
                    RadixSort(part, n, spreads[c], 1, spare, false); // all share the key's first byte
                // The bytes past a part's first 24 are fetched ahead.
                constexpr std::size_t kAhead = 16;
                for (std::size_t i = 0; i < n; ++i) {
                    if (i + kAhead < n && part[i + kAhead].Length() > kPrefixBytes)
                        __builtin_prefetch(part[i + kAhead].Bytes() + kPrefixBytes);
                    const Match& m = part[i];
                    if (i > 0 && Equal(part[i - 1], m))
                        continue;
                    out[0] = first;
                    out[1] = second;
                    ForEachKeyWord([&](std::size_t w) {
                        const std::uint64_t word = __builtin_bswap64(m.key[w]);
                        std::memcpy(out + 2 + 8 * w, &word, 8);
                    });
                    // The rest in blocks of 16 bytes: the entry's room in its
                    // chunk and the run's slack take the bytes past its end.
                    for (std::size_t k = kPrefixBytes; k < m.Length(); k += 16)
                        std::memcpy(out + 2 + k, m.Bytes() + k, 16);
                    out[2 + m.Length()] = '\0';
                    out += 3 + m.Length();
                    ++distinct;
                }
            }
            run.CommitMany(static_cast<std::size_t>(out - tail), distinct);
            streams->Release(b);
        }
        streams.reset();
        into.AddRun(std::move(run));
    } catch (const std::exception&) {
        // Out of memory on a huge list: what was inserted stays.
    }
    return true;
}
