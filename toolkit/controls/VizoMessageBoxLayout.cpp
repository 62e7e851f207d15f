/*
 * Measures a message box's texts, creates its buttons, check box and text controls, and sizes the
 * window around them. LayoutDialog drives everything in a fixed order: fonts come first, then the
 * metrics they scale, then the buttons, whose total width sets a floor for the content, then the
 * wrapped texts, and last the positions. WrapSearch picks the width of a wrapped text and asks
 * CWrapModel for a cheap prediction, but the size it returns comes from a real DrawText layout.
 * The steps share state through members such as m_Metrics, m_nButtonsWidth and the three fonts, so
 * they cannot be reordered freely.
 */
#include "VizoMessageBox.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The instruction and message controls are created with this same number, so an ID lookup cannot
// tell the three apart; reach the check box through m_wndCheckBox.
constexpr UINT kCheckBoxID = 0xFFFF;

// The caller owns the returned font and must delete it. A null or unreadable source gives null,
// not a default font.
HFONT CopyFont(HFONT hFont, int nHeightFactor = 1)
{
    LOGFONTW lf{};
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        return nullptr;
    // The sign of lfHeight tells character height from cell height, and multiplying keeps it: -12
    // with a factor of 2 becomes -24.
    lf.lfHeight *= nHeightFactor;
    return ::CreateFontIndirectW(&lf);
}

CSize OneLineSize(CDC* pDC, const CString& str, UINT nFormat)
{
    CRect rect(0, 0, 0, 0);
    // DT_CALCRECT only grows the rectangle and draws nothing. DT_SINGLELINE makes line breaks in
    // the text count as ordinary characters, and DT_WORDBREAK is masked out because it contradicts
    // a single line.
    pDC->DrawText(str, rect, (nFormat & ~DT_WORDBREAK) | DT_CALCRECT | DT_SINGLELINE);
    return rect.Size();
}

} // namespace

// The ampersand marks the mnemonic letter. An ID outside the list gives an empty string rather
// than null, so the result can be assigned to a CString directly.
LPCWSTR VIZOGetStandardButtonText(UINT nID)
{
    switch (nID) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"&Abort";
    case IDRETRY: return L"&Retry";
    case IDIGNORE: return L"&Ignore";
    case IDYES: return L"&Yes";
    case IDNO: return L"&No";
    case IDHELP: return L"&Help";
    case IDTRYAGAIN: return L"&Try Again";
    case IDCONTINUE: return L"&Continue";
    default: return L"";
    }
}

// Works out the average character width and the height of a font, the two numbers LayoutDialog
// scales its metrics with. A missing window or font falls back to the stock GUI font.
CSize CVizoMessageBoxImpl::GetBaseUnits(CWnd* pWnd, HFONT hFont) const
{
    if (pWnd == nullptr || hFont == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return AfxGetDialogBaseUnits(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    }
    CClientDC dc(pWnd);
    // The previous font is selected back before returning, since GDI cannot properly delete a font
    // still held by a DC and LayoutDialog deletes hfontBase right after measuring with it.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    SIZE size{};
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), kAlphabet, 52, &size);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // Averages the 52 letters with rounding in integer arithmetic: an extent of 338 gives 338 / 26
    // = 13, then (13 + 1) / 2 = 7.
    return CSize((size.cx / 26 + 1) / 2, tm.tmHeight);
}

CSize CVizoMessageBoxImpl::GetTextExtent(CWnd* pWnd, const CString& strText, HFONT hFont) const
{
    CClientDC dc(pWnd);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
    CRect rect(0, 0, 0, 0);
    // Buttons show mnemonics: "&" takes no room.
    ::DrawTextW(dc.GetSafeHdc(), strText, strText.GetLength(), &rect, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return rect.Size();
}

// Creates one button to the right of the earlier ones and adds its width to m_nButtonsWidth. Needs
// m_Metrics already in pixels and m_hfontButtons set. The vertical position stays 0 until
// AlignButtons moves the row.
void CVizoMessageBoxImpl::AddButton(UINT nID, HINSTANCE hInst, LPCWSTR lpszText)
{
    // No system string table exists: the built-in texts stand in for it.
    (void)hInst;
    CString strText = LoadText(lpszText, L"");
    if (strText.IsEmpty())
        strText = VIZOGetStandardButtonText(nID);

    auto* pButton = new CVizoButtonMB;
    // The index counts buttons really created, so m_nDefaultButton refers to a position in the
    // row, not to an ID, and a failed creation leaves no gap.
    const int nIndex = static_cast<int>(m_arButtons.size());
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (nIndex == m_nDefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // Only the first button opens a group, which lets the arrow keys move among the buttons that
    // follow it.
    if (nIndex == 0)
        dwStyle |= WS_GROUP;
    const CRect rect(m_nButtonsWidth, 0, m_nButtonsWidth + m_Metrics.sizeButton.cx, m_Metrics.sizeButton.cy);
    // On failure the object is deleted here and neither m_arButtons nor m_nButtonsWidth changes;
    // on success the pointer is kept in m_arButtons.
    if (!pButton->Create(strText, dwStyle, rect, &m_Dlg, nID)) {
        delete pButton;
        return;
    }
    pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hfontButtons), FALSE);

    const int nPadding = 2 * CVizoGlobalUtils::ScaleByDPI(7);
    const int nLimit = CVizoGlobalUtils::ScaleByDPI(512);
    const CSize sizeText = GetTextExtent(pButton, strText, m_hfontButtons);
    // Buttons keep the standard width until their text no longer fits. With a padding of 14 and a
    // standard width of 75, a text of 80 exceeds 61 and the button grows to 94. With a limit of
    // 512, a text of 600 gets a button of 526 and a tooltip holding the full text.
    if (sizeText.cx > m_Metrics.sizeButton.cx - nPadding) {
        const int cx = std::min(static_cast<int>(sizeText.cx), nLimit) + nPadding;
        pButton->SetWindowPos(nullptr, 0, 0, cx, m_Metrics.sizeButton.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (sizeText.cx > nLimit) {
            CString strTip = strText;
            VIZOGetGlobalUtils().StripMnemonics(strTip, TRUE);
            pButton->SetTooltip(strTip);
        }
    }
    CRect rectButton;
    pButton->GetWindowRect(&rectButton);
    // Each button adds its spacing too, the last one included: two buttons of 75 with a spacing of
    // 6 start at 0 and 81 and leave the total at 162, though the row itself is 156 wide.
    m_nButtonsWidth += m_Metrics.nButtonSpacing + rectButton.Width();
    m_arButtons.push_back(pButton);
    if (nID == IDCANCEL)
        m_bCanClose = TRUE;
}

// Moves the whole row by one common offset, so the gaps made by AddButton survive. All buttons
// must share one parent, as the first one's parent converts the coordinates.
void CVizoMessageBoxImpl::AlignButtons(std::vector<CVizoButtonMB*>& buttons, const CRect& rectRow, int nAlignment,
                                       BOOL bRTL)
{
    if (buttons.empty())
        return;
    CWnd* pParent = buttons.front()->GetParent();
    auto RectOf = [pParent](CWnd* pWnd) {
        CRect r;
        pWnd->GetWindowRect(&r);
        pParent->ScreenToClient(&r);
        return r;
    };
    CRect rectFirst = RectOf(bRTL ? buttons.back() : buttons.front());
    CRect rectLast = RectOf(bRTL ? buttons.front() : buttons.back());
    const int nRowWidth = std::abs(rectLast.right - rectFirst.left);
    int dx = 0;
    // Bits 1 and 2 of the alignment choose the side: 2 gives case 1, right; 6 gives case 3,
    // centre; 0 and 4 go left. For a left-to-right row from 0 to 156 and a right edge of 400, case
    // 1 yields an offset of 244.
    switch ((nAlignment >> 1) & 3) {
    case 1: dx = rectRow.right - (rectFirst.left + nRowWidth); break;
    case 3: dx = rectRow.left + (rectRow.Width() - nRowWidth) / 2 - rectFirst.left; break;
    default: dx = rectRow.left - rectFirst.left; break;
    }
    for (CVizoButtonMB* pButton : buttons) {
        CRect r = RectOf(pButton);
        // A row rectangle of zero height means "place the buttons at its top"; any other height
        // leaves their vertical position alone. LayoutDialog relies on the first form.
        const int y = rectRow.Height() == 0 ? rectRow.top : r.top;
        pButton->SetWindowPos(nullptr, r.left + dx, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

namespace {

// The platform's greedy word wrap, computed from the widths of the text's
// pieces (a word with the spaces before it) instead of laying out every
// line again: a width costs one pass over the pieces. Sums of piece widths
// may round a pixel apart from a laid-out line, so the search confirms its
// answer with real layouts.
class CWrapModel {
public:
    // False for texts the model does not follow (tabs).
    BOOL Build(CDC* pDC, const CString& text, UINT nFormat)
    {
        // A tab's width depends on where it falls in the line, so widths measured piece by piece
        // would not add up.
        if ((nFormat & DT_EXPANDTABS) && text.Find(L'\t') >= 0)
            return FALSE;
        // Without DT_NOPREFIX, DrawText swallows the ampersand while GetTextExtentPoint32W counts
        // it, so the sums would come out too wide.
        if (!(nFormat & DT_NOPREFIX) && text.Find(L'&') >= 0)
            return FALSE;
        // Repeated words are measured once; the key includes leading spaces, so a word alone and
        // the same word after a space are separate entries.
        std::map<std::wstring, int> widths;
        auto Width = [&](const std::wstring& s) {
            auto it = widths.find(s);
            if (it != widths.end())
                return it->second;
            SIZE size{};
            ::GetTextExtentPoint32W(pDC->GetSafeHdc(), s.c_str(), static_cast<int>(s.size()), &size);
            return widths.emplace(s, static_cast<int>(size.cx)).first->second;
        };
        TEXTMETRICW tm{};
        pDC->GetTextMetrics(&tm);
        // DrawText advances by this height when DT_EXTERNALLEADING is not given, so the external
        // leading is left out.
        m_nLineHeight = tm.tmAscent + tm.tmDescent;
        const std::wstring all(static_cast<LPCWSTR>(text), static_cast<size_t>(text.GetLength()));
        size_t start = 0;
        while (true) {
            const size_t brk = all.find_first_of(L"\r\n", start);
            const std::wstring para = all.substr(start, brk == std::wstring::npos ? std::wstring::npos : brk - start);
            m_paragraphs.emplace_back();
            std::vector<PIECE>& pieces = m_paragraphs.back();
            // Cuts the paragraph into words, each with the spaces before it: "to  be " becomes
            // "to", "  be" and a last piece of one space with bSpacesOnly set. Each round consumes
            // at least one character, so the loop ends.
            for (size_t pos = 0; pos < para.size();) {
                size_t word = pos;
                while (word < para.size() && para[word] == L' ')
                    ++word;
                size_t next = word;
                while (next < para.size() && para[next] != L' ')
                    ++next;
                PIECE piece;
                piece.nWithSpaces = Width(para.substr(pos, next - pos));
                piece.nAlone = word < next ? Width(para.substr(word, next - word)) : 0;
                piece.bSpacesOnly = word == next;
                pieces.push_back(piece);
                pos = next;
            }
            if (brk == std::wstring::npos)
                break;
            // A CR followed by LF is one break, a lone CR or LF is one too. In "a\r\nb" the break
            // is at 1 and the next paragraph starts at 3.
            start = brk + ((all[brk] == L'\r' && brk + 1 < all.size() && all[brk + 1] == L'\n') ? 2 : 1);
        }
        // What every laid-out line must hold, however its widths round: a
        // line is never wider than the wrapping width or its single piece,
        // and holds its words' ink. Spaces are left out and each word may
        // lose kSlack pixels, more than a sum of separate measures drifts.
        constexpr int kSlack = 2;
        for (const std::vector<PIECE>& pieces : m_paragraphs) {
            long long nInk = 0;
            for (size_t i = 0; i < pieces.size(); ++i) {
                // The first piece counts with its spaces because Size keeps them at the start of a
                // paragraph; a later piece loses them when it begins a line.
                m_nWidestPiece = std::max(m_nWidestPiece, i == 0 ? pieces[i].nWithSpaces : pieces[i].nAlone);
                nInk += std::max(0, pieces[i].nAlone - kSlack);
            }
            m_inks.push_back(nInk);
        }
        return TRUE;
    }

    // True when no layout at this width can be wider than nRatio times its
    // height: its lines are at most max(width, widest piece) wide, and at
    // least the ink over that many of them.
    BOOL SurelyNarrow(int nWidth, int nRatio) const
    {
        // The floor of 1 keeps the division below valid for zero widths.
        const long long nCap = std::max({nWidth, m_nWidestPiece, 1});
        long long nLines = 0;
        for (long long nInk : m_inks)
            nLines += std::max(1LL, (nInk + nCap - 1) / nCap);
        // For a width of 300, one paragraph with an ink of 3000, a line height of 15 and a ratio
        // of 5, at least 10 lines are needed; 300 is not above 5 * 15 * 10 = 750, so the answer is
        // true. False only means "not certain", and the caller must then lay out the text.
        return nCap <= static_cast<long long>(nRatio) * m_nLineHeight * nLines;
    }

    // Predicts the block at this width. With pieces of 40, 35 and 45, the last being 40 without
    // its space, a width of 100 gives a first line of 75, since 120 would not fit, and a second of
    // 40: 75 wide and two lines high.
    CSize Size(int nWidth) const
    {
        int nLines = 0, nWidest = 0;
        for (const std::vector<PIECE>& pieces : m_paragraphs) {
            // An empty paragraph still takes one line, which keeps blank lines in the height.
            if (pieces.empty()) {
                ++nLines;
                continue;
            }
            for (size_t i = 0; i < pieces.size();) {
                // A line after a break starts at its word; the paragraph's first keeps its spaces.
                if (i > 0 && pieces[i].bSpacesOnly)
                    break;
                int nLine = i == 0 ? pieces[i].nWithSpaces : pieces[i].nAlone;
                size_t j = i + 1;
                // A first piece wider than the limit stays alone on its line, and the result is
                // then wider than nWidth.
                if (nLine <= nWidth)
                    while (j < pieces.size() && nLine + pieces[j].nWithSpaces <= nWidth)
                        nLine += pieces[j++].nWithSpaces;
                nWidest = std::max(nWidest, nLine);
                ++nLines;
                i = j;
            }
        }
        return CSize(nWidest, nLines * m_nLineHeight);
    }

private:
    struct PIECE {
        int nWithSpaces = 0;
        int nAlone = 0;
        bool bSpacesOnly = false;
    };
    // Build appends here and to m_inks without clearing, so use a fresh object for each text. The
    // two vectors run in parallel, one entry per paragraph.
    std::vector<std::vector<PIECE>> m_paragraphs;
    std::vector<long long> m_inks; // per paragraph: its words' least width
    int m_nWidestPiece = 0;
    int m_nLineHeight = 0;
};

} // namespace

// Finds a pleasant width for a wrapped text and returns the size of its block. The font to measure
// with must already be selected into pDC. When nStart is not below nMax there is nothing to
// search, and the text is laid out once at nMax.
CSize CVizoMessageBoxImpl::WrapSearch(CDC* pDC, const CString& text, UINT nFormat, int nStart, int nMax, int nRatio)
{
    // Steps k = 0..K try the width min(nStart + 10k, nMax); the answer is the
    // first step whose block is wider than nRatio times its height, the last
    // step always counting.
    std::map<int, CSize> cache;
    auto Width = [&](int k) { return std::min(nStart + 10 * k, nMax); };
    auto Measure = [&](int k) {
        const int w = Width(k);
        // Layouts are costly and the same step may be asked for as a test and again as the result,
        // so each width is laid out at most once.
        auto it = cache.find(w);
        if (it != cache.end())
            return it->second;
        CRect rect(0, 0, w, 0);
        pDC->DrawText(text, rect, nFormat | DT_CALCRECT | DT_WORDBREAK);
        return cache.emplace(w, rect.Size()).first->second;
    };
    // With a ratio of 5 and lines of 20, a block of three lines passes once it is wider than 300.
    // The width test comes first, so the last step passes whatever its size.
    auto Passes = [&](int k, const CSize& size) { return Width(k) >= nMax || size.cx > nRatio * size.cy; };
    if (nStart >= nMax)
        return Measure(0);
    // Rounds up so that the last step reaches nMax: from 100 to 125 gives 3, and the steps are
    // 100, 110, 120 and 125.
    const int nLast = (nMax - nStart + 9) / 10;

    // 1. Every step on the model, then the answer and the step before it
    // laid out for real; the step before needs no layout when no layout
    // could pass there (a long text is far taller than the ratio at every
    // width the work area allows).
    CWrapModel model;
    if (model.Build(pDC, text, nFormat)) {
        int k = 0;
        while (k < nLast && !Passes(k, model.Size(Width(k))))
            ++k;
        // The model's step is accepted only if its real layout passes and the step before is known
        // to fail. As the test flips once, that pins down the first passing step; if either check
        // disagrees, the binary search decides.
        if (Passes(k, Measure(k)) &&
            (k == 0 || model.SurelyNarrow(Width(k - 1), nRatio) || !Passes(k - 1, Measure(k - 1))))
            return Measure(k);
    }

    // 2. Otherwise a binary search on real layouts: under greedy wrapping a
    // wider line never adds lines, so the test flips once and the search
    // finds the step a walk over all of them finds.
    int lo = 0, hi = nLast;
    // Steps below lo have failed and hi passes, which holds at the start because nLast reaches
    // nMax.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Passes(mid, Measure(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return Measure(lo);
}

// Measures the message in the font selected into pDC and hands back its line height. Short cases
// are settled on one line; the rest goes to WrapSearch, starting from the caption's width.
CSize CVizoMessageBoxImpl::GetTextSize(CDC* pDC, int nInstructionWidth, int nMaxWidth, int& nLineHeight)
{
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    nLineHeight = tm.tmHeight;
    const UINT nFormat = DT_NOPREFIX | DT_EXPANDTABS;
    // An empty message has no width but still reserves one line.
    if (m_strText.IsEmpty())
        return CSize(0, tm.tmHeight);
    const bool bLineFeed = m_strText.Find(L'\n') >= 0;
    if (!m_Params.bWrapText) {
        CSize size = OneLineSize(pDC, m_strText, nFormat);
        size.cx = std::min(size.cx, static_cast<LONG>(nMaxWidth));
        return size;
    }
    // A message that fits under the instruction stays on one line. Texts with a line feed are kept
    // out, because the single-line measure would ignore their breaks.
    if (!bLineFeed && nInstructionWidth > 0) {
        const CSize size = OneLineSize(pDC, m_strText, nFormat);
        if (size.cx <= nInstructionWidth)
            return size;
    }
    // With a check box the block must be wider for its height before the search stops.
    const int nRatio = m_Params.bShowCheckBox ? 6 : 5;
    const int nCaption = OneLineSize(pDC, m_strCaption, DT_NOPREFIX).cx;
    // A text taller than the work area at the widest is cut there: only the
    // part that can show is laid out (lines of characters at least half the
    // average width, a screen and a line high).
    const int nScreenLines = ::GetSystemMetrics(SM_CYSCREEN) / std::max(1, static_cast<int>(tm.tmHeight)) + 1;
    // At a screen height of 1080, lines of 16, a maximum width of 1800 and an average character
    // width of 7, this gives 68 lines of 601 characters, so only the first 40868 characters are
    // measured. The control still receives the full text.
    const int nLineChars = nMaxWidth / std::max(1, static_cast<int>(tm.tmAveCharWidth) / 2) + 1;
    const int nShown = nScreenLines * nLineChars;
    const CString strShown = m_strText.GetLength() > nShown ? m_strText.Left(nShown) : m_strText;
    return WrapSearch(pDC, strShown, nFormat, nCaption, nMaxWidth, nRatio);
}

// Creates the message control from the finished rectangle. If creation fails, m_pMessageText is
// null afterwards, so users of the member must test it.
void CVizoMessageBoxImpl::CreateTextControl(const CRect& rect)
{
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_EDITCONTROL;
    if (m_bRightAlignment)
        dwStyle |= SS_RIGHT;
    // The ellipsis style keeps the text on one line, matching the single-line measure GetTextSize
    // uses when wrapping is off.
    if (!m_Params.bWrapText)
        dwStyle |= SS_ENDELLIPSIS;
    m_pMessageText = new CVizoStatic;
    if (!m_pMessageText->Create(m_strText, dwStyle, rect, &m_Dlg, 0xFFFF)) {
        delete m_pMessageText;
        m_pMessageText = nullptr;
        return;
    }
    m_pMessageText->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hfontText), FALSE);
    m_pMessageText->m_bVisualManagerStyle = m_Dlg.IsVisualManagerStyle();
    m_pMessageText->m_clrText = m_Dlg.IsVisualManagerStyle()
                                    ? CVizoVisualManager::GetActive()->GetDialogTextColor(&m_Dlg)
                                    : VIZOGetGlobalData().m_clrBtnText;
}

// Expects the window to exist, m_Metrics in dialog units and m_rectIcon not yet moved. It converts
// and shifts both in place, so running it again needs their starting values restored first.
void CVizoMessageBoxImpl::LayoutDialog()
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const DWORD dwStyle = m_Params.dwStyle;

    // 1. Window styles.
    if (!m_Dlg.IsLightBox()) {
        if (dwStyle & MB_SYSTEMMODAL)
            m_Dlg.ModifyStyle(0, DS_SYSMODAL);
        if (dwStyle & MB_SETFOREGROUND)
            m_Dlg.ModifyStyle(0, DS_SETFOREGROUND);
        if (dwStyle & MB_RTLREADING)
            m_Dlg.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        if (dwStyle & MB_TOPMOST)
            m_Dlg.ModifyStyleEx(0, WS_EX_TOPMOST);
        // The extended style bit alone does not move a window among the topmost ones; SetWindowPos
        // does. A box that only asks for the foreground is raised to topmost and dropped again at
        // once, which leaves it above ordinary windows without staying pinned there.
        if (dwStyle & (MB_SETFOREGROUND | MB_TOPMOST)) {
            const UINT uFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER;
            ::SetWindowPos(m_Dlg.GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, uFlags);
            if ((dwStyle & MB_SETFOREGROUND) && !(dwStyle & MB_TOPMOST)) {
                ::SetWindowPos(m_Dlg.GetSafeHwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, uFlags);
                m_Dlg.SetForegroundWindow();
            }
        }
    }

    // 2. The caption.
    m_Dlg.SetWindowText(m_strCaption);

    // 3. Fonts.
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    gd.GetNonClientMetrics(ncm);
    DeleteFonts();
    HFONT hfontBase = ::CreateFontIndirectW(&ncm.lfMessageFont);
    // Fonts passed in by the caller are copied as well, so the three members belong to the box,
    // the caller's handles are left alone, and hfontBase can be deleted below.
    m_hfontText = CopyFont(m_Params.hfontText != nullptr ? m_Params.hfontText : hfontBase);
    m_hfontInstruction = CopyFont(m_hfontText, 2);
    m_hfontButtons = CopyFont(m_Params.hfontButtons != nullptr ? m_Params.hfontButtons : hfontBase);

    // 4-5. Base units and the metrics in pixels.
    const CSize base = GetBaseUnits(&m_Dlg, hfontBase);
    const CSize text = GetBaseUnits(&m_Dlg, m_hfontText);
    const CSize buttons = GetBaseUnits(&m_Dlg, m_hfontButtons);
    ::DeleteObject(hfontBase);
    METRICS& m = m_Metrics;
    // Horizontal units are quarters of the average character width: 50 units at a width of 6 give
    // 75 pixels.
    m.rectMargins.left = ::MulDiv(m.rectMargins.left, base.cx, 4);
    m.rectMargins.right = ::MulDiv(m.rectMargins.right, base.cx, 4);
    // The vertical margins divide by 4 while the button area divides by 8, so a unit counts double
    // here: 5 units at a height of 16 give 20 pixels, against 10 there.
    m.rectMargins.top = ::MulDiv(m.rectMargins.top, base.cy, 4);
    m.rectMargins.bottom = ::MulDiv(m.rectMargins.bottom, base.cy, 4);
    m.rectButtonsArea.left = ::MulDiv(m.rectButtonsArea.left, base.cx, 4);
    m.rectButtonsArea.right = ::MulDiv(m.rectButtonsArea.right, base.cx, 4);
    m.rectButtonsArea.top = ::MulDiv(m.rectButtonsArea.top, base.cy, 8);
    m.rectButtonsArea.bottom = ::MulDiv(m.rectButtonsArea.bottom, base.cy, 8);
    m.nIconSpacing = ::MulDiv(m.nIconSpacing, text.cx, 4);
    m.nCheckBoxHeight = ::MulDiv(m.nCheckBoxHeight, text.cy, 8);
    m.nCheckBoxSpacing = ::MulDiv(m.nCheckBoxSpacing, base.cy, 8);
    m.nButtonSpacing = ::MulDiv(CVizoGlobalUtils::ScaleByDPI(m.nButtonSpacing), buttons.cx, 4);
    m.sizeButton.cx = ::MulDiv(m.sizeButton.cx, buttons.cx, 4);
    m.sizeButton.cy = ::MulDiv(m.sizeButton.cy, buttons.cy, 8);

    // 6. Buttons.
    m_nButtonsWidth = 0;
    m_bCanClose = FALSE;
    const UINT nType = dwStyle & MB_TYPEMASK;
    if (!m_Params.bIgnoreStandardButtons) {
        for (UINT nID : VIZOStandardMessageBoxButtons(nType))
            AddButton(nID, nullptr);
        if (dwStyle & MB_HELP)
            AddButton(IDHELP, nullptr);
    }
    // Custom buttons follow the standard and help ones, and slots with ID 0 are skipped, so the
    // default button's index runs over all three kinds.
    for (int i = 0; i < 4; ++i)
        if (m_Params.uiCustomButtonIDs[i] != 0)
            AddButton(m_Params.uiCustomButtonIDs[i], m_Params.hInstance, m_Params.lpszCustomButtons[i]);
    // A single button under MB_OK leaves no choice to make, so closing is allowed without a Cancel
    // button. Adding MB_HELP makes two buttons and ends this exception.
    if (nType == MB_OK && m_arButtons.size() == 1)
        m_bCanClose = TRUE;

    // 7. The work area.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    CRect rectWork;
    if (::GetMonitorInfoW(::MonitorFromWindow(m_Dlg.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    const CSize sizeIcon = m_rectIcon.IsRectEmpty() ? CSize(0, 0) : m_rectIcon.Size();
    const int nIconColumn = sizeIcon.cx > 0 ? sizeIcon.cx + m.nIconSpacing : 0;
    // The content is at least a tenth of the work area less the margins: 1920 with margins of 11
    // gives 170, which wins over buttons totalling 162.
    int nMinContentWidth =
        std::max(static_cast<int>(rectWork.Width() / 10 - m.rectMargins.left - m.rectMargins.right), m_nButtonsWidth);
    // The frame's edges count too, so that the box fits the work area.
    CRect rectFrame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rectFrame, m_Dlg.GetStyle() | WS_CAPTION, FALSE, m_Dlg.GetExStyle());
    // Kept at 1 or more so that a very narrow work area cannot produce a zero or negative wrapping
    // width.
    const int nMaxTextWidth = std::max(1, static_cast<int>(rectWork.Width() - m.rectMargins.left - m.rectMargins.right -
                                                           nIconColumn - rectFrame.Width()));

    CClientDC dc(&m_Dlg);
    CRect rectInstruction(0, 0, 0, 0);
    int nInstructionBlock = 0;
    // 8. The instruction.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_hfontText);
    // Measured in the message font, as GetTextSize does for its own start width; the real caption
    // font is used in step 10.
    const int nCaptionWidth = OneLineSize(&dc, m_strCaption, DT_NOPREFIX).cx;
    if (!m_strInstruction.IsEmpty()) {
        ::SelectObject(dc.GetSafeHdc(), m_hfontInstruction);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        const CSize sizeOne = OneLineSize(&dc, m_strInstruction, DT_NOPREFIX);
        CSize size = sizeOne;
        if (m_Params.bWrapInstruction && sizeOne.cx > std::min(nCaptionWidth, nMaxTextWidth))
            size = WrapSearch(&dc, m_strInstruction, DT_NOPREFIX, nCaptionWidth, nMaxTextWidth, 5);
        else
            size.cx = std::min(static_cast<int>(size.cx), nMaxTextWidth);
        rectInstruction.SetRect(0, 0, size.cx, size.cy);
        // Half a line separates the instruction from the message. Without an instruction the block
        // stays 0 and the message starts at the top.
        nInstructionBlock = size.cy + tm.tmHeight / 2;
    }
    // 9. The message.
    ::SelectObject(dc.GetSafeHdc(), m_hfontText);
    int nLineHeight = 0;
    const CSize sizeText = GetTextSize(&dc, rectInstruction.Width(), nMaxTextWidth, nLineHeight);
    CRect rectText(0, nInstructionBlock, sizeText.cx, nInstructionBlock + sizeText.cy);

    // 10. The check text and the caption need their room.
    if (m_Params.bShowCheckBox) {
        // Format 0 leaves prefix handling on, so the mnemonic's ampersand takes no room, just as
        // the button draws it.
        const CSize sizeCheck = OneLineSize(&dc, m_strCheckBox, 0);
        nMinContentWidth = std::max(nMinContentWidth, std::min(static_cast<int>(sizeCheck.cx + 3 * m.nCheckBoxHeight + nIconColumn),
                                                               nMaxTextWidth + nIconColumn));
    }
    {
        HFONT hfontCaption = ::CreateFontIndirectW(&ncm.lfCaptionFont);
        ::SelectObject(dc.GetSafeHdc(), hfontCaption);
        const CSize sizeCaption = OneLineSize(&dc, m_strCaption, DT_NOPREFIX);
        ::SelectObject(dc.GetSafeHdc(), m_hfontText);
        ::DeleteObject(hfontCaption);
        // A caption wider than the work area is cut by the frame.
        nMinContentWidth = std::max(nMinContentWidth, std::min(static_cast<int>(sizeCaption.cx + 2 * sizeCaption.cy),
                                                               nMaxTextWidth + nIconColumn));
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);

    // 11. The content block.
    int nContentWidth = std::max(rectInstruction.Width(), rectText.Width());
    int nContentHeight = rectText.Height() + nInstructionBlock;
    if (!m_rectIcon.IsRectEmpty()) {
        m_rectIcon.OffsetRect(0, nInstructionBlock);
        rectText.OffsetRect(nIconColumn, 0);
        // A text shorter than the icon is centred beside it: 16 against 32 moves it down by 8.
        if (sizeIcon.cy > rectText.Height())
            rectText.OffsetRect(0, (sizeIcon.cy - rectText.Height()) / 2);
        // The icon column is added only when the instruction does not already span it. With a
        // column of 42 and a text of 200, an instruction of 300 leaves the width at 300; with a
        // text of 280 the width becomes 342.
        if (rectInstruction.Width() < nIconColumn + rectText.Width())
            nContentWidth += nIconColumn;
        nContentHeight = std::max(nContentHeight, static_cast<int>(sizeIcon.cy + nInstructionBlock));
    }
    nContentWidth = std::max(nContentWidth, nMinContentWidth);

    // The box stays within the work area: a text taller than the room left
    // by the frame, the check box and the buttons is cut.
    {
        int nOther = rectFrame.Height() + m.rectMargins.top + 2 * m.rectMargins.bottom + m.rectButtonsArea.top +
                     m.sizeButton.cy + m.rectButtonsArea.bottom;
        if (m_Params.bShowCheckBox)
            nOther += m.nCheckBoxHeight + 3 * m.nCheckBoxSpacing;
        // At least one line of text remains, even if the other parts alone fill the work area.
        const int nRoom = std::max(static_cast<int>(rectWork.Height()) - nOther, nLineHeight);
        if (nContentHeight > nRoom) {
            // Only the message gives way: a content of 900 in a room of 700 raises its bottom edge
            // by 200, while the instruction and the icon keep their size.
            rectText.bottom -= nContentHeight - nRoom;
            nContentHeight = nRoom;
        }
    }

    // 12. The button band.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bBand = !m_Dlg.IsVisualManagerStyle() ||
                       (m_Params.bShowButtonArea && !m_Params.bUseNativeControls && !gd.IsHighContrastMode() &&
                        pVM->IsMessageBoxThemed());

    // 13. MB_RIGHT: the text block sits at the right.
    if (m_bRightAlignment) {
        rectText.OffsetRect(nContentWidth - rectText.right, 0);
        rectInstruction.OffsetRect(nContentWidth - rectInstruction.right, 0);
    }

    // 14. Top to bottom.
    int y = m.rectMargins.top + nContentHeight;
    CRect rectCheck;
    if (m_Params.bShowCheckBox) {
        y += m_Params.bShowSeparator ? m.rectMargins.bottom : m.nCheckBoxSpacing;
        const int x = m.rectMargins.left + (sizeIcon.cx > 0 ? nIconColumn : 0);
        // Already in client coordinates, margins included, unlike the text and icon rectangles,
        // which step 15 still has to shift.
        rectCheck.SetRect(x, y, m.rectMargins.left + nContentWidth, y + m.nCheckBoxHeight);
        if (m_Params.bShowSeparator) {
            m_nSeparatorY = y;
            rectCheck.OffsetRect(0, m.nCheckBoxSpacing);
            // The bottom margin is taken off because it is added again for every case below. The
            // gap under the check box is thus two spacings plus the area's top, with or without
            // the band: a bottom of 200, a spacing of 6 and a top of 10 put the buttons at 222.
            y = rectCheck.bottom + 2 * m.nCheckBoxSpacing - m.rectMargins.bottom +
                (bBand ? 0 : m.rectButtonsArea.top);
        } else {
            y = rectCheck.bottom;
        }
        m_wndCheckBox.Create(m_strCheckBox, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, rectCheck, &m_Dlg,
                             kCheckBoxID);
        m_wndCheckBox.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hfontText), FALSE);
        m_wndCheckBox.SetCheck(m_Params.bIsChecked ? BST_CHECKED : BST_UNCHECKED);
        m_wndCheckBox.m_bVisualManagerStyle = m_Dlg.IsVisualManagerStyle();
    }
    y += m.rectMargins.bottom;
    if (bBand)
        y += m.rectButtonsArea.top;
    const int nButtonsTop = y;

    // 15. Into the margins; the row ends at the right inset.
    rectText.OffsetRect(m.rectMargins.left, m.rectMargins.top);
    rectInstruction.OffsetRect(m.rectMargins.left, m.rectMargins.top);
    if (!m_rectIcon.IsRectEmpty())
        m_rectIcon.OffsetRect(m.rectMargins.left, m.rectMargins.top);
    const int nClientWidth = m.rectMargins.left + nContentWidth + m.rectMargins.right;
    // Zero height on purpose: AlignButtons then takes the top as the buttons' vertical position,
    // and the code 2 aligns them to the right edge.
    const CRect rectRow(0, nButtonsTop, nClientWidth - m.rectButtonsArea.right, nButtonsTop);
    AlignButtons(m_arButtons, rectRow, 2, (m_Dlg.GetExStyle() & WS_EX_LAYOUTRTL) != 0);

    // 16. The window around the client.
    const int nClientHeight = nButtonsTop + m.sizeButton.cy + m.rectButtonsArea.bottom;
    CRect rectWindow(0, 0, nClientWidth, nClientHeight);
    ::AdjustWindowRectEx(&rectWindow, m_Dlg.GetStyle() | WS_CAPTION, FALSE, m_Dlg.GetExStyle());
    m_Dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 17. No Cancel: the close box does nothing.
    if (!m_bCanClose) {
        // GetSystemMenu(FALSE) returns this window's own copy of the menu, so greying the entry
        // affects no other window.
        if (CMenu* pSysMenu = m_Dlg.GetSystemMenu(FALSE))
            pSysMenu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        m_Dlg.GetImpl().UpdateCaptionButtonsState(TRUE);
    }

    // 18. The band the theme fills behind the buttons.
    if (bBand)
        m_rectButtonsArea.SetRect(0, nButtonsTop - m.rectButtonsArea.top, nClientWidth, nClientHeight);
    else
        m_rectButtonsArea.SetRectEmpty();

    // 19. The instruction control.
    if (!m_strInstruction.IsEmpty()) {
        CRect rect = rectInstruction;
        // The instruction may use the full width of the message below it, not just its own
        // measured width.
        rect.right = std::max(rect.right, rectText.right);
        DWORD dwStatic = WS_CHILD | WS_VISIBLE | SS_NOPREFIX;
        if (m_bRightAlignment)
            dwStatic |= SS_RIGHT;
        if (!m_Params.bWrapInstruction)
            dwStatic |= SS_ENDELLIPSIS;
        if (m_wndInstruction.Create(m_strInstruction, dwStatic, rect, &m_Dlg, 0xFFFF)) {
            m_wndInstruction.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hfontInstruction), FALSE);
            m_wndInstruction.m_bVisualManagerStyle = m_Dlg.IsVisualManagerStyle();
            m_wndInstruction.m_clrText = pVM->GetMainInstructionTextColor(&m_Dlg);
        }
    }

    // 20. The message control.
    rectText.right += CVizoGlobalUtils::ScaleByDPI(2);
    // The extra half line is given only where the content block has room. A text of 16 centred
    // beside an icon of 32 ends at 24 and grows to 32, while a text that fills the block keeps its
    // height and does not run into the controls below.
    if (rectText.bottom + nLineHeight / 2 <= m.rectMargins.top + nContentHeight)
        rectText.bottom += nLineHeight / 2;
    CreateTextControl(rectText);
}
