// Diagram element descriptions.
#include "VizoVisualInfoDiagram.h"

#include "VizoDrawingHelpers.h"
#include "VizoTagManager.h"
#include "VizoVisualInfoItems.h"

#include <algorithm>

using TM = CVizoTagManager;

// ---------------------------------------------------------------- id, anchor, arrow

BOOL CVizoVisualInfo::XDiagramID::FromTag(const CString& strTag)
{
    // The result is always TRUE; callers in these classes ignore it and keep whatever was read.
    TM tm(strTag);
    tm.ReadInt(_T("VALUE"), m_nId);
    tm.ReadBool(_T("CONNECTOR"), m_bConnector);
    return TRUE;
}

void CVizoVisualInfo::XDiagramID::ToTag(CString& strTag) const
{
    // -1 is the default for the id, so 0 remains usable as a real one.
    TM::WriteItem(strTag, TM::WriteInt(_T("VALUE"), m_nId, -1));
    TM::WriteItem(strTag, TM::WriteBool(_T("CONNECTOR"), m_bConnector, FALSE));
}

BOOL CVizoVisualInfo::XDiagramAnchorPoint::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strID;
    // The id is parsed from its own block, so its VALUE and CONNECTOR tags are looked up apart
    // from the anchor's tags.
    if (tm.ExtractTag(_T("OBJECT_ID"), strID))
        m_idObject.FromTag(strID);
    tm.ReadUInt(_T("CONNECTION_ID"), m_nConnectionPort);
    tm.ReadPoint(_T("POINT"), m_ptAnchor);
    return TRUE;
}

void CVizoVisualInfo::XDiagramAnchorPoint::ToTag(CString& strTag) const
{
    CString strID;
    m_idObject.ToTag(strID);
    WriteBlock(strTag, _T("OBJECT_ID"), strID);
    TM::WriteItem(strTag, TM::WriteUInt(_T("CONNECTION_ID"), m_nConnectionPort, 0));
    const POINT ptZero{0, 0};
    TM::WriteItem(strTag, TM::WritePoint(_T("POINT"), m_ptAnchor, ptZero));
}

BOOL CVizoVisualInfo::XDiagramArrow::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Falls back to 0 and allows 0 to 8. LENGTH and WIDTH get no fallback here, so their starting
    // values come from the object itself.
    m_nArrowType = ReadIntRange(tm, _T("ARROW_TYPE"), 0, 0, 8);
    tm.ReadDouble(_T("LENGTH"), m_dblLength);
    tm.ReadDouble(_T("WIDTH"), m_dblWidth);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadBrush(_T("FILL_OUTLINE"), m_brFillOutline);
    return TRUE;
}

void CVizoVisualInfo::XDiagramArrow::ToTag(CString& strTag) const
{
    TM::WriteItem(strTag, TM::WriteInt(_T("ARROW_TYPE"), m_nArrowType, 0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("LENGTH"), m_dblLength, 11.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("WIDTH"), m_dblWidth, 3.0));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_OUTLINE"), m_brFillOutline));
}

// ---------------------------------------------------------------- text data

BOOL CVizoVisualInfo::XDiagramTextData::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadString(_T("TEXT_VALUE"), m_strText);
    tm.ReadBrush(_T("TEXT_BRUSH"), m_brText);
    tm.ReadTextFormat(_T("TEXTFORMAT"), m_textFormat);
    // Passes on the remaining buffer, so the base data class reads its own tags after the text's
    // have been handled.
    return XData::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XDiagramTextData::ToTag(CString& strTag) const
{
    XData::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteString(_T("TEXT_VALUE"), m_strText));
    TM::WriteItem(strTag, TM::WriteBrush(_T("TEXT_BRUSH"), m_brText, TRUE));
    TM::WriteItem(strTag, TM::WriteTextFormat(_T("TEXTFORMAT"), m_textFormat));
}

// ---------------------------------------------------------------- element

CVizoVisualInfo::XDiagramElement::~XDiagramElement()
{
    // The element owns its data objects through raw pointers, so a pointer placed in this list
    // must come from new and must not be deleted elsewhere.
    for (XData* p : m_arDataObjects)
        delete p;
}

BOOL CVizoVisualInfo::XDiagramElement::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Taken out first: the custom properties may hold tags of our names.
    tm.ReadTag(_T("CUSTOM_NAME"), m_strCustomName);
    tm.ExtractTag(_T("CUSTOM_PROPS"), m_strCustomProps);

    // Without an item id the rest is still read: an item of a plain
    // container has none, and must not come back all defaults.
    CString strValue;
    if (tm.ExtractTag(_T("ITEM_ID"), strValue))
        m_idItem.FromTag(strValue);

    // Items are added to the end of the list, which is not emptied first. The callback takes over
    // each object that CreateFromTag hands back.
    tm.ReadListItems(_T("DATA_OBJECTS"), _T("DATA_OBJECT"), [this](CString&& strData) {
        XData* pData = XData::CreateFromTag(strData);
        if (pData == nullptr)
            return;
        // The factory can build other kinds of data, but a diagram element keeps only text data.
        // Anything else is deleted at once, since nothing else would own it.
        if (dynamic_cast<XDiagramTextData*>(pData) == nullptr) {
            delete pData;
            return;
        }
        m_arDataObjects.push_back(pData);
    });

    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadBrush(_T("FILL_OUTLINE"), m_brFillOutline);
    tm.ReadBrush(_T("SHADOW_BRUSH"), m_brShadow);
    tm.ReadDouble(_T("THICKNESS"), m_dblThickness);
    tm.ReadStrokeStyle(_T("STROKESTYLE"), m_strokeStyle);
    // The general element tags are read last, from a buffer that no longer holds the custom
    // properties or the item id.
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XDiagramElement::ToTag(CString& strTag) const
{
    // Base tags first, then the diagram ones. Every override below follows the same order, so a
    // derived class only appends.
    XElement::ToTag(strTag);
    CString strID;
    m_idItem.ToTag(strID);
    WriteBlock(strTag, _T("ITEM_ID"), strID);
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill, TRUE));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_OUTLINE"), m_brFillOutline, TRUE));
    TM::WriteItem(strTag, TM::WriteBrush(_T("SHADOW_BRUSH"), m_brShadow));
    TM::WriteItem(strTag, TM::WriteDouble(_T("THICKNESS"), m_dblThickness, 1.0));
    TM::WriteItem(strTag, TM::WriteStrokeStyle(_T("STROKESTYLE"), m_strokeStyle));
    TM::WriteItem(strTag, TM::WriteTag(_T("CUSTOM_NAME"), m_strCustomName));
    WriteBlock(strTag, _T("CUSTOM_PROPS"), m_strCustomProps);
    VizoVisualInfoItems::Write(strTag, _T("DATA_OBJECTS"), _T("DATA_OBJECT"), m_arDataObjects);
}

// ---------------------------------------------------------------- connectors

CVizoVisualInfo::XDiagramElementConnector::XDiagramElementConnector(const CString& strElementName)
    : XDiagramElement(strElementName)
{
    // Connectors start with an opaque mid-grey outline: 128/255 is about 0.502 per channel, with
    // alpha 1. A brush read from the text later takes its place.
    m_brFillOutline.SetColor(CVizoColor(128.0 / 255.0, 128.0 / 255.0, 128.0 / 255.0, 1.0));
}

CVizoVisualInfo::XDiagramElementConnector::~XDiagramElementConnector()
{
    // Anchors are owned here; the base destructor then runs and frees the data objects.
    for (XDiagramAnchorPoint* p : m_arAnchors)
        delete p;
}

BOOL CVizoVisualInfo::XDiagramElementConnector::FromTag(const CString& strTag)
{
    TM tm(strTag);
    VizoVisualInfoItems::Read(tm, _T("ANCHORS"), _T("ANCHOR"), m_arAnchors);
    // Only 0 and 1 are valid, with 1 as the fallback. ToTag uses the same default.
    m_nCurveType = ReadIntRange(tm, _T("CURVE_TYPE"), 1, 0, 1);
    CString strValue;
    // Both arrows must be extracted before the base call. Each holds FILL_BRUSH and FILL_OUTLINE,
    // the names the element uses for its own brushes, and would otherwise compete with them.
    if (tm.ExtractTag(_T("START_ARROW"), strValue))
        m_arrowStart.FromTag(strValue);
    if (tm.ExtractTag(_T("FINISH_ARROW"), strValue))
        m_arrowFinish.FromTag(strValue);
    return XDiagramElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XDiagramElementConnector::ToTag(CString& strTag) const
{
    XDiagramElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteInt(_T("CURVE_TYPE"), m_nCurveType, 1));
    CString strArrow;
    m_arrowStart.ToTag(strArrow);
    WriteBlock(strTag, _T("START_ARROW"), strArrow);
    // ToTag appends, so without this the finish block would begin with the start arrow's tags.
    strArrow.Empty();
    m_arrowFinish.ToTag(strArrow);
    WriteBlock(strTag, _T("FINISH_ARROW"), strArrow);
    VizoVisualInfoItems::Write(strTag, _T("ANCHORS"), _T("ANCHOR"), m_arAnchors);
}

BOOL CVizoVisualInfo::XElementDiagramConnectorShelf::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadDouble(_T("OFFSET_SHELF"), m_dblShelfOffset);
    // Written as a negated comparison because every comparison with NaN is false. An offset of -5
    // or NaN becomes 0, while 10 stays 10.
    if (!(m_dblShelfOffset > 0.0)) // NaN too
        m_dblShelfOffset = 0.0;
    return XDiagramElementConnector::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementDiagramConnectorShelf::ToTag(CString& strTag) const
{
    XDiagramElementConnector::ToTag(strTag);
    // The default is 10, not the 0 used for bad values, so an offset of 0 is told apart from the
    // default.
    TM::WriteItem(strTag, TM::WriteDouble(_T("OFFSET_SHELF"), m_dblShelfOffset, 10.0));
}

BOOL CVizoVisualInfo::XElementDiagramConnectorElbow::FromTag(const CString& strTag)
{
    TM tm(strTag);
    m_nOrientation = ReadIntRange(tm, _T("ORIENTATION"), 0, 0, 2);
    POINT pt{0, 0};
    // Sets the point again on failure, so the handle falls back to the origin whatever ReadPoint
    // did to pt.
    if (!tm.ReadPoint(_T("RESIZE_HANDLE"), pt))
        pt = POINT{0, 0};
    m_ptResizeHandle = CVizoPoint(pt.x, pt.y, 0.0);
    return XDiagramElementConnector::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementDiagramConnectorElbow::ToTag(CString& strTag) const
{
    XDiagramElementConnector::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteInt(_T("ORIENTATION"), m_nOrientation, 0));
    // POINT has integer coordinates, so the fraction of the handle position is not kept in the
    // text, and z is not written; FromTag sets it to 0.
    const POINT pt{VIZOTruncInt(m_ptResizeHandle.x), VIZOTruncInt(m_ptResizeHandle.y)};
    const POINT ptZero{0, 0};
    TM::WriteItem(strTag, TM::WritePoint(_T("RESIZE_HANDLE"), pt, ptZero));
}

// ---------------------------------------------------------------- shapes

BOOL CVizoVisualInfo::XElementDiagramShape::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Ten shape types, 0 to 9, with 0 as the fallback. The table inherits this tag, as it passes
    // its remaining text through this method.
    m_nShapeType = ReadIntRange(tm, _T("SHAPE_TYPE"), 0, 0, 9);
    return XDiagramElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementDiagramShape::ToTag(CString& strTag) const
{
    XDiagramElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteInt(_T("SHAPE_TYPE"), m_nShapeType, 0));
}

BOOL CVizoVisualInfo::XElementDiagramTable::FromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadBool(_T("CAPTION"), m_bCaption);
    tm.ReadBrush(_T("CAPTION_BRUSH"), m_brCaption);
    CString strCaption;
    // Loops until no caption block is left, so none reaches the base classes. All of them are read
    // into the same object, which means a later block overrides the values it repeats.
    while (tm.ExtractTag(_T("DATA_CAPTION"), strCaption))
        m_dataCaption.FromTag(strCaption);
    return XElementDiagramShape::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementDiagramTable::ToTag(CString& strTag) const
{
    XElementDiagramShape::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteBool(_T("CAPTION"), m_bCaption, FALSE));
    TM::WriteItem(strTag, TM::WriteBrush(_T("CAPTION_BRUSH"), m_brCaption, TRUE));
    CString strCaption;
    // The caption is a member and not part of the data object list, so it gets a block of its own
    // after the shape's tags.
    m_dataCaption.ToTag(strCaption);
    WriteBlock(strTag, _T("DATA_CAPTION"), strCaption, TRUE);
}

BOOL CVizoVisualInfo::XElementDiagramImage::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strImage;
    // Without an IMAGE block the current image stays in place; the remaining settings are read
    // either way.
    if (tm.ExtractTag(_T("IMAGE"), strImage))
        m_Image.FromTag(strImage);
    tm.ReadDouble(_T("IMAGE_OPACITY"), m_dblImageOpacity);
    // A value that differs from itself is NaN, which clamp would pass through, so it is replaced
    // by 1 (fully opaque). Otherwise 1.7 becomes 1, -0.2 becomes 0 and 0.4 is kept.
    m_dblImageOpacity = m_dblImageOpacity == m_dblImageOpacity ? std::clamp(m_dblImageOpacity, 0.0, 1.0) : 1.0;
    // Both alignments accept 0 to 3 and fall back to 0, the default ToTag passes for each.
    m_nAlignHorz = ReadIntRange(tm, _T("ALIGN_HORZ"), 0, 0, 3);
    m_nAlignVert = ReadIntRange(tm, _T("ALIGN_VERT"), 0, 0, 3);
    tm.ReadBool(_T("ASPECT_RATIO"), m_bLockAspectRatio);
    return XDiagramElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementDiagramImage::ToTag(CString& strTag) const
{
    XDiagramElement::ToTag(strTag);
    CString strImage;
    // The image writes into a separate string, so its tags stay inside the IMAGE block and do not
    // mix with those of the element.
    m_Image.ToTag(strImage);
    WriteBlock(strTag, _T("IMAGE"), strImage);
    TM::WriteItem(strTag, TM::WriteDouble(_T("IMAGE_OPACITY"), m_dblImageOpacity, 1.0));
    TM::WriteItem(strTag, TM::WriteInt(_T("ALIGN_HORZ"), m_nAlignHorz, 0));
    TM::WriteItem(strTag, TM::WriteInt(_T("ALIGN_VERT"), m_nAlignVert, 0));
    TM::WriteItem(strTag, TM::WriteBool(_T("ASPECT_RATIO"), m_bLockAspectRatio, TRUE));
}
