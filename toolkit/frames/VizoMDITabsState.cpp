/*
 * Reads, writes and compares a saved MDI layout as a stream of ints, strings and optional state
 * objects. The stream starts with eight tab options and six layout values; BlockKind then derives
 * from the flags which block follows: one tab strip, a counted list of strips or a counted list of
 * plain window placements. Nothing in the stream names its fields, so Read and Write must go
 * through them in the same order. SameAs compares the fields the stream carries, with state
 * objects compared by class only.
 */
#include "VizoMDITabsState.h"

#include "Archive.h"
#include "Exception.h"
#include "Object.h"

namespace {

// Smallest encodings, for bounding counts by the bytes left: an empty
// string is one length byte; a tab record is name, has-object flag, label,
// splitter, colour and pane id; a plain record name, flag, 10 placement
// ints, show command, active and pane id; an empty tabs block count,
// active, flag, auto-colour flag, colour count, menu, base option, border
// and 16 bytes of rectangle.
constexpr ULONGLONG kMinTabRecord = 1 + 4 + 1 + 4 + 4 + 4;
constexpr ULONGLONG kMinPlainRecord = 1 + 4 + 4 * 10 + 4 + 4 + 4;
// Eight ints of 4 bytes and a 16-byte rectangle make 48, which is what MdiStateReadStrip consumes
// for a strip without tabs or colours.
constexpr ULONGLONG kMinStrip = 4 * 8 + 16;

int MdiStateReadInt(CArchive& ar)
{
    int n = 0;
    ar >> n;
    return n;
}

// A negative count is refused before the cast, which would turn -1 into a huge unsigned number.
// With 100 bytes left and 48-byte groups a count of 2 can pass and 3 cannot, so a damaged count
// never reaches resize.
int MdiStateReadCount(CArchive& ar, ULONGLONG cbMinItem)
{
    const int n = MdiStateReadInt(ar);
    if (n < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(n), cbMinItem);
    return n;
}

void MdiStateReadDoc(CArchive& ar, CVizoMDITabsState::Doc& doc, const CRuntimeClass* pClass)
{
    ar >> doc.m_strName;
    // Only the value 1 announces an object. With any other value the document keeps its name and
    // has no state.
    if (MdiStateReadInt(ar) != 1)
        return;
    const size_t nMark = ar.GetLoadMark();
    CObject* pObj = ar.ReadObject(pClass);
    // The record owns the object from here: a later reference to it in the
    // stream is an error, never a second owner.
    ar.ForgetLoadedSince(nMark);
    doc.m_pState.reset(pObj);
}

void MdiStateWriteDoc(CArchive& ar, const CVizoMDITabsState::Doc& doc)
{
    ar << doc.m_strName;
    ar << (doc.m_pState ? 1 : 0);
    if (doc.m_pState)
        ar.WriteObject(doc.m_pState.get());
}

void MdiStateReadRect(CArchive& ar, CRect& rect)
{
    // Each value is read in a statement of its own, because the order in which function arguments
    // are evaluated is not fixed and the edges could be swapped.
    const int l = MdiStateReadInt(ar);
    const int t = MdiStateReadInt(ar);
    const int r = MdiStateReadInt(ar);
    const int b = MdiStateReadInt(ar);
    rect.SetRect(l, t, r, b);
}

void MdiStateWriteRect(CArchive& ar, const CRect& rect)
{
    ar << static_cast<int>(rect.left) << static_cast<int>(rect.top) << static_cast<int>(rect.right)
       << static_cast<int>(rect.bottom);
}

void MdiStateReadStrip(CArchive& ar, CVizoMDITabsState::Strip& s, BOOL bPaneIds, const CRuntimeClass* pClass)
{
    // The count comes first, but the active index and the group flag stand between it and the
    // tabs, just as MdiStateWriteStrip puts them.
    const int nCount = MdiStateReadCount(ar, kMinTabRecord);
    s.m_nActiveTab = MdiStateReadInt(ar);
    s.m_bActiveInGroup = MdiStateReadInt(ar);
    s.m_tabs.resize(static_cast<size_t>(nCount));
    for (CVizoMDITabsState::Tab& t : s.m_tabs) {
        MdiStateReadDoc(ar, t.m_doc, pClass);
        ar >> t.m_strLabel;
        t.m_nSplitterStyle = MdiStateReadInt(ar);
        t.m_clrBk = MdiStateReadInt(ar);
        // Older data holds no int here; reading one would shift every field after it. Such tabs
        // get -1, the default.
        t.m_nPaneId = bPaneIds ? MdiStateReadInt(ar) : -1;
    }
    s.m_bAutoColor = MdiStateReadInt(ar);
    const int nColors = MdiStateReadCount(ar, 4);
    s.m_autoColors.resize(static_cast<size_t>(nColors));
    for (int& c : s.m_autoColors)
        c = MdiStateReadInt(ar);
    s.m_bDocumentsMenu = MdiStateReadInt(ar);
    s.m_nTabBaseOption = MdiStateReadInt(ar);
    s.m_nTabBorderSize = MdiStateReadInt(ar);
    MdiStateReadRect(ar, s.m_rectWindow);
}

void MdiStateWriteStrip(CArchive& ar, const CVizoMDITabsState::Strip& s)
{
    ar << static_cast<int>(s.m_tabs.size()) << s.m_nActiveTab << s.m_bActiveInGroup;
    for (const CVizoMDITabsState::Tab& t : s.m_tabs) {
        MdiStateWriteDoc(ar, t.m_doc);
        ar << t.m_strLabel << t.m_nSplitterStyle << t.m_clrBk << t.m_nPaneId;
    }
    ar << s.m_bAutoColor << static_cast<int>(s.m_autoColors.size());
    for (int c : s.m_autoColors)
        ar << c;
    ar << s.m_bDocumentsMenu << s.m_nTabBaseOption << s.m_nTabBorderSize;
    MdiStateWriteRect(ar, s.m_rectWindow);
}

bool MdiStateSameDoc(const CVizoMDITabsState::Doc& a, const CVizoMDITabsState::Doc& b)
{
    // The negations turn both pointers into truth values, so a document with a state object never
    // equals one without.
    if (a.m_strName != b.m_strName || !a.m_pState != !b.m_pState)
        return false;
    return !a.m_pState || a.m_pState->GetRuntimeClass() == b.m_pState->GetRuntimeClass();
}

// The options in their stored order.
constexpr int kMdiStoredOptions[8] = {0, 1, 4, 3, 6, 7, 9, 10};

} // namespace

CVizoMDITabsState::Block CVizoMDITabsState::BlockKind(BOOL bRibbonTabs) const
{
    if (bRibbonTabs)
        return Block::RibbonTabs;
    // This test comes before the one for groups, so a record with both flags set is treated as a
    // single strip.
    if (m_bMDITabs)
        return Block::MDITabs;
    if (m_bTabGroups)
        return Block::Groups;
    return Block::Plain;
}

void CVizoMDITabsState::Read(CArchive& ar, BOOL bRibbonTabs, int nDataVersion, const CRuntimeClass* pStateClass)
{
    // Read into a fresh record: a throw leaves this one untouched.
    CVizoMDITabsState s;
    // The stream carries eight of the nineteen options. The other eleven keep the values this
    // record has now, since the copy is made before the stored ones are set.
    s.m_options = m_options;
    for (int nOption : kMdiStoredOptions)
        s.m_options.Set(nOption, MdiStateReadInt(ar));
    s.m_bMDITabs = MdiStateReadInt(ar);
    s.m_bTabGroups = MdiStateReadInt(ar);
    s.m_bTabsVisible = MdiStateReadInt(ar);
    s.m_nOrientation = MdiStateReadInt(ar);
    s.m_nMinGroupSize = MdiStateReadInt(ar);
    s.m_nDropBand = MdiStateReadInt(ar);

    const BOOL bPaneIds = nDataVersion >= kPaneIdVersion;
    // BlockKind is asked on s, whose flags have just been read. The flags of this record still
    // describe the old layout.
    switch (s.BlockKind(bRibbonTabs)) {
    case Block::RibbonTabs:
    case Block::MDITabs:
        s.m_strips.resize(1);
        MdiStateReadStrip(ar, s.m_strips[0], bPaneIds, pStateClass);
        break;
    case Block::Groups: {
        const int nGroups = MdiStateReadCount(ar, kMinStrip);
        s.m_strips.resize(static_cast<size_t>(nGroups));
        for (Strip& strip : s.m_strips)
            MdiStateReadStrip(ar, strip, bPaneIds, pStateClass);
        break;
    }
    case Block::Plain: {
        const int nCount = MdiStateReadCount(ar, kMinPlainRecord);
        s.m_plain.resize(static_cast<size_t>(nCount));
        for (PlainDoc& d : s.m_plain) {
            MdiStateReadDoc(ar, d.m_doc, pStateClass);
            d.m_nFlags = MdiStateReadInt(ar);
            d.m_nLength = MdiStateReadInt(ar);
            // The maximized point precedes the minimized one in the stream, though the fields are
            // declared the other way round.
            const int xMax = MdiStateReadInt(ar);
            const int yMax = MdiStateReadInt(ar);
            const int xMin = MdiStateReadInt(ar);
            const int yMin = MdiStateReadInt(ar);
            d.m_ptMax = CPoint(xMax, yMax);
            d.m_ptMin = CPoint(xMin, yMin);
            MdiStateReadRect(ar, d.m_rectNormal);
            d.m_nShowCmd = MdiStateReadInt(ar);
            d.m_bActive = MdiStateReadInt(ar);
            d.m_nPaneId = bPaneIds ? MdiStateReadInt(ar) : -1;
        }
        break;
    }
    }
    *this = std::move(s);
}

void CVizoMDITabsState::Write(CArchive& ar, BOOL bRibbonTabs) const
{
    for (int nOption : kMdiStoredOptions)
        ar << m_options.Get(nOption);
    ar << m_bMDITabs << m_bTabGroups << m_bTabsVisible << m_nOrientation << m_nMinGroupSize << m_nDropBand;
    switch (BlockKind(bRibbonTabs)) {
    case Block::RibbonTabs:
    case Block::MDITabs:
        // A record without strips still writes one default strip, because Read takes exactly one
        // here without looking for a count.
        MdiStateWriteStrip(ar, m_strips.empty() ? Strip() : m_strips[0]);
        break;
    case Block::Groups:
        ar << static_cast<int>(m_strips.size());
        for (const Strip& strip : m_strips)
            MdiStateWriteStrip(ar, strip);
        break;
    case Block::Plain:
        ar << static_cast<int>(m_plain.size());
        for (const PlainDoc& d : m_plain) {
            MdiStateWriteDoc(ar, d.m_doc);
            // Flags, length, the two points and the rectangle are the ten placement ints. The pane
            // id is written regardless of version, so the data must be read back with a version of
            // at least kPaneIdVersion.
            ar << d.m_nFlags << d.m_nLength << static_cast<int>(d.m_ptMax.x) << static_cast<int>(d.m_ptMax.y)
               << static_cast<int>(d.m_ptMin.x) << static_cast<int>(d.m_ptMin.y);
            MdiStateWriteRect(ar, d.m_rectNormal);
            ar << d.m_nShowCmd << d.m_bActive << d.m_nPaneId;
        }
        break;
    }
}

bool CVizoMDITabsState::SameAs(const CVizoMDITabsState& o) const
{
    // Options outside the stored eight are ignored: two records that differ only in option 12
    // count as equal.
    for (int nOption : kMdiStoredOptions)
        if (m_options.Get(nOption) != o.m_options.Get(nOption))
            return false;
    if (m_bMDITabs != o.m_bMDITabs || m_bTabGroups != o.m_bTabGroups || m_bTabsVisible != o.m_bTabsVisible ||
        m_nOrientation != o.m_nOrientation || m_nMinGroupSize != o.m_nMinGroupSize || m_nDropBand != o.m_nDropBand)
        return false;
    // Equal sizes are settled first, so the loops below can use one index for both records.
    if (m_strips.size() != o.m_strips.size() || m_plain.size() != o.m_plain.size())
        return false;
    for (size_t i = 0; i < m_strips.size(); ++i) {
        const Strip& a = m_strips[i];
        const Strip& b = o.m_strips[i];
        if (a.m_nActiveTab != b.m_nActiveTab || a.m_bActiveInGroup != b.m_bActiveInGroup ||
            a.m_bAutoColor != b.m_bAutoColor || a.m_autoColors != b.m_autoColors ||
            a.m_bDocumentsMenu != b.m_bDocumentsMenu || a.m_nTabBaseOption != b.m_nTabBaseOption ||
            a.m_nTabBorderSize != b.m_nTabBorderSize || a.m_rectWindow != b.m_rectWindow ||
            a.m_tabs.size() != b.m_tabs.size())
            return false;
        for (size_t t = 0; t < a.m_tabs.size(); ++t) {
            const Tab& x = a.m_tabs[t];
            const Tab& y = b.m_tabs[t];
            if (!MdiStateSameDoc(x.m_doc, y.m_doc) || x.m_strLabel != y.m_strLabel ||
                x.m_nSplitterStyle != y.m_nSplitterStyle || x.m_clrBk != y.m_clrBk || x.m_nPaneId != y.m_nPaneId)
                return false;
        }
    }
    for (size_t i = 0; i < m_plain.size(); ++i) {
        const PlainDoc& a = m_plain[i];
        const PlainDoc& b = o.m_plain[i];
        if (!MdiStateSameDoc(a.m_doc, b.m_doc) || a.m_nFlags != b.m_nFlags || a.m_nLength != b.m_nLength ||
            a.m_ptMin != b.m_ptMin || a.m_ptMax != b.m_ptMax || a.m_rectNormal != b.m_rectNormal ||
            a.m_nShowCmd != b.m_nShowCmd || a.m_bActive != b.m_bActive || a.m_nPaneId != b.m_nPaneId)
            return false;
    }
    return true;
}
