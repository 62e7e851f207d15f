// Office Open XML workbooks and documents: libzip for the package, libxml2's
// SAX2 parser for the parts. No DTD, no entities, no network.
#include "ReaderInternals.h"

#include "OnDemandLibrary.h"

#include <libxml/parser.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <string_view>
#include <vector>

namespace lumbr::readers {

namespace {

// libzip is loaded with the first package read: linked at start-up it
// brought the SSL library's crypto half (for zip encryption, which these
// readers refuse anyway), a megabyte and a half of every run.
struct CZipApi {
    void (*errorInit)(zip_error_t*) = nullptr;
    void (*errorFini)(zip_error_t*) = nullptr;
    zip_source_t* (*sourceBufferCreate)(const void*, zip_uint64_t, int, zip_error_t*) = nullptr;
    zip_t* (*openFromSource)(zip_source_t*, int, zip_error_t*) = nullptr;
    void (*sourceFree)(zip_source_t*) = nullptr;
    void (*discard)(zip_t*) = nullptr;
    void (*statInit)(zip_stat_t*) = nullptr;
    zip_int64_t (*numEntries)(zip_t*, zip_flags_t) = nullptr;
    const char* (*getName)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    int (*statIndex)(zip_t*, zip_uint64_t, zip_flags_t, zip_stat_t*) = nullptr;
    zip_file_t* (*fopenIndex)(zip_t*, zip_uint64_t, zip_flags_t) = nullptr;
    zip_int64_t (*fread)(zip_file_t*, void*, zip_uint64_t) = nullptr;
    int (*fclose)(zip_file_t*) = nullptr;
};

CZipApi LoadZipApi()
{
    CZipApi api;
    void* lib = PlatformLoadOnDemand("libzip.so.4", "zip library");
    if (lib == nullptr)
        return api;
    const auto bind = [lib](const char* name, auto& fn) { return PlatformBindFunction(lib, name, fn); };
    const bool bAll = bind("zip_error_init", api.errorInit) && bind("zip_error_fini", api.errorFini) &&
                      bind("zip_source_buffer_create", api.sourceBufferCreate) &&
                      bind("zip_open_from_source", api.openFromSource) && bind("zip_source_free", api.sourceFree) &&
                      bind("zip_discard", api.discard) && bind("zip_stat_init", api.statInit) &&
                      bind("zip_get_num_entries", api.numEntries) && bind("zip_get_name", api.getName) &&
                      bind("zip_stat_index", api.statIndex) && bind("zip_fopen_index", api.fopenIndex) &&
                      bind("zip_fread", api.fread) && bind("zip_fclose", api.fclose);
    if (!bAll) {
        std::fprintf(stderr, "The zip library lacks a function this program uses.\n");
        return CZipApi{};
    }
    return api;
}

// Null when the library cannot be had: every package then reads as damaged.
const CZipApi* Zip()
{
    static const CZipApi api = LoadZipApi(); // readers run on worker threads: loaded once
    return api.fclose != nullptr ? &api : nullptr;
}

enum class PartRead { Ok, Missing, Damaged, TooLarge, Encrypted, Cancelled };

// A part the package must have.
PartRead AsDamaged(PartRead r)
{
    return r == PartRead::Missing ? PartRead::Damaged : r;
}

ListReadStatus StatusOf(PartRead r)
{
    switch (r) {
    case PartRead::TooLarge: return ListReadStatus::TooLarge;
    case PartRead::Encrypted: return ListReadStatus::Encrypted;
    case PartRead::Cancelled: return ListReadStatus::Cancelled;
    default: return ListReadStatus::Damaged;
    }
}

class CPackage;

// One part inflated a buffer at a time as the XML reader asks for it, so
// that no part is ever held whole: a bomb costs time against the budget,
// not memory. Also where a read reports progress and sees a cancel. A
// large part is inflated on a thread of its own a block ahead of the
// parser, which is the slower of the two.
class CPartStream {
public:
    CPartStream() = default;
    ~CPartStream();
    CPartStream(const CPartStream&) = delete;
    CPartStream& operator=(const CPartStream&) = delete;

    // libxml2's read callback.
    static int Read(void* context, char* buffer, int length);
    PartRead Error() const { return m_error; }

private:
    friend class CPackage;
    // Inflated this much at a time: the parser asks for 4,000 bytes a
    // call, and each trip through the zip library's layers costs more
    // than copying them.
    static constexpr std::size_t kBlock = 64 * 1024;
    static constexpr std::size_t kAheadBlock = 128 * 1024;
    static constexpr int kAheadBlocks = 8;

    // A ring of blocks: the parser reads one while the thread fills the
    // ones after it. With only two, the parser waited for the thread
    // whenever the thread lost its core for a moment to the reader's
    // other threads. Each side wakes the other only when it waits.
    struct CAhead {
        std::thread thread;
        std::mutex lock;
        std::condition_variable changed;
        std::unique_ptr<char[]> storage; // the blocks, one after another
        char* blocks[kAheadBlocks] = {};
        std::size_t sizes[kAheadBlocks] = {};
        bool full[kAheadBlocks] = {};
        bool readerWaits = false, fillerWaits = false;
        bool stop = false;
        PartRead error = PartRead::Ok; // comes after the blocks filled before it
    };

    // False when no thread could be had: the part is read on this one.
    bool StartAhead();
    void Inflate();
    int ReadBlock(char* buffer, int length);
    void Copy(char* buffer, std::size_t n, const char* from);

    zip_file_t* m_file = nullptr;
    CPackage* m_package = nullptr;
    PartRead m_error = PartRead::Ok;
    char* m_block = nullptr; // the package's, or m_ownBlock
    std::unique_ptr<char[]> m_ownBlock;
    std::size_t m_at = 0, m_have = 0;
    std::unique_ptr<CAhead> m_ahead;
    std::uint64_t m_partBytes = 0; // inflated from this part so far
    int m_reading = -1; // the block the parser reads (ahead only)
    bool m_ended = false;
};

// What the threads reading one package share: the inflate budget, the
// bytes inflated so far, and the first reason to stop, which ends every
// thread's read.
class CPackageState {
public:
    CPackageState(const ListReadLimits& limits, std::size_t fileBytes) : m_budget(limits, fileBytes) {}

    // Counts inflated bytes; the reason to stop once there is one.
    PartRead Take(std::uint64_t bytes)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stop != PartRead::Ok)
            return m_stop;
        if (!m_budget.Take(bytes))
            m_stop = PartRead::TooLarge;
        m_inflated += bytes;
        return m_stop;
    }
    // The first reason wins.
    void Stop(PartRead why)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_stop == PartRead::Ok)
            m_stop = why;
    }
    PartRead Stopped()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_stop;
    }
    std::uint64_t Inflated()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inflated;
    }
    bool PartFits(std::uint64_t partBytes) const { return m_budget.PartFits(partBytes); }

private:
    std::mutex m_lock;
    CInflateBudget m_budget;
    std::uint64_t m_inflated = 0;
    PartRead m_stop = PartRead::Ok;
};

// The package's zip as one thread reads it (libzip's archive is not shared
// between threads). Only the reading thread that owns the sink reports
// progress and asks for a cancel.
class CPackage {
public:
    CPackage(const std::uint8_t* data, std::size_t size, CPackageState& state, CListTextSink& sink, bool owner = true)
        : m_data(data), m_size(size), m_state(state), m_sink(sink), m_owner(owner)
    {
        const CZipApi* zip = Zip();
        if (zip == nullptr)
            return;
        zip_error_t error;
        zip->errorInit(&error);
        zip_source_t* source = zip->sourceBufferCreate(data, size, 0, &error);
        if (source != nullptr) {
            m_zip = zip->openFromSource(source, ZIP_RDONLY, &error);
            if (m_zip == nullptr)
                zip->sourceFree(source);
        }
        zip->errorFini(&error);
    }
    ~CPackage()
    {
        if (m_zip != nullptr)
            Zip()->discard(m_zip);
    }
    CPackage(const CPackage&) = delete;
    CPackage& operator=(const CPackage&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // The same package for another thread.
    std::unique_ptr<CPackage> Another() const
    {
        return std::make_unique<CPackage>(m_data, m_size, m_state, m_sink, false);
    }

    // A part's index, its name matched without regard to case as the
    // format wants; -1 when the package has none.
    zip_int64_t Find(std::string_view name)
    {
        if (!m_bIndexed)
            Index();
        if (m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = FoldedHash(name) & mask;; at = (at + 1) & mask) {
            const std::uint32_t slot = m_slots[at];
            if (slot == 0)
                return -1;
            if (SameFolded(m_names[slot - 1], name))
                return slot - 1;
        }
    }
    // The size a part says it inflates to, 0 when missing (for progress).
    std::uint64_t SizeOf(zip_int64_t index)
    {
        zip_stat_t st;
        Zip()->statInit(&st);
        if (index < 0 || Zip()->statIndex(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            return 0;
        return st.size;
    }
    // Progress runs over this many inflated bytes.
    void ExpectBytes(std::uint64_t bytes) { m_expected = bytes; }

    // ahead: a large part may be inflated on a thread of its own (only
    // by the thread that owns the sink, which reports as it reads).
    PartRead Open(const std::string& name, CPartStream& stream, bool ahead = false)
    {
        return Open(Find(name), stream, ahead);
    }
    std::uint64_t Entries()
    {
        const zip_int64_t n = Zip()->numEntries(m_zip, 0);
        return n > 0 ? static_cast<std::uint64_t>(n) : 0;
    }
    // The name a part has in the package.
    std::string Name(zip_int64_t index)
    {
        if (!m_bIndexed)
            Index();
        return index >= 0 && static_cast<std::size_t>(index) < m_names.size()
                   ? std::string(m_names[static_cast<std::size_t>(index)])
                   : std::string();
    }
    PartRead Open(zip_int64_t index, CPartStream& stream, bool ahead = false)
    {
        if (index < 0)
            return PartRead::Missing;
        zip_stat_t st;
        Zip()->statInit(&st);
        if (Zip()->statIndex(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
            return PartRead::Damaged;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return PartRead::Encrypted;
        // A size the directory owns up to is refused before any inflating;
        // a size it hides is counted as the part inflates.
        if ((st.valid & ZIP_STAT_SIZE) && !m_state.PartFits(st.size))
            return PartRead::TooLarge;
        zip_file_t* file = Zip()->fopenIndex(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr)
            return PartRead::Damaged;
        stream.m_file = file;
        stream.m_package = this;
        if (ahead && m_owner && (st.valid & ZIP_STAT_SIZE) && st.size >= kAheadFrom)
            stream.StartAhead();
        return PartRead::Ok;
    }

    // Counts inflated bytes; the reason to stop once a limit is passed,
    // the read is cancelled or another thread's read failed.
    PartRead Took(std::uint64_t bytes)
    {
        const PartRead r = m_state.Take(bytes);
        return r != PartRead::Ok ? r : Reached(bytes);
    }
    // Bytes that reached the parser (counted when inflated): progress and
    // a cancel now and then, on the owning thread.
    PartRead Reached(std::uint64_t bytes)
    {
        if (!m_owner)
            return PartRead::Ok;
        m_taken += bytes;
        if (m_taken >= m_nextReport) {
            m_nextReport = m_taken + (std::uint64_t(1) << 20);
            return Report();
        }
        return PartRead::Ok;
    }
    // Progress over what every thread inflated, and a cancel (owner only).
    PartRead Report()
    {
        if (m_sink.Cancelled()) {
            m_state.Stop(PartRead::Cancelled);
            return PartRead::Cancelled;
        }
        if (m_expected > 0)
            m_sink.Progress(
                std::min(1.0, static_cast<double>(m_state.Inflated()) / static_cast<double>(m_expected)));
        return PartRead::Ok;
    }

    CPackageState& State() { return m_state; }
    CListTextSink& Sink() { return m_sink; }

    // The read block of a part: the package's one, made once, while no
    // other part of this package holds it, else one of the stream's own
    // (own). A workbook of many sheets opened and freed one per sheet.
    char* TakeBlock(std::unique_ptr<char[]>& own)
    {
        if (m_blockTaken) {
            own.reset(new char[CPartStream::kBlock]);
            return own.get();
        }
        if (!m_block)
            m_block.reset(new char[CPartStream::kBlock]); // left unset
        m_blockTaken = true;
        return m_block.get();
    }
    void GiveBackBlock() { m_blockTaken = false; }

private:
    static constexpr std::uint64_t kAheadFrom = std::uint64_t(1) << 20;

    static unsigned char Fold(char c)
    {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    static std::size_t FoldedHash(std::string_view name)
    {
        std::uint64_t h = 14695981039346656037ull; // FNV-1a
        for (const char c : name)
            h = (h ^ Fold(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
    static bool SameFolded(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Fold(a[i]) != Fold(b[i]))
                return false;
        return true;
    }
    // The names are indexed once, in place (the library keeps them while
    // the archive is open): the library's own search walks every entry,
    // and a workbook of many sheets asked it per sheet. An open table of
    // entry numbers, one allocation, where a map of copied names cost a
    // workbook of 100,000 sheets more than its parts' parsing.
    void Index()
    {
        m_bIndexed = true;
        const zip_int64_t n = Zip()->numEntries(m_zip, 0);
        if (n <= 0 || n >= (zip_int64_t(1) << 30))
            return;
        m_names.resize(static_cast<std::size_t>(n));
        std::size_t size = 16;
        while (size < 2 * static_cast<std::size_t>(n))
            size *= 2;
        m_slots.assign(size, 0);
        const std::size_t mask = size - 1;
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* entry = Zip()->getName(m_zip, static_cast<zip_uint64_t>(i), 0);
            if (entry == nullptr)
                continue;
            const std::string_view name(entry);
            m_names[static_cast<std::size_t>(i)] = name;
            for (std::size_t at = FoldedHash(name) & mask;; at = (at + 1) & mask) {
                if (m_slots[at] == 0) {
                    m_slots[at] = static_cast<std::uint32_t>(i + 1);
                    break;
                }
                if (SameFolded(m_names[m_slots[at] - 1], name))
                    break; // the first of equal names, as the library finds
            }
        }
    }

    std::unique_ptr<char[]> m_block;
    bool m_blockTaken = false;
    bool m_bIndexed = false;
    std::vector<std::string_view> m_names;
    std::vector<std::uint32_t> m_slots; // an entry's number + 1; 0 is free

    const std::uint8_t* m_data;
    std::size_t m_size;
    zip_t* m_zip = nullptr;
    CPackageState& m_state;
    CListTextSink& m_sink;
    bool m_owner;
    std::uint64_t m_expected = 0, m_taken = 0, m_nextReport = 0;
};

CPartStream::~CPartStream()
{
    if (m_ahead) {
        {
            std::lock_guard<std::mutex> guard(m_ahead->lock);
            m_ahead->stop = true;
        }
        m_ahead->changed.notify_all();
        m_ahead->thread.join();
    }
    if (m_file != nullptr)
        Zip()->fclose(m_file);
    if (m_block != nullptr && !m_ownBlock)
        m_package->GiveBackBlock();
}

int CPartStream::Read(void* context, char* buffer, int length)
{
    auto* self = static_cast<CPartStream*>(context);
    if (self->m_file == nullptr || self->m_error != PartRead::Ok || length < 0)
        return -1;
    if (self->m_ahead)
        return self->ReadBlock(buffer, length);
    if (self->m_at == self->m_have) {
        if (self->m_block == nullptr)
            self->m_block = self->m_package->TakeBlock(self->m_ownBlock);
        const zip_int64_t n = Zip()->fread(self->m_file, self->m_block, kBlock);
        if (n < 0) {
            self->m_error = PartRead::Damaged;
            return -1;
        }
        self->m_partBytes += static_cast<std::uint64_t>(n);
        const PartRead r = self->m_package->State().PartFits(self->m_partBytes)
                               ? self->m_package->Took(static_cast<std::uint64_t>(n))
                               : PartRead::TooLarge;
        if (r != PartRead::Ok) {
            self->m_error = r;
            return -1;
        }
        self->m_at = 0;
        self->m_have = static_cast<std::size_t>(n);
    }
    const std::size_t n = std::min(static_cast<std::size_t>(length), self->m_have - self->m_at);
    self->Copy(buffer, n, self->m_block);
    return static_cast<int>(n);
}

void CPartStream::Copy(char* buffer, std::size_t n, const char* from)
{
    std::memcpy(buffer, from + m_at, n);
    m_at += n;
}

bool CPartStream::StartAhead()
{
    try {
        // One allocation, left unset: a part that claims a large size and
        // holds a few bytes touches no more of it than it fills.
        auto ahead = std::make_unique<CAhead>();
        ahead->storage.reset(new char[kAheadBlock * kAheadBlocks]);
        for (int i = 0; i < kAheadBlocks; ++i)
            ahead->blocks[i] = ahead->storage.get() + i * kAheadBlock;
        m_ahead = std::move(ahead);
        m_ahead->thread = std::thread([this] { Inflate(); });
        return true;
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    m_ahead.reset();
    return false;
}

// The inflating thread: fills the free block, then hands it over; a block
// of no bytes is the end.
void CPartStream::Inflate()
{
    CAhead& a = *m_ahead;
    for (int slot = 0;; slot = (slot + 1) % kAheadBlocks) {
        {
            std::unique_lock<std::mutex> hold(a.lock);
            if (!a.stop && a.full[slot]) {
                a.fillerWaits = true;
                a.changed.wait(hold, [&] { return a.stop || !a.full[slot]; });
                a.fillerWaits = false;
            }
            if (a.stop)
                return;
        }
        char* const out = a.blocks[slot];
        std::size_t have = 0;
        PartRead why = PartRead::Ok;
        while (have < kAheadBlock) {
            const zip_int64_t n = Zip()->fread(m_file, out + have, kAheadBlock - have);
            if (n < 0)
                why = PartRead::Damaged;
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        m_partBytes += have;
        if (why == PartRead::Ok && !m_package->State().PartFits(m_partBytes))
            why = PartRead::TooLarge;
        if (why == PartRead::Ok && have > 0)
            why = m_package->State().Take(have);
        bool wake = false;
        {
            std::lock_guard<std::mutex> guard(a.lock);
            if (why != PartRead::Ok) {
                a.error = why;
            } else {
                a.sizes[slot] = have;
                a.full[slot] = true;
            }
            wake = a.readerWaits;
        }
        if (wake)
            a.changed.notify_all();
        if (why != PartRead::Ok || have == 0)
            return;
    }
}

int CPartStream::ReadBlock(char* buffer, int length)
{
    if (m_ended)
        return 0;
    CAhead& a = *m_ahead;
    if (m_at == m_have) {
        {
            std::unique_lock<std::mutex> hold(a.lock);
            if (m_reading >= 0) {
                a.full[m_reading] = false; // used up: the thread may fill it again
                if (a.fillerWaits) {
                    hold.unlock();
                    a.changed.notify_all();
                    hold.lock();
                }
            }
            m_reading = (m_reading + 1) % kAheadBlocks;
            if (!a.full[m_reading] && a.error == PartRead::Ok) {
                a.readerWaits = true;
                a.changed.wait(hold, [&] { return a.full[m_reading] || a.error != PartRead::Ok; });
                a.readerWaits = false;
            }
            if (!a.full[m_reading]) {
                m_error = a.error;
                return -1;
            }
            m_have = a.sizes[m_reading];
            m_at = 0;
        }
        if (m_have == 0) {
            m_ended = true;
            return 0;
        }
        const PartRead r = m_package->Reached(m_have);
        if (r != PartRead::Ok) {
            m_error = r;
            return -1;
        }
    }
    const std::size_t n = std::min(static_cast<std::size_t>(length), m_have - m_at);
    Copy(buffer, n, a.blocks[m_reading]);
    return static_cast<int>(n);
}

// An element's local name as the parser gives it, compared with a literal
// in place: a length and a library compare per element cost more than
// the names' first byte, which most compares stop at.
struct CName {
    const xmlChar* text;

    template <std::size_t N>
    bool operator==(const char (&literal)[N]) const
    {
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (text[i] != static_cast<xmlChar>(literal[i]))
                return false;
        return text[N - 1] == 0;
    }
    template <std::size_t N>
    bool operator!=(const char (&literal)[N]) const
    {
        return !(*this == literal);
    }
};

// libxml2's SAX2 parser over one part, for the large parts (sheets, shared
// strings, the document's story): no node is built per element, which costs
// the streaming reader most of its time. The same options and the same
// refusal of a DTD; the parser's own depth limit holds.
class CSaxPart {
public:
    virtual ~CSaxPart() = default;

    PartRead Parse(CPackage& package, const std::string& part) { return Parse(package, package.Find(part)); }
    PartRead Parse(CPackage& package, zip_int64_t part)
    {
        CPartStream stream;
        const PartRead r = package.Open(part, stream, true);
        if (r != PartRead::Ok)
            return r;
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &CSaxPart::OnStart;
        sax.endElementNs = &CSaxPart::OnEnd;
        sax.characters = &CSaxPart::OnCharacters;
        sax.cdataBlock = &CSaxPart::OnCharacters;
        sax.internalSubset = &CSaxPart::OnSubset; // a list has no business with a DTD
        sax.externalSubset = &CSaxPart::OnSubset;
        // The parser pulls the part through the stream: inflated straight
        // into its input buffer, no chunk copied in between.
        m_ctxt = xmlCreateIOParserCtxt(&sax, this, &CPartStream::Read, nullptr, &stream, XML_CHAR_ENCODING_NONE);
        if (m_ctxt == nullptr)
            return stream.Error() != PartRead::Ok ? stream.Error() : PartRead::Damaged;
        xmlCtxtUseOptions(m_ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        const bool ok = xmlParseDocument(m_ctxt) == 0 && m_ctxt->wellFormed && !m_failed;
        xmlFreeParserCtxt(m_ctxt);
        m_ctxt = nullptr;
        if (stream.Error() != PartRead::Ok)
            return stream.Error();
        return ok ? PartRead::Ok : PartRead::Damaged;
    }

protected:
    virtual void Start(CName name, int attributeCount, const xmlChar** attributes) = 0;
    virtual void End(CName name) = 0;
    virtual void Characters(std::string_view text) = 0;
    bool Failed() const { return m_failed; }
    // Stops the parse as damaged.
    void Fail()
    {
        m_failed = true;
        if (m_ctxt != nullptr)
            xmlStopParser(m_ctxt);
    }
    // An attribute of this local name from SAX2's (local, prefix, URI,
    // value, end) quintuples: with namespaced set, only one in a namespace
    // (r:id), else only one without. An ampersand comes as its character
    // reference (Decoded() gives it back).
    template <std::size_t N>
    static std::string_view Attribute(int count, const xmlChar** attributes, const char (&local)[N],
                                      bool namespaced = false)
    {
        for (int i = 0; i < count; ++i) {
            const xmlChar** a = attributes + 5 * i;
            if ((a[2] != nullptr) == namespaced && CName{a[0]} == local)
                return std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
        }
        return {};
    }

private:
    static CName Name(const xmlChar* s)
    {
        static const xmlChar kNone[1] = {0};
        return CName{s != nullptr ? s : kNone};
    }
    static void OnStart(void* self, const xmlChar* local, const xmlChar*, const xmlChar*, int, const xmlChar**,
                        int attributeCount, int, const xmlChar** attributes)
    {
        static_cast<CSaxPart*>(self)->Start(Name(local), attributeCount, attributes);
    }
    static void OnEnd(void* self, const xmlChar* local, const xmlChar*, const xmlChar*)
    {
        static_cast<CSaxPart*>(self)->End(Name(local));
    }
    static void OnCharacters(void* self, const xmlChar* text, int length)
    {
        static_cast<CSaxPart*>(self)->Characters(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    }
    static void OnSubset(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        static_cast<CSaxPart*>(self)->Fail();
    }

    xmlParserCtxtPtr m_ctxt = nullptr;
    bool m_failed = false;
};

// SAX2 gives an attribute's ampersand as its character reference, every
// other reference decoded.
std::string Decoded(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        if (value.compare(at, 5, "&#38;") == 0) {
            out += '&';
            at += 5;
        } else {
            out += value[at++];
        }
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A target resolved against the folder of the part that names it.
std::string Resolve(const std::string& folder, const std::string& target)
{
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string FolderOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelsOf(const std::string& part)
{
    return FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
}

// A part's relationships: by id, the kind of part each names and the
// part's index in the package (-1 when it has none). Kept in one sorted
// vector, only the kinds the readers use: a workbook of many sheets has as
// many relationships, and a map of their texts cost more than its sheets.
class CRelationships {
public:
    enum class Kind : std::uint8_t { Other, Worksheet, SharedStrings, OfficeDocument };
    struct Entry {
        std::string id;
        Kind kind;
        zip_int64_t part;
    };

    void Add(std::string id, Kind kind, zip_int64_t part) { m_entries.push_back(Entry{std::move(id), kind, part}); }
    // Once all are added: by id, the last of equal ids kept.
    void Finish()
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const Entry& a, const Entry& b) { return a.id < b.id; });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (i + 1 < m_entries.size() && m_entries[i + 1].id == m_entries[i].id)
                continue;
            if (kept != i)
                m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        }
        m_entries.resize(kept);
        m_entries.shrink_to_fit();
    }
    const Entry* Find(std::string_view id) const
    {
        const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                         [](const Entry& e, std::string_view key) { return e.id < key; });
        return it != m_entries.end() && it->id == id ? &*it : nullptr;
    }
    // In id order.
    const std::vector<Entry>& All() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// A part's relationships; external targets left out.
class CRelationshipsPart : public CSaxPart {
public:
    CRelationshipsPart(CPackage& package, const std::string& folder, CRelationships& rels)
        : m_package(package), m_folder(folder), m_rels(rels), m_most(package.Entries() + kSpare)
    {
    }
    // More relationships than the package has parts, or ids longer than
    // any a package uses: kept, they would take memory a bomb's inflating
    // would not stop before hundreds of MB.
    bool TooMany() const { return m_tooMany; }

protected:
    void Start(CName name, int count, const xmlChar** attributes) override
    {
        if (name != "Relationship" || Attribute(count, attributes, "TargetMode") == "External")
            return;
        if (++m_count > m_most || Attribute(count, attributes, "Id").size() > kLongestId) {
            m_tooMany = true;
            Fail();
            return;
        }
        // A reference cannot make or break these endings: no decoding.
        const std::string_view type = Attribute(count, attributes, "Type");
        using Kind = CRelationships::Kind;
        const Kind kind = EndsWith(type, "/worksheet")        ? Kind::Worksheet
                          : EndsWith(type, "/sharedStrings")  ? Kind::SharedStrings
                          : EndsWith(type, "/officeDocument") ? Kind::OfficeDocument
                                                              : Kind::Other;
        m_rels.Add(Decoded(Attribute(count, attributes, "Id")), kind,
                   m_package.Find(Resolve(m_folder, Decoded(Attribute(count, attributes, "Target")))));
    }
    void End(CName) override {}
    void Characters(std::string_view) override {}

private:
    // Relationships to parts a package lacks are kept too.
    static constexpr std::uint64_t kSpare = 1024;
    static constexpr std::size_t kLongestId = 1024;

    CPackage& m_package;
    const std::string& m_folder;
    CRelationships& m_rels;
    std::uint64_t m_most, m_count = 0;
    bool m_tooMany = false;
};

PartRead ReadRelationships(CPackage& package, const std::string& relsPart, const std::string& folder,
                           CRelationships& rels)
{
    CRelationshipsPart reader(package, folder, rels);
    const PartRead r = reader.Parse(package, relsPart);
    rels.Finish();
    return r == PartRead::Damaged && reader.TooMany() ? PartRead::TooLarge : r;
}

// The package's main part: the officeDocument relationship of the root.
// The package's main part (its index and name) or a reason; missing is
// damaged.
PartRead MainPart(CPackage& package, zip_int64_t& part, std::string& name)
{
    CRelationships rels;
    const PartRead r = ReadRelationships(package, "_rels/.rels", "", rels);
    if (r != PartRead::Ok)
        return AsDamaged(r);
    for (const CRelationships::Entry& rel : rels.All())
        if (rel.kind == CRelationships::Kind::OfficeDocument) {
            if (rel.part < 0)
                return PartRead::Damaged;
            part = rel.part;
            name = package.Name(rel.part);
            return PartRead::Ok;
        }
    return PartRead::Damaged;
}

// What one of the reader's threads writes for every cell or string sits on
// cache lines of its own: beside the other thread's, each write waited for
// the line to come back from the other core.
constexpr std::size_t kCacheLine = 64;

// Texts for a sink that only scans them, gathered by one of the reader's
// threads and joined by line feeds: handed on a batch at a time, one thread
// at a time.
class alignas(kCacheLine) CScanBatch {
public:
    CScanBatch(CListTextSink& sink, std::mutex& lock) : m_sink(sink), m_lock(lock) {}
    CScanBatch(const CScanBatch&) = delete;
    CScanBatch& operator=(const CScanBatch&) = delete;

    void Add(std::string_view text)
    {
        if (text.empty())
            return;
        if (!m_text.empty())
            m_text.push_back('\n');
        m_text.append(text);
        if (m_text.size() >= kBatch)
            Flush();
    }
    void Flush()
    {
        if (m_text.empty())
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        m_sink.Text(m_text);
        m_text.clear();
    }
    // The last of this thread's texts, then the sink's lull: the strings
    // are most of a workbook's text, and the sheets take longer to read.
    void Finish()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_text.empty())
            m_sink.Text(m_text);
        m_text.clear();
        m_sink.Lull();
    }

private:
    static constexpr std::size_t kBatch = std::size_t(256) << 10;

    CListTextSink& m_sink;
    std::mutex& m_lock;
    std::string m_text;
};

// The shared strings packed back to back: a string object each would
// cost more than the text of most cells. For a sink that only scans, each
// string goes straight to it and only their count is kept: a table of
// small strings inflated from a small file would otherwise take hundreds
// of times the file's size.
class alignas(kCacheLine) CSharedStrings {
public:
    CSharedStrings() = default;
    explicit CSharedStrings(CScanBatch* pScan) : m_pScan(pScan) {}

    void Add(std::string_view s)
    {
        if (m_pScan != nullptr) {
            m_pScan->Add(s);
            ++m_count;
            return;
        }
        m_bytes.append(s);
        m_ends.push_back(m_bytes.size());
    }
    // Once every string was added.
    void Finish()
    {
        if (m_pScan != nullptr)
            m_pScan->Finish();
    }
    std::size_t Size() const { return m_pScan != nullptr ? m_count : m_ends.size(); }
    bool Scans() const { return m_pScan != nullptr; }
    std::string_view At(std::size_t i) const
    {
        const std::size_t from = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(from, m_ends[i] - from);
    }

private:
    CScanBatch* m_pScan = nullptr;
    std::size_t m_count = 0;
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

// The text of each <si>: its <t> elements, phonetic runs left out.
class CSharedStringsPart : public CSaxPart {
public:
    explicit CSharedStringsPart(CSharedStrings& strings) : m_strings(strings) {}

protected:
    void Start(CName name, int, const xmlChar**) override
    {
        if (name == "si") {
            m_inItem = true;
            m_text.clear();
        } else if (m_inItem && name == "rPh") {
            ++m_phonetic;
        } else if (m_inItem && name == "t") {
            m_inText = true;
        }
    }
    void End(CName name) override
    {
        if (name == "si" && m_inItem) {
            m_strings.Add(m_text);
            m_inItem = false;
            m_phonetic = 0;
            m_inText = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "t") {
            m_inText = false;
        }
    }
    void Characters(std::string_view text) override
    {
        if (m_inItem && m_inText && m_phonetic == 0)
            m_text += text;
    }

private:
    CSharedStrings& m_strings;
    std::string m_text;
    bool m_inItem = false, m_inText = false;
    int m_phonetic = 0;
};


// The text cells of the sheets in order, to the sink. The shared strings
// are read on another thread meanwhile: until they are all there, a cell
// that names one is kept as its index (and a cell of its own text as that
// text), and what waits goes out, in order, once they are. For a sink that
// only scans, the strings went to it already: a cell naming one is only
// checked, once the strings are counted, and a cell's own text goes to the
// batch.
class alignas(kCacheLine) CCellTexts {
public:
    CCellTexts(const CSharedStrings& strings, const std::atomic<bool>& stringsRead, CListTextSink& sink,
               CScanBatch* pScan)
        : m_strings(strings), m_stringsRead(stringsRead), m_sink(sink), m_pScan(pScan)
    {
    }

    bool Scans() const { return m_pScan != nullptr; }
    // A cell naming a shared string; false when no string has that index.
    bool Shared(unsigned long index)
    {
        if (m_pScan != nullptr) {
            if (index >= kOwn)
                return false;
            m_sharedEnd = std::max<std::size_t>(m_sharedEnd, index + 1);
            return true;
        }
        if (!Settle())
            return false;
        if (!Direct()) {
            // No table within the limits holds this many strings.
            if (index >= kOwn)
                return false;
            m_waiting.push_back(static_cast<std::uint32_t>(index));
            return true;
        }
        if (index >= m_strings.Size())
            return false;
        if (const std::string_view text = m_strings.At(index); !text.empty())
            m_sink.Text(text);
        return true;
    }
    // A cell of its own text (inline, or a formula's result).
    void Own(std::string_view text)
    {
        if (m_pScan != nullptr) {
            m_pScan->Add(text);
            return;
        }
        if (text.empty())
            return;
        Settle();
        if (Direct()) {
            m_sink.Text(text);
            return;
        }
        m_waiting.push_back(kOwn | static_cast<std::uint32_t>(m_own.Size()));
        m_own.Add(text);
    }
    // Once the strings are read: gives out what waits; false when a cell
    // named no string.
    bool Settle()
    {
        if (m_pScan != nullptr)
            return !m_stringsRead.load(std::memory_order_acquire) || m_sharedEnd <= m_strings.Size();
        if (!m_waiting.empty() && m_stringsRead.load(std::memory_order_acquire))
            m_ok = Drain() && m_ok;
        return m_ok;
    }

private:
    static constexpr std::uint32_t kOwn = 0x80000000u;

    bool Direct() const { return m_waiting.empty() && m_stringsRead.load(std::memory_order_acquire); }
    bool Drain()
    {
        bool ok = true;
        for (const std::uint32_t entry : m_waiting) {
            std::string_view text;
            if (entry & kOwn) {
                text = m_own.At(entry & ~kOwn);
            } else if (entry < m_strings.Size()) {
                text = m_strings.At(entry);
            } else {
                ok = false;
                break;
            }
            if (!text.empty())
                m_sink.Text(text);
        }
        m_waiting = {};
        m_own = {};
        return ok;
    }

    const CSharedStrings& m_strings;
    const std::atomic<bool>& m_stringsRead;
    CListTextSink& m_sink;
    CScanBatch* m_pScan;
    std::size_t m_sharedEnd = 0; // past the highest index a cell named (scanning)
    std::vector<std::uint32_t> m_waiting; // a string's index, or kOwn | an index into m_own
    CSharedStrings m_own;
    bool m_ok = true;
};

// A sheet's text cells: shared strings by index, inline strings, and
// formulas' text results; numbers and the rest are left out.
class CWorksheetPart : public CSaxPart {
public:
    explicit CWorksheetPart(CCellTexts& cells) : m_cells(cells) {}

protected:
    void Start(CName name, int attributeCount, const xmlChar** attributes) override
    {
        if (name == "c") {
            const std::string_view type = Attribute(attributeCount, attributes, "t");
            m_type = type == "s" ? Type::Shared : type == "inlineStr" ? Type::Inline : type == "str" ? Type::Text : Type::Other;
            m_value.clear();
            m_inline.clear();
            m_inCell = true;
            m_sawValue = false;
        } else if (!m_inCell) {
            return;
        } else if (name == "v") {
            m_inValue = true;
            m_sawValue = true;
        } else if (name == "is") {
            m_inInline = true;
        } else if (m_inInline && name == "rPh") {
            ++m_phonetic;
        } else if (m_inInline && name == "t") {
            m_inText = true;
        }
    }
    void End(CName name) override
    {
        if (name == "v") {
            m_inValue = false;
        } else if (name == "t") {
            m_inText = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "is") {
            m_inInline = false;
            m_phonetic = 0;
        } else if (name == "c" && m_inCell) {
            m_inCell = false;
            if (m_type == Type::Shared) {
                if (!m_sawValue)
                    return; // a styled cell with no value
                char* end = nullptr;
                const unsigned long index = std::strtoul(m_value.c_str(), &end, 10);
                if (m_value.empty() || *end != 0 || !m_cells.Shared(index))
                    Fail();
            } else if (m_type == Type::Inline) {
                m_cells.Own(m_inline);
            } else if (m_type == Type::Text) {
                m_cells.Own(m_value); // a formula's text result
            }
        }
    }
    void Characters(std::string_view text) override
    {
        if (m_inValue)
            m_value += text;
        else if (m_inInline && m_inText && m_phonetic == 0)
            m_inline += text;
    }

private:
    // The cell's t attribute, read at its start: the parser's attribute
    // buffer does not outlive the call.
    enum class Type { Other, Shared, Inline, Text };

    CCellTexts& m_cells;
    Type m_type = Type::Other;
    std::string m_value, m_inline;
    bool m_inCell = false, m_inValue = false, m_inInline = false, m_inText = false, m_sawValue = false;
    int m_phonetic = 0;
};

PartRead ReadWorksheet(CPackage& package, zip_int64_t part, CCellTexts& cells)
{
    CWorksheetPart reader(cells);
    return reader.Parse(package, part);
}

// The shared strings read on a thread of their own, beside the sheets: the
// two are most of a workbook and independent until a cell is given out.
// Falls back to this thread when no thread can be had. The strings are
// complete once Read() is true; a failure stops the package's reads.
class CStringsReader {
public:
    CStringsReader(CPackage& package, std::vector<zip_int64_t> parts, CSharedStrings& strings)
        : m_package(package), m_parts(std::move(parts)), m_strings(strings)
    {
    }
    ~CStringsReader()
    {
        if (m_done.valid()) {
            m_package.State().Stop(PartRead::Cancelled); // only on the way out of a throw
            m_done.wait();
        }
    }
    CStringsReader(const CStringsReader&) = delete;
    CStringsReader& operator=(const CStringsReader&) = delete;

    void Start()
    {
        if (m_parts.empty()) {
            m_read = true;
            return;
        }
        // The other thread reads the package's directory again: where that
        // costs more than reading the strings beside the sheets saves (a
        // workbook of many sheets and a small table), they are read first,
        // on this thread.
        std::uint64_t stringsBytes = 0;
        for (const zip_int64_t part : m_parts)
            stringsBytes += m_package.SizeOf(part);
        if (m_package.Entries() > stringsBytes / kBytesPerEntry) {
            ReadAll(m_package);
            return;
        }
        m_other = m_package.Another();
        if (m_other->IsOpen()) {
            xmlInitParser(); // before a second thread parses
            try {
                m_done = std::async(std::launch::async, [this] { ReadAll(*m_other); });
                return;
            } catch (const std::system_error&) {
            }
        }
        ReadAll(m_package);
    }
    // Waits for the thread, reporting progress and seeing a cancel
    // meanwhile.
    void Wait()
    {
        if (!m_done.valid())
            return;
        do
            m_package.Report();
        while (m_done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
        m_done.get();
    }
    const std::atomic<bool>& Read() const { return m_read; }

private:
    void ReadAll(CPackage& package)
    {
        try {
            for (const zip_int64_t part : m_parts) {
                const PartRead r = ReadPart(package, part);
                if (r != PartRead::Ok) {
                    m_package.State().Stop(AsDamaged(r));
                    return;
                }
            }
            m_strings.Finish();
            m_read.store(true, std::memory_order_release);
        } catch (const std::bad_alloc&) {
            m_package.State().Stop(PartRead::TooLarge);
        } catch (const std::length_error&) {
            m_package.State().Stop(PartRead::TooLarge);
        }
    }

    PartRead ReadPart(CPackage& package, zip_int64_t part)
    {
        CSharedStringsPart reader(m_strings);
        return reader.Parse(package, part);
    }

    // About the strings' bytes parsed in the time a directory entry takes
    // to read.
    static constexpr std::uint64_t kBytesPerEntry = 512;

    CPackage& m_package;
    std::vector<zip_int64_t> m_parts; // indexes, the same in the other thread's package
    CSharedStrings& m_strings;
    std::unique_ptr<CPackage> m_other; // outlives the thread that reads it
    std::atomic<bool> m_read{false};
    std::future<void> m_done; // the thread's, when one could be had
};

// The workbook's worksheets in order, by their parts' indexes.
class CWorkbookPart : public CSaxPart {
public:
    CWorkbookPart(const CRelationships& rels, std::vector<zip_int64_t>& sheets)
        : m_rels(rels), m_sheets(sheets)
    {
    }

protected:
    void Start(CName name, int count, const xmlChar** attributes) override
    {
        if (m_root) {
            m_root = false;
            if (name != "workbook") // a document or other package under a workbook's name
                Fail();
        } else if (name == "sheet") {
            const CRelationships::Entry* rel = m_rels.Find(Decoded(Attribute(count, attributes, "id", true)));
            if (rel != nullptr && rel->kind == CRelationships::Kind::Worksheet)
                m_sheets.push_back(rel->part);
        }
    }
    void End(CName) override {}
    void Characters(std::string_view) override {}

private:
    const CRelationships& m_rels;
    std::vector<zip_int64_t>& m_sheets; // -1 for a part the package lacks
    bool m_root = true;
};

std::uint64_t Little(const std::uint8_t* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The most entries any end-of-directory record near the file's end claims
// (a zip64 one's where the record defers to it), looked at before the zip
// library reads the directory: it keeps each entry, and a directory of
// millions of empty entries fits in a file within the size limit. Every
// candidate counts, so that a record hidden in a comment cannot stand in
// for the one the library takes.
std::uint64_t ClaimedEntries(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kRecord = 22, kLocator = 20, kZip64Record = 56;
    std::uint64_t most = 0;
    if (size < kRecord)
        return most;
    const std::size_t lowest = size - kRecord > 0xFFFF ? size - kRecord - 0xFFFF : 0; // a comment's length at most
    for (std::size_t at = size - kRecord + 1; at-- > lowest;) {
        if (Little(data + at, 4) != 0x06054b50)
            continue;
        std::uint64_t entries = Little(data + at + 10, 2);
        if (entries == 0xFFFF && at >= kLocator && Little(data + at - kLocator, 4) == 0x07064b50) {
            const std::uint64_t record = Little(data + at - kLocator + 8, 8);
            if (size >= kZip64Record && record <= size - kZip64Record && Little(data + record, 4) == 0x06064b50)
                entries = Little(data + record + 32, 8);
        }
        most = std::max(most, entries);
    }
    return most;
}

} // namespace

ListReadStatus ReadXlsx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
{
    if (ClaimedEntries(data, size) > limits.maxPackageEntries)
        return ListReadStatus::TooLarge;
    CPackageState state(limits, size);
    CPackage package(data, size, state, sink);
    if (!package.IsOpen())
        return StatusOf(PartRead::Damaged);
    zip_int64_t workbook = -1;
    std::string workbookName;
    PartRead r = MainPart(package, workbook, workbookName);
    if (r != PartRead::Ok)
        return StatusOf(r);
    std::vector<zip_int64_t> sheets; // in workbook order; chart and dialog sheets have no cells
    std::vector<zip_int64_t> stringParts;
    {
        CRelationships rels;
        r = ReadRelationships(package, RelsOf(workbookName), FolderOf(workbookName), rels);
        if (r != PartRead::Ok)
            return StatusOf(AsDamaged(r));
        CWorkbookPart reader(rels, sheets);
        r = reader.Parse(package, workbook);
        if (r != PartRead::Ok)
            return StatusOf(r);
        for (const CRelationships::Entry& rel : rels.All())
            if (rel.kind == CRelationships::Kind::SharedStrings)
                stringParts.push_back(rel.part);
    }
    std::uint64_t expected = 0;
    for (const zip_int64_t part : sheets)
        expected += package.SizeOf(part);
    for (const zip_int64_t part : stringParts)
        expected += package.SizeOf(part);
    package.ExpectBytes(expected);

    // A scanning sink takes texts from both threads, one at a time.
    std::mutex scanLock;
    CScanBatch stringsBatch(sink, scanLock), cellsBatch(sink, scanLock);
    const bool scan = sink.ScansOnly();
    CSharedStrings strings(scan ? &stringsBatch : nullptr);
    CStringsReader stringsReader(package, std::move(stringParts), strings);
    stringsReader.Start();
    CCellTexts cells(strings, stringsReader.Read(), sink, scan ? &cellsBatch : nullptr);
    for (const zip_int64_t sheet : sheets) {
        r = ReadWorksheet(package, sheet, cells);
        if (r != PartRead::Ok) {
            state.Stop(AsDamaged(r));
            break;
        }
    }
    stringsReader.Wait();
    // The first failure of either thread.
    if (const PartRead stop = state.Stopped(); stop != PartRead::Ok)
        return StatusOf(stop);
    if (!cells.Settle())
        return StatusOf(PartRead::Damaged);
    cellsBatch.Flush();
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

namespace {

// The main story: runs' text, tabs, breaks and paragraph ends; text boxes
// are stories of their own and are left out. Goes to the sink in pieces cut
// after a paragraph end, which no address crosses, so a long story is
// never held whole.
class CDocumentPart : public CSaxPart {
public:
    explicit CDocumentPart(CListTextSink& sink) : m_sink(sink) {}

    void HandOver(bool all)
    {
        const std::size_t cut = all ? m_story.size() : m_story.rfind('\n');
        if (!all && (cut == std::string::npos || cut == 0))
            return;
        const std::size_t take = all ? cut : cut + 1;
        m_sink.Text(std::string_view(m_story).substr(0, take));
        m_story.erase(0, take);
    }

protected:
    void Start(CName name, int, const xmlChar**) override
    {
        if (m_root) {
            m_root = false;
            if (name != "document") { // a workbook or other package under a document's name
                Fail();
                return;
            }
        }
        if (name == "txbxContent")
            ++m_textBox;
        else if (m_textBox > 0)
            return;
        else if (name == "t")
            m_inText = true;
        else if (name == "tab")
            m_story += '\t';
        else if (name == "br" || name == "cr")
            m_story += '\n';
        else if (name == "noBreakHyphen")
            m_story += '-';
    }
    void End(CName name) override
    {
        if (name == "txbxContent") {
            --m_textBox;
        } else if (m_textBox > 0) {
            return;
        } else if (name == "t") {
            m_inText = false;
        } else if (name == "p") {
            m_story += '\n';
            if (m_story.size() >= kPiece)
                HandOver(false);
        } else if (name == "tc") {
            m_story += '\t';
        }
    }
    void Characters(std::string_view text) override
    {
        if (m_inText && m_textBox == 0) {
            m_story += text;
            // One paragraph may inflate to hundreds of MB: a sink that only
            // scans for addresses gets it in pieces, cut after a byte no
            // address holds, so only a possible address is carried over.
            if (m_story.size() >= kPiece && m_sink.ScansOnly())
                HandOverScanned();
        }
    }

private:
    static bool InAddress(unsigned char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_' || c == '@' || c >= 0x80;
    }
    void HandOverScanned()
    {
        std::size_t cut = m_story.size();
        while (cut > 0 && InAddress(static_cast<unsigned char>(m_story[cut - 1])))
            --cut;
        if (cut == 0) {
            if (m_story.size() < kLongestRun)
                return;
            cut = m_story.size(); // a run this long holds no address a list is for
        }
        m_sink.Text(std::string_view(m_story).substr(0, cut));
        m_story.erase(0, cut);
    }

    // Small enough that the import extracts the first pieces while the rest
    // is read.
    static constexpr std::size_t kPiece = std::size_t(256) << 10, kLongestRun = 4 * kPiece;
    CListTextSink& m_sink;
    std::string m_story;
    bool m_root = true, m_inText = false;
    int m_textBox = 0;
};

} // namespace

ListReadStatus ReadDocx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
{
    if (ClaimedEntries(data, size) > limits.maxPackageEntries)
        return ListReadStatus::TooLarge;
    CPackageState state(limits, size);
    CPackage package(data, size, state, sink);
    if (!package.IsOpen())
        return StatusOf(PartRead::Damaged);
    zip_int64_t document = -1;
    std::string name;
    PartRead r = MainPart(package, document, name);
    if (r != PartRead::Ok)
        return StatusOf(r);
    package.ExpectBytes(package.SizeOf(document));
    CDocumentPart reader(sink);
    r = reader.Parse(package, document);
    if (r != PartRead::Ok)
        return StatusOf(AsDamaged(r));
    reader.HandOver(true);
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

} // namespace lumbr::readers
