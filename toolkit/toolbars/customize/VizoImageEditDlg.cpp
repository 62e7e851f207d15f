/*
 * Draws straight into the bitmap given to the constructor, which the paint area, clear and paste
 * all share. OnInitDialog puts a tool bar and a colour palette where the template has place
 * holders and works out the preview's rectangles. Commands from both bars reach OnCommand, which
 * sets the tool or colour in the paint area; UpdateToolChecks then reads the tool back to mark its
 * button. After clear and paste the paint area reloads the bitmap and the preview is invalidated,
 * so that OnPaint draws it again.
 */
#include "VizoImageEditDlg.h"

#include "VizoCustomizeHelpers.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"
#include "MessageBox.h"

#include <algorithm>
#include <array>

namespace {

// The stock default palette: the sixteen VGA colours and the four the
// system adds (entries 8-11).
constexpr std::array<COLORREF, 20> kDefaultPalette = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

// Counts as transparent in paste and preview: pixels of exactly this colour let the background
// show.
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// Two memory DCs around one copy; each restores what it selected.
struct CBitmapDC {
    CDC dc;
    // Null when nothing could be selected, for instance because the bitmap is still selected in
    // another DC.
    HGDIOBJ hOld = nullptr;
    explicit CBitmapDC(HBITMAP hBitmap)
    {
        dc.CreateCompatibleDC(nullptr);
        hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    }
    // Runs before dc is destroyed. The bitmap must be out of the DC before another DC can select
    // it or it can be deleted.
    ~CBitmapDC()
    {
        if (hOld != nullptr)
            ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    bool Ok() const { return hOld != nullptr; }
};

} // namespace

// The handle is kept, not copied, and is not deleted here: it stays the caller's and must outlive
// the dialog.
CVizoImageEditDlg::CVizoImageEditDlg(HBITMAP hBitmap, CWnd* pParent, int nBitsPerPixel)
    : CVizoDialog(IDD_VIZO_IMAGE_EDITOR, pParent), m_wndLargeDrawArea(this), m_hBitmap(hBitmap)
{
    // Zeroed, so a null bitmap gives an image of 0 by 0 and a depth of 0, which leads to the
    // 16-colour palette.
    BITMAP bm{};
    if (hBitmap != nullptr && ::GetObjectW(hBitmap, sizeof(bm), &bm) != 0) {
        m_nImageWidth = bm.bmWidth;
        m_nImageHeight = std::abs(bm.bmHeight);
    }
    // -1 takes the depth from the bitmap. OnInitDialog chooses the colours by it: 32 gives twenty,
    // 4 gives sixteen.
    m_nBitsPerPixel = nBitsPerPixel == -1 ? bm.bmBitsPixel : nBitsPerPixel;
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
}

CVizoImageEditDlg::~CVizoImageEditDlg() = default;

void CVizoImageEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    // This control and the next are place holders: OnInitDialog hides them and gives their
    // rectangles to the real bars.
    DDX_Control(pDX, IDC_VIZO_EDITOR_COLORS, m_wndColorPickerLocation);
    DDX_Control(pDX, IDC_VIZO_EDITOR_TOOLS, m_wndPaletteBarLocation);
    DDX_Control(pDX, IDC_VIZO_EDITOR_PREVIEW, m_wndPreview);
    DDX_Control(pDX, IDC_VIZO_EDITOR_AREA, m_wndLargeDrawArea);
}

// The bars are created before the grid is sized, because the grid's width depends on where the
// tools start.
BOOL CVizoImageEditDlg::OnInitDialog()
{
    // 1.
    CVizoDialog::OnInitDialog();
    // Set before the bars are created, since child windows take a mirrored layout from their
    // parent at creation.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    // 2. The tool palette, three buttons to a row.
    m_wndPaletteBarLocation.ShowWindow(SW_HIDE);
    CRect rectTools;
    m_wndPaletteBarLocation.GetClientRect(&rectTools);
    m_wndPaletteBarLocation.MapWindowPoints(this, &rectTools);
    // Leaves one pixel around the bar for the frame that OnPaint draws.
    rectTools.DeflateRect(1, 1);
    m_wndToolbar.SetLargeIconsAware(FALSE);
    m_wndToolbar.Create(this, 0x50402808, 0xE800);
    {
        CVizoLocalResource locaRes;
        CVizoToolBarInfo info;
        // The icon set follows the global colour depth, not the depth of the edited bitmap.
        const BOOL b32 = VIZOGetGlobalData().m_nBitsPerPixel >= 16;
        info.m_uiHotResID = b32 ? IDB_VIZO_IMAGE_EDITOR_TOOLS32 : IDR_VIZO_IMAGE_EDITOR_TOOLS;
        m_wndToolbar.LoadToolBar(IDR_VIZO_IMAGE_EDITOR_TOOLS, info, TRUE);
    }
    m_wndToolbar.SetBarStyle((m_wndToolbar.GetBarStyle() | 0x30) & 0xFFBFF0FFu);
    m_wndToolbar.SetBorders(10, 5, 10, 5);
    // With the dialog as owner and no routing through a frame, button clicks arrive in OnCommand.
    m_wndToolbar.SetOwner(this);
    m_wndToolbar.SetRouteCommandsViaFrame(FALSE);
    const CSize sizeButton = m_wndToolbar.GetButtonSize();
    // The tools in one row across the dialog.
    const CSize sizeBar = m_wndToolbar.CalcFixedLayout(FALSE, TRUE);
    // The larger of place holder and bar wins. A place holder 90 wide with a bar of 220 by 22 and
    // buttons 22 high gives 220 by 32.
    m_wndToolbar.SetWindowPos(nullptr, rectTools.left, rectTools.top, std::max<int>(rectTools.Width(), sizeBar.cx),
                              std::max<int>(sizeBar.cy, sizeButton.cy) + 10, SWP_NOACTIVATE);
    m_wndToolbar.LayoutButtons();

    // 3. The colour palette: 20 colours and "Other" above 8 bits, else 16.
    m_wndColorPickerLocation.ShowWindow(SW_HIDE);
    CRect rectColors;
    m_wndColorPickerLocation.GetClientRect(&rectColors);
    m_wndColorPickerLocation.MapWindowPoints(this, &rectColors);
    rectColors.DeflateRect(1, 1);
    int nColumns = 4;
    CPalette* pPalette = nullptr;
    if (m_nBitsPerPixel > 8) {
        m_wndPaletteBar.ShowOtherButton(L"Other", TRUE, TRUE);
        nColumns = 5;
        m_wndPaletteBar.SetVertMargin(1);
        m_wndPaletteBar.SetHorzMargin(1);
    } else {
        // LOGPALETTE already contains one entry, so the buffer has room for one more than the 16
        // filled in.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + 16 * sizeof(PALETTEENTRY));
        auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
        pLog->palVersion = 0x300;
        pLog->palNumEntries = 16;
        int n = 0;
        // Entries 8 to 11 are left out and n closes the gap: colour 12 lands in entry 8 and colour
        // 19 in entry 15.
        for (int i = 0; i < 20; ++i) {
            if (i >= 8 && i <= 11)
                continue;
            pLog->palPalEntry[n++] = {GetRValue(kDefaultPalette[static_cast<size_t>(i)]),
                                      GetGValue(kDefaultPalette[static_cast<size_t>(i)]),
                                      GetBValue(kDefaultPalette[static_cast<size_t>(i)]), 0};
        }
        // If this fails pPalette stays null, and the bar is created as it is above 8 bits, without
        // a palette.
        if (m_palette.CreatePalette(pLog))
            pPalette = &m_palette;
    }
    // The editor runs while the customise sheet is open: its palette must
    // still take clicks, not treat them as customising.
    m_wndPaletteBar.m_bInternal = TRUE;
    // Has the same id as its place holder; OnCommand handles the picked colour under that id.
    m_wndPaletteBar.CreateColorControl(this, rectColors, IDC_VIZO_EDITOR_COLORS, nColumns, pPalette);
    m_wndPaletteBar.SetSelectedColor(RGB(0, 0, 0));

    // 4. The grid: square when that still leaves room for the palettes.
    CRect rectArea;
    m_wndLargeDrawArea.GetWindowRect(&rectArea);
    ScreenToClient(&rectArea);
    // An area of 100 by 150 at left 10 would reach 170 with its margin. With the tools at 180 it
    // becomes 150 by 150; with the tools at 165 it keeps its size.
    if (rectArea.Width() < rectArea.Height() &&
        rectArea.left + rectArea.Height() + 10 < std::min(rectTools.left, rectColors.left + 1000))
        m_wndLargeDrawArea.SetWindowPos(nullptr, 0, 0, rectArea.Height(), rectArea.Height(),
                                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndLargeDrawArea.SetImage(m_hBitmap);

    // 5. The preview at real size, centred; the dialog paints it, so its
    // place holder stays out of the way.
    CRect rectPreview;
    m_wndPreview.GetClientRect(&rectPreview);
    m_wndPreview.MapWindowPoints(this, &rectPreview);
    m_wndPreview.ShowWindow(SW_HIDE);
    const int cx = CVizoGlobalUtils::ScaleByDPI(m_nImageWidth);
    const int cy = CVizoGlobalUtils::ScaleByDPI(m_nImageHeight);
    // With the centre at x 60 and cx 16 the image spans 52 to 68, and the frame below 48 to 72.
    m_rectPreviewImage = CRect(CPoint(rectPreview.CenterPoint().x - cx / 2, rectPreview.CenterPoint().y - cy / 2),
                               CSize(cx, cy));
    m_rectPreviewFrame = m_rectPreviewImage;
    m_rectPreviewFrame.InflateRect(4, 4);
    // Given in the dialog's client coordinates, not in those of the paint area.
    m_wndLargeDrawArea.SetPreviewRect(m_rectPreviewFrame);

    // 6.
    m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);
    // The same black as selected in the colour palette above, so that both start in step.
    m_wndLargeDrawArea.SetColor(RGB(0, 0, 0));
    UpdateToolChecks();
    return TRUE;
}

// The paint area holds the current tool and the buttons only mirror it, so this must run after a
// tool change.
void CVizoImageEditDlg::UpdateToolChecks()
{
    // The order must match the tool values of CVizoImagePaintCore, because the index is compared
    // with GetTool() as a number.
    static const UINT kTools[] = {ID_VIZO_EDITOR_PENCIL, ID_VIZO_EDITOR_FILL,      ID_VIZO_EDITOR_LINE,
                                  ID_VIZO_EDITOR_RECTANGLE, ID_VIZO_EDITOR_ELLIPSE, ID_VIZO_EDITOR_PICK};
    if (m_wndToolbar.GetSafeHwnd() == nullptr)
        return;
    for (int iTool = 0; iTool < 6; ++iTool) {
        const int iButton = m_wndToolbar.CommandToIndex(kTools[iTool]);
        if (iButton < 0)
            continue;
        UINT nStyle = m_wndToolbar.GetButtonStyle(iButton) & ~TBBS_VIZO_CHECKED;
        if (static_cast<int>(m_wndLargeDrawArea.GetTool()) == iTool)
            nStyle |= TBBS_VIZO_CHECKED;
        m_wndToolbar.SetButtonStyle(iButton, nStyle);
    }
    // Paste is enabled only while the clipboard offers a bitmap.
    const int iPaste = m_wndToolbar.CommandToIndex(ID_VIZO_EDITOR_PASTE);
    if (iPaste >= 0) {
        UINT nStyle = m_wndToolbar.GetButtonStyle(iPaste) & ~TBBS_VIZO_DISABLED;
        if (!::IsClipboardFormatAvailable(CF_BITMAP))
            nStyle |= TBBS_VIZO_DISABLED;
        m_wndToolbar.SetButtonStyle(iPaste, nStyle);
    }
}

// Palette and paint area each keep a colour of their own, so both are set.
void CVizoImageEditDlg::OnColorPicked(COLORREF color)
{
    m_wndPaletteBar.SetSelectedColor(color);
    m_wndLargeDrawArea.SetColor(color);
    m_wndLargeDrawArea.SetTool(CVizoImagePaintCore::Pencil);
    UpdateToolChecks();
}

BOOL CVizoImageEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    using Core = CVizoImagePaintCore;
    // The low word is the command or control id. Tool cases break to the shared update at the end;
    // the others return at once.
    switch (LOWORD(wParam)) {
    case ID_VIZO_EDITOR_PENCIL: m_wndLargeDrawArea.SetTool(Core::Pencil); break;
    case ID_VIZO_EDITOR_FILL: m_wndLargeDrawArea.SetTool(Core::Fill); break;
    case ID_VIZO_EDITOR_LINE: m_wndLargeDrawArea.SetTool(Core::Line); break;
    case ID_VIZO_EDITOR_RECTANGLE: m_wndLargeDrawArea.SetTool(Core::Rectangle); break;
    case ID_VIZO_EDITOR_ELLIPSE: m_wndLargeDrawArea.SetTool(Core::Ellipse); break;
    case ID_VIZO_EDITOR_PICK: m_wndLargeDrawArea.SetTool(Core::PickColor); break;
    case ID_VIZO_EDITOR_COPY: OnCopy(); return TRUE;
    case ID_VIZO_EDITOR_PASTE: OnPaste(); return TRUE;
    case ID_VIZO_EDITOR_CLEAR: OnClear(); return TRUE;
    case IDC_VIZO_EDITOR_COLORS:
        m_wndLargeDrawArea.SetColor(m_wndPaletteBar.GetSelectedColor());
        return TRUE;
    // Ids not handled here, such as OK and Cancel, go to the base class.
    default:
        return CVizoDialog::OnCommand(wParam, lParam);
    }
    UpdateToolChecks();
    return TRUE;
}

void CVizoImageEditDlg::ShowStringMessage(UINT nId)
{
    ::MessageBoxW(GetSafeHwnd(), VIZOLoadCustomizeString(nId), nullptr, MB_OK | MB_ICONSTOP);
}

void CVizoImageEditDlg::OnClear()
{
    if (m_hBitmap == nullptr)
        return;
    {
        // The block ends the selection before ReloadImage, as a bitmap can be in one DC at a time.
        CBitmapDC mem(m_hBitmap);
        if (mem.Ok())
            mem.dc.FillSolidRect(CRect(0, 0, m_nImageWidth, m_nImageHeight), ::GetSysColor(COLOR_BTNFACE));
    }
    m_wndLargeDrawArea.ReloadImage();
    InvalidateRect(m_rectPreviewFrame);
}

void CVizoImageEditDlg::OnCopy()
{
    if (m_hBitmap == nullptr)
        return;
    CClientDC dcDlg(this);
    // A copy is needed because the clipboard keeps what it is given, while m_hBitmap is still
    // being edited.
    HBITMAP hCopy = ::CreateCompatibleBitmap(dcDlg.GetSafeHdc(), m_nImageWidth, m_nImageHeight);
    BOOL bDone = FALSE;
    if (hCopy != nullptr) {
        {
            // Both DCs end with this block: a bitmap handed to the clipboard must not be selected
            // in a DC.
            CBitmapDC src(m_hBitmap);
            CBitmapDC dst(hCopy);
            ::BitBlt(dst.dc.GetSafeHdc(), 0, 0, m_nImageWidth, m_nImageHeight, src.dc.GetSafeHdc(), 0, 0, SRCCOPY);
        }
        if (::OpenClipboard(GetSafeHwnd())) {
            // The clipboard owns the bitmap once it took it.
            if (::EmptyClipboard() && ::SetClipboardData(CF_BITMAP, hCopy) != nullptr) {
                bDone = TRUE;
                // Null marks that the clipboard has taken the bitmap, so the DeleteObject below
                // leaves it alone.
                hCopy = nullptr;
            }
            ::CloseClipboard();
        }
        // Reached with a handle when the clipboard could not be opened, emptied or filled; the
        // copy is then still ours.
        if (hCopy != nullptr)
            ::DeleteObject(hCopy);
    }
    if (!bDone)
        ShowStringMessage(IDS_VIZO_CANT_COPY_BITMAP);
    // Paste becomes available as soon as the copy is on the clipboard.
    UpdateToolChecks();
}

void CVizoImageEditDlg::OnPaste()
{
    BOOL bDone = FALSE;
    if (m_hBitmap != nullptr && ::OpenClipboard(GetSafeHwnd())) {
        // The handle belongs to the clipboard: it is not deleted here and is used only until
        // CloseClipboard.
        auto hClip = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
        BITMAP bm{};
        if (hClip != nullptr && ::GetObjectW(hClip, sizeof(bm), &bm) != 0) {
            CBitmapDC src(hClip);
            CBitmapDC dst(m_hBitmap);
            if (src.Ok() && dst.Ok()) {
                // A larger bitmap shows its top-left part, a smaller one is
                // centred; its light grey keeps the button face below.
                dst.dc.FillSolidRect(CRect(0, 0, m_nImageWidth, m_nImageHeight), ::GetSysColor(COLOR_BTNFACE));
                const int cyClip = std::abs(bm.bmHeight);
                // For an image 16 wide, a bitmap 10 wide gives x 3 and cx 10; one 32 wide gives x
                // 0 and cx 16.
                const int x = std::max(0, (m_nImageWidth - bm.bmWidth) / 2);
                const int y = std::max(0, (m_nImageHeight - cyClip) / 2);
                const int cx = std::min(bm.bmWidth, m_nImageWidth - x);
                const int cy = std::min(cyClip, m_nImageHeight - y);
                // Source and target have the same size, so nothing is scaled.
                bDone = ::TransparentBlt(dst.dc.GetSafeHdc(), x, y, cx, cy, src.dc.GetSafeHdc(), 0, 0, cx, cy,
                                         kLightGrey);
            }
        }
        ::CloseClipboard();
    }
    // Covers a clipboard that cannot be opened or holds no bitmap as well as a failed drawing
    // step.
    if (!bDone) {
        ShowStringMessage(IDS_VIZO_CANT_PASTE_BITMAP);
        return;
    }
    m_wndLargeDrawArea.ReloadImage();
    InvalidateRect(m_rectPreviewFrame);
}

void CVizoImageEditDlg::OnPaint()
{
    // Creating CPaintDC validates the update region; without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bVM = IsVisualManagerStyle();
    dc.FillSolidRect(m_rectPreviewFrame, bVM ? gd.m_clrBarFace : gd.m_clrBtnFace);
    if (m_hBitmap != nullptr) {
        CBitmapDC mem(m_hBitmap);
        // COLORONCOLOR does not blend neighbouring pixels, so light grey keeps its exact value and
        // is still seen as transparent when scaled.
        const int nOldMode = dc.SetStretchBltMode(COLORONCOLOR);
        ::TransparentBlt(dc.GetSafeHdc(), m_rectPreviewImage.left, m_rectPreviewImage.top,
                         m_rectPreviewImage.Width(), m_rectPreviewImage.Height(), mem.dc.GetSafeHdc(), 0, 0,
                         m_nImageWidth, m_nImageHeight, kLightGrey);
        dc.SetStretchBltMode(nOldMode);
    }
    dc.Draw3dRect(m_rectPreviewFrame, bVM ? gd.m_clrBarHilite : gd.m_clrBtnHilite,
                  bVM ? gd.m_clrBarShadow : gd.m_clrBtnShadow);
    // Without an active visual manager the plain button shadow is used.
    const COLORREF clrLine =
        bVM && CVizoVisualManager::GetActive() != nullptr ? CVizoVisualManager::GetActive()->GetSeparatorColor()
                                                          : gd.m_clrBtnShadow;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndToolbar), static_cast<CWnd*>(&m_wndPaletteBar)}) {
        if (pWnd->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pWnd->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The frame lies one pixel outside each bar, since the bar's own window would cover
        // anything drawn within it.
        rect.InflateRect(1, 1);
        dc.Draw3dRect(rect, clrLine, clrLine);
    }
}

LRESULT CVizoImageEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Painting is done entirely here and the base class does not see the message.
    if (message == WM_PAINT) {
        OnPaint();
        return 0;
    }
    // Keeps the buttons right when the tool or the clipboard changes without a command; the
    // message still goes on to the base class.
    if (message == 0x036A) // the idle message to modal dialogs
        UpdateToolChecks();
    return CVizoDialog::WindowProc(message, wParam, lParam);
}
