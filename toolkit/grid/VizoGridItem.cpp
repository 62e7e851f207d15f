/*
 * Keeps one grid cell's typed value and turns it into display text and back. Changes to the value
 * mark the label dirty, and the next GetLabel rebuilds it through FormatItem; TextToVar goes the
 * other way and keeps the value's type. Less common state, such as masks, options, editor windows
 * and the merge, sits in an Extra record inside a Side record, both made on demand, so readers
 * must allow for a null ExtraPtr(). The item finds its grid through its row, and code here copes
 * with having neither.
 */
#include "VizoGridItem.h"

#include "VizoGridCtrl.h"
#include "VizoGridRow.h"

#include "ComError.h"
#include "OleDateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <string>

// With VERSIONABLE_SCHEMA an archive holding another schema number is passed on to Serialize
// instead of being refused by MFC.
IMPLEMENT_SERIAL(CVizoGridItem, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Valid automation dates: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0, kMaxDate = 2958465.999999;

// Widens char by char without a code page, which is right for ASCII text only.
CString Narrow2Wide(const char* psz)
{
    return CString(std::wstring(psz, psz + std::strlen(psz)).c_str());
}

// `pszFormat` must take exactly one double. The buffer holds the longest "%.2f" result: 309
// digits, a sign, a point and two decimals.
CString FormatNumber(const char* pszFormat, double d)
{
    char buf[512];
    std::snprintf(buf, sizeof(buf), pszFormat, d);
    return Narrow2Wide(buf);
}

template <typename T> CString FormatInt(T v)
{
    // A 64-bit number needs at most 20 characters, so there is room for the terminator, which
    // to_chars does not write itself.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    *res.ptr = '\0';
    return Narrow2Wide(buf);
}

// The text as ASCII with surrounding blanks cut; empty when it holds
// anything else, so that the number parsers refuse it.
std::string AsciiTrimmed(const CString& strText)
{
    CString s = strText;
    s.Trim();
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) {
        const wchar_t c = s[i];
        // An embedded null is refused as well, or it would cut the text short further on.
        if (c <= 0 || c > 0x7F)
            return std::string();
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Parses a whole integer into [lo, hi]: the sign is checked and nothing may
// follow the digits, so "70000" never wraps into a short.
template <typename T> bool ParseInt(const CString& strText, T& out)
{
    std::string s = AsciiTrimmed(strText);
    if (s.empty())
        return false;
    // from_chars takes a leading minus but not a plus, so the plus is removed first.
    if (s[0] == '+')
        s.erase(0, 1);
    // A minus is refused for an unsigned target, so "-1" cannot become a large number.
    if (std::is_unsigned_v<T> && !s.empty() && s[0] == '-')
        return false;
    T v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12abc" stops at the "a" and is refused, and a number too big for T comes back as an error.
    // `out` is written only on success.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

// Like ParseInt, but for floating types. from_chars ignores the locale: "1.5" and "1e3" are taken,
// while "1,5" stops at the comma and is refused.
template <typename T> bool ParseFloat(const CString& strText, T& out)
{
    std::string s = AsciiTrimmed(strText);
    if (s.empty())
        return false;
    if (s[0] == '+')
        s.erase(0, 1);
    T v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

} // namespace

CVizoGridItem::CVizoGridItem()
{
    Init();
    SetFlags();
    // Init lowers this flag, so it is raised after it; the first GetLabel then formats the value.
    m_bLabelDirty = TRUE;
}

CVizoGridItem::CVizoGridItem(const VARIANT& varValue, DWORD_PTR dwData, LPCTSTR lpszEditMask, LPCTSTR lpszEditTemplate,
                             LPCTSTR lpszValidChars)
{
    _com_check(m_value.Set(varValue));
    SetData(dwData);
    // The Extra record is made only when one of the three texts is given. Init, which runs next,
    // sets its numbers and colours but keeps these texts.
    if (lpszEditMask || lpszEditTemplate || lpszValidChars)
        SetEditMask(lpszEditMask, lpszEditTemplate, lpszValidChars);
    Init();
    SetFlags();
    m_bLabelDirty = TRUE;
    // A boolean is picked from its two options, not typed.
    if (m_value.Type() == VT_BOOL)
        m_bAllowTyping = FALSE;
}

CVizoGridItem::~CVizoGridItem()
{
    // An item freed while in edit (row removed, grid destroyed) takes its editors with it.
    if (ExtraPtr()) {
        // The item owns its editor windows. Each pointer is cleared before its window is
        // destroyed, so a handler that runs meanwhile finds no editor. The delete here means these
        // window classes must not delete themselves.
        for (CWnd** pp : {&ExtraPtr()->pWndCombo, &ExtraPtr()->pWndInPlace, &ExtraPtr()->pWndSpin}) {
            CWnd* p = std::exchange(*pp, nullptr);
            if (p && p->GetSafeHwnd())
                p->DestroyWindow();
            delete p;
        }
    }
    // Gives back the reference taken in SetMergedCells.
    if (ExtraPtr() && ExtraPtr()->pMerged) {
        ExtraPtr()->pMerged->Release();
        ExtraPtr()->pMerged = nullptr;
    }
}

// Sets the starting state but leaves value, data, flags and mask texts alone, and makes no Extra
// record. Editor pointers are overwritten without destroying the windows, so it belongs to
// construction, not to an item in use.
void CVizoGridItem::Init()
{
    m_pRow = nullptr;
    m_nColumn = -1;
    m_bEditable = TRUE;
    m_bAllowTyping = TRUE;
    m_bReadOnlyEditor = FALSE;
    SetPlacedRect(CRect());
    m_nImage = -1;
    if (ExtraPtr()) {
        ExtraPtr()->clrBackground = ExtraPtr()->clrText = kNoColor;
        ExtraPtr()->nDropDownMinWidth = 50;
        ExtraPtr()->nDropDownHeight = 400;
        ExtraPtr()->rectButton.SetRectEmpty();
        ExtraPtr()->nDataBar = ExtraPtr()->nColorScale = ExtraPtr()->nStateIcon = -1;
        ExtraPtr()->nFormatMode = 0;
        ExtraPtr()->pWndInPlace = ExtraPtr()->pWndCombo = ExtraPtr()->pWndSpin = nullptr;
    }
    m_bInEdit = FALSE;
    m_bLabelDirty = FALSE;
}

// Replaces the whole flag set and looks at the value's type, so the value has to be stored first.
void CVizoGridItem::SetFlags()
{
    m_dwFlags = FlagVCenter;
    if (m_value.Type() == VT_BOOL)
        m_dwFlags |= FlagDropDown;
}

CVizoGridItem::Side& CVizoGridItem::GetSide()
{
    if (!m_pSide)
        m_pSide = std::make_unique<Side>();
    return *m_pSide;
}

// Creates both records if need be. Code that only reads should go through ExtraPtr(), or a mere
// query would allocate a record for the cell.
CVizoGridItem::Extra& CVizoGridItem::GetExtra()
{
    Side& side = GetSide();
    if (!side.pExtra)
        side.pExtra = std::make_unique<Extra>();
    return *side.pExtra;
}

CString CVizoGridItem::GetEditMask() const { return ExtraPtr() ? ExtraPtr()->strEditMask : CString(); }
CString CVizoGridItem::GetEditTemplate() const { return ExtraPtr() ? ExtraPtr()->strEditTemplate : CString(); }
CString CVizoGridItem::GetValidChars() const { return ExtraPtr() ? ExtraPtr()->strValidChars : CString(); }

// A null argument clears that text; all three are replaced on each call.
void CVizoGridItem::SetEditMask(LPCTSTR lpszMask, LPCTSTR lpszTemplate, LPCTSTR lpszValidChars)
{
    Extra& x = GetExtra();
    x.strEditMask = lpszMask ? lpszMask : L"";
    x.strEditTemplate = lpszTemplate ? lpszTemplate : L"";
    x.strValidChars = lpszValidChars ? lpszValidChars : L"";
}

// Texts and data are parallel arrays: entry n of one belongs to entry n of the other, so whatever
// changes one must change both.
void CVizoGridItem::AddOption(LPCTSTR lpszOption, DWORD_PTR dwData)
{
    Extra& x = GetExtra();
    x.arOptions.emplace_back(lpszOption ? lpszOption : L"");
    x.arOptionData.push_back(dwData);
}

void CVizoGridItem::RemoveAllOptions()
{
    if (ExtraPtr()) {
        ExtraPtr()->arOptions.clear();
        ExtraPtr()->arOptionData.clear();
    }
}

int CVizoGridItem::GetOptionCount() const
{
    // A boolean without options of its own reports two, which GetOption supplies: index 0 is the
    // true text and 1 the false text. The test must stay the same in both methods.
    if (m_value.Type() == VT_BOOL && (!ExtraPtr() || ExtraPtr()->arOptions.empty()))
        return 2;
    return ExtraPtr() ? static_cast<int>(ExtraPtr()->arOptions.size()) : 0;
}

CString CVizoGridItem::GetOption(int nIndex) const
{
    if (m_value.Type() == VT_BOOL && (!ExtraPtr() || ExtraPtr()->arOptions.empty())) {
        CVizoGridCtrl* pGrid = GetOwnerList();
        if (nIndex == 0)
            return pGrid ? pGrid->GetTrueText() : CString(L"True");
        if (nIndex == 1)
            return pGrid ? pGrid->GetFalseText() : CString(L"False");
        return CString();
    }
    // Out-of-range indexes give an empty text instead of failing.
    if (!ExtraPtr() || nIndex < 0 || nIndex >= static_cast<int>(ExtraPtr()->arOptions.size()))
        return CString();
    return ExtraPtr()->arOptions[static_cast<size_t>(nIndex)];
}

CVizoGridCtrl* CVizoGridItem::GetOwnerList() const
{
    return m_pRow ? m_pRow->GetOwnerList() : nullptr;
}

void CVizoGridItem::SetOwnerRow(CVizoGridRow* pRow)
{
    m_pRow = pRow;
    // In a row of several lines the text starts at the top and wraps, so vertical centring has to
    // go.
    if (pRow && pRow->GetLinesNumber() > 1) {
        m_dwFlags &= ~FlagVCenter;
        m_dwFlags |= FlagVTop | FlagMultiLine | FlagWordWrap;
    }
}

void CVizoGridItem::EndActiveEdit()
{
    if (m_bInEdit)
        OnEndEdit();
}

void CVizoGridItem::SetValue(const VARIANT& varValue, BOOL bRedraw)
{
    // Once the item holds a value its type is fixed: a VT_BSTR given to a VT_I4 item is dropped
    // without an error. An item of type VT_EMPTY takes whatever comes.
    if (m_value.Type() != VT_EMPTY && varValue.vt != m_value.Type())
        return;
    const BOOL bWasInEdit = m_bInEdit;
    // The edit ends before the new value is stored, so whatever OnEndEdit does to the item cannot
    // overwrite it.
    EndActiveEdit();
    _com_check(m_value.Set(varValue));
    m_bLabelDirty = TRUE;
    if (bRedraw)
        Redraw();
    (void)bWasInEdit; // re-opening the editor belongs to the in-place editing code
}

void CVizoGridItem::EmptyValue(BOOL bRedraw)
{
    EndActiveEdit();
    m_value.Clear();
    m_bLabelDirty = TRUE;
    if (bRedraw)
        Redraw();
}

// The argument supplies the new type and the new value together; the present value is not
// converted. There is no type check as in SetValue, and the call neither ends an edit nor redraws.
BOOL CVizoGridItem::ChangeType(const VARIANT& varType)
{
    COleVariant var;
    if (FAILED(VariantChangeType(&var, &varType, 0, varType.vt)))
        return FALSE;
    if (FAILED(m_value.Set(var)))
        return FALSE;
    m_bLabelDirty = TRUE;
    return TRUE;
}

BOOL CVizoGridItem::ResetItem(BOOL bRedraw)
{
    // Comes first because it also ends a running edit, before the options and mask are taken away.
    EmptyValue(bRedraw);
    SetData(0);
    if (ExtraPtr()) {
        ExtraPtr()->strEditMask.Empty();
        ExtraPtr()->strEditTemplate.Empty();
        ExtraPtr()->strValidChars.Empty();
    }
    RemoveAllOptions();
    if (ExtraPtr()) {
        ExtraPtr()->nDropDownMinWidth = 50;
        ExtraPtr()->nDropDownHeight = 400;
        ExtraPtr()->nSpinMin = ExtraPtr()->nSpinMax = 0;
    }
    m_bEditable = m_bAllowTyping = TRUE;
    m_dwFlags = 0;
    SetBackgroundColor(kNoColor);
    SetTextColor(kNoColor);
    // The row is told last, when the fields above already have their reset values.
    NotifyChanged();
    return TRUE;
}

CString CVizoGridItem::FormatItem()
{
    const CVizoGridItem* pSource = this;
    // A merged cell shows the text of the area's main item. If that item cannot be found, the cell
    // formats its own value.
    if (GetMergedCells()) {
        if (const CVizoGridItem* pMain = GetMergedMainItem())
            pSource = pMain;
    }
    if (pSource->m_value.IsPacked()) {
        // Widened once per thread's scratch, so the label costs one string as from a BSTR.
        thread_local std::wstring scratch;
        return CString(pSource->m_value.Text(scratch).data());
    }
    const VARIANT& v = pSource->m_value.Get();
    switch (v.vt) {
    case VT_I2: return FormatInt(static_cast<int>(v.iVal));
    case VT_I4: return FormatInt(static_cast<long>(v.lVal));
    case VT_INT: return FormatInt(v.intVal);
    case VT_UI1: return FormatInt(static_cast<unsigned>(v.bVal));
    case VT_UI2: return FormatInt(static_cast<unsigned>(v.uiVal));
    case VT_UI4: return FormatInt(static_cast<unsigned long>(v.ulVal));
    case VT_UINT: return FormatInt(v.uintVal);
    case VT_I8: return FormatInt(static_cast<long long>(v.llVal));
    case VT_UI8: return FormatInt(static_cast<unsigned long long>(v.ullVal));
    // Two decimals for both floating types: 3.14159 is shown as "3.14". Only the label is rounded,
    // the stored value keeps its digits.
    case VT_R4: return FormatNumber("%.2f", static_cast<double>(v.fltVal));
    case VT_R8: return FormatNumber("%.2f", v.dblVal);
    case VT_CY:
    case VT_DECIMAL: {
        COleVariant text;
        // The OLE conversion uses the user's locale, so the decimal separator may differ from that
        // of the other number types.
        if (FAILED(VariantChangeType(&text, &v, 0, VT_BSTR)))
            return CString();
        return CString(text.bstrVal ? text.bstrVal : L"");
    }
    case VT_DATE: {
        // NaN needs its own test, because both range comparisons are false for it.
        if (std::isnan(v.date) || v.date < kMinDate || v.date > kMaxDate)
            return CString(L"Invalid DateTime");
        const COleDateTime dt(v.date);
        if (dt.GetStatus() == COleDateTime::null)
            return CString();
        if (dt.GetStatus() != COleDateTime::valid)
            return CString(L"Invalid DateTime");
        return dt.Format(0, LANG_USER_DEFAULT);
    }
    case VT_BSTR: return CString(v.bstrVal ? v.bstrVal : L"");
    case VT_BOOL: {
        // TextToVar compares against this same true text, so a label made here can be read back.
        CVizoGridCtrl* pGrid = GetOwnerList();
        if (v.boolVal)
            return pGrid ? pGrid->GetTrueText() : CString(L"True");
        return pGrid ? pGrid->GetFalseText() : CString(L"False");
    }
    default: return CString();
    }
}

// The reference points into the item's own record, or to a shared empty string when there is none.
// Copy the text if it has to outlive the next change of the label.
const CString& CVizoGridItem::GetLabel()
{
    if (m_bLabelDirty) {
        SetLabelText(FormatItem());
        m_bLabelDirty = FALSE;
    }
    static const CString s_strNone;
    return m_pSide ? m_pSide->strLabel : s_strNone;
}

void CVizoGridItem::SetLabelText(const CString& strLabel)
{
    // An empty label is the default: it makes no record.
    if (m_pSide || !strLabel.IsEmpty())
        GetSide().strLabel = strLabel;
}

// Parses the text into the type the item already has. Text that does not fit returns FALSE and
// leaves value and label as they were. Types without a case, VT_EMPTY and VT_DATE among them, are
// refused. Redrawing and notifying are left to the caller.
BOOL CVizoGridItem::TextToVar(const CString& strText)
{
    COleVariant var;
    const VARTYPE vtValue = m_value.Type();
    // The type is set by hand because the parsers write straight into the matching union member.
    var.vt = vtValue;
    bool ok = false;
    switch (vtValue) {
    case VT_I2: ok = ParseInt(strText, var.iVal); break;
    case VT_I4: ok = ParseInt(strText, var.lVal); break;
    case VT_INT: ok = ParseInt(strText, var.intVal); break;
    case VT_UI1: ok = ParseInt(strText, var.bVal); break;
    case VT_UI2: ok = ParseInt(strText, var.uiVal); break;
    case VT_UI4: ok = ParseInt(strText, var.ulVal); break;
    case VT_UINT: ok = ParseInt(strText, var.uintVal); break;
    case VT_I8: ok = ParseInt(strText, var.llVal); break;
    case VT_UI8: ok = ParseInt(strText, var.ullVal); break;
    // An empty text is 0 for the floating types.
    case VT_R4: ok = strText.IsEmpty() ? (var.fltVal = 0, true) : ParseFloat(strText, var.fltVal); break;
    case VT_R8: ok = strText.IsEmpty() ? (var.dblVal = 0, true) : ParseFloat(strText, var.dblVal); break;
    case VT_CY:
    case VT_DECIMAL: {
        // Back to empty before `var` becomes a target: conversion and assignment first clear what
        // its type says it holds, and nothing is there yet.
        var.vt = VT_EMPTY;
        COleVariant text(strText);
        ok = SUCCEEDED(VariantChangeType(&var, &text, 0, vtValue));
        break;
    }
    case VT_BSTR: {
        var.vt = VT_EMPTY;
        var = static_cast<LPCTSTR>(strText);
        ok = true;
        break;
    }
    case VT_BOOL: {
        CVizoGridCtrl* pGrid = GetOwnerList();
        const CString strTrue = pGrid ? pGrid->GetTrueText() : CString(L"True");
        // An exact, case-sensitive match: with the true text "True", "true" gives FALSE, as does
        // any other text. This case does not fail.
        var.boolVal = strText == strTrue ? VARIANT_TRUE : VARIANT_FALSE;
        ok = true;
        break;
    }
    default: var.vt = VT_EMPTY; break;
    }
    if (!ok)
        return FALSE;
    _com_check(m_value.Set(var));
    m_bLabelDirty = TRUE;
    return TRUE;
}

// Copies value, label, format settings and look. Row, column, merge and editor windows stay this
// item's own.
void CVizoGridItem::CopyFrom(const CVizoGridItem& src)
{
    _com_check(m_value.CopyFrom(src.m_value));
    SetData(src.GetData());
    SetLabelText(src.m_pSide ? src.m_pSide->strLabel : CString());
    // Label and flag travel together: a label that is up to date in the source need not be
    // formatted again here.
    m_bLabelDirty = src.m_bLabelDirty;
    if (src.ExtraPtr()) {
        Extra& x = GetExtra();
        const Extra& y = *src.ExtraPtr();
        x.strEditMask = y.strEditMask;
        x.strEditTemplate = y.strEditTemplate;
        x.strValidChars = y.strValidChars;
        x.nDropDownMinWidth = y.nDropDownMinWidth;
        x.nDropDownHeight = y.nDropDownHeight;
        x.nSpinMin = y.nSpinMin;
        x.nSpinMax = y.nSpinMax;
        x.nDataBar = y.nDataBar;
        x.nColorScale = y.nColorScale;
        x.nStateIcon = y.nStateIcon;
        x.nFormatMode = y.nFormatMode;
    } else if (ExtraPtr()) {
        // A source without the record stands for the defaults. An existing record is put back to
        // them, not freed, since it also holds this item's merge and editor pointers; where there
        // is none, none is made.
        const Extra defaults;
        SetEditMask(nullptr, nullptr, nullptr);
        ExtraPtr()->nDropDownMinWidth = defaults.nDropDownMinWidth;
        ExtraPtr()->nDropDownHeight = defaults.nDropDownHeight;
        ExtraPtr()->nSpinMin = ExtraPtr()->nSpinMax = 0;
        ExtraPtr()->nDataBar = ExtraPtr()->nColorScale = ExtraPtr()->nStateIcon = -1;
        ExtraPtr()->nFormatMode = 0;
    }
    m_bEditable = src.m_bEditable;
    m_bAllowTyping = src.m_bAllowTyping;
    m_bReadOnlyEditor = src.m_bReadOnlyEditor;
    m_dwFlags = src.m_dwFlags;
    SetBackgroundColor(src.GetBackgroundColor());
    SetTextColor(src.GetTextColor());
    m_nImage = src.m_nImage;
}

void CVizoGridItem::NotifyChanged()
{
    if (m_pRow)
        m_pRow->OnItemChanged(this, m_pRow->GetRowId(), m_nColumn);
    // Raised after the call, so a label cached while the row handles the change is rebuilt later.
    m_bLabelDirty = TRUE;
}

void CVizoGridItem::SetImage(int nImage, BOOL bRedraw)
{
    m_nImage = nImage;
    if (bRedraw)
        Redraw();
}

int CVizoGridItem::GetAlign() const
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    // Covers an item without a grid as well as the column -1 that Init sets.
    if (!pGrid || m_nColumn < 0 || m_nColumn >= pGrid->GetColumnCount())
        return 0;
    return pGrid->GetColumnsInfoConst().GetColumnAlign(m_nColumn);
}

int CVizoGridItem::GetButtonWidth() const
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    return pGrid ? pGrid->GetButtonSize() : 0;
}

void CVizoGridItem::AdjustButtonRect()
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    // With editing off there is no button, and the empty rectangle leaves nothing to hit.
    if (pGrid && !pGrid->IsEditEnabled()) {
        SetButtonRect(CRect());
        return;
    }
    CRect r = GetMergedCells() ? GetMergedRect() : GetRect();
    // With a right edge of 200 and a button 17 wide, the left edge is 200 - 17 + 3 = 186. In a
    // merged cell the button sits at the right end of the whole area.
    r.left = r.right - GetButtonWidth() + 3;
    r.top += 1;
    SetButtonRect(r);
}

void CVizoGridItem::SetButtonRect(const CRect& rect)
{
    // An empty rectangle is stored only if the record exists already, so laying out cells without
    // a button allocates nothing.
    if (ExtraPtr() || !rect.IsRectEmpty())
        GetExtra().rectButton = rect;
}

// Each cell has just its right and bottom line; the left and top ones come from its neighbours, so
// adjoining cells do not double them.
void CVizoGridItem::GetBorderFlags(BOOL& bLeft, BOOL& bTop, BOOL& bRight, BOOL& bBottom) const
{
    bLeft = bTop = FALSE;
    bRight = bBottom = TRUE;
}

// Not a position: the four members are line widths per side, here 0, 0, 1, 1.
CRect CVizoGridItem::GetGridLineWidths() const
{
    BOOL l, t, r, b;
    GetBorderFlags(l, t, r, b);
    return CRect(l ? 1 : 0, t ? 1 : 0, r ? 1 : 0, b ? 1 : 0);
}

// Swaps the item's counted reference: the old area is released and the new one gets an AddRef.
// Null takes the item out of its area.
void CVizoGridItem::SetMergedCells(CVizoGridMergedCells* pMerged)
{
    if (ExtraPtr() && ExtraPtr()->pMerged) {
        ExtraPtr()->pMerged->Release();
        ExtraPtr()->pMerged = nullptr;
    }
    if (pMerged) {
        pMerged->AddRef();
        GetExtra().pMerged = pMerged;
        // Only an item that is already in a grid can raise this, and nothing here lowers it again.
        if (CVizoGridCtrl* pGrid = GetOwnerList())
            pGrid->m_bHasMergedCells = TRUE;
    }
    m_bLabelDirty = TRUE;
}

CVizoGridMergedCells* CVizoGridItem::GetMergedCells() const
{
    return ExtraPtr() ? ExtraPtr()->pMerged : nullptr;
}

CRect CVizoGridItem::GetMergedRect() const
{
    const CVizoGridMergedCells* p = GetMergedCells();
    return p ? p->m_rect : CRect();
}

BOOL CVizoGridItem::GetMergedRange(CVizoGridRange& range) const
{
    const CVizoGridMergedCells* p = GetMergedCells();
    if (!p)
        return FALSE;
    range = CVizoGridRange(p->m_nLeft, p->m_nTop, p->m_nRight, p->m_nBottom);
    return TRUE;
}

// The main item is the one at the area's top left. The item first checks whether it is that cell
// itself, which needs no grid; otherwise the result is null when the grid or the top row cannot be
// found.
CVizoGridItem* CVizoGridItem::GetMergedMainItem() const
{
    const CVizoGridMergedCells* p = GetMergedCells();
    if (!p)
        return nullptr;
    if (m_pRow && m_pRow->GetRowId() == p->m_nTop && m_nColumn == p->m_nLeft)
        return const_cast<CVizoGridItem*>(this);
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid)
        return nullptr;
    CVizoGridRow* pTop = pGrid->GetRow(p->m_nTop);
    return pTop ? pTop->GetItem(p->m_nLeft) : nullptr;
}

int CVizoGridItem::HitTest(CPoint pt) const
{
    CRect r = GetMergedCells() ? GetMergedRect() : GetRect();
    // PtInRect leaves out the right edge, so the extra pixel makes that column count as part of
    // the cell.
    r.right += 1;
    if (!r.PtInRect(pt))
        return -1;
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (pGrid) {
        const CVizoGridColumnsInfo& cols = pGrid->GetColumnsInfoConst();
        // Once scrolled, an ordinary cell can lie beneath the frozen columns. With the list at 0
        // and 80 frozen pixels, a point at x = 50 belongs to a frozen column, so other cells
        // refuse it.
        if (pGrid->GetHScrollPos() > 0 && cols.GetFrozenWidth() > 0 &&
            pt.x < pGrid->GetListRect().left + cols.GetFrozenWidth() && !cols.IsFrozenColumn(m_nColumn))
            return -1;
        // The grid has the last word and can still turn the hit down.
        if (!pGrid->OnHitTestItem(pt, const_cast<CVizoGridItem*>(this), r))
            return -1;
    }
    return CVizoGridCtrl::AreaItem;
}

void CVizoGridItem::Redraw()
{
    CVizoGridCtrl* pGrid = GetOwnerList();
    if (!pGrid || !pGrid->GetSafeHwnd() || GetRect().IsRectEmpty())
        return;
    pGrid->InvalidateRect(GetRect());
    // The area is invalidated in either case. While m_bHoldRedraw is set the immediate paint is
    // left out, so many changes can share one later paint.
    if (!pGrid->m_bHoldRedraw)
        pGrid->UpdateWindow();
}
