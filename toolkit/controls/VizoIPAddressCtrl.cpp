/*
 * Wraps the edit windows inside a platform IP address control and paints the surface around them.
 * SubclassFields does the wrapping once, on attaching or after WM_CREATE, and ReleaseFields undoes
 * it at WM_DESTROY or destruction. WindowProc sends painting to OnDraw and DrawBorder, or leaves
 * it to the base control when no theming is asked for. OnDraw works from the left-to-right list
 * that OrderedFields caches, so that list has to be dropped when the layout or the field objects
 * change.
 */
#include "VizoIPAddressCtrl.h"

#include "DC.h"
#include "Font.h"
#include "VizoGlobalData.h"
#include "VizoMemDC.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoIPAddressCtrl, CIPAddressCtrl)

namespace {
constexpr COLORREF kNoIPAddressColor = static_cast<COLORREF>(-1);
}

CVizoIPAddressCtrl::CVizoIPAddressCtrl() = default;

CVizoIPAddressCtrl::~CVizoIPAddressCtrl()
{
    ReleaseFields();
}

void CVizoIPAddressCtrl::ReleaseFields()
{
    // Fields still attached (the window outlived us) are let go first.
    for (CVizoEdit* p : m_Fields) {
        // A field that still has its window is detached first, so the live edit gets its former
        // window procedure back before the object is freed.
        if (p->GetSafeHwnd())
            p->UnsubclassWindow();
        delete p;
    }
    m_Fields.clear();
    // Holds the same pointers as m_Fields and would dangle if it were kept.
    m_OrderedFields.clear();
}

CVizoEdit* CVizoIPAddressCtrl::GetField(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetFieldCount() ? m_Fields[static_cast<size_t>(nIndex)] : nullptr;
}

void CVizoIPAddressCtrl::PreSubclassWindow()
{
    CIPAddressCtrl::PreSubclassWindow();
    // Covers attaching to an existing control. During creation there are no child edits yet, so
    // this finds nothing and WM_CREATE tries again.
    SubclassFields();
}

void CVizoIPAddressCtrl::SubclassFields()
{
    // A filled list means the edits are already wrapped; another pass would subclass them twice.
    if (!m_Fields.empty() || !GetSafeHwnd())
        return;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(h, cls, 16);
        if (wcscmp(cls, L"Edit") != 0)
            continue;
        auto* pEdit = new CVizoEdit;
        pEdit->SetColorTheme(m_Colors, FALSE);
        pEdit->SetVerticalAlignment(m_nVertAlign);
        m_Fields.push_back(pEdit);
        pEdit->SubclassWindow(h);
        // The mode may have been set before the fields existed, so each new field is told the
        // current one.
        pEdit->SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(m_bVisualManagerStyle));
    }
}

// Builds the list by insertion: a visible field goes before the first one that lies further right.
// Fields found at x = 90, 10, 50 give {90}, {10, 90}, {10, 50, 90}. The list is then reused until
// WM_SIZE or ReleaseFields clears it.
const std::vector<CVizoEdit*>& CVizoIPAddressCtrl::OrderedFields()
{
    if (!m_OrderedFields.empty())
        return m_OrderedFields;
    auto left = [](CVizoEdit* p) {
        CRect r;
        p->GetWindowRect(r);
        return r.left;
    };
    for (CVizoEdit* p : m_Fields) {
        if (!p->GetSafeHwnd() || !p->IsWindowVisible())
            continue;
        auto it = std::find_if(m_OrderedFields.begin(), m_OrderedFields.end(),
                               [&](CVizoEdit* q) { return left(q) > left(p); });
        m_OrderedFields.insert(it, p);
    }
    return m_OrderedFields;
}

BOOL CVizoIPAddressCtrl::FieldHasFocus() const
{
    const HWND hFocus = ::GetFocus();
    return std::any_of(m_Fields.begin(), m_Fields.end(), [&](CVizoEdit* p) { return p->GetSafeHwnd() == hFocus; });
}

void CVizoIPAddressCtrl::OnDraw(CDC* pDC)
{
    const std::vector<CVizoEdit*>& fields = OrderedFields();
    if (fields.empty())
        return;
    CVizoEdit* pFirst = fields.front();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CRect rc;
    GetClientRect(rc);
    if (m_Colors.clrBackground != kNoIPAddressColor)
        pDC->FillSolidRect(rc, m_Colors.clrBackground);
    else
        pDC->FillRect(rc, &pVM->GetEditBackgroundBrush(pFirst));

    HFONT hFont = reinterpret_cast<HFONT>(pFirst->SendMessage(WM_GETFONT));
    if (!hFont)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); // the fields' own default
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hFont);
    TEXTMETRICW tm{};
    pDC->GetTextMetrics(&tm);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_Colors.clrText != kNoIPAddressColor ? m_Colors.clrText : pVM->GetEditTextColor(pFirst));
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        CRect a, b;
        fields[i]->GetWindowRect(a);
        fields[i + 1]->GetWindowRect(b);
        ScreenToClient(a);
        ScreenToClient(b);
        // A period on the fields' baseline: its line starts where the left
        // field's text line does, whatever the font's leading and descent.
        CRect dot(a.right, a.top, b.left, a.bottom);
        // The high word is the signed y of the first character within the field. On -1 the place
        // follows from the alignment: for a field from 2 to 22 and a text height of 16, centring
        // gives 12 - 8 = 4 and bottom alignment 22 - 16 = 6.
        const LRESULT at = fields[i]->SendMessage(EM_POSFROMCHAR, 0);
        if (at != -1) {
            dot.top = a.top + static_cast<short>(HIWORD(at));
        } else if (m_nVertAlign == 6) {
            dot.top = (a.top + a.bottom) / 2 - tm.tmHeight / 2;
        } else if (m_nVertAlign == 8) {
            dot.top = a.bottom - tm.tmHeight;
        }
        // DrawText clips to its rectangle and a period sits low in its line, so the rectangle must
        // hold a full line.
        dot.bottom = std::max(dot.bottom, dot.top + tm.tmHeight);
        pDC->DrawText(L".", 1, dot, DT_CENTER | DT_SINGLELINE | DT_TOP);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOld);
}

void CVizoIPAddressCtrl::DrawBorder(CDC* pDC, BOOL bPrinting)
{
    COLORREF clrBorder = m_Colors.clrBorder;
    if (m_Colors.clrBorderFocused != kNoIPAddressColor && FieldHasFocus())
        clrBorder = m_Colors.clrBorderFocused;
    CRect rw;
    GetWindowRect(rw);
    rw.OffsetRect(-rw.left, -rw.top);
    const COLORREF clrBack =
        m_Colors.clrBackground != kNoIPAddressColor ? m_Colors.clrBackground : VIZOGetGlobalData().m_clrWindow;
    // Without a border colour the visual manager draws the edge, and on screen that is all. A
    // printed border, or one in an own colour, also gets an inner ring in the background colour.
    if (clrBorder == kNoIPAddressColor) {
        CVizoVisualManager::GetActive()->OnDrawControlBorder(pDC, rw, this, FALSE);
        if (!bPrinting)
            return;
    } else {
        pDC->Draw3dRect(rw, clrBorder, clrBorder);
    }
    rw.DeflateRect(1, 1);
    pDC->Draw3dRect(rw, clrBack, clrBack);
}

LRESULT CVizoIPAddressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
        m_bVisualManagerStyle = static_cast<BOOL>(wParam);
        SendMessageToDescendants(message, wParam, 0, TRUE);
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        // Created through us (not attached later): the fields exist only now.
        const LRESULT r = CIPAddressCtrl::WindowProc(message, wParam, lParam);
        if (r != -1)
            SubclassFields();
        return r;
    }
    case WM_PAINT:
        if (m_bVisualManagerStyle && !m_Fields.empty()) {
            CPaintDC dc(this);
            CRect rc;
            GetClientRect(rc);
            CVizoMemDC memDC(dc, rc);
            OnDraw(&memDC.GetDC());
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (lParam & PRF_CLIENT) {
            OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return 0;
        }
        break;
    case WM_NCPAINT:
        if (!m_bVisualManagerStyle && m_Colors.clrBorder == kNoIPAddressColor)
            break;
        if (GetExStyle() & WS_EX_CLIENTEDGE || GetStyle() & WS_BORDER) {
            CWindowDC dc(this);
            DrawBorder(&dc, FALSE);
        }
        return 0;
    case WM_PRINT:
        if ((lParam & PRF_NONCLIENT) && (m_bVisualManagerStyle || m_Colors.clrBorder != kNoIPAddressColor))
            DrawBorder(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), TRUE);
        break;
    case WM_SIZE:
        // The fields may have moved or changed visibility; the next paint sorts them again.
        m_OrderedFields.clear();
        break;
    case WM_DESTROY: {
        // The fields were made by us: they go with their windows.
        const LRESULT r = CIPAddressCtrl::WindowProc(message, wParam, lParam);
        // A parent gets WM_DESTROY before its children are destroyed, so the fields may still be
        // attached here; ReleaseFields detaches them before deleting.
        ReleaseFields();
        return r;
    }
    default:
        break;
    }
    return CIPAddressCtrl::WindowProc(message, wParam, lParam);
}
