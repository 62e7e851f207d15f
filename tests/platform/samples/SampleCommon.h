// What the two sample programs share: the document, the scroll view larger
// than the window, the options dialog with every standard control, the
// modeless dialog, the property sheet, and the report lines the tests read.
//
// Report lines on standard output (one per event, flushed):
//   ready frame=L,T,R,B view=L,T,R,B   the main frame is up (screen rectangles)
//   dialog <caption>                    a modal window of the frame is idle
//   active 0|1                          the main frame's caption went inactive/active
//   popup <index>                       a menu-bar popup opened (WM_INITMENUPOPUP)
//   bold 0|1                            Edit > Bold (Ctrl+B) toggled the document
//   options <result>                    the options dialog ended with <result>
//   scroll x,y                          the view scrolled to x,y
//   saved <path>                        the document was written
//   closed                              the main frame went away
#pragma once

#include "AfxWin.h"
#include "SampleIds.h"

#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <set>
#include <string>

inline void SampleReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

inline std::string SampleRect(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%ld,%ld,%ld,%ld", static_cast<long>(rc.left), static_cast<long>(rc.top),
                  static_cast<long>(rc.right), static_cast<long>(rc.bottom));
    return buf;
}

inline std::string SampleNarrow(const CString& s)
{
    std::string out;
    for (const wchar_t* p = s.GetString(); *p; ++p)
        out += *p < 0x80 ? static_cast<char>(*p) : '?';
    return out;
}

class CSampleDoc : public CDocument {
    DECLARE_DYNCREATE(CSampleDoc)
public:
    BOOL m_bBold = FALSE;
    CString m_strName = L"Addresses";
    int m_nKind = 0;
    int m_nColour = 0;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override
    {
        SampleReport("saved %s", SampleNarrow(lpszPathName).c_str());
        return CDocument::OnSaveDocument(lpszPathName);
    }
};

// Every standard control: static, edit (one line and several), combo box,
// list box, scroll bar, group boxes, check boxes, radio buttons and push
// buttons.
class COptionsDlg : public CDialog {
public:
    explicit COptionsDlg(CWnd* pParent) : CDialog(IDD_OPTIONS, pParent) {}
    CString m_strName;
    int m_nKind = 0;
    int m_nColour = 0;
    BOOL m_bBold = FALSE;
    BOOL m_bItalic = FALSE;
    int m_nAlign = 0;

    BOOL OnInitDialog() override
    {
        HWND hKind = ::GetDlgItem(m_hWnd, IDC_OPT_KIND);
        for (const wchar_t* s : {L"Private", L"Work", L"Newsletter"})
            ::SendMessageW(hKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        HWND hList = ::GetDlgItem(m_hWnd, IDC_OPT_LIST);
        for (const wchar_t* s : {L"Black", L"Red", L"Green", L"Blue", L"Orange", L"Purple"})
            ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SetDlgItemText(IDC_OPT_NOTES, L"Addresses of the\r\nclub members");
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
        ::SetScrollInfo(::GetDlgItem(m_hWnd, IDC_OPT_ZOOM), SB_CTL, &si, TRUE);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_OPT_NAME, m_strName);
        DDX_CBIndex(pDX, IDC_OPT_KIND, m_nKind);
        DDX_LBIndex(pDX, IDC_OPT_LIST, m_nColour);
        DDX_Check(pDX, IDC_OPT_BOLD, m_bBold);
        DDX_Check(pDX, IDC_OPT_ITALIC, m_bItalic);
        DDX_Radio(pDX, IDC_OPT_LEFT, m_nAlign);
    }
};

// A modeless dialog: it stays open beside the frame until closed.
class CFindDlg : public CDialog {
public:
    CFindDlg() = default;
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override
    {
        CDialog::PostNcDestroy();
        delete this;
    }
};

// A scroll view of 60 numbered lines, each 20 pixels high, 1200 pixels wide:
// larger than the window both ways. Bold (Ctrl+B) draws the text bold.
class CSampleView : public CScrollView {
    DECLARE_DYNCREATE(CSampleView)
public:
    static constexpr int kLineHeight = 20;
    static constexpr int kLines = 60;

    CSampleDoc* GetDoc() const { return static_cast<CSampleDoc*>(m_pDocument); }

    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_TEXT, CSize(1200, kLines * kLineHeight), CSize(400, 10 * kLineHeight),
                       CSize(kLineHeight, kLineHeight));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override
    {
        LOGFONTW lf{};
        lf.lfHeight = -13;
        lf.lfWeight = GetDoc()->m_bBold ? FW_BOLD : FW_NORMAL;
        wcscpy(lf.lfFaceName, L"Segoe UI");
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetBkMode(TRANSPARENT);
        for (int i = 0; i < kLines; ++i) {
            CRect rc(0, i * kLineHeight, 1200, (i + 1) * kLineHeight);
            pDC->FillSolidRect(&rc, i % 2 ? RGB(255, 255, 255) : RGB(235, 242, 252));
            CString line;
            line.Format(L"%d  member%d@example.org%s", i + 1, i + 1, GetDoc()->m_bBold ? L"  (bold)" : L"");
            pDC->TextOut(8, rc.top + 3, line);
        }
        pDC->SelectObject(pOld);
    }
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override
    {
        const BOOL bResult = CScrollView::OnScroll(nScrollCode, nPos, bDoScroll);
        if (bDoScroll && LOBYTE(nScrollCode) != SB_ENDSCROLL && HIBYTE(nScrollCode) != SB_ENDSCROLL) {
            const CPoint pt = GetScrollPosition();
            SampleReport("scroll %d,%d", pt.x, pt.y);
        }
        return bResult;
    }

    afx_msg void OnEditBold()
    {
        GetDoc()->m_bBold = !GetDoc()->m_bBold;
        GetDoc()->SetModifiedFlag();
        GetDoc()->UpdateAllViews(nullptr);
        SampleReport("bold %d", GetDoc()->m_bBold ? 1 : 0);
    }
    afx_msg void OnUpdateEditBold(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDoc()->m_bBold); }
    afx_msg void OnToolsOptions()
    {
        COptionsDlg dlg(this);
        dlg.m_strName = GetDoc()->m_strName;
        dlg.m_nKind = GetDoc()->m_nKind;
        dlg.m_nColour = GetDoc()->m_nColour;
        dlg.m_bBold = GetDoc()->m_bBold;
        const INT_PTR nResult = dlg.DoModal();
        SampleReport("options %d", static_cast<int>(nResult));
        if (nResult != IDOK)
            return;
        GetDoc()->m_strName = dlg.m_strName;
        GetDoc()->m_nKind = dlg.m_nKind;
        GetDoc()->m_nColour = dlg.m_nColour;
        if (GetDoc()->m_bBold != dlg.m_bBold) {
            GetDoc()->m_bBold = dlg.m_bBold;
            GetDoc()->SetModifiedFlag();
            GetDoc()->UpdateAllViews(nullptr);
        }
    }
    afx_msg void OnToolsModeless()
    {
        auto* pDlg = new CFindDlg;
        if (!pDlg->Create(IDD_MODELESS, GetParentFrame())) {
            delete pDlg;
            return;
        }
        pDlg->ShowWindow(SW_SHOW);
    }
    afx_msg void OnToolsProperties()
    {
        CPropertySheet sheet(L"Properties", this);
        CPropertyPage general(IDD_PAGE_GENERAL), view(IDD_PAGE_VIEW);
        sheet.AddPage(&general);
        sheet.AddPage(&view);
        sheet.DoModal();
    }
    DECLARE_MESSAGE_MAP()
};

// The tests' eyes on the frame: modal windows it owns, its activation and
// its menu popups.
template <class BASE>
class CReportingFrame : public BASE {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_ENTERIDLE:
            if (wParam == MSGF_DIALOGBOX && m_reported.insert(reinterpret_cast<HWND>(lParam)).second) {
                wchar_t title[128] = {};
                ::GetWindowTextW(reinterpret_cast<HWND>(lParam), title, 128);
                SampleReport("dialog %s", SampleNarrow(title).c_str());
            }
            break;
        case WM_NCACTIVATE:
            SampleReport("active %d", wParam ? 1 : 0);
            break;
        case WM_INITMENUPOPUP:
            if (!HIWORD(lParam))
                SampleReport("popup %d", static_cast<int>(LOWORD(lParam)));
            break;
        case WM_DESTROY:
            SampleReport("closed");
            break;
        default:
            break;
        }
        return BASE::WindowProc(message, wParam, lParam);
    }
    std::set<HWND> m_reported;
};

// The about box, from File > About on either program.
class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

// Common start: the X11 display (`--display :N`, else $DISPLAY), the
// resources, then the class library's run with no document arguments.
int SampleMain(int argc, char** argv, HINSTANCE (*registerResources)());
