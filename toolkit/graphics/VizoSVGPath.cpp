/*
 * Turns the text of a path attribute into CVizoComplexGeometry sub-paths and offers them as one
 * geometry for drawing, clipping and bounds. ReadPathAttribute splits the text into tokens, and
 * CPathReader walks them once while tracking the pen, the last control point and the data for
 * markers. The element owns the sub-paths. GetGeometry caches a group built from them, whereas
 * CreateGeometry builds a new one for its caller, so the cached group must be dropped whenever the
 * sub-paths change.
 */
#include "VizoSVGPath.h"
#include "VizoSVGShapes.h"
#include "VizoSVGValues.h"
#include "VizoXmlElement.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoSVGPath, CVizoSVGBase)

namespace {

BOOL IsCommandToken(const SVGTokenSpan& token) {
    const wchar_t c = token.text[0];
    return token.length == 1 && ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'));
}

// Reads path data into sub-paths. Every loop advances the token index, so the
// work is linear in the length of the data.
class CPathReader {
public:
    CPathReader(CSVGTokenSpans& tokens, std::vector<CVizoComplexGeometry*>& subPaths, CSVGErrorLog* log)
        : m_tokens(tokens), m_subPaths(subPaths), m_log(log) {}

    void Run();

    // Marker data: the first "M" point, where the outline first heads, and how it ends.
    bool m_bHasStart = false;
    bool m_bHasStartToward = false;
    CVizoPoint m_ptStart, m_ptStartToward, m_ptEndFrom, m_ptEnd;

private:
    BOOL Number(double& v) { return SVGReadNumberToken(m_tokens, m_i, v, FALSE); }
    // An arc flag is one digit and needs no separator ("a1 1 0 01.5.5" has
    // flags 0 and 1, then 1.5 and .5): a token that starts with 0 or 1 gives
    // its first character and keeps the rest for the next read.
    BOOL Flag(double& v) {
        if (m_i >= static_cast<int>(m_tokens.size())) return FALSE;
        SVGTokenSpan& token = m_tokens[static_cast<size_t>(m_i)];
        // The token is shortened in place and the index stays put, so the next read sees the rest.
        // From "01.5" the first flag takes 0, the second takes 1, and ".5" is left as the next
        // number. Requiring more than one character means the remainder is never empty.
        if (token.length > 1 && (token.text[0] == L'0' || token.text[0] == L'1')) {
            v = token.text[0] - L'0';
            ++token.text;
            --token.length;
            return TRUE;
        }
        return Number(v);
    }
    BOOL Point(CVizoPoint& p, const CVizoPoint& base, bool relative) {
        if (!SVGReadPointToken(m_tokens, m_i, p, FALSE)) return FALSE;
        if (relative) {
            p.x += base.x;
            p.y += base.y;
        }
        return TRUE;
    }
    // The item is the 1-based place of the argument within its command. For an arc, the radii are
    // 1, the rotation 2, the flags 3 and 4, and the end point 5.
    void Missing(wchar_t command, int item) {
        if (!m_log) return;
        CString message;
        message.Format(L"CVizoSVGPath::ReadPathAttribute[%d]: '%c' - cannot read point %d", m_i, command, item);
        m_log->push_back(message);
    }
    // The list owns the sub-path from here on and m_sub merely points at the current one. The
    // start set here is a placeholder until "M" or EnsureStart gives the real one.
    void NewSubPath() {
        m_sub = new CVizoComplexGeometry;
        m_sub->SetStart(CVizoPoint(-1, -1, 0));
        m_sub->SetClosed(FALSE);
        m_subPaths.push_back(m_sub);
    }
    // A segment after "Z" (or without any "M") starts where the pen is.
    void EnsureStart() {
        // In "M0 0 L5 0 Z L9 9" the second "L" finds a fresh sub-path and starts it at (0,0),
        // where "Z" put the pen.
        if (!m_sub->HasStartPoint()) m_sub->SetStart(m_p);
    }
    // The starting direction is fixed by the first segment after an "M", while the ending one is
    // overwritten by each segment, so the last one wins.
    void Reached(const CVizoPoint& from, const CVizoPoint& toward, const CVizoPoint& end) {
        if (m_bHasStart && !m_bHasStartToward) {
            m_ptStartToward = toward;
            m_bHasStartToward = true;
        }
        m_ptEndFrom = from;
        m_ptEnd = end;
    }
    void LineTo(const CVizoPoint& pt) {
        EnsureStart();
        m_sub->AddLine(pt);
        Reached(m_p, pt, pt);
        // With the control point on the pen, a following "S" or "T" mirrors it onto the pen itself
        // and so begins without a bend.
        m_p = m_c = pt;
    }
    // The last parameter is what a following smooth command mirrors. It is separate from c2
    // because a quadratic curve must remember its own control point, not the converted one.
    void CubicTo(const CVizoPoint& c1, const CVizoPoint& c2, const CVizoPoint& end, const CVizoPoint& lastControl) {
        EnsureStart();
        m_sub->AddBezier(c1, c2, end);
        Reached(c2, c1, end);
        m_p = end;
        m_c = lastControl;
    }
    // The base is read again for each pair after the pen has moved, so "l 1 1 1 1" from (0,0) goes
    // to (1,1) and then (2,2).
    void Lines(bool relative) {
        CVizoPoint pt;
        while (Point(pt, m_p, relative)) LineTo(pt);
    }

    CSVGTokenSpans& m_tokens;
    std::vector<CVizoComplexGeometry*>& m_subPaths;
    CSVGErrorLog* m_log;
    CVizoComplexGeometry* m_sub = nullptr;
    // Index of the next token to read.
    int m_i = 0;
    // The pen, and the control point that "S" and "T" mirror.
    CVizoPoint m_p, m_c;
    // Direction in degrees set by "B"; it stays in force until the next "B".
    double m_bearing = 0;
};

void CPathReader::Run() {
    // Opened before any token is read, so m_sub is valid whatever the data begins with.
    NewSubPath();
    const int n = static_cast<int>(m_tokens.size());
    wchar_t last = L'M';  // the last command letter as written
    bool previousWasClose = false;
    while (m_i < n) {
        const SVGTokenSpan& token = m_tokens[static_cast<size_t>(m_i)];
        if (!IsCommandToken(token)) {
            const int before = m_i;
            // Extra pairs after an "M" arrive here too, since that case reads only one point: "m 1
            // 1 2 2" from (0,0) starts at (1,1) and draws a line to (3,3).
            Lines(last >= L'a' && last <= L'z');  // numbers where a command belongs
            if (m_i == before) ++m_i;           // a lone coordinate: skip it
            continue;
        }
        const wchar_t cmd = token.text[0];
        const bool first = (m_i == 0);
        ++m_i;
        const bool rel = cmd >= L'a' && cmd <= L'z';
        const wchar_t upper = rel ? static_cast<wchar_t>(cmd - L'a' + L'A') : cmd;
        bool isClose = false;
        switch (upper) {
        case L'M': {
            // A leading "M" uses the sub-path opened above, and one right after "Z" uses the one
            // opened there. A new one here would leave an empty sub-path behind.
            if (!first && !previousWasClose) NewSubPath();
            CVizoPoint pt;
            if (!Point(pt, m_p, rel)) break;
            m_p = m_c = pt;
            m_sub->SetStart(pt);
            if (!m_bHasStart) {
                m_bHasStart = true;
                m_ptStart = pt;
            }
            // Until a segment follows, the end coincides with its own origin and gives no
            // direction.
            m_ptEndFrom = m_ptEnd = pt;
            break;
        }
        case L'L':
            Lines(rel);
            break;
        case L'H':
        case L'V': {
            double v;
            while (Number(v)) {
                CVizoPoint pt = m_p;
                if (upper == L'H') pt.x = rel ? m_p.x + v : v;
                else pt.y = rel ? m_p.y + v : v;
                if (m_bearing != 0) {
                    // Same distance from the last point, in the bearing's direction (clockwise from +x).
                    const double distance = std::hypot(pt.x - m_c.x, pt.y - m_c.y);
                    // With a bearing of 90 and "h 10" right after "M0 0", the distance is 10 and
                    // the line ends at (0,10).
                    const double a = m_bearing * 3.14159265358979323846 / 180.0;
                    pt = CVizoPoint(m_c.x + distance * std::cos(a), m_c.y + distance * std::sin(a));
                }
                LineTo(pt);
            }
            break;
        }
        case L'C': {
            CVizoPoint c1, c2, end;
            // All three points are relative to the same pen, because CubicTo moves it only once
            // the curve is complete.
            while (Point(c1, m_p, rel)) {
                if (!Point(c2, m_p, rel)) { Missing(cmd, 2); break; }
                if (!Point(end, m_p, rel)) { Missing(cmd, 3); break; }
                CubicTo(c1, c2, end, c2);
            }
            break;
        }
        case L'S': {
            CVizoPoint c2, end;
            while (Point(c2, m_p, rel)) {
                if (!Point(end, m_p, rel)) { Missing(cmd, 2); break; }
                // Mirrors the last control point through the pen: pen (10,0) and control (8,4)
                // give (12,-4).
                const CVizoPoint c1(2 * m_p.x - m_c.x, 2 * m_p.y - m_c.y);
                CubicTo(c1, c2, end, c2);
            }
            break;
        }
        case L'Q':
        case L'T': {
            CVizoPoint q, end;
            while (true) {
                if (upper == L'Q') {
                    if (!Point(q, m_p, rel)) break;
                    if (!Point(end, m_p, rel)) { Missing(cmd, 2); break; }
                } else {
                    // Computed anew in each round, so a run of "T" points mirrors each implied
                    // control point in turn.
                    q = CVizoPoint(2 * m_p.x - m_c.x, 2 * m_p.y - m_c.y);
                    if (!Point(end, m_p, rel)) break;
                }
                // The quadratic curve as a cubic one.
                const CVizoPoint c1(m_p.x + 2.0 / 3.0 * (q.x - m_p.x), m_p.y + 2.0 / 3.0 * (q.y - m_p.y));
                // From (0,0) with q (3,3) and end (6,0), the cubic control points are (2,2) and
                // (4,2).
                const CVizoPoint c2(end.x + 2.0 / 3.0 * (q.x - end.x), end.y + 2.0 / 3.0 * (q.y - end.y));
                CubicTo(c1, c2, end, q);
            }
            break;
        }
        case L'A': {
            CVizoPoint radii, end;
            double rotation, large, sweep;
            // Radii are lengths, so they are read without a base even for the lowercase command.
            while (SVGReadPointToken(m_tokens, m_i, radii, FALSE)) {
                if (!Number(rotation)) { Missing(cmd, 2); break; }
                if (!Flag(large)) { Missing(cmd, 3); break; }
                if (!Flag(sweep)) { Missing(cmd, 4); break; }
                if (!Point(end, m_p, rel)) { Missing(cmd, 5); break; }
                // Arcs go straight to the geometry instead of through LineTo or CubicTo, so the
                // start has to be ensured here.
                EnsureStart();
                // AddArc takes the sweep flag before the large-arc flag, the reverse of their
                // order in the data.
                m_sub->AddArc(end, radii.x, radii.y, sweep != 0, large != 0, rotation);
                // For markers an arc counts as its chord, at both ends.
                Reached(m_p, end, end);
                m_p = m_c = end;
            }
            break;
        }
        case L'B': {
            double v = 0;
            // Lowercase turns further from the current bearing: "B 30 b 15" gives 45. Without a
            // number the bearing returns to 0.
            if (Number(v)) m_bearing = rel ? m_bearing + v : v;
            else m_bearing = 0;
            break;
        }
        case L'Z': {
            isClose = true;
            m_sub->SetClosed(TRUE);
            if (m_sub->HasStartPoint()) m_p = m_c = m_sub->GetStart();
            // A "Z" that ends the data opens nothing, so no empty sub-path is left at the end.
            if (n - m_i >= 2) NewSubPath();
            break;
        }
        default: {
            if (m_log) {
                CString message;
                message.Format(L"CVizoSVGImage: Unsupported command: %c", cmd);
                m_log->push_back(message);
            }
            break;
        }
        }
        last = cmd;
        previousWasClose = isClose;
    }
}

}  // namespace

CVizoSVGPath::CVizoSVGPath(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGBase(parent, element, L"path") {
    // The result is not needed: without data the list stays empty, GetGeometry returns null and
    // nothing is drawn.
    ReadPathAttribute(element, L"d", m_subPaths, parent ? parent->GetErrorLog() : nullptr);
}

CVizoSVGPath::~CVizoSVGPath() { ClearSubPaths(); }

void CVizoSVGPath::ClearSubPaths() {
    // The cached group goes first, because it was built from the sub-paths deleted next.
    m_pGeometry.reset();
    for (CVizoComplexGeometry* g : m_subPaths) delete g;
    m_subPaths.clear();
}

BOOL CVizoSVGPath::ReadPathAttribute(CVizoXmlElement& element, LPCWSTR name, std::vector<CVizoComplexGeometry*>& subPaths,
                                     CSVGErrorLog* log) {
    // The element's own list also has a cached geometry to drop; another list has only its
    // entries, which must have come from new.
    if (&subPaths == &m_subPaths) ClearSubPaths();
    else {
        for (CVizoComplexGeometry* g : subPaths) delete g;
        subPaths.clear();
    }
    const CString data = SVGGetAttributeString(element, name);
    // The old sub-paths are already gone at this point, so a missing attribute leaves the list
    // empty.
    if (data.IsEmpty()) return FALSE;
    CSVGTokenSpans tokens;
    SVGSplitNumbers(data.GetString(), data.GetLength(), L",", tokens);
    CPathReader reader(tokens, subPaths, log);
    reader.Run();
    // Marker points are worked out only while reading, and only when a marker id is set and an "M"
    // gave a start. Without a segment, the start also serves as the point it heads to.
    if ((!m_strMarkerStartId.IsEmpty() || !m_strMarkerEndId.IsEmpty()) && reader.m_bHasStart)
        SetMarkerData(reader.m_ptStart, reader.m_bHasStartToward ? reader.m_ptStartToward : reader.m_ptStart, reader.m_ptEndFrom,
                      reader.m_ptEnd);
    return TRUE;
}

// The element keeps ownership of the result, which is null when there are no sub-paths.
CVizoGeometry* CVizoSVGPath::GetGeometry() {
    if (!m_pGeometry && !m_subPaths.empty()) {
        // Built once, with the fill rule in force at that time.
        const BOOL winding = GetFillRule();
        m_pGeometry = std::make_unique<CVizoGeometryGroup>();
        m_pGeometry->SetWinding(winding);
        for (CVizoComplexGeometry* g : m_subPaths) {
            g->SetWinding(winding);
            m_pGeometry->AddGeometry(g);
        }
    }
    return m_pGeometry.get();
}

// The caller owns the new group. It takes the fill rule of this moment, not the one stored in the
// cached group.
CVizoGeometry* CVizoSVGPath::CreateGeometry() {
    if (m_subPaths.empty()) return nullptr;
    const BOOL winding = GetFillRule();
    auto* group = new CVizoGeometryGroup;
    group->SetWinding(winding);
    for (CVizoComplexGeometry* g : m_subPaths) {
        // The sub-paths are shared, so this changes their winding for the cached group as well.
        g->SetWinding(winding);
        group->AddGeometry(g);
    }
    return group;
}

CVizoRect CVizoSVGPath::GetBoundingRect() {
    // A null rectangle means not yet computed. Asking for the bounds also builds the cached
    // geometry, which fixes its fill rule.
    if (m_rectBounds.IsRectNull()) m_rectBounds = SVGOutlineBounds(GetGeometry());
    return m_rectBounds;
}

void CVizoSVGPath::CopyFrom(const CVizoSVGBase& source) {
    // Without this check, clearing the sub-paths below would destroy the source before it is
    // copied.
    if (this == &source) return;
    CVizoSVGBase::CopyFrom(source);
    auto* s = dynamic_cast<const CVizoSVGPath*>(&source);
    // From another element type only the base part is taken, and the own sub-paths stay.
    if (!s) return;
    ClearSubPaths();
    for (const CVizoComplexGeometry* g : s->m_subPaths) {
        // Each sub-path is duplicated because both elements delete theirs. The group is not copied
        // and gets built on the next GetGeometry.
        auto* copy = new CVizoComplexGeometry;
        copy->CopyFrom(*g);
        m_subPaths.push_back(copy);
    }
    m_rectBounds = s->m_rectBounds;
}
