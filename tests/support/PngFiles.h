// Reading and writing 32-bit BGRA pixels as PNG files, for the tests that
// compare renders with reference images.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

inline bool WriteBgraPng(const std::filesystem::path& path, int cx, int cy, const std::vector<std::uint32_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(cx);
    image.height = static_cast<png_uint_32>(cy);
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.string().c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

inline bool ReadBgraPng(const std::filesystem::path& path, int& cx, int& cy, std::vector<std::uint32_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    cx = static_cast<int>(image.width);
    cy = static_cast<int>(image.height);
    pixels.assign(static_cast<std::size_t>(cx) * cy, 0);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}
