/*
 * Builds the element tree below a group and runs whole-tree operations over it. ReadChildren turns
 * XML children into elements that read their own content in turn, so the tree grows depth first,
 * while style sheets met on the way go into m_styles or onto the group itself. Recolouring,
 * searching, counting and copying then recurse through the same child list. The group owns its
 * children, and changes to that list have to keep the document's id index and style generation in
 * step.
 */
#include "VizoSVGGroup.h"
#include "VizoSVG.h"
#include "VizoSVGClipPath.h"
#include "VizoSVGGradient.h"
#include "VizoSVGShapes.h"
#include "VizoSVGText.h"
#include "VizoSVGValues.h"
#include "VizoXmlDocument.h"
#include "VizoXmlNodeList.h"

IMPLEMENT_DYNCREATE(CVizoSVGGroup, CVizoSVGBase)

namespace {

// Names the factory makes one element of ("use" is counted by what it copies).
bool MakesElement(const CString& name) {
    // ReadChildren charges one element to the budget for each name listed here, so a new element
    // branch there needs its name in this list; title, style and unknown names cost nothing.
    static const wchar_t* const kNames[] = {L"g", L"a", L"defs", L"svg", L"symbol", L"marker", L"circle", L"ellipse",
                                            L"rect", L"line", L"polyline", L"polygon", L"path", L"clipPath", L"mask",
                                            L"text", L"linearGradient", L"radialGradient"};
    for (const wchar_t* n : kNames)
        if (name == n) return true;
    return false;
}

}  // namespace

CVizoSVGGroup::CVizoSVGGroup(CVizoSVGBase* parent, CVizoXmlElement& element, BOOL definitions, ReadMode mode, LPCWSTR typeName)
    : CVizoSVGBase(parent, element, typeName), m_bDefinitions(definitions) {
    // While this constructor runs, the object is not yet a CVizoSVG even when it is going to be
    // one, so ReadChildren could not recognise it as the document root. Other modes leave the
    // children unread here.
    if (mode == ReadContent) ReadChildren(element);
}

CVizoSVGGroup::~CVizoSVGGroup() { ClearChildren(); }

void CVizoSVGGroup::ClearChildren() {
    // The index has to be dropped first, while the children it refers to still exist.
    if (!m_children.empty()) IdIndexChanged();
    for (CVizoSVGBase* child : m_children) delete child;
    m_children.clear();
}

void CVizoSVGGroup::ApplyClassStyles() {
    // Nothing is applied for the group itself here: ApplyOwnClassStyles has an element apply the
    // pending rules of its ancestors before its own.
    for (CVizoSVGBase* child : m_children) child->ApplyClassStyles();
}

void CVizoSVGGroup::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    // The group's own colours change too, since children that set none inherit them.
    CVizoSVGBase::ReplaceHue(from, to, keepLightness);
    for (CVizoSVGBase* child : m_children) child->ReplaceHue(from, to, keepLightness);
}

void CVizoSVGGroup::ReplaceColor(COLORREF from, COLORREF to) {
    CVizoSVGBase::ReplaceColor(from, to);
    for (CVizoSVGBase* child : m_children) child->ReplaceColor(from, to);
}

void CVizoSVGGroup::InvertColors() {
    CVizoSVGBase::InvertColors();
    for (CVizoSVGBase* child : m_children) child->InvertColors();
}

void CVizoSVGGroup::ConvertToGray(double factor) {
    CVizoSVGBase::ConvertToGray(factor);
    for (CVizoSVGBase* child : m_children) child->ConvertToGray(factor);
}

void CVizoSVGGroup::MakeLighter(double ratio) {
    CVizoSVGBase::MakeLighter(ratio);
    for (CVizoSVGBase* child : m_children) child->MakeLighter(ratio);
}

void CVizoSVGGroup::MakeDarker(double ratio) {
    CVizoSVGBase::MakeDarker(ratio);
    for (CVizoSVGBase* child : m_children) child->MakeDarker(ratio);
}

void CVizoSVGGroup::MakeMonochrome() {
    CVizoSVGBase::MakeMonochrome();
    for (CVizoSVGBase* child : m_children) child->MakeMonochrome();
}

CVizoRect CVizoSVGGroup::GetBoundingRect() {
    CVizoRect bounds;
    for (CVizoSVGBase* child : m_children) bounds.Union(child->GetBoundingRect());
    return bounds;
}

CVizoSVGBase* CVizoSVGGroup::FindById(const CString& id) {
    // The search is depth first in document order, the group before its children, so the first of
    // several equal ids wins.
    if (CVizoSVGBase* self = CVizoSVGBase::FindById(id)) return self;
    for (CVizoSVGBase* child : m_children)
        if (CVizoSVGBase* found = child->FindById(id)) return found;
    return nullptr;
}

BOOL CVizoSVGGroup::FindStyle(const CString& selector, CVizoSVGStyle& style) const {
    // Own rules come before those further down; the first match is returned as it is, without
    // merging later ones.
    auto it = m_styles.find(selector);
    if (it != m_styles.end()) {
        style = it->second;
        return TRUE;
    }
    for (const CVizoSVGBase* child : m_children)
        if (child->FindStyle(selector, style)) return TRUE;
    return FALSE;
}

int CVizoSVGGroup::CountElements() const {
    // A group holding a circle and a group with one rect counts 1 + 1 + 2 = 4.
    int count = 1;
    for (const CVizoSVGBase* child : m_children) count += child->CountElements();
    return count;
}

void CVizoSVGGroup::CopyFrom(const CVizoSVGBase& source) {
    // Without this test ClearChildren below would delete the very children about to be copied.
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    auto* s = dynamic_cast<const CVizoSVGGroup*>(&source);
    if (!s) return;
    ClearChildren();
    for (const CVizoSVGBase* child : s->m_children) {
        if (CVizoSVGBase* copy = child->CreateCopy(this)) {
            m_children.push_back(copy);
        } else {
            CString message;
            message.Format(L"CVizoSVGGroup: cannot create copy of element: %s", child->m_strId.GetString());
            AddError(message);
        }
    }
    m_strTitle = s->m_strTitle;
    m_bDefinitions = s->m_bDefinitions;
    m_styles = s->m_styles;
    m_bStylesBelow = s->m_bStylesBelow;
    if (m_bStylesBelow) StylesChanged();
}

void CVizoSVGGroup::StylesChanged() {
    // Only a CVizoSVG root carries the counter, so in other trees the call does nothing.
    if (auto* root = dynamic_cast<CVizoSVG*>(GetRoot())) ++root->m_nStyleGeneration;
}

BOOL CVizoSVGGroup::ReadChildren(CVizoXmlElement& element) {
    // Tested before ClearChildren, which empties the list and would hide that style rules may have
    // gone with the old children.
    if (!m_children.empty()) StylesChanged();
    ClearChildren();
    auto* document = dynamic_cast<CVizoSVG*>(GetRoot());
    // This has to follow ClearChildren, which can drop the index, and precede the loop, where
    // m_bIdIndexed decides whether new children are entered.
    if (document == this)
        document->RestartIdIndex();
    else if (document)
        document->IndexIds(this, FALSE);
    const CVizoSVG::ReadingScope reading(document);
    CVizoXmlNodeList nodes = element.GetChildNodes();
    const long count = nodes.GetLength();
    for (long i = 0; i < count; ++i) {
        CVizoXmlElement child = nodes.GetItem(i);
        if (child.IsEmpty()) continue;  // text, comments
        const CString name = child.GetName();
        CVizoSVGBase* created = nullptr;
        // The element is charged before it is built, so a full document skips it with its whole
        // content. The loop goes on, and titles and styles are still read.
        if (MakesElement(name) && !ReserveElements(1)) continue;
        if (name == L"g" || name == L"a") {
            created = new CVizoSVGGroup(this, child);
        } else if (name == L"defs") {
            created = new CVizoSVGGroup(this, child, TRUE);
        } else if (name == L"svg") {
            auto* nested = new CVizoSVG(this, child);
            nested->ReadViewBox(child, FALSE);
            created = nested;
        } else if (name == L"symbol") {
            auto* symbol = new CVizoSVGSymbol(this, child);
            symbol->ReadViewBox(child, FALSE);
            created = symbol;
        } else if (name == L"marker") {
            auto* marker = new CVizoSVGMarker(this, child);
            marker->ReadViewBox(child, FALSE);
            marker->ReadMarkerAttributes(child);
            created = marker;
        } else if (name == L"circle" || name == L"ellipse") {
            created = new CVizoSVGEllipse(this, child);
        } else if (name == L"rect") {
            created = new CVizoSVGRect(this, child);
        } else if (name == L"line") {
            created = new CVizoSVGLine(this, child);
        } else if (name == L"polyline") {
            created = new CVizoSVGPolygon(this, child, FALSE);
        } else if (name == L"polygon") {
            created = new CVizoSVGPolygon(this, child, TRUE);
        } else if (name == L"path") {
            created = new CVizoSVGPath(this, child);
        } else if (name == L"clipPath") {
            created = new CVizoSVGClipPath(this, child);
        } else if (name == L"mask") {
            created = new CVizoSVGMask(this, child);
        } else if (name == L"text") {
            created = new CVizoSVGText(this, child);
        } else if (name == L"linearGradient") {
            created = new CVizoSVGLinearGradient(this, child);
        } else if (name == L"radialGradient") {
            created = new CVizoSVGRadialGradient(this, child);
        } else if (name == L"use") {
            CString href;
            created = CreateUsedElement(this, child, href);
            if (!created) {
                CString message;
                message.Format(L"cannot create used element: %s", href.IsEmpty() ? L"" : href.Mid(1).GetString());
                AddError(message);
            }
        } else if (name == L"title") {
            m_strTitle = child.GetText();
        } else if (name == L"style") {
            ReadStyleSheet(child.GetText());
        } else {
            CString message;
            message.Format(L"CVizoSVGImage: Unsupported element: %s", name.GetString());
            AddError(message);
        }
        if (created) {
            // Added only when fully read, so a walk down the child lists from the root does not
            // reach an element still being read; FindReferencedElement covers that by also
            // searching the ancestors.
            m_children.push_back(created);
            if (document && m_bIdIndexed) document->IndexIds(created, TRUE);
            auto* group = dynamic_cast<CVizoSVGGroup*>(created);
            // The flag climbs one level at a time: a group takes it from a child once that child
            // has been read.
            if (group && group->m_bStylesBelow) {
                m_bStylesBelow = TRUE;
                StylesChanged();
            }
        }
    }
    if (!m_styles.empty()) m_bStylesBelow = TRUE;
    return TRUE;
}

void CVizoSVGGroup::ReadStyleSheet(const CString& text) {
    m_styles.clear();
    CString selector, block;
    int depth = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (SVGIsWhiteSpace(ch)) continue;  // also inside values: "Segoe UI" becomes "SegoeUI"
        if (ch == L'{') {
            ++depth;
        } else if (ch == L'}') {
            // A stray closing brace is ignored, so depth cannot fall below zero.
            if (depth == 0) continue;
            if (--depth == 0 && !selector.IsEmpty() && !block.IsEmpty()) {
                // Rules for svg act on this group at once and are not stored for FindStyle.
                if (selector == L"svg") {
                    ApplyStyle(SVGParseDeclarations(block));
                } else {
                    const CVizoSVGStyle record = SVGParseDeclarations(block);
                    // For "rect,.a{fill:red}.a{stroke:blue}" the first rule is stored under both
                    // rect and .a, and the second is merged into the record of .a alone.
                    for (const CString& part : SVGSplitTokens(selector, L",")) {
                        auto it = m_styles.find(part);
                        if (it != m_styles.end())
                            it->second.Merge(record);
                        else
                            m_styles[part] = record;
                    }
                }
                selector.Empty();
                block.Empty();
            }
        } else if (depth == 0) {
            selector += ch;
        } else {
            block += ch;
        }
    }
    // Text that leaves no stored rule is read as a plain declaration list, such as "fill:red", for
    // this group.
    if (m_styles.empty()) {
        ApplyStyle(SVGParseDeclarations(text));
    } else {
        m_bStylesBelow = TRUE;
    }
    StylesChanged();
}
