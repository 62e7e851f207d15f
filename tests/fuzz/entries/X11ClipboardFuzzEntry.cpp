// Clipboard data from other X11 programs, without an X server: the property
// reads that answer one conversion, laid out as Xlib hands them over.
// Byte 0: bits 0-1 what was asked (0 UTF8_STRING, 1 STRING, 2 another
// format, 3 TARGETS), bits 2-4 the size limit (0: the clipboard's own,
// else 16 << n bytes), bit 5 a slow owner. Then up to 64 reads, each: for a
// slow owner the delay before it in tens of milliseconds, then type (0 None,
// 1 INCR, 2 the target, 3 STRING, 4 ATOM, else that atom), format (low two
// bits: 8, 16, 32, or 8 again), bytes left unread, a two-byte length (high
// byte first) and that many bytes of items. The reads go through the
// conversion reader alone, then through the transfer loop on a manual clock.
#include "../FuzzEntry.h"

#include "Utf16.h"
#include "X11Clipboard.h"

#include <X11/Xatom.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr Atom kIncr = 300, kUtf8 = 301, kOther = 302, kTargets = 303;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// One read as Xlib returns it: items widened to shorts or longs, a zero
// after format 8 items, nothing at all for a missing property.
struct READ {
    X11_PROPERTY property;
    std::vector<unsigned char> storage;
    std::chrono::milliseconds delay{0};
};

// The owner on a manual clock: each read comes its delay after the one
// before; after the last, nothing more comes.
class CScriptedOwner : public CX11TransferSource {
public:
    explicit CScriptedOwner(const std::vector<READ>& reads) : m_reads(reads) {}
    Clock::time_point Now() const override { return m_now; }
    bool WaitChunk(Clock::time_point until) override
    {
        Check(until >= m_now);
        if (m_next >= m_reads.size() || m_now + m_reads[m_next].delay > until) {
            m_now = until;
            return false;
        }
        m_now += m_reads[m_next].delay;
        return true;
    }
    bool Read(X11_PROPERTY& property) override
    {
        Check(m_next < m_reads.size()); // read only what came
        property = m_reads[m_next++].property;
        return true;
    }
    std::size_t Taken() const { return m_next; }

private:
    const std::vector<READ>& m_reads;
    std::size_t m_next = 0;
    Clock::time_point m_now{};
};

READ MakeRead(Atom type, int format, unsigned long after, const std::uint8_t* bytes, std::size_t size)
{
    READ r;
    if (type == None)
        return r;
    r.property.type = type;
    r.property.format = format;
    r.property.after = after;
    const std::size_t unit = static_cast<std::size_t>(format / 8);
    const std::size_t count = size / unit;
    r.property.count = count;
    if (format == 8) {
        r.storage.assign(bytes, bytes + count);
        r.storage.push_back(0);
    } else if (format == 16) {
        r.storage.resize(count * sizeof(short) + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const short v = static_cast<short>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            std::memcpy(r.storage.data() + i * sizeof v, &v, sizeof v);
        }
    } else {
        r.storage.resize(count * sizeof(long) + 1);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t v32 = 0;
            std::memcpy(&v32, bytes + 4 * i, 4);
            const long v = static_cast<long>(v32);
            std::memcpy(r.storage.data() + i * sizeof v, &v, sizeof v);
        }
    }
    r.property.data = r.storage.data();
    return r;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int asked = data[0] & 3;
    const Atom target = asked == 0 ? kUtf8 : asked == 1 ? XA_STRING : asked == 2 ? kOther : kTargets;
    const int limitBits = (data[0] >> 2) & 7;
    const std::size_t limit = limitBits ? std::size_t(16) << limitBits : CX11Clipboard::kMaxIncomingBytes;

    const bool slow = (data[0] & 0x20) != 0;
    std::vector<READ> reads;
    std::size_t at = 1;
    while (reads.size() < 64 && at + 5 + (slow ? 1 : 0) <= size) {
        const std::chrono::milliseconds delay(slow ? 10 * data[at++] : 0);
        const std::uint8_t typeByte = data[at];
        const Atom type = typeByte == 0   ? None
                          : typeByte == 1 ? kIncr
                          : typeByte == 2 ? target
                          : typeByte == 3 ? XA_STRING
                          : typeByte == 4 ? XA_ATOM
                                          : static_cast<Atom>(typeByte);
        const int formats[4] = {8, 16, 32, 8};
        const int format = formats[data[at + 1] & 3];
        const unsigned long after = data[at + 2];
        std::size_t length = static_cast<std::size_t>(data[at + 3]) * 256 + data[at + 4];
        at += 5;
        length = std::min(length, size - at);
        reads.push_back(MakeRead(type, format, after, data + at, length));
        reads.back().delay = reads.size() == 1 ? std::chrono::milliseconds(0) : delay;
        at += length;
    }
    if (reads.empty())
        return 0;

    if (target == kTargets) {
        // Only a list of atoms names one.
        const X11_PROPERTY& p = reads[0].property;
        for (Atom atom : {kUtf8, static_cast<Atom>(XA_STRING), static_cast<Atom>(None)})
            Check(!X11TargetsHold(p, atom) || (p.format == 32 && p.count > 0));
        return 0;
    }

    // The reads in order, as Convert takes them, and what they must give.
    CX11ConversionReader reader(target, kIncr, limit);
    CX11ConversionReader::Step step = CX11ConversionReader::Step::more;
    std::string expected;
    bool incr = false;
    std::size_t taken = 0;
    for (const READ& r : reads) {
        step = reader.Take(r.property);
        const X11_PROPERTY& p = r.property;
        if (taken++ == 0)
            incr = p.type == kIncr;
        else if (p.format == 8 && p.type != None)
            expected.append(reinterpret_cast<const char*>(p.data), p.count);
        if (taken == 1 && !incr && p.format == 8)
            expected.assign(reinterpret_cast<const char*>(p.data), p.count);
        if (step != CX11ConversionReader::Step::more)
            break;
    }

    // The transfer loop over the same reads: done exactly when every read it
    // needed came within the wait for one and the whole within the deadline.
    {
        using namespace std::chrono_literals;
        CScriptedOwner owner(reads);
        CX11ConversionReader looped(target, kIncr, limit);
        const auto deadline = owner.Now() + 5s;
        const bool ok = X11ReadTransfer(looped, owner, 1s, deadline);
        Check(owner.Now() <= deadline);
        bool inTime = true;
        std::chrono::milliseconds sum{0};
        // A read is waited for only while the deadline has not come.
        for (std::size_t i = 1; i < taken; ++i) {
            inTime = inTime && sum < 5s && reads[i].delay <= 1s && sum + reads[i].delay <= 5s;
            sum += reads[i].delay;
        }
        Check(ok == (step == CX11ConversionReader::Step::done && inTime));
        if (ok)
            Check(owner.Taken() == taken && looped.Bytes() == reader.Bytes() && looped.Type() == reader.Type());
    }
    if (step != CX11ConversionReader::Step::done)
        return 0;
    const std::string& bytes = reader.Bytes();
    // Every byte came from a format 8 read, in order, the whole of each.
    Check(bytes == expected && bytes.size() <= limit);
    Check(reader.Type() == (incr ? target : reads[0].property.type));
    if (!incr)
        Check(taken == 1 && reads[0].property.after == 0);

    const bool latin1 = reader.Type() == XA_STRING;
    const std::wstring text = X11TextFromBytes(bytes, latin1);
    if (latin1) {
        Check(text.size() == bytes.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            Check(text[i] == static_cast<unsigned char>(bytes[i]));
        return 0;
    }
    bool replaced = false;
    for (wchar_t c : text) {
        Check(c >= 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
        replaced = replaced || c == 0xFFFD;
    }
    // Text without a replacement was valid UTF-8 and reads back the same.
    if (!replaced)
        Check(PlatformWideToUtf8(text) == bytes);
    return 0;
}
