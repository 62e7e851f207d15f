// WinUI tiles description: tiles, caption buttons and group captions.
#pragma once

#include "VizoVisualInfo.h"

// Describes a tiles view as plain data that can be read from tag text and written back. One
// element object holds the settings of the whole view and three lists of heap-allocated items:
// caption buttons, group captions and tiles. The item types share a base with name, tooltip,
// visibility and text colour, and each overrides the FromTag and ToTag pair to cover its own
// fields as well.
struct CRuntimeClass;

class CVizoVisualInfo::XWinUIBaseElement {
public:
    XWinUIBaseElement() = default;
    // Copying is off, so an item can't be duplicated by value; the element's lists hold pointers
    // instead.
    XWinUIBaseElement(const XWinUIBaseElement&) = delete;
    XWinUIBaseElement& operator=(const XWinUIBaseElement&) = delete;
    // Virtual, so deleting an item through a base pointer also releases the derived type's
    // strings, image and brushes.
    virtual ~XWinUIBaseElement() = default;
    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    BOOL ViewFromTag(const CString& strTag);
    void ViewToTag(CString& strTag) const;

    CString m_strName;
    CString m_strToolTip;
    CString m_strDescription;
    BOOL m_bIsVisible = TRUE;
    CVizoColor m_clrText;
    CString m_strRTC;
    CString m_strViewRTC;
    UINT m_nViewID = 0;
    CString m_strViewText;
    CString m_strCustomProps;
};

class CVizoVisualInfo::XWinUICaptionButton : public CVizoVisualInfo::XWinUIBaseElement {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    UINT m_nCommandID = 0;
    XImage m_Image;
    CString m_strTextDescription;
};

class CVizoVisualInfo::XWinUIGroupCaption : public CVizoVisualInfo::XWinUIBaseElement {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // Starts at -1 while a tile's m_nGroup starts at 0, so an untouched caption and an untouched
    // tile don't share a group number.
    int m_nGroup = -1;
    BOOL m_bIsClickable = FALSE;
    CVizoBrush m_brFill;
    CVizoBrush m_brFillOutline;
};

class CVizoVisualInfo::XWinUITile : public CVizoVisualInfo::XWinUIBaseElement {
public:
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    CString m_strHeader;
    CString m_strText;
    int m_nBadgeNumber = -1;
    int m_nBadgeGlyph = -1;
    int m_nBadgeCustomNumber = -1;
    XImage m_Image;
    BOOL m_bStretchImage = FALSE;
    int m_nGroup = 0;
    int m_nImportance = 0;
    int m_nType = 0;
    CVizoBrush m_brFill;
    CVizoColor m_clrFillOutline;
    double m_dblBorderWidth = 2.0;
};

class CVizoVisualInfo::XElementWinUITiles : public CVizoVisualInfo::XElement {
public:
    XElementWinUITiles();
    ~XElementWinUITiles() override;
    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;

    // |12 H| + 10 by |10 H| + 10 for the regular font's height H, now.
    static CVizoSize GetDefaultSquareSize();

    BOOL m_bHorizontalLayout = TRUE;
    BOOL m_bRoundedShapes = FALSE;
    BOOL m_bHasNavigationButton = FALSE;          // in memory only
    CRuntimeClass* m_pNavigationButtonClass = nullptr; // in memory only
    double m_dblMarginHorz = 10.0;
    double m_dblMarginVert = 10.0;
    double m_dblSquareWidth = 0.0;
    double m_dblSquareHeight = 0.0;
    CString m_strCaption;
    double m_dblCaptionHeight = 0.0;
    CVizoBrush m_brFill;
    CVizoColor m_clrCaption;
    XImage m_imageBadgeCustom;
    BOOL m_bTilesDragAndDrop = FALSE;
    // Raw pointers: code that drops an entry from one of these lists must also delete it, and no
    // item may sit in two lists.
    std::vector<XWinUICaptionButton*> m_arCaptionButtons; // owned
    std::vector<XWinUIGroupCaption*> m_arGroupCaptions;   // owned
    std::vector<XWinUITile*> m_arTiles;                   // owned
};
