// Builds live visual objects from a description: fills a container, makes
// one object from an element, or applies an element to an existing object.
// Every step is virtual, so an application can add kinds of its own.
#pragma once

#include "VizoVisualInfo.h"

#include <utility>
#include <vector>

class CVizoBaseVisualObject;
class CVizoVisualContainer;
class CVizoDiagramVisualObject;
class CVizoWndHostVisualObject;
class CVizoGaugeImpl;
class CVizoWinUIBaseObject;
class CVizoImage;
class CVizoTagCloud;
class CVizoTreeMap;
class CVizoTreeMapGroup;
class CVizoBaseTreeMapNode;
class CVizoWinUITiles;
class CVizoChartVisualObject;
class CVizoCircularGaugeImpl;
class CVizoCircularProgressIndicatorImpl;
class CVizoLinearGaugeImpl;
class CVizoNumericIndicatorImpl;
class CVizoStaticGaugeImpl;

class CVizoVisualConstructor {
public:
    explicit CVizoVisualConstructor(const CVizoVisualInfo& info) : m_Info(info) {}
    CVizoVisualConstructor(const CVizoVisualConstructor&) = delete;
    CVizoVisualConstructor& operator=(const CVizoVisualConstructor&) = delete;
    virtual ~CVizoVisualConstructor() = default;

    virtual void Construct(CVizoVisualContainer& container) const;
    // A new object (the caller's), or null for a kind not built here.
    virtual CVizoBaseVisualObject* CreateElement(const CVizoVisualInfo::XElement& info,
                                                 CVizoVisualContainer* pContainer) const;
    virtual void ConstructElement(CVizoBaseVisualObject& element, const CVizoVisualInfo::XElement& info) const;
    virtual CVizoBaseVisualObject* CreateGaugeElement(const CVizoVisualInfo::XElement& info,
                                                      CVizoVisualContainer* pContainer) const;
    virtual void ConstructGaugeElement(CVizoGaugeImpl& element, const CVizoVisualInfo::XElement& info) const;
    virtual CVizoBaseVisualObject* CreateDiagramElement(const CVizoVisualInfo::XElement& info,
                                                        CVizoVisualContainer* pContainer) const;
    virtual BOOL ConstructDiagramElement(CVizoDiagramVisualObject& element,
                                         const CVizoVisualInfo::XElement& info) const;
    virtual CVizoBaseVisualObject* CreateControlElement(const CVizoVisualInfo::XElement& info,
                                                        CVizoVisualContainer* pContainer) const;
    virtual void ConstructControlElement(CVizoWndHostVisualObject& element,
                                         const CVizoVisualInfo::XElement& info) const;
    virtual void ConstructBaseElement(CVizoBaseVisualObject& element, const CVizoVisualInfo::XElement& info) const;
    virtual void ConstructWinUIElement(CVizoWinUIBaseObject& element,
                                       const CVizoVisualInfo::XWinUIBaseElement& info) const;
    virtual void ConstructImage(CVizoImage& image, const CVizoVisualInfo::XImage& info) const;

    const CVizoVisualInfo& GetInfo() const { return m_Info; }

protected:
    void ConstructTagCloud(CVizoTagCloud& cloud, const CVizoVisualInfo::XElementTagCloud& info) const;
    void ConstructTreeMap(CVizoTreeMap& map, const CVizoVisualInfo::XElementTreeMap& info) const;
    // Null for an unknown kind; groups below the nesting limit keep no children.
    // pGroups collects each group made with its description.
    CVizoBaseTreeMapNode* CreateTreeMapNode(
        const CVizoVisualInfo::XTreeMapData& info, int nDepth,
        std::vector<std::pair<CVizoTreeMapGroup*, const CVizoVisualInfo::XTreeMapGroup*>>* pGroups = nullptr) const;
    void ConstructWinUITiles(CVizoWinUITiles& tiles, const CVizoVisualInfo::XElementWinUITiles& info) const;
    // The chart's kind; with the controls (not in the slot order).
    void ConstructChart(CVizoChartVisualObject& chart, const CVizoVisualInfo::XElement& info) const;
    CVizoBaseVisualObject* CreateChartElement(const CVizoVisualInfo::XElement& info) const;

    // The gauge kinds' own parts of ConstructGaugeElement.
    void ConstructCircularGauge(CVizoCircularGaugeImpl& gauge, const CVizoVisualInfo::XElementCircular& info) const;
    void ConstructCircularProgress(CVizoCircularProgressIndicatorImpl& gauge,
                                   const CVizoVisualInfo::XElementCircularProgress& info) const;
    void ConstructLinearGauge(CVizoLinearGaugeImpl& gauge, const CVizoVisualInfo::XElementLinear& info) const;
    void ConstructNumericIndicator(CVizoNumericIndicatorImpl& gauge, const CVizoVisualInfo::XElementNumeric& info) const;
    void ConstructStaticGauge(CVizoStaticGaugeImpl& gauge, const CVizoVisualInfo::XStaticGaugeElement& info) const;

    const CVizoVisualInfo& m_Info;
};
