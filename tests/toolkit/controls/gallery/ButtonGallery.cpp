/*
 * Fills a parent window with buttons, links, group boxes, statics and an info box, each frozen in
 * one look, so that states which normally need a mouse or keyboard can be seen standing still.
 * Each control is a heap object that deletes itself with its window, and each passes through
 * Track, which drops failed ones and records the rest. The order is create, track, then set the
 * state, by message or by writing the control's own members. Focus and a repaint of the whole set
 * come last. The returned pointers own nothing.
 */
#include "ButtonGallery.h"

#include "VizoButton.h"
#include "VizoGroup.h"
#include "VizoInfoBox.h"
#include "VizoLinkButton.h"
#include "VizoRegisteredMessages.h"
#include "VizoStatic.h"

#include "Wnd.h"

namespace {

// A control object that deletes itself once its window is gone.
template <class T>
class CSelfDeleting : public T {
protected:
    // This runs once the window is gone, so nothing may touch the object afterwards. It is also
    // why the controls must come from new and must not be deleted by the holder of the list.
    void PostNcDestroy() override { delete this; }
};

// Takes charge of p right after its Create call, whose result is bCreated. A null result means the
// object is already deleted, so callers set a state only behind an if.
template <class T>
T* Track(std::vector<CWnd*>& out, T* p, BOOL bCreated)
{
    if (!bCreated) {
        delete p;
        return nullptr;
    }
    // Turns visual-manager style on here, once for the whole gallery. A control that should look
    // otherwise has to send the message again with FALSE after it has been tracked.
    p->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    out.push_back(p);
    return p;
}

// Returns null when creation fails. The callers' id++ has run by then, so a failed button leaves a
// gap in the ids and does not shift those of the controls after it.
CVizoButton* Button(std::vector<CWnd*>& out, CWnd* pParent, LPCTSTR text, DWORD style, CRect rect, UINT id)
{
    auto* p = new CSelfDeleting<CVizoButton>;
    return Track<CVizoButton>(out, p, p->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, pParent, id));
}

} // namespace

std::vector<CWnd*> MakeButtonGallery(CWnd* pParent, CPoint origin)
{
    std::vector<CWnd*> out;
    // Everything is placed relative to the origin. The rightmost edge is the disabled group box at
    // x + 550, and the lowest is the info box at y + 260 + 80 = y + 340.
    const int x = origin.x, y = origin.y;
    UINT id = 900;

    // Push buttons, one per state.
    const int w = 84, h = 26;
    Button(out, pParent, L"Normal", BS_PUSHBUTTON, CRect(x, y, x + w, y + h), id++);
    // The flag is written straight into the control because no pointer is over it. Columns are 90
    // apart for a width of 84, which leaves a gap of 6.
    if (CVizoButton* hot = Button(out, pParent, L"Hot", BS_PUSHBUTTON, CRect(x + 90, y, x + 90 + w, y + h), id++))
        hot->m_bHighlighted = TRUE;
    // A button held down by the mouse is also under it, so both flags are set.
    if (CVizoButton* pressed = Button(out, pParent, L"Pressed", BS_PUSHBUTTON, CRect(x + 180, y, x + 180 + w, y + h), id++))
        pressed->m_bHighlighted = pressed->m_bPushed = TRUE;
    // BS_PUSHLIKE gives a check box the shape of a push button, so its checked state shows as a
    // button that stays down.
    if (CVizoButton* checked =
            Button(out, pParent, L"Checked", BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(x + 270, y, x + 270 + w, y + h), id++))
        checked->SendMessage(BM_SETCHECK, 1);
    if (CVizoButton* off = Button(out, pParent, L"Disabled", BS_PUSHBUTTON, CRect(x + 360, y, x + 360 + w, y + h), id++))
        off->EnableWindow(FALSE);
    Button(out, pParent, L"Default", BS_DEFPUSHBUTTON, CRect(x + 450, y, x + 450 + w, y + h), id++);
    // Only remembered here; it gets the focus at the end, when the other controls exist. It may be
    // null.
    CVizoButton* focused = Button(out, pParent, L"Focused", BS_PUSHBUTTON, CRect(x, y + 32, x + w, y + 32 + h), id++);
    if (CVizoButton* face = Button(out, pParent, L"Search", BS_PUSHBUTTON, CRect(x + 90, y + 32, x + 90 + w, y + 32 + h), id++))
        face->SetFaceColor(RGB(250, 170, 20), FALSE);
    // Takes back the style that Track has just turned on, so this one is drawn without the visual
    // manager.
    if (CVizoButton* classic = Button(out, pParent, L"Classic", BS_PUSHBUTTON, CRect(x + 180, y + 32, x + 180 + w, y + 32 + h), id++))
        classic->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE);
    if (CVizoButton* flat = Button(out, pParent, L"Flat hot", BS_PUSHBUTTON, CRect(x + 270, y + 32, x + 270 + w, y + 32 + h), id++)) {
        flat->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, FALSE);
        flat->m_nFlatStyle = 1;
        flat->m_bHighlighted = TRUE;
    }

    // Check boxes and radio buttons.
    const int cy = y + 70;
    Button(out, pParent, L"Unchecked", BS_AUTOCHECKBOX, CRect(x, cy, x + 120, cy + 20), id++);
    if (CVizoButton* c = Button(out, pParent, L"Checked", BS_AUTOCHECKBOX, CRect(x, cy + 22, x + 120, cy + 42), id++))
        c->SendMessage(BM_SETCHECK, 1);
    // Check value 2 is the indeterminate state, which needs a three-state style; a plain check box
    // knows only 0 and 1.
    if (CVizoButton* c = Button(out, pParent, L"Indeterminate", BS_AUTO3STATE, CRect(x, cy + 44, x + 120, cy + 64), id++))
        c->SendMessage(BM_SETCHECK, 2);
    if (CVizoButton* c = Button(out, pParent, L"Hot", BS_AUTOCHECKBOX, CRect(x, cy + 66, x + 120, cy + 86), id++))
        c->m_bHighlighted = TRUE;
    if (CVizoButton* c = Button(out, pParent, L"Disabled", BS_AUTOCHECKBOX, CRect(x, cy + 88, x + 120, cy + 108), id++)) {
        c->SendMessage(BM_SETCHECK, 1);
        c->EnableWindow(FALSE);
    }
    // WS_GROUP starts a radio group that runs up to the next control with that style, the command
    // link below. Clicking one of these four therefore clears the others but leaves the rest of
    // the gallery alone.
    if (CVizoButton* r = Button(out, pParent, L"Radio on", BS_AUTORADIOBUTTON | WS_GROUP, CRect(x + 130, cy, x + 250, cy + 20), id++))
        r->SendMessage(BM_SETCHECK, 1);
    Button(out, pParent, L"Radio off", BS_AUTORADIOBUTTON, CRect(x + 130, cy + 22, x + 250, cy + 42), id++);
    if (CVizoButton* r = Button(out, pParent, L"Radio pressed", BS_AUTORADIOBUTTON, CRect(x + 130, cy + 44, x + 250, cy + 64), id++))
        r->m_bHighlighted = r->m_bPushed = TRUE;
    if (CVizoButton* r = Button(out, pParent, L"Radio disabled", BS_AUTORADIOBUTTON, CRect(x + 130, cy + 66, x + 250, cy + 86), id++))
        r->EnableWindow(FALSE);
    // The note is a second text, separate from the caption, and BCM_SETNOTE works only on a button
    // with a command link style.
    if (CVizoButton* link = Button(out, pParent, L"Command link", BS_COMMANDLINK | WS_GROUP,
                                   CRect(x + 260, cy, x + 440, cy + 50), id++))
        link->SendMessage(BCM_SETNOTE, 0, reinterpret_cast<LPARAM>(L"With a note under it"));

    // Link buttons.
    {
        auto* p = new CSelfDeleting<CVizoURLLinkButton>;
        Track<CVizoURLLinkButton>(out, p, p->Create(L"https://example.org", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                    CRect(x + 260, cy + 60, x + 440, cy + 80), pParent, id++));
        auto* hover = new CSelfDeleting<CVizoURLLinkButton>;
        if (Track<CVizoURLLinkButton>(out, hover, hover->Create(L"Hovered link", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                                                CRect(x + 260, cy + 84, x + 440, cy + 104), pParent, id++)))
            hover->m_bHover = TRUE;
    }

    // Group boxes.
    const int gy = y + 190;
    {
        auto* plain = new CSelfDeleting<CVizoGroup>;
        Track<CVizoGroup>(out, plain, plain->Create(L"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                                    CRect(x, gy, x + 130, gy + 60), pParent, id++));
        auto* check = new CSelfDeleting<CVizoGroup>;
        // The kind of caption is chosen before the window is made, while the check itself is set
        // only after creation has succeeded.
        check->SetCaptionCheck(CVizoGroup::CheckBox);
        if (Track<CVizoGroup>(out, check, check->Create(L"Checked group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                                        CRect(x + 140, gy, x + 290, gy + 60), pParent, id++)))
            check->SetCheck(TRUE, FALSE);
        auto* radio = new CSelfDeleting<CVizoGroup>;
        radio->SetCaptionCheck(CVizoGroup::CheckRadio, 1);
        Track<CVizoGroup>(out, radio, radio->Create(L"Radio group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                                    CRect(x + 300, gy, x + 440, gy + 60), pParent, id++));
        auto* off = new CSelfDeleting<CVizoGroup>;
        if (Track<CVizoGroup>(out, off, off->Create(L"Disabled", WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                                                    CRect(x + 450, gy, x + 550, gy + 60), pParent, id++)))
            off->EnableWindow(FALSE);
    }

    // Statics and an info box.
    const int sy = y + 260;
    {
        auto* label = new CSelfDeleting<CVizoStatic>;
        // The ampersand marks the l as the mnemonic, so the label also shows how an underlined
        // letter is drawn.
        Track<CVizoStatic>(out, label, label->Create(L"A &label", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                                     CRect(x, sy, x + 120, sy + 18), pParent, id++));
        auto* off = new CSelfDeleting<CVizoStatic>;
        if (Track<CVizoStatic>(out, off, off->Create(L"Disabled label", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                                     CRect(x, sy + 22, x + 120, sy + 40), pParent, id++)))
            off->EnableWindow(FALSE);
        // Header, link, bar colour and shadow are set before Create, so they are in place when the
        // visible window is first painted.
        auto* box = new CSelfDeleting<CVizoInfoBoxCtrl>;
        box->SetHeader(L"Duplicates");
        box->SetLink(L"Remove them");
        box->m_clrBar = RGB(0, 120, 215);
        box->m_bShadow = TRUE;
        // Without SS_NOTIFY a static control lets the mouse through to its parent. The box starts
        // 6 above the row of labels and is 86 high, from sy - 6 to sy + 80.
        Track<CVizoInfoBoxCtrl>(out, box, box->Create(L"Twelve addresses appear twice in this list.",
                                                      WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY,
                                                      CRect(x + 130, sy - 6, x + 440, sy + 80), pParent, id++));
    }

    if (focused)
        focused->SetFocus();
    // Writing a member such as m_bHighlighted does not repaint anything by itself, so each control
    // is marked for repainting now that the states are set.
    for (CWnd* p : out)
        p->Invalidate();
    return out;
}
