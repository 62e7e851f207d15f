/*
 * Implements the root of an SVG document, and the same class nested inside another document.
 * Without a parent it answers from its own error log, style group cache and id index; with one it
 * asks the parent or falls back to the view box's search. ReadFromBuffer empties the root, parses
 * the XML and hands the document element to ReadViewBox. The style cache is refreshed when its
 * generation differs, while the id index is dropped on a change and rebuilt by a later look-up.
 */
#include "VizoSVG.h"
#include "VizoXmlDocument.h"

IMPLEMENT_DYNCREATE(CVizoSVG, CVizoSVGViewBox)

CSVGErrorLog* CVizoSVG::GetErrorLog() { return m_pParent ? m_pParent->GetErrorLog() : &m_errorLog; }

BOOL CVizoSVG::GetRenderPass() const { return m_pParent ? m_pParent->GetRenderPass() : m_bCoveragePass; }

void CVizoSVG::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    CVizoSVGViewBox::ReplaceHue(from, to, keepLightness);
    m_colorDefault.ReplaceHue(from, to, keepLightness);
}

void CVizoSVG::ReplaceColor(COLORREF from, COLORREF to) {
    CVizoSVGViewBox::ReplaceColor(from, to);
    // The top byte of either COLORREF is masked off so that it cannot prevent a match. Setting the
    // three channels one by one keeps the default colour's own alpha.
    if ((static_cast<COLORREF>(m_colorDefault) & 0xFFFFFF) == (from & 0xFFFFFF)) {
        const CVizoColor target(to, 1.0);
        m_colorDefault.red = target.red;
        m_colorDefault.green = target.green;
        m_colorDefault.blue = target.blue;
    }
}

void CVizoSVG::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGViewBox::CopyFrom(source);
    if (auto* s = dynamic_cast<const CVizoSVG*>(&source)) {
        m_defaultTextFormat = s->m_defaultTextFormat;
        m_dblExportScaleX = s->m_dblExportScaleX;
        m_dblExportScaleY = s->m_dblExportScaleY;
        m_colorDefault = s->m_colorDefault;
    }
}

namespace {

// Groups with rules, depth first, each before its children; rule-free subtrees are skipped.
void CollectStyleGroups(const CVizoSVGGroup& group, bool isRoot, std::vector<const CVizoSVGGroup*>& out) {
    // The root is entered whatever its flag says. Below it an unset m_bStylesBelow ends the walk
    // for the whole subtree, so a group given rules must have the flag set on itself and on the
    // groups above it.
    if (!isRoot && !group.m_bStylesBelow) return;
    if (!group.m_styles.empty()) out.push_back(&group);
    for (const CVizoSVGBase* child : group.m_children)
        if (auto* g = dynamic_cast<const CVizoSVGGroup*>(child)) CollectStyleGroups(*g, false, out);
}

}  // namespace

BOOL CVizoSVG::FindStyle(const CString& selector, CVizoSVGStyle& style) const {
    if (m_pParent) return CVizoSVGViewBox::FindStyle(selector, style);
    // The cached generation starts at -1 and the counter at 0, so the first look-up collects. The
    // list holds raw group pointers: whatever removes a listed group or changes which groups have
    // rules must raise m_nStyleGeneration.
    if (m_nCachedGeneration != m_nStyleGeneration) {
        m_styleGroups.clear();
        CollectStyleGroups(*this, true, m_styleGroups);
        m_nCachedGeneration = m_nStyleGeneration;
    }
    for (const CVizoSVGGroup* group : m_styleGroups) {
        auto it = group->m_styles.find(selector);
        if (it != group->m_styles.end()) {
            style = it->second;
            return TRUE;
        }
    }
    return FALSE;
}

void CVizoSVG::DropIdIndex() {
    m_bIdsValid = FALSE;
    m_ids.clear();
}

void CVizoSVG::RestartIdIndex() {
    m_ids.clear();
    // Set before indexing, because IndexIds does nothing while the index is invalid.
    m_bIdsValid = TRUE;
    m_bIdIndexed = FALSE;
    IndexIds(this, FALSE);
}

void CVizoSVG::IndexIds(CVizoSVGBase* element, BOOL withChildren) {
    if (!m_bIdsValid || element->m_bIdIndexed) return;
    element->m_bIdIndexed = TRUE;
    // emplace keeps an entry that is already there, so of two elements with the same id the one
    // indexed first wins; callers have to index in document order.
    if (!element->m_strId.IsEmpty()) m_ids.emplace(element->m_strId, element);
    if (!withChildren) return;
    if (auto* group = dynamic_cast<CVizoSVGGroup*>(element))
        for (CVizoSVGBase* child : group->m_children) IndexIds(child, TRUE);
}

namespace {

// A rebuild marks every attached element anew, indexed before or not.
void UnmarkIndexed(CVizoSVGBase* element) {
    element->m_bIdIndexed = FALSE;
    if (auto* group = dynamic_cast<CVizoSVGGroup*>(element))
        for (CVizoSVGBase* child : group->m_children) UnmarkIndexed(child);
}

}  // namespace

// With usable TRUE a null result is final: no such id. With usable FALSE it only means that the
// caller has to search the tree itself.
CVizoSVGBase* CVizoSVG::LookUpId(const CString& id, BOOL& usable) {
    usable = FALSE;
    if (m_pParent) return nullptr;
    if (!m_bIdsValid) {
        if (m_nReading > 0) return nullptr;
        UnmarkIndexed(this);
        m_ids.clear();
        m_bIdsValid = TRUE;
        IndexIds(this, TRUE);
    }
    usable = TRUE;
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

CVizoSVGBase* CVizoSVG::FindById(const CString& id) {
    // While content is read the index also holds elements not attached yet.
    if (!m_pParent && m_nReading == 0 && !id.IsEmpty()) {
        BOOL usable = FALSE;
        CVizoSVGBase* found = LookUpId(id, usable);
        if (usable) return found;
    }
    return CVizoSVGViewBox::FindById(id);
}

CVizoTextFormat& CVizoSVG::GetDefaultTextFormat() {
    if (m_defaultTextFormat.GetFontFamily().IsEmpty() || m_defaultTextFormat.GetFontSize() == 0) {
        // The toolkit's regular font: the UI face at 9 points (12 pixels at 96 DPI),
        // given as a negative height as a LOGFONT gives it.
        m_defaultTextFormat.Create(L"Segoe UI", -12.0f, 400, CVizoTextFormat::StyleNormal, L"en-US", 1.0);
        m_defaultTextFormat.SetTextAlignment(CVizoTextFormat::AlignLeading);
        m_defaultTextFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignBottom);
        m_defaultTextFormat.SetOption(1);
    }
    return m_defaultTextFormat;
}

// Copying from a fresh root restores the drawing state. CopyFrom does not carry the error log, the
// element count or the coverage flag, so these are cleared by hand, and the raised generation
// makes the next FindStyle drop its old group pointers.
void CVizoSVG::Reset() {
    const CVizoSVG fresh;
    CopyFrom(fresh);
    m_pParent = nullptr;
    m_bCoveragePass = FALSE;
    m_errorLog.clear();
    m_nElements = 0;
    m_bElementLimitLogged = FALSE;
    ++m_nStyleGeneration;
}

BOOL CVizoSVG::ReadFromBuffer(const void* bytes, size_t length) {
    Reset();
    CVizoXmlDocument doc;
    // SVG files may carry an internal DTD (entities for namespaces); the DOM
    // layer still never loads anything external.
    if (!doc.CheckCreated(0)) {
        m_errorLog.push_back(CString(L"CVizoSVGImage: XML parser is not available."));
        return FALSE;
    }
    doc.SetProperty(L"ProhibitDTD", CXmlVariant(false));
    doc.SetValidateOnParse(FALSE);
    doc.SetResolveExternals(FALSE);
    if (!doc.LoadFromBuffer(bytes, length)) {
        CString reason = doc.GetParseError().GetReason();
        m_errorLog.push_back(reason.IsEmpty() ? CString(L"CVizoSVGImage: The document is empty.") : reason);
        return FALSE;
    }
    CVizoXmlElement root = doc.GetDocumentElement();
    if (root.IsEmpty()) return FALSE;
    return ReadViewBox(root, TRUE);
}
