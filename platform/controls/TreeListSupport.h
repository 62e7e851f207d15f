// What the tree view and the list view share: notifications to the parent,
// the check-box state images, the in-place label editor, the label tip
// that shows a clipped label whole, and painting through a memory DC.
#pragma once

#include "TreeListDefs.h"

#include <functional>
#include <string>

namespace tlc {

// A colour the owner set, or the system colour sysColor when it left it at
// CLR_DEFAULT.
inline COLORREF ColorOrSystem(COLORREF color, int sysColor)
{
    return color == CLR_DEFAULT ? GetSysColor(sysColor) : color;
}

// Fills the header (from, id, code) and sends WM_NOTIFY to the parent.
LRESULT Notify(HWND from, UINT code, NMHDR* hdr);

// The state images of check boxes in a cx by cy list. A tree draws state
// index k as image k, so its list starts with a blank (0 blank, 1
// unchecked, 2 checked); a list view draws image k - 1 (0 unchecked, 1
// checked).
enum class CheckImages { Tree, List };
HIMAGELIST MakeCheckBoxImages(int cx, int cy, CheckImages kind);

// An "Edit" child over a label: Enter or leaving accepts, Escape cancels.
// done(text, accepted) runs once, after the edit is gone.
class CLabelEditor {
public:
    using Done = std::function<void(const std::wstring& text, bool accepted)>;

    // Makes the edit, hidden, so that the owner can reach (and subclass) it
    // while it hears the begin notification; Show() then gives it the focus.
    bool Begin(HWND owner, const RECT& rc, const std::wstring& text, HFONT font, Done done);
    void Show();
    // Destroys an edit the owner refused, without the done callback.
    void Discard();
    // Ends an open edit (accept or cancel); false when none is open.
    bool End(bool accept);
    HWND Window() const { return m_edit; }

private:
    static LRESULT CALLBACK EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_edit = nullptr;
    WNDPROC m_base = nullptr;
    Done m_done;
    bool m_ending = false;
};

// A tooltip window showing a label's whole text over the label.
class CLabelTip {
public:
    ~CLabelTip();
    HWND Window(HWND owner); // made on first use
    HWND Existing() const { return m_tip; }
    // Shows text with its top-left at the label's (client coordinates).
    void Show(HWND owner, const RECT& label, const std::wstring& text, HFONT font);
    void Hide();
    bool Shown() const { return m_shown; }
    const std::wstring& Text() const { return m_text; }

private:
    HWND m_tip = nullptr;
    bool m_shown = false;
    std::wstring m_text;
};

// The private message a tree or list posts itself to bring its scroll bars
// up to date once after a burst of changes: setting a bar repaints the
// frame, and 100,000 inserts must not do that 100,000 times.
UINT ScrollFlushMessage();
// Posts the flush message unless one is pending already.
void PostScrollFlush(HWND hWnd, bool& pending);
// Runs first in the window procedure: brings the bars up to date on the
// flush message, or before a paint while a flush is pending. True when msg
// was the flush message and is answered.
bool FlushScroll(UINT msg, bool pending, const std::function<void()>& update);
// Sets a window bar's range, page and position unless it holds them already
// (each set repaints the bar).
void SetScrollIfChanged(HWND hWnd, int bar, const SCROLLINFO& want);

// The memory bitmap a double-buffered control paints into, kept between
// paints while the size stays (a new 1920 x 1080 bitmap per paint costs
// more than the copy).
class CPaintBuffer {
public:
    ~CPaintBuffer() { Release(); }
    HDC Get(HDC like, int cx, int cy);
    void Release();

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_cx = 0, m_cy = 0;
};

// Type-ahead: characters typed within a second of each other make one
// prefix; a new one starts after a pause. Answers the prefix to look for
// and whether the search starts after the current item (a fresh first
// character, or the same one repeated) or at it.
class CTypeAhead {
public:
    std::wstring Add(wchar_t c, bool* fromNext);

private:
    std::wstring m_text;
    ULONGLONG m_last = 0;
};

// Paints through paint(hdc) either directly or, with a buffer, into its
// memory bitmap of the client size that is copied in one go.
void PaintBuffered(HWND hWnd, HDC hdc, CPaintBuffer* buffer, const std::function<void(HDC)>& paint);
// Answers WM_PAINT or WM_PRINTCLIENT through paint(hdc): into buffer when
// doubleBuffered, else directly, dropping a bitmap kept from before.
void PaintMessage(HWND hWnd, UINT msg, WPARAM wParam, CPaintBuffer& buffer, bool doubleBuffered,
    const std::function<void(HDC)>& paint);

} // namespace tlc
