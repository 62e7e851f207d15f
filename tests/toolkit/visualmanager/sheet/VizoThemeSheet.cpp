/*
 * Paints two fixed samples through the active visual manager: a sheet of eleven sections of
 * controls in their states, and a band with a main window's frame. CThemeSheet owns a
 * CSheetObjects, whose window-less buttons, items and panels are given a state and then handed to
 * the manager, so the state must be written before the call that reads it. Small pieces come from
 * local helpers and larger ones from the CSheetObjects methods. Many manager calls answer a text
 * colour or kNone, for which a toolkit colour steps in, and the sheet then draws the label itself.
 */
#include "VizoThemeSheet.h"

#include "VizoSheetObjects.h"

#include "VizoVisualManager.h"

#include "VizoTabWnd.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "String.h"
#include "WinMessages.h"

namespace vizo_sheet {

namespace {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// Text in the given colour, transparent, with the toolkit's regular font.
void Label(CDC* pDC, const CRect& rect, LPCWSTR text, COLORREF clr, UINT nFormat = DT_LEFT)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // What is selected or set here is put back at the end, so a label can be drawn between other
    // steps without changing their font, colour or mode.
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(clr);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect r(rect);
    pDC->DrawText(CString(text), r, nFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

// The toolbar button of a state (see Piece); its glyph contrasts the fill.
void PaintToolbarButton(CSheetObjects& o, CDC* pDC, const CRect& rect, int state, int nImage)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoToolbarButton& button = o.m_toolbarButton;
    button.m_rect = rect;
    button.m_nStyle = 0;
    int drawState = state;
    // States 0 to 2 pass through as draw states, while 3 to 6 become a style plus one of those.
    // State 4, checked and hot, is thus the checked style drawn with 2.
    switch (state) {
    case 3: button.m_nStyle = TBBS_VIZO_CHECKED; drawState = 1; break;
    case 4: button.m_nStyle = TBBS_VIZO_CHECKED; drawState = 2; break;
    case 5: button.m_nStyle = TBBS_VIZO_PRESSED; drawState = 1; break;
    case 6: button.m_nStyle = TBBS_VIZO_DISABLED; drawState = 0; break;
    default: break;
    }
    pVM->OnFillButtonInterior(pDC, &button, rect, drawState);
    pVM->OnDrawButtonBorder(pDC, &button, rect, drawState);
    const COLORREF clrText = pVM->GetToolbarButtonTextColor(&button, drawState);
    CVizoMenuImages::IMAGE_STATE imageState = state == 6 ? CVizoMenuImages::ImageGray : CVizoMenuImages::ImageBlack;
    // A disabled glyph stays grey whatever the text colour is. The others follow the manager's
    // text colour, and stay black if it names none.
    if (state != 6 && clrText != kNone)
        imageState = CVizoMenuImages::GetStateByColor(clrText, FALSE);
    CVizoMenuImages::DrawCentered(pDC, nImage, rect, imageState);
}

// One popup-menu item (see Piece), with the image gutter of the menu.
void PaintMenuItem(CSheetObjects& o, CDC* pDC, const CRect& rect, int state, LPCWSTR text, BOOL bDisabled = FALSE)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoToolbarMenuButton& item = o.m_menuItem;
    item.m_rect = rect;
    // The state is a pair of bits, 1 for highlighted and 2 for checked, so 3 is both. Disabled
    // comes separately and may be combined with them.
    item.m_nStyle = (bDisabled ? TBBS_VIZO_DISABLED : 0) | (state & 2 ? TBBS_VIZO_CHECKED : 0);
    const BOOL bHighlighted = (state & 1) != 0;
    if (bHighlighted)
        pVM->OnHighlightMenuItem(pDC, &item, rect);
    if (state & 2) {
        // A square as high as the row, set in by one pixel: a row of 20 that starts at x 103 has
        // it at 104 to 124 and its text at 131.
        const CRect rectImage(rect.left + 1, rect.top, rect.left + rect.Height() + 1, rect.bottom);
        pVM->OnFillMenuImageInterior(pDC, &item, rectImage, bHighlighted ? 2 : 1);
        pVM->OnDrawMenuImageBorder(pDC, &item, rectImage, bHighlighted ? 2 : 1);
        pVM->OnDrawMenuCheck(pDC, &item, rectImage, bHighlighted, FALSE);
    }
    // Highlighted wins over disabled: an item with both, such as "Unavailable", takes the
    // highlighted text colour.
    const COLORREF clr = bHighlighted ? pVM->GetHighlightedMenuItemTextColor(&item)
                                      : pVM->GetMenuItemTextColor(&item, FALSE, bDisabled);
    Label(pDC, CRect(rect.left + rect.Height() + 8, rect.top, rect.right - 4, rect.bottom), text, clr);
}

} // namespace

// ---------------------------------------------------------------------------

CThemeSheet::CThemeSheet() : m_objects(std::make_unique<CSheetObjects>()) {}
// Defined here, where CSheetObjects is complete, as the unique_ptr needs the full type to delete
// it.
CThemeSheet::~CThemeSheet() = default;

// Paints the sections at fixed places in coordinates that start at (0, 0). The viewport origin
// moves them to x0, y0; it replaces the origin the DC had rather than adding to it, and the old
// one is put back at the end. Sections reuse the same objects, so each writes the fields it
// depends on before it calls the manager.
void CThemeSheet::Paint(CDC* pDC, int x0, int y0)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CSheetObjects& o = *m_objects;
    const CPoint ptOld = pDC->SetViewportOrg(x0, y0);

    pDC->FillSolidRect(CRect(0, 0, kSheetWidth, kSheetHeight), gd.m_clrBtnFace);
    const COLORREF clrCaption = gd.m_clrBtnText;
    // Section titles share a column from x 8 to 100, left of the samples.
    auto title = [&](int y, LPCWSTR text) { Label(pDC, CRect(8, y, 100, y + 20), text, clrCaption); };

    // 1. A toolbar: background, gripper, the button states, a separator.
    title(8, L"Toolbar");
    const CRect rectBar(100, 6, 420, 36);
    pVM->OnFillBarBackground(pDC, &o.m_toolBar, rectBar, rectBar, FALSE);
    pVM->OnDrawBarBorder(pDC, &o.m_toolBar, const_cast<CRect&>(rectBar));
    pVM->OnDrawBarGripper(pDC, CRect(rectBar.left + 2, rectBar.top, rectBar.left + 10, rectBar.bottom), TRUE, &o.m_toolBar);
    // One glyph for each of the states 0 to 6 of PaintToolbarButton; the loop below uses i for
    // both, so the two must keep the same count.
    const int images[] = {CVizoMenuImages::IdArrowDown, CVizoMenuImages::IdCheck, CVizoMenuImages::IdClose,
                          CVizoMenuImages::IdPinHorz, CVizoMenuImages::IdHelp, CVizoMenuImages::IdPlus,
                          CVizoMenuImages::IdMinus};
    for (int i = 0; i < 7; i++) {
        const CRect r(rectBar.left + 14 + i * 30, rectBar.top + 3, rectBar.left + 14 + i * 30 + 24, rectBar.top + 27);
        PaintToolbarButton(o, pDC, r, i, images[i]);
    }
    pVM->OnDrawSeparator(pDC, &o.m_toolBar, CRect(rectBar.left + 226, rectBar.top + 3, rectBar.left + 234, rectBar.bottom - 3), TRUE);

    // 2. A popup menu: frame, label, plain, highlighted, checked, disabled, separator, a run of rare items.
    title(46, L"Menu");
    // The rows fill y 47 to 233: a label of 20, six items of 20, 6 for the separator and a run of
    // two items. One more row would need a taller frame, and the next section begins at 236.
    const CRect rectMenu(100, 44, 300, 234);
    {
        // The background keeps two pixels clear of the frame on each side; the border is painted
        // after it, over the full rectangle.
        CRect rectInner(rectMenu);
        rectInner.DeflateRect(2, 2);
        // Managers of the VS2012 family paint the background of the menu's bar themselves, while
        // the rest get a flat fill in their menu colour.
        if (CSheetObjects::UsesControlBackgrounds())
            pVM->OnFillBarBackground(pDC, &o.m_popupMenu.m_wndMenuBar, rectInner, rectInner, FALSE);
        else
            pDC->FillSolidRect(rectInner, pVM->GetMenuBackgroundColor());
        pVM->OnDrawMenuBorder(pDC, &o.m_popupMenu, rectMenu);
        int y = rectMenu.top + 3;
        const int h = 20;
        const CRect rectLabel(rectMenu.left + 3, y, rectMenu.right - 3, y + h);
        const COLORREF clrLabel = pVM->OnDrawMenuLabel(pDC, rectLabel);
        Label(pDC, CRect(rectLabel.left + 6, rectLabel.top, rectLabel.right, rectLabel.bottom), L"Recent lists", clrLabel);
        y += h;
        struct Item { int state; LPCWSTR text; BOOL disabled; };
        const Item items[] = {{0, L"Open list", FALSE},  {1, L"Save list", FALSE},     {2, L"Bold", FALSE},
                              {3, L"Italic", FALSE},     {1, L"Unavailable", TRUE}, {0, L"Greyed", TRUE}};
        for (const Item& it : items) {
            PaintMenuItem(o, pDC, CRect(rectMenu.left + 3, y, rectMenu.right - 3, y + h), it.state, it.text, it.disabled);
            y += h;
        }
        pVM->OnDrawSeparator(pDC, &o.m_popupMenu.m_wndMenuBar, CRect(rectMenu.left + 3, y, rectMenu.right - 3, y + 6), FALSE);
        y += 6;
        const CRect rectRun(rectMenu.left + 3, y, rectMenu.right - 3, y + 2 * h);
        // The run's background lies under both of the rare items, so it is painted before them.
        pVM->OnFillMenuItemRun(pDC, rectRun);
        PaintMenuItem(o, pDC, CRect(rectRun.left, y, rectRun.right, y + h), 0, L"Rarely used");
        PaintMenuItem(o, pDC, CRect(rectRun.left, y + h, rectRun.right, y + 2 * h), 1, L"Rare, hot");
    }

    // 3. Tabs, with labels in the manager's tab text colour.
    const int xr = 320;
    title(236, L"Tabs");
    {
        const CRect rectTabs(100, 240, 420, 264);
        pVM->OnEraseTabsArea(pDC, rectTabs, nullptr);
        for (int i = 0; i < 4; i++) {
            const CRect r(rectTabs.left + 4 + i * 78, rectTabs.top + 2, rectTabs.left + 4 + i * 78 + 74, rectTabs.bottom);
            const BOOL bActive = i == 1;
            pVM->OnDrawTab(pDC, r, i, bActive, nullptr);
            // Paints in the same rectangle as OnDrawTab, so the order of the two calls matters;
            // the label comes after both and stays on top.
            pVM->OnDrawTabCtrlTab(pDC, nullptr, r, i, bActive, i == 2, FALSE, FALSE);
            COLORREF clr = pVM->GetTabTextColor(nullptr, i, bActive);
            if (clr == kNone)
                clr = gd.m_clrBtnText;
            static const LPCWSTR names[] = {L"Lists", L"Sources", L"Export", L"Log"};
            Label(pDC, r, names[i], clr, DT_CENTER);
        }
        // Slanted one-note-like tabs of a tab window, the active one drawn last.
        CVizoTabWnd oneNote(6);
        static const LPCWSTR notes[] = {L"Inbox", L"Sent", L"Drafts"};
        for (LPCWSTR note : notes) {
            CVizoBaseTabWnd::TabInfo info;
            info.m_strText = note;
            oneNote.m_tabs.push_back(info);
        }
        // The area and the tab height are set by hand, as nothing here lays the tab window out.
        oneNote.m_rectTabsArea = CRect(440, 240, 700, 264);
        oneNote.m_nTabsHeight = 22;
        // The tab window paints its labels in its font and the bar text colour.
        CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
        const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBarText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // Each tab is 80 wide but starts only 72 after the one before, so neighbours overlap by 8.
        // Tab 1, at 516 to 596, goes last and lies over the end of tab 0 at 524 and the start of
        // tab 2 at 588.
        for (int i : {0, 2, 1})
            pVM->OnDrawTab(pDC, CRect(444 + i * 72, 242, 524 + i * 72, 264), i, i == 1, &oneNote);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
        pDC->SelectObject(pOldFont);
    }

    // 4. Pane captions, active and inactive, with their buttons.
    {
        for (int i = 0; i < 2; i++) {
            const BOOL bActive = i == 0;
            const CRect r(xr, 44 + i * 26, 750, 44 + i * 26 + 22);
            const COLORREF clr = pVM->OnFillDockingBarCaption(pDC, nullptr, bActive, r);
            // The label stops 60 pixels short of the right edge, which keeps it clear of the
            // buttons that start at 42 from it.
            Label(pDC, CRect(r.left + 6, r.top, r.right - 60, r.bottom), bActive ? L"Active pane" : L"Inactive pane", clr);
            for (int b = 0; b < 2; b++) {
                CVizoCaptionButton& cb = o.m_captionButtons[b];
                cb.m_rect = CRect(r.right - 42 + b * 20, r.top + 2, r.right - 24 + b * 20, r.bottom - 2);
                cb.m_nIconID = b == 0 ? CVizoMenuImages::IdPinVert : CVizoMenuImages::IdClose;
                // Just the close button of the active caption is drawn focused. The two button
                // objects serve both captions, so the flag is written each time.
                cb.m_bFocused = bActive && b == 1;
                pVM->OnDrawCaptionButton(pDC, &cb, bActive, TRUE, FALSE, FALSE, -1);
            }
        }
    }

    // 5. Check boxes (unchecked, checked, indeterminate; idle, hot, pressed,
    // disabled) and radio buttons.
    {
        const int size = 16;
        // x runs on through the whole row: each check state takes four boxes at steps of 22 and a
        // gap of 6, so three states take 282 and the radios start at 602.
        int x = xr;
        for (int st = 0; st < 3; st++) {
            for (int mode = 0; mode < 4; mode++) {
                const CRect r(x, 98, x + size, 98 + size);
                // Mode 0 is idle, 1 hot, 2 pressed and 3 disabled.
                pVM->OnDrawCheckBox(pDC, r, st, mode == 1, mode == 2, mode != 3);
                x += size + 6;
            }
            x += 6;
        }
        for (int i = 0; i < 6; i++) {
            const CRect r(x, 98, x + size, 98 + size);
            // Odd radios are on; 2 and 3 are hot, and 4 and 5 are disabled, which shows each look
            // both off and on.
            pVM->OnDrawRadioButton(pDC, r, i % 2, i == 2 || i == 3, FALSE, i < 4);
            x += size + 6;
        }
    }

    // 6. Status bar progress panes: 0, 45 and 100 percent.
    {
        const int percents[] = {0, 45, 100};
        for (int i = 0; i < 3; i++) {
            const CRect r(xr + i * 144, 122, xr + i * 144 + 136, 140);
            // The sunken frame lies one pixel outside the pane's rectangle, so the progress bar
            // isn't drawn over it.
            pDC->Draw3dRect(CRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1), gd.m_clrBtnShadow, gd.m_clrBtnHilite);
            pVM->OnDrawStatusBarProgress(pDC, nullptr, r, 100, percents[i], gd.m_clrHilite, kNone, kNone, TRUE);
        }
    }

    // 7. Scroll bars: idle, hot and pressed parts.
    {
        for (int i = 0; i < 3; i++) {
            const int y = 148;
            const int x = xr + i * 144;
            const BOOL bHot = i == 1, bPressed = i == 2;
            pVM->OnDrawScrollBarArrowButton(pDC, nullptr, CRect(x, y, x + 17, y + 17), TRUE, bHot, bPressed, TRUE, FALSE);
            // An arrow of 17, a track of 102 and another arrow of 17 make up the 136 of a bar. The
            // thumb takes x 40 to 80, inside the track, so the track must be painted before it.
            pVM->OnFillScrollBarTrack(pDC, nullptr, CRect(x + 17, y, x + 119, y + 17), TRUE, FALSE, FALSE, TRUE, FALSE);
            pVM->OnDrawScrollBarThumb(pDC, nullptr, CRect(x + 40, y, x + 80, y + 17), TRUE, bHot, bPressed, FALSE);
            pVM->OnDrawScrollBarArrowButton(pDC, nullptr, CRect(x + 119, y, x + 136, y + 17), TRUE, FALSE, FALSE, FALSE, i == 2);
        }
    }

    // 8. Push buttons, combo drop buttons and borders, spin buttons.
    {
        struct PushState { BOOL pushed, hot, def; LPCWSTR text; };
        const PushState pushes[] = {{FALSE, FALSE, FALSE, L"Idle"}, {FALSE, TRUE, FALSE, L"Hot"},
                                    {TRUE, TRUE, FALSE, L"Pressed"}, {FALSE, FALSE, TRUE, L"Default"}};
        for (int i = 0; i < 4; i++) {
            const CRect r(xr + i * 84, 174, xr + i * 84 + 78, 198);
            CVizoButton& b = o.m_pushButton;
            b.m_bPushed = pushes[i].pushed;
            b.m_bHighlighted = pushes[i].hot;
            b.m_bDefaultButton = pushes[i].def;
            COLORREF clrText = gd.m_clrBtnText;
            // When the manager returns FALSE, a plain raised face is drawn in place of its own.
            // clrText starts as the button text colour and is passed in, so the label uses what
            // the call leaves there.
            if (!pVM->OnDrawButtonFace(pDC, r, &b, clrText)) {
                pDC->FillSolidRect(r, gd.m_clrBtnFace);
                pDC->Draw3dRect(r, gd.m_clrBtnHilite, gd.m_clrBtnDkShadow);
            }
            Label(pDC, r, pushes[i].text, clrText, DT_CENTER);
        }
        for (int i = 0; i < 4; i++) {
            const CRect rectCombo(xr + i * 60, 206, xr + i * 60 + 54, 226);
            const BOOL bDisabled = i == 3, bDropped = i == 2, bHot = i == 1;
            pDC->FillSolidRect(rectCombo, gd.m_clrWindow);
            pVM->OnDrawComboBorder(pDC, rectCombo, bDisabled, bDropped, bHot, nullptr);
            pVM->OnDrawComboDropButton(pDC, CRect(rectCombo.right - 17, rectCombo.top + 1, rectCombo.right - 1, rectCombo.bottom - 1),
                                       bDisabled, bDropped, bHot, nullptr);
        }
        const int spinStates[] = {0, 0x04, 0x06, 0x10};
        for (int i = 0; i < 4; i++) {
            const CRect r(xr + 250 + i * 24, 204, xr + 250 + i * 24 + 18, 228);
            pVM->OnDrawSpinButtons(pDC, r, spinStates[i], FALSE, nullptr);
        }
    }

    // 9. Grid cells from the manager's colour record, with the selection and
    // the hot image-button frame.
    title(272, L"Grid");
    {
        VIZO_GRID_COLOR_DATA theme;
        pVM->GetGridColorTheme(nullptr, theme);
        const CRect rectGrid(100, 272, 580, 372);
        pDC->FillSolidRect(rectGrid, theme.m_clrBackground != kNone ? theme.m_clrBackground : gd.m_clrWindow);
        pVM->OnDrawGridSelectAllMarker(nullptr, pDC, CRect(rectGrid.left, rectGrid.top, rectGrid.left + 20, rectGrid.top + 20), 3, FALSE);
        for (int c = 0; c < 7; c++) {
            const CRect rh(rectGrid.left + 20 + c * 64, rectGrid.top, rectGrid.left + 20 + (c + 1) * 64, rectGrid.top + 20);
            pVM->OnFillGridHeaderBackground(nullptr, pDC, rh);
            pVM->OnDrawGridHeaderItemBorder(nullptr, pDC, rh, FALSE);
            CString s;
            s.Format(L"Col %d", c + 1);
            Label(pDC, rh, s, gd.m_clrBtnText, DT_CENTER);
        }
        for (int row = 0; row < 4; row++) {
            for (int c = 0; c < 7; c++) {
                const CRect rc(rectGrid.left + 20 + c * 64, rectGrid.top + 20 + row * 20, rectGrid.left + 20 + (c + 1) * 64,
                               rectGrid.top + 40 + row * 20);
                const BOOL bSel = row == 2 && c >= 2 && c <= 4;
                const VIZO_GRID_COLOR_DATA::ColorData& cd = bSel ? theme.m_SelColors : row % 2 ? theme.m_OddColors : theme.m_EvenColors;
                const COLORREF clrFill = cd.m_clrBackground != kNone ? cd.m_clrBackground : bSel ? gd.m_clrHilite : gd.m_clrWindow;
                const COLORREF clrText = cd.m_clrText != kNone ? cd.m_clrText : bSel ? gd.m_clrTextHilite : gd.m_clrWindowText;
                pDC->FillSolidRect(rc, clrFill);
                // The bottom pixel line of each cell is painted over its fill as the grid line, in
                // selected cells too.
                pDC->FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), gd.m_clrBtnFace);
                CString s;
                s.Format(L"r%dc%d", row + 1, c + 1);
                Label(pDC, CRect(rc.left + 4, rc.top, rc.right, rc.bottom), s, clrText);
            }
        }
        if (theme.m_SelColors.m_clrBorder != kNone) {
            // Frames the three selected cells as one: columns 2 to 4 span 148 to 340 and row 2
            // spans 60 to 80 from the grid's corner. These numbers repeat the bounds in bSel, so
            // the two must change together.
            CRect rs(rectGrid.left + 20 + 2 * 64, rectGrid.top + 60, rectGrid.left + 20 + 5 * 64, rectGrid.top + 80);
            pDC->Draw3dRect(rs, theme.m_SelColors.m_clrBorder, theme.m_SelColors.m_clrBorder);
        }
        pVM->OnDrawGridImageButtonFrame(nullptr, pDC, CRect(rectGrid.left + 4, rectGrid.top + 60, rectGrid.left + 18, rectGrid.top + 80), TRUE, FALSE, FALSE);
    }

    // 10. The ribbon: caption buttons (idle, hot, pressed) and buttons.
    title(384, L"Ribbon");
    {
        const UINT ids[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE};
        for (int mode = 0; mode < 3; mode++) {
            for (int i = 0; i < 4; i++) {
                CVizoRibbonCaptionButton& b = o.m_captionButton;
                b.m_rect = CRect(100 + mode * 130 + i * 30, 384, 100 + mode * 130 + i * 30 + 26, 404);
                b.m_nID = ids[i];
                b.m_bIsHighlighted = mode >= 1;
                b.m_bIsPressed = mode == 2;
                pVM->OnDrawRibbonCaptionButton(pDC, &b);
            }
        }
        // The buttons sit on a panel of the open category, as in the ribbon.
        const BOOL bOnPanel = CSheetObjects::UsesControlBackgrounds();
        // The panel goes first, as the ground for the buttons: it spans x 96 to 560 and y 408 to
        // 440, and they stay within 100 to 550 and 412 to 436. Its text colour is kept for buttons
        // that name none.
        const COLORREF clrPanelText = bOnPanel ? o.PaintRibbonButtonBack(pDC, CRect(96, 408, 560, 440)) : gd.m_clrBtnText;
        struct RibbonState { BOOL hot, pressed, checked, disabled, focused; LPCWSTR text; };
        const RibbonState states[] = {{FALSE, FALSE, FALSE, FALSE, FALSE, L"Idle"},    {TRUE, FALSE, FALSE, FALSE, FALSE, L"Hot"},
                                      {TRUE, TRUE, FALSE, FALSE, FALSE, L"Pressed"},  {FALSE, FALSE, TRUE, FALSE, FALSE, L"Checked"},
                                      {TRUE, FALSE, TRUE, FALSE, FALSE, L"Chk hot"},  {FALSE, FALSE, FALSE, TRUE, TRUE, L"Dis focus"}};
        for (int i = 0; i < 6; i++) {
            // The one button object is reused, so all five flags are written for each state;
            // otherwise a flag of the last button would carry over.
            CVizoRibbonButton& b = o.m_ribbonButton;
            b.m_rect = CRect(100 + i * 76, 412, 100 + i * 76 + 70, 436);
            b.m_bIsHighlighted = states[i].hot;
            b.m_bIsPressed = states[i].pressed;
            b.m_nCheckState = states[i].checked;
            b.m_bIsDisabled = states[i].disabled;
            b.m_bIsFocused = states[i].focused;
            COLORREF clr = pVM->OnFillRibbonButton(pDC, &b);
            pVM->OnDrawRibbonButtonBorder(pDC, &b);
            // Where the manager names no colour, a button on the panel takes the panel's text
            // colour, or its disabled one. If kNone is still left, the toolkit's grey text or
            // button text is used.
            if (clr == kNone && bOnPanel)
                clr = states[i].disabled ? pVM->GetRibbonPanelTextColor(TRUE) : clrPanelText;
            if (clr == kNone)
                clr = states[i].disabled ? gd.m_clrGrayedText : gd.m_clrBtnText;
            Label(pDC, b.m_rect, states[i].text, clr, DT_CENTER);
        }
        o.PaintExtras(pDC);
    }

    // 11. Docking: a pane on the dock area (caption, content, tab strip),
    // auto-hide buttons on the left and bottom edges (idle, hot), an
    // inactive caption, task-pane groups (plain; hot and special).
    title(476, L"Docking");
    {
        // The dock area goes first, as the ground of the pane. Caption, content and tab strip then
        // stack without gaps at y 480, 498 and 530, down to 550.
        o.PaintDockArea(pDC, CRect(100, 476, 300, 556));
        o.PaintPaneCaption(pDC, CRect(106, 480, 294, 498), TRUE, L"Monitor");
        pDC->FillSolidRect(CRect(106, 498, 294, 530), gd.m_clrWindow);
        o.PaintTabStrip(pDC, CRect(106, 530, 294, 550), 3, 0);
        // The bar is painted before its buttons and reaches two pixels beyond them on each side;
        // themes outside the VS2012 family leave it out.
        o.PaintAutoHideBar(pDC, CRect(304, 474, 328, 558));
        o.PaintAutoHideButton(pDC, CRect(306, 476, 326, 514), TRUE, FALSE, L"");
        o.PaintAutoHideButton(pDC, CRect(306, 518, 326, 556), TRUE, TRUE, L"");
        o.PaintPaneCaption(pDC, CRect(332, 476, 500, 494), FALSE, L"Properties");
        o.PaintAutoHideBar(pDC, CRect(330, 532, 500, 556));
        o.PaintAutoHideButton(pDC, CRect(332, 534, 412, 554), FALSE, FALSE, L"Output");
        o.PaintAutoHideButton(pDC, CRect(416, 534, 496, 554), FALSE, TRUE, L"Tasks");
        o.PaintTasksGroup(pDC, CRect(510, 476, 750, 496), CRect(510, 496, 750, 512), FALSE, FALSE, L"Lists");
        o.PaintTasksGroup(pDC, CRect(510, 516, 750, 536), CRect(510, 536, 750, 552), TRUE, TRUE, L"Quick start");
    }

    pDC->SetViewportOrg(ptOld);
}

// Moves the origin and puts it back in the same way as Paint. The caption band must be painted
// before the category and the panels, because it makes the categories that they draw with.
void CThemeSheet::PaintFrameBand(CDC* pDC, int x0, int y0)
{
    CSheetObjects& o = *m_objects;
    const CPoint ptOld = pDC->SetViewportOrg(x0, y0);
    pDC->FillSolidRect(CRect(0, 0, kSheetWidth, kBandHeight), VIZOGetGlobalData().m_clrBtnFace);

    // The active frame: caption band, tabs (the second open, the fourth
    // hot), the hot close button; the open category with three panels.
    o.PaintCaptionBand(pDC, CRect(0, 0, kSheetWidth, 56), 30, L"Lumbr - lists", TRUE, 5, 1, 3, 1);
    o.PaintRibbonCategory(pDC, CRect(0, 56, kSheetWidth, 150), 1);
    // The last two arguments are the count and the first state, so this panel shows idle, hot and
    // pressed, the second checked and disabled, and the third idle. All three reuse one panel
    // object, which is moved to each rectangle in turn.
    o.PaintRibbonPanel(pDC, CRect(4, 60, 300, 146), L"Email Import", 3, 0);
    o.PaintRibbonPanel(pDC, CRect(300, 60, 520, 146), L"Email Export", 2, 3);
    o.PaintRibbonPanel(pDC, CRect(520, 60, 700, 146), L"Home", 1, 0);

    // An inactive frame's caption with the close button pressed.
    o.PaintCaptionBand(pDC, CRect(0, 154, kSheetWidth, 184), 30, L"Inactive", FALSE, 0, -1, -1, 2);

    // Grid headers, the second pressed.
    static const LPCWSTR headers[] = {L"Address", L"Domain", L"Group", L"Tag", L"Status"};
    for (int i = 0; i < 5; i++)
        o.PaintGridHeader(pDC, CRect(i * 120, 184, (i + 1) * 120, 200), headers[i], i == 1);

    pDC->SetViewportOrg(ptOld);
}

} // namespace vizo_sheet
