#include "X11Clipboard.h"

#include "Utf16.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <chrono>

void CX11Clipboard::Init(Display* pDisplay, Window window)
{
    m_pDisplay = pDisplay;
    m_window = window;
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

bool CX11Clipboard::SetText(const std::wstring& strText, Time time)
{
    m_strOwned = PlatformWideToUtf8(strText);
    XSetSelectionOwner(m_pDisplay, m_clipboard, m_window, time);
    m_bOwner = XGetSelectionOwner(m_pDisplay, m_clipboard) == m_window;
    m_ownTime = time;
    if (!m_bOwner)
        m_strOwned.clear();
    return m_bOwner;
}

bool CX11Clipboard::GetText(std::wstring& strText)
{
    const Window owner = XGetSelectionOwner(m_pDisplay, m_clipboard);
    if (owner == None)
        return false;
    if (owner == m_window && m_bOwner) {
        strText = PlatformUtf8ToWide(m_strOwned);
        return true;
    }
    std::string bytes;
    Atom type = None;
    bool bAnswered = false;
    if (Convert(m_utf8, bytes, type, bAnswered) && type == m_utf8) {
        strText = PlatformUtf8ToWide(bytes);
        return true;
    }
    // Older owners offer Latin-1 only; an owner that did not answer at all
    // is not asked again.
    if (bAnswered && Convert(XA_STRING, bytes, type, bAnswered) && type == XA_STRING) {
        strText.clear();
        for (unsigned char c : bytes)
            strText.push_back(static_cast<wchar_t>(c));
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
    return event->xproperty.window == w->window && event->xproperty.atom == w->property && event->xproperty.state == PropertyNewValue;
}

} // namespace

bool CX11Clipboard::WaitFor(int type, Atom property, XEvent& out)
{
    WAIT_FOR w{m_window, type, property};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    for (;;) {
        while (XCheckIfEvent(m_pDisplay, &out, MatchWait, reinterpret_cast<XPointer>(&w))) {
            if (out.type == type)
                return true;
            HandleEvent(out); // another program asks us meanwhile (perhaps the owner itself)
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

bool CX11Clipboard::Convert(Atom target, std::string& bytes, Atom& typeOut, bool& bAnswered)
{
    bytes.clear();
    typeOut = None;
    bAnswered = false;
    XDeleteProperty(m_pDisplay, m_window, m_property);
    XConvertSelection(m_pDisplay, m_clipboard, target, m_property, m_window, CurrentTime);
    XEvent ev;
    if (!WaitFor(SelectionNotify, None, ev))
        return false;
    bAnswered = true;
    if (ev.xselection.property == None)
        return false;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_pDisplay, m_window, m_property, 0, static_cast<long>(kMaxIncomingBytes / 4), True, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success)
        return false;
    const bool bIncr = type == m_incr;
    if (data) {
        if (!bIncr && format == 8)
            bytes.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    if (bIncr) {
        if (!ReadIncremental(bytes))
            return false;
        // The chunks carry the real type; the owner answered our target.
        typeOut = target;
        return true;
    }
    if (format != 8 || after != 0)
        return false;
    typeOut = type;
    return true;
}

bool CX11Clipboard::ReadIncremental(std::string& bytes)
{
    // Deleting the INCR property (done by the read above) asks for the first
    // chunk; each chunk read and deleted asks for the next; an empty chunk ends.
    for (;;) {
        XEvent ev;
        if (!WaitFor(PropertyNotify, m_property, ev))
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_pDisplay, m_window, m_property, 0, static_cast<long>(kMaxIncomingBytes / 4), True, AnyPropertyType,
                               &type, &format, &count, &after, &data) != Success)
            return false;
        if (type == None) {
            // A notice from before the chunk (the INCR announcement itself).
            if (data)
                XFree(data);
            continue;
        }
        if (!data)
            return false;
        const bool bEnd = count == 0;
        if (format == 8 && bytes.size() + count <= kMaxIncomingBytes)
            bytes.append(reinterpret_cast<const char*>(data), count);
        else
            bytes.clear();
        XFree(data);
        if (bEnd)
            return true;
        if (bytes.empty())
            return false; // wrong format or too large
    }
}

bool CX11Clipboard::HandleEvent(const XEvent& event)
{
    if (event.type == SelectionRequest && event.xselectionrequest.owner == m_window) {
        AnswerRequest(event.xselectionrequest);
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == m_window) {
        const Time t = event.xselectionclear.time;
        // A clear stamped before our latest claim is about an older ownership.
        const bool bStale = m_ownTime != CurrentTime && t != CurrentTime && t < m_ownTime;
        if (event.xselectionclear.selection == m_clipboard && !bStale) {
            if (m_bOwner)
                m_bLost = true;
            m_bOwner = false;
            m_strOwned.clear();
        }
        return true;
    }
    return false;
}

void CX11Clipboard::AnswerRequest(const XSelectionRequestEvent& request)
{
    // Obsolete requestors name no property: answer in the target's name.
    const Atom property = request.property != None ? request.property : request.target;
    bool bAnswered = false;
    if (m_bOwner && request.selection == m_clipboard) {
        if (request.target == m_targets) {
            const Atom targets[] = {m_targets, m_timestamp, m_utf8, m_textPlainUtf8, m_text, XA_STRING};
            XChangeProperty(m_pDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 6);
            bAnswered = true;
        } else if (request.target == m_timestamp) {
            const long t = static_cast<long>(m_ownTime);
            XChangeProperty(m_pDisplay, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&t), 1);
            bAnswered = true;
        } else if (request.target == m_utf8 || request.target == m_textPlainUtf8 || request.target == m_text || request.target == XA_STRING) {
            std::string out;
            Atom type = request.target == m_text ? m_utf8 : request.target;
            if (request.target == XA_STRING) {
                for (wchar_t c : PlatformUtf8ToWide(m_strOwned))
                    out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
            } else {
                out = m_strOwned;
            }
            // No incremental sending: a text beyond one request is refused.
            long maxRequest = XExtendedMaxRequestSize(m_pDisplay);
            if (maxRequest == 0)
                maxRequest = XMaxRequestSize(m_pDisplay);
            if (out.size() + 1024 <= static_cast<size_t>(maxRequest) * 4) {
                XChangeProperty(m_pDisplay, request.requestor, property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(out.data()), static_cast<int>(out.size()));
                bAnswered = true;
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
    XSendEvent(m_pDisplay, request.requestor, False, NoEventMask, &reply);
    XFlush(m_pDisplay);
}
