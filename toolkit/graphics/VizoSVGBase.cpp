/*
 * Holds what SVG elements share: reading attributes and style rules, inheriting values,
 * recolouring, and copying for "use". A value that is not set stays at a marker, such as empty
 * text or a negative number, and the getters climb the parent chain to the nearest element that
 * has one. ReadAttributes applies a rule already known before the attributes, and
 * ApplyOwnClassStyles later handles selectors still pending, outermost parent first. The element
 * count, the id index and the default font live on the document root, found through GetRoot, so
 * the parent pointer must be set before they are used.
 */
#include "VizoSVGBase.h"

#include <cwctype>
#include "VizoSVG.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNAMIC(CVizoSVGBase, CObject)

namespace {

int LineCap(const CString& v) {
    if (v == L"round") return CVizoStrokeStyle::CapRound;
    if (v == L"square") return CVizoStrokeStyle::CapSquare;
    return CVizoStrokeStyle::CapFlat;
}

int LineJoin(const CString& v) {
    if (v == L"round") return CVizoStrokeStyle::JoinRound;
    if (v == L"bevel") return CVizoStrokeStyle::JoinBevel;
    if (v == L"miter-clip") return CVizoStrokeStyle::JoinMiterOrBevel;
    return CVizoStrokeStyle::JoinMiter;
}

void ApplyLineCap(CVizoStrokeStyle& style, const CString& v) {
    const int cap = LineCap(v);
    style.SetStartCap(cap);
    style.SetEndCap(cap);
    style.SetDashCap(cap);
}

void ApplyDashArray(CVizoStrokeStyle& style, const CString& v) {
    const CSVGTokens tokens = SVGSplitNumbers(v, L",");
    std::vector<float> dashes;
    int i = 0;
    double value = 0;
    double sum = 0;
    bool negative = false;
    while (SVGReadNumberToken(tokens, i, value, TRUE)) {
        dashes.push_back(SVGToFloat(value));
        sum += value;
        negative = negative || value < 0;
    }
    // "none", a list with a negative length or one that adds up to nothing
    // draws solid. A custom style without dashes would not be made at all and
    // fall back to the default style, losing the caps and the join.
    if (dashes.empty() || negative || !(sum > 0)) {
        style.SetDashes({});
        style.SetDashStyle(CVizoStrokeStyle::DashSolid, style.GetDashOffset());
        return;
    }
    style.SetDashes(dashes);
}

void ApplyTextAnchor(CVizoTextFormat& format, const CString& v) {
    if (v == L"start") format.SetTextAlignment(CVizoTextFormat::AlignLeading);
    else if (v == L"end") format.SetTextAlignment(CVizoTextFormat::AlignTrailing);
    else if (v == L"middle") format.SetTextAlignment(CVizoTextFormat::AlignCenter);
}

void ApplyFontWeight(CVizoTextFormat& format, const CString& v) {
    if (v == L"inherit") return;
    int weight;
    if (v == L"bold") weight = 700;
    else if (v == L"normal" || v == L"bolder" || v == L"lighter") weight = 400;
    else {
        // wcstol gives 0 for text without leading digits, so "abc" becomes 400 while "600" stays
        // 600. The clamp keeps huge numbers within a modest int range.
        const long n = std::wcstol(v.GetString(), nullptr, 10);
        weight = (n == 0) ? 400 : static_cast<int>(std::clamp<long>(n, -100000, 100000));
    }
    format.SetFontWeight(weight);
}

void ApplyFontStyle(CVizoTextFormat& format, const CString& v) {
    if (v == L"inherit") return;
    if (v == L"italic") format.SetFontStyle(CVizoTextFormat::StyleItalic);
    else if (v == L"oblique") format.SetFontStyle(CVizoTextFormat::StyleOblique);
    else format.SetFontStyle(CVizoTextFormat::StyleNormal);
}

void ApplyTextDecoration(CVizoTextFormat& format, const CString& v) {
    if (v == L"underline") format.SetUnderline(TRUE);
    else if (v == L"line-through") format.SetStrikethrough(TRUE);
}

// Empty text means "not set" to GetFillRule, so storing "inherit" as empty makes that search go on
// to the parent.
CString StoredFillRule(const CString& v) { return v == L"inherit" ? CString() : v; }

}  // namespace

// The element being read is not attached yet, so its own subtree is never searched.
CVizoSVGBase* CVizoSVGBase::FindReferencedElement(CVizoSVGBase* parent, const CString& id) {
    if (!parent || id.IsEmpty()) return nullptr;
    CVizoSVGBase* root = parent->GetRoot();
    if (auto* document = dynamic_cast<CVizoSVG*>(root)) {
        BOOL usable = FALSE;
        CVizoSVGBase* found = document->LookUpId(id, usable);
        // A usable index has the last word, even when it finds nothing. The search below is for
        // the time when the index was dropped during reading, or for a tree whose root is not a
        // CVizoSVG.
        if (usable) return found;
    }
    if (CVizoSVGBase* found = root->FindById(id)) return found;
    // The groups still being read are not in the tree yet. Searching them from
    // the outermost in finds the first element of that id in document order:
    // the original, not a copy an earlier "use" made (copies keep the id).
    std::vector<CVizoSVGBase*> chain;
    // The root is left out because it was asked just above. The chain is collected from the inside
    // out, hence the reverse walk.
    for (CVizoSVGBase* e = parent; e && e != root; e = e->GetParent()) chain.push_back(e);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (CVizoSVGBase* found = (*it)->FindById(id)) return found;
    return nullptr;
}

// The angle is in degrees, from a towards b. With y growing downwards, (0,0) to (0,5) gives 90 and
// (0,0) to (-5,0) gives -180. Two equal points give 0, so a marker on a segment without length
// still has a defined direction.
double SVGDirectionAngle(const CVizoPoint& a, const CVizoPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dy == 0) return dx >= 0 ? 0.0 : -180.0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

CVizoSVGBase::CVizoSVGBase() = default;

// Runs before the derived part of the object exists, so virtual calls on this element end in this
// class. With a null parent the rule look-up in ReadAttributes therefore reaches
// CVizoSVGBase::FindStyle, which finds nothing.
CVizoSVGBase::CVizoSVGBase(CVizoSVGBase* parent, CVizoXmlElement& element, LPCWSTR typeName)
    : m_pParent(parent), m_strTypeName(typeName) {
    ReadAttributes(element, FALSE);
}

// Call this before changing the id or the content of an element. One that was not indexed has no
// entry to go stale, so the index survives.
void CVizoSVGBase::IdIndexChanged() {
    if (!m_bIdIndexed) return;
    if (auto* document = dynamic_cast<CVizoSVG*>(GetRoot())) document->DropIdIndex();
}

CSVGErrorLog* CVizoSVGBase::GetErrorLog() { return m_pParent ? m_pParent->GetErrorLog() : nullptr; }

BOOL CVizoSVGBase::GetRenderPass() const { return m_pParent ? m_pParent->GetRenderPass() : FALSE; }

void CVizoSVGBase::AddError(const CString& message) {
    if (CSVGErrorLog* log = GetErrorLog()) log->push_back(message);
}

// Takes count elements from the root's budget, all or nothing: with 49990 in use a request for 10
// passes and one for 11 is refused without changing the count. A tree without a CVizoSVG root has
// no limit. The error is logged once per document, however many requests fail.
BOOL CVizoSVGBase::ReserveElements(int count) {
    auto* root = dynamic_cast<CVizoSVG*>(GetRoot());
    if (!root) return TRUE;
    if (count <= CVizoSVG::kMaxElements - root->m_nElements) {
        root->m_nElements += count;
        return TRUE;
    }
    if (!root->m_bElementLimitLogged) {
        root->m_bElementLimitLogged = TRUE;
        root->m_errorLog.push_back(CString(L"CVizoSVGImage: Too many elements; the rest of the document is skipped."));
    }
    return FALSE;
}

CVizoSVGBase* CVizoSVGBase::GetRoot() {
    CVizoSVGBase* e = this;
    while (e->m_pParent) e = e->m_pParent;
    return e;
}

// Only the copy's parent pointer is set; the copy is not added to the parent's children here, so
// the caller has to attach it or delete it.
CVizoSVGBase* CVizoSVGBase::CreateCopy(CVizoSVGBase* newParent) const {
    // A symbol is drawn only through "use": its copy is a plain view box, which draws.
    const CRuntimeClass* cls = IsKindOf(RUNTIME_CLASS(CVizoSVGSymbol)) ? RUNTIME_CLASS(CVizoSVGViewBox) : GetRuntimeClass();
    CObject* object = cls->CreateObject();
    CVizoSVGBase* copy = DYNAMIC_DOWNCAST(CVizoSVGBase, object);
    if (!copy) {
        delete object;
        return nullptr;
    }
    copy->m_pParent = newParent;
    copy->CopyFrom(*this);
    return copy;
}

// The parent pointer and the index mark stay as they are, since they belong to the element's place
// in its tree. The index is dropped first because m_strId, under which this element may be listed,
// is about to change.
void CVizoSVGBase::CopyFrom(const CVizoSVGBase& s) {
    if (this == &s) return;
    IdIndexChanged();
    m_strId = s.m_strId;
    m_strTypeName = s.m_strTypeName;
    m_strPendingSelector = s.m_strPendingSelector;
    m_dblOpacity = s.m_dblOpacity;
    m_dblStrokeOpacity = s.m_dblStrokeOpacity;
    m_brStroke = s.m_brStroke;
    m_dblStrokeWidth = s.m_dblStrokeWidth;
    m_strokeStyle = s.m_strokeStyle;
    m_dblFillOpacity = s.m_dblFillOpacity;
    m_brFill = s.m_brFill;
    m_brColor = s.m_brColor;
    m_strFillRule = s.m_strFillRule;
    m_ptPosition = s.m_ptPosition;
    m_textFormat = s.m_textFormat;
    m_bOwnTextFormat = s.m_bOwnTextFormat;
    m_bVisible = s.m_bVisible;
    m_strClipPathId = s.m_strClipPathId;
    m_strMaskId = s.m_strMaskId;
    m_strMarkerStartId = s.m_strMarkerStartId;
    m_ptMarkerStart = s.m_ptMarkerStart;
    m_dblMarkerStartAngle = s.m_dblMarkerStartAngle;
    m_strMarkerEndId = s.m_strMarkerEndId;
    m_ptMarkerEnd = s.m_ptMarkerEnd;
    m_dblMarkerEndAngle = s.m_dblMarkerEndAngle;
    m_transforms = s.m_transforms;
}

CVizoRect CVizoSVGBase::GetBoundingRect() { return CVizoRect(); }

CVizoSVGBase* CVizoSVGBase::FindById(const CString& id) { return (!id.IsEmpty() && m_strId == id) ? this : nullptr; }

BOOL CVizoSVGBase::FindStyle(const CString&, CVizoSVGStyle&) const { return FALSE; }

BOOL CVizoSVGBase::ResolvePercentLength(double& value, BOOL horizontal, BOOL isSize) {
    return m_pParent ? m_pParent->ResolvePercentLength(value, horizontal, isSize) : FALSE;
}

// ---- inherited values --------------------------------------------------------

// A group's opacity fades the group as a whole: a child that says
// opacity 1 is still drawn at the group's. Without a layer to fade the
// group, the opacities multiply into each shape's paint.
double CVizoSVGBase::CombinedOpacity(double CVizoSVGBase::*property) const {
    // One climb gathers two things: the nearest fill or stroke opacity that is set, and the
    // product of the opacities not handled by a layer. A shape with fill-opacity 0.5 and opacity
    // 0.8 in a group of opacity 0.5 gives 0.5 * 0.8 * 0.5 = 0.2. An opacity with a layer is left
    // out, or it would fade twice. The result is -1 when nothing on the chain contributes.
    double value = -1, factor = 1;
    bool any = false;
    for (const CVizoSVGBase* e = this; e; e = e->m_pParent) {
        if (value < 0 && e->*property >= 0) value = e->*property;
        if (e->m_dblOpacity >= 0 && !e->m_bOpacityLayer) {
            factor *= std::clamp(e->m_dblOpacity, 0.0, 1.0);
            any = true;
        }
    }
    if (value < 0 && !any) return -1;
    return std::clamp(value < 0 ? 1.0 : value, 0.0, 1.0) * factor;
}

double CVizoSVGBase::GetFillOpacity() const { return CombinedOpacity(&CVizoSVGBase::m_dblFillOpacity); }

double CVizoSVGBase::GetStrokeOpacity() const { return CombinedOpacity(&CVizoSVGBase::m_dblStrokeOpacity); }

// A width of 0 counts as set and stops the search; only negative values mean unset. The caller
// picks what "unset everywhere" returns, 1 or -1.
double CVizoSVGBase::GetStrokeWidth(BOOL defaultToOne) const {
    for (const CVizoSVGBase* e = this; e; e = e->m_pParent)
        if (e->m_dblStrokeWidth >= 0) return e->m_dblStrokeWidth;
    return defaultToOne ? 1.0 : -1.0;
}

const CVizoStrokeStyle* CVizoSVGBase::GetStrokeStyle() const {
    for (const CVizoSVGBase* e = this; e; e = e->m_pParent)
        if (!e->m_strokeStyle.IsDefault()) return &e->m_strokeStyle;
    return nullptr;
}

// A format counts only with both a family and a size other than 0; a half-filled one is passed
// over. When the climb ends, top is the outermost element, whose default font is created on
// demand, hence the const_cast. Null is possible only when that element is not a CVizoSVG.
const CVizoTextFormat* CVizoSVGBase::GetTextFormat() const {
    const CVizoSVGBase* top = this;
    for (const CVizoSVGBase* e = this; e; e = e->m_pParent) {
        if (!e->m_textFormat.GetFontFamily().IsEmpty() && e->m_textFormat.GetFontSize() != 0) return &e->m_textFormat;
        top = e;
    }
    auto* root = dynamic_cast<const CVizoSVG*>(top);
    return root ? &const_cast<CVizoSVG*>(root)->GetDefaultTextFormat() : nullptr;
}

// TRUE stands for the nonzero rule, also when no element sets one; only the exact text "evenodd"
// gives FALSE.
BOOL CVizoSVGBase::GetFillRule() const {
    for (const CVizoSVGBase* e = this; e; e = e->m_pParent)
        if (!e->m_strFillRule.IsEmpty()) return e->m_strFillRule != L"evenodd";
    return TRUE;
}

// Must run before any single font property is set: it copies the whole inherited format, which
// would overwrite a property set earlier. The flag makes the copy happen once, so later calls add
// to the element's own font.
void CVizoSVGBase::EnsureOwnTextFormat() {
    if (m_bOwnTextFormat) return;
    // The element's own font starts as the one it inherits.
    if (const CVizoTextFormat* inherited = GetTextFormat()) m_textFormat.CopyFrom(*inherited);
    m_bOwnTextFormat = TRUE;
}

// ---- class rules -------------------------------------------------------------

void CVizoSVGBase::ApplyClassStyles() { ApplyOwnClassStyles(); }

void CVizoSVGBase::ApplyOwnClassStyles() {
    // Parents go first so that their fonts are final before a child copies the inherited one in
    // EnsureOwnTextFormat.
    if (m_pParent) m_pParent->ApplyOwnClassStyles();
    const CString selector = SVGTrim(m_strPendingSelector);
    const CString typeName = m_strTypeName;
    if (selector.IsEmpty() && typeName.IsEmpty()) return;
    // Emptied before the look-up so that the rules are applied once, although each child's call
    // comes through here again.
    m_strPendingSelector.Empty();
    m_strTypeName.Empty();
    CVizoSVGBase* root = GetRoot();
    CVizoSVGStyle style;
    BOOL applied = FALSE;
    if (!selector.IsEmpty()) {
        // For class="a b" the pending selector is ".a b", which gives the keys ".a" and ".b" in
        // that order, so where both rules set a property the second wins. The rule for the
        // element's type name is tried only when none of these keys was found.
        const CSVGTokens names = SVGSplitTokens(selector, L"");
        for (size_t i = 0; i < names.size(); ++i) {
            // The first name keeps its "." or "#"; the others of a class list are classes.
            const CString key = i == 0 ? names[i] : CString(L".") + names[i];
            if (root->FindStyle(key, style)) {
                ApplyStyle(style);
                applied = TRUE;
            }
        }
    }
    if (!applied && !typeName.IsEmpty() && root->FindStyle(typeName, style)) ApplyStyle(style);
}

// ---- recolouring -------------------------------------------------------------

CVizoColor CVizoSVGBase::GetRootDefaultColor() {
    auto* root = dynamic_cast<CVizoSVG*>(GetRoot());
    return root ? root->m_colorDefault : CVizoColor(0, 0, 0, 1);
}

// A brush can also look empty because it says "none" or refers to another paint by id. Neither may
// turn into a plain colour, so all three conditions are needed. Callers run this before changing
// m_brFill, as an unset fill has no colour to change.
void CVizoSVGBase::MakeImplicitFillExplicit() {
    if (m_brFill.IsEmpty() && m_brFill.m_strRefId.IsEmpty() && !m_brFill.m_bNone) m_brFill.SetColor(GetRootDefaultColor(), 1.0);
}

void CVizoSVGBase::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    m_brStroke.ReplaceHue(from, to, keepLightness);
    // An unset fill is written out only when black is the colour being replaced; for other colours
    // it stays unset.
    if ((from & 0xFFFFFF) == 0 && m_brFill.IsEmpty() && m_brFill.m_strRefId.IsEmpty() && !m_brFill.m_bNone)
        m_brFill.SetColor(CVizoColor(0, 0, 0, 1), 1.0);
    m_brFill.ReplaceHue(from, to, keepLightness);
    m_brColor.ReplaceHue(from, to, keepLightness);
}

void CVizoSVGBase::ReplaceColor(COLORREF from, COLORREF to) {
    m_brStroke.ReplaceColor(from, to);
    MakeImplicitFillExplicit();
    m_brFill.ReplaceColor(from, to);
    m_brColor.ReplaceColor(from, to);
}

void CVizoSVGBase::InvertColors() {
    m_brStroke.InvertColors();
    if (m_brFill.IsEmpty() && m_brFill.m_strRefId.IsEmpty() && !m_brFill.m_bNone)
        m_brFill.SetColor(CVizoColor(1, 1, 1, 1), 1.0);  // the inverse of the implicit black
    else
        m_brFill.InvertColors();
    m_brColor.InvertColors();
}

void CVizoSVGBase::ConvertToGray(double factor) {
    m_brStroke.ConvertToGray(factor);
    m_brFill.ConvertToGray(factor);
    m_brColor.ConvertToGray(factor);
}

void CVizoSVGBase::MakeLighter(double ratio) {
    MakeImplicitFillExplicit();
    m_brStroke.MakeLighter(ratio);
    m_brFill.MakeLighter(ratio);
    m_brColor.MakeLighter(ratio);
}

void CVizoSVGBase::MakeDarker(double ratio) {
    MakeImplicitFillExplicit();
    m_brStroke.MakeDarker(ratio);
    m_brFill.MakeDarker(ratio);
    m_brColor.MakeDarker(ratio);
}

void CVizoSVGBase::MakeMonochrome() {
    MakeImplicitFillExplicit();
    m_brFill.MakeMonochrome();
    m_brStroke.MakeMonochrome();
    m_brColor.MakeMonochrome();
}

// ---- reading -----------------------------------------------------------------

void CVizoSVGBase::ReadAttributes(CVizoXmlElement& element, BOOL keepTransforms) {
    // Also runs on the copy made for a "use", on top of the values copied from the original.
    // Attributes that are absent must therefore leave fields as they are, and an id on the "use"
    // replaces the copied one. The index is dropped only when the id really changes.
    CString text;
    if (SVGGetAttribute(element, L"id", text) && !text.IsEmpty() && text != m_strId) {
        IdIndexChanged();
        m_strId = text;
    }
    const CString cls = SVGGetAttributeString(element, L"class");
    if (!cls.IsEmpty())
        m_strPendingSelector = CString(L".") + cls;
    else if (!m_strId.IsEmpty())
        m_strPendingSelector = CString(L"#") + m_strId;

    // A rule already known applies now, before the element's own attributes.
    CVizoSVGStyle style;
    // The selector is looked up as one piece, so if ".a b" finds nothing it stays pending until
    // ApplyOwnClassStyles splits it. Once a rule is applied, both names are emptied to keep it
    // from being applied again over the attributes read below.
    if (!m_strPendingSelector.IsEmpty() && GetRoot()->FindStyle(m_strPendingSelector, style)) {
        ApplyStyle(style);
        m_strPendingSelector.Empty();
        m_strTypeName.Empty();
    }

    SVGParsePaint(SVGGetAttributeString(element, L"stroke"), m_brStroke);
    SVGParsePaint(SVGGetAttributeString(element, L"fill"), m_brFill);
    SVGParsePaint(SVGGetAttributeString(element, L"color"), m_brColor);
    if (SVGGetAttribute(element, L"fill-rule", text)) m_strFillRule = StoredFillRule(text);
    if (SVGGetAttribute(element, L"marker-start", text)) m_strMarkerStartId = SVGGetUrlId(text);
    if (SVGGetAttribute(element, L"marker-end", text)) m_strMarkerEndId = SVGGetUrlId(text);
    // The present value is passed as the default, so a missing attribute keeps what a rule or the
    // copied original has set.
    m_dblStrokeWidth = SVGReadLengthAttribute(element, L"stroke-width", m_dblStrokeWidth);
    m_dblOpacity = SVGReadLengthAttribute(element, L"opacity", m_dblOpacity);
    m_dblFillOpacity = SVGReadLengthAttribute(element, L"fill-opacity", m_dblFillOpacity);
    m_dblStrokeOpacity = SVGReadLengthAttribute(element, L"stroke-opacity", m_dblStrokeOpacity);

    CString visibility, display;
    const BOOL hasVisibility = SVGGetAttribute(element, L"visibility", visibility);
    const BOOL hasDisplay = SVGGetAttribute(element, L"display", display);
    // With neither attribute present the flag keeps its value. With one present the other reads as
    // empty text, which does not hide.
    if (hasVisibility || hasDisplay) m_bVisible = visibility != L"hidden" && display != L"none";

    // Comes after the paint, width, opacity and visibility attributes above, so for those a style
    // declaration wins.
    ApplyStyleAttribute(element, L"style");
    ReadTransform(element, L"transform", keepTransforms);

    m_strokeStyle.Destroy(TRUE);
    if (SVGGetAttribute(element, L"stroke-linecap", text)) ApplyLineCap(m_strokeStyle, text);
    if (SVGGetAttribute(element, L"stroke-linejoin", text)) m_strokeStyle.SetLineJoin(LineJoin(text));
    if (SVGGetAttribute(element, L"stroke-dasharray", text)) ApplyDashArray(m_strokeStyle, text);
    if (SVGGetAttribute(element, L"stroke-dashoffset", text)) m_strokeStyle.SetDashOffset(SVGToFloat(SVGParseNumber(text)));

    // White space is taken out first, so "url( #a )" is handled like "url(#a)".
    if (SVGGetAttribute(element, L"clip-path", text)) m_strClipPathId = SVGGetUrlId(SVGRemoveWhiteSpace(text));
    if (SVGGetAttribute(element, L"mask", text)) m_strMaskId = SVGGetUrlId(SVGRemoveWhiteSpace(text));

    if (SVGGetAttribute(element, L"font-family", text)) {
        EnsureOwnTextFormat();
        m_textFormat.SetFontFamily(text);
    }
    if (SVGGetAttribute(element, L"font-size", text)) {
        EnsureOwnTextFormat();
        m_textFormat.SetFontSize(SVGToFloat(SVGParseNumber(text)));
    }
    if (SVGGetAttribute(element, L"text-anchor", text)) {
        EnsureOwnTextFormat();
        ApplyTextAnchor(m_textFormat, text);
    }
    if (SVGGetAttribute(element, L"font-weight", text)) {
        EnsureOwnTextFormat();
        ApplyFontWeight(m_textFormat, text);
    }
    if (SVGGetAttribute(element, L"font-style", text)) {
        EnsureOwnTextFormat();
        ApplyFontStyle(m_textFormat, text);
    }
    if (SVGGetAttribute(element, L"text-decoration", text)) {
        EnsureOwnTextFormat();
        ApplyTextDecoration(m_textFormat, text);
    }
}

// For "50%" the number 50 is parsed first and then resolved in place, with horizontal and isSize
// telling which length it refers to. This class only passes the request up the parents; if it runs
// out of parents, the plain 50 is returned. A zero needs no resolving.
double CVizoSVGBase::ReadLength(CVizoXmlElement& element, LPCWSTR name, BOOL horizontal, BOOL isSize, double defaultValue) {
    const CString text = SVGGetAttributeString(element, name);
    double value = SVGParseNumber(text, defaultValue);
    if (text.Find(L'%') >= 0 && value != 0) ResolvePercentLength(value, horizontal, isSize);
    return value;
}

void CVizoSVGBase::ApplyStyle(const CVizoSVGStyle& s) {
    using P = CVizoSVGStyle;
    // Empty text means the rule does not mention the property, so the field is left alone. That
    // lets several rules and a style attribute be applied one after another, each changing only
    // what it names.
    auto has = [&](P::Property p) { return !s.Get(p).IsEmpty(); };
    if (has(P::Fill)) SVGParsePaint(s.Get(P::Fill), m_brFill);
    if (has(P::FillRule)) m_strFillRule = StoredFillRule(s.Get(P::FillRule));
    if (has(P::Opacity)) m_dblOpacity = SVGParseNumber(s.Get(P::Opacity), 0);
    if (has(P::FillOpacity)) m_dblFillOpacity = SVGParseNumber(s.Get(P::FillOpacity), 0);
    if (has(P::Stroke)) SVGParsePaint(s.Get(P::Stroke), m_brStroke);
    if (has(P::StrokeWidth)) m_dblStrokeWidth = SVGParseNumber(s.Get(P::StrokeWidth));
    if (has(P::StrokeDashArray)) ApplyDashArray(m_strokeStyle, s.Get(P::StrokeDashArray));
    if (has(P::StrokeDashOffset)) m_strokeStyle.SetDashOffset(SVGToFloat(SVGParseNumber(s.Get(P::StrokeDashOffset))));
    if (has(P::StrokeOpacity)) m_dblStrokeOpacity = SVGParseNumber(s.Get(P::StrokeOpacity), 0);
    if (has(P::StrokeLineCap)) ApplyLineCap(m_strokeStyle, s.Get(P::StrokeLineCap));
    if (has(P::StrokeLineJoin)) m_strokeStyle.SetLineJoin(LineJoin(s.Get(P::StrokeLineJoin)));
    if (has(P::ClipPath)) m_strClipPathId = SVGGetUrlId(SVGRemoveWhiteSpace(s.Get(P::ClipPath)));
    if (has(P::Mask)) m_strMaskId = SVGGetUrlId(SVGRemoveWhiteSpace(s.Get(P::Mask)));
    if (has(P::FontFamily)) {
        EnsureOwnTextFormat();
        m_textFormat.SetFontFamily(s.Get(P::FontFamily));
    }
    if (has(P::FontSize)) {
        EnsureOwnTextFormat();
        m_textFormat.SetFontSize(SVGToFloat(SVGParseNumber(s.Get(P::FontSize))));
    }
    if (has(P::FontWeight)) {
        EnsureOwnTextFormat();
        ApplyFontWeight(m_textFormat, s.Get(P::FontWeight));
    }
    if (has(P::FontStyle)) {
        EnsureOwnTextFormat();
        ApplyFontStyle(m_textFormat, s.Get(P::FontStyle));
    }
    if (has(P::TextDecoration)) {
        EnsureOwnTextFormat();
        ApplyTextDecoration(m_textFormat, s.Get(P::TextDecoration));
    }
    if (has(P::TextAnchor)) {
        EnsureOwnTextFormat();
        ApplyTextAnchor(m_textFormat, s.Get(P::TextAnchor));
    }
    if (has(P::Visibility) || has(P::Display)) m_bVisible = s.Get(P::Visibility) != L"hidden" && s.Get(P::Display) != L"none";
    if (has(P::MarkerStart)) m_strMarkerStartId = SVGGetUrlId(s.Get(P::MarkerStart));
    if (has(P::MarkerEnd)) m_strMarkerEndId = SVGGetUrlId(s.Get(P::MarkerEnd));
    if (has(P::Color)) SVGParsePaint(s.Get(P::Color), m_brColor);
}

BOOL CVizoSVGBase::ApplyStyleAttribute(CVizoXmlElement& element, LPCWSTR name) {
    const CString text = SVGGetAttributeString(element, name);
    if (text.IsEmpty()) return FALSE;
    ApplyStyle(SVGParseDeclarations(text));
    return TRUE;
}

BOOL CVizoSVGBase::ReadTransform(CVizoXmlElement& element, LPCWSTR name, BOOL keepExisting) {
    return ReadTransformText(SVGGetAttributeString(element, name), keepExisting);
}

// FALSE means only that there was no text; text without a known transform still returns TRUE.
// Without keepExisting the old list is cleared even when the text is empty.
BOOL CVizoSVGBase::ReadTransformText(const CString& text, BOOL keepExisting) {
    if (!keepExisting) m_transforms.clear();
    if (text.IsEmpty()) return FALSE;
    // Numbers may run together ("translate(-384.57-499.8)"): split them as
    // number lists, keeping the transform names whole.
    CSVGTokens tokens;
    for (const CString& token : SVGSplitTokens(text, L",()")) {
        // A token that starts with a letter is a transform name and stays whole. Anything else
        // goes through the number splitter, which turns "-384.57-499.8" into two values.
        if (!token.IsEmpty() && iswalpha(token[0])) {
            tokens.push_back(token);
        } else {
            for (const CString& number : SVGSplitNumbers(token, L"")) tokens.push_back(number);
        }
    }
    int i = 0;
    const int n = static_cast<int>(tokens.size());
    while (i < n) {
        // Each round uses up at least this token, so the loop ends on malformed input too. A name
        // without a first number adds no matrix, and reading goes on with the next token.
        const CString word = tokens[static_cast<size_t>(i++)];
        double a = 0, b = 0, c = 0;
        CVizoTransformMatrix m;
        if (word == L"translate") {
            if (!SVGReadNumberToken(tokens, i, a, FALSE)) continue;
            SVGReadNumberToken(tokens, i, b, FALSE);
            m.SetMatrix(1, 0, 0, 1, a, b);
        } else if (word == L"scale") {
            if (!SVGReadNumberToken(tokens, i, a, FALSE)) continue;
            if (!SVGReadNumberToken(tokens, i, b, FALSE) || b == 0) b = a;
            m.SetMatrix(a, 0, 0, b, 0, 0);
        } else if (word == L"rotate") {
            if (!SVGReadNumberToken(tokens, i, a, FALSE)) continue;
            // The centre counts only when both of its coordinates are there: "rotate(45 10 20)"
            // turns about (10,20), while "rotate(45 10)" is treated as "rotate(45)".
            if (SVGReadNumberToken(tokens, i, b, FALSE) && SVGReadNumberToken(tokens, i, c, FALSE))
                m.SetRotate(a, b, c);
            else
                m.SetRotate(a);
        } else if (word == L"skewX") {
            if (!SVGReadNumberToken(tokens, i, a, FALSE)) continue;
            m.SetSkewX(a);
        } else if (word == L"skewY") {
            if (!SVGReadNumberToken(tokens, i, a, FALSE)) continue;
            m.SetSkewY(a);
        } else if (word == L"matrix") {
            std::vector<double> values;
            while (SVGReadNumberToken(tokens, i, a, FALSE)) values.push_back(a);
            m.SetValues(values);
        } else {
            continue;  // an unknown word; its numbers are skipped as words in turn
        }
        m_transforms.push_back(m);
    }
    return TRUE;
}

// Both angles point along the direction of travel, which is why the start looks ahead to the next
// point and the end looks back to the one before. For (0,0), (10,0), (10,10) the start angle is 0
// and the end angle is 90.
void CVizoSVGBase::SetMarkerData(const CVizoPoint& start, const CVizoPoint& startToward, const CVizoPoint& endFrom, const CVizoPoint& end) {
    m_ptMarkerStart = start;
    m_dblMarkerStartAngle = SVGDirectionAngle(start, startToward);
    m_ptMarkerEnd = end;
    m_dblMarkerEndAngle = SVGDirectionAngle(endFrom, end);
}

// Returns a copy of the referenced element with the attributes of the "use" laid over it, or null
// when the reference is missing or not found, or the element limit is reached. href is filled in
// as soon as it is read, so the caller has it on failure too. The caller receives the copy
// unattached.
CVizoSVGBase* CVizoSVGBase::CreateUsedElement(CVizoSVGBase* parent, CVizoXmlElement& use, CString& href) {
    href = SVGGetAttributeString(use, L"xlink:href");
    if (href.IsEmpty()) href = SVGGetAttributeString(use, L"href");
    if (href.IsEmpty() || !parent) return nullptr;
    CVizoSVGBase* found = FindReferencedElement(parent, href.Mid(1));
    if (!found) return nullptr;

    auto* root = dynamic_cast<CVizoSVG*>(parent->GetRoot());
    // The whole subtree is reserved before anything is copied, so an oversized reference is
    // refused without building it first.
    if (!parent->ReserveElements(found->CountElements())) return nullptr;
    CVizoSVGBase* copy = found->CreateCopy(parent);
    if (!copy) return nullptr;

    // The copied transforms are removed so that those of the "use" come first in the list; the
    // original's are put back after them. ReadAttributes must get TRUE here to append rather than
    // start over.
    copy->ClearTransforms();
    copy->ReadAttributes(use, TRUE);
    copy->ApplyStyleAttribute(use, L"style");
    copy->m_transforms.insert(copy->m_transforms.end(), found->m_transforms.begin(), found->m_transforms.end());

    BOOL absX = TRUE, absY = TRUE;
    double x = SVGReadLengthAttribute(use, L"x", 0, &absX, FALSE);
    double y = SVGReadLengthAttribute(use, L"y", 0, &absY, FALSE);
    const double rootWidth = root ? root->m_dblWidth : 0, rootHeight = root ? root->m_dblHeight : 0;
    // A percentage refers to the root's size: "25%" arrives as 25, becomes 0.25, and on a root 400
    // wide moves the copy by 100.
    if (!absX) x = (x > 1 ? x / 100 : x) * rootWidth;
    if (!absY) y = (y > 1 ? y / 100 : y) * rootHeight;
    if (x != 0 || y != 0) {
        CVizoTransformMatrix m;
        m.SetTranslate(x, y);
        copy->m_transforms.push_back(m);
    }

    BOOL absW = TRUE, absH = TRUE;
    double w = SVGReadLengthAttribute(use, L"width", 0, &absW, TRUE);
    double h = SVGReadLengthAttribute(use, L"height", 0, &absH, TRUE);
    if (!absW && w > 1) w /= 100;
    if (!absH && h > 1) h /= 100;
    if (w != 0 || h != 0) {
        double sx = 0, sy = 0;
        if (absH) {
            // Absolute sizes are turned into factors by the view box of the original: a box 20
            // wide and 10 high used with width 40 and height 40 gives sx 2 and sy 4. A side that
            // is not given has factor 1 for now.
            const CVizoRect box = found->GetViewBox();
            if (box.Width() != 0 && box.Height() != 0) {
                sx = w != 0 ? w / box.Width() : 1;
                sy = h != 0 ? h / box.Height() : 1;
            }
        } else {
            sx = w != 0 ? w : 1;
            sy = h != 0 ? h : 1;
        }
        // Keeping the aspect ratio needs one factor for both directions. With only one side given,
        // that side decides; with both, the smaller one does, so 2 and 4 become 2 and 2 and the
        // content fits inside the requested area.
        if (found->IsPreserveAspectRatio()) {
            if (w == 0) sx = sy;
            else if (h == 0) sy = sx;
            else sx = sy = std::min(sx, sy);
        }
        // Both factors are still 0 when the view box has no area. No scale is added then, because
        // scaling by 0 would make the copy vanish.
        if (sx != 0 && sy != 0) {
            CVizoTransformMatrix m;
            m.SetScale(sx, sy);
            copy->m_transforms.push_back(m);
        }
    }
    return copy;
}
