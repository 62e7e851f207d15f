// Bodies of rows and items in the grid's private clipboard format. The
// archive checks lengths and counts; the readers here check what only they
// know (flag values, list counts before allocating).
#include "VizoGridColorItem.h"
#include "VizoGridItem.h"
#include "VizoGridItemKinds.h"
#include "VizoGridRow.h"

#include "Archive.h"
#include "ComError.h"
#include "VizoWorkspace.h"

namespace {

// The line count is stored only by workspaces whose data is newer than this.
constexpr int kLineCountDataVersion = 0x18000;

// Writer and reader both ask this, so they agree on the row layout only while the workspace's data
// version is on the same side of the limit. Exactly 0x18000 still leaves the count out, and so
// does a null workspace.
BOOL StoresLineCount()
{
    return g_pWorkspace != nullptr && g_pWorkspace->GetDataVersion() > kLineCountDataVersion;
}

// Replaces the contents of out. A negative count is refused before the cast, which would turn -1
// into the largest ULONGLONG, and CheckCount must run before reserve so that a damaged count
// cannot ask for a huge allocation.
void ReadStrings(CArchive& ar, std::vector<CString>& out)
{
    int n = 0;
    ar >> n;
    if (n < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(n), 1); // a string takes at least its length byte
    out.clear();
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        CString s;
        ar >> s;
        out.push_back(s);
    }
}

} // namespace

// ---- rows ----

void CVizoGridRow::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteToArchive(ar);
    else if (!ReadFromArchive(ar))
        AfxThrowArchiveException(CArchiveException::badSchema);
}

void CVizoGridRow::WriteToArchive(CArchive& ar)
{
    // The field order is the format: ReadFromArchive must take the same fields in the same
    // sequence. The row data is widened to 64 bits so that the layout does not depend on the
    // pointer size.
    ar << static_cast<ULONGLONG>(m_dwData) << static_cast<int>(m_bGroup) << m_nState1 << m_nState2
       << static_cast<DWORD>(m_dwFlags);
    if (StoresLineCount())
        ar << m_nLines;
}

// Reads all fields into locals first, so a refused or skipped body leaves the row as it was. With
// bSkip the bytes are still consumed and the line count still checked.
BOOL CVizoGridRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    ULONGLONG data = 0;
    int nSubItems = 0, nState1 = 0, nState2 = 0;
    DWORD dwFlags = 0;
    ar >> data >> nSubItems >> nState1 >> nState2 >> dwFlags;
    int nLines = 1;
    if (StoresLineCount())
        ar >> nLines;
    if (nLines < 1 || nLines > 0xFFFF)
        return FALSE;
    if (bSkip)
        return TRUE;
    m_dwData = static_cast<DWORD_PTR>(data);
    m_bGroup = nSubItems != 0;
    m_nState1 = nState1;
    m_nState2 = nState2;
    m_dwFlags = dwFlags;
    m_nLines = nLines;
    return TRUE;
}

void CVizoGridCaptionRow::WriteToArchive(CArchive& ar)
{
    CVizoGridRow::WriteToArchive(ar);
    ar << m_strCaption;
}

BOOL CVizoGridCaptionRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    // The caption is read even when the base refuses the row or bSkip is set: the base has
    // consumed its own fields by then, and an unread caption would be taken for whatever follows.
    const BOOL bResult = CVizoGridRow::ReadFromArchive(ar, bSkip);
    CString strCaption;
    ar >> strCaption;
    if (bResult && !bSkip)
        m_strCaption = strCaption;
    return bResult;
}

// ---- items ----

void CVizoGridItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteToArchive(ar);
    else if (!ReadFromArchive(ar))
        AfxThrowArchiveException(CArchiveException::badSchema);
}

void CVizoGridItem::WriteToArchive(CArchive& ar)
{
    {
        // A packed text goes out as a BSTR without the item keeping one.
        COleVariant value;
        _com_check(m_value.CopyTo(value));
        ar << value;
    }
    ar << static_cast<ULONGLONG>(GetData());
    ar << GetEditMask() << GetEditTemplate() << GetValidChars();
    const int nOptions = GetOptionCount();
    ar << nOptions;
    for (int i = 0; i < nOptions; ++i)
        ar << GetOption(i);
    // The data list has its own count because it may be shorter or longer than the option list; an
    // item without extra data writes 0 here.
    const int nData = ExtraPtr() ? static_cast<int>(ExtraPtr()->arOptionData.size()) : 0;
    ar << nData;
    for (int i = 0; i < nData; ++i)
        ar << static_cast<ULONGLONG>(ExtraPtr()->arOptionData[static_cast<size_t>(i)]);
    int nSpinMin = 0, nSpinMax = 0;
    GetSpinRange(nSpinMin, nSpinMax);
    ar << GetDropDownMinWidth() << GetDropDownHeight() << static_cast<int>(m_bEditable)
       << static_cast<int>(m_bAllowTyping) << static_cast<DWORD>(m_dwFlags) << nSpinMin << nSpinMax
       << static_cast<DWORD>(GetBackgroundColor()) << static_cast<DWORD>(GetTextColor()) << m_nImage;
}

// Takes the fields in the order WriteToArchive puts them, all into locals. The item is untouched
// until the whole body has been read, so a failure while reading does not leave it half changed.
BOOL CVizoGridItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    COleVariant value;
    ar >> value; // refuses pointer, array and by-reference types
    ULONGLONG data = 0;
    ar >> data;
    CString strMask, strTemplate, strValid;
    ar >> strMask >> strTemplate >> strValid;
    std::vector<CString> options;
    ReadStrings(ar, options);
    int nData = 0;
    ar >> nData;
    if (nData < 0)
        return FALSE;
    // Each entry takes eight bytes, so a count of 3 needs 24 bytes, checked before room is
    // reserved.
    ar.CheckCount(static_cast<ULONGLONG>(nData), sizeof(ULONGLONG));
    std::vector<DWORD_PTR> optionData;
    optionData.reserve(static_cast<size_t>(nData));
    for (int i = 0; i < nData; ++i) {
        ULONGLONG v = 0;
        ar >> v;
        optionData.push_back(static_cast<DWORD_PTR>(v));
    }
    int nMinWidth = 0, nHeight = 0, nEditable = 0, nTyping = 0, nSpinMin = 0, nSpinMax = 0, nImage = 0;
    DWORD dwFlags = 0, clrBack = 0, clrText = 0;
    ar >> nMinWidth >> nHeight >> nEditable >> nTyping >> dwFlags >> nSpinMin >> nSpinMax >> clrBack >> clrText >> nImage;
    if (bSkip)
        return TRUE;
    _com_check(m_value.Set(value));
    SetData(static_cast<DWORD_PTR>(data));
    // Three empty strings are still set when the item already has extra data, to replace an
    // earlier mask; a plain item skips the call.
    if (!strMask.IsEmpty() || !strTemplate.IsEmpty() || !strValid.IsEmpty() || ExtraPtr())
        SetEditMask(strMask, strTemplate, strValid);
    RemoveAllOptions();
    // Pairs options with data by index: with three options and two data entries, the third option
    // gets 0.
    for (size_t i = 0; i < options.size(); ++i)
        AddOption(options[i], i < optionData.size() ? optionData[i] : 0);
    // Data beyond the last option has no AddOption call to carry it, so it is stored here. A width
    // of 50, a height of 400 and a spin range of 0 to 0 need no extra record, but if one exists by
    // now its fields are overwritten so that old settings do not stay behind.
    if (optionData.size() > options.size() || nMinWidth != 50 || nHeight != 400 || nSpinMin != 0 || nSpinMax != 0 || ExtraPtr()) {
        Extra& x = GetExtra();
        x.arOptionData = optionData;
        x.nDropDownMinWidth = nMinWidth;
        x.nDropDownHeight = nHeight;
        x.nSpinMin = nSpinMin;
        x.nSpinMax = nSpinMax;
    }
    m_bEditable = nEditable != 0;
    m_bAllowTyping = nTyping != 0;
    m_dwFlags = dwFlags;
    SetBackgroundColor(clrBack);
    SetTextColor(clrText);
    m_nImage = nImage;
    m_bLabelDirty = TRUE;
    return TRUE;
}

void CVizoGridCheckItem::WriteToArchive(CArchive& ar)
{
    CVizoGridItem::WriteToArchive(ar);
    ar << m_strCaption << static_cast<int>(m_bThreeState);
}

BOOL CVizoGridCheckItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    const BOOL bResult = CVizoGridItem::ReadFromArchive(ar, bSkip);
    CString strCaption;
    int nThreeState = 0;
    ar >> strCaption >> nThreeState;
    if (bResult && !bSkip) {
        m_strCaption = strCaption;
        m_bThreeState = nThreeState != 0;
    }
    return bResult;
}

void CVizoGridDateTimeItem::WriteToArchive(CArchive& ar)
{
    CVizoGridItem::WriteToArchive(ar);
    ar << static_cast<DWORD>(m_dwDateTimeFlags);
}

BOOL CVizoGridDateTimeItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    const BOOL bResult = CVizoGridItem::ReadFromArchive(ar, bSkip);
    DWORD dwFlags = 0;
    ar >> dwFlags;
    if (bResult && !bSkip)
        SetDateTimeFlags(dwFlags);
    return bResult;
}

// The palette is not stored; the item keeps the one it was made with. The
// automatic colour and the other-colours target have no field of their own
// here and are written as their defaults.
void CVizoGridColorItem::WriteToArchive(CArchive& ar)
{
    CVizoGridItem::WriteToArchive(ar);
    ar << static_cast<DWORD>(m_clrColor) << static_cast<DWORD>(-1) << m_strAutoColor << 0 << m_strOtherColor
       << m_nColumnsNumber;
}

BOOL CVizoGridColorItem::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    const BOOL bResult = CVizoGridItem::ReadFromArchive(ar, bSkip);
    DWORD clr = 0, clrAuto = 0;
    CString strAuto, strOther;
    int nTarget = 0, nColumns = 0;
    // clrAuto and nTarget are read only to keep the fields after them aligned; their values are
    // dropped.
    ar >> clr >> clrAuto >> strAuto >> nTarget >> strOther >> nColumns;
    if (bResult && !bSkip) {
        m_clrColor = clr;
        m_strAutoColor = strAuto;
        m_strOtherColor = strOther;
        // Only 1 to 64 columns are taken over. With 0 or 65 the item keeps the number it had, and
        // the other fields are still loaded.
        m_nColumnsNumber = nColumns > 0 && nColumns <= 64 ? nColumns : m_nColumnsNumber;
        m_bLabelDirty = TRUE;
    }
    return bResult;
}
