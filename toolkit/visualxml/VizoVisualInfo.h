// The description document of a visual container: the container with its
// colour themes and one element description per visual object, read from
// and written to the tag text format. The element and part descriptions are
// nested here and defined one family per header:
// The common element, image, data, scroll bars and the container are
// defined here (the document holds its container by value):
//   VizoVisualInfoGauge.h     gauge element, scale, pointer, range, level bar
//   VizoVisualInfoCircular.h  circular gauge family
//   VizoVisualInfoLinear.h    linear gauge, numeric indicator
//   VizoVisualInfoStatic.h    static gauge elements
//   VizoVisualInfoColors.h    chart and edit colour tags
//   VizoVisualInfoControls.h  window scroll bars, control host, edit, grid, chart
//   VizoVisualInfoDiagram.h   diagram elements
//   VizoVisualInfoTreeMap.h   tree map and tag cloud
//   VizoVisualInfoTiles.h     WinUI tiles
#pragma once

#include "VizoBaseInfo.h"

#include "Collections.h"
#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoSize.h"
#include "VizoVisualContainerColorTheme.h"
#include "VizoVisualScrollBarColorTheme.h"

#include <vector>

class CVizoTagManager;

class CVizoVisualInfo : public CVizoBaseInfo {
public:
    // Gauge parts and gauges (gauge family headers).
    class XGaugeScale;
    class XGaugeData;
    class XGaugeColoredRange;
    class XGaugeLevelBar;
    class XGaugeElement;
    class XCircularScale;
    class XCircularPointer;
    class XCircularColoredRange;
    class XKnobPointer;
    class XElementCircular;
    class XElementKnob;
    class XElementAnalogClock;
    class XElementCircularProgress;
    class XLinearScale;
    class XLinearPointer;
    class XLinearColoredRange;
    class XElementLinear;
    class XElementNumeric;
    class XStaticGaugeElement;
    class XElementColor;
    class XElementText;
    class XElementImage;
    class XElementSwitch;
    class XElementFrame;
    // Controls and charts.
    class XWinScrollBars;
    class XControlElement;
    class XElementControlHost;
    class XElementControlEdit;
    class XElementControlGrid;
    class XElementChart;
    // Diagrams.
    class XDiagramID;
    class XDiagramTextData;
    class XDiagramAnchorPoint;
    class XDiagramArrow;
    class XDiagramElement;
    class XDiagramElementConnector;
    class XElementDiagramConnector;
    class XElementDiagramConnectorShelf;
    class XElementDiagramConnectorElbow;
    class XElementDiagramShape;
    class XElementDiagramTable;
    class XElementDiagramImage;
    class XElementDiagramCustom;
    // Tree map and tag cloud.
    class XTreeMapData;
    class XTreeMapNode;
    class XTreeMapGroup;
    class XElementTreeMap;
    class XTagCloudData;
    class XElementTagCloud;
    // Tiles.
    class XWinUIBaseElement;
    class XWinUITile;
    class XWinUICaptionButton;
    class XWinUIGroupCaption;
    class XElementWinUITiles;

    // Sub-gauges and tree-map nodes nest no deeper: deeper items are dropped.
    static constexpr int kMaxNesting = 32;

    CVizoVisualInfo();
    ~CVizoVisualInfo() override = default;

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Helpers every description uses.
    // An integer code: the default when absent, else limited to the range.
    static int ReadIntRange(CVizoTagManager& tm, LPCTSTR lpszTag, int nDefault, int nMin, int nMax);
    // A block appended as one item (left out when empty and not forced).
    static void WriteBlock(CString& strTag, LPCTSTR lpszTag, const CString& strContent, BOOL bForce = FALSE);

    // ---------------------------------------------------------------- common

    class XImage {
    public:
        XImage() = default;
        XImage(const XImage&) = delete;
        XImage& operator=(const XImage&) = delete;
        virtual ~XImage() = default;
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        CVizoBaseInfo::XID m_ID;
        CString m_strType;
        CString m_strPath;
        SIZE m_sizeIcon{0, 0};
        BOOL m_bAlphaIcon = FALSE;
        BOOL m_bIgnoreAlphaBitmap = FALSE;
        BOOL m_bMapTo3D = FALSE;
        double m_dblLightRatio = 1.0;
        CVizoColor m_clrTheme{0.0, 0.0, 0.0, 0.0};
        CVizoSize m_sizeDest;
    };

    // One data value of an element; the name picks the class.
    class XData {
    public:
        explicit XData(const CString& strName) : m_strName(strName) {}
        XData(const XData&) = delete;
        XData& operator=(const XData&) = delete;
        virtual ~XData() = default;
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        static XData* CreateFromName(const CString& strName);
        static XData* CreateFromTag(const CString& strTag);
        // The pointer kinds of the gauges, else null.
        static XData* CreateGaugeDataFromName(const CString& strName);

        CString m_strName;
        double m_dblValue = 0.0;
    };

    class XScrollBars {
    public:
        XScrollBars() : m_Colors(CVizoColor(0.0, 0.0, 0.0, 0.0)) {}
        XScrollBars(const XScrollBars&) = delete;
        XScrollBars& operator=(const XScrollBars&) = delete;
        virtual ~XScrollBars() = default;
        virtual BOOL FromTag(const CString& strTag);
        virtual void ToTag(CString& strTag) const;

        // The four brushes of a scroll-bar theme, each always written.
        static void ColorsFromTag(CVizoTagManager& tm, CVizoVisualScrollBarColorTheme& colors);
        static void ColorsToTag(CString& strTag, const CVizoVisualScrollBarColorTheme& colors);

        BOOL m_bEnable = FALSE;
        int m_nStyle = 0;
        CVizoVisualScrollBarColorTheme m_Colors;
    };

    class XElement : public CVizoBaseInfo::XBase {
    public:
        explicit XElement(const CString& strElementName) : XBase(strElementName) {}
        ~XElement() override = default;

        BOOL FromTag(const CString& strTag) override;
        void ToTag(CString& strTag) const override;
        virtual BOOL ColorsFromTag(const CString& /*strTag*/) { return TRUE; }
        virtual void ColorsToTag(CString& /*strTag*/) const {}
        virtual int GetColorThemeCount() const { return 0; }
        virtual BOOL ColorThemeFromTag(const CString& /*strTag*/, int /*nIndex*/) { return TRUE; }
        virtual void ColorThemeToTag(CString& /*strTag*/, int /*nIndex*/) const {}

        // "VISUAL_THEMES": every "VISUAL_THEME" through ColorThemeFromTag.
        BOOL ReadColorThemes(CVizoTagManager& tm);
        // The themes as a forced "VISUAL_THEMES" block, nothing without any.
        void WriteColorThemes(CString& strTag) const;

        static XElement* CreateFromName(const CString& strName);
        static XElement* CreateFromTag(const CString& strTag);
        // One of the eleven gauge kinds, else null.
        static XElement* CreateGaugeFromName(const CString& strName);
        // Chart and hosted-window kinds, else null.
        static XElement* CreateControlFromName(const CString& strName);

        CVizoBaseInfo::XID m_ID;
        RECT m_rect{0, 0, 0, 0};
        BOOL m_bVisible = TRUE;
        BOOL m_bEnabled = TRUE;
        BOOL m_bAutoDestroy = TRUE;
    };

    using XArrayElement = std::vector<XElement*>;

    class XContainer : public CVizoBaseInfo::XBase {
    public:
        XContainer();
        ~XContainer() override;

        BOOL FromTag(const CString& strTag) override;
        void ToTag(CString& strTag) const override;
        virtual BOOL ColorThemeFromTag(const CString& strTag, int nIndex);
        // An index outside the themes throws the invalid-argument exception.
        virtual void ColorThemeToTag(CString& strTag, int nIndex) const;

        // Deletes the elements.
        void RemoveAllElements();

        BOOL m_bDrawDynamicObjectsOnTop = TRUE;
        RECT m_rect{0, 0, 0, 0};
        CVizoBrush m_brFill;
        CVizoBrush m_brFillOutline;
        XScrollBars m_ScrollBars;
        XArrayElement m_arElements;
        std::vector<CVizoVisualContainerColorTheme> m_arColorThemes;
        CStringArray m_arColorThemeNames;
        int m_nSelectedColorTheme = -1;
    };

    XContainer m_Container;
};
