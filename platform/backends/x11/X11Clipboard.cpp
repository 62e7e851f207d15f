/*
 * Serves both directions of the clipboard. SetText and SetFormats store shared byte strings and
 * claim the selection; HandleEvent then routes requests to AnswerRequest, which replies in one
 * property or starts a chunked transfer that SendNextChunk carries on at each property deletion.
 * HasFormat, GetFormat and GetText answer from the store while we own the selection, and otherwise
 * ask the owner and block in WaitFor, which keeps serving requests meanwhile. Incoming replies
 * share the property m_property, so conversions must run one at a time. Init comes before
 * everything else, as it sets the display, window and atoms.
 */
#include "X11Clipboard.h"

#include "Utf16.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <algorithm>
#include <chrono>

void CX11Clipboard::Init(Display* pDisplay, Window window)
{
    m_pDisplay = pDisplay;
    m_window = window;
    // The order of the names fixes the indices read below, so a new name goes at the end and the
    // array size and the count grow with it.
    const char* names[] = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "TEXT", "text/plain;charset=utf-8", "INCR", "LUMBR_CLIPBOARD", "TIMESTAMP"};
    Atom atoms[8];
    XInternAtoms(pDisplay, const_cast<char**>(names), 8, False, atoms);
    m_clipboard = atoms[0];
    m_targets = atoms[1];
    m_utf8 = atoms[2];
    m_text = atoms[3];
    m_textPlainUtf8 = atoms[4];
    m_incr = atoms[5];
    m_property = atoms[6];
    m_timestamp = atoms[7];
}

bool CX11Clipboard::Claim(Time time)
{
    // The server ignores a claim with an outdated time and reports no error, so only reading the
    // owner back tells whether it worked.
    XSetSelectionOwner(m_pDisplay, m_clipboard, m_window, time);
    m_bOwner = XGetSelectionOwner(m_pDisplay, m_clipboard) == m_window;
    // Kept for two later uses: the answer to a TIMESTAMP request and the test for stale clears in
    // HandleEvent.
    m_ownTime = time;
    return m_bOwner;
}

// Formats from an earlier SetFormats stay on offer beside the new text when the claim succeeds.
// When it fails, text and formats are both dropped, since they belong to the same ownership.
bool CX11Clipboard::SetText(const std::wstring& strText, Time time)
{
    m_strOwned = std::make_shared<const std::string>(PlatformWideToUtf8(strText));
    m_bHaveText = true;
    if (!Claim(time)) {
        m_strOwned.reset();
        m_bHaveText = false;
        m_formats.clear();
    }
    return m_bOwner;
}

// Transfers already running are not cut short: each TRANSFER holds its own reference to its bytes.
void CX11Clipboard::Empty()
{
    m_strOwned.reset();
    m_bHaveText = false;
    m_formats.clear();
}

bool CX11Clipboard::SetFormats(std::vector<std::pair<std::string, std::string>> formats, Time time)
{
    m_formats.clear();
    for (auto& [name, bytes] : formats)
        m_formats.emplace_back(XInternAtom(m_pDisplay, name.c_str(), False),
                               std::make_shared<const std::string>(std::move(bytes)));
    // An empty list only withdraws the old formats. It counts as success without a claim, so
    // another program's ownership is left alone.
    if (m_formats.empty())
        return true;
    if (!Claim(time))
        Empty();
    return m_bOwner;
}

// The first match wins, so of two formats with the same name the earlier one is served.
CX11Clipboard::SharedBytes CX11Clipboard::OwnFormat(Atom atom) const
{
    for (const auto& f : m_formats)
        if (f.first == atom)
            return f.second;
    return nullptr;
}

bool CX11Clipboard::HasFormat(const std::string& target)
{
    const Atom atom = XInternAtom(m_pDisplay, target.c_str(), False);
    const Window owner = XGetSelectionOwner(m_pDisplay, m_clipboard);
    if (owner == None)
        return false;
    // Only the extra formats are searched here; our own text is not found this way and is read
    // through GetText.
    if (owner == m_window && m_bOwner)
        return OwnFormat(atom) != nullptr;
    // Ask the owner for its targets: a list of atoms.
    XDeleteProperty(m_pDisplay, m_window, m_property);
    XConvertSelection(m_pDisplay, m_clipboard, m_targets, m_property, m_window, CurrentTime);
    XEvent ev;
    // A reply with property None is the owner's refusal and counts the same as no reply.
    if (!WaitFor(SelectionNotify, None, ev) || ev.xselection.property == None)
        return false;
    X11_PROPERTY p;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_pDisplay, m_window, m_property, 0, 4096, True, AnyPropertyType, &p.type, &p.format, &p.count,
                           &p.after, &data) != Success)
        return false;
    p.data = data;
    const bool bFound = X11TargetsHold(p, atom);
    if (data)
        XFree(data);
    return bFound;
}

bool CX11Clipboard::GetFormat(const std::string& target, std::string& bytes)
{
    const Atom atom = XInternAtom(m_pDisplay, target.c_str(), False);
    const Window owner = XGetSelectionOwner(m_pDisplay, m_clipboard);
    if (owner == None)
        return false;
    if (owner == m_window && m_bOwner) {
        const SharedBytes pOwn = OwnFormat(atom);
        if (pOwn)
            bytes = *pOwn;
        return pOwn != nullptr;
    }
    Atom type = None;
    bool bAnswered = false;
    // The type may differ from the target, whereas GetText insists on the exact type because it
    // must know the encoding.
    return Convert(atom, bytes, type, bAnswered) && type != None;
}

bool CX11Clipboard::GetText(std::wstring& strText)
{
    const Window owner = XGetSelectionOwner(m_pDisplay, m_clipboard);
    if (owner == None)
        return false;
    if (owner == m_window && m_bOwner) {
        // After Empty we still own the selection, so the result is an empty string and success,
        // not a failure.
        strText = m_strOwned ? PlatformUtf8ToWide(*m_strOwned) : std::wstring();
        return true;
    }
    std::string bytes;
    Atom type = None;
    // Stays false when the first request times out, so a silent owner costs one reply timeout of
    // 1000 ms and not two.
    bool bAnswered = false;
    if (Convert(m_utf8, bytes, type, bAnswered) && type == m_utf8) {
        strText = X11TextFromBytes(bytes, false);
        return true;
    }
    // Older owners offer Latin-1 only; an owner that did not answer at all
    // is not asked again.
    if (bAnswered && Convert(XA_STRING, bytes, type, bAnswered) && type == XA_STRING) {
        strText = X11TextFromBytes(bytes, true);
        return true;
    }
    return false;
}

namespace {

struct WAIT_FOR {
    Window window;
    int type;
    Atom property;
};

// Xlib runs this while it searches the event queue, so it must not call Xlib itself. Requests and
// clears for our window match besides the awaited event; everything else stays queued in order for
// the main loop.
Bool MatchWait(Display*, XEvent* event, XPointer arg)
{
    const auto* w = reinterpret_cast<const WAIT_FOR*>(arg);
    if (event->type == SelectionRequest && event->xselectionrequest.owner == w->window)
        return True;
    if (event->type == SelectionClear && event->xselectionclear.window == w->window)
        return True;
    if (event->type != w->type)
        return False;
    if (w->type == SelectionNotify)
        return event->xselection.requestor == w->window;
    // Only new values count: our own deletions of the property raise PropertyNotify on the same
    // window with state PropertyDelete.
    return event->xproperty.window == w->window && event->xproperty.atom == w->property && event->xproperty.state == PropertyNewValue;
}

} // namespace

bool CX11Clipboard::WaitFor(int type, Atom property, XEvent& out, std::chrono::steady_clock::time_point deadline)
{
    WAIT_FOR w{m_window, type, property};
    for (;;) {
        // The queue is drained before sleeping, because events Xlib has already read would not
        // wake poll. When nothing matches, XCheckIfEvent also flushes the output buffer, which
        // sends the pending conversion request.
        while (XCheckIfEvent(m_pDisplay, &out, MatchWait, reinterpret_cast<XPointer>(&w))) {
            if (out.type == type)
                return true;
            HandleEvent(out); // another program asks us meanwhile (perhaps the owner itself)
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
        // The result does not matter: after data, a signal or a timeout the loop checks the queue
        // and the deadline again.
        poll(&fd, 1, static_cast<int>(left));
    }
}

// On failure `bytes` is empty and `typeOut` is None. `bAnswered` is true even for a refusal or a
// broken transfer, which lets GetText try another target.
bool CX11Clipboard::Convert(Atom target, std::string& bytes, Atom& typeOut, bool& bAnswered)
{
    bytes.clear();
    typeOut = None;
    bAnswered = false;
    // Both limits count from this one moment: 1000 ms for the first reply, 5000 ms for the
    // conversion with all its chunks.
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = now + std::chrono::milliseconds(kConversionTimeoutMs);
    // Removes what an abandoned conversion may have left, so that it cannot be read as the answer
    // to this one.
    XDeleteProperty(m_pDisplay, m_window, m_property);
    XConvertSelection(m_pDisplay, m_clipboard, target, m_property, m_window, CurrentTime);
    XEvent ev;
    if (!WaitFor(SelectionNotify, None, ev, now + std::chrono::milliseconds(kReplyTimeoutMs)))
        return false;
    bAnswered = true;
    if (ev.xselection.property == None)
        return false;

    // The property on our window, read through Xlib.
    class CSource : public CX11TransferSource {
    public:
        explicit CSource(CX11Clipboard& clipboard) : m_clipboard(clipboard) {}
        ~CSource() override { Free(); }
        Clock::time_point Now() const override { return Clock::now(); }
        // A class local to a member function has that function's access, which is how it reaches
        // the private WaitFor and m_property.
        bool WaitChunk(Clock::time_point until) override
        {
            XEvent event;
            return m_clipboard.WaitFor(PropertyNotify, m_clipboard.m_property, event, until);
        }
        bool Read(X11_PROPERTY& p) override
        {
            // Each read gets a new buffer from Xlib, so the last one is released first. Take
            // copies what it needs before the next read.
            Free();
            p = X11_PROPERTY();
            // The length is in 32-bit units: 64 MiB / 4 asks for at most 16,777,216 of them.
            if (XGetWindowProperty(m_clipboard.m_pDisplay, m_clipboard.m_window, m_clipboard.m_property, 0,
                                   static_cast<long>(kMaxIncomingBytes / 4), True, AnyPropertyType, &p.type, &p.format,
                                   &p.count, &p.after, &m_data) != Success)
                return false;
            p.data = m_data;
            return true;
        }

    private:
        void Free()
        {
            if (m_data)
                XFree(m_data);
            m_data = nullptr;
        }
        CX11Clipboard& m_clipboard;
        unsigned char* m_data = nullptr;
    } source(*this);
    CX11ConversionReader reader(target, m_incr, kMaxIncomingBytes);
    if (!X11ReadTransfer(reader, source, std::chrono::milliseconds(kReplyTimeoutMs), deadline))
        return false;
    bytes = std::move(reader.Bytes());
    typeOut = reader.Type();
    return true;
}

bool X11ReadTransfer(CX11ConversionReader& reader, CX11TransferSource& source, CX11TransferSource::Clock::duration perChunk,
                     CX11TransferSource::Clock::time_point deadline)
{
    // The first pass reads without waiting, since the SelectionNotify already said that the
    // property is there.
    for (bool bFirst = true;; bFirst = false) {
        if (!bFirst) {
            const auto now = source.Now();
            // The earlier limit wins: with 1000 ms per chunk and a deadline at 5000 ms, a wait
            // that starts at 4500 ms ends at 5000 ms, not 5500.
            if (now >= deadline || !source.WaitChunk(std::min(deadline, now + perChunk)))
                return false;
        }
        X11_PROPERTY p;
        if (!source.Read(p))
            return false;
        const CX11ConversionReader::Step step = reader.Take(p);
        if (step == CX11ConversionReader::Step::failed)
            return false;
        if (step == CX11ConversionReader::Step::done)
            return true;
    }
}

CX11ConversionReader::Step CX11ConversionReader::Take(const X11_PROPERTY& p)
{
    if (!m_bIncr) {
        // Without the None test, a reader built with no INCR atom would take a missing property,
        // whose type is None too, for an announcement. The announced size is not used; the limit
        // is applied to the chunks themselves.
        if (p.type == m_incr && m_incr != None) {
            m_bIncr = true;
            return Step::more;
        }
        // A single reply must arrive whole. A missing property fails here as well, because its
        // format is 0.
        if (p.format != 8 || p.after != 0 || (p.count && !p.data) || p.count > m_limit)
            return Step::failed;
        m_bytes.assign(reinterpret_cast<const char*>(p.data), p.count);
        m_type = p.type;
        return Step::done;
    }
    if (p.type == None)
        return Step::more; // a notice from before the chunk (the INCR announcement itself)
    if (!p.data)
        return Step::failed;
    // The empty chunk ends the transfer, whatever format it claims.
    if (p.count == 0 && p.after == 0) {
        m_type = m_target;
        return Step::done;
    }
    // A chunk in another format, one larger than the read (its rest is
    // gone with the property) or a sum over the limit cannot be the text.
    if (p.format != 8 || p.after != 0 || p.count > m_limit - m_bytes.size()) {
        m_bytes.clear();
        return Step::failed;
    }
    m_bytes.append(reinterpret_cast<const char*>(p.data), p.count);
    return Step::more;
}

bool X11TargetsHold(const X11_PROPERTY& p, Atom atom)
{
    if (!p.data || p.format != 32)
        return false;
    const auto* atoms = reinterpret_cast<const long*>(p.data); // format 32 comes as longs
    for (unsigned long i = 0; i < p.count; ++i)
        if (static_cast<Atom>(atoms[i]) == atom)
            return true;
    return false;
}

std::wstring X11TextFromBytes(const std::string& bytes, bool bLatin1)
{
    if (!bLatin1)
        return PlatformUtf8ToWide(bytes);
    std::wstring text;
    text.reserve(bytes.size());
    // The unsigned type matters: byte 0xE9 must become U+00E9, where a signed char would turn
    // negative.
    for (unsigned char c : bytes)
        text.push_back(static_cast<wchar_t>(c));
    return text;
}

bool CX11Clipboard::HandleEvent(const XEvent& event)
{
    if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
        AnswerRequest(event.xselectionrequest);
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
        // With a claim at time 500, a clear stamped 400 is ignored and one stamped 600 ends the
        // ownership. If either time is CurrentTime there is nothing to compare, and the clear is
        // obeyed.
        const Time t = event.xselectionclear.time;
        // A clear stamped before our latest claim is about an older ownership.
        const bool bStale = m_ownTime != CurrentTime && t != CurrentTime && t < m_ownTime;
        if (event.xselectionclear.selection == m_clipboard && !bStale) {
            // The loss is noted only if we still held the clipboard, so a repeated clear does not
            // report it twice.
            if (m_bOwner)
                m_bLost = true;
            m_bOwner = false;
            Empty();
        }
        return true;
    }
    // These come from requestors' windows, on which Send selected property changes. Deletions that
    // match no transfer return false.
    if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
        return SendNextChunk(event.xproperty);
    return false;
}

size_t CX11Clipboard::ChunkSize() const
{
    // Request sizes count 4-byte units, and the extended size is 0 when the server lacks big
    // requests. A maximum of 65,535 units is 262,140 bytes, which leaves chunks of 261,116; larger
    // maxima stop at 262,144.
    long maxRequest = XExtendedMaxRequestSize(m_pDisplay);
    if (maxRequest == 0)
        maxRequest = XMaxRequestSize(m_pDisplay);
    // Room for the request's own fields; never more than 256 KiB at once.
    const size_t n = static_cast<size_t>(maxRequest) * 4;
    return std::min<size_t>(n > 4096 ? n - 1024 : 2048, 256 * 1024);
}

bool CX11Clipboard::Send(const XSelectionRequestEvent& request, Atom property, Atom type, SharedBytes bytes)
{
    if (bytes->size() <= ChunkSize()) {
        XChangeProperty(m_pDisplay, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
        return true;
    }
    // ICCCM §2.7.2: announce the size with INCR, then a chunk each time the
    // requestor deletes the property.
    if (m_transfers.size() >= kMaxTransfers)
        m_transfers.pop_front();
    // Selected before the announcement is written, or the requestor could delete it before we
    // listen and the transfer would never start. With eight transfers already running, the oldest
    // has just been dropped and gets no more chunks.
    XSelectInput(m_pDisplay, request.requestor, PropertyChangeMask);
    const long size = static_cast<long>(bytes->size());
    XChangeProperty(m_pDisplay, request.requestor, property, m_incr, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
    m_transfers.push_back(TRANSFER{request.requestor, property, type, std::move(bytes), 0});
    return true;
}

bool CX11Clipboard::SendNextChunk(const XPropertyEvent& event)
{
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        if (it->requestor != event.window || it->property != event.atom)
            continue;
        // In chunks of 262,144, a value of 600,000 bytes goes out as 262,144, 262,144, 75,712 and
        // then 0. The final empty write is a step of its own, made when the requestor deletes the
        // last data chunk.
        const size_t n = std::min(ChunkSize(), it->bytes->size() - it->sent);
        XChangeProperty(m_pDisplay, it->requestor, it->property, it->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->bytes->data() + it->sent), static_cast<int>(n));
        it->sent += n;
        if (n == 0) {
            // The empty chunk ends the transfer.
            XSelectInput(m_pDisplay, it->requestor, NoEventMask);
            // Invalidates `it`, which is fine only because the function returns without advancing
            // it.
            m_transfers.erase(it);
        }
        XFlush(m_pDisplay);
        return true;
    }
    return false;
}

// Each request gets a SelectionNotify, refusals included, so that the requestor need not wait for
// a timeout. The property is written first, as the notice tells the requestor to read it.
void CX11Clipboard::AnswerRequest(const XSelectionRequestEvent& request)
{
    // Obsolete requestors name no property: answer in the target's name.
    const Atom property = request.property != None ? request.property : request.target;
    bool bAnswered = false;
    if (m_bOwner && request.selection == m_clipboard) {
        // Formats are tried before the text targets, so a format registered under a text target's
        // name replaces our text for it.
        const SharedBytes pFormat = OwnFormat(request.target);
        if (request.target == m_targets) {
            std::vector<Atom> targets{m_targets, m_timestamp};
            if (m_bHaveText)
                targets.insert(targets.end(), {m_utf8, m_textPlainUtf8, m_text, XA_STRING});
            for (const auto& f : m_formats)
                targets.push_back(f.first);
            XChangeProperty(m_pDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
            bAnswered = true;
        } else if (pFormat) {
            bAnswered = Send(request, property, request.target, pFormat);
        } else if (request.target == m_timestamp) {
            const long t = static_cast<long>(m_ownTime);
            XChangeProperty(m_pDisplay, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&t), 1);
            bAnswered = true;
        } else if (m_bHaveText && (request.target == m_utf8 || request.target == m_textPlainUtf8 || request.target == m_text ||
                                   request.target == XA_STRING)) {
            // TEXT leaves the encoding to the owner, so the reply's type must name the one really
            // used.
            const Atom type = request.target == m_text ? m_utf8 : request.target;
            if (request.target == XA_STRING) {
                std::string latin1;
                // Latin-1 ends at 0xFF: U+00E9 becomes the byte E9, while U+20AC becomes '?'.
                for (wchar_t c : PlatformUtf8ToWide(*m_strOwned))
                    latin1.push_back(c < 0x100 ? static_cast<char>(c) : '?');
                bAnswered = Send(request, property, type, std::make_shared<const std::string>(std::move(latin1)));
            } else {
                bAnswered = Send(request, property, type, m_strOwned);
            }
        }
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = m_pDisplay;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = bAnswered ? property : None;
    reply.xselection.time = request.time;
    // With an empty event mask, the server delivers the event to the client that created the
    // requestor window.
    XSendEvent(m_pDisplay, request.requestor, False, NoEventMask, &reply);
    XFlush(m_pDisplay);
}
