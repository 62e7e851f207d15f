// The visual collector: containers, object kinds, diagrams, tree maps, tag
// clouds, tiles and images.
#include "VizoVisualCollector.h"

#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoTiles.h"
#include "VizoVisualInfoTreeMap.h"

#include "VizoChartVisualObject.h"
#include "VizoDiagramConnector.h"
#include "VizoDiagramElbowConnector.h"
#include "VizoDiagramImageObject.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramShelfConnector.h"
#include "VizoDiagramTableShape.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDrawingHelpers.h"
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
#include "VizoWinUITilesNavigationButton.h"
#include "VizoWndHostVisualObject.h"

#include "Wnd.h"

namespace {

// Converts the four edges one by one, so the stored width is the difference of two converted edges
// and not the converted width. Element and container rectangles both pass through here, which
// keeps their later subtraction in whole units.
RECT TruncRect(const CVizoRect& r)
{
    return RECT{VIZOTruncInt(r.left), VIZOTruncInt(r.top), VIZOTruncInt(r.right), VIZOTruncInt(r.bottom)};
}

// Asks the object for its runtime class, so a derived object yields its own class name even when
// it is reached through a base reference.
CString ClassName(const CObject& object)
{
    return CString(object.GetRuntimeClass()->m_lpszClassName);
}

} // namespace

// ---------------------------------------------------------------- container

void CVizoVisualCollector::Collect(CVizoVisualContainer& container)
{
    // The current scale is remembered because the objects are described at a neutral scale of 1.0.
    // Without that, a container shown at another ratio could put scaled numbers into the document.
    const CVizoSize sizeScale = container.GetScaleRatio();
    CWnd* pOwner = container.GetOwner();
    // An owner may exist without a window yet; the redraw messages are sent just when there is a
    // handle to receive them.
    const BOOL bWindow = pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr;
    // Redrawing is held back while the scale is changed for the collection, so the user does not
    // see the temporary 1:1 state. It must be switched on again below, after the scale is
    // restored.
    if (bWindow)
        pOwner->SendMessage(WM_SETREDRAW, FALSE, 0);
    container.SetScaleRatio(CVizoSize(1.0, 1.0));
    CollectContainer(container, m_Info.m_Container);
    container.SetScaleRatio(sizeScale);
    if (bWindow)
        pOwner->SendMessage(WM_SETREDRAW, TRUE, 0);
}

// Appends elements and colour themes to the description without clearing it first, so it expects
// an empty one. It neither touches the scale nor the redraw state; Collect prepares both before
// calling it.
void CVizoVisualCollector::CollectContainer(const CVizoVisualContainer& container,
                                            CVizoVisualInfo::XContainer& info) const
{
    info.m_bDrawDynamicObjectsOnTop = container.m_bDrawDynamicObjectsOnTop;
    info.m_rect = TruncRect(container.GetRect());
    info.m_brFill = container.GetFillBrush();
    info.m_brFillOutline = container.GetOutlineBrush();
    info.m_ScrollBars.m_bEnable = container.AreScrollBarsEnabled();
    const CVizoVisualScrollBar& barH = container.m_ScrollBarH;
    info.m_ScrollBars.m_nStyle = barH.GetColorStyle();
    info.m_ScrollBars.m_Colors = barH.m_ColorTheme;

    // Elements are stored relative to the container's corner. The shift is skipped for an all-zero
    // rectangle, where it would change nothing.
    const BOOL bOffset = info.m_rect.left != 0 || info.m_rect.top != 0 || info.m_rect.right != 0 ||
                         info.m_rect.bottom != 0;
    for (int i = 0; i < container.GetCount(); ++i) {
        const CVizoBaseVisualObject* pObject = container.GetAt(i);
        if (pObject == nullptr)
            continue;
        // Objects of an unknown kind give null and are left out, as are empty slots, so an
        // element's index in the description can be lower than its index in the container.
        CVizoVisualInfo::XElement* pElement = CollectElement(*pObject);
        if (pElement == nullptr)
            continue;
        if (bOffset) {
            // Both rectangles are already whole numbers here. With the container at left 10, top
            // 20, an object spanning 15 to 45 across and 50 to 70 down is stored as 5 to 35 and 30
            // to 50; its size does not change.
            pElement->m_rect.left -= info.m_rect.left;
            pElement->m_rect.right -= info.m_rect.left;
            pElement->m_rect.top -= info.m_rect.top;
            pElement->m_rect.bottom -= info.m_rect.top;
        }
        info.m_arElements.push_back(pElement);
    }

    // Themes and names are kept as parallel lists of equal length. Where the container has fewer
    // names than themes, the gap is filled with empty names: three themes and two names give three
    // names, the last one empty.
    for (size_t i = 0; i < container.m_arColorThemes.size(); ++i) {
        info.m_arColorThemes.push_back(container.m_arColorThemes[i]);
        info.m_arColorThemeNames.Add(i < container.m_arColorThemeNames.size() ? container.m_arColorThemeNames[i]
                                                                               : CString());
    }
    info.m_nSelectedColorTheme = container.GetColorTheme();
}

// ---------------------------------------------------------------- kinds

CVizoVisualInfo::XElement* CVizoVisualCollector::CollectElement(const CVizoBaseVisualObject& element) const
{
    // The kind is found by a chain of casts in which the first match wins. Clouds, tree maps and
    // tiles are described right here; charts, gauges, diagrams and hosted windows go to their own
    // methods. Each branch allocates the description type that belongs to its kind and fills the
    // shared part through CollectBaseElement.
    if (const auto* pCloud = dynamic_cast<const CVizoTagCloud*>(&element)) {
        auto* pInfo = new CVizoVisualInfo::XElementTagCloud;
        CollectBaseElement(element, *pInfo);
        pInfo->m_nSortOrder = pCloud->GetSortOrder();
        pInfo->m_bDescending = pCloud->IsSortDescending();
        pInfo->m_nMaxWeight = pCloud->GetMaxWeight();
        pInfo->m_dblFontSizeStep = pCloud->GetFontSizeStep();
        pInfo->m_dblMarginHorz = pCloud->GetHorzMargin();
        pInfo->m_dblMarginVert = pCloud->GetVertMargin();
        pInfo->m_textFormat.CopyFrom(pCloud->GetBaseTextFormat());
        pInfo->m_brFill = pCloud->GetFillBrush();
        pInfo->m_clrText = pCloud->GetTextColor();
        pInfo->m_clrTextHighlighted = pCloud->GetHighlightedTextColor();
        // The option governs the tags alone. Without it the cloud still comes out with its layout,
        // fonts and colours, but with an empty data list.
        if ((m_nOptions & CollectTags) != 0) {
            for (const CVizoTagCloudElement* pTag : pCloud->GetElements()) {
                if (pTag == nullptr)
                    continue;
                auto* pData = new CVizoVisualInfo::XTagCloudData;
                pData->m_dblValue = pTag->GetValue();
                pData->m_strLabel = pTag->GetText();
                pData->m_brFill = pTag->GetBackgroundBrush();
                pData->m_clrText = pTag->GetTextColor();
                pData->m_clrTextHighlighted = pTag->GetHighlightedTextColor();
                pData->m_clrFillOutline = pTag->GetBorderColor();
                pInfo->m_arDataObjects.push_back(pData);
            }
        }
        return pInfo;
    }

    // A tree map is stored as settings plus a root that holds the groups. The root is part of the
    // description itself and is not allocated separately.
    if (const auto* pMap = dynamic_cast<const CVizoTreeMap*>(&element)) {
        auto* pInfo = new CVizoVisualInfo::XElementTreeMap;
        CollectBaseElement(element, *pInfo);
        pInfo->m_nLayoutType = pMap->GetLayoutType();
        // The cast is there to call GetRoot from a const method; the root is only read afterwards,
        // and that should stay so, because callers pass the map as const.
        auto& root = const_cast<CVizoTreeMap*>(pMap)->GetRoot();
        pInfo->m_Root.m_dblMarginHorz = root.GetMargins().cx;
        pInfo->m_Root.m_dblMarginVert = root.GetMargins().cy;
        // The root has no brush of its own in this mapping: its fill carries the map's border
        // brush.
        pInfo->m_Root.m_brFill = pMap->GetBorderBrush();
        if ((m_nOptions & CollectTreeMapAndImages) != 0) {
            // Only groups are taken from the first level, so a plain node placed directly under
            // the root is not recorded. Inside a group both nodes and nested groups are kept. The
            // depth count starts at 1 for these groups.
            for (const CVizoBaseTreeMapNode* pNode : root.GetChildren()) {
                if (pNode == nullptr || dynamic_cast<const CVizoTreeMapGroup*>(pNode) == nullptr)
                    continue;
                if (CVizoVisualInfo::XTreeMapData* pData = CollectTreeMapNode(*pNode, 1))
                    pInfo->m_Root.m_arNodes.push_back(pData);
            }
        }
        return pInfo;
    }

    if (const auto* pTiles = dynamic_cast<const CVizoWinUITiles*>(&element)) {
        auto* pInfo = new CVizoVisualInfo::XElementWinUITiles;
        CollectBaseElement(element, *pInfo);
        pInfo->m_bHorizontalLayout = pTiles->IsHorizontalLayout();
        pInfo->m_bRoundedShapes = pTiles->IsRoundedShapes();
        pInfo->m_dblMarginHorz = pTiles->GetHorzMargin();
        pInfo->m_dblMarginVert = pTiles->GetVertMargin();
        pInfo->m_dblSquareWidth = pTiles->GetSquareSizeSet().cx;
        pInfo->m_dblSquareHeight = pTiles->GetSquareSizeSet().cy;
        pInfo->m_brFill = pTiles->GetFillBrush();
        pInfo->m_clrCaption = pTiles->GetCaptionTextBrush().GetColor();
        pInfo->m_strCaption = pTiles->GetCaption();
        pInfo->m_dblCaptionHeight = pTiles->GetCaptionExtraHeight();
        pInfo->m_bTilesDragAndDrop = pTiles->IsTilesDragAndDrop();
        // Leaves the description's image untouched unless images were asked for; the same holds
        // for the button and tile images below.
        CollectImage(pTiles->GetCustomBadgeGlyphs(), pInfo->m_imageBadgeCustom);

        // One iterator serves both steps: the first may consume the back button, and the loop
        // after it goes on from wherever that left off.
        const auto& buttons = pTiles->GetCaptionButtons();
        auto it = buttons.begin();
        // When the back button is on, the first entry of the button list is taken to be that
        // button. It is stored as a flag, not as a caption button: a list of back, A and B gives
        // the flag and two caption buttons. The flag is set even if the list is empty.
        if (pTiles->IsNavigationBackButton()) {
            pInfo->m_bHasNavigationButton = TRUE;
            if (it != buttons.end()) {
                // A class is noted just for a back button that differs from the standard one;
                // otherwise the field keeps its initial value.
                if (*it != nullptr &&
                    (*it)->GetRuntimeClass() != RUNTIME_CLASS(CVizoWinUITilesNavigationButton))
                    pInfo->m_pNavigationButtonClass = (*it)->GetRuntimeClass();
                ++it; // the back button itself
            }
        }
        for (; it != buttons.end(); ++it) {
            const CVizoWinUITilesCaptionButton* pButton = *it;
            if (pButton == nullptr)
                continue;
            auto* pData = new CVizoVisualInfo::XWinUICaptionButton;
            // The class name is filled in only for a derived button. An unset name therefore
            // stands for the standard class, and the tiles below follow the same rule.
            if (pButton->GetRuntimeClass() != RUNTIME_CLASS(CVizoWinUITilesCaptionButton))
                pData->m_strRTC = ClassName(*pButton);
            CollectWinUIElement(*pButton, *pData);
            pData->m_nCommandID = pButton->m_nCommandID;
            pData->m_strTextDescription = pButton->GetTextDescription();
            CollectImage(pButton->GetImage(), pData->m_Image);
            pInfo->m_arCaptionButtons.push_back(pData);
        }

        // Group captions and tiles hang on their own option, while the caption buttons above are
        // collected regardless of it.
        if ((m_nOptions & CollectTiles) != 0) {
            for (const CVizoWinUITilesGroupCaption* pCaption : pTiles->GetGroupCaptions()) {
                if (pCaption == nullptr)
                    continue;
                auto* pData = new CVizoVisualInfo::XWinUIGroupCaption;
                CollectWinUIElement(*pCaption, *pData);
                pData->m_nGroup = pCaption->GetGroup();
                pData->m_bIsClickable = pCaption->IsClickable();
                pData->m_brFill = pCaption->GetFillBrush();
                pData->m_brFillOutline = pCaption->GetOutlineBrush();
                pInfo->m_arGroupCaptions.push_back(pData);
            }
            // Tiles are kept in one flat list; the group number stored with each tile is what ties
            // it to a group.
            for (const CVizoWinUITile* pTile : pTiles->GetTiles()) {
                if (pTile == nullptr)
                    continue;
                auto* pData = new CVizoVisualInfo::XWinUITile;
                if (pTile->GetRuntimeClass() != RUNTIME_CLASS(CVizoWinUITile))
                    pData->m_strRTC = ClassName(*pTile);
                CollectWinUIElement(*pTile, *pData);
                pData->m_nType = pTile->GetType();
                pData->m_brFill = pTile->GetFillBrush();
                pData->m_clrFillOutline = pTile->GetBorderColor();
                pData->m_dblBorderWidth = pTile->GetBorderWidth();
                pData->m_nBadgeGlyph = pTile->GetBadgeGlyph();
                pData->m_nBadgeNumber = pTile->GetBadgeNumber();
                pData->m_nBadgeCustomNumber = pTile->GetCustomBadge();
                pData->m_nGroup = pTile->GetGroup();
                pData->m_strHeader = pTile->GetHeader();
                pData->m_strText = pTile->GetText();
                pData->m_nImportance = pTile->GetImportance();
                pData->m_bStretchImage = pTile->IsImageStretch();
                CollectImage(pTile->GetImage(), pData->m_Image);
                pInfo->m_arTiles.push_back(pData);
            }
        }
        return pInfo;
    }

    // The cast is only a test here. CollectChartElement takes the base type and casts again
    // itself.
    if (dynamic_cast<const CVizoChartVisualObject*>(&element) != nullptr)
        return CollectChartElement(element);
    // A match on the gauge type still allows a null result, because the gauge method gives up on
    // gauge classes it has no description for.
    if (const auto* pGauge = dynamic_cast<const CVizoGaugeImpl*>(&element))
        return CollectGaugeElement(*pGauge);
    if (const auto* pDiagram = dynamic_cast<const CVizoDiagramVisualObject*>(&element))
        return CollectDiagramElement(*pDiagram);
    if (const auto* pHost = dynamic_cast<const CVizoWndHostVisualObject*>(&element))
        return CollectControlElement(*pHost);
    return nullptr;
}

// Fills the part common to all kinds: identity, state flags and rectangle. The rectangle is stored
// as the object reports it; the shift to the container's corner is made later by CollectContainer,
// so an element collected on its own, or as a sub-gauge, keeps the unshifted values.
void CVizoVisualCollector::CollectBaseElement(const CVizoBaseVisualObject& element,
                                              CVizoVisualInfo::XElement& info) const
{
    info.m_ID.m_strName = element.GetName();
    info.m_ID.m_nValue = static_cast<UINT>(element.GetID());
    info.m_bVisible = element.IsVisible();
    info.m_bEnabled = element.GetEnabled();
    info.m_bAutoDestroy = element.IsAutoDestroy();
    info.m_rect = TruncRect(element.GetRect());
}

// Records where an image comes from and how it is to be treated, not its pixels. The option is
// tested here once, so callers need not check it; with the option off the description keeps its
// initial values.
void CVizoVisualCollector::CollectImage(const CVizoImage& image, CVizoVisualInfo::XImage& info) const
{
    if ((m_nOptions & CollectTreeMapAndImages) == 0)
        return;
    info.m_ID.m_nValue = image.GetResourceId();
    // The resource type may be null, for which an empty string is stored.
    info.m_strType = image.GetResourceType() != nullptr ? CString(image.GetResourceType()) : CString();
    info.m_strPath = image.GetPath();
    info.m_sizeIcon = SIZE{image.GetIconWidth(), image.GetIconHeight()};
    info.m_bIgnoreAlphaBitmap = image.IsIgnoreAlpha();
    info.m_bMapTo3D = image.IsMapTo3DColors();
    info.m_dblLightRatio = image.GetLightRatio();
    info.m_clrTheme = image.GetColorTheme();
    info.m_sizeDest = image.GetRequestedSize();
}

// Turns one node into a new description that the caller puts into its parent's list. A plain node
// gives a value and a label; a group gives a label, its look and, through recursion, its children.
// A group's value is not recorded.
CVizoVisualInfo::XTreeMapData* CVizoVisualCollector::CollectTreeMapNode(const CVizoBaseTreeMapNode& node,
                                                                       int nDepth) const
{
    const auto* pGroup = dynamic_cast<const CVizoTreeMapGroup*>(&node);
    if (pGroup == nullptr) {
        auto* pData = new CVizoVisualInfo::XTreeMapNode;
        pData->m_dblValue = node.GetValue();
        pData->m_strLabel = node.GetLabel();
        return pData;
    }
    auto* pData = new CVizoVisualInfo::XTreeMapGroup;
    pData->m_strLabel = pGroup->GetLabel();
    pData->m_dblMarginHorz = pGroup->GetMargins().cx;
    pData->m_dblMarginVert = pGroup->GetMargins().cy;
    pData->m_brFill = pGroup->GetFillBrush();
    pData->m_brText = pGroup->GetTextBrush();
    pData->m_textFormat.CopyFrom(pGroup->GetTextFormat());
    // Bounds the recursion. The group at the limit is still described, just without children: if
    // the limit were 3, groups at depths 1 and 2 would list their children and a group at depth 3
    // would come out empty.
    if (nDepth < CVizoVisualInfo::kMaxNesting) {
        for (const CVizoBaseTreeMapNode* pChild : pGroup->GetChildren()) {
            if (pChild != nullptr)
                pData->m_arNodes.push_back(CollectTreeMapNode(*pChild, nDepth + 1));
        }
    }
    return pData;
}

// Shared by caption buttons, group captions and tiles. Each caller allocates its own description
// type and adds its particular fields after this call.
void CVizoVisualCollector::CollectWinUIElement(const CVizoWinUIBaseObject& element,
                                               CVizoVisualInfo::XWinUIBaseElement& info) const
{
    info.m_strName = element.GetName();
    info.m_strToolTip = element.GetToolTip();
    info.m_strDescription = element.GetDescription();
    info.m_clrText = element.GetTextColor();
    info.m_bIsVisible = element.IsVisible();
    // The view fields belong together and are filled only when the element has a view class;
    // otherwise all three keep their initial values.
    if (CRuntimeClass* pView = element.GetViewClass()) {
        info.m_strViewRTC = CString(pView->m_lpszClassName);
        info.m_nViewID = element.GetViewResID();
        // A view without a name of its own takes the element's name.
        info.m_strViewText = element.GetViewName().IsEmpty() ? element.GetName() : element.GetViewName();
    }
    // Stands outside the view test, so an element's extra properties are kept whether or not it
    // has a view.
    element.SaveCustomProps(info.m_strCustomProps);
}

// ---------------------------------------------------------------- diagrams

CVizoVisualInfo::XElement* CVizoVisualCollector::CollectDiagramElement(const CVizoDiagramVisualObject& element) const
{
    // Every branch below sets this pointer, the last one as a catch-all, so a diagram object
    // always gets a description and the shared lines at the end can use it unchecked.
    CVizoVisualInfo::XDiagramElement* pInfo = nullptr;
    if (const auto* pConnector = dynamic_cast<const CVizoDiagramConnector*>(&element)) {
        CVizoVisualInfo::XDiagramElementConnector* pCI = nullptr;
        // The special connectors are tested before the plain one is assumed, since the cast above
        // matches all three. An object that were both shelf and elbow would be recorded as a
        // shelf.
        if (const auto* pShelf = dynamic_cast<const CVizoDiagramShelfConnector*>(pConnector)) {
            auto* p = new CVizoVisualInfo::XElementDiagramConnectorShelf;
            p->m_dblShelfOffset = pShelf->GetShelfOffset();
            pCI = p;
        } else if (const auto* pElbow = dynamic_cast<const CVizoDiagramElbowConnector*>(pConnector)) {
            auto* p = new CVizoVisualInfo::XElementDiagramConnectorElbow;
            p->m_nOrientation = pElbow->GetOrientation();
            p->m_ptResizeHandle = pElbow->GetMiddlePoint();
            pCI = p;
        } else {
            pCI = new CVizoVisualInfo::XElementDiagramConnector;
        }
        // Runs once the concrete type has been chosen, so the shared diagram fields are written in
        // one place for all three connector types.
        CollectDiagramBase(element, *pCI);
        pCI->m_nCurveType = pConnector->GetCurveType();
        // Both ends carry the same five values, so one helper maps the begin arrow and the end
        // arrow.
        auto arrow = [](const CVizoDiagramConnector::Arrow& from, CVizoVisualInfo::XDiagramArrow& to) {
            to.m_nArrowType = from.m_nShape;
            to.m_dblLength = from.m_dblLength;
            to.m_dblWidth = from.m_dblWidth;
            to.m_brFill = from.m_brFill;
            to.m_brFillOutline = from.m_brOutline;
        };
        arrow(pConnector->GetBeginArrowRecord(), pCI->m_arrowStart);
        arrow(pConnector->GetEndArrowRecord(), pCI->m_arrowFinish);
        // Anchors are copied in the connector's order, one for one. An object is referred to by
        // its number together with the connector flag, the same pair that CollectDiagramBase
        // stores as an element's own identity, so the two can be matched.
        for (const CVizoDiagramAnchorPoint& anchor : pConnector->GetAnchors()) {
            auto* pAnchor = new CVizoVisualInfo::XDiagramAnchorPoint;
            pAnchor->m_idObject = CVizoVisualInfo::XDiagramID(anchor.m_idObject.m_nId, anchor.m_idObject.m_bConnector);
            pAnchor->m_nConnectionPort = static_cast<UINT>(anchor.m_nConnectionPort);
            pAnchor->m_ptAnchor = POINT{VIZOTruncInt(anchor.m_ptNullAnchor.x), VIZOTruncInt(anchor.m_ptNullAnchor.y)};
            pCI->m_arAnchors.push_back(pAnchor);
        }
        pInfo = pCI;
    } else if (const auto* pTable = dynamic_cast<const CVizoDiagramTableShape*>(&element)) {
        // Tables are tested ahead of plain shapes; the other way round, a table class derived from
        // the shape would lose its caption.
        auto* p = new CVizoVisualInfo::XElementDiagramTable;
        CollectDiagramBase(element, *p);
        p->m_nShapeType = pTable->m_nShapeType;
        p->m_bCaption = pTable->m_bCaptionVisible;
        p->m_brCaption = pTable->m_brCaption;
        // The caption's text and format are stored even while the caption is hidden, so its
        // content is not lost with the visibility flag off.
        p->m_dataCaption.m_strText = pTable->m_Caption.GetText();
        p->m_dataCaption.m_brText = pTable->m_Caption.GetTextBrush();
        p->m_dataCaption.m_textFormat.CopyFrom(pTable->m_Caption.GetTextFormat());
        pInfo = p;
    } else if (const auto* pShape = dynamic_cast<const CVizoDiagramShape*>(&element)) {
        auto* p = new CVizoVisualInfo::XElementDiagramShape;
        CollectDiagramBase(element, *p);
        p->m_nShapeType = pShape->m_nShapeType;
        pInfo = p;
    } else if (const auto* pImage = dynamic_cast<const CVizoDiagramImageObject*>(&element)) {
        auto* p = new CVizoVisualInfo::XElementDiagramImage;
        CollectDiagramBase(element, *p);
        p->m_nAlignHorz = pImage->GetHorizontalAlign();
        p->m_nAlignVert = pImage->GetVerticalAlign();
        p->m_bLockAspectRatio = pImage->IsLockAspectRatio();
        p->m_dblImageOpacity = pImage->GetImageOpacity();
        // Alignment, aspect lock and opacity are kept in any case; the image source depends on the
        // image option.
        CollectImage(pImage->GetImage(), p->m_Image);
        pInfo = p;
    } else {
        // A diagram object of any other class is kept as a custom element with its base data, not
        // dropped.
        pInfo = new CVizoVisualInfo::XElementDiagramCustom;
        CollectDiagramBase(element, *pInfo);
    }
    pInfo->m_strCustomName.Empty();
    // Done last and for all diagram kinds: the object itself supplies its extra properties as
    // text.
    element.GetCustomProperties(pInfo->m_strCustomProps);
    return pInfo;
}

void CVizoVisualCollector::CollectDiagramBase(const CVizoDiagramVisualObject& element,
                                              CVizoVisualInfo::XDiagramElement& info) const
{
    CollectBaseElement(element, info);
    // Only text data objects are described. The cast also turns an empty slot into null, so one
    // test covers both cases, and the stored list can be shorter than the object's own.
    for (int i = 0; i < element.GetDataCount(); ++i) {
        const auto* pText = dynamic_cast<const CVizoDiagramTextDataObject*>(element.GetData(i));
        if (pText == nullptr)
            continue;
        auto* pData = new CVizoVisualInfo::XDiagramTextData;
        pData->m_strText = pText->GetText();
        pData->m_brText = pText->GetTextBrush();
        pData->m_textFormat.CopyFrom(pText->GetTextFormat());
        info.m_arDataObjects.push_back(pData);
    }
    // The identity is rebuilt from its two parts because the description has an ID type of its
    // own.
    info.m_idItem = CVizoVisualInfo::XDiagramID(element.GetItemID().m_nId, element.GetItemID().m_bConnector);
    info.m_brFill = element.GetFillBrush();
    info.m_brFillOutline = element.GetOutlineBrush();
    info.m_brShadow = element.GetShadowBrush();
    info.m_dblThickness = element.GetThickness();
    info.m_strokeStyle.CopyFrom(element.GetStrokeStyle());
}
