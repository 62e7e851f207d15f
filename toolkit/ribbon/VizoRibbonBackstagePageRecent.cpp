/*
 * Runs a backstage page with a list of recent documents and, if the options ask for it, a second
 * column of recent places. The constructor puts the places list in folders mode and turns the
 * layout on; OnInitDialog then reads the option bits once to fill the lists and anchor either two
 * half-width columns or one full-width column. The column headings are painted by the page itself
 * from the label controls' text and position, both on screen and when it is printed into another
 * device context. Options therefore need to be set before the dialog is created: a later change
 * reaches only the headings.
 */
#include "VizoRibbonBackstagePageRecent.h"

#include "VizoControlsLayout.h"
#include "VizoGlobalData.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoRibbonBackstagePageRecent, CVizoDialog)

CVizoRibbonBackstagePageRecent::CVizoRibbonBackstagePageRecent() : CVizoDialog(IDD_VIZO_RIBBON_BACKSTAGE_RECENT)
{
    m_wndRecentPlaces.SetFoldersMode(TRUE);
    EnableLayout(TRUE, nullptr, FALSE);
}

CVizoRibbonBackstagePageRecent::~CVizoRibbonBackstagePageRecent() = default;

void CVizoRibbonBackstagePageRecent::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VIZO_RECENT_DOCS_LIST, m_wndRecentDocs);
    DDX_Control(pDX, IDC_VIZO_RECENT_PLACES_LIST, m_wndRecentPlaces);
}

void CVizoRibbonBackstagePageRecent::HideControl(UINT nID)
{
    if (CWnd* pWnd = GetDlgItem(static_cast<int>(nID))) {
        pWnd->EnableWindow(FALSE);
        pWnd->ShowWindow(SW_HIDE);
    }
}

BOOL CVizoRibbonBackstagePageRecent::OnInitDialog()
{
    // The base call comes first because its data exchange attaches the two list members to their
    // controls, which Refresh and GetWindowRect below rely on.
    CVizoDialog::OnInitDialog();
    const BOOL bPins = (m_nOptions & kShowPins) != 0;
    m_wndRecentDocs.EnablePins(bPins);
    m_wndRecentDocs.Refresh(nullptr);

    // With a layout of another type or none, the cast gives null and the page keeps its initial
    // arrangement without anchors.
    auto* pLayout = dynamic_cast<CVizoStaticLayout*>(GetLayout());
    using Move = CVizoControlsLayout::MoveType;
    using Size = CVizoControlsLayout::SizeType;
    if (m_nOptions & kShowPlaces) {
        m_wndRecentPlaces.EnablePins(bPins);
        m_wndRecentPlaces.Refresh(nullptr);
        if (pLayout != nullptr) {
            // The points are percentages of the page's growth, move first and size second. If the
            // page gets 100 pixels wider, the documents list widens by 50, and the places list
            // shifts by 50 and widens by 50, so the gap between them stays the same.
            pLayout->AddAnchor(IDC_VIZO_RECENT_DOCS_LIST, Move::MoveNone, Size::SizeBoth, CPoint(0, 0), CPoint(50, 100));
            pLayout->AddAnchor(IDC_VIZO_RECENT_DOCS_LINE, Move::MoveNone, Size::SizeHorz, CPoint(0, 0), CPoint(50, 0));
            pLayout->AddAnchor(IDC_VIZO_RECENT_PLACES_LABEL, Move::MoveHorz, Size::SizeNone, CPoint(50, 0), CPoint(0, 0));
            pLayout->AddAnchor(IDC_VIZO_RECENT_PLACES_LINE, Move::MoveHorz, Size::SizeHorz, CPoint(50, 0), CPoint(50, 0));
            pLayout->AddAnchor(IDC_VIZO_RECENT_PLACES_LIST, Move::MoveHorz, Size::SizeBoth, CPoint(50, 0), CPoint(50, 100));
            pLayout->AddAnchor(IDC_VIZO_RECENT_SEPARATOR, Move::MoveHorz, Size::SizeVert, CPoint(50, 0), CPoint(0, 100));
        }
    } else {
        // One column across the whole page.
        CRect rectPlaces;
        m_wndRecentPlaces.GetWindowRect(rectPlaces);
        ScreenToClient(&rectPlaces);
        for (UINT nID : {static_cast<UINT>(IDC_VIZO_RECENT_DOCS_LIST), static_cast<UINT>(IDC_VIZO_RECENT_DOCS_LINE)}) {
            if (CWnd* pWnd = GetDlgItem(static_cast<int>(nID))) {
                CRect rect;
                pWnd->GetWindowRect(rect);
                ScreenToClient(&rect);
                // The width runs from the control's own left edge to the right edge of the places
                // list: with edges at 10 and 600 it becomes 590. Position and height are kept.
                pWnd->SetWindowPos(nullptr, 0, 0, rectPlaces.right - rect.left, rect.Height(),
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        if (pLayout != nullptr) {
            pLayout->AddAnchor(IDC_VIZO_RECENT_DOCS_LIST, Move::MoveNone, Size::SizeBoth, CPoint(0, 0), CPoint(100, 100));
            pLayout->AddAnchor(IDC_VIZO_RECENT_DOCS_LINE, Move::MoveNone, Size::SizeHorz, CPoint(0, 0), CPoint(100, 0));
        }
        for (UINT nID : {IDC_VIZO_RECENT_PLACES_LABEL, IDC_VIZO_RECENT_PLACES_LINE, IDC_VIZO_RECENT_PLACES_LIST,
                         IDC_VIZO_RECENT_SEPARATOR})
            HideControl(nID);
    }
    return TRUE;
}

void CVizoRibbonBackstagePageRecent::DrawHeaders(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pFont = gd.m_fontMedium.GetSafeHandle() != nullptr ? &gd.m_fontMedium : &gd.m_fontRegular;
    CFont* pOldFont = pDC->SelectObject(pFont);
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const COLORREF clrOld = pDC->SetTextColor(pVM != nullptr ? pVM->GetRibbonBackstageBorderColor() : gd.m_clrBarText);
    for (UINT nID : {static_cast<UINT>(IDC_VIZO_RECENT_DOCS_LABEL), static_cast<UINT>(IDC_VIZO_RECENT_PLACES_LABEL)}) {
        // A hidden label still has its text and rectangle, so the option is tested here to keep
        // its heading from being drawn.
        if (nID == IDC_VIZO_RECENT_PLACES_LABEL && !(m_nOptions & kShowPlaces))
            continue;
        CWnd* pWnd = GetDlgItem(static_cast<int>(nID));
        if (pWnd == nullptr)
            continue;
        CRect rect;
        pWnd->GetWindowRect(rect);
        ScreenToClient(&rect);
        CString strText;
        pWnd->GetWindowText(strText);
        pDC->DrawText(strText, rect, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    }
    // The device context may belong to the sender of WM_PRINTCLIENT, so its colour, font and
    // background mode are put back.
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

LRESULT CVizoRibbonBackstagePageRecent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // CPaintDC validates the update region, so the message ends here without going to the base
        // class.
        CPaintDC dc(this);
        DrawHeaders(&dc);
        return 0;
    }
    if (message == WM_PRINTCLIENT) {
        // The base class goes first so that the headings land on top of what it draws.
        CVizoDialog::WindowProc(message, wParam, lParam);
        if ((lParam & PRF_CLIENT) != 0)
            DrawHeaders(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
                return 0;
    }
    return CVizoDialog::WindowProc(message, wParam, lParam);
}
