// Describes live visual objects: a whole container into a document, or one
// object into one element description. The mirror of the constructor.
#pragma once

#include "VizoVisualInfo.h"

class CVizoBaseVisualObject;
class CVizoVisualContainer;
class CVizoDiagramVisualObject;
class CVizoWndHostVisualObject;
class CVizoGaugeImpl;
class CVizoWinUIBaseObject;
class CVizoImage;
class CVizoBaseTreeMapNode;

class CVizoVisualCollector {
public:
    // Option bits: the tags of tag clouds, tree-map groups and all images,
    // tiles and group captions.
    enum { CollectTags = 1, CollectTreeMapAndImages = 2, CollectTiles = 4, CollectAll = 15 };

    CVizoVisualCollector(CVizoVisualInfo& info, int nOptions) : m_Info(info), m_nOptions(nOptions) {}
    CVizoVisualCollector(const CVizoVisualCollector&) = delete;
    CVizoVisualCollector& operator=(const CVizoVisualCollector&) = delete;
    virtual ~CVizoVisualCollector() = default;

    virtual void Collect(CVizoVisualContainer& container);
    // A new description (the caller's), or null for an object of no known kind.
    virtual CVizoVisualInfo::XElement* CollectElement(const CVizoBaseVisualObject& element) const;
    virtual void CollectBaseElement(const CVizoBaseVisualObject& element, CVizoVisualInfo::XElement& info) const;
    virtual void CollectWinUIElement(const CVizoWinUIBaseObject& element,
                                     CVizoVisualInfo::XWinUIBaseElement& info) const;
    virtual CVizoVisualInfo::XElement* CollectGaugeElement(const CVizoGaugeImpl& element) const;
    virtual void CollectGaugeBase(const CVizoGaugeImpl& element, CVizoVisualInfo::XElement& info) const;
    virtual CVizoVisualInfo::XElement* CollectDiagramElement(const CVizoDiagramVisualObject& element) const;
    virtual void CollectDiagramBase(const CVizoDiagramVisualObject& element,
                                    CVizoVisualInfo::XDiagramElement& info) const;
    virtual CVizoVisualInfo::XElement* CollectControlElement(const CVizoWndHostVisualObject& element) const;
    virtual void CollectControlBase(const CVizoWndHostVisualObject& element, CVizoVisualInfo::XElement& info) const;
    virtual void CollectContainer(const CVizoVisualContainer& container, CVizoVisualInfo::XContainer& info) const;
    virtual void CollectImage(const CVizoImage& image, CVizoVisualInfo::XImage& info) const;

    int GetOptions() const { return m_nOptions; }

protected:
    CVizoVisualInfo::XTreeMapData* CollectTreeMapNode(const CVizoBaseTreeMapNode& node, int nDepth) const;
    // The chart's kind; with the controls (not in the slot order).
    CVizoVisualInfo::XElement* CollectChartElement(const CVizoBaseVisualObject& element) const;

    CVizoVisualInfo& m_Info;
    int m_nOptions;
};
