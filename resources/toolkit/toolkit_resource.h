// Resource ids of the toolkit's own module. Ids are fixed: stored layouts and
// the themes refer to them by number.
#pragma once

// ---- application and looks (foundation_app.rc) ----
#define IDS_VIZO_INTERNAL_ERROR 16008
#define IDS_VIZO_CANT_COPY_BITMAP 16010
// Look names, "description\nmenu label", looks 0-15 then 19-35.
#define IDS_VIZO_VISUAL_THEME_FIRST 17348
#define IDS_VIZO_VISUAL_THEME_LAST 17380
