// CButton: the "Button" control (push, check, radio, group, owner-drawn).
#pragma once

#include "Wnd.h"

// Drives a window of the system class "Button" by sending it messages. The object keeps no copy of
// the state: check mark, images, note and split settings live in the control, so the window must
// exist before the accessors mean anything. The split helpers go through SetSplitInfo and
// GetSplitInfo with a structure whose mask names the one field in play. DrawItem is an empty hook
// for derived classes.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
    }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    // Changes the pressed look alone; the check state stays as it was and the parent gets no click
    // notification.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    // The BS_ bits sit in the low word and the general WS_ bits in the high word, so a style of
    // 0x50000003 gives 3.
    UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle()) & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, static_cast<LPARAM>(bRedraw)); }
    // Returns the image that was set before, or null. The control does not take ownership, so
    // destroying either handle stays with the caller.
    HICON SetIcon(HICON hIcon)
    {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
    HCURSOR SetCursor(HCURSOR hCursor)
    {
        return reinterpret_cast<HCURSOR>(SendMessage(BM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
    }
    // Command links: the note under the caption.
    BOOL SetNote(LPCTSTR lpszNote) { return static_cast<BOOL>(SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(lpszNote))); }
    // cchNote works both ways: it brings in the capacity of lpszNote in characters, and takes back
    // the needed size when the buffer is too short.
    BOOL GetNote(LPTSTR lpszNote, UINT* cchNote) const
    {
        return static_cast<BOOL>(SendMessage(BCM_GETNOTE, reinterpret_cast<WPARAM>(cchNote), reinterpret_cast<LPARAM>(lpszNote)));
    }
    CString GetNote() const;
    UINT GetNoteLength() const { return static_cast<UINT>(SendMessage(BCM_GETNOTELENGTH)); }
    // The elevation shield beside the caption.
    BOOL SetElevationRequired(BOOL fElevationRequired)
    {
        return static_cast<BOOL>(SendMessage(BCM_SETSHIELD, 0, static_cast<LPARAM>(fElevationRequired)));
    }
    // The size that fits the content (for command links: in the width given in cx).
    BOOL GetIdealSize(LPSIZE psize) const { return static_cast<BOOL>(SendMessage(BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(psize))); }
    // Split buttons.
    BOOL SetSplitInfo(PBUTTON_SPLITINFO pInfo) { return static_cast<BOOL>(SendMessage(BCM_SETSPLITINFO, 0, reinterpret_cast<LPARAM>(pInfo))); }
    BOOL GetSplitInfo(PBUTTON_SPLITINFO pInfo) const { return static_cast<BOOL>(SendMessage(BCM_GETSPLITINFO, 0, reinterpret_cast<LPARAM>(pInfo))); }
    BOOL SetSplitSize(LPSIZE pSize)
    {
        // The mask limits the change to the size, so the null image list and zero style beside it
        // are ignored. pSize is read here and must not be null.
        BUTTON_SPLITINFO info{BCSIF_SIZE, nullptr, 0, *pSize};
        return SetSplitInfo(&info);
    }
    BOOL GetSplitSize(LPSIZE pSize) const
    {
        // Starting from 0 by 0 gives the caller a defined size even when the control does not
        // answer; the BOOL tells the two cases apart.
        BUTTON_SPLITINFO info{BCSIF_SIZE, nullptr, 0, {0, 0}};
        const BOOL ok = GetSplitInfo(&info);
        *pSize = info.size;
        return ok;
    }
    BOOL SetSplitStyle(UINT uSplitStyle)
    {
        BUTTON_SPLITINFO info{BCSIF_STYLE, nullptr, uSplitStyle, {0, 0}};
        return SetSplitInfo(&info);
    }
    UINT GetSplitStyle() const
    {
        // The result of the query is dropped, so zero stands both for no style bits and for a
        // control that did not answer.
        BUTTON_SPLITINFO info{BCSIF_STYLE, nullptr, 0, {0, 0}};
        GetSplitInfo(&info);
        return info.uSplitStyle;
    }
    BOOL SetDropDownState(BOOL fDropDown) { return static_cast<BOOL>(SendMessage(BCM_SETDROPDOWNSTATE, static_cast<WPARAM>(fDropDown))); }
    // Owner-drawn buttons (BS_OWNERDRAW) draw themselves here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {}

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
