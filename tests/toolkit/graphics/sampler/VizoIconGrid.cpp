/*
 * Renders SVG icons from a folder to bitmaps once and draws them in a fixed grid. The constructor
 * fills the images and their bitmaps in step, Draw only reads them, and the destructor frees both.
 */
#include "VizoIconGrid.h"

#include "VizoGraphicsManager.h"
#include "VizoImage.h"

#include "WinGdi.h"

#include <algorithm>
#include <filesystem>

#include "VizoSVGImage.h"

namespace vizo_sampler {

CIconGrid::CIconGrid(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code a missing folder gives an empty grid instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".svg")
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the selection repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Counts loaded icons, so an unreadable file costs no cell.
        if (GetCount() == kIconColumns * kIconRows)
            break;
        CVizoSVGImage svg;
        if (!svg.LoadFromFile(CString(file.wstring().c_str())))
            continue;
        HBITMAP hbm = svg.ExportToBitmap(CSize(kIconSize, kIconSize), static_cast<COLORREF>(-1), TRUE, FALSE);
        if (!hbm)
            continue;
        m_bitmaps.push_back(hbm);
        m_images.push_back(std::make_unique<CVizoImage>(hbm, FALSE));
    }
}

CIconGrid::~CIconGrid()
{
    // The images go before the bitmaps they show.
    m_images.clear();
    for (void* hbm : m_bitmaps)
        ::DeleteObject(static_cast<HBITMAP>(hbm));
}

void CIconGrid::Draw(CVizoGraphicsManager& gm, double x, double y)
{
    for (int i = 0; i < GetCount(); ++i) {
        const double left = x + (i % kIconColumns) * (kIconSize + 4);
        const double top = y + (i / kIconColumns) * (kIconSize + 4);
        gm.DrawImage(*m_images[i], CVizoPoint(left, top), CVizoSize(kIconSize, kIconSize));
    }
}

} // namespace vizo_sampler
