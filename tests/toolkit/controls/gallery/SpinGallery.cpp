/*
 * Builds a row of spin buttons by setting their hot and pressed flags directly, so no pointer
 * input is needed. Each control that gets created moves the running x on by its width plus 8; one
 * that fails is skipped and leaves no gap. An edit and its attached spin close the row.
 */
#include "SpinGallery.h"

#include "Edit.h"
#include "VizoSpinButtonCtrl.h"
#include "WinControls.h"

std::vector<std::unique_ptr<CWnd>> CreateSpinGallery(CWnd* pParent, int x, int y)
{
    std::vector<std::unique_ptr<CWnd>> out;
    UINT id = 2000;
    // Each state as the control would hold it under the pointer.
    struct State {
        DWORD style;
        BOOL hotFirst, pressedFirst, hotSecond, disabled;
    } states[] = {
        {0, FALSE, FALSE, FALSE, FALSE},        {0, TRUE, FALSE, FALSE, FALSE},
        {0, TRUE, TRUE, FALSE, FALSE},          {0, FALSE, FALSE, FALSE, TRUE},
        {UDS_HORZ, FALSE, FALSE, FALSE, FALSE}, {UDS_HORZ, TRUE, TRUE, FALSE, FALSE},
        {UDS_HORZ, FALSE, FALSE, TRUE, FALSE},  {UDS_HORZ, FALSE, FALSE, FALSE, TRUE},
    };
    int cx = x;
    for (const State& s : states) {
        auto spin = std::make_unique<CVizoSpinButtonCtrl>();
        spin->m_bVisualManagerStyle = TRUE;
        // Vertical spins advance cx by 18 + 8 = 26 and horizontal ones by 32 + 8 = 40, so with all
        // eight made the edit starts at x + 264.
        const CRect rect = (s.style & UDS_HORZ) ? CRect(cx, y + 4, cx + 32, y + 20) : CRect(cx, y, cx + 18, y + 24);
        if (!spin->Create(WS_CHILD | WS_VISIBLE | s.style, rect, pParent, id++))
            continue;
        spin->m_bIsButtonHighligtedUp = s.hotFirst;
        spin->m_bIsButtonPressedUp = s.pressedFirst;
        spin->m_bIsButtonHighligtedDown = s.hotSecond;
        spin->EnableWindow(!s.disabled);
        cx += rect.Width() + 8;
        out.push_back(std::move(spin));
    }
    // Framed on its buddy.
    auto edit = std::make_unique<CEdit>();
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(cx, y, cx + 70, y + 24), pParent, id++);
    auto spin = std::make_unique<CVizoSpinButtonCtrl>();
    spin->m_bVisualManagerStyle = TRUE;
    out.push_back(std::move(edit));
    // UDS_AUTOBUDDY takes the window just before it in z-order, so the edit must be created
    // immediately before this spin.
    if (spin->Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 18, 10), pParent,
                     id++)) {
        spin->m_bVisualManagerStyleSet = TRUE;
        spin->SetRange32(0, 1000);
        // UDS_SETBUDDYINT makes this write 250 into the edit.
        spin->SetPos32(250);
        out.push_back(std::move(spin));
    }
    return out;
}
