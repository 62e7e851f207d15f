// Reading what other programs put in our properties, without an X server:
// replies, INCR transfers, TARGETS lists and the two text encodings.
#include "X11Clipboard.h"

#include <X11/Xatom.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Other tests of this program take None away.
constexpr Atom kNone = 0, kIncr = 300, kUtf8 = 301;

// A read as Xlib hands it over; format 8 items are kept in `bytes`.
struct READ {
    Atom type;
    int format;
    std::string bytes;
    unsigned long after = 0;
};

X11_PROPERTY Property(const READ& r)
{
    X11_PROPERTY p;
    p.type = r.type;
    if (r.type == kNone)
        return p;
    p.format = r.format;
    p.count = r.bytes.size();
    p.after = r.after;
    p.data = reinterpret_cast<const unsigned char*>(r.bytes.c_str());
    return p;
}

TEST(X11ConversionReader, ReadsRepliesAndIncrementalTransfers)
{
    const long announced = 12;
    const std::string incr(reinterpret_cast<const char*>(&announced), sizeof announced);
    struct CASE {
        const char* name;
        std::vector<READ> reads;
        bool ok;
        std::string bytes;
        Atom type;
    };
    const CASE cases[] = {
        {"one reply", {{kUtf8, 8, "Grüße"}}, true, "Grüße", kUtf8},
        {"Latin-1 reply", {{XA_STRING, 8, "Stra\xDF" "e"}}, true, "Stra\xDF" "e", XA_STRING},
        {"chunks after the notice",
         {{kIncr, 32, incr}, {kNone, 0, ""}, {XA_STRING, 8, "hello "}, {XA_STRING, 8, "world!"}, {XA_STRING, 8, ""}},
         true, "hello world!", kUtf8},
        // The empty end chunk carries no items: its format cannot spoil the text.
        {"end chunk of format 32", {{kIncr, 32, incr}, {kUtf8, 8, "hello"}, {kUtf8, 32, ""}}, true, "hello", kUtf8},
        // The chunk's rest went with the property: the text would be cut.
        {"chunk larger than the read", {{kIncr, 32, incr}, {kUtf8, 8, "hel", 2}, {kUtf8, 8, ""}}, false, "", kNone},
        {"chunk of format 16", {{kIncr, 32, incr}, {kUtf8, 16, "hello"}, {kUtf8, 8, ""}}, false, "", kNone},
        {"chunks over the limit", {{kIncr, 32, incr}, {kUtf8, 8, "0123456789"}, {kUtf8, 8, "0123456789"}}, false, "", kNone},
        {"reply over the limit", {{kUtf8, 8, std::string(17, 'x')}}, false, "", kNone},
        {"reply with a rest", {{kUtf8, 8, "part", 4}}, false, "", kNone},
        {"reply of format 32", {{kUtf8, 32, "abcd"}}, false, "", kNone},
        {"no property", {{kNone, 0, ""}}, false, "", kNone},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CX11ConversionReader reader(kUtf8, kIncr, 16);
        CX11ConversionReader::Step step = CX11ConversionReader::Step::more;
        for (const READ& r : c.reads)
            if (step == CX11ConversionReader::Step::more)
                step = reader.Take(Property(r));
        EXPECT_EQ(step, c.ok ? CX11ConversionReader::Step::done : CX11ConversionReader::Step::failed);
        if (c.ok) {
            EXPECT_EQ(reader.Bytes(), c.bytes);
            EXPECT_EQ(reader.Type(), c.type);
        }
    }
}

// An owner on a manual clock: each read comes `delay` after the one before
// (the reply at once); after the last, nothing more comes.
class CScriptedOwner : public CX11TransferSource {
public:
    struct CHUNK {
        READ read;
        std::chrono::milliseconds delay{0};
    };
    explicit CScriptedOwner(std::vector<CHUNK> script) : m_script(std::move(script)) {}
    Clock::time_point Now() const override { return m_now; }
    bool WaitChunk(Clock::time_point until) override
    {
        if (m_next >= m_script.size() || m_now + m_script[m_next].delay > until) {
            m_now = std::max(m_now, until);
            return false;
        }
        m_now += m_script[m_next].delay;
        return true;
    }
    bool Read(X11_PROPERTY& property) override
    {
        property = m_next < m_script.size() ? Property(m_script[m_next++].read) : X11_PROPERTY();
        return true;
    }
    std::size_t m_next = 0;
    Clock::time_point m_now{};
    std::vector<CHUNK> m_script;
};

TEST(X11ConversionReader, AnIncrementalTransferEndsByOneDeadline)
{
    using namespace std::chrono_literals;
    const long announced = 12;
    const std::string incr(reinterpret_cast<const char*>(&announced), sizeof announced);
    const auto trickle = [&](std::size_t chunks, std::chrono::milliseconds delay, bool end) {
        std::vector<CScriptedOwner::CHUNK> script{{{kIncr, 32, incr}}};
        for (std::size_t i = 0; i < chunks; ++i)
            script.push_back({{kUtf8, 8, "x"}, delay});
        if (end)
            script.push_back({{kUtf8, 8, ""}, delay});
        return script;
    };
    std::vector<CScriptedOwner::CHUNK> notices(100000, {{kNone, 0, ""}, 1ms});
    notices[0] = {{kIncr, 32, incr}};
    struct CASE {
        const char* name;
        std::vector<CScriptedOwner::CHUNK> script;
        bool ok;
        std::chrono::milliseconds took; // on the owner's clock
    };
    const CASE cases[] = {
        {"chunks with delays", trickle(5, 700ms, true), true, 4200ms},
        {"no end chunk", trickle(3, 200ms, false), false, 1600ms},
        {"a chunk too late", trickle(1, 1500ms, true), false, 1000ms},
        // Each chunk comes in time, the whole never does.
        {"a byte a second for ever", trickle(1000, 990ms, true), false, 5000ms},
        {"notices for ever", notices, false, 5000ms},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedOwner owner(c.script);
        CX11ConversionReader reader(kUtf8, kIncr, 1 << 20);
        const auto start = owner.Now();
        EXPECT_EQ(X11ReadTransfer(reader, owner, 1s, start + 5s), c.ok);
        EXPECT_EQ(owner.Now() - start, c.took);
        if (c.ok)
            EXPECT_EQ(reader.Bytes(), "xxxxx");
    }
}

TEST(X11ConversionReader, TargetsAndText)
{
    const std::vector<long> atoms = {static_cast<long>(XA_STRING), static_cast<long>(kUtf8)};
    X11_PROPERTY list;
    list.type = XA_ATOM;
    list.format = 32;
    list.count = atoms.size();
    list.data = reinterpret_cast<const unsigned char*>(atoms.data());
    EXPECT_TRUE(X11TargetsHold(list, kUtf8));
    EXPECT_FALSE(X11TargetsHold(list, kIncr));
    list.format = 8; // the same bytes as a string name nothing
    EXPECT_FALSE(X11TargetsHold(list, kUtf8));

    EXPECT_EQ(X11TextFromBytes("Stra\xDF" "e", true), L"Straße");
    EXPECT_EQ(X11TextFromBytes("Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93", false), L"Grüße ✓");
    // A bad sequence becomes one replacement and the text goes on.
    EXPECT_EQ(X11TextFromBytes("a\xC3(b\xED\xA0\x80", false), L"a\xFFFD(b\xFFFD");
}

} // namespace
