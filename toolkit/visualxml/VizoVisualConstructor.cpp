// The visual constructor: containers, the object factory and the kinds
// that are not gauges, charts or hosted windows.
#include "VizoVisualConstructor.h"

#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoTreeMap.h"

#include "VizoDiagramConnector.h"
#include "VizoDiagramElbowConnector.h"
#include "VizoDiagramImageObject.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramShelfConnector.h"
#include "VizoDiagramTableShape.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDiagramVisualContainer.h"
#include "VizoChartVisualObject.h"
#include "VizoGaugeImpl.h"
#include "VizoImage.h"
#include "VizoTagCloud.h"
#include "VizoTagCloudElement.h"
#include "VizoTreeMap.h"
#include "VizoTreeMapGroup.h"
#include "VizoTreeMapNode.h"
#include "VizoVisualContainer.h"
#include "VizoWinUITile.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITilesCaptionButton.h"
#include "VizoWinUITilesGroupCaption.h"
#include "VizoWndHostVisualObject.h"

#include "Object.h"
#include "Wnd.h"

#include <memory>

namespace {

// Tests the four edges, not the size: 0,0,0,0 is empty, while 10,10,10,10 has no area either but
// counts as a rectangle that was given. Construct relies on this to tell whether the description
// carries a rectangle for the container.
BOOL IsEmptyRect(const RECT& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// A registered class of that family named by data; null for any other.
CRuntimeClass* FindClassOfBase(const CString& strName, const CRuntimeClass* pBase)
{
    // An empty name is the normal case of no class given, so it is answered without a lookup.
    if (strName.IsEmpty())
        return nullptr;
    // IsDerivedFrom is also true for pBase itself, so the base class may be named as well as a
    // class derived from it. The null test has to come first, as an unregistered name yields no
    // class to ask.
    CRuntimeClass* pClass = CRuntimeClass::FromName(static_cast<LPCWSTR>(strName));
    return pClass != nullptr && pClass->IsDerivedFrom(pBase) ? pClass : nullptr;
}

// An object of a registered class named by data, made only when the class
// is of the given family: data never decides what kind of object we use.
template <class T>
T* CreateOfBase(const CString& strName, const CRuntimeClass* pBase)
{
    if (strName.IsEmpty())
        return nullptr;
    // The cast is unchecked, so pBase must be the runtime class of T or of something derived from
    // T. The compiler cannot verify that pairing; each call has to name the same class twice.
    return static_cast<T*>(AfxCreateObjectOfBase(static_cast<LPCWSTR>(strName), pBase));
}

// Whether the group hangs under the map's root.
bool IsInMap(CVizoTreeMap& map, const CVizoTreeMapGroup* pGroup)
{
    // The walk starts at the group itself, so the root counts as being in its own map. A null
    // group, or a chain of parents that ends without meeting the root, gives false.
    for (const CVizoTreeMapGroup* p = pGroup; p != nullptr; p = p->GetParentGroup())
        if (p == &map.GetRoot())
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- container

void CVizoVisualConstructor::Construct(CVizoVisualContainer& container) const
{
    // The order of the steps below matters: the old themes go first, then the elements are made
    // and added, then the container's own rectangle and brushes are set, and a theme is selected
    // only at the very end.
    const CVizoVisualInfo::XContainer& info = m_Info.m_Container;

    // Replaced, and nothing selected: a stale index would save the current
    // colours over a theme just loaded.
    container.m_arColorThemes.clear();
    // Themes and names are parallel arrays read by the same index, so they are cleared together
    // and filled together.
    container.m_arColorThemeNames.clear();
    // The value -1 stands for no theme selected, and it stays that way for good if the description
    // holds no themes.
    container.m_nColorTheme = -1;
    if (!info.m_arColorThemes.empty()) {
        for (size_t i = 0; i < info.m_arColorThemes.size(); ++i) {
            container.m_arColorThemes.push_back(info.m_arColorThemes[i]);
            // A theme beyond the end of the name list gets an empty name, which keeps both arrays
            // the same length. With three themes and two names, the third theme is stored with an
            // empty string.
            container.m_arColorThemeNames.push_back(static_cast<INT_PTR>(i) < info.m_arColorThemeNames.GetSize()
                                                        ? info.m_arColorThemeNames[static_cast<INT_PTR>(i)]
                                                        : CString());
        }
    }

    // Enabling is what pushes colours and style into the bars.
    const CVizoVisualInfo::XScrollBars& bars = info.m_ScrollBars;
    container.EnableScrollBars(TRUE, &bars.m_Colors, bars.m_nStyle);
    // Bars that are to be off are switched on first and then off again, because only the enabling
    // call hands them their colours and style.
    if (!bars.m_bEnable)
        container.EnableScrollBars(FALSE, &bars.m_Colors, bars.m_nStyle);

    // A diagram takes shapes and connectors through different calls. All elements are therefore
    // created first and sorted into two lists, and nothing but stray non-diagram objects is added
    // until both lists are complete.
    if (auto* pDiagram = dynamic_cast<CVizoDiagramVisualContainer*>(&container)) {
        std::vector<std::pair<CVizoDiagramVisualObject*, BOOL>> items;
        std::vector<std::pair<CVizoDiagramConnector*, BOOL>> connectors;
        for (const CVizoVisualInfo::XElement* pInfo : info.m_arElements) {
            // Empty slots in the description are tolerated here and in the other loops over its
            // lists: they are skipped, and the remaining entries still load.
            if (pInfo == nullptr)
                continue;
            // Null means that the element's name is unknown or that its object could not be made.
            // That one element is left out and the loop goes on.
            CVizoBaseVisualObject* pObject = CreateElement(*pInfo, &container);
            if (pObject == nullptr)
                continue;
            // Connectors are themselves diagram objects, so this test must come before the more
            // general one. The other way round, every connector would land among the items and go
            // in through AddItem.
            if (auto* pConnector = dynamic_cast<CVizoDiagramConnector*>(pObject))
                connectors.emplace_back(pConnector, pInfo->m_bAutoDestroy);
            else if (auto* pItem = dynamic_cast<CVizoDiagramVisualObject*>(pObject))
                items.emplace_back(pItem, pInfo->m_bAutoDestroy);
            else
                container.Add(pObject, TRUE); // not a diagram item: owned like a plain container's
        }
        // Items go in before the connectors, so the objects that anchors refer to by ID are
        // already in the diagram when connector rectangles are calculated below.
        for (auto& [pItem, bAutoDestroy] : items)
            pDiagram->AddItem(pItem, bAutoDestroy);
        // The diagram puts each connector first (under the shapes): added
        // last to first they keep the description's order, and a save and
        // load does not reverse them.
        for (auto it = connectors.rbegin(); it != connectors.rend(); ++it) {
            // For connectors A, B, C the calls are made for C, B, A. Each new one goes to the
            // front, so the diagram ends up with A, B, C.
            auto& [pConnector, bAutoDestroy] = *it;
            pDiagram->AddConnector(pConnector, bAutoDestroy);
            // For these two kinds the rectangle read from the description is replaced by one
            // calculated from the connector itself. This is done after AddConnector, when the
            // connector belongs to the diagram and its items are present.
            if (dynamic_cast<CVizoDiagramShelfConnector*>(pConnector) != nullptr ||
                dynamic_cast<CVizoDiagramElbowConnector*>(pConnector) != nullptr)
                pConnector->SetRect(pConnector->CalcBoundingRect());
        }
    } else {
        // In a plain container the description's order is the order of adding, and each object is
        // added with TRUE whatever its own auto-destroy flag says. The diagram branch passes that
        // flag on instead.
        for (const CVizoVisualInfo::XElement* pInfo : info.m_arElements) {
            if (pInfo == nullptr)
                continue;
            if (CVizoBaseVisualObject* pObject = CreateElement(*pInfo, &container))
                container.Add(pObject, TRUE);
        }
    }

    container.SetDrawDynamicObjectsOnTop(info.m_bDrawDynamicObjectsOnTop);
    // An all-zero rectangle means that none was described, and the container then keeps the one it
    // has.
    if (!IsEmptyRect(info.m_rect))
        container.SetRect(CVizoRect(info.m_rect), TRUE, FALSE);
    container.SetFillBrush(info.m_brFill);
    container.SetOutlineBrush(info.m_brFillOutline);
    // Selected last, when the theme list is complete and the elements and brushes are in place.
    // Until this call the index is -1, so none of the steps above runs with a theme selected.
    if (!info.m_arColorThemes.empty())
        container.SetColorTheme(info.m_nSelectedColorTheme, FALSE);
}

// ---------------------------------------------------------------- factory

CVizoBaseVisualObject* CVizoVisualConstructor::CreateElement(const CVizoVisualInfo::XElement& info,
                                                             CVizoVisualContainer* pContainer) const
{
    // The element name alone picks the class to create; the type of the description object is
    // checked later, when its values are copied. Names are compared exactly, including case.
    const CString& strName = info.GetElementName();
    std::unique_ptr<CVizoBaseVisualObject> pObject;
    if (strName == _T("TagCloud"))
        pObject = std::make_unique<CVizoTagCloud>();
    else if (strName == _T("TreeMap"))
        pObject = std::make_unique<CVizoTreeMap>();
    else if (strName == _T("WinUITiles"))
        pObject = std::make_unique<CVizoWinUITiles>();
    else if (strName == _T("Chart"))
        return CreateChartElement(info);
    // The kinds made above are held by a unique_ptr while they are filled, so an exception thrown
    // on the way frees the object. After release the caller owns it.
    if (pObject != nullptr) {
        ConstructElement(*pObject, info);
        return pObject.release();
    }
    // Kinds with factories of their own are passed on together with the container, which the
    // diagram factory needs for making custom objects.
    if (strName == _T("CircularGauge") || strName == _T("Knob") || strName == _T("AnalogClock") ||
        strName == _T("CircularProgressIndicator") || strName == _T("LinearGauge") ||
        strName == _T("NumericIndicator") || strName == _T("ColorIndicator") || strName == _T("TextIndicator") ||
        strName == _T("Image") || strName == _T("Switch") || strName == _T("Frame"))
        return CreateGaugeElement(info, pContainer);
    // A new diagram kind has to be added in two places: to this list, or it is never passed on,
    // and to the branches of CreateDiagramElement, or it comes back as null.
    if (strName == _T("DiagramConnector") || strName == _T("DiagramConnectorShelf") ||
        strName == _T("DiagramConnectorElbow") || strName == _T("DiagramShape") || strName == _T("DiagramTable") ||
        strName == _T("DiagramImage") || strName == _T("DiagramCustom"))
        return CreateDiagramElement(info, pContainer);
    if (strName == _T("ControlHost") || strName == _T("ControlEdit") || strName == _T("ControlGrid"))
        return CreateControlElement(info, pContainer);
    // An unknown name is not an error: the caller gets null, and Construct leaves the element out.
    return nullptr;
}

// Fills an object that already exists, whether CreateElement has just made it or the caller
// supplies it. For tag cloud, tree map and tiles, both the object and the description must be of
// the class the name implies; if either is not, the object is left untouched.
void CVizoVisualConstructor::ConstructElement(CVizoBaseVisualObject& element,
                                              const CVizoVisualInfo::XElement& info) const
{
    const CString& strName = info.GetElementName();
    if (strName == _T("TagCloud")) {
        auto* pCloud = dynamic_cast<CVizoTagCloud*>(&element);
        auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementTagCloud*>(&info);
        if (pCloud != nullptr && pInfo != nullptr)
            ConstructTagCloud(*pCloud, *pInfo);
        // Returns even when the types did not match, so a named kind never falls through to the
        // class tests at the end.
        return;
    }
    if (strName == _T("TreeMap")) {
        auto* pMap = dynamic_cast<CVizoTreeMap*>(&element);
        auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementTreeMap*>(&info);
        if (pMap != nullptr && pInfo != nullptr)
            ConstructTreeMap(*pMap, *pInfo);
        return;
    }
    if (strName == _T("WinUITiles")) {
        auto* pTiles = dynamic_cast<CVizoWinUITiles*>(&element);
        auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementWinUITiles*>(&info);
        if (pTiles != nullptr && pInfo != nullptr)
            ConstructWinUITiles(*pTiles, *pInfo);
        return;
    }
    if (strName == _T("Chart")) {
        if (auto* pChart = dynamic_cast<CVizoChartVisualObject*>(&element))
            ConstructChart(*pChart, info);
        return;
    }
    // From here on the class of the live object decides, not the element name. One name covers
    // only one kind, while these three base classes cover whole families. An object of none of
    // them is left as it is.
    if (auto* pGauge = dynamic_cast<CVizoGaugeImpl*>(&element))
        ConstructGaugeElement(*pGauge, info);
    else if (auto* pDiagram = dynamic_cast<CVizoDiagramVisualObject*>(&element))
        ConstructDiagramElement(*pDiagram, info);
    else if (auto* pHost = dynamic_cast<CVizoWndHostVisualObject*>(&element))
        ConstructControlElement(*pHost, info);
}

// Copies the values shared by all kinds of element. The tag cloud, tree map, tiles and diagram
// methods call it before setting anything of their own, so their later calls have the last word.
void CVizoVisualConstructor::ConstructBaseElement(CVizoBaseVisualObject& element,
                                                  const CVizoVisualInfo::XElement& info) const
{
    element.SetName(info.m_ID.m_strName);
    element.SetID(static_cast<int>(info.m_ID.m_nValue));
    element.SetRect(CVizoRect(info.m_rect), FALSE);
    element.SetVisible(info.m_bVisible);
    // For diagram objects Construct passes the same flag again to AddItem or AddConnector.
    element.SetAutoDestroy(info.m_bAutoDestroy);
    element.SetEnabled(info.m_bEnabled);
}

// Applies the adjustments first and names the picture's source last. It is shared by badge glyphs,
// caption buttons, tiles and diagram images, each of which builds a local image and hands it to
// its owner.
void CVizoVisualConstructor::ConstructImage(CVizoImage& image, const CVizoVisualInfo::XImage& info) const
{
    image.SetMapTo3DColors(info.m_bMapTo3D);
    const double dblRatio = info.m_dblLightRatio;
    // One number encodes both the kind of change and its amount. Above 0 up to 1 darkens by the
    // number itself, above 1 up to 2 lightens by the part over 1, and anything greater makes the
    // image pale by the part over 2. So 0.5 darkens with 0.5, 1.5 lightens with 0.5 and 2.25 pales
    // with 0.25. Zero and negative values change nothing.
    if (dblRatio > 0.0) {
        if (dblRatio <= 1.0)
            image.MakeDarker(dblRatio);
        else if (dblRatio <= 2.0)
            image.MakeLighter(dblRatio - 1.0);
        else
            image.MakePale(dblRatio - 2.0);
    }
    // The colour is skipped only when it is null and its alpha is zero as well; a null colour with
    // some alpha is still applied.
    if (!info.m_clrTheme.IsNull() || info.m_clrTheme.alpha != 0.0)
        image.SetColorTheme(info.m_clrTheme);
    // One non-zero side is enough for the size to be set, so 0 by 16 is passed on as it stands.
    if (info.m_sizeDest.cx != 0.0 || info.m_sizeDest.cy != 0.0)
        image.SetSize(info.m_sizeDest);
    // A resource ID wins over a path: the path is read only when the ID is 0. With neither, no
    // source is set. An empty resource type is passed as a null pointer rather than as an empty
    // string.
    if (info.m_ID.m_nValue != 0)
        image.SetResource(info.m_ID.m_nValue,
                          info.m_strType.IsEmpty() ? nullptr : static_cast<LPCWSTR>(info.m_strType));
    else if (!info.m_strPath.IsEmpty())
        image.SetPath(info.m_strPath);
}

// ---------------------------------------------------------------- tag cloud, tree map

void CVizoVisualConstructor::ConstructTagCloud(CVizoTagCloud& cloud,
                                               const CVizoVisualInfo::XElementTagCloud& info) const
{
    ConstructBaseElement(cloud, info);
    cloud.SetSortOrder(info.m_nSortOrder);
    cloud.SetSortDescending(info.m_bDescending);
    cloud.SetMaxWeight(info.m_nMaxWeight);
    cloud.SetFontSizeStep(info.m_dblFontSizeStep);
    cloud.SetHorzMargin(info.m_dblMarginHorz);
    cloud.SetVertMargin(info.m_dblMarginVert);
    cloud.SetTextFormat(info.m_textFormat);
    cloud.SetFillBrush(info.m_brFill);
    cloud.SetTextColor(info.m_clrText);
    cloud.SetHighlightedTextColor(info.m_clrTextHighlighted);
    // The cloud's sorting, weight and font settings are already in place when the words are added,
    // in the description's order.
    for (const CVizoVisualInfo::XTagCloudData* pData : info.m_arDataObjects) {
        if (pData == nullptr)
            continue;
        auto* pElement = new CVizoTagCloudElement(pData->m_strLabel, pData->m_dblValue, pData->m_clrText,
                                                  pData->m_brFill, pData->m_clrFillOutline);
        // The highlighted colour is not among the constructor's arguments, so it needs a call of
        // its own before the element is handed to the cloud.
        pElement->SetHighlightedTextColor(pData->m_clrTextHighlighted);
        cloud.Add(pElement);
    }
}

// Builds a node and, for a group, everything below it by calling itself. The result is never null
// and belongs to the caller until it is added to a parent. Each group made is also noted in
// pGroups with its description, parents before their children, so that ConstructTreeMap can set
// the fills again once the tree stands.
CVizoBaseTreeMapNode* CVizoVisualConstructor::CreateTreeMapNode(
    const CVizoVisualInfo::XTreeMapData& info, int nDepth,
    std::vector<std::pair<CVizoTreeMapGroup*, const CVizoVisualInfo::XTreeMapGroup*>>* pGroups) const
{
    const auto* pGroupInfo = dynamic_cast<const CVizoVisualInfo::XTreeMapGroup*>(&info);
    // To become a group, a node needs both the group name and a description of the group type.
    // Anything else becomes a leaf that carries only a value and a label.
    if (info.m_strName != _T("TreeMapGroup") || pGroupInfo == nullptr)
        return new CVizoTreeMapNode(info.m_dblValue, info.m_strLabel);

    auto* pGroup = new CVizoTreeMapGroup(info.m_brFill, info.m_strLabel);
    if (pGroups != nullptr)
        pGroups->emplace_back(pGroup, pGroupInfo);
    // -1 means "as the enclosing group" and must stay so; other negatives are none.
    auto margin = [](double d) { return d == -1.0 ? -1.0 : (d < 0.0 ? 0.0 : d); };
    // Each side is treated separately: -1 stays -1, -3 becomes 0 and 4 stays 4. The exact
    // comparison with -1.0 is sound because that value has an exact binary form.
    pGroup->SetMargins(CVizoSize(margin(info.m_dblMarginHorz), margin(info.m_dblMarginVert)));
    pGroup->SetTextBrush(pGroupInfo->m_brText);
    pGroup->SetTextFormat(pGroupInfo->m_textFormat);
    // Bounds the recursion for deeply nested input. A group at the limit is still created, with
    // its label and brushes, but its children are left out. Counting starts at 1 for the top
    // level.
    if (nDepth < CVizoVisualInfo::kMaxNesting) {
        // A group sorts its children by value and puts the later of equal
        // ones first: added last to first, equal ones keep the text's order.
        const auto& nodes = pGroupInfo->m_arNodes;
        // With equal values a, b the calls add b and then a; the later one goes first, which gives
        // a, b again.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (*it != nullptr)
                pGroup->AddChild(CreateTreeMapNode(**it, nDepth + 1, pGroups));
        }
    }
    return pGroup;
}

void CVizoVisualConstructor::ConstructTreeMap(CVizoTreeMap& map, const CVizoVisualInfo::XElementTreeMap& info) const
{
    ConstructBaseElement(map, info);
    map.SetLayoutType(info.m_nLayoutType);
    // The described root does not become a group of its own: its margins and fill go to the map,
    // and only its children are turned into nodes.
    map.SetGroupMargin(CVizoSize(info.m_Root.m_dblMarginHorz, info.m_Root.m_dblMarginVert));
    map.SetBorderBrush(info.m_Root.m_brFill);
    std::vector<std::pair<CVizoTreeMapGroup*, const CVizoVisualInfo::XTreeMapGroup*>> groups;
    const auto& nodes = info.m_Root.m_arNodes;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) { // as for the groups below
        if (*it == nullptr)
            continue;
        // A leaf is never noted in the groups list, so deleting one at the top level leaves no
        // dangling pointer for the loop at the end.
        CVizoBaseTreeMapNode* pLive = CreateTreeMapNode(**it, 1, &groups);
        if (auto* pGroup = dynamic_cast<CVizoTreeMapGroup*>(pLive))
            map.AddGroup(pGroup);
        else
            delete pLive; // the top level holds only groups (and its groups with it)
    }
    // Adding a child recolours its brothers from the parent: the groups get
    // the fills described once all are in place, so a saved map reads back
    // as it was saved. Groups under a dropped top-level node are gone.
    for (auto& [pGroup, pGroupInfo] : groups) {
        // Groups without a parent are passed over, and the walk up to the root confirms that the
        // rest really belong to this map. Nested groups pass too, since IsInMap follows the whole
        // chain.
        if (pGroup->GetParentGroup() != nullptr && IsInMap(map, pGroup))
            pGroup->SetFillBrush(pGroupInfo->m_brFill);
    }
}

// ---------------------------------------------------------------- tiles

void CVizoVisualConstructor::ConstructWinUIElement(CVizoWinUIBaseObject& element,
                                                   const CVizoVisualInfo::XWinUIBaseElement& info) const
{
    // Sets what group captions, caption buttons and tiles have in common. If the view's class name
    // is empty, unregistered or not a window class, no view is set, and the view ID and text go
    // unused as well.
    element.SetName(info.m_strName);
    element.SetToolTip(info.m_strToolTip);
    element.SetDescription(info.m_strDescription);
    element.SetTextColor(info.m_clrText);
    element.SetVisible(info.m_bIsVisible);
    // Only a window class may come out of a view named by data.
    if (CRuntimeClass* pView = FindClassOfBase(info.m_strViewRTC, RUNTIME_CLASS(CWnd)))
        element.SetView(pView, info.m_nViewID, info.m_strViewText);
}

void CVizoVisualConstructor::ConstructWinUITiles(CVizoWinUITiles& tiles,
                                                 const CVizoVisualInfo::XElementWinUITiles& info) const
{
    ConstructBaseElement(tiles, info);
    tiles.SetHorizontalLayout(info.m_bHorizontalLayout);
    tiles.SetRoundedShapes(info.m_bRoundedShapes);
    tiles.SetHorzMargin(info.m_dblMarginHorz);
    tiles.SetVertMargin(info.m_dblMarginVert);
    tiles.SetSquareSize(CVizoSize(info.m_dblSquareWidth, info.m_dblSquareHeight));
    tiles.SetFillBrush(info.m_brFill, FALSE);
    tiles.SetCaptionForegroundColor(info.m_clrCaption, FALSE);
    tiles.SetCaption(info.m_strCaption, info.m_dblCaptionHeight);
    {
        // The image is needed only for this one call, so the block ends its life right after the
        // tiles have received it.
        CVizoImage image;
        ConstructImage(image, info.m_imageBadgeCustom);
        tiles.SetCustomBadgeGlyphs(image);
    }
    tiles.EnableTilesDragAndDrop(info.m_bTilesDragAndDrop);
    tiles.EnableNavigationBackButton(info.m_bHasNavigationButton, info.m_pNavigationButtonClass);

    for (const CVizoVisualInfo::XWinUIGroupCaption* pInfo : info.m_arGroupCaptions) {
        if (pInfo == nullptr)
            continue;
        // The tiles object creates the caption and returns it for further setup, so nothing is
        // freed here. Null means there is no caption to fill, and the loop moves on.
        CVizoWinUITilesGroupCaption* pCaption = tiles.SetGroupCaption(
            pInfo->m_nGroup, pInfo->m_strName, pInfo->m_clrText, pInfo->m_bIsClickable, pInfo->m_brFill,
            pInfo->m_brFillOutline);
        if (pCaption == nullptr)
            continue;
        ConstructWinUIElement(*pCaption, *pInfo);
        // Custom properties are loaded after the standard values and can therefore replace them.
        // OnAfterLoad comes last and runs even when there are no custom properties.
        if (!pInfo->m_strCustomProps.IsEmpty())
            pCaption->LoadCustomProps(pInfo->m_strCustomProps);
        pCaption->OnAfterLoad();
    }

    for (const CVizoVisualInfo::XWinUICaptionButton* pInfo : info.m_arCaptionButtons) {
        if (pInfo == nullptr)
            continue;
        CVizoWinUITilesCaptionButton* pButton =
            CreateOfBase<CVizoWinUITilesCaptionButton>(pInfo->m_strRTC, RUNTIME_CLASS(CVizoWinUITilesCaptionButton));
        // An empty, unknown or unrelated class name falls back to the standard button, so a
        // described button is not lost when its special class is not registered.
        if (pButton == nullptr)
            pButton = new CVizoWinUITilesCaptionButton;
        ConstructWinUIElement(*pButton, *pInfo);
        pButton->m_nCommandID = pInfo->m_nCommandID;
        pButton->SetTextDescription(pInfo->m_strTextDescription);
        CVizoImage image;
        ConstructImage(image, pInfo->m_Image);
        pButton->SetImage(image);
        // The button joins the tiles before its custom properties and OnAfterLoad, so both work on
        // an object that already has its owner. The tiles below follow the same order.
        tiles.AddCaptionButton(pButton);
        if (!pInfo->m_strCustomProps.IsEmpty())
            pButton->LoadCustomProps(pInfo->m_strCustomProps);
        pButton->OnAfterLoad();
    }

    for (const CVizoVisualInfo::XWinUITile* pInfo : info.m_arTiles) {
        if (pInfo == nullptr)
            continue;
        CVizoWinUITile* pTile = CreateOfBase<CVizoWinUITile>(pInfo->m_strRTC, RUNTIME_CLASS(CVizoWinUITile));
        // A tile made from its runtime class has had no constructor arguments, so the five values
        // that the other branch passes to the constructor are set one by one. Both branches must
        // cover the same values, or a derived tile would lose some of them.
        if (pTile != nullptr) {
            pTile->SetName(pInfo->m_strName);
            pTile->SetTextColor(pInfo->m_clrText);
            pTile->SetType(pInfo->m_nType);
            pTile->SetBorderColor(pInfo->m_clrFillOutline);
            pTile->SetFillBrush(pInfo->m_brFill);
        } else {
            pTile = new CVizoWinUITile(pInfo->m_strName, pInfo->m_nType, pInfo->m_clrText, pInfo->m_brFill,
                                       pInfo->m_clrFillOutline);
        }
        // Runs for both ways of creating the tile. It sets the name and text colour once more, to
        // the same values, and adds the tooltip, description, visibility and view.
        ConstructWinUIElement(*pTile, *pInfo);
        pTile->SetBorderWidth(pInfo->m_dblBorderWidth);
        pTile->SetBadgeGlyph(pInfo->m_nBadgeGlyph);
        pTile->SetBadgeNumber(pInfo->m_nBadgeNumber);
        pTile->SetCustomBadge(pInfo->m_nBadgeCustomNumber);
        pTile->SetHeader(pInfo->m_strHeader);
        pTile->SetText(pInfo->m_strText);
        pTile->SetImportance(pInfo->m_nImportance);
        CVizoImage image;
        ConstructImage(image, pInfo->m_Image);
        pTile->SetImage(image, FALSE, 1000, pInfo->m_bStretchImage);
        tiles.AddTile(pTile, pInfo->m_nGroup);
        if (!pInfo->m_strCustomProps.IsEmpty())
            pTile->LoadCustomProps(pInfo->m_strCustomProps);
        pTile->OnAfterLoad();
    }
}

// ---------------------------------------------------------------- diagrams

CVizoBaseVisualObject* CVizoVisualConstructor::CreateDiagramElement(const CVizoVisualInfo::XElement& info,
                                                                    CVizoVisualContainer* pContainer) const
{
    const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XDiagramElement*>(&info);
    // An element can bear a diagram name and yet have a description of another type; nothing is
    // created for it.
    if (pInfo == nullptr)
        return nullptr;
    const CString& strName = info.GetElementName();
    CVizoDiagramVisualObject* pObject = nullptr;
    // A custom name takes precedence over the element name: a DiagramShape with a custom name is
    // also made by the container, not as a plain shape.
    if (strName == _T("DiagramCustom") || !pInfo->m_strCustomName.IsEmpty()) {
        // Only a diagram container can make custom objects. With a null container or one of
        // another class the cast gives null, no object is made, and the element is dropped.
        if (auto* pDiagram = dynamic_cast<CVizoDiagramVisualContainer*>(pContainer))
            pObject = pDiagram->CreateCustomObject(pInfo->m_strCustomName);
    } else if (strName == _T("DiagramConnector")) {
        pObject = new CVizoDiagramConnector;
    } else if (strName == _T("DiagramConnectorShelf")) {
        // The 10.0 here and the 0 for the elbow are only starting values. ConstructDiagramElement
        // replaces them when the description is of the matching connector type.
        pObject = new CVizoDiagramShelfConnector(10.0);
    } else if (strName == _T("DiagramConnectorElbow")) {
        pObject = new CVizoDiagramElbowConnector(0);
    } else if (strName == _T("DiagramShape")) {
        pObject = new CVizoDiagramShape;
    } else if (strName == _T("DiagramTable")) {
        pObject = new CVizoDiagramTableShape;
    } else if (strName == _T("DiagramImage")) {
        pObject = new CVizoDiagramImageObject;
    }
    // The object is returned whatever this call answers, so one that does not accept its custom
    // properties still appears in the diagram with its standard values.
    if (pObject != nullptr)
        ConstructDiagramElement(*pObject, info);
    return pObject;
}

// Works from the general to the particular: base values, then brushes and texts common to diagram
// items, then the values of the object's own class, and custom properties last. The result is TRUE
// unless SetCustomProperties answers otherwise.
BOOL CVizoVisualConstructor::ConstructDiagramElement(CVizoDiagramVisualObject& element,
                                                     const CVizoVisualInfo::XElement& info) const
{
    ConstructBaseElement(element, info);
    const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XDiagramElement*>(&info);
    // A description that is not a diagram one still supplies the base values already copied, and
    // this counts as success.
    if (pInfo == nullptr)
        return TRUE;
    // The ID is a number together with a connector flag. Anchors name their targets by the same
    // pair, so both parts must survive for a connector to find its object.
    element.SetItemID(CVizoDiagramItemID(pInfo->m_idItem.m_nId, pInfo->m_idItem.m_bConnector));
    element.SetFillBrush(pInfo->m_brFill);
    element.SetOutlineBrush(pInfo->m_brFillOutline);
    element.SetShadowBrush(pInfo->m_brShadow);
    element.SetThickness(pInfo->m_dblThickness);
    element.SetStrokeStyle(pInfo->m_strokeStyle);
    for (const CVizoVisualInfo::XData* pData : pInfo->m_arDataObjects) {
        // The cast gives null for a null entry as well as for data of another type, so a single
        // test covers both. The data name has to agree too.
        const auto* pText = dynamic_cast<const CVizoVisualInfo::XDiagramTextData*>(pData);
        if (pText == nullptr || pText->m_strName != _T("DataDiagramText"))
            continue;
        auto* pLive = new CVizoDiagramTextDataObject(pText->m_strText, pText->m_brText);
        pLive->SetTextFormat(pText->m_textFormat);
        element.AddData(pLive);
    }

    // The class of the live object picks the branch, so a custom object derived from one of these
    // classes gets the same treatment. Inside each branch a second cast checks the description,
    // and if it does not match, those values keep their defaults.
    if (auto* pConnector = dynamic_cast<CVizoDiagramConnector*>(&element)) {
        if (const auto* pCI = dynamic_cast<const CVizoVisualInfo::XDiagramElementConnector*>(pInfo)) {
            pConnector->SetCurveType(pCI->m_nCurveType);
            pConnector->SetBeginArrow(pCI->m_arrowStart.m_nArrowType, pCI->m_arrowStart.m_dblLength,
                                      pCI->m_arrowStart.m_dblWidth);
            pConnector->SetBeginArrowFillBrush(pCI->m_arrowStart.m_brFill);
            pConnector->SetBeginArrowOutlineBrush(pCI->m_arrowStart.m_brFillOutline);
            pConnector->SetEndArrow(pCI->m_arrowFinish.m_nArrowType, pCI->m_arrowFinish.m_dblLength,
                                    pCI->m_arrowFinish.m_dblWidth);
            pConnector->SetEndArrowFillBrush(pCI->m_arrowFinish.m_brFill);
            pConnector->SetEndArrowOutlineBrush(pCI->m_arrowFinish.m_brFillOutline);
            for (const CVizoVisualInfo::XDiagramAnchorPoint* pAnchor : pCI->m_arAnchors) {
                if (pAnchor == nullptr)
                    continue;
                // The anchor holds only the target's ID, a port and a point, not a pointer. A
                // connector can therefore be filled before the items it joins have been added to
                // the diagram.
                pConnector->AddAnchor(CVizoDiagramAnchorPoint(
                    CVizoDiagramItemID(pAnchor->m_idObject.m_nId, pAnchor->m_idObject.m_bConnector),
                    static_cast<int>(pAnchor->m_nConnectionPort),
                    CVizoPoint(pAnchor->m_ptAnchor.x, pAnchor->m_ptAnchor.y)));
            }
            if (auto* pShelf = dynamic_cast<CVizoDiagramShelfConnector*>(pConnector)) {
                if (const auto* pSI = dynamic_cast<const CVizoVisualInfo::XElementDiagramConnectorShelf*>(pCI))
                    pShelf->SetShelfOffset(pSI->m_dblShelfOffset);
            } else if (auto* pElbow = dynamic_cast<CVizoDiagramElbowConnector*>(pConnector)) {
                if (const auto* pEI = dynamic_cast<const CVizoVisualInfo::XElementDiagramConnectorElbow*>(pCI)) {
                    pElbow->SetOrientation(pEI->m_nOrientation);
                    pElbow->SetMiddlePoint(pEI->m_ptResizeHandle);
                }
            }
        }
    } else if (auto* pTable = dynamic_cast<CVizoDiagramTableShape*>(&element)) {
        if (const auto* pTI = dynamic_cast<const CVizoVisualInfo::XElementDiagramTable*>(pInfo)) {
            pTable->m_nShapeType = pTI->m_nShapeType;
            pTable->m_bCaptionVisible = pTI->m_bCaption;
            pTable->m_brCaption = pTI->m_brCaption;
            pTable->m_Caption.SetTextAndBrush(pTI->m_dataCaption.m_strText, pTI->m_dataCaption.m_brText);
            pTable->m_Caption.SetTextFormat(pTI->m_dataCaption.m_textFormat);
        }
    } else if (auto* pShape = dynamic_cast<CVizoDiagramShape*>(&element)) {
        if (const auto* pSI = dynamic_cast<const CVizoVisualInfo::XElementDiagramShape*>(pInfo))
            pShape->m_nShapeType = pSI->m_nShapeType;
    } else if (auto* pImage = dynamic_cast<CVizoDiagramImageObject*>(&element)) {
        if (const auto* pII = dynamic_cast<const CVizoVisualInfo::XElementDiagramImage*>(pInfo)) {
            pImage->SetImageAlign(pII->m_nAlignHorz, pII->m_nAlignVert, pII->m_bLockAspectRatio, FALSE);
            pImage->SetImageOpacity(pII->m_dblImageOpacity, FALSE);
            CVizoImage image;
            ConstructImage(image, pII->m_Image);
            pImage->SetImage(image, FALSE);
        }
    }

    // Applied last, so that custom properties can override any value set above. The object's own
    // answer becomes the result; an empty string is not passed on and counts as success.
    if (!pInfo->m_strCustomProps.IsEmpty())
        return element.SetCustomProperties(pInfo->m_strCustomProps);
    return TRUE;
}
