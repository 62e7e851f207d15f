// The caption bar's text markup and geometry without a window. U+0007
// opens and closes a hyperlink, U+0008 bold; both are dropped wherever the
// text is shown whole. The layout places image, text, button and the
// message bar's close button in one line and keeps them apart.
#pragma once

#include "AfxWin.h"

#include <functional>
#include <string>
#include <vector>

class CVizoCaptionBarLayout {
public:
    enum PartKind { Plain = 0, Link = 1, Bold = 2 };
    enum Align { AlignLeft = 1, AlignRight = 2, AlignCenter = 3 };
    static constexpr wchar_t kLinkMark = 0x0007;
    static constexpr wchar_t kBoldMark = 0x0008;

    // Cuts the text at the marks; empty parts are kept out.
    static void SplitText(const CString& strText, std::vector<CString>& arParts, std::vector<int>& arKinds);
    static CString PlainText(const CString& strText);

    // ---- inputs ----
    CRect m_rectClient;
    int m_nScale = 100;          // DPI factor in percent: "scaled n"
    int m_nBorderSize = 4;
    int m_nMargin = 4;
    int m_nHorzOffset = 4;
    int m_nVmMargin = 0;         // the visual manager's caption-bar margin
    BOOL m_bVmMessageBorder = FALSE;
    int m_nBarHeight = -1;
    BOOL m_bMessageBarMode = FALSE;
    int m_nTextHeight = 13;      // the font's
    CSize m_sizeText;            // the text's extent; 0 x 0 without text
    CSize m_sizeImage;           // 0 x 0 without an image
    BOOL m_bStretchImage = FALSE;
    int m_nImageAlign = AlignLeft;
    int m_nTextAlign = AlignLeft;
    int m_nBtnAlign = AlignLeft;
    int m_nButtonTextWidth = 0;  // 0 without a button text
    BOOL m_bBtnDropDownArrow = FALSE; // enabled drop-down with a command
    CSize m_sizeMenuImage{9, 9};

    // ---- results ----
    int m_nCurrentHeight = 0;
    CRect m_rectClose;
    CRect m_rectImage;
    CRect m_rectButton;
    CRect m_rectText;
    CRect m_rectDrawText;
    BOOL m_bTextIsTruncated = FALSE;

    int Scaled(int n) const { return (n * m_nScale + 50) / 100; }
    void Layout();
    std::string Dump() const;
};
