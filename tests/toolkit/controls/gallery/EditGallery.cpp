/*
 * Stacks nine input fields in a column, seven edits, a masked edit and an IP address control, and
 * puts two more edits with hot and pressed buttons to the right. The running y and id are shared
 * by all the steps, so the order of the code is the order on screen. The controls are owned by the
 * returned structure; giving the focus to pFocus is left to the caller.
 */
#include "EditGallery.h"

#include "VizoEdit.h"
#include "VizoIPAddressCtrl.h"
#include "VizoMaskedEdit.h"
#include "VizoRegisteredMessages.h"

namespace {

// Shows its button held or under the pointer, as the mouse would leave it.
class CButtonStateEdit : public CVizoEdit {
public:
    void ShowButtonState(BOOL bPressed, BOOL bHot)
    {
        m_bIsButtonPressed = bPressed;
        m_bIsButtonHighlighted = bHot;
    }
};

} // namespace

EDIT_GALLERY CreateEditGallery(CWnd* pParent, int x, int y, BOOL bVisualManagerStyle)
{
    EDIT_GALLERY g;
    constexpr int kWidth = 180, kHeight = 24, kStep = 30;
    UINT id = 1000;
    // Each call uses up one row and one id. The raw pointer stays valid because moving the
    // unique_ptr into the list does not move the control.
    auto edit = [&](LPCTSTR text, DWORD style, LPCTSTR prompt) {
        auto p = std::make_unique<CVizoEdit>();
        if (prompt)
            p->SetPrompt(prompt);
        p->CreateEx(WS_EX_CLIENTEDGE, L"Edit", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style,
                    CRect(x, y, x + kWidth, y + kHeight), pParent, id++);
        p->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(bVisualManagerStyle));
        y += kStep;
        CVizoEdit* raw = p.get();
        g.controls.push_back(std::move(p));
        return raw;
    };
    edit(L"", 0, nullptr);
    edit(L"", 0, L"Search");
    edit(L"someone@example.org", 0, nullptr);
    g.pFocus = edit(L"focused", 0, nullptr);
    edit(L"disabled", WS_DISABLED, nullptr);
    edit(L"read-only", ES_READONLY, nullptr);
    CVizoEdit* pButton = edit(L"centred", 0, nullptr);
    pButton->EnableBrowseButton(TRUE, L"...");

    auto mask = std::make_unique<CVizoMaskEdit>();
    // Mask and template are 14 characters each and match place by place: a D stands over each
    // underscore, a space over each fixed character. The text set below has the same length, with
    // five of the ten digits filled in.
    mask->EnableMask(L" DDD  DDD DDDD", L"(___) ___-____", L'_');
    mask->CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                   CRect(x, y, x + kWidth, y + kHeight), pParent, id++);
    mask->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(bVisualManagerStyle));
    mask->SetWindowText(L"(555) 12_-____");
    y += kStep;
    g.controls.push_back(std::move(mask));

    auto ip = std::make_unique<CVizoIPAddressCtrl>();
    ip->CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE, CRect(x, y, x + kWidth, y + kHeight), pParent, id++);
    ip->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(bVisualManagerStyle));
    ip->SetAddress(192, 168, 1, 20);
    y += kStep;
    g.controls.push_back(std::move(ip));
    // Nine rows of 30 put this at the starting y + 270, which is 6 below the last field's edge at
    // + 264.
    g.nBottom = y;

    // The button hot and pressed, beside the first two fields.
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<CButtonStateEdit>();
        p->EnableBrowseButton(TRUE, L"...");
        // y has moved on by now, so the top is worked back from the bottom: minus nine rows gives
        // the first row, and i = 1 the second. Adding or removing a row above means changing the
        // 9.
        const int top = g.nBottom - 9 * kStep + i * kStep;
        p->CreateEx(WS_EX_CLIENTEDGE, L"Edit", i == 0 ? L"hot button" : L"pressed button",
                    WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(x + kWidth + 20, top, x + 2 * kWidth + 20, top + kHeight),
                    pParent, id++);
        p->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(bVisualManagerStyle));
        // Both buttons are hot; only the second is held down as well.
        p->ShowButtonState(i == 1, TRUE);
        g.controls.push_back(std::move(p));
    }
    return g;
}
