/*
 * Turns marked-up text and measured sizes into rectangles. The caller fills the input members and
 * calls Layout, which rewrites all the results: it finds the height, takes the close button off
 * the right end, then lets image, button and text claim room in that order from both ends. Centred
 * elements are placed together afterwards, and the last steps hide or trim what collides.
 * m_rectText is the text's wanted place, m_rectDrawText what is left of it for drawing.
 */
#include "VizoCaptionBarLayout.h"

#include <algorithm>
#include <sstream>

void CVizoCaptionBarLayout::SplitText(const CString& strText, std::vector<CString>& arParts, std::vector<int>& arKinds)
{
    arParts.clear();
    arKinds.clear();
    BOOL bLink = FALSE;
    BOOL bBold = FALSE;
    CString strPart;
    // Runs before a mark flips its flag, so the part gets the kind that was in force while it was
    // collected. Text that is both link and bold counts as a link.
    auto flush = [&] {
        if (!strPart.IsEmpty()) {
            arParts.push_back(strPart);
            arKinds.push_back(bLink ? Link : bBold ? Bold : Plain);
        }
        strPart.Empty();
    };
    for (int i = 0; i < strText.GetLength(); ++i) {
        const wchar_t ch = strText[i];
        if (ch == kLinkMark) {
            flush();
            bLink = !bLink;
        } else if (ch == kBoldMark) {
            flush();
            bBold = !bBold;
        } else {
            strPart += ch;
        }
    }
    // The last part has no mark after it; an unclosed link or bold run therefore reaches the end
    // of the text.
    flush();
}

CString CVizoCaptionBarLayout::PlainText(const CString& strText)
{
    CString str = strText;
    str.Remove(kLinkMark);
    str.Remove(kBoldMark);
    return str;
}

namespace {

// Keeps rect clear of other (already inflated by the element offset);
// bOtherRight: the other element lies to the right.
void FixOverlap(CRect& rect, CRect other, BOOL bOtherRight)
{
    if (rect.IsRectEmpty() || other.IsRectEmpty())
        return;
    // Four cases: rect inside other vanishes, rect spanning other keeps the part on its own side,
    // and with one end inside, that end moves to other's nearer edge. For example 10..100 against
    // 80..120 on the right becomes 10..80.
    const BOOL bLeftIn = rect.left >= other.left && rect.left < other.right;
    const BOOL bRightIn = rect.right > other.left && rect.right <= other.right;
    if (bLeftIn && bRightIn) {
        rect.SetRectEmpty();
        return;
    }
    if (rect.left < other.left && rect.right > other.right) {
        if (bOtherRight)
            rect.right = other.left;
        else
            rect.left = other.right;
    } else if (bLeftIn) {
        rect.left = other.right;
    } else if (bRightIn) {
        rect.right = other.left;
    }
    // Wholly on the wrong side of the other element.
    if ((bOtherRight && rect.left >= other.right) || (!bOtherRight && rect.right <= other.left))
        rect.SetRectEmpty();
    if (rect.right <= rect.left)
        rect.SetRectEmpty();
}

} // namespace

void CVizoCaptionBarLayout::Layout()
{
    const int s = m_nHorzOffset;
    const int m = m_nMargin;
    const int v = m_nVmMargin;
    const BOOL bHasText = m_sizeText.cx > 0 || m_sizeText.cy > 0;
    const BOOL bHasImage = m_sizeImage.cx > 0 && m_sizeImage.cy > 0;
    const BOOL bHasButton = m_nButtonTextWidth > 0;

    // 1. Height.
    if (m_nBarHeight == -1) {
        int h = m_nTextHeight + Scaled(2);
        if (m_bMessageBarMode && bHasButton)
            h += 2 * v;
        // With the default sizes and no image this is 15 + 4 + 8 = 27; an image 32 high makes it
        // 32 + 4 + 8 = 44. A message bar has no border share but gains 2 * v below, even with a
        // fixed height.
        m_nCurrentHeight = std::max<int>(h, m_sizeImage.cy) + (m_bMessageBarMode ? 0 : m_nBorderSize) + 2 * m;
    } else {
        m_nCurrentHeight = m_nBarHeight;
    }
    if (m_bMessageBarMode)
        m_nCurrentHeight += 2 * v;

    m_rectClose.SetRectEmpty();
    m_rectImage.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_rectDrawText.SetRectEmpty();
    m_bTextIsTruncated = FALSE;
    CRect R = m_rectClient;
    // The height is already set here, so it is valid for an empty client area too, and the cleared
    // rectangles leave nothing from an earlier layout.
    if (R.IsRectEmpty())
        return;

    // 2. The message bar's close button.
    if (m_bMessageBarMode) {
        const int cx = m_sizeMenuImage.cx + 2 * Scaled(4);
        const int cy = m_sizeMenuImage.cy + 2 * Scaled(4);
        const int nRight = R.right - (m_bVmMessageBorder ? 0 : Scaled(4)) - Scaled(4);
        const int nTop = m_bVmMessageBorder ? R.top + Scaled(4) : std::max<int>(R.top, R.CenterPoint().y - cy / 2);
        m_rectClose = CRect(nRight - cx, nTop, nRight, nTop + cy);
        // The rest of the layout sees only the room left of the close button. At 100 percent, a
        // client width of 400 without the manager's border puts the button at 375..392, and R then
        // runs from 4 to 371.
        R.right = m_rectClose.left;
        R.DeflateRect(Scaled(4), Scaled(4));
    }

    // 3. Left and right runs; centred elements last.
    int L = R.left + m;
    int Rt = R.right - m;
    const int C = R.CenterPoint().x;
    const int Y = R.CenterPoint().y;
    std::vector<CRect*> arCentered;

    if (bHasImage) {
        const int top = (m_sizeImage.cy < R.Height() || m_bMessageBarMode) ? Y - m_sizeImage.cy / 2 : R.top + m;
        const int bottom = m_bStretchImage ? R.bottom - m : top + m_sizeImage.cy;
        m_rectImage = CRect(0, top, m_sizeImage.cx, bottom);
        if (m_nImageAlign == AlignRight) {
            m_rectImage.MoveToX(Rt - m_sizeImage.cx);
            Rt -= m_sizeImage.cx + s;
        } else if (m_nImageAlign == AlignCenter) {
            arCentered.push_back(&m_rectImage);
        } else {
            m_rectImage.MoveToX(L);
            L += m_sizeImage.cx + s;
        }
    }

    BOOL bButtonAfterText = FALSE;
    if (bHasButton) {
        int w = m_nButtonTextWidth + 2 * s;
        if (m_bMessageBarMode)
            w += 2 * Scaled(10);
        if (m_bBtnDropDownArrow)
            w += Scaled(10);
        m_rectButton = CRect(0, R.top, w, R.bottom);
        if (m_bMessageBarMode)
            m_rectButton.DeflateRect(0, v);
        if (m_nBtnAlign == AlignRight) {
            const BOOL bAlone = !(bHasImage && m_nImageAlign == AlignRight) && !(bHasText && m_nTextAlign == AlignRight);
            const int nEnd = bAlone ? R.right - m : Rt;
            m_rectButton.MoveToX(nEnd - w);
            Rt = m_rectButton.left - s;
        } else if (m_nBtnAlign == AlignCenter) {
            arCentered.push_back(&m_rectButton);
        } else if (m_bMessageBarMode && bHasText && m_nTextAlign == AlignLeft) {
            // Its place depends on where the text ends, so it waits until L has moved past the
            // text.
            bButtonAfterText = TRUE;
        } else {
            m_rectButton.MoveToX(L);
            L += w + s;
        }
    }

    if (bHasText) {
        const int top = Y - m_sizeText.cy / 2;
        m_rectText = CRect(0, top, m_sizeText.cx, top + m_sizeText.cy);
        if (m_nTextAlign == AlignRight) {
            m_rectText.MoveToX(Rt - m_sizeText.cx);
        } else if (m_nTextAlign == AlignCenter) {
            arCentered.push_back(&m_rectText);
        } else {
            m_rectText.MoveToX(L);
            L += m_sizeText.cx + 2 * m;
        }
    }
    if (bButtonAfterText) {
        const int w = m_rectButton.Width();
        // A long text cannot push the button out: it stops at the right margin, and the text is
        // cut back in step 5.
        m_rectButton.MoveToX(std::min<int>(L, R.right - m - w));
    }

    if (!arCentered.empty()) {
        int nTotal = 0;
        for (CRect* p : arCentered)
            nTotal += p->Width() / 2;
        // The half widths are summed without the gaps. With C = 200 and widths 40 and 100, x
        // starts at 130, giving 130..170 and 174..274.
        int x = C - nTotal;
        for (CRect* p : arCentered) {
            p->MoveToX(x);
            x += p->Width() + s;
        }
    }

    CRect rectInner = R;
    rectInner.DeflateRect(m, m);
    if (!m_rectText.IsRectEmpty()) {
        m_rectText.left = std::max(m_rectText.left, rectInner.left);
        m_rectText.right = std::min(m_rectText.right, rectInner.right);
        m_rectText.top = std::max(m_rectText.top, rectInner.top);
        m_rectText.bottom = std::min(m_rectText.bottom, rectInner.bottom);
        if (m_rectText.right < m_rectText.left)
            m_rectText.right = m_rectText.left;
    }

    // 4. The image stays inside R inset by m, else it is hidden.
    if (!m_rectImage.IsRectEmpty()) {
        const int w = m_rectImage.Width();
        if (m_rectImage.left < rectInner.left)
            m_rectImage.MoveToX(rectInner.left);
        if (m_rectImage.right > rectInner.right && !m_bStretchImage)
            m_rectImage.MoveToX(rectInner.right - w);
        CRect rectCheck;
        // An image that still sticks out of the client area after the moves is dropped whole, not
        // clipped.
        if (!rectCheck.IntersectRect(m_rectImage, m_rectClient) || rectCheck != m_rectImage)
            m_rectImage.SetRectEmpty();
    }

    // 5. Overlaps: the button against the image, the text against both.
    CRect rectImageWide = m_rectImage;
    if (!rectImageWide.IsRectEmpty())
        rectImageWide.InflateRect(s, 0);
    CRect rectButton = m_rectButton;
    FixOverlap(rectButton, rectImageWide, m_rectImage.left > rectButton.left);
    // Too narrow for both: the image stays and the button goes. With R 100 wide, an image of 32, a
    // button of 70 and m = 4, 110 do not fit. Clearing the copy as well gives the button's room
    // back to the text.
    if (R.Width() < m_rectImage.Width() + m_rectButton.Width() + 2 * m) {
        m_rectButton.SetRectEmpty();
        rectButton.SetRectEmpty();
    }
    m_rectDrawText = m_rectText;
    FixOverlap(m_rectDrawText, rectImageWide, m_rectImage.left > m_rectText.left);
    CRect rectButtonWide = rectButton;
    if (!rectButtonWide.IsRectEmpty())
        rectButtonWide.InflateRect(s, 0);
    // The side is judged by m_rectText, since the cut against the image may already have moved the
    // left end of m_rectDrawText.
    FixOverlap(m_rectDrawText, rectButtonWide, rectButton.left > m_rectText.left);

    // 6. Truncation shows the whole text in a tooltip.
    m_bTextIsTruncated = bHasText && m_rectDrawText.Width() < m_sizeText.cx;
}

std::string CVizoCaptionBarLayout::Dump() const
{
    std::ostringstream out;
    auto put = [&out](const char* name, const CRect& r) {
        out << name << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '\n';
    };
    out << "height " << m_nCurrentHeight << (m_bTextIsTruncated ? " truncated" : "") << '\n';
    put("close", m_rectClose);
    put("image", m_rectImage);
    put("button", m_rectButton);
    put("text", m_rectDrawText);
    return out.str();
}
