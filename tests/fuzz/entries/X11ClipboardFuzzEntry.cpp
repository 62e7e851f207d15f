// Clipboard data from other X11 programs, without an X server: the property
// reads that answer one conversion, laid out as Xlib hands them over.
// Byte 0: bits 0-1 what was asked (0 UTF8_STRING, 1 STRING, 2 another
// format, 3 TARGETS), bits 2-4 the size limit (0: the clipboard's own,
// else 16 << n bytes). Then up to 64 reads, each: type (0 None, 1 INCR, 2 the
// target, 3 STRING, 4 ATOM, else that atom), format (low two bits: 8, 16, 32,
// or 8 again), bytes left unread, a two-byte length (high byte first) and
// that many bytes of items.
#include "../FuzzEntry.h"

#include "Utf16.h"
#include "X11Clipboard.h"

#include <X11/Xatom.h>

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

    std::vector<READ> reads;
    std::size_t at = 1;
    while (reads.size() < 64 && at + 5 <= size) {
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
