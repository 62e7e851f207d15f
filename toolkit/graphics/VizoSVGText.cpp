/*
 * Builds a tree of text runs from a "text" or "tspan" element, with positions, offsets and child
 * runs in document order. The constructor calls itself for nested tspans and wraps loose text
 * after the first run in anonymous spans. Each node owns its spans, so the destructor,
 * CountElements and CopyFrom all work through the tree recursively.
 */
#include "VizoSVGText.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"
#include "VizoXmlNodeList.h"

IMPLEMENT_DYNCREATE(CVizoSVGText, CVizoSVGBase)

namespace {

// Removes a trailing "em" (any case) from a value of three or more characters.
BOOL StripEm(CString& text) {
    if (text.GetLength() < 3) return FALSE;
    CString tail = text.Right(2);
    tail.MakeLower();
    if (tail != L"em") return FALSE;
    text.Truncate(text.GetLength() - 2);
    return TRUE;
}

}  // namespace

CVizoSVGText::CVizoSVGText(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element, L"text") {
    CString text;
    if (SVGGetAttribute(element, L"x", text))
        m_ptPosition.x = ReadLength(element, L"x", TRUE, FALSE, 0);
    else {
        m_bHasX = FALSE;
        m_ptPosition.x = 0;
    }
    // dx is added even without an x attribute; m_ptPosition.x then holds the bare offset and
    // m_bHasX stays FALSE.
    m_ptPosition.x += ReadLength(element, L"dx", TRUE, TRUE, 0);

    if (!SVGGetAttribute(element, L"y", text)) {
        m_bHasY = FALSE;
    } else {
        // The unit must go before parsing, since SVGParseNumber would turn "1.5em" into 24. This
        // way y is 1.5 and the flag records that it counts in em.
        m_bYInEm = StripEm(text);
        m_ptPosition.y = SVGParseNumber(text);
        if (text.Find(L'%') >= 0 && m_ptPosition.y != 0) ResolvePercentLength(m_ptPosition.y, FALSE, TRUE);
    }
    if (SVGGetAttribute(element, L"dy", text)) {
        m_bDYInEm = StripEm(text);
        m_dblDY = SVGParseNumber(text);
    }

    CVizoXmlNodeList nodes = element.GetChildNodes();
    const long count = nodes.GetLength();
    for (long i = 0; i < count; ++i) {
        CVizoXmlNode node = nodes.GetItem(i);
        const CString name = node.GetName();
        if (name == L"tspan") {
            CVizoXmlElement span = node;
            if (!span.IsEmpty() && ReserveElements(1)) m_spans.push_back(new CVizoSVGText(this, span));
        } else if (name == L"#text") {
            const CString run = SVGTrim(node.GetText());
            if (run.IsEmpty()) continue;
            // Only text ahead of every span may become the own run, or the order would be lost.
            // "a<tspan>b</tspan>c" gives the own run "a" and the spans "b" and "c".
            if (m_strText.IsEmpty() && m_spans.empty()) {
                m_strText = run;
            } else if (ReserveElements(1)) {
                // A run between spans continues where the pen stopped.
                auto* anonymous = new CVizoSVGText;
                anonymous->m_pParent = this;
                anonymous->m_bHasX = anonymous->m_bHasY = FALSE;
                anonymous->m_strText = SVGCollapseText(run);
                m_spans.push_back(anonymous);
            }
        }
    }
    if (m_strText.IsEmpty() && count <= 1) m_strText = element.GetText();
    m_strText = SVGCollapseText(m_strText);
}

CVizoSVGText::~CVizoSVGText() { ClearSpans(); }

void CVizoSVGText::ClearSpans() {
    for (CVizoSVGText* span : m_spans) delete span;
    m_spans.clear();
}

int CVizoSVGText::CountElements() const {
    int count = 1;
    // Nested spans count themselves too, so a text with two plain spans counts 3.
    for (const CVizoSVGText* span : m_spans) count += span->CountElements();
    return count;
}

void CVizoSVGText::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    auto* s = dynamic_cast<const CVizoSVGText*>(&source);
    if (!s) return;
    // The old spans are freed only after the source has proved to be a text; another type leaves
    // them alone.
    ClearSpans();
    m_strText = s->m_strText;
    m_bHasX = s->m_bHasX;
    m_bHasY = s->m_bHasY;
    m_dblDY = s->m_dblDY;
    m_bYInEm = s->m_bYInEm;
    m_bDYInEm = s->m_bDYInEm;
    for (const CVizoSVGText* span : s->m_spans) {
        // Each copy gets this node as its parent, never the source's. A copy that is no text is
        // deleted, as nothing else would own it.
        CVizoSVGBase* copy = span->CreateCopy(this);
        if (auto* text = dynamic_cast<CVizoSVGText*>(copy))
            m_spans.push_back(text);
        else
            delete copy;
    }
}
