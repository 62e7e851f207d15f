// The image surface, Cairo context and Pango layout in the control's regular
// font that the plain Cairo paints beside the toolkit's painting draw into.
#pragma once

#include "AfxWin.h"
#include "Utf16.h"
#include "VizoGlobalData.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

inline std::string Utf8(const CString& s)
{
    return PlatformWideToUtf8(std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())));
}

struct CairoCanvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;

    CairoCanvas(int cx, int cy)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
        cr = cairo_create(surface);
        layout = pango_cairo_create_layout(cr);
        LOGFONTW lf{};
        ::GetObjectW(VIZOGetGlobalData().m_fontRegular.GetSafeHandle(), sizeof lf, &lf);
        const std::string desc = Utf8(CString(lf.lfFaceName)) + " " + std::to_string(std::abs(lf.lfHeight)) + "px";
        PangoFontDescription* font = pango_font_description_from_string(desc.c_str());
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
    }
    ~CairoCanvas()
    {
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // A line of text 2 pixels in from the rectangle's left and dy down from
    // its top, clipped to the rectangle.
    void ClippedText(const std::string& s, const RECT& r, int dy)
    {
        cairo_save(cr);
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
        pango_layout_set_text(layout, s.c_str(), -1);
        cairo_move_to(cr, r.left + 2, r.top + dy);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;
};

} // namespace bench
