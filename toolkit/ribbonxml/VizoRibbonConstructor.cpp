/*
 * Turns a parsed ribbon description into live ribbon and status bar objects. ConstructRibbonBar
 * works from the outside in: bar settings and shared images first, then the main button,
 * application menu, backstage and tabs, and last the quick access, help and search settings. For
 * containers a Create method makes the object and a Construct method fills it. CreateElement picks
 * a class by the element's name and has ConstructElement set the common properties; that in turn
 * calls CreateElement for sub-items, so menus nest to the depth of the description. The status bar
 * is built by a separate call from the same description.
 */
#include "VizoRibbonConstructor.h"

#include "VizoGlobalData.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonButtonsGroup.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonCheckBox.h"
#include "VizoRibbonColorButton.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonFontComboBox.h"
#include "VizoRibbonFontSizeComboBox.h"
#include "VizoRibbonHyperlink.h"
#include "VizoRibbonLabel.h"
#include "VizoRibbonLaunchButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonMainPanel.h"
#include "VizoRibbonMainPanelButton.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonProgressBar.h"
#include "VizoRibbonQATDefaultState.h"
#include "VizoRibbonRadioButton.h"
#include "VizoRibbonSeparator.h"
#include "VizoRibbonSlider.h"
#include "VizoRibbonStatusBar.h"
#include "VizoRibbonStatusBarPane.h"
#include "VizoRibbonUndoButton.h"

#include <algorithm>
#include <memory>

using RInfo = CVizoBaseRibbonInfo;

namespace {

// The loaded strips live in the description; copying from them or taking
// an icon out leaves them as they are.
CVizoToolBarImages& Strip(const CVizoBaseInfo::XImage& image)
{
    // The cast drops const for the calls that need it. Callers must not alter the strip, because
    // the same description may be used to build again.
    return const_cast<CVizoToolBarImages&>(image.m_Image);
}

BOOL HoldsBitmap(const CVizoBaseInfo::XImage& image)
{
    return image.m_Image.GetImageWell() != nullptr;
}

LPCTSTR TextOrNull(const CString& str)
{
    // The result points into the string passed in, so it is good only while that string lives
    // unchanged.
    return str.IsEmpty() ? nullptr : static_cast<LPCTSTR>(str);
}

// Frame window-arrangement commands: a menu holding one lists the windows.
constexpr UINT kFirstWindowCommand = 0xE130;
// Both ends belong to the range, which makes 16 ids; ConstructElement tests sub-items against it.
constexpr UINT kLastWindowCommand = 0xE13F;

void EditSettings(CVizoRibbonEdit& edit, const RInfo::XElementEdit& info)
{
    // A width of 0 or less leaves the edit's own floaty width in place.
    if (info.m_nWidthFloaty > 0)
        edit.SetWidth(info.m_nWidthFloaty, TRUE);
    edit.SetTextAlign(info.m_nTextAlign);
    edit.SetPrompt(info.m_strSearchPrompt);
}

void ComboSettings(CVizoRibbonComboBox& combo, const RInfo::XElementComboBox& info)
{
    combo.EnableDropDownListResize(info.m_bResizeDropDownList);
    // Completion works on typed text, so it is left alone for a combo box that has no edit box.
    if (info.m_bHasEditBox)
        combo.EnableAutoComplete(info.m_bAutoComplete);
}

void PaletteSettings(CVizoRibbonPaletteButton& palette, const RInfo::XElementButtonPalette& info)
{
    palette.SetButtonMode(info.m_bIsButtonMode);
    palette.EnableMenuResize(info.m_bEnableMenuResize, info.m_bMenuResizeVertical);
    palette.SetDrawDisabledItems(info.m_bDrawDisabledItems);
}

// Only counts above 0 are columns; -1 says the description left it to the
// palette, and 0 or less would leave it no column to lay items out in.
void PaletteColumns(CVizoRibbonPaletteButton& palette, int nInitialColumns, int nIconsInRow)
{
    // With 3 initial columns and 5 icons in a row the palette gets 3 and 5; with -1 and 5 the row
    // count serves for both, and with 0 and 0 neither is touched.
    if (nInitialColumns > 0)
        palette.SetInitialColumns(nInitialColumns);
    if (nIconsInRow > 0) {
        palette.m_nIconsInRow = nIconsInRow;
        if (nInitialColumns <= 0)
            palette.SetInitialColumns(nIconsInRow);
    }
}

} // namespace

// ---------------------------------------------------------------- the bar

void CVizoRibbonConstructor::ConstructRibbonBar(CVizoRibbonBar& bar) const
{
    const RInfo::XRibbonBar& info = m_pInfo->m_RibbonBar;

    // A static call, so it acts on state shared by panels of other bars too; it has to come before
    // the panels below are created.
    CVizoRibbonPanel::ResetDefaultButtonIDs();
    // A stored customisation taken from another stamp loses its changes to
    // the built-in tabs and panels.
    bar.SetCustomizationVersion(static_cast<int>(m_pInfo->m_nVersionStamp));
    bar.EnableToolTips(info.m_bToolTip, info.m_bToolTipDescr);
    bar.EnableKeyTips(info.m_bKeyTips);
    bar.SetAltHoldDelay(200);
    bar.EnablePrintPreview(info.m_bPrintPreview);
    bar.m_bBackstageViewForMainButton = info.m_bBackstageMode;
    bar.m_bBackstagePageCaptions = info.m_bBackstagePageCaptions;
    // A static member: the setting reaches font combo boxes on other bars as well, and the bar
    // built last decides.
    CVizoRibbonFontComboBox::m_bDrawUsingFont = info.m_bDrawUsingFont;
    // Must come before the tabs, because CreatePanel hands these images to the panels together
    // with an index into them.
    Strip(info.m_Images).CopyTo(bar.m_PanelImages);

    // A main button the bar already has is filled in place; one is created only when there is
    // none.
    if (info.m_btnMain != nullptr) {
        CVizoRibbonMainButton* pMain = bar.GetMainButton();
        if (pMain == nullptr)
            pMain = CreateMainButton(bar);
        if (pMain != nullptr)
            ConstructSpecialElement(*pMain, *info.m_btnMain);
    }
    if (info.m_MainCategory != nullptr)
        ConstructMainCategory(bar, *info.m_MainCategory);
    if (info.m_BackstageCategory != nullptr)
        ConstructBackstage(bar, *info.m_BackstageCategory);
    ConstructTabElements(bar, info);

    // When a tab cannot be created, its panels and elements are skipped with it and the loop goes
    // on with the next.
    for (const auto& pCategoryInfo : info.m_arCategories)
        if (CVizoRibbonCategory* pCategory = CreateCategory(bar, *pCategoryInfo))
            ConstructCategory(*pCategory, *pCategoryInfo);
    // Each tab of a context passes the context's id, text and colour again, so the tabs belong
    // together by that id and not by their order here.
    for (const auto& pContext : info.m_arContexts)
        for (const auto& pCategoryInfo : pContext->m_arCategories)
            if (CVizoRibbonCategory* pCategory = CreateContextCategory(bar, *pContext, *pCategoryInfo))
                ConstructCategory(*pCategory, *pCategoryInfo);

    ConstructQAT(bar, info);
    bar.EnableHelp(info.m_bHelpEnabled, info.m_strHelpToolTipPrompt);
    bar.EnableCommandSearch(info.m_bSearchEnabled, info.m_strSearchPrompt, info.m_nSearchWidth,
                            info.m_strSearchPrompt, info.m_strSearchKeys, nullptr, TRUE);
    // Asked for only after EnableCommandSearch has run; the null test covers a bar that has no
    // search box, for example with the search switched off.
    if (CVizoBaseRibbonElement* pSearch = bar.GetSearchBox()) {
        pSearch->SetToolTipText(info.m_strSearchToolTip);
        pSearch->SetDescription(info.m_strSearchDescription);
    }
}

CVizoRibbonMainButton* CVizoRibbonConstructor::CreateMainButton(CVizoRibbonBar& bar) const
{
    bar.SetApplicationButton(new CVizoRibbonMainButton, CSize(45, 45));
    // The button comes from new and nothing here keeps a pointer to it, so the bar must be told to
    // destroy it.
    bar.SetAutoDestroyMainButton(TRUE);
    return bar.GetMainButton();
}

void CVizoRibbonConstructor::ConstructQAT(CVizoRibbonBar& bar, const RInfo::XRibbonBar& info) const
{
    // With no items listed, both the bar's default state and its toolbar position stay as they
    // are; m_bOnTop then has no effect.
    if (info.m_QAT.m_arItems.empty())
        return;
    CVizoRibbonQATDefaultState state;
    // Items hidden by default are added too, with their flag, so the default state knows of them.
    for (const RInfo::XQAT::XQATItem& item : info.m_QAT.m_arItems)
        state.AddCommand(item.m_ID.m_nValue, item.m_bVisible);
    bar.SetQuickAccessDefaultState(state);
    bar.SetQuickAccessToolbarOnTop(info.m_QAT.m_bOnTop);
}

void CVizoRibbonConstructor::ConstructTabElements(CVizoRibbonBar& bar, const RInfo::XRibbonBar& info) const
{
    for (const auto& pElementInfo : info.m_TabElements.m_arButtons) {
        CVizoBaseRibbonElement* pElement = CreateElement(*pElementInfo);
        if (pElement == nullptr)
            continue;
        auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElement);
        // These elements stand outside any tab and its image lists, so a button with a small image
        // gets an icon of its own, cut from the bar's strip. An index of -1 means there is no
        // image to cut.
        if (pButton != nullptr && pButton->GetImageIndex(FALSE) != -1)
            SetButtonIcon(*pButton, FALSE, Strip(info.m_Images), FALSE);
        bar.AddToTabs(pElement);
    }
}

void CVizoRibbonConstructor::ConstructStatusBar(CVizoRibbonStatusBar& bar) const
{
    const RInfo::XStatusBar& info = m_pInfo->m_StatusBar;
    // The first pass builds the main elements and the second the extended ones; they differ only
    // in how separators are treated and which add call is used.
    for (int nList = 0; nList < 2; ++nList) {
        const RInfo::XStatusElementList& list = nList == 0 ? info.m_Elements : info.m_ExElements;
        for (size_t i = 0; i < list.m_arElements.size(); ++i) {
            CVizoBaseRibbonElement* pElement = CreateElement(*list.m_arElements[i]);
            if (pElement == nullptr)
                continue;
            // The label and visibility arrays may be shorter than the element array: with 3
            // elements and 1 label, the second and third get an empty label. A missing visibility
            // counts as visible.
            const CString strLabel = i < list.m_arLabels.size() ? list.m_arLabels[i] : CString();
            const BOOL bVisible = i < list.m_arVisible.size() ? list.m_arVisible[i] : TRUE;
            // A separator among the main elements is added without a label and as visible,
            // whatever the arrays say. In the extended list it takes the ordinary path below.
            if (nList == 0 && pElement->IsSeparator()) {
                bar.AddElement(pElement, L"", TRUE);
                continue;
            }
            auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElement);
            if (pButton != nullptr && pButton->GetImageIndex(FALSE) != -1)
                SetButtonIcon(*pButton, FALSE, Strip(info.m_Images), FALSE);
            if (nList == 0)
                bar.AddElement(pElement, strLabel, bVisible);
            else
                bar.AddExtendedElement(pElement, strLabel, bVisible);
        }
    }
}

HICON CVizoRibbonConstructor::SetButtonIcon(CVizoRibbonButton& button, BOOL bLargeIcon, CVizoToolBarImages& images,
                                            BOOL bLargeIndex) const
{
    // The slot that receives the icon and the image index it is cut from are chosen separately, so
    // a small image can fill the large slot. The callers here use small for both.
    HICON& hSlot = bLargeIcon ? button.m_hIcon : button.m_hIconSmall;
    // The old icon is destroyed only when the button owns it; an icon lent by someone else must
    // survive. One flag serves both slots, so once it is set below, an icon in the other slot
    // counts as owned too.
    if (button.m_bAutoDestroyIcon && hSlot != nullptr)
        ::DestroyIcon(hSlot);
    // The index has to be read before it is set to -1 below.
    const HICON hIcon = images.ExtractIcon(button.GetImageIndex(bLargeIndex));
    hSlot = hIcon;
    button.m_bAutoDestroyIcon = TRUE;
    button.m_bAlphaBlendIcon = TRUE;
    // With the index gone, the icon is the button's only source for this image.
    button.SetImageIndex(-1, bLargeIndex);
    return hIcon;
}

void CVizoRibbonConstructor::SetElementID(CVizoBaseRibbonElement& element, const CVizoBaseInfo::XID& id) const
{
    element.SetID(id.m_nValue);
}

// ---------------------------------------------------------------- tabs and panels

CVizoRibbonCategory* CVizoRibbonConstructor::CreateCategory(CVizoRibbonBar& bar, const RInfo::XCategory& info) const
{
    // The zeros stand where image resource ids would go: the pictures come from the description,
    // and ConstructCategory copies them in afterwards. The two sizes are for the small and the
    // large images.
    return bar.AddCategory(info.m_strName, 0, 0, m_pInfo->m_sizeImage[0], m_pInfo->m_sizeImage[1], -1, nullptr);
}

CVizoRibbonCategory* CVizoRibbonConstructor::CreateContextCategory(CVizoRibbonBar& bar, const RInfo::XContext& context,
                                                                   const RInfo::XCategory& info) const
{
    return bar.AddContextCategory(info.m_strName, context.m_strText, context.m_ID.m_nValue, context.m_Color, 0, 0,
                                  m_pInfo->m_sizeImage[0], m_pInfo->m_sizeImage[1], nullptr);
}

void CVizoRibbonConstructor::ConstructCategory(CVizoRibbonCategory& category, const RInfo::XCategory& info) const
{
    Strip(info.m_SmallImages).CopyTo(category.GetSmallImages());
    Strip(info.m_LargeImages).CopyTo(category.GetLargeImages());
    category.SetKeys(info.m_strKeys);
    category.SetVisibilityMask(info.m_dwApplicationModes);
    // The panels are built before the collapse order, which is checked against how many really
    // exist. A panel that could not be created is skipped with its elements.
    for (const auto& pPanelInfo : info.m_arPanels)
        if (CVizoRibbonPanel* pPanel = CreatePanel(category, *pPanelInfo))
            ConstructPanel(*pPanel, *pPanelInfo);
    // These elements belong to the tab but to none of its panels, so they are added as hidden
    // ones.
    for (const auto& pElementInfo : info.m_arElements)
        if (CVizoBaseRibbonElement* pElement = CreateElement(*pElementInfo))
            category.AddHidden(pElement);

    // Only indexes of this tab's panels are kept; -1 (collapse fully) only
    // right after a kept index.
    CArray<int, int> arOrder;
    const int nPanels = category.GetPanelCount();
    bool bKeptLast = false;
    // With 3 panels, the order -1, 2, -1, -1, 5, -1, 0 becomes 2, -1, 0. The first -1 follows
    // nothing, the third entry is kept because 2 was, the next repeats it, 5 is out of range, and
    // the -1 after 5 follows an index that was dropped.
    for (int nIndex : info.m_arCollapseOrder) {
        if (nIndex == -1 && bKeptLast) {
            arOrder.Add(nIndex);
            bKeptLast = false;
        } else if (nIndex >= 0 && nIndex < nPanels) {
            arOrder.Add(nIndex);
            bKeptLast = true;
        } else
            bKeptLast = false;
    }
    category.SetCollapseOrder(arOrder);
}

CVizoRibbonPanel* CVizoRibbonConstructor::CreatePanel(CVizoRibbonCategory& category, const RInfo::XPanel& info) const
{
    // A tab that belongs to a bar gives its panels an index into the bar's shared images. Without
    // a bar there is no such list, and the panel is made with no image.
    if (CVizoRibbonBar* pBar = category.GetParentRibbonBar())
        return category.AddPanel(info.m_strName, pBar->m_PanelImages, info.m_nImageIndex, nullptr, -1);
    return category.AddPanel(info.m_strName, nullptr, nullptr, TRUE, -1);
}

void CVizoRibbonConstructor::ConstructPanel(CVizoRibbonPanel& panel, const RInfo::XPanel& info) const
{
    panel.SetKeys(info.m_strKeys);
    panel.SetJustifyColumns(info.m_bJustifyColumns);
    panel.SetCenterColumnVert(info.m_bCenterColumnVert);
    panel.SetAlwaysAlignByColumn(info.m_bAlwaysAlignByColumn);
    panel.SetApplicationModes(info.m_dwApplicationModes);
    // 1 and 2 are the modes that change anything; with another value the panel keeps its normal
    // collapsing.
    if (info.m_nCollapseMode == 1)
        panel.SetNeverCollapse(TRUE);
    else if (info.m_nCollapseMode == 2)
        panel.SetAlwaysCollapsed(TRUE);
    // The launch button is part of the panel already, so it is filled rather than created. This
    // takes effect only if its description carries the name "Button_Launch", because
    // ConstructSpecialElement goes by the name.
    ConstructSpecialElement(panel.GetLaunchButton(), info.m_btnLaunch);
    for (const auto& pElementInfo : info.m_arElements)
        if (CVizoBaseRibbonElement* pElement = CreateElement(*pElementInfo))
            panel.Add(pElement);
}

// ---------------------------------------------------------------- application menu and backstage

CVizoRibbonMainPanel* CVizoRibbonConstructor::CreateMainCategory(CVizoRibbonBar& bar,
                                                                 const RInfo::XCategoryMain& info) const
{
    return bar.AddMainCategory(info.m_strName, 0, 0, m_pInfo->m_sizeImage[0], m_pInfo->m_sizeImage[1], nullptr);
}

void CVizoRibbonConstructor::ConstructMainCategory(CVizoRibbonBar& bar, const RInfo::XCategoryMain& info) const
{
    CVizoRibbonMainPanel* pPanel = CreateMainCategory(bar, info);
    if (pPanel == nullptr)
        return;
    // The category is fetched after CreateMainCategory, which adds it to the bar; the images go
    // into the category, the elements into the panel.
    if (CVizoRibbonCategory* pCategory = bar.GetMainCategory()) {
        Strip(info.m_SmallImages).CopyTo(pCategory->GetSmallImages());
        Strip(info.m_LargeImages).CopyTo(pCategory->GetLargeImages());
    }
    if (info.m_bSearchEnable)
        pPanel->EnableCommandSearch(TRUE, info.m_strSearchLabel, info.m_strSearchKeys, info.m_nSearchWidth, FALSE);
    for (const auto& pElementInfo : info.m_arElements) {
        CVizoBaseRibbonElement* pElement = CreateElement(*pElementInfo);
        if (pElement == nullptr)
            continue;
        // Main panel buttons go to the bottom of the menu and the other elements into its body, so
        // the two kinds may be mixed in the description without affecting each other's order.
        if (pElementInfo->GetElementName() == L"Button_Main_Panel")
            pPanel->AddToBottom(pElement);
        else
            pPanel->Add(pElement);
    }
    if (info.m_bRecentListEnable)
        pPanel->AddRecentFilesList(info.m_strRecentListLabel, info.m_nRecentListWidth, info.m_bRecentListShowPins);
}

CVizoRibbonPanel* CVizoRibbonConstructor::CreateBackstageCategory(CVizoRibbonBar& bar,
                                                                  const RInfo::XCategoryBackstage& info) const
{
    return bar.AddBackstageCategory(info.m_strName, 0, m_pInfo->m_sizeImage[0], nullptr);
}

void CVizoRibbonConstructor::ConstructBackstage(CVizoRibbonBar& bar, const RInfo::XCategoryBackstage& info) const
{
    // The bar returns a plain panel, but AddToBottom needs the main panel type. The cast gives
    // null both when creation failed and when the panel is of another type, and either way the
    // backstage stays unfilled.
    auto* pPanel = DYNAMIC_DOWNCAST(CVizoRibbonMainPanel, CreateBackstageCategory(bar, info));
    if (pPanel == nullptr)
        return;
    // Only small images are copied, in line with the single image size given to
    // AddBackstageCategory.
    if (CVizoRibbonCategory* pCategory = bar.GetBackstageCategory())
        Strip(info.m_SmallImages).CopyTo(pCategory->GetSmallImages());
    // The first pass fills the upper list and the second the bottom one.
    for (int nList = 0; nList < 2; ++nList) {
        for (const auto& pElementInfo : nList == 0 ? info.m_arElements : info.m_arBottomElements) {
            const CString& strName = pElementInfo->GetElementName();
            // Only commands and separators are taken. The name is tested before CreateElement, so
            // a rejected entry leaves no object to free.
            if (strName != L"Button_Command" && strName != L"Separator")
                continue;
            CVizoBaseRibbonElement* pElement = CreateElement(*pElementInfo);
            if (pElement == nullptr)
                continue;
            // Backstage items take the application menu's look.
            pElement->SetApplicationMenuMode(TRUE);
            if (nList == 1)
                pPanel->AddToBottom(pElement);
            else if (!pPanel->Insert(pElement, pPanel->GetCount()))
                delete pElement;
        }
    }
}

// ---------------------------------------------------------------- elements

CVizoBaseRibbonElement* CVizoRibbonConstructor::CreateElement(const RInfo::XElement& info) const
{
    // The name alone chooses both the class to create and the type the description is cast to. The
    // casts are unchecked, so a description must report a name that matches its real type. An
    // unknown name gives null, which callers take as a sign to skip the element.
    const CString& strName = info.GetElementName();
    const UINT nID = info.m_ID.m_nValue;
    // Holds the new element while it is being set up, so an exception on the way frees it. Each
    // branch must hand its object over before making further calls on it.
    std::unique_ptr<CVizoBaseRibbonElement> pElement;

    if (strName == L"Button_Main") {
        const auto& main = static_cast<const RInfo::XElementButtonMain&>(info);
        auto* pMain = new CVizoRibbonMainButton;
        pElement.reset(pMain);
        // The test keeps an empty image from being passed on as a null bitmap.
        if (HoldsBitmap(main.m_Image))
            pMain->SetImage(main.m_Image.m_Image.GetImageWell());
        if (HoldsBitmap(main.m_ImageScenic))
            pMain->SetScenicImage(main.m_ImageScenic.m_Image.GetImageWell());
        ConstructSpecialElement(*pMain, info);
    } else if (strName == L"Button_Launch") {
        pElement.reset(new CVizoRibbonLaunchButton);
        ConstructSpecialElement(*pElement, info);
    } else if (strName == L"Group") {
        pElement.reset(new CVizoRibbonButtonsGroup);
        ConstructSpecialElement(*pElement, info);
    } else if (strName == L"Label") {
        pElement.reset(new CVizoRibbonLabel(info.m_strText, info.m_bIsAlwaysLarge));
        ConstructElement(*pElement, info);
    } else if (strName == L"ComboBox_Font") {
        const auto& font = static_cast<const RInfo::XElementFontComboBox&>(info);
        auto* pCombo = new CVizoRibbonFontComboBox(nID, font.m_nFontType, font.m_nCharSet, font.m_nPitchAndFamily,
                                                   font.m_nWidth);
        pElement.reset(pCombo);
        ConstructElement(*pCombo, info);
        EditSettings(*pCombo, font);
        // The constructor call for this class has no argument for the edit box, so the flag is set
        // afterwards.
        pCombo->m_bHasEditBox = font.m_bHasEditBox;
        ComboSettings(*pCombo, font);
    } else if (strName == L"ComboBox_FontSize") {
        const auto& size = static_cast<const RInfo::XElementComboBox&>(info);
        auto* pCombo = new CVizoRibbonFontSizeComboBox(nID, size.m_bHasEditBox, size.m_nWidth);
        pElement.reset(pCombo);
        ConstructElement(*pCombo, info);
        EditSettings(*pCombo, size);
        pCombo->m_bHasEditBox = size.m_bHasEditBox;
        ComboSettings(*pCombo, size);
    } else if (strName == L"ComboBox") {
        const auto& combo = static_cast<const RInfo::XElementComboBox&>(info);
        // A calculator needs a field to type in, so calculator mode brings the edit box even when
        // the description asks for none.
        auto* pCombo = new CVizoRibbonComboBox(nID, combo.m_bCalculatorMode || combo.m_bHasEditBox, combo.m_nWidth,
                                               combo.m_strText, combo.m_nSmallImageIndex, combo.m_nSortOrder);
        pElement.reset(pCombo);
        ConstructElement(*pCombo, info);
        EditSettings(*pCombo, combo);
        // Calculator mode replaces the ordinary list behaviour: resizing, completion, search mode
        // and the listed items are then not applied.
        if (combo.m_bCalculatorMode) {
            CList<UINT, UINT> lstExt;
            for (UINT nCmd : combo.m_lstCalculatorExt)
                lstExt.AddTail(nCmd);
            pCombo->EnableCalculator(TRUE, nullptr, &lstExt, nullptr);
        } else {
            ComboSettings(*pCombo, combo);
            if (combo.m_bSearchMode)
                pCombo->EnableSearchMode(TRUE, combo.m_strSearchPrompt);
            for (const CString& strItem : combo.m_arItems)
                pCombo->AddItem(strItem, 0);
        }
    } else if (strName == L"Edit") {
        const auto& edit = static_cast<const RInfo::XElementEdit&>(info);
        auto* pEdit = new CVizoRibbonEdit(nID, edit.m_nWidth, edit.m_strText, edit.m_nSmallImageIndex);
        pElement.reset(pEdit);
        ConstructElement(*pEdit, info);
        EditSettings(*pEdit, edit);
        CString strValue = edit.m_strValue;
        // Search mode wins over spin buttons when both are set. With spin buttons and no value the
        // field starts at the minimum, so a range of 1 to 9 shows "1"; in search mode an empty
        // value stays empty.
        if (edit.m_bSearchMode)
            pEdit->EnableSearchMode(TRUE, edit.m_strSearchPrompt);
        else if (edit.m_bHasSpinButtons) {
            pEdit->EnableSpinButtons(edit.m_nMin, edit.m_nMax);
            if (strValue.IsEmpty())
                strValue.Format(L"%d", edit.m_nMin);
        }
        // The description's value is no user's change: nobody hears of it.
        const BOOL bPropagating = pEdit->m_bPropagating;
        pEdit->m_bPropagating = TRUE;
        pEdit->SetEditText(strValue);
        // The flag goes back to what it was, not simply to FALSE, so a state set before this point
        // is kept.
        pEdit->m_bPropagating = bPropagating;
    } else if (strName == L"Button_Undo") {
        const auto& undo = static_cast<const RInfo::XElementButtonPalette&>(info);
        auto* pUndo = new CVizoRibbonUndoButton(nID, undo.m_strText, undo.m_nSmallImageIndex, undo.m_nLargeImageIndex);
        pElement.reset(pUndo);
        // FALSE leaves out the sub-items: any listed in the description are not added to an undo
        // button.
        ConstructElement(*pUndo, info, FALSE);
        PaletteSettings(*pUndo, undo);
    } else if (strName == L"Button_Color") {
        const auto& color = static_cast<const RInfo::XElementButtonColor&>(info);
        auto* pColor = new CVizoRibbonColorButton(nID, color.m_strText, color.m_bSimpleButtonLook,
                                                  color.m_nSmallImageIndex, color.m_nLargeImageIndex, color.m_clrColor);
        pElement.reset(pColor);
        ConstructElement(*pColor, info);
        // An empty label is passed as null with the flag off, so the label alone decides whether
        // the automatic button is wanted.
        pColor->EnableAutomaticButton(TextOrNull(color.m_strAutomaticBtnLabel), color.m_clrAutomaticBtnColor,
                                      !color.m_strAutomaticBtnLabel.IsEmpty(), color.m_strAutomaticBtnToolTip,
                                      color.m_bAutomaticBtnOnTop, color.m_bAutomaticBtnBorder);
        pColor->EnableOtherButton(TextOrNull(color.m_strOtherBtnLabel), color.m_strOtherBtnToolTip);
        pColor->SetColorBoxSize(color.m_sizeIcon.cx, color.m_sizeIcon.cy);
        PaletteSettings(*pColor, color);
        // Colour buttons have no initial column count of their own; with 0 given here, 8 icons in
        // a row also means 8 initial columns.
        PaletteColumns(*pColor, 0, color.m_nIconsInRow);
        // With no groups described, and outside button mode, the button's own colours are added as
        // one unnamed group, and the flag records that this has been done.
        if (color.m_arGroups.empty() && !color.m_bIsButtonMode) {
            pColor->AddColorsGroup(L"", pColor->GetColors());
            pColor->m_bIsDefaultPaletteInitialized = TRUE;
        }
    } else if (strName == L"Button_Palette") {
        const auto& palette = static_cast<const RInfo::XElementButtonPalette&>(info);
        // No palette resource is named here, since the images arrive later through SetPalette.
        auto* pPalette = new CVizoRibbonPaletteButton(nID, palette.m_strText, palette.m_nSmallImageIndex,
                                                      palette.m_nLargeImageIndex, 0u, 0);
        pElement.reset(pPalette);
        ConstructElement(*pPalette, info);
        PaletteSettings(*pPalette, palette);
        PaletteColumns(*pPalette, palette.m_nInitialColumns, palette.m_nIconsInRow);
        // Clears what the palette may hold from its construction, so that the groups and tooltips
        // added below are counted from the first item.
        pPalette->RemoveItemToolTips();
        pPalette->m_arGroupNames.RemoveAll();
        // A group holds at most the items left in the strip: counts from the
        // text must not make the palette allocate or overflow.
        const int nImages = palette.m_Images.m_Image.GetCount();
        int nGrouped = 0;
        for (const auto& pGroup : palette.m_arGroups) {
            // With 10 images, groups asking for 6, 8 and -2 items get 6, 4 and 0. Because the
            // running total never passes the image count, the upper limit stays at 0 or above,
            // which clamp needs.
            const int nItems = std::clamp(pGroup->m_nItems, 0, nImages - nGrouped);
            pPalette->AddGroup(pGroup->m_strName, nItems);
            nGrouped += nItems;
        }
        // Tooltips and key tips are numbered through the whole palette, not from the start of each
        // group: after a first group of 6, index 6 is the first item of the second.
        for (size_t i = 0; i < palette.m_arToolTips.size(); ++i)
            pPalette->SetItemToolTip(static_cast<int>(i), palette.m_arToolTips[i]);
        for (size_t i = 0; i < palette.m_arKeys.size(); ++i)
            pPalette->SetItemKeyTip(static_cast<int>(i), palette.m_arKeys[i]);
        pPalette->SetPalette(Strip(palette.m_Images));
        pPalette->EnableCheckBoxes(palette.m_bEnableCheckBoxes, palette.m_nCheckBoxLocation,
                                   palette.m_bCheckBoxOverlaps);
        pPalette->EnableItemLabels(palette.m_bEnableLabels, palette.m_nLabelLocation, palette.m_clrLabel);
    } else if (strName == L"Button_Hyperlink") {
        const auto& link = static_cast<const RInfo::XElementButtonHyperlink&>(info);
        pElement.reset(new CVizoRibbonHyperlink(nID, link.m_strText, link.m_strLink));
        ConstructElement(*pElement, info);
    } else if (strName == L"Button_Radio") {
        const auto& radio = static_cast<const RInfo::XElementButtonCheck&>(info);
        pElement.reset(new CVizoRibbonRadioButton(nID, radio.m_strText, radio.m_bTextAlignRight));
        ConstructElement(*pElement, info);
    } else if (strName == L"Button_Check") {
        const auto& check = static_cast<const RInfo::XElementButtonCheck&>(info);
        pElement.reset(new CVizoRibbonCheckBox(nID, check.m_strText, check.m_nCheckBoxMode, check.m_bTextAlignRight));
        ConstructElement(*pElement, info);
    } else if (strName == L"StatusPane") {
        const auto& pane = static_cast<const RInfo::XElementStatusPane&>(info);
        auto* pPane = new CVizoRibbonStatusBarPane(nID, pane.m_strText, pane.m_bIsStatic, nullptr, nullptr, FALSE);
        pElement.reset(pPane);
        ConstructElement(*pPane, info);
        // An empty text is not passed on, so the pane keeps what it has.
        if (!pane.m_strAlmostLargeText.IsEmpty())
            pPane->SetAlmostLargeText(pane.m_strAlmostLargeText);
        pPane->SetTextAlign(pane.m_nTextAlign);
    } else if (strName == L"Button_Main_Panel") {
        const auto& button = static_cast<const RInfo::XElementButton&>(info);
        pElement.reset(new CVizoRibbonMainPanelButton(nID, button.m_strText, button.m_nSmallImageIndex));
        ConstructElement(*pElement, info);
    } else if (strName == L"Button_Command") {
        const auto& command = static_cast<const RInfo::XElementButtonCommand&>(info);
        // An entry that opens a menu is created without its image. The last argument of the
        // ConstructElement call below also leaves its sub-items out.
        pElement.reset(new CVizoRibbonButton(nID, command.m_strText, command.m_bIsMenu ? -1 : command.m_nSmallImageIndex,
                                             -1, FALSE));
        ConstructElement(*pElement, info, FALSE);
    } else if (strName == L"Button") {
        const auto& button = static_cast<const RInfo::XElementButton&>(info);
        pElement.reset(new CVizoRibbonButton(nID, button.m_strText, button.m_nSmallImageIndex,
                                             button.m_nLargeImageIndex, button.m_bIsAlwaysShowDescription));
        ConstructElement(*pElement, info);
    } else if (strName == L"Slider") {
        const auto& slider = static_cast<const RInfo::XElementSlider&>(info);
        auto* pSlider = new CVizoRibbonSlider(nID, slider.m_nWidth, slider.m_dwStyle);
        pElement.reset(pSlider);
        ConstructElement(*pSlider, info);
        pSlider->SetZoomButtons(slider.m_bZoomButtons, slider.m_strZoomInToolTip, slider.m_strZoomOutToolTip);
        // The range is set before the position, so that the position is taken against the final
        // limits. FALSE asks for no redraw, as the bar is still being built.
        pSlider->SetRange(slider.m_nMin, slider.m_nMax);
        pSlider->SetPos(slider.m_nPos, FALSE);
    } else if (strName == L"Progress") {
        const auto& progress = static_cast<const RInfo::XElementProgressBar&>(info);
        auto* pProgress = new CVizoRibbonProgressBar(nID, progress.m_nWidth, progress.m_nHeight, progress.m_bVertical);
        pElement.reset(pProgress);
        ConstructElement(*pProgress, info);
        // As with the slider, the limits come before the position.
        pProgress->SetRange(progress.m_nMin, progress.m_nMax);
        pProgress->SetPos(progress.m_nPos, FALSE);
        pProgress->SetInfiniteMode(progress.m_bInfinite);
    } else if (strName == L"Separator") {
        const auto& separator = static_cast<const RInfo::XElementSeparator&>(info);
        pElement.reset(new CVizoRibbonSeparator(separator.m_bIsHoriz, separator.m_bIsVisible));
        // Separators do not go through ConstructElement. Beyond the constructor's two flags they
        // get just the visibility mask; a text, id or key in the description is not applied.
        pElement->SetVisibilityMask(info.m_dwApplicationModes, TRUE);
    }
    // From here the caller owns the element and must add it to a container or delete it.
    return pElement.release();
}

void CVizoRibbonConstructor::ConstructElement(CVizoBaseRibbonElement& element, const RInfo::XElement& info,
                                              BOOL bSubItems) const
{
    // Some constructors were already given the text and id. Setting them again here lets the
    // classes whose constructors take neither share the same path.
    element.SetText(info.m_strText);
    element.SetToolTipText(info.m_strToolTip);
    element.SetDescription(info.m_strDescription);
    element.SetKeys(info.m_strKeys, info.m_strMenuKeys);
    element.SetVisibilityMask(info.m_dwApplicationModes, TRUE);
    SetElementID(element, info.m_ID);

    auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, &element);
    const auto* pButtonInfo = dynamic_cast<const RInfo::XElementButton*>(&info);
    // The rest needs a button on both sides. If the object is no button, or its description holds
    // no button data, the common properties above are the whole setup.
    if (pButton == nullptr || pButtonInfo == nullptr)
        return;
    const RInfo::XElementButton& button = *pButtonInfo;
    // A button that already has an icon keeps it; giving it image indexes again would bring in a
    // second source for its picture. SetButtonIcon leaves a button in that state.
    if (pButton->m_hIcon == nullptr && pButton->m_hIconSmall == nullptr) {
        pButton->SetImageIndex(button.m_nSmallImageIndex, FALSE);
        pButton->SetImageIndex(button.m_nLargeImageIndex, TRUE);
    }
    pButton->m_bIsAlwaysLarge = button.m_bIsAlwaysLarge;
    pButton->SetDefaultCommand(button.m_bIsDefaultCommand);
    // Without a default command the button is not split into a command part and a menu part, so
    // both areas are emptied and no old rectangle is left for hit tests.
    if (!button.m_bIsDefaultCommand) {
        pButton->m_rectMenu.SetRectEmpty();
        pButton->m_rectCommand.SetRectEmpty();
    }
    // Values outside the three types are pulled to the nearest one: -1 becomes 0 and 7 becomes 2.
    pButton->SetQuickAccessType(std::clamp(button.m_QATType, 0, 2));
    pButton->SetKeepMenuOpen(button.m_bDontCloseParentPopup, TRUE);
    if (!bSubItems)
        return;

    auto* pPalette = DYNAMIC_DOWNCAST(CVizoRibbonPaletteButton, pButton);
    const UINT nWindowListCommand = VIZOGetGlobalData().GetAppWindowListCommand();
    for (const auto& pSubInfo : button.m_arSubItems) {
        // Each sub-item is built in full, with its own sub-items, before it is attached. One that
        // gives null is skipped without stopping the others.
        CVizoBaseRibbonElement* pSub = CreateElement(*pSubInfo);
        if (pSub == nullptr)
            continue;
        // A palette puts these items above or below its icons, as the description says. The window
        // menu tests further down are for ordinary menus, hence the continue.
        if (pPalette != nullptr) {
            pPalette->AddSubItem(pSub, -1, button.m_bIsOnPaletteTop);
            continue;
        }
        pButton->AddSubItem(pSub, -1);
        const UINT nSubID = pSub->GetID();
        // The fixed range is tested first, so an id in it marks a windows menu even if it is also
        // the application's window list command. A command of 0 means none is set; without that
        // test, sub-items with id 0 would match it.
        if (nSubID >= kFirstWindowCommand && nSubID <= kLastWindowCommand)
            pButton->m_bIsWindowsMenu = TRUE;
        else if (nWindowListCommand != 0 && nSubID == nWindowListCommand)
            pButton->m_bHasWindowListCommand = TRUE;
    }
}

// Fills the kinds that may already exist as part of something else, such as the bar's main button
// or a panel's launch button, as well as new ones from CreateElement. Other names fall through
// without effect.
void CVizoRibbonConstructor::ConstructSpecialElement(CVizoBaseRibbonElement& element, const RInfo::XElement& info) const
{
    const CString& strName = info.GetElementName();
    if (strName == L"Button_Main") {
        // The name describes the data, not the object passed in, so the object's class is checked
        // too; on a mismatch nothing is changed.
        auto* pMain = DYNAMIC_DOWNCAST(CVizoRibbonMainButton, &element);
        if (pMain == nullptr)
            return;
        const auto& main = static_cast<const RInfo::XElementButtonMain&>(info);
        ConstructElement(*pMain, info, TRUE);
        pMain->SetScenicText(main.m_strScenicText);
        // The button receives its own copies, which leaves the description's images in place for
        // another build.
        Strip(main.m_Image).CopyTo(pMain->m_Image);
        Strip(main.m_ImageScenic).CopyTo(pMain->m_ImageScenic);
    } else if (strName == L"Button_Launch") {
        if (auto* pLaunch = DYNAMIC_DOWNCAST(CVizoRibbonLaunchButton, &element))
            ConstructElement(*pLaunch, info, TRUE);
    } else if (strName == L"Group") {
        auto* pGroup = DYNAMIC_DOWNCAST(CVizoRibbonButtonsGroup, &element);
        if (pGroup == nullptr)
            return;
        const auto& group = static_cast<const RInfo::XElementGroup&>(info);
        // The group gets its own strip, separate from the tab's image lists. Copying it first
        // means the images are there when the members are added.
        Strip(group.m_Images).CopyTo(pGroup->m_Images);
        // Members are added in the order described, and -1 appends. Those CreateElement cannot
        // make are skipped.
        for (const auto& pMemberInfo : group.m_arButtons)
            if (CVizoBaseRibbonElement* pMember = CreateElement(*pMemberInfo))
                pGroup->AddButton(pMember, -1);
    }
}
