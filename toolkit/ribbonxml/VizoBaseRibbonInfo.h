// The ribbon description's records: the containers (ribbon bar, tabs,
// panels, contexts, quick access toolbar, status bar) and every element
// kind, each reading and writing its own block of the tag text.
#pragma once

#include "VizoBaseInfo.h"

// The records take the tag manager by reference only, so this header does not need its definition.
class CVizoTagManager;

#include <memory>
#include <vector>

// Scope for the record types, which form a tree: a bar owns categories and contexts, a category
// owns panels and elements, and elements own their sub-items. ReadFrom fills a record from a tag
// manager and ToTag writes it to a string without changing it. Children are held by unique_ptr, so
// a record with child lists can be moved or rebuilt but not copied.
class CVizoBaseRibbonInfo : public CVizoBaseInfo {
public:
    // Declared ahead so that XElementArray can name it and XElement's own descendants can hold
    // such arrays. The arrays delete derived records through an XElement pointer, which requires
    // the base destructor to be virtual.
    class XElement;
    using XElementArray = std::vector<std::unique_ptr<XElement>>;

    // Fields shared by everything that can stand in an XElementArray. The inherited constructors
    // let each derived kind pass its tag name up to XBase, so the name is fixed when the record is
    // built.
    class XElement : public XBase {
    public:
        using XBase::XBase;
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        XID m_ID;
        CString m_strText;
        CString m_strToolTip;
        CString m_strDescription;
        CString m_strKeys;
        CString m_strMenuKeys;
        BOOL m_bIsOnPaletteTop = FALSE;
        BOOL m_bIsAlwaysLarge = FALSE;
        // All 32 bits are set at the start, so no mode is excluded by default; XPanel and
        // XCategory start the same way.
        DWORD m_dwApplicationModes = 0xFFFFFFFF;
        BOOL m_bIsVisible = TRUE;
    };

    // Base of the kinds that can carry a menu. Kinds derived straight from XElement, such as the
    // separator, group and slider, have neither sub-items nor image indexes.
    class XElementButton : public XElement {
    public:
        using XElement::XElement;
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        // -1 is no valid position in a zero-based image list, so it marks an index that has not
        // been set; 0 would select the first image.
        int m_nSmallImageIndex = -1;
        int m_nLargeImageIndex = -1;
        BOOL m_bIsDefaultCommand = TRUE;
        BOOL m_bIsAlwaysShowDescription = FALSE;
        int m_QATType = 0;
        BOOL m_bDontCloseParentPopup = FALSE;
        // Sub-items may be of any element kind, including buttons with menus of their own, so
        // reading can recurse; kMaxElementDepth bounds nesting. If a check button read its own
        // tags before its menu was taken out, it could pick up the m_nCheckBoxMode of a check
        // button inside that menu.
        XElementArray m_arSubItems;

    protected:
        // Every kind's reader takes the menu out first, so no kind reads a
        // tag of its own from one of the menu's items.
        void ReadSubItems(CVizoTagManager& tm);
    };

    // Adds no fields and no reader or writer: it is handled as a plain button, and only the kind
    // name and the C++ type tell it apart.
    class XElementLabel : public XElementButton {
    public:
        XElementLabel() : XElementButton(L"Label") {}
    };

    class XElementButtonCheck : public XElementButton {
    public:
        // The name is a parameter so that a derived kind can reuse the fields and both methods
        // under its own tag name, as XElementButtonRadio does.
        explicit XElementButtonCheck(const CString& strName = L"Button_Check") : XElementButton(strName) {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        int m_nCheckBoxMode = 0;
        BOOL m_bTextAlignRight = TRUE;
    };

    class XElementButtonRadio : public XElementButtonCheck {
    public:
        XElementButtonRadio() : XElementButtonCheck(L"Button_Radio") {}
    };

    class XElementButtonHyperlink : public XElementButton {
    public:
        XElementButtonHyperlink() : XElementButton(L"Button_Hyperlink") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strLink;
    };

    // Only writing is overridden. Reading stays that of the plain button, so whatever ToTag writes
    // must be something XElementButton::ReadFrom understands, or it is lost on the way back.
    class XElementButtonLaunch : public XElementButton {
    public:
        XElementButtonLaunch() : XElementButton(L"Button_Launch") {}
        void ToTag(CString& strTag) const override;
    };

    // Its images are XImage members held by the record itself, in addition to the indexes
    // inherited from XElementButton.
    class XElementButtonMain : public XElementButton {
    public:
        XElementButtonMain() : XElementButton(L"Button_Main") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        XImage m_Image;
        XImage m_ImageScenic;
        CString m_strScenicText;
    };

    class XElementButtonMainPanel : public XElementButton {
    public:
        XElementButtonMainPanel() : XElementButton(L"Button_Main_Panel") {}
    };

    class XElementButtonCommand : public XElementButton {
    public:
        XElementButtonCommand() : XElementButton(L"Button_Command") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        BOOL m_bIsMenu = FALSE;
    };

    // Has the full button record beneath it, so a pane can carry images and sub-items as well as
    // its own text fields.
    class XElementStatusPane : public XElementButton {
    public:
        XElementStatusPane() : XElementButton(L"StatusPane") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strAlmostLargeText;
        BOOL m_bIsStatic = TRUE;
        int m_nTextAlign = 0;
    };

    class XElementEdit : public XElementButton {
    public:
        explicit XElementEdit(const CString& strName = L"Edit") : XElementButton(strName) {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        int m_nWidth = 0;
        int m_nWidthFloaty = 0;
        int m_nTextAlign = 0;
        BOOL m_bHasSpinButtons = FALSE;
        // Both limits start at the largest 32-bit signed int, so a fresh record has no span
        // between them, unlike the slider's 0 to 100. Test for this before using them as a range.
        int m_nMin = 2147483647;
        int m_nMax = 2147483647;
        CString m_strValue;
        BOOL m_bSearchMode = FALSE;
        CString m_strSearchPrompt;

    protected:
        // Where a new record of this kind starts: the writer leaves a value
        // out only there, so the text reads back the same.
        int m_nWidthStart = 0;
    };

    // Builds on the edit record, so the width, limits and search fields are present here too and
    // are shared by the font and font size boxes.
    class XElementComboBox : public XElementEdit {
    public:
        explicit XElementComboBox(const CString& strName = L"ComboBox");
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        BOOL m_bHasEditBox = FALSE;
        BOOL m_bHasDropDownList = TRUE;
        BOOL m_bResizeDropDownList = TRUE;
        std::vector<CString> m_arItems;
        BOOL m_bCalculatorMode = FALSE;
        std::vector<UINT> m_lstCalculatorExt;
        BOOL m_bAutoComplete = FALSE;
        int m_nSortOrder = 0;

    protected:
        // Twin of m_bHasEditBox. A derived kind that starts with another value must set both. If
        // only the field started as TRUE, a later FALSE would equal this twin, be left out of the
        // text, and read back as TRUE.
        BOOL m_bHasEditBoxStart = FALSE;
    };

    class XElementFontComboBox : public XElementComboBox {
    public:
        XElementFontComboBox() : XElementComboBox(L"ComboBox_Font") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        int m_nFontType = 7;
        BYTE m_nCharSet = 1;
        BYTE m_nPitchAndFamily = 0;
    };

    class XElementFontSizeComboBox : public XElementComboBox {
    public:
        XElementFontSizeComboBox() : XElementComboBox(L"ComboBox_FontSize") {}
    };

    class XElementButtonPalette : public XElementButton {
    public:
        // Holds a count and no start index, so the order of m_arGroups matters: after groups of 4
        // and 6 items the third begins at item 10.
        class XPaletteGroup {
        public:
            CString m_strName;
            int m_nItems = 0;
        };

        explicit XElementButtonPalette(const CString& strName = L"Button_Palette");
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        BOOL m_bIsButtonMode = TRUE;
        BOOL m_bEnableMenuResize = FALSE;
        BOOL m_bMenuResizeVertical = FALSE;
        BOOL m_bDrawDisabledItems = FALSE;
        int m_nIconsInRow = -1;
        SIZE m_sizeIcon = {0, 0};
        int m_nInitialColumns = 0;
        XImage m_Images;
        BOOL m_bEnableCheckBoxes = FALSE;
        int m_nCheckBoxLocation = 3;
        BOOL m_bCheckBoxOverlaps = TRUE;
        BOOL m_bEnableLabels = FALSE;
        int m_nLabelLocation = 2;
        // The cast gives 0xFFFFFFFF, which no RGB value equals because RGB leaves the top byte
        // zero. It can therefore mean that no colour was chosen, whereas 0 is black.
        COLORREF m_clrLabel = static_cast<COLORREF>(-1);
        // Nothing in the type keeps this list and m_arKeys at the same length, so an index valid
        // in one must be checked before it is used in the other.
        std::vector<CString> m_arToolTips;
        std::vector<CString> m_arKeys;
        std::vector<std::unique_ptr<XPaletteGroup>> m_arGroups;

    protected:
        // Twins of m_nIconsInRow and m_sizeIcon, under the same rule as the Start fields of the
        // edit and combo boxes: a constructor that changes a starting value has to change its twin
        // with it.
        int m_nIconsInRowStart = -1;
        SIZE m_sizeIconStart = {0, 0};
    };

    // Extends the palette record, so icon size, columns, groups and their Start twins apply here
    // as well.
    class XElementButtonColor : public XElementButtonPalette {
    public:
        XElementButtonColor();
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        // Starts as 0, which is black and a real colour, so this field alone cannot show whether a
        // colour was set. The same holds for m_clrAutomaticBtnColor.
        COLORREF m_clrColor = 0;
        BOOL m_bSimpleButtonLook = FALSE;
        CString m_strAutomaticBtnLabel;
        CString m_strAutomaticBtnToolTip;
        COLORREF m_clrAutomaticBtnColor = 0;
        BOOL m_bAutomaticBtnOnTop = TRUE;
        BOOL m_bAutomaticBtnBorder = FALSE;
        CString m_strOtherBtnLabel;
        CString m_strOtherBtnToolTip;
    };

    class XElementButtonUndo : public XElementButtonPalette {
    public:
        XElementButtonUndo() : XElementButtonPalette(L"Button_Undo") {}
    };

    class XElementSeparator : public XElement {
    public:
        XElementSeparator() : XElement(L"Separator") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        BOOL m_bIsHoriz = FALSE;
    };

    // An element that owns further elements, which adds a second way to nest besides m_arSubItems.
    // XRibbonBar also uses one directly for its tab elements.
    class XElementGroup : public XElement {
    public:
        XElementGroup() : XElement(L"Group") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        XImage m_Images;
        // Typed as general elements, so code walking the list must not assume that every entry is
        // an XElementButton.
        XElementArray m_arButtons;
    };

    class XElementSlider : public XElement {
    public:
        XElementSlider() : XElement(L"Slider") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        DWORD m_dwStyle = 0;
        int m_nWidth = 100;
        int m_nMin = 0;
        int m_nMax = 100;
        // A plain field that is not tied to m_nMin and m_nMax: changing a limit does not move the
        // position, so whoever uses it must hold it to the range.
        int m_nPos = 0;
        BOOL m_bZoomButtons = FALSE;
        CString m_strZoomInToolTip;
        CString m_strZoomOutToolTip;
    };

    class XElementProgressBar : public XElement {
    public:
        XElementProgressBar() : XElement(L"Progress") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        int m_nWidth = 100;
        int m_nHeight = 22;
        int m_nMin = 0;
        int m_nMax = 100;
        int m_nPos = 0;
        BOOL m_bInfinite = FALSE;
        BOOL m_bVertical = FALSE;
    };

    // Derives from XBase and not from XElement, so a panel cannot be placed in an XElementArray;
    // it is owned by a category's m_arPanels.
    class XPanel : public XBase {
    public:
        XPanel() : XBase(L"Panel") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strName;
        CString m_strKeys;
        int m_nImageIndex = -1;
        BOOL m_bJustifyColumns = FALSE;
        BOOL m_bCenterColumnVert = FALSE;
        int m_nCollapseMode = 0;
        // Held by value, so the record exists even for a panel without a launch button. Its
        // presence has to be judged from its contents, such as the id, and not from a pointer.
        XElementButtonLaunch m_btnLaunch;
        XElementArray m_arElements;
        DWORD m_dwApplicationModes = 0xFFFFFFFF;
        BOOL m_bAlwaysAlignByColumn = FALSE;
    };

    class XCategory : public XBase {
    public:
        XCategory() : XBase(L"Category") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strName;
        CString m_strKeys;
        XImage m_SmallImages;
        XImage m_LargeImages;
        std::vector<std::unique_ptr<XPanel>> m_arPanels;
        XElementArray m_arElements;
        // Plain numbers without a link to the panel objects, so adding, removing or reordering
        // entries of m_arPanels does not update this list.
        std::vector<int> m_arCollapseOrder;
        DWORD m_dwApplicationModes = 0xFFFFFFFF;
    };

    // A separate type beside XCategory: it has elements but no panels, so code written for
    // XCategory does not accept it.
    class XCategoryMain : public XBase {
    public:
        XCategoryMain() : XBase(L"Category_Main") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strName;
        XImage m_SmallImages;
        XImage m_LargeImages;
        XElementArray m_arElements;
        BOOL m_bRecentListEnable = FALSE;
        CString m_strRecentListLabel;
        int m_nRecentListWidth = 300;
        BOOL m_bRecentListShowPins = FALSE;
        BOOL m_bSearchEnable = FALSE;
        CString m_strSearchLabel;
        CString m_strSearchKeys;
        int m_nSearchWidth = 0;
    };

    // Keeps two element lists, so a search through all its elements has to visit
    // m_arBottomElements as well as m_arElements.
    class XCategoryBackstage : public XBase {
    public:
        XCategoryBackstage() : XBase(L"Category_Backstage") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        CString m_strName;
        XImage m_SmallImages;
        XElementArray m_arElements;
        XElementArray m_arBottomElements;
    };

    class XContext : public XBase {
    public:
        XContext() : XBase(L"Context") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        XID m_ID;
        CString m_strText;
        int m_Color = 0;
        // These categories belong to the context and are not in XRibbonBar::m_arCategories. A walk
        // over every category must go through both the bar's list and each context's list.
        std::vector<std::unique_ptr<XCategory>> m_arCategories;
    };

    class XQAT : public XBase {
    public:
        // Not an XBase record: it is a small value stored directly in the vector, and it parses a
        // string instead of a tag manager. It keeps only an id and a visibility flag, so text and
        // images must come from elsewhere.
        class XQATItem {
        public:
            BOOL FromTag(const CString& strTag);
            void ToTag(CString& strTag) const;

            XID m_ID;
            BOOL m_bVisible = TRUE;
        };

        XQAT() : XBase(L"QAT") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        std::vector<XQATItem> m_arItems;
        BOOL m_bOnTop = TRUE;
    };

    // Root of the tree for a ribbon. The main button, main category and backstage category are
    // unique_ptr members that are null unless something creates them, so test them before use. The
    // quick access toolbar and the tab elements are held by value and exist in every bar.
    class XRibbonBar : public XBase {
    public:
        XRibbonBar();
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        BOOL m_bToolTip = TRUE;
        BOOL m_bToolTipDescr = TRUE;
        BOOL m_bKeyTips = TRUE;
        BOOL m_bPrintPreview = TRUE;
        BOOL m_bDrawUsingFont = FALSE;
        XImage m_Images;
        std::unique_ptr<XElementButtonMain> m_btnMain;
        std::unique_ptr<XCategoryMain> m_MainCategory;
        XQAT m_QAT;
        XElementGroup m_TabElements;
        std::vector<std::unique_ptr<XCategory>> m_arCategories;
        std::vector<std::unique_ptr<XContext>> m_arContexts;
        BOOL m_bHelpEnabled = FALSE;
        CString m_strHelpToolTipPrompt;
        BOOL m_bSearchEnabled = FALSE;
        // Starts at -1, while XCategoryMain's field of the same name starts at 0, so one test for
        // an unset width does not serve both.
        int m_nSearchWidth = -1;
        CString m_strSearchPrompt;
        CString m_strSearchToolTip;
        CString m_strSearchDescription;
        CString m_strSearchKeys;
        // Independent of m_BackstageCategory: the flag can be TRUE while the pointer is null, so
        // check the pointer itself before following it.
        BOOL m_bBackstageMode = FALSE;
        std::unique_ptr<XCategoryBackstage> m_BackstageCategory;
        BOOL m_bBackstagePageCaptions = FALSE;
    };

    // One entry is spread over three vectors and is found by the same index in each. Adding,
    // removing or moving an entry must change all three alike, or labels and visibility shift to
    // other elements.
    class XStatusElementList {
    public:
        BOOL FromTag(const CString& strTag);
        void ToTag(CString& strTag) const;

        XElementArray m_arElements;
        std::vector<CString> m_arLabels;
        // BOOL is an int, so this is an ordinary vector with addressable entries and not the
        // packed vector<bool>.
        std::vector<BOOL> m_arVisible;
    };

    class XStatusBar : public XBase {
    public:
        XStatusBar() : XBase(L"StatusBar") {}
        BOOL ReadFrom(CVizoTagManager& tm) override;
        void ToTag(CString& strTag) const override;

        // The two lists have the same type but are separate, so an index into one says nothing
        // about the other.
        XStatusElementList m_Elements;
        XStatusElementList m_ExElements;
        XImage m_Images;
    };

    // Stands outside the XBase family, with its own virtual FromTag and ToTag, so it can be
    // overridden but not returned as an XBase.
    class XApplicationModes {
    public:
        virtual ~XApplicationModes() = default;
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        std::vector<CString> m_arModes;
    };

    using CVizoBaseInfo::CVizoBaseInfo;

    // Container kinds first, then the element kinds; null for other names.
    static XBase* CreateContainer(const CString& strElementName);
    // Gives a raw pointer, while element lists own through unique_ptr, so wrap the result before
    // storing it. A new element kind must be made known here under its tag name, or asking for it
    // yields null.
    static XElement* CreateElement(const CString& strElementName);
    // Returns XBase because the result may be a container or an element; check the actual type
    // before treating it as an XElement.
    static XBase* CreateFromTag(const CString& strTag);

    // How deep "ELEMENTS" may nest inside elements before the rest is cut.
    static constexpr int kMaxElementDepth = 32;
};
