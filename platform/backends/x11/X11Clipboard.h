// Clipboard text through the CLIPBOARD selection. We own the selection while
// our text is current and answer other programs' requests from it; reading
// another owner's text waits a bounded time for its answer.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One read of a property another program wrote, as XGetWindowProperty hands
// it over: `count` items of `format` bits, held as bytes (8), shorts (16) or
// longs (32); `after` bytes were left unread.
struct X11_PROPERTY {
    Atom type = 0; // None
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    const unsigned char* data = nullptr;
};

// Reads the answer to one conversion from the property reads that make it
// up: the reply, then for an INCR reply each chunk until the empty one
// (ICCCM 2.7.2). It makes no X calls of its own.
class CX11ConversionReader {
public:
    enum class Step { more, done, failed };
    CX11ConversionReader(Atom target, Atom incr, size_t limit) : m_target(target), m_incr(incr), m_limit(limit) {}
    Step Take(const X11_PROPERTY& property);
    // Once done: the bytes and their type (an INCR transfer answers the
    // target asked for).
    std::string& Bytes() { return m_bytes; }
    Atom Type() const { return m_type; }

private:
    Atom m_target;
    Atom m_incr;
    size_t m_limit;
    bool m_bIncr = false;
    std::string m_bytes;
    Atom m_type = 0; // None
};

// What the transfer loop of one conversion needs of the X server, so that a
// scripted owner can stand in for it.
class CX11TransferSource {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~CX11TransferSource() = default;
    virtual Clock::time_point Now() const = 0;
    // Waits for the property's next new value until `until`; false when none came.
    virtual bool WaitChunk(Clock::time_point until) = 0;
    // Reads and deletes the property (deleting asks an INCR owner for the
    // next chunk); the data stays valid until the next read. False on an error.
    virtual bool Read(X11_PROPERTY& property) = 0;
};

// Reads the reply the owner put in the property, then for INCR each chunk,
// waiting at most `perChunk` for one and never past `deadline`, so a slow or
// silent owner cannot hold a paste for ever.
bool X11ReadTransfer(CX11ConversionReader& reader, CX11TransferSource& source, CX11TransferSource::Clock::duration perChunk,
                     CX11TransferSource::Clock::time_point deadline);

// True when a TARGETS answer names the atom.
bool X11TargetsHold(const X11_PROPERTY& property, Atom atom);
// Clipboard text from another program's bytes: UTF-8, or Latin-1 for STRING.
std::wstring X11TextFromBytes(const std::string& bytes, bool bLatin1);

class CX11Clipboard {
public:
    // `window` is a private, never mapped window of ours that selects
    // property changes; it receives the selection traffic.
    void Init(Display* pDisplay, Window window);

    bool SetText(const std::wstring& strText, Time time);
    bool GetText(std::wstring& strText);
    // Withdraws the text and the formats we offer (the ownership stays).
    void Empty();
    // Offers further targets beside the text; claims the clipboard when
    // there are any.
    bool SetFormats(std::vector<std::pair<std::string, std::string>> formats, Time time);
    bool HasFormat(const std::string& target);
    bool GetFormat(const std::string& target, std::string& bytes);
    // Selection events for our window; true when the event was ours.
    bool HandleEvent(const XEvent& event);
    // True once after another program took the clipboard from us (the loss
    // may be seen while waiting inside GetText, where nobody can be told).
    bool TakeLost()
    {
        const bool b = m_bLost;
        m_bLost = false;
        return b;
    }

    static constexpr int kReplyTimeoutMs = 1000;
    // The whole of one conversion, every INCR chunk included.
    static constexpr int kConversionTimeoutMs = 5000;
    // Refuse texts larger than this from other programs.
    static constexpr size_t kMaxIncomingBytes = 64u << 20;

private:
    void AnswerRequest(const XSelectionRequestEvent& request);
    // Waits for an event on our window of `type` (SelectionNotify or
    // PropertyNotify for `property`), answering requests made to us meanwhile.
    bool WaitFor(int type, Atom property, XEvent& out, std::chrono::steady_clock::time_point until);
    bool WaitFor(int type, Atom property, XEvent& out)
    {
        return WaitFor(type, property, out, std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs));
    }
    // bAnswered: the owner replied (perhaps with a refusal).
    bool Convert(Atom target, std::string& bytes, Atom& typeOut, bool& bAnswered);
    bool Claim(Time time);
    // Bytes offered to other programs; shared with the transfers that send
    // them, so a large format is never copied per request.
    using SharedBytes = std::shared_ptr<const std::string>;
    // Sends bytes to a requestor, in chunks (INCR) when they exceed one request.
    bool Send(const XSelectionRequestEvent& request, Atom property, Atom type, SharedBytes bytes);
    bool SendNextChunk(const XPropertyEvent& event);
    size_t ChunkSize() const;
    // The bytes this process offers under a format, or null.
    SharedBytes OwnFormat(Atom atom) const;

    // An outgoing transfer in chunks: the requestor deletes the property to
    // ask for the next one; an empty chunk ends it.
    struct TRANSFER {
        Window requestor;
        Atom property;
        Atom type;
        SharedBytes bytes;
        size_t sent;
    };
    // Requestors that vanish leave their transfers behind: keep a few.
    static constexpr size_t kMaxTransfers = 8;
    std::deque<TRANSFER> m_transfers;
    bool m_bHaveText = false;
    std::vector<std::pair<Atom, SharedBytes>> m_formats;

    Display* m_pDisplay = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_text = 0, m_textPlainUtf8 = 0, m_incr = 0, m_property = 0,
         m_timestamp = 0;
    bool m_bOwner = false;
    bool m_bLost = false;
    Time m_ownTime = 0;
    SharedBytes m_strOwned; // UTF-8; set while m_bHaveText
};
