// Visual descriptions, headless: a generated diagram of labelled shapes and
// two-anchor connectors read (and built into a diagram container) beside
// libxml2 reading and freeing the same bytes, and beside the old read
// pattern that cut every element from the front of the list; the built
// container saved to a file; a tiles view of 1,000 tiles saved to and
// loaded from the registry. Medians and 95th percentiles in ms.
//
//   visual_xml [runs]     visual_xml --smoke
#include "BenchQuantile.h"

#include "VizoDiagramVisualContainer.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualCollector.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoDiagram.h"
#include "VizoVisualInfoLoader.h"
#include "VizoVisualXmlServicesImpl.h"
#include "VizoWinUITiles.h"
#include "VizoWinUITile.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {


// Times how a generated diagram document is read, built into a container and saved, and how a
// tiles view goes to the registry and back. DiagramDocument makes the text with the library's own
// ToTag; Utf8 turns it into the bytes that libxml2 parses, while the library reads the CString
// itself. main repeats this at a small and a large size and compares the two build medians to show
// how the cost grows. A timed load or save that reports failure ends the process here with exit
// code 2, so no row is printed for it.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "visual_xml: %s\n", what);
    std::exit(2);
}

std::vector<double> Time(int nRuns, const std::function<void()>& fn)
{
    return bench::TimeRuns(nRuns, fn);
}

void Row(const char* name, const std::vector<double>& ms, const char* target)
{
    // The 48 matches the width of the name column in the heading that main prints.
    bench::PrintQuantileRow(48, name, ms, target);
}

// n elements: half labelled shapes in a grid, half connectors joining
// neighbours by two anchors; the document as the writer formats it.
CString DiagramDocument(int nElements)
{
    CVizoVisualInfo info;
    // An odd count gives the extra element to the connectors. At least two elements are needed,
    // because the anchors below take a remainder by nShapes.
    const int nShapes = nElements / 2;
    for (int i = 0; i < nShapes; ++i) {
        auto* pShape = new CVizoVisualInfo::XElementDiagramShape;
        // A hundred shapes to a row, each 80 x 50 on a 120 x 80 pitch, so none overlap. Shape 250
        // lands at x = 50 * 120 = 6000 and y = 2 * 80 = 160.
        const LONG x = (i % 100) * 120, y = (i / 100) * 80;
        pShape->m_rect = RECT{x, y, x + 80, y + 50};
        // Shapes and connectors both count from 0; the second argument, FALSE here and TRUE for
        // connectors, keeps shape 5 apart from connector 5.
        pShape->m_idItem = CVizoVisualInfo::XDiagramID(i, FALSE);
        pShape->m_nShapeType = i % 10;
        pShape->m_brFill = CVizoBrush(CVizoColor(0.2, 0.4, 0.8, 1.0));
        pShape->m_brFillOutline = CVizoBrush(CVizoColor(0.0, 0.0, 0.0, 1.0));
        auto* pText = new CVizoVisualInfo::XDiagramTextData;
        pText->m_strText.Format(_T("Shape number %d"), i);
        pText->m_brText = CVizoBrush(CVizoColor(1.0, 1.0, 1.0, 1.0));
        pText->m_textFormat.Create(_T("Sans"), 10.0f);
        pShape->m_arDataObjects.push_back(pText);
        info.m_Container.m_arElements.push_back(pShape);
    }
    for (int i = 0; i < nElements - nShapes; ++i) {
        auto* pConnector = new CVizoVisualInfo::XElementDiagramConnector;
        pConnector->m_idItem = CVizoVisualInfo::XDiagramID(i, TRUE);
        pConnector->m_arrowFinish.m_nArrowType = 1;
        for (int k = 0; k < 2; ++k) {
            auto* pAnchor = new CVizoVisualInfo::XDiagramAnchorPoint;
            // Connector i joins shapes i and i + 1, and the remainder wraps the end round: with
            // 5,000 shapes, connector 4999 joins 4999 and 0, so each anchor names a shape that
            // exists.
            pAnchor->m_idObject = CVizoVisualInfo::XDiagramID((i + k) % nShapes, FALSE);
            pAnchor->m_nConnectionPort = k == 0 ? 4 : 3;
            pConnector->m_arAnchors.push_back(pAnchor);
        }
        info.m_Container.m_arElements.push_back(pConnector);
    }
    CString text = _T("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    info.ToTag(text);
    return text;
}

std::string Utf8(const CString& text)
{
    LPSTR lpsz = nullptr;
    // The converted text comes back in an array that this function must release with delete[]
    // after copying it. The returned count sets the length of the copy.
    const int n = CVizoTagManager::ConvertToUTF8(text, lpsz, text.GetLength());
    std::string bytes(lpsz != nullptr ? lpsz : "", static_cast<size_t>(n));
    delete[] lpsz;
    return bytes;
}

// The read before list items were taken behind a moving mark: every
// "ELEMENT" cut from the front of the list, then its tags.
int OldReadPattern(const CString& text)
{
    CVizoTagManager tm(text);
    CString strList;
    if (!tm.ExtractTag(_T("ELEMENTS"), strList))
        return 0;
    CVizoTagManager tmList(strList);
    int n = 0;
    CString strElement;
    // Runs until no ELEMENT tag is left. Each element is freed at the end of its pass, and only
    // those that could be created are counted.
    while (tmList.ExtractTag(_T("ELEMENT"), strElement)) {
        std::unique_ptr<CVizoVisualInfo::XElement> p(CVizoVisualInfo::XElement::CreateFromTag(strElement));
        n += p != nullptr;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    // Seven runs by default, one for a smoke run; a smaller or unreadable count becomes 1.
    const int nRuns = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 7);
    VIZOToolkitStartUp();
    VIZORegisterVisualXmlServices();
    xmlInitParser();

    const int nBig = smoke ? 200 : 10000;
    const int nCut = smoke ? 20 : 1000;
    std::printf("visual_xml: %d runs; median and 95th percentile in ms\n", nRuns);
    std::printf("%-48s %9s %9s   %s\n", "", "median", "p95", "target");

    std::vector<double> buildMedian;
    // The small size must come first: the growth figure after the loop takes buildMedian[0] as the
    // small one and buildMedian[1] as the large one.
    for (int n : {nCut, nBig}) {
        const CString text = DiagramDocument(n);
        const std::string bytes = Utf8(text);
        std::printf("-- %d elements, %.2f MB\n", n, static_cast<double>(bytes.size()) / 1e6);
        char label[96];

        // Freeing the document is timed too, to match the read below, whose info object is
        // destroyed inside its own timed call.
        const auto libxml = Time(nRuns, [&] {
            xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "d.xml", nullptr, 0);
            if (doc == nullptr)
                Fail("libxml2 refused the document");
            xmlFreeDoc(doc);
        });
        Row("libxml2 xmlReadMemory + xmlFreeDoc", libxml, "yardstick");

        const auto read = Time(nRuns, [&] {
            CVizoVisualInfo info;
            CVizoVisualInfoLoader loader(info);
            // The element count is checked as well, so a read that stops early cannot pass as a
            // fast one.
            if (!loader.LoadFromBuffer(text) || info.m_Container.m_arElements.size() != static_cast<size_t>(n))
                Fail("the document did not read");
        });
        std::snprintf(label, sizeof label, "read (%.2fx libxml2)",
                      bench::Quantile(read, 0.5) / std::max(1e-9, bench::Quantile(libxml, 0.5)));
        Row(label, read, "<= 3x libxml2");

        const auto build = Time(nRuns, [&] {
            CVizoDiagramVisualContainer container;
            if (!container.LoadFromXMLBuffer(text) || container.GetCount() != n)
                Fail("the container did not load");
        });
        Row("LoadFromXMLBuffer into a diagram container", build, "<= 1000 ms");
        buildMedian.push_back(bench::Quantile(build, 0.5));

        // Timed at the small size only; it serves as a reference and has no target.
        if (n == nCut) {
            const auto old = Time(nRuns, [&] { OldReadPattern(text); });
            Row("old pattern: elements cut from the list front", old, "reference");
        }

        if (n == nBig) {
            // Loaded once outside the timing, so the rows below measure only the way out to the
            // file.
            CVizoDiagramVisualContainer container;
            container.LoadFromXMLBuffer(text);
            const std::filesystem::path path = std::filesystem::temp_directory_path() / "visual_xml_bench.xml";
            const auto save = Time(nRuns, [&] {
                if (!container.SaveToXMLFile(CString(path.c_str())))
                    Fail("the container did not save");
            });
            Row("SaveToXMLFile", save, "<= 500 ms");
            // Collecting and writing are timed apart to show how the save divides between them. A
            // new info each run keeps elements from piling up.
            const auto collect = Time(nRuns, [&] {
                CVizoVisualInfo info;
                CVizoVisualCollector(info, CVizoVisualCollector::CollectAll).Collect(container);
            });
            Row("  of which: collect", collect, "part");
            // Collected once, untimed, so that the next row measures ToTag alone.
            CVizoVisualInfo collected;
            CVizoVisualCollector(collected, CVizoVisualCollector::CollectAll).Collect(container);
            const auto write = Time(nRuns, [&] {
                CString out;
                collected.ToTag(out);
            });
            Row("  of which: ToTag", write, "part");
            std::filesystem::remove(path);
        }
    }
    // The large document has ten times the elements of the small one, in a smoke run too (200 to
    // 20), so linear cost gives about 10 and quadratic cost about 100.
    std::printf("%-48s %9.2f             <= 12 (linear: 10)\n", "read and build, large / cut (medians)",
                buildMedian[1] / std::max(1e-9, buildMedian[0]));

    const int nTiles = smoke ? 50 : 1000;
    CVizoWinUITiles tiles;
    for (int i = 0; i < nTiles; ++i) {
        CString name;
        name.Format(_T("Tile %d"), i);
        auto* pTile = new CVizoWinUITile(name, i % 3, CVizoColor(1.0, 1.0, 1.0, 1.0), CVizoBrush(CVizoColor(0.1, 0.5, 0.2, 1.0)));
        pTile->SetHeader(_T("Header"));
        pTile->SetBadgeNumber(i);
        tiles.AddTile(pTile, i % 5);
    }
    std::printf("-- tiles view of %d tiles\n", nTiles);
    // Saving has to come before loading, which reads back the state stored under the same name and
    // number.
    const auto save = Time(nRuns, [&] {
        if (!tiles.SaveState(_T("VisualXmlBench"), 1))
            Fail("the tiles did not save");
    });
    Row("tiles SaveState", save, "<= 50 ms");
    const auto load = Time(nRuns, [&] {
        // The view still holds its tiles when it loads, so the size check also catches a load that
        // adds to them instead of replacing them.
        if (!tiles.LoadState(_T("VisualXmlBench"), 1) || tiles.GetTiles().size() != static_cast<size_t>(nTiles))
            Fail("the tiles did not load");
    });
    Row("tiles LoadState", load, "<= 50 ms");
    // Releases libxml2's global state, so it stands after the last use of the parser.
    xmlCleanupParser();
    return 0;
}
