// The benchmark's 1920 x 1080 chrome sheet: its layout and its painting
// through the active manager.
#include "VizoThemeSheet.h"

#include "VizoSheetObjects.h"

#include "VizoVisualManager.h"

#include "VizoGlobalData.h"
#include "VizoMenuImages.h"

#include "DC.h"

#include <cwchar>

namespace vizo_sheet {

namespace {

constexpr COLORREF kClrNone = static_cast<COLORREF>(-1);

// The order of the vector is the paint order: PaintChrome walks it from front to back, so a piece
// pushed later covers what lies under it. The dock area therefore comes first and the popup menus
// last. The meaning of the last field, the state, differs by kind and is unpacked in PaintChrome's
// switch.
std::vector<Piece> BuildPieces()
{
    std::vector<Piece> v;
    // The loops below push 4,115 pieces in all, so the vector doesn't have to grow while it is
    // filled.
    v.reserve(4200);
    // The dock area under everything, over the whole frame.
    v.push_back({PieceKind::DockArea, 0, CRect(0, 0, kChromeWidth, kChromeHeight), 0});
    // 1,500 toolbar buttons, 80 a row: idle, pressed, hot, checked, checked
    // and hot, pressed style.
    for (int i = 0; i < 1500; i++) {
        // 80 cells of 24 pixels fill the 1920 width. The last button, 1499, is in row 18 and
        // column 59, so it starts at (1416, 396) and ends at y 417, above the check boxes.
        const int x = (i % 80) * 24, y = (i / 80) * 22;
        v.push_back({PieceKind::ToolbarButton, i, CRect(x, y, x + 23, y + 21), i % 6});
    }
    // The main window's chrome over the toolbars: the caption band with
    // eight tabs, the category area and 12 panels of four large buttons.
    v.push_back({PieceKind::CaptionBand, 0, CRect(0, 0, kChromeWidth, 56), 1});
    v.push_back({PieceKind::RibbonCategory, 0, CRect(0, 56, kChromeWidth, 150), 0});
    for (int i = 0; i < 12; i++)
        v.push_back({PieceKind::RibbonPanel, i, CRect(i * 160, 58, (i + 1) * 160, 148), i % 5});
    // 300 check boxes and radios, 96 a row.
    for (int i = 0; i < 300; i++) {
        const int x = (i % 96) * 20 + 2, y = 420 + (i / 96) * 20 + 2;
        // The low two bits hold the check state 0 to 2, and 4 is added for hot. Halving i first
        // gives a check box and the radio after it the same state: 8 and 9 both get 4 % 3 = 1 plus
        // 4, which is 5, checked and hot.
        v.push_back({i % 2 ? PieceKind::RadioButton : PieceKind::CheckBox, i, CRect(x, y, x + 16, y + 16),
                     (i / 2) % 3 + ((i / 6) % 2 ? 4 : 0)});
    }
    // 60 labelled tabs, 20 a row, every fifth active.
    for (int i = 0; i < 60; i++) {
        const int x = (i % 20) * 96, y = 502 + (i / 20) * 22;
        v.push_back({PieceKind::Tab, i, CRect(x + 1, y, x + 95, y + 22), i % 5 == 0 ? 1 : 0});
    }
    // 1,500 grid cells, 60 a row; a band of selected cells.
    for (int i = 0; i < 1500; i++) {
        const int row = i / 60, x = (i % 60) * 32, y = 570 + row * 18;
        // State 2 marks a selected cell, 0 and 1 an even or odd row. Rows 3, 10, 17 and 24 carry
        // the band, in columns 10 to 29.
        const int state = (row % 7 == 3 && (i % 60) >= 10 && (i % 60) < 30) ? 2 : row % 2;
        v.push_back({PieceKind::GridCell, i, CRect(x, y, x + 32, y + 18), state});
    }
    // 60 grid header items over the cells, every seventh pressed.
    for (int i = 0; i < 60; i++)
        v.push_back({PieceKind::GridHeader, i, CRect(i * 32, 552, (i + 1) * 32, 570), i % 7 == 3 ? 1 : 0});
    // 20 progress panes with percent text.
    for (int i = 0; i < 20; i++) {
        const int x = (i % 10) * 192, y = 1030 + (i / 10) * 22;
        // Dividing by 19, not 20, makes the last pane reach 100: pane 0 shows 0, pane 1 shows 5
        // and pane 10 shows 52.
        v.push_back({PieceKind::ProgressPane, i, CRect(x + 1, y, x + 191, y + 18), i * 100 / 19});
    }
    // Docking chrome in the gaps: 40 pane captions (every fourth active)
    // and 20 pane tab strips of four tabs along the top band, 60 auto-hide
    // buttons (a third on the left edge, every fifth hot) and 30 task-pane
    // groups (every third hot, every fourth special) along the bottom band.
    for (int i = 0; i < 40; i++) {
        const int x = (i % 20) * 96, y = 330 + (i / 20) * 22;
        v.push_back({PieceKind::PaneCaption, i, CRect(x + 1, y, x + 95, y + 20), i % 4 == 0 ? 1 : 0});
    }
    for (int i = 0; i < 20; i++) {
        const int x = (i % 10) * 192, y = 374 + (i / 10) * 22;
        v.push_back({PieceKind::TabStrip, i, CRect(x + 1, y, x + 191, y + 20), i % 4});
    }
    for (int i = 0; i < 60; i++) {
        const int x = (i % 30) * 64, y = 992 + (i / 30) * 18;
        // The value 1 stands for hot and 2 for the left edge, so button 15 is both and button 5 is
        // hot on the bottom edge.
        v.push_back({PieceKind::AutoHideButton, i, CRect(x + 1, y, x + 63, y + 17), (i % 5 == 0 ? 1 : 0) + (i % 3 == 0 ? 2 : 0)});
    }
    for (int i = 0; i < 30; i++) {
        const int x = (i % 15) * 128, y = 956 + (i / 15) * 18;
        v.push_back({PieceKind::TasksGroup, i, CRect(x + 1, y, x + 127, y + 17), (i % 3 == 0 ? 1 : 0) + (i % 4 == 0 ? 2 : 0)});
    }
    // Ten popup menus of 50 items, 20 of them labels: 500 items, 200 labels.
    for (int m = 0; m < 10; m++) {
        // Each menu is 804 pixels high, from y 140 to 944, and 180 wide in steps of 190. It covers
        // the chrome pushed before it wherever they overlap.
        const int x = 12 + m * 190, y = 140;
        v.push_back({PieceKind::MenuFrame, m, CRect(x, y, x + 180, y + 4 + 50 * 16), 0});
        for (int j = 0; j < 50; j++) {
            // Items lie two pixels inside the frame, clear of its border. Their indexes run on
            // across the menus: item 7 of menu 3 is 157.
            const CRect r(x + 2, y + 2 + j * 16, x + 178, y + 2 + (j + 1) * 16);
            if (j % 5 < 2)
                v.push_back({PieceKind::MenuLabel, m * 50 + j, r, 0});
            else
                v.push_back({PieceKind::MenuItem, m * 50 + j, r, j % 4});
        }
    }
    return v;
}

} // namespace

const std::vector<Piece>& ChromePieces()
{
    // Built on the first call and kept for the life of the program, so repeated paints share one
    // list and the returned reference stays valid.
    static const std::vector<Piece> pieces = BuildPieces();
    return pieces;
}

// Paints the pieces whose kind has its bit set in kindMask and whose rectangle meets rectClip, and
// returns how many there were. rectClip only selects pieces: it isn't set as a clip region, so a
// chosen piece is painted whole. The objects in m_objects are reused from piece to piece, so a
// case must set the fields that an earlier one may have left behind.
int CThemeSheet::PaintChrome(CDC* pDC, const CRect& rectClip, unsigned kindMask)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CSheetObjects& o = *m_objects;
    VIZO_GRID_COLOR_DATA grid;
    pVM->GetGridColorTheme(nullptr, grid);
    const COLORREF clrMenuBack = pVM->GetMenuBackgroundColor();

    // The font and the transparent mode hold for the entire loop, because the text helpers behind
    // the o.Paint calls put back what they change.
    CFont* pOldFont = pDC->SelectObject(&gd.m_fontRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    wchar_t text[32];
    int painted = 0;
    for (const Piece& p : ChromePieces()) {
        CRect test;
        // The shift binds tighter than the &, so this tests the single bit of the kind: a kind of
        // 3 needs mask 8. IntersectRect fails on rectangles that merely touch.
        if (!(kindMask >> static_cast<int>(p.kind) & 1) || !test.IntersectRect(p.rect, rectClip))
            continue;
        painted++;
        CRect r(p.rect);
        switch (p.kind) {
        case PieceKind::ToolbarButton: {
            CVizoToolbarButton& b = o.m_toolbarButton;
            int state = p.state;
            b.m_nStyle = 0;
            if (state == 3 || state == 4) {
                b.m_nStyle = TBBS_VIZO_CHECKED;
                // The checked states map onto the plain draw states: 3 becomes 1 and 4 becomes 2,
                // and the style tells them apart from pressed and hot.
                state -= 2;
            } else if (state == 5) {
                b.m_nStyle = TBBS_VIZO_PRESSED;
                state = 1;
            }
            b.m_rect = r;
            pVM->OnFillButtonInterior(pDC, &b, r, state);
            pVM->OnDrawButtonBorder(pDC, &b, r, state);
            CVizoMenuImages::DrawCentered(pDC, p.index % 20, r, CVizoMenuImages::ImageBlack);
            break;
        }
        case PieceKind::CheckBox:
            pVM->OnDrawCheckBox(pDC, r, p.state & 3, (p.state & 4) != 0, FALSE, TRUE);
            break;
        case PieceKind::RadioButton:
            // A radio is just on or off, so check states 1 and 2 both draw as on.
            pVM->OnDrawRadioButton(pDC, r, (p.state & 3) != 0, (p.state & 4) != 0, FALSE, TRUE);
            break;
        case PieceKind::Tab: {
            pVM->OnDrawTab(pDC, r, p.index, p.state, nullptr);
            COLORREF clr = pVM->GetTabTextColor(nullptr, p.index, p.state);
            pDC->SetTextColor(clr == kClrNone ? gd.m_clrBtnText : clr);
            std::swprintf(text, 32, L"Tab %d", p.index + 1);
            pDC->DrawText(text, -1, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        case PieceKind::GridCell: {
            const VIZO_GRID_COLOR_DATA::ColorData& cd = p.state == 2 ? grid.m_SelColors : p.state ? grid.m_OddColors : grid.m_EvenColors;
            // Background and text fall back separately: a theme may name one and leave the other
            // at kClrNone. Selected cells then take the highlight colours and the rest the window
            // colours.
            pDC->FillSolidRect(r, cd.m_clrBackground != kClrNone ? cd.m_clrBackground
                                  : p.state == 2                  ? gd.m_clrHilite
                                                                  : gd.m_clrWindow);
            pDC->SetTextColor(cd.m_clrText != kClrNone ? cd.m_clrText : p.state == 2 ? gd.m_clrTextHilite : gd.m_clrWindowText);
            std::swprintf(text, 32, L"%d", p.index);
            pDC->DrawText(text, -1, r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        case PieceKind::ProgressPane:
            pVM->OnDrawStatusBarProgress(pDC, nullptr, r, 100, p.state, gd.m_clrHilite, kClrNone, kClrNone, TRUE);
            break;
        case PieceKind::MenuFrame:
            pDC->FillSolidRect(r, clrMenuBack);
            pVM->OnDrawMenuBorder(pDC, &o.m_popupMenu, r);
            break;
        case PieceKind::MenuLabel: {
            pDC->SetTextColor(pVM->OnDrawMenuLabel(pDC, r));
            std::swprintf(text, 32, L"Section %d", p.index);
            CRect rt(r.left + 6, r.top, r.right, r.bottom);
            pDC->DrawText(text, -1, rt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        case PieceKind::DockArea:
            o.PaintDockArea(pDC, r);
            break;
        case PieceKind::PaneCaption:
            std::swprintf(text, 32, L"Pane %d", p.index + 1);
            o.PaintPaneCaption(pDC, r, p.state, text);
            break;
        case PieceKind::TabStrip:
            o.PaintTabStrip(pDC, r, 4, p.state);
            break;
        case PieceKind::AutoHideButton:
            std::swprintf(text, 32, L"Hidden %d", p.index + 1);
            o.PaintAutoHideButton(pDC, r, (p.state & 2) != 0, (p.state & 1) != 0, text);
            break;
        case PieceKind::TasksGroup:
            std::swprintf(text, 32, L"Group %d", p.index + 1);
            // The piece's rectangle is the caption, and the interior is the one-pixel line under
            // it. A group at y 956 has its caption to 973 and its interior to 974, where the next
            // row starts.
            o.PaintTasksGroup(pDC, r, CRect(r.left, r.bottom, r.right, r.bottom + 1), (p.state & 1) != 0, (p.state & 2) != 0, text);
            break;
        case PieceKind::CaptionBand:
            // This also makes the ribbon categories on first use, which the category and panel
            // pieces need, so BuildPieces puts the band before them. Of the 56 pixels 30 go to the
            // caption and 26 to the tab row.
            o.PaintCaptionBand(pDC, r, 30, L"Lumbr", TRUE, 8, 1, 3, p.state);
            break;
        case PieceKind::RibbonCategory:
            o.PaintRibbonCategory(pDC, r, 1);
            break;
        case PieceKind::RibbonPanel:
            std::swprintf(text, 32, L"Panel %d", p.index + 1);
            o.PaintRibbonPanel(pDC, r, text, 4, p.state);
            break;
        case PieceKind::GridHeader:
            std::swprintf(text, 32, L"C%d", p.index + 1);
            o.PaintGridHeader(pDC, r, text, p.state);
            break;
        case PieceKind::MenuItem: {
            CVizoToolbarMenuButton& item = o.m_menuItem;
            item.m_rect = r;
            item.m_nStyle = p.state & 2 ? TBBS_VIZO_CHECKED : 0;
            const BOOL bHot = p.state & 1;
            if (bHot)
                pVM->OnHighlightMenuItem(pDC, &item, r);
            if (p.state & 2)
                pVM->OnDrawMenuCheck(pDC, &item, CRect(r.left, r.top, r.left + 16, r.bottom), bHot, FALSE);
            pDC->SetTextColor(bHot ? pVM->GetHighlightedMenuItemTextColor(&item) : pVM->GetMenuItemTextColor(&item, FALSE, FALSE));
            std::swprintf(text, 32, L"Item %d", p.index);
            CRect rt(r.left + 24, r.top, r.right, r.bottom);
            pDC->DrawText(text, -1, rt, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    return painted;
}

} // namespace vizo_sheet
