// WinUI tiles description.
#include "VizoVisualInfoTiles.h"

#include "VizoGlobalData.h"
#include "VizoTagManager.h"
#include "VizoVisualInfoItems.h"
#include "VizoWinUITiles.h"

using TM = CVizoTagManager;

namespace {

// The default for text and outline colours when writing; a colour equal to it counts as not set.
const CVizoColor kEmpty(0.0, 0.0, 0.0, 0.0);
// The 8-bit colour 70, 130, 180 scaled to the range 0 to 1, about 0.275, 0.510 and 0.706.
const CVizoColor kTilesFill(70.0 / 255.0, 130.0 / 255.0, 180.0 / 255.0, 1.0);
const CVizoColor kCaptionText(1.0, 1.0, 1.0, 1.0);

} // namespace

// ---------------------------------------------------------------- items

BOOL CVizoVisualInfo::XWinUIBaseElement::FromTag(const CString& strTag)
{
    // Reads the tags shared by caption buttons, group captions and tiles. CUSTOM_PROPS is not
    // among them although ToTag writes it: the derived classes extract it before they call this,
    // and a new derived class has to do the same.
    TM tm(strTag);
    tm.ReadString(_T("TEXT_NAME"), m_strName);
    tm.ReadString(_T("TOOLTIP"), m_strToolTip);
    tm.ReadString(_T("DESCRIPTION"), m_strDescription);
    tm.ReadBool(_T("VISIBLE"), m_bIsVisible);
    tm.ReadColor(_T("TEXT_BRUSH"), m_clrText);
    CString strView;
    // The VIEW block has an RTC_NAME of its own, so it is taken out before the item's RTC_NAME is
    // read below. Left in place, it could supply the view's name to an item that has none.
    if (tm.ExtractTag(_T("VIEW"), strView))
        ViewFromTag(strView);
    tm.ReadTag(_T("RTC_NAME"), m_strRTC);
    return TRUE;
}

void CVizoVisualInfo::XWinUIBaseElement::ToTag(CString& strTag) const
{
    TM::WriteItem(strTag, TM::WriteTag(_T("RTC_NAME"), m_strRTC));
    TM::WriteItem(strTag, TM::WriteString(_T("TEXT_NAME"), m_strName));
    TM::WriteItem(strTag, TM::WriteString(_T("TOOLTIP"), m_strToolTip));
    TM::WriteItem(strTag, TM::WriteString(_T("DESCRIPTION"), m_strDescription));
    TM::WriteItem(strTag, TM::WriteBool(_T("VISIBLE"), m_bIsVisible, TRUE));
    TM::WriteItem(strTag, TM::WriteColor(_T("TEXT_BRUSH"), m_clrText, kEmpty));
    ViewToTag(strTag);
    // Custom properties are kept as one block of text and written back without being interpreted.
    WriteBlock(strTag, _T("CUSTOM_PROPS"), m_strCustomProps);
}

BOOL CVizoVisualInfo::XWinUIBaseElement::ViewFromTag(const CString& strTag)
{
    TM tm(strTag);
    tm.ReadTag(_T("RTC_NAME"), m_strViewRTC);
    tm.ReadUInt(_T("ID_VIEW"), m_nViewID);
    tm.ReadString(_T("TEXT_VIEW"), m_strViewText);
    return TRUE;
}

void CVizoVisualInfo::XWinUIBaseElement::ViewToTag(CString& strTag) const
{
    // The class name decides whether there is a view at all: with m_nViewID at 5 but no name,
    // neither the id nor the text is written.
    if (m_strViewRTC.IsEmpty())
        return;
    CString strView;
    TM::WriteItem(strView, TM::WriteTag(_T("RTC_NAME"), m_strViewRTC));
    TM::WriteItem(strView, TM::WriteUInt(_T("ID_VIEW"), m_nViewID, 0));
    TM::WriteItem(strView, TM::WriteString(_T("TEXT_VIEW"), m_strViewText));
    WriteBlock(strTag, _T("VIEW"), strView);
}

BOOL CVizoVisualInfo::XWinUICaptionButton::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Taken out before anything else, so tags inside the custom text cannot be mistaken for the
    // button's own.
    tm.ExtractTag(_T("CUSTOM_PROPS"), m_strCustomProps);
    CString strValue;
    // The button handles VIEW itself, ahead of its other tags. The base class then finds no such
    // block and leaves the view fields as set here.
    if (tm.ExtractTag(_T("VIEW"), strValue))
        ViewFromTag(strValue);
    tm.ReadUInt(_T("ID_CMD"), m_nCommandID);
    tm.ReadString(_T("TEXT_DESCRIPTION"), m_strTextDescription);
    // The string is used again for the picture; it is read only when the extraction succeeds, so
    // the view's text cannot end up in the image.
    if (tm.ExtractTag(_T("IMAGE"), strValue))
        m_Image.FromTag(strValue);
    return XWinUIBaseElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XWinUICaptionButton::ToTag(CString& strTag) const
{
    XWinUIBaseElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteUInt(_T("ID_CMD"), m_nCommandID, 0));
    TM::WriteItem(strTag, TM::WriteString(_T("TEXT_DESCRIPTION"), m_strTextDescription));
    CString strImage;
    m_Image.ToTag(strImage);
    WriteBlock(strTag, _T("IMAGE"), strImage);
}

BOOL CVizoVisualInfo::XWinUIGroupCaption::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // As with the other items, custom text leaves the buffer before the fields are looked up.
    tm.ExtractTag(_T("CUSTOM_PROPS"), m_strCustomProps);
    tm.ReadInt(_T("GROUP"), m_nGroup);
    tm.ReadBool(_T("CLICKABLE"), m_bIsClickable);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadBrush(_T("FILL_OUTLINE"), m_brFillOutline);
    return XWinUIBaseElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XWinUIGroupCaption::ToTag(CString& strTag) const
{
    XWinUIBaseElement::ToTag(strTag);
    // The default is -1 here but 0 for a tile. A caption of group 0 is therefore written out,
    // while a tile of group 0 counts as default.
    TM::WriteItem(strTag, TM::WriteInt(_T("GROUP"), m_nGroup, -1));
    TM::WriteItem(strTag, TM::WriteBool(_T("CLICKABLE"), m_bIsClickable, FALSE));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_OUTLINE"), m_brFillOutline));
}

BOOL CVizoVisualInfo::XWinUITile::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // Custom text goes first, because it could contain names such as TEXT or GROUP that are read
    // below.
    tm.ExtractTag(_T("CUSTOM_PROPS"), m_strCustomProps);
    tm.ReadString(_T("TEXT_HEADER"), m_strHeader);
    tm.ReadString(_T("TEXT"), m_strText);
    // Allows -1 to 9, with -1 as the default that ToTag uses as well.
    m_nBadgeGlyph = ReadIntRange(tm, _T("BADGE_GLYPH"), -1, -1, 9);
    tm.ReadInt(_T("BADGE_NUMBER"), m_nBadgeNumber);
    tm.ReadInt(_T("BADGE_CUSTOM_NUMBER"), m_nBadgeCustomNumber);
    tm.ReadInt(_T("GROUP"), m_nGroup);
    tm.ReadInt(_T("IMPORTANCE"), m_nImportance);
    // The tag's spelling is part of the format and is shared with ToTag; changing it on one side
    // would lose the type.
    m_nType = ReadIntRange(tm, _T("TYLE_TYPE"), 0, 0, 2);
    tm.ReadDouble(_T("BORDER_WIDTH"), m_dblBorderWidth);
    CString strImage;
    if (tm.ExtractTag(_T("IMAGE"), strImage))
        m_Image.FromTag(strImage);
    tm.ReadBool(_T("IMAGE_STRETCH"), m_bStretchImage);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    // A plain colour for a tile, whereas a group caption reads a brush under the same tag name.
    tm.ReadColor(_T("FILL_OUTLINE"), m_clrFillOutline);
    return XWinUIBaseElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XWinUITile::ToTag(CString& strTag) const
{
    XWinUIBaseElement::ToTag(strTag);
    TM::WriteItem(strTag, TM::WriteString(_T("TEXT_HEADER"), m_strHeader));
    TM::WriteItem(strTag, TM::WriteString(_T("TEXT"), m_strText));
    TM::WriteItem(strTag, TM::WriteInt(_T("BADGE_GLYPH"), m_nBadgeGlyph, -1));
    // For both badge numbers -1 is the default, so 0 is a real value and gets written.
    TM::WriteItem(strTag, TM::WriteInt(_T("BADGE_NUMBER"), m_nBadgeNumber, -1));
    TM::WriteItem(strTag, TM::WriteInt(_T("BADGE_CUSTOM_NUMBER"), m_nBadgeCustomNumber, -1));
    TM::WriteItem(strTag, TM::WriteInt(_T("GROUP"), m_nGroup, 0));
    TM::WriteItem(strTag, TM::WriteInt(_T("IMPORTANCE"), m_nImportance, 0));
    TM::WriteItem(strTag, TM::WriteInt(_T("TYLE_TYPE"), m_nType, 0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("BORDER_WIDTH"), m_dblBorderWidth, 2.0));
    CString strImage;
    // The image builds its own text, which is then wrapped as one block; FromTag extracts it as
    // one block too.
    m_Image.ToTag(strImage);
    WriteBlock(strTag, _T("IMAGE"), strImage);
    TM::WriteItem(strTag, TM::WriteBool(_T("IMAGE_STRETCH"), m_bStretchImage, FALSE));
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill));
    TM::WriteItem(strTag, TM::WriteColor(_T("FILL_OUTLINE"), m_clrFillOutline, kEmpty));
}

// ---------------------------------------------------------------- element

CVizoSize CVizoVisualInfo::XElementWinUITiles::GetDefaultSquareSize()
{
    // Zeroed, and the height starts at 0, so a missing font or a failed GetLogFont leads to
    // DefaultSquareSize(0). Otherwise lfHeight is passed on with its sign; in Windows a negative
    // value means character height.
    LOGFONTW lf{};
    int nHeight = 0;
    if (VIZOGetGlobalData().m_fontRegular.GetSafeHandle() && VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf))
        nHeight = lf.lfHeight;
    return CVizoWinUITiles::DefaultSquareSize(nHeight);
}

CVizoVisualInfo::XElementWinUITiles::XElementWinUITiles()
    : XElement(_T("WinUITiles")), m_brFill(kTilesFill), m_clrCaption(kCaptionText)
{
    // The square size depends on the global regular font at the moment of construction, so it is
    // computed here and cannot be a fixed member initialiser.
    const CVizoSize size = GetDefaultSquareSize();
    m_dblSquareWidth = size.cx;
    m_dblSquareHeight = size.cy;
}

CVizoVisualInfo::XElementWinUITiles::~XElementWinUITiles()
{
    // The three lists hold raw pointers that the element owns; deleting a null entry does nothing.
    for (auto* p : m_arCaptionButtons)
        delete p;
    for (auto* p : m_arGroupCaptions)
        delete p;
    for (auto* p : m_arTiles)
        delete p;
}

BOOL CVizoVisualInfo::XElementWinUITiles::FromTag(const CString& strTag)
{
    TM tm(strTag);
    // The lists are read first because their items share tag names with the element. Group
    // captions and tiles have a FILL_BRUSH too, and the element's own is looked up only after the
    // list blocks have been dealt with.
    VizoVisualInfoItems::Read(tm, _T("CAPTION_BUTTONS"), _T("CAPTION_BUTTON"), m_arCaptionButtons);
    VizoVisualInfoItems::Read(tm, _T("GROUP_CAPTIONS"), _T("GROUP_CAPTION"), m_arGroupCaptions);
    VizoVisualInfoItems::Read(tm, _T("TILES"), _T("TILE"), m_arTiles);
    tm.ReadBool(_T("HORIZONTAL_LAYOUT"), m_bHorizontalLayout);
    tm.ReadBool(_T("ROUNDED_SHAPES"), m_bRoundedShapes);
    tm.ReadDouble(_T("MARGIN_HORZ"), m_dblMarginHorz);
    tm.ReadDouble(_T("MARGIN_VERT"), m_dblMarginVert);
    tm.ReadDouble(_T("SQUARE_WIDTH"), m_dblSquareWidth);
    tm.ReadDouble(_T("SQUARE_HEIGHT"), m_dblSquareHeight);
    tm.ReadString(_T("CAPTION"), m_strCaption);
    tm.ReadDouble(_T("CAPTION_HEIGHT"), m_dblCaptionHeight);
    tm.ReadBrush(_T("FILL_BRUSH"), m_brFill);
    tm.ReadColor(_T("CAPTION_BRUSH"), m_clrCaption);
    tm.ReadBool(_T("TILES_DND"), m_bTilesDragAndDrop);
    CString strImage;
    // A custom badge picture is optional; without the block the member stays as it was.
    if (tm.ExtractTag(_T("BADGE_CUSTOM_IMAGE"), strImage))
        m_imageBadgeCustom.FromTag(strImage);
    return XElement::FromTag(tm.GetBuffer());
}

void CVizoVisualInfo::XElementWinUITiles::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    // Computed afresh for each write instead of being remembered from the constructor. A size
    // equal to the default for the current font counts as default, so on reading it follows the
    // font in use then, while any other size is stored as a number.
    const CVizoSize sizeDefault = GetDefaultSquareSize();
    TM::WriteItem(strTag, TM::WriteBool(_T("HORIZONTAL_LAYOUT"), m_bHorizontalLayout, TRUE));
    TM::WriteItem(strTag, TM::WriteBool(_T("ROUNDED_SHAPES"), m_bRoundedShapes, FALSE));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_HORZ"), m_dblMarginHorz, 10.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("MARGIN_VERT"), m_dblMarginVert, 10.0));
    TM::WriteItem(strTag, TM::WriteDouble(_T("SQUARE_WIDTH"), m_dblSquareWidth, sizeDefault.cx));
    TM::WriteItem(strTag, TM::WriteDouble(_T("SQUARE_HEIGHT"), m_dblSquareHeight, sizeDefault.cy));
    TM::WriteItem(strTag, TM::WriteString(_T("CAPTION"), m_strCaption));
    TM::WriteItem(strTag, TM::WriteDouble(_T("CAPTION_HEIGHT"), m_dblCaptionHeight, 0.0));
    // The element starts with kTilesFill and not with an empty brush, so an empty brush that was
    // missing from the text would come back as that blue.
    TM::WriteItem(strTag, TM::WriteBrush(_T("FILL_BRUSH"), m_brFill, TRUE));
    // Compared with the same constant the constructor uses, so the two cannot drift apart.
    TM::WriteItem(strTag, TM::WriteColor(_T("CAPTION_BRUSH"), m_clrCaption, kCaptionText));
    TM::WriteItem(strTag, TM::WriteBool(_T("TILES_DND"), m_bTilesDragAndDrop, FALSE));
    CString strImage;
    m_imageBadgeCustom.ToTag(strImage);
    WriteBlock(strTag, _T("BADGE_CUSTOM_IMAGE"), strImage);
    // Null entries are skipped when a list is written, so a list containing some comes back
    // shorter and later items move up.
    VizoVisualInfoItems::Write(strTag, _T("CAPTION_BUTTONS"), _T("CAPTION_BUTTON"), m_arCaptionButtons);
    VizoVisualInfoItems::Write(strTag, _T("GROUP_CAPTIONS"), _T("GROUP_CAPTION"), m_arGroupCaptions);
    VizoVisualInfoItems::Write(strTag, _T("TILES"), _T("TILE"), m_arTiles);
}
