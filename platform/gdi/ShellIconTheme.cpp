/*
 * Finds an icon file for a list of icon names and a pixel size in the desktop's icon themes, and
 * turns such a file into an HICON. A look-up first builds a chain of themes from the user's
 * settings and the data folders, then searches the chain for each name in turn and remembers the
 * answer, misses included. Loading is a separate step that needs no theme state: PNG and SVG files
 * are both drawn onto a cairo surface of the asked size, and one routine converts that surface to
 * an icon. The theme state is shared by the whole process behind one mutex, which the two entry
 * points that use it take; the helpers below them expect it held.
 */
#include "ShellIconTheme.h"

#include "OnDemandLibrary.h"
#include "WinGdi.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

// Icon files are small; a larger file or image is not an icon we draw.
constexpr off_t kMaxIconFileBytes = 1 << 20;
// Compared with the PNG header before the pixel buffer is allocated, so a small file that unpacks
// to a huge image costs at most 1024 x 1024 x 4 bytes, 4 MB, for that buffer.
constexpr png_uint_32 kMaxIconSide = 1024;
// Themes inherit in a chain; a loop in the Inherits keys must end.
constexpr int kMaxThemeDepth = 16;

// One icon folder of a theme, as its section in index.theme describes it. A missing or
// unrecognised Type leaves Threshold, so such a folder serves its size plus or minus 2 by default.
struct CThemeDir {
    std::string name;
    int size = 0, minSize = 0, maxSize = 0, threshold = 2, scale = 1;
    enum { Fixed, Scalable, Threshold } type = Threshold;
};

// An entry with no roots is a theme that was looked for and not found; it stays in the map so the
// disk is not searched for it again.
struct CTheme {
    std::vector<std::string> parents;
    std::vector<CThemeDir> dirs;
    std::vector<std::string> roots; // "<base>/<theme>" folders that exist
};

// Everything here is derived from the environment and the disk, and is valid only while bLoaded is
// set. The order of bases and chain is the search priority.
struct CThemeState {
    std::mutex lock;
    bool bLoaded = false;
    std::vector<std::string> bases;
    std::vector<std::string> chain; // theme names in lookup order, hicolor last
    std::map<std::string, CTheme> themes;
    std::map<std::string, std::string> found; // "size|name,name" -> file
};

// Allocated once and not destroyed, so a look-up during process exit still finds a live mutex.
CThemeState& State()
{
    static auto* state = new CThemeState;
    return *state;
}

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string HomeDir()
{
    std::string home = Env("HOME");
    return home.empty() ? "/" : home;
}

// stat follows symbolic links, so an icon that is a link to another file counts as a file; a
// dangling link does not.
bool IsFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Removing the carriage return lets files with CRLF line ends parse like the others.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty items are dropped, so callers may read an item's first character without a check: "a,,b,"
// gives "a" and "b".
std::vector<std::string> SplitList(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep))
        if (!(item = Trim(item)).empty())
            out.push_back(item);
    return out;
}

// Sections of a key file: [section] -> key -> value.
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;

// A missing or oversized file gives an empty map, which callers treat like a file without the
// section they want. Keys before the first header go under the empty section name, and a repeated
// key keeps its last value.
KeyFile ReadKeyFile(const std::string& path)
{
    KeyFile kf;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size > kMaxIconFileBytes)
        return kf;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // Split at the first '=' only, so a value may itself contain one.
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            kf[section][Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    return kf;
}

// Falls back for a missing key, text without leading digits, a negative number or one above 4096;
// the cap keeps the size arithmetic far from overflow. Text after the digits is ignored, so "48px"
// reads as 48.
int ToInt(const std::map<std::string, std::string>& keys, const char* key, int fallback)
{
    auto it = keys.find(key);
    if (it == keys.end())
        return fallback;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    return end != it->second.c_str() && v >= 0 && v <= 4096 ? static_cast<int>(v) : fallback;
}

// The theme's index from the first base folder that has one.
void LoadTheme(CThemeState& s, const std::string& name)
{
    if (s.themes.count(name))
        return;
    // The entry is made before anything is read, so a theme that turns out not to exist is also
    // looked for only once.
    CTheme& theme = s.themes[name];
    bool bIndex = false;
    for (const std::string& base : s.bases) {
        const std::string root = base + "/" + name;
        if (!IsDir(root))
            continue;
        // Every base folder holding this theme is kept, even without an index of its own: a user's
        // folder may add icons to a theme whose index lies in a system folder.
        theme.roots.push_back(root);
        if (bIndex || !IsFile(root + "/index.theme"))
            continue;
        bIndex = true;
        const KeyFile kf = ReadKeyFile(root + "/index.theme");
        auto main = kf.find("Icon Theme");
        if (main == kf.end())
            continue;
        auto inherits = main->second.find("Inherits");
        if (inherits != main->second.end())
            theme.parents = SplitList(inherits->second, ',');
        auto dirs = main->second.find("Directories");
        if (dirs == main->second.end())
            continue;
        for (const std::string& d : SplitList(dirs->second, ',')) {
            auto section = kf.find(d);
            if (section == kf.end())
                continue;
            CThemeDir dir;
            dir.name = d;
            dir.size = ToInt(section->second, "Size", 0);
            dir.scale = ToInt(section->second, "Scale", 1);
            // Read after Size because Size is the default for both limits: a Scalable folder of
            // size 48 without them matches 48 alone.
            dir.minSize = ToInt(section->second, "MinSize", dir.size);
            dir.maxSize = ToInt(section->second, "MaxSize", dir.size);
            dir.threshold = ToInt(section->second, "Threshold", 2);
            auto type = section->second.find("Type");
            if (type != section->second.end())
                dir.type = type->second == "Fixed" ? CThemeDir::Fixed : type->second == "Scalable" ? CThemeDir::Scalable : CThemeDir::Threshold;
            // Without a usable Size the folder could not be matched or ranked, so it is left out.
            if (dir.size > 0)
                theme.dirs.push_back(dir);
        }
    }
    if (!bIndex)
        theme.roots.clear(); // a folder without an index is no theme
}

// Adds the theme, then each parent with its own ancestors before the next parent: if A inherits B
// and C, and B inherits D, the order is A, B, D, C. The seen set ends loops and keeps a shared
// parent at its first place. hicolor is skipped because EnsureLoaded puts it last.
void AddChain(CThemeState& s, const std::string& name, int depth, std::set<std::string>& seen)
{
    if (depth > kMaxThemeDepth || name == "hicolor" || !seen.insert(name).second)
        return;
    LoadTheme(s, name);
    if (s.themes[name].roots.empty())
        return;
    // The loop below runs over a map entry while the recursion adds others; std::map leaves
    // existing entries in place, so the reference holds. A vector or hash table of themes would
    // need another look here.
    s.chain.push_back(name);
    for (const std::string& parent : s.themes[name].parents)
        AddChain(s, parent, depth + 1, seen);
}

// The GTK 3 settings are asked before the GTK 4 ones. The name becomes part of a path, so one with
// a slash, "." or ".." is passed over; an empty result means no theme is configured.
std::string ConfiguredTheme()
{
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = HomeDir() + "/.config";
    for (const char* file : {"/gtk-3.0/settings.ini", "/gtk-4.0/settings.ini"}) {
        const KeyFile kf = ReadKeyFile(config + file);
        auto settings = kf.find("Settings");
        if (settings == kf.end())
            continue;
        auto name = settings->second.find("gtk-icon-theme-name");
        if (name != settings->second.end() && !name->second.empty() && name->second.find('/') == std::string::npos &&
            name->second != "." && name->second != "..")
            return name->second;
    }
    return {};
}

// Runs once until the next reset. The bases must be complete before the first AddChain, since
// LoadTheme searches them and remembers what it finds.
void EnsureLoaded(CThemeState& s)
{
    if (s.bLoaded)
        return;
    s.bLoaded = true;
    s.bases.push_back(HomeDir() + "/.icons");
    std::string dataHome = Env("XDG_DATA_HOME");
    // A relative path would depend on the working directory, so the default is taken instead.
    if (dataHome.empty() || dataHome[0] != '/')
        dataHome = HomeDir() + "/.local/share";
    s.bases.push_back(dataHome + "/icons");
    std::string dataDirs = Env("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    for (const std::string& d : SplitList(dataDirs, ':'))
        if (d[0] == '/')
            s.bases.push_back(d + "/icons");
    std::set<std::string> seen;
    const std::string configured = ConfiguredTheme();
    if (!configured.empty())
        AddChain(s, configured, 0, seen);
    // Reached when no theme is configured, and also when the configured one is not installed or
    // has no index.
    if (s.chain.empty())
        AddChain(s, "Adwaita", 0, seen);
    LoadTheme(s, "hicolor");
    if (!s.themes["hicolor"].roots.empty())
        s.chain.push_back("hicolor");
}

// With Size 48 and Threshold 2, a Threshold folder matches 46 to 50; a Fixed one matches 48 only.
bool DirMatchesSize(const CThemeDir& d, int size)
{
    switch (d.type) {
    case CThemeDir::Fixed: return d.size == size;
    case CThemeDir::Scalable: return d.minSize <= size && size <= d.maxSize;
    default: return d.size - d.threshold <= size && size <= d.size + d.threshold;
    }
}

// How far a folder is from the asked size, 0 inside its range. A Scalable folder from 16 to 64 is
// 32 away from 96 and 8 away from 8.
int DirSizeDistance(const CThemeDir& d, int size)
{
    switch (d.type) {
    case CThemeDir::Fixed: return std::abs(d.size - size);
    case CThemeDir::Scalable: return size < d.minSize ? d.minSize - size : size > d.maxSize ? size - d.maxSize : 0;
    default:
        return size < d.size - d.threshold ? d.minSize - size : size > d.size + d.threshold ? size - d.maxSize : 0;
    }
}

// LookupIcon of the specification: an exact size first, else the closest.
std::string LookupInTheme(const CTheme& theme, const std::string& name, int size)
{
    static const char* const kExtensions[] = {".png", ".svg"};
    // Folders of another scale are skipped in both passes, since their pictures are meant for
    // high-density screens. Within a folder the earlier base wins, and .png goes before .svg.
    for (const CThemeDir& d : theme.dirs) {
        if (d.scale != 1 || !DirMatchesSize(d, size))
            continue;
        for (const std::string& root : theme.roots)
            for (const char* ext : kExtensions)
                if (const std::string f = root + "/" + d.name + "/" + name + ext; IsFile(f))
                    return f;
    }
    std::string best;
    int bestDistance = INT_MAX;
    for (const CThemeDir& d : theme.dirs) {
        if (d.scale != 1)
            continue;
        const int distance = DirSizeDistance(d, size);
        // The strict comparison keeps the folder listed first when two are equally near, and
        // spares the file checks for folders that cannot win.
        if (distance >= bestDistance)
            continue;
        for (const std::string& root : theme.roots)
            for (const char* ext : kExtensions)
                if (const std::string f = root + "/" + d.name + "/" + name + ext; IsFile(f) && distance < bestDistance) {
                    // Once a file is taken, its distance equals the best one, so the remaining
                    // roots and extensions of this folder cannot replace it.
                    best = f;
                    bestDistance = distance;
                }
    }
    return best;
}

// Names are joined into paths, so one that could lead out of the icon folder is refused.
bool ValidIconName(const std::string& name)
{
    return !name.empty() && name.size() < 256 && name.find('/') == std::string::npos && name != "." && name != "..";
}

// Straight-alpha pixels of a cairo surface (premultiplied) into an icon.
HICON IconFromSurface(cairo_surface_t* surface, int cx, int cy)
{
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, the row order of cairo, so rows are copied
    // without flipping.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    bool anyAlpha = false;
    for (int y = 0; y < cy; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < cx; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint32_t v = 0;
            if (a) {
                anyAlpha = true;
                // Divides the alpha back out, rounded: alpha 128 with stored colour 64 gives (64 *
                // 255 + 64) / 128 = 128. The limit of 255 keeps a colour larger than its alpha
                // from spilling into the next channel.
                auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                v = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            out[static_cast<size_t>(y) * cx + x] = v;
        }
    }
    HICON icon = anyAlpha ? PlatformCreateIconFromBitmap(bitmap) : nullptr; // all clear: nothing to show
    DeleteObject(bitmap);
    return icon;
}

// Reads the header, checks the size, then decodes to straight alpha and premultiplies for cairo,
// which does the scaling. Width and height scale separately, so a picture that is not square is
// stretched to fill cx by cy.
HICON LoadPng(const std::string& file, int cx, int cy)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide || image.height > kMaxIconSide) {
        png_image_free(&image);
        return nullptr;
    }
    // BGRA bytes read as a little-endian 32-bit word are 0xAARRGGBB, the layout the shifts below
    // and cairo's ARGB32 use.
    image.format = PNG_FORMAT_BGRA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int stride = cairo_image_surface_get_stride(src);
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    const bool bOk = png_image_finish_read(&image, nullptr, px.data(), w * 4, nullptr) != 0;
    if (!bOk) {
        png_image_free(&image);
        cairo_surface_destroy(src);
        return nullptr;
    }
    unsigned char* data = cairo_image_surface_get_data(src);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[static_cast<size_t>(y) * w + x];
            const std::uint32_t a = p >> 24;
            // The inverse of the division in IconFromSurface: colour 128 at alpha 128 becomes (128
            // * 128 + 127) / 255 = 64.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
                (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
        }
    // Tells cairo the pixels were changed behind its back; without it, it may draw from stale
    // contents.
    cairo_surface_mark_dirty(src);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(dst);
    cairo_scale(cr, double(cx) / w, double(cy) / h);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    HICON icon = IconFromSurface(dst, cx, cy);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return icon;
}

// librsvg is loaded with the first SVG icon drawn: linked, it and what it
// brings along (the pixbuf loaders, cairo's GObject types) were nearly 2 MB
// of every run, most of which never draws a desktop icon.
struct SVG_API {
    RsvgHandle* (*newFromFile)(const gchar*, GError**) = nullptr;
    gboolean (*renderDocument)(RsvgHandle*, cairo_t*, const RsvgRectangle*, GError**) = nullptr;
};

// The static is initialised once, also with several threads, and a failure is remembered too: both
// pointers then stay null and the library is not tried again. Testing renderDocument is enough
// because the table is filled completely or not at all.
const SVG_API* Svg()
{
    static const SVG_API api = [] {
        SVG_API a;
        void* lib = PlatformLoadOnDemand("librsvg-2.so.2", "SVG library");
        if (lib == nullptr || !PlatformBindFunction(lib, "rsvg_handle_new_from_file", a.newFromFile) ||
            !PlatformBindFunction(lib, "rsvg_handle_render_document", a.renderDocument))
            return SVG_API{};
        return a;
    }();
    return api.renderDocument != nullptr ? &api : nullptr;
}

HICON LoadSvg(const std::string& file, int cx, int cy)
{
    const SVG_API* svg = Svg();
    if (svg == nullptr)
        return nullptr; // no icon, as for a file it cannot read
    GError* error = nullptr;
    RsvgHandle* handle = svg->newFromFile(file.c_str(), &error);
    if (!handle) {
        if (error)
            g_error_free(error);
        return nullptr;
    }
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(dst);
    // The document is fitted into the whole surface whatever size it declares, so it is drawn
    // sharp at the asked size instead of scaled as a bitmap.
    const RsvgRectangle viewport{0, 0, double(cx), double(cy)};
    const bool bOk = svg->renderDocument(handle, cr, &viewport, &error) != FALSE;
    if (error)
        g_error_free(error);
    cairo_destroy(cr);
    HICON icon = bOk && cairo_surface_status(dst) == CAIRO_STATUS_SUCCESS ? IconFromSurface(dst, cx, cy) : nullptr;
    cairo_surface_destroy(dst);
    g_object_unref(handle);
    return icon;
}

} // namespace

// Returns the file's path, or an empty string when no name has an icon. The lock is held through
// the disk search, so parallel callers wait. A theme's nearest size wins over an exact size in a
// later theme, because each theme answers fully before the next is asked.
std::string GdiFindThemeIcon(const std::vector<std::string>& names, int size)
{
    CThemeState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    EnsureLoaded(s);
    // The names are part of the key in their order, since the same names in another order may find
    // another file.
    std::string key = std::to_string(size) + "|";
    for (const std::string& n : names)
        key += n + ",";
    auto cached = s.found.find(key);
    if (cached != s.found.end())
        return cached->second;
    std::string file;
    // FindIcon: each name through the whole chain before the next name.
    for (const std::string& name : names) {
        if (!ValidIconName(name))
            continue;
        for (const std::string& theme : s.chain)
            if (!(file = LookupInTheme(s.themes[theme], name, size)).empty())
                break;
        if (!file.empty())
            break;
    }
    // Only when every name has failed in every theme, so a themed icon for a later name beats a
    // loose file for an earlier one.
    if (file.empty()) {
        // LookupFallbackIcon: loose files in the base folders.
        for (const std::string& name : names) {
            if (!ValidIconName(name))
                continue;
            for (std::string base : s.bases) {
                for (const char* ext : {".png", ".svg"})
                    if (IsFile(base + "/" + name + ext))
                        file = base + "/" + name + ext;
                if (!file.empty())
                    break;
            }
            if (file.empty())
                for (const char* ext : {".png", ".svg"})
                    if (IsFile(std::string("/usr/share/pixmaps/") + name + ext)) {
                        file = std::string("/usr/share/pixmaps/") + name + ext;
                        break;
                    }
            if (!file.empty())
                break;
        }
    }
    // An empty result is stored as well, so a type without an icon costs one search; an icon
    // installed later is seen only after a reset.
    s.found[key] = file;
    return file;
}

// Makes a new icon on each call and caches nothing; sharing is left to the caller. Null covers a
// size outside 1 to 256, a file that is gone, empty or over the size limit, one that cannot be
// decoded, and a fully transparent picture.
HICON GdiLoadThemeIcon(const std::string& file, int cx, int cy)
{
    if (file.empty() || cx <= 0 || cy <= 0 || cx > 256 || cy > 256)
        return nullptr;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0 || st.st_size > kMaxIconFileBytes)
        return nullptr;
    // The ending alone decides the decoder; whatever is not ".svg" is read as PNG.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0)
        return LoadSvg(file, cx, cy);
    return LoadPng(file, cx, cy);
}

// The next look-up reads the environment and settings afresh. The lists must be emptied along with
// the flag, because EnsureLoaded appends to them and LoadTheme skips themes it already knows.
// Icons already made are not touched.
void GdiResetThemeIcons()
{
    CThemeState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.bLoaded = false;
    s.bases.clear();
    s.chain.clear();
    s.themes.clear();
    s.found.clear();
}
