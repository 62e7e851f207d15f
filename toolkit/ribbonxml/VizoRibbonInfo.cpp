// Reading and writing the ribbon description's containers and elements.
#include "VizoRibbonInfo.h"

#include "VizoTagManager.h"

#include <algorithm>

using TM = CVizoTagManager;

namespace {

// Nesting of "ELEMENTS" inside elements while one document is read.
thread_local int g_nElementDepth = 0;

// Counts one level of element nesting for as long as the object lives, so the count drops again on
// a plain return and on an exception alike. The counter is per thread, so documents read on two
// threads do not disturb each other's limit.
struct DepthGuard {
    DepthGuard() { ++g_nElementDepth; }
    ~DepthGuard() { --g_nElementDepth; }
};

void Item(CString& strOut, const CString& strItem)
{
    TM::WriteItem(strOut, strItem);
}

// With empty content nothing is written, and the writers below rely on that to leave out optional
// blocks without testing for them. Where an empty block has to stay, as in XQAT::ToTag,
// WriteTagBlock is called directly with TRUE.
void Block(CString& strOut, LPCTSTR lpszTag, const CString& strContent)
{
    TM::WriteTagBlock(strOut, lpszTag, strContent);
}

// Only items of the list's own class are kept: the constructor trusts it.
// Each item's text is copied once, into the manager its record reads from.
template <class T>
void ReadList(TM& tm, LPCTSTR lpszList, LPCTSTR lpszItem, std::vector<std::unique_ptr<T>>& arItems)
{
    // Items keep their document order. Returning early from the lambda drops just the item at
    // hand, so one without a name costs the list nothing but its place.
    tm.ReadListItems(lpszList, lpszItem, [&arItems](CString&& strItem) {
        TM tmItem(std::move(strItem));
        // Checked before reading, so a wrong item costs nothing.
        CString strName;
        if (!tmItem.PeekTag(L"ELEMENT_NAME", strName) || strName.IsEmpty())
            return;
        // T decides what may stay. With T as XPanel, an item named "Button" is created, fails the
        // cast and is deleted by the unique_ptr; an unknown name gives null and fails the same
        // way. On a match the list becomes the owner.
        std::unique_ptr<CVizoBaseInfo::XBase> p(CVizoBaseRibbonInfo::CreateContainer(strName));
        if (T* pItem = dynamic_cast<T*>(p.get())) {
            p.release();
            pItem->ReadFrom(tmItem);
            arItems.emplace_back(pItem);
        }
    });
}

// Reads one list of elements, one nesting level down. Elements read their own sub-lists through
// this same function, so the depth count is what bounds the recursion on a deeply nested document.
void ReadElements(TM& tm, LPCTSTR lpszList, CVizoBaseRibbonInfo::XElementArray& arItems)
{
    // At the limit the list is still taken out of the buffer before it is dropped. Left in place,
    // its children's "TEXT" or "KEYS" could be found by the parent's own reads that follow. The
    // parent itself is kept, without children.
    if (g_nElementDepth >= CVizoBaseRibbonInfo::kMaxElementDepth) {
        CString strDropped;
        tm.ExtractTag(lpszList, strDropped);
        return;
    }
    // Held until the whole list is read: siblings share one level and their sub-lists run one
    // deeper. The outermost list runs at a count of 1, a sub-list of one of its elements at 2.
    DepthGuard guard;
    ReadList(tm, lpszList, L"ELEMENT", arItems);
}

// Writes the items in list order under one list tag. Null entries are skipped, and an item that
// writes no text leaves no tag, so a list made up of such items disappears as a whole.
template <class T>
void WriteList(CString& strOut, LPCTSTR lpszList, LPCTSTR lpszItem, const std::vector<std::unique_ptr<T>>& arItems)
{
    CString strList;
    for (const auto& p : arItems) {
        if (p == nullptr)
            continue;
        CString strItem;
        p->ToTag(strItem);
        Block(strList, lpszItem, strItem);
    }
    Block(strOut, lpszList, strList);
}

// Accepts either a full id tag or a bare name as the content. Just the id is stored here; the
// pictures themselves are not loaded, and a missing tag leaves the id as it was.
void ReadImage(TM& tm, LPCTSTR lpszTag, CVizoBaseInfo::XImage& image)
{
    CString str;
    if (tm.ExtractTag(lpszTag, str))
        image.m_ID.FromTagOrName(str);
}

void WriteImage(CString& strOut, LPCTSTR lpszTag, const CVizoBaseInfo::XImage& image)
{
    // The test is on the pictures, not on the id: an image whose id was read but whose list holds
    // no pictures yet is left out of the text.
    if (image.m_Image.GetCount() <= 0)
        return;
    CString strID;
    image.m_ID.ToTag(strID);
    Block(strOut, lpszTag, strID);
}

// Takes the whole "ID" block out of the buffer, not just its value. The block has inner tags of
// its own, and those must be gone before the owner looks for a tag of the same name.
void ReadID(TM& tm, CVizoBaseInfo::XID& id)
{
    CString str;
    if (tm.ExtractTag(L"ID", str))
        id.FromTag(str);
}

void WriteID(CString& strOut, const CVizoBaseInfo::XID& id)
{
    CString strID;
    id.ToTag(strID);
    Block(strOut, L"ID", strID);
}

// Starts from nAbsent, so whatever the field held before is overwritten even when the tag is
// missing. For "QAT_TYPE", with range 0 to 2 and 0 for absent, a 7 becomes 2, a -3 becomes 0 and
// no tag gives 0.
void ReadClamped(TM& tm, LPCTSTR lpszTag, int& nValue, int nMin, int nMax, int nAbsent)
{
    nValue = nAbsent;
    tm.ReadInt(lpszTag, nValue);
    nValue = std::clamp(nValue, nMin, nMax);
}

// Entity-decoded, split at tabs, empty pieces kept.
void ReadTabbed(TM& tm, LPCTSTR lpszTag, std::vector<CString>& arItems)
{
    CString str;
    if (!tm.ReadString(lpszTag, str) || str.IsEmpty())
        return;
    int nStart = 0;
    // "A", tab, tab, "B" gives "A", an empty piece and "B"; a trailing tab gives a last empty
    // piece. Keeping the empty ones matters because the position of a piece is what ties it to its
    // icon. Pieces are added behind what arItems already holds.
    for (;;) {
        const int nTab = str.Find(L'\t', nStart);
        if (nTab < 0) {
            arItems.push_back(str.Mid(nStart));
            break;
        }
        arItems.push_back(str.Mid(nStart, nTab - nStart));
        nStart = nTab + 1;
    }
}

// The reverse of ReadTabbed: tabs go between items, with none after the last, as a trailing tab
// would read back as one more empty item. An item must not contain a tab itself, or it would come
// back as two.
CString JoinTabbed(const std::vector<CString>& arItems)
{
    CString str;
    for (size_t i = 0; i < arItems.size(); ++i) {
        if (i > 0)
            str += L'\t';
        str += arItems[i];
    }
    return str;
}

} // namespace

// ---------------------------------------------------------------- factories

CVizoBaseInfo::XBase* CVizoBaseRibbonInfo::CreateContainer(const CString& strElementName)
{
    // Names match exactly, including case. Containers are tried first and everything else goes on
    // to CreateElement, so null means that neither knows the name. The caller owns the new object,
    // which still has its default values until ReadFrom runs.
    if (strElementName == L"Panel")
        return new XPanel;
    if (strElementName == L"Category_Main")
        return new XCategoryMain;
    if (strElementName == L"Category_Backstage")
        return new XCategoryBackstage;
    if (strElementName == L"Category")
        return new XCategory;
    if (strElementName == L"RibbonBar")
        return new XRibbonBar;
    if (strElementName == L"StatusBar")
        return new XStatusBar;
    if (strElementName == L"QAT")
        return new XQAT;
    if (strElementName == L"Context")
        return new XContext;
    return CreateElement(strElementName);
}

CVizoBaseRibbonInfo::XElement* CVizoBaseRibbonInfo::CreateElement(const CString& strElementName)
{
    // A new element class needs its name here, or the list readers silently drop its items. Other
    // code tests the name and then uses static_cast, so a name must stay tied to the class that is
    // created for it.
    const CString& s = strElementName;
    if (s == L"Button")
        return new XElementButton(L"Button");
    if (s == L"Button_Check")
        return new XElementButtonCheck;
    if (s == L"Button_Radio")
        return new XElementButtonRadio;
    if (s == L"Button_Color")
        return new XElementButtonColor;
    if (s == L"Button_Undo")
        return new XElementButtonUndo;
    // Two names lead to one class here, and again for the hyperlink below. The object is not told
    // which of them was asked for; it carries the name its constructor gives it.
    if (s == L"Button_Palette" || s == L"Button_Gallery")
        return new XElementButtonPalette;
    if (s == L"Button_Hyperlink" || s == L"Button_LinkCtrl")
        return new XElementButtonHyperlink;
    if (s == L"Button_Main")
        return new XElementButtonMain;
    if (s == L"Button_Main_Panel")
        return new XElementButtonMainPanel;
    if (s == L"Button_Command")
        return new XElementButtonCommand;
    if (s == L"Button_Launch")
        return new XElementButtonLaunch;
    if (s == L"Label")
        return new XElementLabel;
    if (s == L"Edit")
        return new XElementEdit;
    if (s == L"ComboBox")
        return new XElementComboBox;
    if (s == L"ComboBox_Font")
        return new XElementFontComboBox;
    if (s == L"ComboBox_FontSize")
        return new XElementFontSizeComboBox;
    if (s == L"Slider")
        return new XElementSlider;
    if (s == L"Progress")
        return new XElementProgressBar;
    if (s == L"Separator")
        return new XElementSeparator;
    if (s == L"Group")
        return new XElementGroup;
    if (s == L"StatusPane")
        return new XElementStatusPane;
    return nullptr;
}

CVizoBaseInfo::XBase* CVizoBaseRibbonInfo::CreateFromTag(const CString& strTag)
{
    // The base class does the parsing but knows none of the ribbon's classes, so the factory is
    // handed over as a callback. Containers can come back as well as elements; a caller that needs
    // one kind has to cast and check.
    return XBase::CreateFromTag(strTag, &CVizoBaseRibbonInfo::CreateContainer);
}

// ---------------------------------------------------------------- elements

BOOL CVizoBaseRibbonInfo::XElement::ReadFrom(TM& tm)
{
    // Last step of the ReadFrom chain: derived classes take their own tags first and then end up
    // here. The id block goes before the texts so that its inner tags cannot be mistaken for the
    // element's. A field whose tag is missing keeps its initial value.
    ReadID(tm, m_ID);
    tm.ReadString(L"TEXT", m_strText);
    tm.ReadString(L"TOOLTIP", m_strToolTip);
    tm.ReadString(L"DESCRIPTION", m_strDescription);
    tm.ReadString(L"KEYS", m_strKeys);
    tm.ReadString(L"KEYS_MENU", m_strMenuKeys);
    tm.ReadBool(L"PALETTE_TOP", m_bIsOnPaletteTop);
    tm.ReadBool(L"ALWAYS_LARGE", m_bIsAlwaysLarge);
    tm.ReadDWord(L"APPLICATION_MODES", m_dwApplicationModes);
    return TRUE;
}

void CVizoBaseRibbonInfo::XElement::ToTag(CString& strTag) const
{
    // The last argument of the Write calls is the default, and a value equal to it is left out.
    // That default must match the field's initial value, or a value left out would read back as
    // something else. Modes of 0xFFFFFFFF, for instance, leave no tag.
    XBase::ToTag(strTag);
    WriteID(strTag, m_ID);
    Item(strTag, TM::WriteString(L"TEXT", m_strText));
    Item(strTag, TM::WriteString(L"TOOLTIP", m_strToolTip));
    Item(strTag, TM::WriteString(L"DESCRIPTION", m_strDescription));
    Item(strTag, TM::WriteString(L"KEYS", m_strKeys));
    Item(strTag, TM::WriteString(L"KEYS_MENU", m_strMenuKeys));
    Item(strTag, TM::WriteBool(L"PALETTE_TOP", m_bIsOnPaletteTop, FALSE));
    Item(strTag, TM::WriteBool(L"ALWAYS_LARGE", m_bIsAlwaysLarge, FALSE));
    Item(strTag, TM::WriteDWord(L"APPLICATION_MODES", m_dwApplicationModes, 0xFFFFFFFF));
}

void CVizoBaseRibbonInfo::XElementButton::ReadSubItems(CVizoTagManager& tm)
{
    // Takes the sub-items out of the buffer as one piece. Since children use the same tag names as
    // their parent, this has to happen before the parent reads a tag of its own.
    ReadElements(tm, L"ELEMENTS", m_arSubItems);
}

BOOL CVizoBaseRibbonInfo::XElementButton::ReadFrom(TM& tm)
{
    // Derived classes have made this call already, before their own tags. The repeat then finds no
    // list left and adds nothing; it does the work for a plain button, which starts here.
    ReadSubItems(tm);
    tm.ReadInt(L"INDEX_SMALL", m_nSmallImageIndex);
    tm.ReadInt(L"INDEX_LARGE", m_nLargeImageIndex);
    tm.ReadBool(L"DEFAULT_COMMAND", m_bIsDefaultCommand);
    // Checked by name because the derived buttons run through this code too. ToTag makes the same
    // test, so the tag belongs to plain buttons alone in both directions.
    if (m_strElementName == L"Button")
        tm.ReadBool(L"ALWAYS_DESCRIPTION", m_bIsAlwaysShowDescription);
    ReadClamped(tm, L"QAT_TYPE", m_QATType, 0, 2, 0);
    tm.ReadBool(L"DONTCLOSEPARENTPOPUP", m_bDontCloseParentPopup);
    return XElement::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButton::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"INDEX_SMALL", m_nSmallImageIndex, -1));
    Item(strTag, TM::WriteInt(L"INDEX_LARGE", m_nLargeImageIndex, -1));
    Item(strTag, TM::WriteBool(L"DEFAULT_COMMAND", m_bIsDefaultCommand, TRUE));
    if (m_strElementName == L"Button")
        Item(strTag, TM::WriteBool(L"ALWAYS_DESCRIPTION", m_bIsAlwaysShowDescription, FALSE));
    Item(strTag, TM::WriteInt(L"QAT_TYPE", m_QATType, 0));
    Item(strTag, TM::WriteBool(L"DONTCLOSEPARENTPOPUP", m_bDontCloseParentPopup, FALSE));
    WriteList(strTag, L"ELEMENTS", L"ELEMENT", m_arSubItems);
}

BOOL CVizoBaseRibbonInfo::XElementButtonCheck::ReadFrom(TM& tm)
{
    // The sub-items go first although XElementButton::ReadFrom would read them as well. By then it
    // would be too late: a nested check box's "CHECKBOX_MODE" could already have been taken for
    // this one's.
    ReadSubItems(tm);
    ReadClamped(tm, L"CHECKBOX_MODE", m_nCheckBoxMode, 0, 1, 0);
    tm.ReadBool(L"TEXT_ALIGN_RIGHT", m_bTextAlignRight);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonCheck::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"CHECKBOX_MODE", m_nCheckBoxMode, 0));
    Item(strTag, TM::WriteBool(L"TEXT_ALIGN_RIGHT", m_bTextAlignRight, TRUE));
}

BOOL CVizoBaseRibbonInfo::XElementButtonHyperlink::ReadFrom(TM& tm)
{
    // The link goes through ReadTag and KeepRawText, and back out through WriteTag, not through
    // the ReadString and WriteString pair used for display texts. The two ends have to be changed
    // together.
    ReadSubItems(tm);
    if (tm.ReadTag(L"LINK", m_strLink))
        KeepRawText(m_strLink);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonHyperlink::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteTag(L"LINK", m_strLink));
}

void CVizoBaseRibbonInfo::XElementButtonLaunch::ToTag(CString& strTag) const
{
    // With an id value of 0 the button writes nothing at all, not even its element name. The
    // containers count on this: a panel's launch block then vanishes, and a category whose
    // elements are all like that looks empty.
    if (m_ID.m_nValue != 0)
        XElementButton::ToTag(strTag);
}

BOOL CVizoBaseRibbonInfo::XElementButtonMain::ReadFrom(TM& tm)
{
    // Sub-items come out before the images, because a nested palette or group has an "IMAGE" tag
    // of its own that would otherwise be found first.
    ReadSubItems(tm);
    ReadImage(tm, L"IMAGE", m_Image);
    ReadImage(tm, L"IMAGE_SCENIC", m_ImageScenic);
    tm.ReadString(L"TEXT_SCENIC", m_strScenicText);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonMain::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteString(L"TEXT_SCENIC", m_strScenicText));
    WriteImage(strTag, L"IMAGE", m_Image);
    WriteImage(strTag, L"IMAGE_SCENIC", m_ImageScenic);
}

BOOL CVizoBaseRibbonInfo::XElementButtonCommand::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    tm.ReadBool(L"MENU_MODE", m_bIsMenu);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonCommand::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"MENU_MODE", m_bIsMenu, FALSE));
}

BOOL CVizoBaseRibbonInfo::XElementStatusPane::ReadFrom(TM& tm)
{
    // Same order as in the other buttons: children out, own tags next, shared button tags last.
    // The pane's label and visibility in the status bar are not read here but by
    // XStatusElementList, which wraps the element.
    ReadSubItems(tm);
    tm.ReadString(L"ALMOST_LARGE_TEXT", m_strAlmostLargeText);
    tm.ReadBool(L"STATIC", m_bIsStatic);
    tm.ReadInt(L"TEXT_ALIGN", m_nTextAlign);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementStatusPane::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteString(L"ALMOST_LARGE_TEXT", m_strAlmostLargeText));
    Item(strTag, TM::WriteBool(L"STATIC", m_bIsStatic, TRUE));
    Item(strTag, TM::WriteInt(L"TEXT_ALIGN", m_nTextAlign, 0));
}

BOOL CVizoBaseRibbonInfo::XElementEdit::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    tm.ReadInt(L"WIDTH", m_nWidth);
    tm.ReadInt(L"WIDTH_FLOATY", m_nWidthFloaty);
    tm.ReadInt(L"TEXT_ALIGN", m_nTextAlign);
    tm.ReadString(L"SEARCH_PROMPT", m_strSearchPrompt);
    tm.ReadBool(L"SEARCH_MODE", m_bSearchMode);
    // Search mode and spin buttons exclude each other, and the limits matter just with spin
    // buttons. Tags outside the chosen mode are not read, so those fields keep their initial
    // values. ToTag branches the same way and does not write them.
    if (!m_bSearchMode) {
        tm.ReadBool(L"SPIN_BUTTONS", m_bHasSpinButtons);
        if (m_bHasSpinButtons) {
            tm.ReadInt(L"MIN", m_nMin);
            tm.ReadInt(L"MAX", m_nMax);
        }
    }
    XElementButton::ReadFrom(tm);
    // The id holds a "VALUE" of its own: out first, then the edit's.
    CString strID;
    tm.ExtractTag(L"ID", strID);
    tm.ReadString(L"VALUE", m_strValue);
    return TRUE;
}

void CVizoBaseRibbonInfo::XElementEdit::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    // The width is compared with the class's own starting width, not with a fixed number, because
    // combo boxes start wider than edits. A combo box still at 108 leaves the tag out.
    Item(strTag, TM::WriteInt(L"WIDTH", m_nWidth, m_nWidthStart));
    Item(strTag, TM::WriteInt(L"WIDTH_FLOATY", m_nWidthFloaty, 0));
    Item(strTag, TM::WriteInt(L"TEXT_ALIGN", m_nTextAlign, 0));
    Item(strTag, TM::WriteString(L"SEARCH_PROMPT", m_strSearchPrompt));
    if (m_bSearchMode) {
        Item(strTag, TM::WriteBool(L"SEARCH_MODE", m_bSearchMode, FALSE));
    } else if (m_bHasSpinButtons) {
        Item(strTag, TM::WriteBool(L"SPIN_BUTTONS", m_bHasSpinButtons, FALSE));
        Item(strTag, TM::WriteInt(L"MIN", m_nMin, 2147483647));
        Item(strTag, TM::WriteInt(L"MAX", m_nMax, 2147483647));
    }
    Item(strTag, TM::WriteString(L"VALUE", m_strValue));
}

CVizoBaseRibbonInfo::XElementComboBox::XElementComboBox(const CString& strName) : XElementEdit(strName)
{
    // The start values are copies of the defaults that ToTag compares with. They are set together
    // with the live values so that a combo box nobody has changed writes neither its width nor its
    // edit box flag.
    m_nWidth = m_nWidthStart = 108;
    if (strName != L"ComboBox")
        m_bHasEditBox = m_bHasEditBoxStart = TRUE;
}

BOOL CVizoBaseRibbonInfo::XElementComboBox::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    tm.ReadBool(L"CALCULATOR_MODE", m_bCalculatorMode);
    // The mode decides which tags count. A calculator box reads its extra commands and ignores
    // list, sorting and drop-down settings; an ordinary box does the opposite. ToTag follows the
    // same split.
    if (m_bCalculatorMode) {
        CString str;
        if (tm.ReadTag(L"CALCULATOR_CMD_EXT", str)) {
            CStringArray names;
            // ParseString is relied on for text with a separator; when it reports failure, the
            // trimmed text is taken as a single name. Thus "12;40" gives two entries and "12"
            // gives one, while blank text gives none.
            if (!TM::ParseString(str, L";", names, TRUE, FALSE)) {
                str.Trim();
                if (!str.IsEmpty())
                    names.Add(str);
            }
            // The calculator's command table is not in this library: names
            // that are numbers keep their id, the rest are dropped.
            for (INT_PTR i = 0; i < names.GetSize(); ++i) {
                UINT nID = 0;
                // A name that is not a number, or is 0, is passed over without stopping the loop:
                // "12;abc;40" keeps 12 and 40.
                if (TM::ParseUInt(names[i], nID) && nID != 0)
                    m_lstCalculatorExt.push_back(nID);
            }
        }
        // The items are taken out and dropped, as this mode has no use for them and the reads in
        // XElementEdit still have to search what remains of the buffer.
        CString strItems;
        tm.ExtractTag(L"ITEMS", strItems);
    } else {
        CString strItems;
        if (tm.ExtractTag(L"ITEMS", strItems)) {
            TM tmItems(std::move(strItems));
            CString strItem;
            // Items come out raw from the list, so the entities are decoded here by hand;
            // WriteString takes care of the opposite step on the way out. New items are added
            // behind those already in the array.
            while (tmItems.ExtractListItem(L"ITEM", strItem))
                m_arItems.push_back(TM::DecodeEntities(strItem));
        }
        tm.ReadBool(L"EDIT_BOX", m_bHasEditBox);
        tm.ReadBool(L"DROPDOWN_LIST", m_bHasDropDownList);
        tm.ReadBool(L"DROPDOWN_LIST_RESIZE", m_bResizeDropDownList);
        tm.ReadBool(L"AUTO_COMPLETE", m_bAutoComplete);
        ReadClamped(tm, L"SORT_ORDER", m_nSortOrder, 0, 2, 0);
    }
    return XElementEdit::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementComboBox::ToTag(CString& strTag) const
{
    XElementEdit::ToTag(strTag);
    // Ends the writing early in calculator mode: the list settings below would be ignored by
    // ReadFrom when the mode is on. The ids are joined with semicolons and none at the end, so 12
    // and 40 become "12;40".
    if (m_bCalculatorMode) {
        Item(strTag, TM::WriteBool(L"CALCULATOR_MODE", TRUE, FALSE));
        CString str;
        for (size_t i = 0; i < m_lstCalculatorExt.size(); ++i) {
            if (i > 0)
                str += L';';
            CString strID;
            strID.Format(L"%u", m_lstCalculatorExt[i]);
            str += strID;
        }
        Item(strTag, TM::WriteTag(L"CALCULATOR_CMD_EXT", str));
        return;
    }
    Item(strTag, TM::WriteBool(L"EDIT_BOX", m_bHasEditBox, m_bHasEditBoxStart));
    Item(strTag, TM::WriteBool(L"DROPDOWN_LIST", m_bHasDropDownList, TRUE));
    Item(strTag, TM::WriteBool(L"DROPDOWN_LIST_RESIZE", m_bResizeDropDownList, TRUE));
    Item(strTag, TM::WriteBool(L"AUTO_COMPLETE", m_bAutoComplete, FALSE));
    Item(strTag, TM::WriteInt(L"SORT_ORDER", m_nSortOrder, 0));
    CString strItems;
    for (const CString& s : m_arItems)
        Item(strItems, TM::WriteString(L"ITEM", s));
    Block(strTag, L"ITEMS", strItems);
}

BOOL CVizoBaseRibbonInfo::XElementFontComboBox::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    tm.ReadInt(L"FONT_TYPE", m_nFontType);
    // One variable serves both tags, which is why each assignment depends on the result of
    // ReadInt: without the test, a missing pitch tag would store the character set's number.
    // Values are cut to their low byte, so 257 becomes 1.
    int n = 0;
    if (tm.ReadInt(L"CHAR_SET", n))
        m_nCharSet = static_cast<BYTE>(n & 0xFF);
    if (tm.ReadInt(L"PITCH_AND_FAMILY", n))
        m_nPitchAndFamily = static_cast<BYTE>(n & 0xFF);
    return XElementComboBox::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementFontComboBox::ToTag(CString& strTag) const
{
    XElementComboBox::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"FONT_TYPE", m_nFontType, 7));
    Item(strTag, TM::WriteInt(L"CHAR_SET", m_nCharSet, 1));
    Item(strTag, TM::WriteInt(L"PITCH_AND_FAMILY", m_nPitchAndFamily, 0));
}

CVizoBaseRibbonInfo::XElementButtonPalette::XElementButtonPalette(const CString& strName) : XElementButton(strName) {}

BOOL CVizoBaseRibbonInfo::XElementButtonPalette::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    CString strGroups;
    // The groups are removed ahead of the palette's other tags because each carries a "NAME" and
    // an "ITEMS" of its own. Every group gets its own manager, so the tags of one cannot fill a
    // gap in another.
    if (tm.ExtractTag(L"GROUPS", strGroups)) {
        TM tmGroups(std::move(strGroups));
        CString strGroup;
        while (tmGroups.ExtractListItem(L"GROUP", strGroup)) {
            auto group = std::make_unique<XPaletteGroup>();
            TM tmGroup(strGroup);
            tmGroup.ReadString(L"NAME", group->m_strName);
            tmGroup.ReadInt(L"ITEMS", group->m_nItems);
            m_arGroups.push_back(std::move(group));
        }
    }
    tm.ReadBool(L"BUTTON_MODE", m_bIsButtonMode);
    tm.ReadBool(L"MENU_RESIZE", m_bEnableMenuResize);
    tm.ReadBool(L"MENU_RESIZE_VERTICAL", m_bMenuResizeVertical);
    tm.ReadBool(L"DRAW_DISABLED_ITEMS", m_bDrawDisabledItems);
    tm.ReadInt(L"INITIAL_COLUMNS", m_nInitialColumns);
    tm.ReadInt(L"ICONS_IN_ROW", m_nIconsInRow);
    // "SIZE_BOX" wins if it is there; "SIZE_ICON" is tried just when it is missing. ToTag writes
    // the size as "SIZE_ICON", so a document using the other name is changed over when it is
    // saved.
    if (!tm.ReadSize(L"SIZE_BOX", m_sizeIcon))
        tm.ReadSize(L"SIZE_ICON", m_sizeIcon);
    CString strImage;
    // Has to follow the size tags, since the picture list is given m_sizeIcon here. That is also
    // why the sizing pass in CVizoRibbonInfo::FromTag leaves palettes alone.
    if (tm.ExtractTag(L"IMAGE", strImage)) {
        m_Images.m_ID.FromTagOrName(strImage);
        m_Images.m_Image.SetImageSize(m_sizeIcon);
    }
    tm.ReadBool(L"ENABLE_CHECKBOXES", m_bEnableCheckBoxes);
    // For both locations the value for a missing tag is the upper limit, 3 here and 2 for the
    // labels. ToTag leaves out these same numbers, so the two places must agree.
    ReadClamped(tm, L"CHECKBOX_LOCATION", m_nCheckBoxLocation, 0, 3, 3);
    tm.ReadBool(L"CHECKBOX_OVERLAPS", m_bCheckBoxOverlaps);
    tm.ReadBool(L"ENABLE_LABELS", m_bEnableLabels);
    ReadClamped(tm, L"LABEL_LOCATION", m_nLabelLocation, 0, 2, 2);
    tm.ReadColor(L"LABEL_COLOR", m_clrLabel);
    ReadTabbed(tm, L"TOOLTIPS", m_arToolTips);
    ReadTabbed(tm, L"ICONKEYS", m_arKeys);
    return XElementButton::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonPalette::ToTag(CString& strTag) const
{
    XElementButton::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"BUTTON_MODE", m_bIsButtonMode, TRUE));
    Item(strTag, TM::WriteBool(L"MENU_RESIZE", m_bEnableMenuResize, FALSE));
    Item(strTag, TM::WriteBool(L"MENU_RESIZE_VERTICAL", m_bMenuResizeVertical, FALSE));
    Item(strTag, TM::WriteBool(L"DRAW_DISABLED_ITEMS", m_bDrawDisabledItems, FALSE));
    Item(strTag, TM::WriteInt(L"INITIAL_COLUMNS", m_nInitialColumns, 0));
    Item(strTag, TM::WriteInt(L"ICONS_IN_ROW", m_nIconsInRow, m_nIconsInRowStart));
    Item(strTag, TM::WriteSize(L"SIZE_ICON", m_sizeIcon, m_sizeIconStart));
    Item(strTag, TM::WriteBool(L"ENABLE_CHECKBOXES", m_bEnableCheckBoxes, FALSE));
    Item(strTag, TM::WriteInt(L"CHECKBOX_LOCATION", m_nCheckBoxLocation, 3));
    Item(strTag, TM::WriteBool(L"CHECKBOX_OVERLAPS", m_bCheckBoxOverlaps, TRUE));
    Item(strTag, TM::WriteBool(L"ENABLE_LABELS", m_bEnableLabels, FALSE));
    Item(strTag, TM::WriteInt(L"LABEL_LOCATION", m_nLabelLocation, 2));
    Item(strTag, TM::WriteColor(L"LABEL_COLOR", m_clrLabel, static_cast<COLORREF>(-1)));
    // The texts of all icons share one tag, joined by tabs. Empty entries are written too, since
    // dropping one would shift the texts of the icons after it.
    Item(strTag, TM::WriteString(L"TOOLTIPS", JoinTabbed(m_arToolTips)));
    Item(strTag, TM::WriteString(L"ICONKEYS", JoinTabbed(m_arKeys)));
    CString strGroups;
    for (const auto& g : m_arGroups) {
        CString strGroup;
        Item(strGroup, TM::WriteString(L"NAME", g->m_strName));
        Item(strGroup, TM::WriteInt(L"ITEMS", g->m_nItems, 0));
        Block(strGroups, L"GROUP", strGroup);
    }
    Block(strTag, L"GROUPS", strGroups);
    // Needs both an id and loaded pictures: the id is tested here and the pictures inside
    // WriteImage.
    if (!m_Images.m_ID.IsEmpty())
        WriteImage(strTag, L"IMAGE", m_Images);
}

CVizoBaseRibbonInfo::XElementButtonColor::XElementButtonColor() : XElementButtonPalette(L"Button_Color")
{
    // A colour button starts with 5 icons in a row and boxes of 22 by 22 instead of the palette's
    // values. The start copies must change with them, or an untouched button would begin to write
    // its layout.
    m_nIconsInRow = m_nIconsInRowStart = 5;
    m_sizeIcon = m_sizeIconStart = SIZE{22, 22};
}

BOOL CVizoBaseRibbonInfo::XElementButtonColor::ReadFrom(TM& tm)
{
    ReadSubItems(tm);
    CString str;
    // Both inner buttons are taken out as blocks before anything else. They hold "COLOR",
    // "TOOLTIP" and "PALETTE_TOP", names the colour button itself reads below or in its base
    // classes, so the wrong value could be picked up otherwise.
    if (tm.ExtractTag(L"AUTOMATIC_BTN", str)) {
        TM tmAuto(str);
        tmAuto.ReadString(L"LABEL", m_strAutomaticBtnLabel);
        tmAuto.ReadString(L"TOOLTIP", m_strAutomaticBtnToolTip);
        tmAuto.ReadColor(L"COLOR", m_clrAutomaticBtnColor);
        tmAuto.ReadBool(L"PALETTE_TOP", m_bAutomaticBtnOnTop);
        tmAuto.ReadBool(L"BORDER", m_bAutomaticBtnBorder);
    }
    if (tm.ExtractTag(L"OTHER_BTN", str)) {
        TM tmOther(str);
        tmOther.ReadString(L"LABEL", m_strOtherBtnLabel);
        tmOther.ReadString(L"TOOLTIP", m_strOtherBtnToolTip);
    }
    tm.ReadColor(L"COLOR", m_clrColor);
    tm.ReadBool(L"SIMPLE_LOOK", m_bSimpleButtonLook);
    return XElementButtonPalette::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementButtonColor::ToTag(CString& strTag) const
{
    XElementButtonPalette::ToTag(strTag);
    Item(strTag, TM::WriteColor(L"COLOR", m_clrColor, 0));
    Item(strTag, TM::WriteBool(L"SIMPLE_LOOK", m_bSimpleButtonLook, FALSE));
    CString strAuto;
    Item(strAuto, TM::WriteString(L"LABEL", m_strAutomaticBtnLabel));
    Item(strAuto, TM::WriteString(L"TOOLTIP", m_strAutomaticBtnToolTip));
    Item(strAuto, TM::WriteColor(L"COLOR", m_clrAutomaticBtnColor, 0));
    Item(strAuto, TM::WriteBool(L"PALETTE_TOP", m_bAutomaticBtnOnTop, TRUE));
    Item(strAuto, TM::WriteBool(L"BORDER", m_bAutomaticBtnBorder, FALSE));
    Block(strTag, L"AUTOMATIC_BTN", strAuto);
    CString strOther;
    Item(strOther, TM::WriteString(L"LABEL", m_strOtherBtnLabel));
    Item(strOther, TM::WriteString(L"TOOLTIP", m_strOtherBtnToolTip));
    Block(strTag, L"OTHER_BTN", strOther);
}

BOOL CVizoBaseRibbonInfo::XElementSeparator::ReadFrom(TM& tm)
{
    // Does not go on to XElement::ReadFrom: a separator stores no id, text or keys. ToTag likewise
    // calls XBase directly, and the modes, which XElement would have handled, are therefore
    // repeated in both.
    tm.ReadBool(L"HORIZ", m_bIsHoriz);
    tm.ReadBool(L"VISIBLE", m_bIsVisible);
    tm.ReadDWord(L"APPLICATION_MODES", m_dwApplicationModes);
    return TRUE;
}

void CVizoBaseRibbonInfo::XElementSeparator::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"HORIZ", m_bIsHoriz, FALSE));
    Item(strTag, TM::WriteBool(L"VISIBLE", m_bIsVisible, TRUE));
    Item(strTag, TM::WriteDWord(L"APPLICATION_MODES", m_dwApplicationModes, 0xFFFFFFFF));
}

BOOL CVizoBaseRibbonInfo::XElementGroup::ReadFrom(TM& tm)
{
    // Children first, then the group's image, because a palette among the buttons has an "IMAGE"
    // tag as well. Like the separator, a group skips the shared element tags in both directions.
    ReadElements(tm, L"ELEMENTS", m_arButtons);
    ReadImage(tm, L"IMAGE", m_Images);
    return TRUE;
}

void CVizoBaseRibbonInfo::XElementGroup::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    WriteImage(strTag, L"IMAGE", m_Images);
    WriteList(strTag, L"ELEMENTS", L"ELEMENT", m_arButtons);
}

namespace {
// Shared by the slider and the progress bar, which need nothing in common but the three field
// names. The position is forced into the range after reading: with limits 0 and 100, a position of
// 150 becomes 100 and -5 becomes 0. If the limits are reversed, say 50 and 20, the result is the
// maximum, 20; std::clamp would be undefined there.
template <class T>
void ReadRange(TM& tm, T& e)
{
    tm.ReadInt(L"MIN", e.m_nMin);
    tm.ReadInt(L"MAX", e.m_nMax);
    tm.ReadInt(L"POS", e.m_nPos);
    e.m_nPos = std::min(std::max(e.m_nPos, e.m_nMin), e.m_nMax);
}
} // namespace

BOOL CVizoBaseRibbonInfo::XElementSlider::ReadFrom(TM& tm)
{
    // The range is read as one step by ReadRange, so the position is already within the limits
    // when the shared element tags are read at the end.
    tm.ReadDWord(L"STYLE", m_dwStyle);
    tm.ReadInt(L"WIDTH", m_nWidth);
    ReadRange(tm, *this);
    tm.ReadBool(L"ZOOM_BUTTONS", m_bZoomButtons);
    tm.ReadString(L"TOOLTIP_ZOOMIN", m_strZoomInToolTip);
    tm.ReadString(L"TOOLTIP_ZOOMOUT", m_strZoomOutToolTip);
    return XElement::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementSlider::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    Item(strTag, TM::WriteDWord(L"STYLE", m_dwStyle, 0));
    Item(strTag, TM::WriteInt(L"WIDTH", m_nWidth, 100));
    Item(strTag, TM::WriteInt(L"MIN", m_nMin, 0));
    Item(strTag, TM::WriteInt(L"MAX", m_nMax, 100));
    Item(strTag, TM::WriteInt(L"POS", m_nPos, m_nMin));
    Item(strTag, TM::WriteBool(L"ZOOM_BUTTONS", m_bZoomButtons, FALSE));
    Item(strTag, TM::WriteString(L"TOOLTIP_ZOOMIN", m_strZoomInToolTip));
    Item(strTag, TM::WriteString(L"TOOLTIP_ZOOMOUT", m_strZoomOutToolTip));
}

BOOL CVizoBaseRibbonInfo::XElementProgressBar::ReadFrom(TM& tm)
{
    tm.ReadInt(L"WIDTH", m_nWidth);
    tm.ReadInt(L"HEIGHT", m_nHeight);
    ReadRange(tm, *this);
    tm.ReadBool(L"INFINITE", m_bInfinite);
    tm.ReadBool(L"VERTICAL", m_bVertical);
    return XElement::ReadFrom(tm);
}

void CVizoBaseRibbonInfo::XElementProgressBar::ToTag(CString& strTag) const
{
    XElement::ToTag(strTag);
    Item(strTag, TM::WriteInt(L"WIDTH", m_nWidth, 100));
    Item(strTag, TM::WriteInt(L"HEIGHT", m_nHeight, 22));
    Item(strTag, TM::WriteInt(L"MIN", m_nMin, 0));
    Item(strTag, TM::WriteInt(L"MAX", m_nMax, 100));
    Item(strTag, TM::WriteInt(L"POS", m_nPos, m_nMin));
    Item(strTag, TM::WriteBool(L"INFINITE", m_bInfinite, FALSE));
    Item(strTag, TM::WriteBool(L"VERTICAL", m_bVertical, FALSE));
}

// ---------------------------------------------------------------- containers

BOOL CVizoBaseRibbonInfo::XPanel::ReadFrom(TM& tm)
{
    // Elements and launch button leave the buffer before the panel's own tags. Both kinds can hold
    // "KEYS" and "APPLICATION_MODES", which the panel reads too.
    ReadElements(tm, L"ELEMENTS", m_arElements);
    CString str;
    if (tm.ExtractTag(L"BUTTON_LAUNCH", str))
        m_btnLaunch.FromTag(str);
    tm.ReadBool(L"JUSTIFY_COLUMNS", m_bJustifyColumns);
    tm.ReadBool(L"CENTER_COLUMN_VERT", m_bCenterColumnVert);
    tm.ReadInt(L"COLLAPSE_MODE", m_nCollapseMode);
    tm.ReadInt(L"INDEX", m_nImageIndex);
    tm.ReadString(L"NAME", m_strName);
    tm.ReadString(L"KEYS", m_strKeys);
    tm.ReadDWord(L"APPLICATION_MODES", m_dwApplicationModes);
    tm.ReadBool(L"ALWAYS_ALIGN_BY_COLUMN", m_bAlwaysAlignByColumn);
    return TRUE;
}

void CVizoBaseRibbonInfo::XPanel::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteString(L"NAME", m_strName));
    Item(strTag, TM::WriteString(L"KEYS", m_strKeys));
    Item(strTag, TM::WriteInt(L"INDEX", m_nImageIndex, -1));
    Item(strTag, TM::WriteBool(L"JUSTIFY_COLUMNS", m_bJustifyColumns, FALSE));
    Item(strTag, TM::WriteBool(L"CENTER_COLUMN_VERT", m_bCenterColumnVert, FALSE));
    Item(strTag, TM::WriteInt(L"COLLAPSE_MODE", m_nCollapseMode, 0));
    Item(strTag, TM::WriteDWord(L"APPLICATION_MODES", m_dwApplicationModes, 0xFFFFFFFF));
    Item(strTag, TM::WriteBool(L"ALWAYS_ALIGN_BY_COLUMN", m_bAlwaysAlignByColumn, FALSE));
    CString strLaunch;
    // Called without a test for an id: the button writes nothing when its id is 0, and the block
    // around it then stays out.
    m_btnLaunch.ToTag(strLaunch);
    Block(strTag, L"BUTTON_LAUNCH", strLaunch);
    WriteList(strTag, L"ELEMENTS", L"ELEMENT", m_arElements);
}

BOOL CVizoBaseRibbonInfo::XCategory::ReadFrom(TM& tm)
{
    // Panels go before elements because each panel contains an "ELEMENTS" list; read the other way
    // round, a panel's list could be taken for the category's. Both go before "NAME" and "KEYS",
    // which the panels use as well.
    ReadList(tm, L"PANELS", L"PANEL", m_arPanels);
    ReadElements(tm, L"ELEMENTS", m_arElements);
    tm.ReadString(L"NAME", m_strName);
    tm.ReadString(L"KEYS", m_strKeys);
    ReadImage(tm, L"IMAGE_SMALL", m_SmallImages);
    ReadImage(tm, L"IMAGE_LARGE", m_LargeImages);
    CString str;
    if (tm.ReadTag(L"COLLAPSE_ORDER", str)) {
        CStringArray pieces;
        // "2;0;1" gives 2, 0, 1 in that order. A text without a separator takes the fallback and
        // gives one entry. A piece that does not start with a number becomes 0, as wcstol returns
        // 0 for it.
        if (!TM::ParseString(str, L";", pieces, TRUE, FALSE)) {
            str.Trim();
            if (!str.IsEmpty())
                pieces.Add(str);
        }
        for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
            m_arCollapseOrder.push_back(static_cast<int>(wcstol(pieces[i], nullptr, 10)));
    }
    tm.ReadDWord(L"APPLICATION_MODES", m_dwApplicationModes);
    return TRUE;
}

void CVizoBaseRibbonInfo::XCategory::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteString(L"NAME", m_strName));
    Item(strTag, TM::WriteString(L"KEYS", m_strKeys));
    Item(strTag, TM::WriteDWord(L"APPLICATION_MODES", m_dwApplicationModes, 0xFFFFFFFF));
    WriteImage(strTag, L"IMAGE_SMALL", m_SmallImages);
    WriteImage(strTag, L"IMAGE_LARGE", m_LargeImages);
    WriteList(strTag, L"PANELS", L"PANEL", m_arPanels);
    WriteList(strTag, L"ELEMENTS", L"ELEMENT", m_arElements);
    CString str;
    for (size_t i = 0; i < m_arCollapseOrder.size(); ++i) {
        CString strN;
        // The separator follows each number except the last, so 2, 0, 1 is written as "2;0;1". An
        // empty order gives an empty text.
        strN.Format(i + 1 < m_arCollapseOrder.size() ? L"%d;" : L"%d", m_arCollapseOrder[i]);
        str += strN;
    }
    Item(strTag, TM::WriteTag(L"COLLAPSE_ORDER", str));
}

BOOL CVizoBaseRibbonInfo::XCategoryMain::ReadFrom(TM& tm)
{
    ReadElements(tm, L"ELEMENTS", m_arElements);
    CString str;
    // The recent list and the search both use "ENABLE", "LABEL" and "WIDTH". Taking each block out
    // into its own manager keeps the two sets apart, and keeps the search's tags from being read
    // as the category's.
    if (tm.ExtractTag(L"RECENT_FILE_LIST", str)) {
        TM t(str);
        t.ReadBool(L"ENABLE", m_bRecentListEnable);
        t.ReadString(L"LABEL", m_strRecentListLabel);
        t.ReadInt(L"WIDTH", m_nRecentListWidth);
        t.ReadBool(L"SHOW_PINS", m_bRecentListShowPins);
    }
    if (tm.ExtractTag(L"SEARCH_COMMAND", str)) {
        TM t(str);
        t.ReadBool(L"ENABLE", m_bSearchEnable);
        t.ReadString(L"LABEL", m_strSearchLabel);
        t.ReadString(L"KEYS", m_strSearchKeys);
        t.ReadInt(L"WIDTH", m_nSearchWidth);
    }
    tm.ReadString(L"NAME", m_strName);
    ReadImage(tm, L"IMAGE_SMALL", m_SmallImages);
    ReadImage(tm, L"IMAGE_LARGE", m_LargeImages);
    return TRUE;
}

void CVizoBaseRibbonInfo::XCategoryMain::ToTag(CString& strTag) const
{
    // Elements that write nothing (a launch button without an id) leave it
    // as empty as it would read back.
    CString strElements;
    // The elements are written to a separate text first because the decision depends on the
    // outcome, not on the count: a list can have entries and still write nothing. The test must
    // come before XBase::ToTag, which would already make the result non-empty.
    WriteList(strElements, L"ELEMENTS", L"ELEMENT", m_arElements);
    if (strElements.IsEmpty() && !m_bRecentListEnable)
        return;
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteString(L"NAME", m_strName));
    WriteImage(strTag, L"IMAGE_SMALL", m_SmallImages);
    WriteImage(strTag, L"IMAGE_LARGE", m_LargeImages);
    Item(strTag, strElements);
    CString str;
    Item(str, TM::WriteBool(L"ENABLE", m_bRecentListEnable, FALSE));
    Item(str, TM::WriteString(L"LABEL", m_strRecentListLabel));
    Item(str, TM::WriteInt(L"WIDTH", m_nRecentListWidth, 300));
    Item(str, TM::WriteBool(L"SHOW_PINS", m_bRecentListShowPins, FALSE));
    Block(strTag, L"RECENT_FILE_LIST", str);
    // The text is reused for the second block and has to be emptied, or the search block would
    // repeat the recent list's tags.
    str.Empty();
    Item(str, TM::WriteBool(L"ENABLE", m_bSearchEnable, FALSE));
    Item(str, TM::WriteString(L"LABEL", m_strSearchLabel));
    Item(str, TM::WriteString(L"KEYS", m_strSearchKeys));
    Item(str, TM::WriteInt(L"WIDTH", m_nSearchWidth, 0));
    Block(strTag, L"SEARCH_COMMAND", str);
}

BOOL CVizoBaseRibbonInfo::XCategoryBackstage::ReadFrom(TM& tm)
{
    // The bottom list first: "ELEMENTS" would find its opening tag inside.
    ReadElements(tm, L"ELEMENTS_BOTTOM", m_arBottomElements);
    ReadElements(tm, L"ELEMENTS", m_arElements);
    tm.ReadString(L"NAME", m_strName);
    ReadImage(tm, L"IMAGE_SMALL", m_SmallImages);
    return TRUE;
}

void CVizoBaseRibbonInfo::XCategoryBackstage::ToTag(CString& strTag) const
{
    // Without an element that writes itself (a launch button without an id
    // writes nothing) the view is left out, as it would read back empty.
    CString strElements;
    // The main list alone decides whether the view is written; bottom elements without main ones
    // do not keep it. The finished text is then added as it is, so the elements are not written
    // twice.
    WriteList(strElements, L"ELEMENTS", L"ELEMENT", m_arElements);
    if (strElements.IsEmpty())
        return;
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteString(L"NAME", m_strName));
    WriteImage(strTag, L"IMAGE_SMALL", m_SmallImages);
    Item(strTag, strElements);
    WriteList(strTag, L"ELEMENTS_BOTTOM", L"ELEMENT", m_arBottomElements);
}

BOOL CVizoBaseRibbonInfo::XContext::ReadFrom(TM& tm)
{
    // The categories come out first, since the elements inside them have "ID", "TEXT" and "COLOR"
    // tags that would be found in place of the context's own.
    ReadList(tm, L"CATEGORIES", L"CATEGORY", m_arCategories);
    ReadID(tm, m_ID);
    tm.ReadString(L"TEXT", m_strText);
    tm.ReadInt(L"COLOR", m_Color);
    return TRUE;
}

void CVizoBaseRibbonInfo::XContext::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    WriteID(strTag, m_ID);
    Item(strTag, TM::WriteString(L"TEXT", m_strText));
    Item(strTag, TM::WriteInt(L"COLOR", m_Color, 0));
    WriteList(strTag, L"CATEGORIES", L"CATEGORY", m_arCategories);
}

BOOL CVizoBaseRibbonInfo::XQAT::XQATItem::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString str;
    // Visibility counts just when an id was present and could be read; otherwise the item keeps
    // its initial state. The result is TRUE in both cases, so a list reader cannot tell an item
    // without an id by the return value.
    if (tm.ExtractTag(L"ID", str) && m_ID.FromTag(str))
        tm.ReadBool(L"VISIBLE", m_bVisible);
    return TRUE;
}

// A default of 1 is passed for the zero so that it differs and really is written: a hidden item of
// id 0 gets a "VALUE" of 0 inside its id block, and "VISIBLE" can then be read back. A visible one
// writes an empty item.
void CVizoBaseRibbonInfo::XQAT::XQATItem::ToTag(CString& strTag) const
{
    CString strID;
    m_ID.ToTag(strID);
    // "VISIBLE" is read only beside an id: a hidden item of id 0 writes its
    // zero rather than an id that would not read.
    if (strID.IsEmpty() && !m_bVisible)
        strID = TM::WriteUInt(L"VALUE", 0, 1);
    Block(strTag, L"ID", strID);
    Item(strTag, TM::WriteBool(L"VISIBLE", m_bVisible, TRUE));
}

BOOL CVizoBaseRibbonInfo::XQAT::ReadFrom(TM& tm)
{
    // Items are drawn from a copy of the whole buffer, which leaves tm untouched during the loop.
    // The "ITEMS" block is then removed from tm before the remaining flag is read. Items without a
    // usable id are kept, so the positions stay as written.
    TM tmItems(tm.GetBuffer());
    CString str;
    while (tmItems.ExtractListItem(L"ITEM", str)) {
        XQATItem item;
        item.FromTag(str);
        m_arItems.push_back(item);
    }
    CString strItems;
    tm.ExtractTag(L"ITEMS", strItems);
    tm.ReadBool(L"QAT_TOP", m_bOnTop);
    return TRUE;
}

void CVizoBaseRibbonInfo::XQAT::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"QAT_TOP", m_bOnTop, TRUE));
    CString strItems;
    for (const XQATItem& item : m_arItems) {
        CString strItem;
        item.ToTag(strItem);
        // An item with an empty id still holds its place.
        TM::WriteTagBlock(strItems, L"ITEM", strItem, TRUE);
    }
    Block(strTag, L"ITEMS", strItems);
}

CVizoBaseRibbonInfo::XRibbonBar::XRibbonBar() : XBase(L"RibbonBar") {}

BOOL CVizoBaseRibbonInfo::XRibbonBar::ReadFrom(TM& tm)
{
    CString str;
    // Optional parts exist as objects just when their tag is present; code that uses them has to
    // allow for null. They are also taken out early, since they contain images, keys and names
    // that the bar's own reads must not meet.
    if (tm.ExtractTag(L"BUTTON_MAIN", str)) {
        m_btnMain = std::make_unique<XElementButtonMain>();
        m_btnMain->FromTag(str);
    }
    if (tm.ExtractTag(L"CATEGORY_MAIN", str)) {
        m_MainCategory = std::make_unique<XCategoryMain>();
        m_MainCategory->FromTag(str);
    }
    if (tm.ExtractTag(L"CATEGORY_BACKSTAGE", str)) {
        m_BackstageCategory = std::make_unique<XCategoryBackstage>();
        m_BackstageCategory->FromTag(str);
    }
    if (tm.ExtractTag(L"QAT_ELEMENTS", str))
        m_QAT.FromTag(str);
    if (tm.ExtractTag(L"TAB_ELEMENTS", str))
        m_TabElements.FromTag(str);
    // Contexts before categories: each context has a "CATEGORIES" list inside, which could
    // otherwise be taken for the bar's own. ToTag may write them in the other order, because
    // reading goes by tag and not by position.
    ReadList(tm, L"CONTEXTS", L"CONTEXT", m_arContexts);
    ReadList(tm, L"CATEGORIES", L"CATEGORY", m_arCategories);
    // Help and search share the tags "ENABLE" and "TOOLTIP_PROMPT", so each block is read through
    // a manager of its own.
    if (tm.ExtractTag(L"HELP_CONTEXT", str)) {
        TM t(str);
        t.ReadBool(L"ENABLE", m_bHelpEnabled);
        t.ReadString(L"TOOLTIP_PROMPT", m_strHelpToolTipPrompt);
    }
    if (tm.ExtractTag(L"COMMAND_SEARCH", str)) {
        TM t(str);
        t.ReadBool(L"ENABLE", m_bSearchEnabled);
        t.ReadInt(L"WIDTH", m_nSearchWidth);
        t.ReadString(L"TOOLTIP_PROMPT", m_strSearchPrompt);
        t.ReadString(L"TOOLTIP", m_strSearchToolTip);
        t.ReadString(L"DESCRIPTION", m_strSearchDescription);
        t.ReadString(L"KEYS", m_strSearchKeys);
    }
    tm.ReadBool(L"ENABLE_TOOLTIPS", m_bToolTip);
    tm.ReadBool(L"ENABLE_TOOLTIPS_DESCRIPTION", m_bToolTipDescr);
    tm.ReadBool(L"ENABLE_KEYS", m_bKeyTips);
    tm.ReadBool(L"ENABLE_PRINTPREVIEW", m_bPrintPreview);
    tm.ReadBool(L"ENABLE_DRAWUSINGFONT", m_bDrawUsingFont);
    tm.ReadBool(L"ENABLE_BACKSTAGEMODE", m_bBackstageMode);
    tm.ReadBool(L"ENABLE_BACKSTAGEPAGECAPTIONS", m_bBackstagePageCaptions);
    // Comes last because the main button, groups and palettes also use "IMAGE"; by now their
    // blocks have been removed.
    ReadImage(tm, L"IMAGE", m_Images);
    return TRUE;
}

void CVizoBaseRibbonInfo::XRibbonBar::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    Item(strTag, TM::WriteBool(L"ENABLE_TOOLTIPS", m_bToolTip, TRUE));
    Item(strTag, TM::WriteBool(L"ENABLE_TOOLTIPS_DESCRIPTION", m_bToolTipDescr, TRUE));
    Item(strTag, TM::WriteBool(L"ENABLE_KEYS", m_bKeyTips, TRUE));
    Item(strTag, TM::WriteBool(L"ENABLE_PRINTPREVIEW", m_bPrintPreview, TRUE));
    Item(strTag, TM::WriteBool(L"ENABLE_DRAWUSINGFONT", m_bDrawUsingFont, FALSE));
    Item(strTag, TM::WriteBool(L"ENABLE_BACKSTAGEMODE", m_bBackstageMode, FALSE));
    Item(strTag, TM::WriteBool(L"ENABLE_BACKSTAGEPAGECAPTIONS", m_bBackstagePageCaptions, FALSE));
    WriteImage(strTag, L"IMAGE", m_Images);
    // One text serves all the blocks below and is emptied before each reuse. A part that writes
    // nothing, such as a main category without elements, leaves no tag and reads back as null.
    CString str;
    if (m_btnMain != nullptr) {
        m_btnMain->ToTag(str);
        Block(strTag, L"BUTTON_MAIN", str);
    }
    if (m_MainCategory != nullptr) {
        str.Empty();
        m_MainCategory->ToTag(str);
        Block(strTag, L"CATEGORY_MAIN", str);
    }
    if (m_BackstageCategory != nullptr) {
        str.Empty();
        m_BackstageCategory->ToTag(str);
        Block(strTag, L"CATEGORY_BACKSTAGE", str);
    }
    str.Empty();
    Item(str, TM::WriteBool(L"ENABLE", m_bHelpEnabled, FALSE));
    // TRUE has the prompt written even when it is empty, here and for the search prompt; the other
    // texts are left out in that case.
    Item(str, TM::WriteString(L"TOOLTIP_PROMPT", m_strHelpToolTipPrompt, TRUE));
    Block(strTag, L"HELP_CONTEXT", str);
    str.Empty();
    Item(str, TM::WriteBool(L"ENABLE", m_bSearchEnabled, FALSE));
    Item(str, TM::WriteInt(L"WIDTH", m_nSearchWidth, -1));
    Item(str, TM::WriteString(L"TOOLTIP_PROMPT", m_strSearchPrompt, TRUE));
    Item(str, TM::WriteString(L"TOOLTIP", m_strSearchToolTip));
    Item(str, TM::WriteString(L"DESCRIPTION", m_strSearchDescription));
    Item(str, TM::WriteString(L"KEYS", m_strSearchKeys));
    Block(strTag, L"COMMAND_SEARCH", str);
    str.Empty();
    m_QAT.ToTag(str);
    Block(strTag, L"QAT_ELEMENTS", str);
    str.Empty();
    m_TabElements.ToTag(str);
    Block(strTag, L"TAB_ELEMENTS", str);
    WriteList(strTag, L"CATEGORIES", L"CATEGORY", m_arCategories);
    WriteList(strTag, L"CONTEXTS", L"CONTEXT", m_arContexts);
}

BOOL CVizoBaseRibbonInfo::XStatusElementList::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString strItem;
    // Fills three arrays in step: entry i of the labels and of the visibility belongs to element
    // i. An item that is not an element is skipped before the first push, so the arrays stay
    // aligned.
    while (tm.ExtractListItem(L"ELEMENT", strItem)) {
        // The pane's label and visibility come out first: a separator's own
        // "VISIBLE" and a colour button's "LABEL" share their names.
        TM tmItem(strItem);
        CString strLabel;
        BOOL bVisible = TRUE;
        tmItem.ReadString(L"LABEL", strLabel);
        tmItem.ReadBool(L"VISIBLE", bVisible);
        // Works on what is left of the item's text once label and visibility are out. The cast
        // turns away containers and handles null; the element is released just after it has
        // passed, so a rejected object is still deleted.
        std::unique_ptr<XBase> p(CreateFromTag(tmItem.GetBuffer()));
        auto* pElement = dynamic_cast<XElement*>(p.get());
        if (pElement == nullptr)
            continue;
        p.release();
        m_arElements.emplace_back(pElement);
        m_arLabels.push_back(strLabel);
        m_arVisible.push_back(bVisible);
    }
    return TRUE;
}

void CVizoBaseRibbonInfo::XStatusElementList::ToTag(CString& strTag) const
{
    // The element array leads. A missing label is written as empty and a missing visibility as
    // shown, so elements added without filling the other two arrays are still written.
    for (size_t i = 0; i < m_arElements.size(); ++i) {
        if (m_arElements[i] == nullptr)
            continue;
        // An element that writes nothing (a launch button without an id)
        // leaves no pane behind: its label alone would read back as none.
        CString strElement;
        m_arElements[i]->ToTag(strElement);
        if (strElement.IsEmpty())
            continue;
        // Always written, ahead of the element's own tags of those names.
        CString strItem;
        Item(strItem, TM::WriteString(L"LABEL", i < m_arLabels.size() ? m_arLabels[i] : CString(), TRUE));
        Item(strItem, TM::WriteTag(L"VISIBLE", (i >= m_arVisible.size() || m_arVisible[i]) ? L"TRUE" : L"FALSE"));
        Item(strItem, strElement);
        Block(strTag, L"ELEMENT", strItem);
    }
}

BOOL CVizoBaseRibbonInfo::XStatusBar::ReadFrom(TM& tm)
{
    CString str;
    // The extended list is taken first: groups and buttons in it can have "ELEMENTS" lists, which
    // the next search could find instead of the bar's. The image follows, since groups have one
    // too.
    if (tm.ExtractTag(L"ELEMENTS_EXTENDED", str))
        m_ExElements.FromTag(str);
    if (tm.ExtractTag(L"ELEMENTS", str))
        m_Elements.FromTag(str);
    ReadImage(tm, L"IMAGE", m_Images);
    return TRUE;
}

void CVizoBaseRibbonInfo::XStatusBar::ToTag(CString& strTag) const
{
    XBase::ToTag(strTag);
    WriteImage(strTag, L"IMAGE", m_Images);
    CString str;
    m_Elements.ToTag(str);
    Block(strTag, L"ELEMENTS", str);
    str.Empty();
    m_ExElements.ToTag(str);
    Block(strTag, L"ELEMENTS_EXTENDED", str);
}

BOOL CVizoBaseRibbonInfo::XApplicationModes::FromTag(const CString& strTag)
{
    TM tm(strTag);
    CString str;
    // Modes are kept in document order. On the way out an empty name is written as well, so the
    // modes after it keep their index.
    while (tm.ExtractListItem(L"MODE", str))
        m_arModes.push_back(TM::DecodeEntities(str));
    return TRUE;
}

void CVizoBaseRibbonInfo::XApplicationModes::ToTag(CString& strTag) const
{
    for (const CString& s : m_arModes)
        Item(strTag, TM::WriteString(L"MODE", s, TRUE));
}

// ---------------------------------------------------------------- document

BOOL CVizoRibbonInfo::FromTag(const CString& strTag)
{
    // Reading fails if neither bar is asked for, or if the root or the header is missing. After
    // that the result is TRUE even when a bar's block is absent; that bar just keeps its initial
    // state.
    if ((m_dwFlags & (e_UseRibbon | e_UseStatus)) == 0)
        return FALSE;
    TM tm(strTag);
    CString strRoot;
    // Two root names are accepted, with the first one preferred. ToTag writes "VIZO_RIBBON"
    // whichever was read.
    if (!tm.ExtractTag(L"VIZO_RIBBON", strRoot) && !tm.ExtractTag(L"AFX_RIBBON", strRoot))
        return FALSE;
    TM tmRoot(std::move(strRoot));
    CString strHeader;
    if (!tmRoot.ExtractTag(L"HEADER", strHeader))
        return FALSE;
    {
        // The sizes have to be known before the pictures are set up at the end of this function.
        // Index 0 is the small size, 1 the large one and 2 the one for status bar groups; a
        // missing tag keeps the initial size.
        TM tmHeader(std::move(strHeader));
        tmHeader.ReadDWord(L"VERSION", m_dwVersion);
        tmHeader.ReadDWord(L"VERSION_STAMP", m_nVersionStamp);
        CString strSizes;
        if (tmHeader.ExtractTag(L"SIZES", strSizes)) {
            TM tmSizes(std::move(strSizes));
            tmSizes.ReadSize(L"IMAGE_SMALL", m_sizeImage[0]);
            tmSizes.ReadSize(L"IMAGE_LARGE", m_sizeImage[1]);
            tmSizes.ReadSize(L"IMAGE_SBGROUP", m_sizeImage[2]);
        }
    }
    CString str;
    BOOL bRibbon = FALSE, bStatus = FALSE;
    // The block's text is moved into its manager to save a copy. str has no useful content
    // afterwards, but the next ExtractTag fills it again before it is read.
    if ((m_dwFlags & e_UseRibbon) != 0 && tmRoot.ExtractTag(L"RIBBON_BAR", str)) {
        TM tmBar(std::move(str));
        bRibbon = m_RibbonBar.ReadFrom(tmBar);
    }
    if ((m_dwFlags & e_UseStatus) != 0 && tmRoot.ExtractTag(L"STATUS_BAR", str))
        bStatus = m_StatusBar.FromTag(str);
    // Read once the bars are out, because their elements, panels and categories carry
    // "APPLICATION_MODES" tags with a different meaning: a number there, a list of names here.
    if (tmRoot.ExtractTag(L"APPLICATION_MODES", str))
        m_ApplicationModes.FromTag(str);

    // Passes the header's sizes on to the picture lists, which so far have just their ids. It
    // needs both the header and the finished bar. Main category and backstage may be null, while
    // contexts get the same treatment as ordinary categories.
    if (bRibbon) {
        const SIZE& small = m_sizeImage[0];
        const SIZE& large = m_sizeImage[1];
        m_RibbonBar.m_Images.m_Image.SetImageSize(small);
        if (m_RibbonBar.m_MainCategory != nullptr) {
            m_RibbonBar.m_MainCategory->m_SmallImages.m_Image.SetImageSize(small);
            m_RibbonBar.m_MainCategory->m_LargeImages.m_Image.SetImageSize(large);
        }
        if (m_RibbonBar.m_BackstageCategory != nullptr)
            m_RibbonBar.m_BackstageCategory->m_SmallImages.m_Image.SetImageSize(small);
        // Handles both image lists of a category and the groups that sit directly in its panels.
        // The static_cast rests on the name: CreateElement makes nothing but XElementGroup for
        // "Group".
        auto sizeCategory = [&](XCategory& category) {
            category.m_SmallImages.m_Image.SetImageSize(small);
            category.m_LargeImages.m_Image.SetImageSize(large);
            for (auto& panel : category.m_arPanels)
                for (auto& element : panel->m_arElements)
                    if (element->GetElementName() == L"Group")
                        static_cast<XElementGroup&>(*element).m_Images.m_Image.SetImageSize(small);
        };
        for (auto& category : m_RibbonBar.m_arCategories)
            sizeCategory(*category);
        for (auto& context : m_RibbonBar.m_arContexts)
            for (auto& category : context->m_arCategories)
                sizeCategory(*category);
    }
    if (bStatus) {
        // The bar's own pictures use the small size, but groups in either pane list use the third
        // size, not the small one that ribbon groups get.
        m_StatusBar.m_Images.m_Image.SetImageSize(m_sizeImage[0]);
        for (XStatusElementList* list : {&m_StatusBar.m_Elements, &m_StatusBar.m_ExElements})
            for (auto& element : list->m_arElements)
                if (element->GetElementName() == L"Group")
                    static_cast<XElementGroup&>(*element).m_Images.m_Image.SetImageSize(m_sizeImage[2]);
    }
    return TRUE;
}

void CVizoRibbonInfo::ToTag(CString& strTag) const
{
    if ((m_dwFlags & (e_UseRibbon | e_UseStatus)) == 0)
        return;
    CString strSizes;
    // Sizes of 16, 32 and 14 are the defaults and are left out. With all three unchanged the
    // "SIZES" block is empty and disappears; the header remains because of its version, and
    // FromTag needs the header to accept the document.
    Item(strSizes, TM::WriteSize(L"IMAGE_SMALL", m_sizeImage[0], SIZE{16, 16}));
    Item(strSizes, TM::WriteSize(L"IMAGE_LARGE", m_sizeImage[1], SIZE{32, 32}));
    Item(strSizes, TM::WriteSize(L"IMAGE_SBGROUP", m_sizeImage[2], SIZE{14, 14}));
    CString strHeader;
    // Always written: a version of 0 left out would read back as 1.
    CString strVersion;
    strVersion.Format(L"%u", static_cast<unsigned>(m_dwVersion));
    Item(strHeader, TM::WriteTag(L"VERSION", strVersion));
    Item(strHeader, TM::WriteDWord(L"VERSION_STAMP", m_nVersionStamp, 0));
    Block(strHeader, L"SIZES", strSizes);
    CString strRoot;
    Block(strRoot, L"HEADER", strHeader);
    CString str;
    m_ApplicationModes.ToTag(str);
    Block(strRoot, L"APPLICATION_MODES", str);
    // The flags choose which bars are written, as they do for reading. A bar that was not asked
    // for leaves no block, even if its object holds data.
    if ((m_dwFlags & e_UseRibbon) != 0) {
        str.Empty();
        m_RibbonBar.ToTag(str);
        Block(strRoot, L"RIBBON_BAR", str);
    }
    if ((m_dwFlags & e_UseStatus) != 0) {
        str.Empty();
        m_StatusBar.ToTag(str);
        Block(strRoot, L"STATUS_BAR", str);
    }
    Block(strTag, L"VIZO_RIBBON", strRoot);
}

namespace {
// Declared ahead because CollectList and CollectElement call each other to walk down through
// nested elements.
void CollectElement(CVizoBaseRibbonInfo::XElement& element, std::vector<CVizoBaseInfo::XImage*>& arImages);

void CollectList(CVizoBaseRibbonInfo::XElementArray& arElements, std::vector<CVizoBaseInfo::XImage*>& arImages)
{
    for (auto& p : arElements)
        if (p != nullptr)
            CollectElement(*p, arImages);
}

void CollectElement(CVizoBaseRibbonInfo::XElement& element, std::vector<CVizoBaseInfo::XImage*>& arImages)
{
    const CString& name = element.GetElementName();
    // The name decides both the cast and whether to go deeper. Palettes and groups add their own
    // image before their children's; plain and colour buttons add just their children's; other
    // kinds add nothing. A new element with pictures needs a branch here.
    if (name == L"Button_Palette") {
        auto& palette = static_cast<CVizoBaseRibbonInfo::XElementButtonPalette&>(element);
        arImages.push_back(&palette.m_Images);
        CollectList(palette.m_arSubItems, arImages);
    } else if (name == L"Group") {
        auto& group = static_cast<CVizoBaseRibbonInfo::XElementGroup&>(element);
        arImages.push_back(&group.m_Images);
        CollectList(group.m_arButtons, arImages);
    } else if (name == L"Button" || name == L"Button_Color") {
        CollectList(static_cast<CVizoBaseRibbonInfo::XElementButton&>(element).m_arSubItems, arImages);
    }
}
} // namespace

void CVizoRibbonInfo::CollectImages(std::vector<XImage*>& arImages)
{
    // Earlier content of the array is discarded. The pointers lead into this object and are not
    // owned by the caller: removing an element or reading a new main button, for instance, leaves
    // the matching ones dangling.
    arImages.clear();
    XRibbonBar& bar = m_RibbonBar;
    arImages.push_back(&bar.m_Images);
    if (bar.m_btnMain != nullptr) {
        arImages.push_back(&bar.m_btnMain->m_Image);
        arImages.push_back(&bar.m_btnMain->m_ImageScenic);
    }
    if (bar.m_MainCategory != nullptr) {
        arImages.push_back(&bar.m_MainCategory->m_SmallImages);
        arImages.push_back(&bar.m_MainCategory->m_LargeImages);
    }
    if (bar.m_BackstageCategory != nullptr)
        arImages.push_back(&bar.m_BackstageCategory->m_SmallImages);
    CollectList(bar.m_TabElements.m_arButtons, arImages);
    // Used for ordinary and context categories alike, so both give their images in the same order:
    // small, large, then those found in the panels from first to last.
    auto collectCategory = [&](XCategory& category) {
        arImages.push_back(&category.m_SmallImages);
        arImages.push_back(&category.m_LargeImages);
        for (auto& panel : category.m_arPanels)
            CollectList(panel->m_arElements, arImages);
    };
    for (auto& category : bar.m_arCategories)
        collectCategory(*category);
    for (auto& context : bar.m_arContexts)
        for (auto& category : context->m_arCategories)
            collectCategory(*category);
    // The status bar comes after the whole ribbon, its own image first and then the groups of the
    // normal and the extended list. Here just the groups themselves are added; their buttons are
    // not searched.
    arImages.push_back(&m_StatusBar.m_Images);
    for (XStatusElementList* list : {&m_StatusBar.m_Elements, &m_StatusBar.m_ExElements})
        for (auto& element : list->m_arElements)
            if (element->GetElementName() == L"Group")
                arImages.push_back(&static_cast<XElementGroup&>(*element).m_Images);
}
