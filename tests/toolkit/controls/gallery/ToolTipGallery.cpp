/*
 * Shows several tooltips at once by tracking them at fixed points instead of waiting for a hover.
 * Plain, titled, balloon and description tips go through one helper, which creates, places and
 * activates them; the in-place tip takes a screen rectangle instead. Tips that were created end up
 * in the caller's vector, and a final pump handles the messages they caused.
 */
#include "ToolTipGallery.h"

#include "VizoInplaceToolTipCtrl.h"
#include "VizoToolTipCtrl.h"

#include "WindowSystem.h"

namespace {

// A tooltip with one tracked tool shown at a point of the parent's client area.
template <class T>
T* Tracked(CWnd* pParent, std::vector<std::unique_ptr<CWnd>>& made, std::unique_ptr<T> tip, DWORD style,
           LPCTSTR text, CPoint at)
{
    if (!tip->Create(pParent, style))
        return nullptr;
    TTTOOLINFOW ti{};
    tip->FillInToolInfo(ti, pParent, 1);
    ti.uFlags |= TTF_TRACK | TTF_ABSOLUTE;
    ti.lpszText = const_cast<LPWSTR>(text);
    tip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    // TTM_TRACKPOSITION takes screen coordinates, and the position is set before activation so
    // that the tip first appears in its place.
    pParent->ClientToScreen(&at);
    tip->SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    // The raw pointer stays valid after the move, since only ownership passes to the vector.
    T* p = tip.get();
    made.push_back(std::move(tip));
    return p;
}

} // namespace

void CreateToolTipGallery(CWnd* pParent, std::vector<std::unique_ptr<CWnd>>& made)
{
    const DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX;
    Tracked(pParent, made, std::make_unique<CToolTipCtrl>(), style, L"Plain tooltip", CPoint(10, 10));

    auto titled = std::make_unique<CToolTipCtrl>();
    CToolTipCtrl* pTitled = titled.get();
    // On failure the helper has already destroyed the tip, so pTitled may be used only after a
    // non-null result.
    if (Tracked(pParent, made, std::move(titled), style, L"Body text under a title", CPoint(10, 50)))
        pTitled->SetTitle(TTI_INFO, L"Title");

    auto balloon = std::make_unique<CToolTipCtrl>();
    CToolTipCtrl* pBalloon = balloon.get();
    if (Tracked(pParent, made, std::move(balloon), style | TTS_BALLOON, L"A balloon tip", CPoint(10, 110)))
        pBalloon->SetTitle(TTI_WARNING, L"Balloon");

    auto vizo = std::make_unique<CVizoToolTipCtrl>();
    vizo->SetDescription(L"Writes the whole list of addresses to a file of your choice, one address a line.");
    Tracked(pParent, made, std::move(vizo), style, L"Save", CPoint(10, 180));

    auto inplace = std::make_unique<CVizoInplaceToolTipCtrl>();
    if (inplace->Create(pParent)) {
        CRect cell(CPoint(10, 280), CSize(80, 20));
        pParent->ClientToScreen(cell);
        inplace->Track(cell, L"A cell text far too long for its column");
        made.push_back(std::move(inplace));
    }
    PlatformPumpMessages();
}
