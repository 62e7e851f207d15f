// A grid of SVG icons from a folder, rendered once through the SVG image and
// drawn as images through any graphics manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CVizoGraphicsManager;
class CVizoImage;

namespace vizo_sampler {

constexpr int kIconSize = 48;
constexpr int kIconColumns = 12;
constexpr int kIconRows = 2;
constexpr int kIconGridHeight = kIconRows * (kIconSize + 4);

class CIconGrid {
public:
    // The first kIconColumns x kIconRows ".svg" files of the folder, by name.
    explicit CIconGrid(const std::string& folder);
    ~CIconGrid();
    CIconGrid(const CIconGrid&) = delete;
    CIconGrid& operator=(const CIconGrid&) = delete;

    int GetCount() const { return static_cast<int>(m_images.size()); }
    void Draw(CVizoGraphicsManager& gm, double x, double y);

private:
    std::vector<std::unique_ptr<CVizoImage>> m_images;
    std::vector<void*> m_bitmaps; // HBITMAPs the images show
};

} // namespace vizo_sampler
