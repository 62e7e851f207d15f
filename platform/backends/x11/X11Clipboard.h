// Clipboard text through the CLIPBOARD selection. We own the selection while
// our text is current and answer other programs' requests from it; reading
// another owner's text waits a bounded time for its answer.
#pragma once

#include <X11/Xlib.h>

#include <string>

class CX11Clipboard {
public:
    // `window` is a private, never mapped window of ours that selects
    // property changes; it receives the selection traffic.
    void Init(Display* pDisplay, Window window);

    bool SetText(const std::wstring& strText, Time time);
    bool GetText(std::wstring& strText);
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
    // Refuse texts larger than this from other programs.
    static constexpr size_t kMaxIncomingBytes = 64u << 20;

private:
    void AnswerRequest(const XSelectionRequestEvent& request);
    // Waits for an event on our window of `type` (SelectionNotify or
    // PropertyNotify for `property`), answering requests made to us meanwhile.
    bool WaitFor(int type, Atom property, XEvent& out);
    // bAnswered: the owner replied (perhaps with a refusal).
    bool Convert(Atom target, std::string& bytes, Atom& typeOut, bool& bAnswered);
    bool ReadIncremental(std::string& bytes);

    Display* m_pDisplay = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_text = 0, m_textPlainUtf8 = 0, m_incr = 0, m_property = 0,
         m_timestamp = 0;
    bool m_bOwner = false;
    bool m_bLost = false;
    Time m_ownTime = 0;
    std::string m_strOwned; // UTF-8
};
