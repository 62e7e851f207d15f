// Tree map and tag cloud descriptions.
#include "VizoVisualInfoTreeMap.h"

#include "VizoGlobalData.h"
#include "VizoTagManager.h"
#include "VizoVisualInfoItems.h"

#include <utility>

using TM = CVizoTagManager;

namespace {

// The toolkit's regular font, its height times nScale, centred both ways.
void MakeRegularFormat(CVizoTextFormat& tf, int nScale, float fFallback)
{
    LOGFONTW lf{};
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf)) {
        // Multiplying keeps the sign of lfHeight, so a negative character height stays one: -12
        // with nScale 2 becomes -24.
        lf.lfHeight *= nScale;
        tf.CreateFromLogFont(lf);
    } else {
        // nScale isn't applied here, so callers pass a fallback size that already includes it: 9
        // for scale 1, 18 for scale 2.
        tf.Create(_T("Sans"), fFallback);
    }
    tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
    tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
}

} // namespace

// ---------------------------------------------------------------- tree map items

void CVizoVisualInfo::XTreeMapData::ToTag(CString& strTag) const
{
    // NAME is the key CreateFromTag reads back to choose a class; an item written without it
    // couldn't be loaded again. Both derived ToTag methods therefore call this before adding their
    // own fields.
    TM::WriteItem(strTag, TM::WriteTag(_T("NAME"), m_strName));
}

// The strings must match the ones the derived constructors pass to the base class, and a new item
// type needs its own branch here. The caller owns the result, which is nullptr for an unknown
// name.
CVizoVisualInfo::XTreeMapData* CVizoVisualInfo::XTreeMapData::CreateFromName(const CString& strName)
{
    if (strName == _T("TreeMapNode"))
        return new XTreeMapNode;
    if (strName == _T("TreeMapGroup"))
        return new XTreeMapGroup;
    return nullptr;
}

CVizoVisualInfo::XTreeMapData* CVizoVisualInfo::XTreeMapData::CreateFromTag(const CString& strTag)
{
    // An item read on its own counts as a direct child of a root, and the root is level 0.
    return CreateFromTag(strTag, 1);
}

CVizoVisualInfo::XTreeMapData* CVizoVisualInfo::XTreeMapData::CreateFromTag(const CString& strTag, int nDepth)
{
    CString strName;
    {
        // NAME is looked up with a short-lived reader, and the item's FromTag parses strTag again
        // with its own. The block ends this reader before any children are parsed, so nested
        // levels don't each keep one alive.
        TM tm(strTag);
        if (!tm.ReadTag(_T("NAME"), strName) || strName.IsEmpty())
            return nullptr;
    }
    XTreeMapData* pData = CreateFromName(strName);
    // A group has to be found by cast, because its two-argument FromTag isn't virtual and the
    // one-argument override restarts at depth 0, which would defeat the nesting limit. For an
    // unknown name the cast of nullptr gives nullptr, both branches are skipped and nullptr is
    // returned.
    if (auto* pGroup = dynamic_cast<XTreeMapGroup*>(pData))
        pGroup->FromTag(strTag, nDepth);
    else if (pData != nullptr)
        pData->FromTag(strTag);
    return pData;
}

BOOL CVizoVisualInfo::XTreeMapNode::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(_T("VALUE"), m_dblValue);
    tm.ReadString(_T("LABEL"), m_strLabel);
    return TRUE;
}

void CVizoVisualInfo::XTreeMapNode::ToTag(CString& strTag) const
{
    XTreeMapData::ToTag(strTag);
    // The last argument equals the member's initial value in the header, as do the 1.0 of the
    // group margins and the 1 of the layout type. Keep each pair in step.
    TM::WriteItem(strTag, TM::WriteDouble(_T("VALUE"), m_dblValue, 0.0));
    TM::WriteItem(strTag, TM::WriteString(_T("LABEL"), m_strLabel));
}

CVizoVisualInfo::XTreeMapGroup::XTreeMapGroup() : XTreeMapData(_T("TreeMapGroup"))
{
    MakeRegularFormat(m_textFormat, 1, 9.0f);
    m_textFormat.SetClipText(TRUE);
}

CVizoVisualInfo::XTreeMapGroup::~XTreeMapGroup()
{
    // Deleting a subgroup runs this destructor again, so the whole subtree goes. A null entry is
    // harmless here, and ToTag skips it too.
    for (XTreeMapData* p : m_arNodes)
        delete p;
}

BOOL CVizoVisualInfo::XTreeMapGroup::FromTag(const CString& strTag, int nDepth)
{
    TM tm(strTag);
    CString strNodes;
    // NODES is extracted before the group's own fields are read, because children use the same tag
    // names, such as LABEL and FILL_BRUSH. The extraction also stands before the depth test, so it
    // happens even at the limit: groups at levels 0 to kMaxNesting - 1 keep their children, while
    // one at kMaxNesting loads only its own fields.
    if (tm.ExtractTag(_T("NODES"), strNodes) && nDepth < kMaxNesting) {
        TM tmList(std::move(strNodes));
        CString strNode;
        while (tmList.ExtractListItem(_T("NODE"), strNode)) {
            // An entry with a missing or unknown name yields nullptr and is skipped; the loop goes
            // on with the next one.
            if (XTreeMapData* pNode = XTreeMapData::CreateFromTag(strNode, nDepth + 1))
                m_arNodes.push_back(pNode);
        }
    }
    tm.ReadString(_T("LABEL"), m_strLabel);
    tm.ReadDouble(_T("MARGIN_HORZ"), m_dblMarginHorz);
    tm.ReadDouble(_T("MARGIN_VERT"), m_dblMarginVert);
    tm.ReadTextFormat(_T("TEXTFORMAT"), m_textFormat);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadBrush(_T("TEXT_BRUSH"), m_brText);
    return TRUE;
}

void CVizoVisualInfo::XTreeMapGroup::ToTag(CString& strTag) const
{
    XTreeMapData::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteString(_T("LABEL"), m_strLabel));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_HORZ"), m_dblMarginHorz, 1.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_VERT"), m_dblMarginVert, 1.0));
    TM::WriteItem(strTag, TM::WriteTextFormat(_T("TEXTFORMAT"), m_textFormat));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill));
    TM::WriteItem(strTag, TM::WriteBrush(_T("TEXT_BRUSH"), m_brText));
    CString strNodes;
    for (const XTreeMapData* pNode : m_arNodes) {
        if (pNode == nullptr)
            continue;
        // Declared inside the loop because ToTag appends to the string it gets; a shared one would
        // repeat the earlier siblings in every later NODE.
        CString strNode;
        pNode->ToTag(strNode);
        WriteBlock(strNodes, _T("NODE"), strNode);
    }
    WriteBlock(strTag, _T("NODES"), strNodes);
}

BOOL CVizoVisualInfo::XElementTreeMap::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strRoot;
    // The tree is taken out first, so the base FromTag below works on the text that remains. The
    // root is always a group, so its NAME isn't checked.
    if (tm.ExtractTag(_T("ROOT"), strRoot))
        m_Root.FromTag(strRoot, 0);
    // 1 is the fallback and 0 to 1 the accepted range.
    m_nLayoutType = ReadIntRange(tm, _T("LAYOUT_TYPE"), 1, 0, 1);
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementTreeMap::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteInt(_T("LAYOUT_TYPE"), m_nLayoutType, 1));
    CString strRoot;
    m_Root.ToTag(strRoot);
    WriteBlock(strTag, _T("ROOT"), strRoot);
}

// ---------------------------------------------------------------- tag cloud

BOOL CVizoVisualInfo::XTagCloudData::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(_T("VALUE"), m_dblValue);
    tm.ReadString(_T("LABEL"), m_strLabel);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    // The tag name says brush, but the value is a colour here; a tree map group reads TEXT_BRUSH
    // as a real brush.
    tm.ReadColor(_T("TEXT_BRUSH"), m_clrText);
    tm.ReadColor(_T("TEXT_HIGHLIGHTED_BRUSH"), m_clrTextHighlighted);
    tm.ReadColor(_T("FILL_OUTLINE"), m_clrFillOutline);
    return TRUE;
}

void CVizoVisualInfo::XTagCloudData::ToTag(CString& strTag) const
{
    // Alpha is 0, so this differs from opaque black (0, 0, 0, 1), which remains a colour of its
    // own.
    const CVizoColor clrEmpty(0.0, 0.0, 0.0, 0.0);
    TM::WriteItem(strTag, TM::WriteDouble(_T("VALUE"), m_dblValue, 0.0));
    TM::WriteItem(strTag, TM::WriteString(_T("LABEL"), m_strLabel));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill));
    TM::WriteItem(strTag, TM::WriteColor(_T("TEXT_BRUSH"), m_clrText, clrEmpty));
    TM::WriteItem(strTag, TM::WriteColor(_T("TEXT_HIGHLIGHTED_BRUSH"), m_clrTextHighlighted, clrEmpty));
    TM::WriteItem(strTag, TM::WriteColor(_T("FILL_OUTLINE"), m_clrFillOutline, clrEmpty));
}

namespace {

// The constructor and ToTag both use these two constants, so the colours a new element starts with
// and the defaults given to the writer can't drift apart.
const CVizoColor kCloudText(0.0, 0.0, 0.0, 1.0);
// Channels run from 0 to 1, so byte values are divided by 255: 70, 130 and 180 become about 0.27,
// 0.51 and 0.71.
const CVizoColor kCloudHighlighted(70.0 / 255.0, 130.0 / 255.0, 180.0 / 255.0, 1.0);

} // namespace

CVizoVisualInfo::XElementTagCloud::XElementTagCloud()
    : XElement(_T("TagCloud")), m_brFill(CVizoColor(1.0, 1.0, 1.0, 1.0)), m_clrText(kCloudText),
      m_clrTextHighlighted(kCloudHighlighted)
{
    // Twice the regular font; the fallback of 18 is likewise twice the 9 used for tree map groups.
    MakeRegularFormat(m_textFormat, 2, 18.0f);
}

CVizoVisualInfo::XElementTagCloud::~XElementTagCloud()
{
    for (XTagCloudData* p : m_arDataObjects)
        delete p;
}

BOOL CVizoVisualInfo::XElementTagCloud::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Data objects come first because they use FILL_BRUSH, TEXT_BRUSH and TEXT_HIGHLIGHTED_BRUSH
    // too, the same names the element reads for itself below.
    VizoVisualInfoItems::Read(tm, _T("DATA_OBJECTS"), _T("DATA_OBJECT"), m_arDataObjects);
    m_nSortOrder = ReadIntRange(tm, _T("SORT_ORDER"), 0, 0, 2);
    tm.ReadBool(_T("SORT_DESCENDING"), m_bDescending);
    tm.ReadInt(_T("MAX_WEIGHT"), m_nMaxWeight);
    tm.ReadDouble(_T("FONT_SIZE_STEP"), m_dblFontSizeStep);
    tm.ReadDouble(_T("MARGIN_HORZ"), m_dblMarginHorz);
    tm.ReadDouble(_T("MARGIN_VERT"), m_dblMarginVert);
    tm.ReadTextFormat(_T("TEXTFORMAT"), m_textFormat);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadColor(_T("TEXT_BRUSH"), m_clrText);
    tm.ReadColor(_T("TEXT_HIGHLIGHTED_BRUSH"), m_clrTextHighlighted);
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementTagCloud::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteInt(_T("SORT_ORDER"), m_nSortOrder, 0));
    TM::WriteItem(strTag, TM::WriteBool(_T("SORT_DESCENDING"), m_bDescending, FALSE));
    TM::WriteItem(strTag, TM::WriteInt(_T("MAX_WEIGHT"), m_nMaxWeight, 5));
    TM::WriteItem(strTag, TM::WriteDouble(_T("FONT_SIZE_STEP"), m_dblFontSizeStep, 0.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_HORZ"), m_dblMarginHorz, 5.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_VERT"), m_dblMarginVert, 5.0));
    TM::WriteItem(strTag, TM::WriteTextFormat(_T("TEXTFORMAT"), m_textFormat));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill, TRUE));
    TM::WriteItem(strTag, TM::WriteColor(_T("TEXT_BRUSH"), m_clrText, kCloudText));
    TM::WriteItem(strTag, TM::WriteColor(_T("TEXT_HIGHLIGHTED_BRUSH"), m_clrTextHighlighted, kCloudHighlighted));
    // Written last although read first: the reader finds tags by name, not by position.
    VizoVisualInfoItems::Write(strTag, _T("DATA_OBJECTS"), _T("DATA_OBJECT"), m_arDataObjects);
}
