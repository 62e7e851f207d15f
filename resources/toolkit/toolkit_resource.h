// Resource ids of the toolkit's own module. Ids are fixed: stored layouts and
// the themes refer to them by number.
#pragma once

// Icons, cursors and the message-box icon list (global data record and utilities).
#define IDC_VIZO_HAND 16919
#define IDI_VIZO_TOOL 16931
#define IDI_VIZO_LINK 17100
#define IDR_VIZO_MSGBOX_ICONS 17321
// The dialogs' info-tip glyph, one SVG picture.
#define IDR_VIZO_INFOTIP_SVG 17324
// The message box's dialog template.
#define IDD_VIZO_MSGBOX 17302
#define IDC_VIZO_SPLIT_HORZ 17331
#define IDC_VIZO_SPLIT_VERT 17332
// The grid's cursor over a place where a dragged column is hidden.
#define IDC_VIZO_GRID_HIDE_COLUMN 17063

// The standard menu glyphs (the menu glyph set): one SVG list and strips at
// 9, 11, 13 and 18 pixels, and a 4-bit low-colour strip of the first 36.
#define IDR_VIZO_MENU_IMAGES_SVG 17322
#define IDB_VIZO_MENU_IMAGES 17080
#define IDB_VIZO_MENU_IMAGES_125 17304
#define IDB_VIZO_MENU_IMAGES_150 17305
#define IDB_VIZO_MENU_IMAGES_200 17308
#define IDB_VIZO_MENU_IMAGES_LOW 16129

// ---- application and looks (foundation_app.rc) ----
#define IDS_VIZO_INTERNAL_ERROR 16008
#define IDS_VIZO_CANT_COPY_BITMAP 16010
// Look names, "description\nmenu label", looks 0-15 then 19-35.
#define IDS_VIZO_VISUAL_THEME_FIRST 17348
#define IDS_VIZO_VISUAL_THEME_LAST 17380
// The visual manager's images: the switch (on, off) and the explorer badges.
#define IDB_VIZO_SWITCH_ON 17325
#define IDB_VIZO_SWITCH_OFF 17326
#define IDB_VIZO_EXPLORER_BADGES 17327
// The edit button's glyphs and the calculator's key faces (controls_images.rc).
#define IDB_VIZO_EDIT_BUTTONS 17032
#define IDB_VIZO_EDIT_BUTTONS_HC 17049
#define IDB_VIZO_EDIT_BUTTON_THEMED 17323
#define IDB_VIZO_SEARCH_GLYPH 17136
#define IDB_VIZO_SEARCH_GLYPH_HC 17137
#define IDB_VIZO_CLEAR_GLYPH 17138
#define IDB_VIZO_CLEAR_GLYPH_HC 17139
#define IDB_VIZO_CALCULATOR_KEYS 17140
// The grid's header buttons (high-colour PNG, low-colour bitmap) and its
// default state icons (grid_images.rc).
#define IDB_VIZO_GRID_HEADER_BUTTONS 17298
#define IDB_VIZO_GRID_HEADER_BUTTONS_HC 17299
#define IDB_VIZO_GRID_STATE_ICONS 17303
// The column filter popup's dialog, its controls and texts (grid_dialogs.rc).
#define IDD_VIZO_GRID_FILTER_LIST 17295
#define IDC_VIZO_GRID_FILTER_SEARCH 17296
#define IDC_VIZO_GRID_FILTER_LIST 17297
#define IDS_VIZO_GRID_FILTER_SEARCH 17300
#define IDS_VIZO_GRID_FILTER_SELECT_ALL 17301
// Control bars (docking_bars.rc).
#define IDS_VIZO_BAR_FLOATING 17039
#define IDS_VIZO_BAR_DOCKING 17040
#define IDS_VIZO_BAR_AUTOHIDE 17041
#define IDS_VIZO_BAR_HIDE 17042
#define IDS_VIZO_BAR_TABBED_DOCUMENT 17088
// Docking panes (docking_panes.rc).
#define IDS_VIZO_CLOSEBAR 16032
#define IDS_VIZO_AUTOHIDEBAR 16033
#define IDS_VIZO_AUTOHIDE_ALL 16036
#define IDS_VIZO_MENU_BUTTON_TOOLTIP 17038
// Tab window buttons (docking_panes.rc).
#define IDS_VIZO_TAB_SCROLL_LEFT 16034
#define IDS_VIZO_TAB_SCROLL_RIGHT 16035
// Smart-docking markers and mini frames (docking_markers.rc).
// Marker images of the styles (left, right, top, bottom, centre):
// style 1 bitmaps, style 2 bitmaps, highlighted and background, style 3
// bitmaps and background, style 4 PNG images and background.
#define IDB_VIZO_SD_TOP 17033
#define IDB_VIZO_SD_BOTTOM 17034
#define IDB_VIZO_SD_LEFT 17035
#define IDB_VIZO_SD_MIDDLE 17036
#define IDB_VIZO_SD_RIGHT 17037
#define IDB_VIZO_SD2_TOP 17125
#define IDB_VIZO_SD2_BOTTOM 17126
#define IDB_VIZO_SD2_LEFT 17127
#define IDB_VIZO_SD2_MIDDLE 17128
#define IDB_VIZO_SD2_RIGHT 17129
#define IDB_VIZO_SD2_TOP_HOT 17130
#define IDB_VIZO_SD2_BOTTOM_HOT 17131
#define IDB_VIZO_SD2_LEFT_HOT 17132
#define IDB_VIZO_SD2_MIDDLE_HOT 17133
#define IDB_VIZO_SD2_RIGHT_HOT 17134
#define IDB_VIZO_SD2_BASE 17135
#define IDB_VIZO_SD3_TOP 17141
#define IDB_VIZO_SD3_BOTTOM 17142
#define IDB_VIZO_SD3_LEFT 17143
#define IDB_VIZO_SD3_MIDDLE 17144
#define IDB_VIZO_SD3_RIGHT 17145
#define IDB_VIZO_SD3_BASE 17146
#define IDB_VIZO_SD4_TOP 17288
#define IDB_VIZO_SD4_BOTTOM 17289
#define IDB_VIZO_SD4_LEFT 17290
#define IDB_VIZO_SD4_MIDDLE 17291
#define IDB_VIZO_SD4_RIGHT 17292
#define IDB_VIZO_SD4_BASE 17293
// The mini frame's caption-button tooltips.
#define IDS_VIZO_MINIFRAME_AUTOHIDE 17281
#define IDS_VIZO_MINIFRAME_CLOSE 17282
#define IDS_VIZO_MINIFRAME_TOOLBAR_OPTIONS 17283
#define IDS_VIZO_MINIFRAME_WINDOW_POSITION 17284
#define IDS_VIZO_MINIFRAME_MAXIMIZE 17285
#define IDS_VIZO_MINIFRAME_RESTORE 17286
// Toolbar buttons: the show-all item's tooltip and the chevron's text.
#define IDS_VIZO_SHOWALL_EXPAND 16025
#define IDS_VIZO_TOOLBAR_OPTIONS 17017
// Toolbars: customisation mode.
#define IDR_VIZO_TOOLBAR_CUSTOMIZE_MENU 16102
#define IDS_VIZO_TOOLBAR_UNTITLED 16104
#define IDS_VIZO_TOOLBAR_RESET_PROMPT 16111
#define ID_VIZO_TOOLBAR_RESET 16910
#define ID_VIZO_TOOLBAR_COPY_IMAGE 16911
#define ID_VIZO_TOOLBAR_DELETE 16912
#define ID_VIZO_TOOLBAR_APPEARANCE 16913
#define ID_VIZO_TOOLBAR_IMAGE 16914
#define ID_VIZO_TOOLBAR_TEXT 16915
#define ID_VIZO_TOOLBAR_IMAGE_AND_TEXT 16916
#define ID_VIZO_TOOLBAR_START_GROUP 16917
#define ID_VIZO_TOOLBAR_NEW_MENU 16918
// ---- drop-down lists, dialog popups and the alert's dialog (menus_dialogs.rc) ----
// The desktop alert's default message dialog.
#define IDD_VIZO_POPUP_DLG 17058
// Menu bars (toolbars_menubar.rc): the menu bar's window text.
#define IDS_VIZO_MENU_BAR 16006
// ---- the chevron's menu and its entries (toolbars_chevron.rc) ----
#define IDS_VIZO_TOOLBAR_RESET 16300
#define IDS_VIZO_ADD_REMOVE_BUTTONS 17018
#define IDS_VIZO_TOOLBAR_ONE_ROW 17027
#define IDS_VIZO_TOOLBAR_TWO_ROWS 17028
// The property sheet's glass wizard: the Back button's tooltip, and its
// arrow strips (disabled, normal, hot, pressed) at 25 and 32 pixels.
#define IDS_VIZO_SHEET_BACK 17020
#define IDB_VIZO_SHEET_BACK 17112
#define IDB_VIZO_SHEET_BACK_LARGE 17113
// ---- a popup menu's tear-off caption (toolbars_tearoff.rc) ----
#define IDS_VIZO_TEAROFF_TOOLTIP 16028
// ---- r6back: the application menu's recent files and the backstage recent page (ribbon_backstage.rc) ----
#define IDD_VIZO_RIBBON_BACKSTAGE_RECENT 17230
#define IDC_VIZO_RECENT_DOCS_LABEL 17231
#define IDC_VIZO_RECENT_PLACES_LABEL 17232
#define IDC_VIZO_RECENT_DOCS_LINE 17233
#define IDC_VIZO_RECENT_PLACES_LINE 17234
#define IDC_VIZO_RECENT_SEPARATOR 17235
#define IDC_VIZO_RECENT_DOCS_LIST 17236
#define IDC_VIZO_RECENT_PLACES_LIST 17237
#define IDS_VIZO_RIBBON_PIN_ITEM 17238
#define IDS_VIZO_RIBBON_UNPIN_ITEM 17239
// ---- end r6back ----
// ---- r3keys: the ribbon's context menus and its print preview category (ribbon_menus.rc) ----
#define IDS_VIZO_RIBBON_QAT_SHOW_BELOW 17081
#define IDS_VIZO_RIBBON_QAT_SHOW_ABOVE 17082
#define IDS_VIZO_RIBBON_QAT_ADD 17083
#define IDS_VIZO_RIBBON_QAT_REMOVE 17084
#define IDS_VIZO_RIBBON_QAT_CUSTOMIZE_MENU 17085
#define IDS_VIZO_RIBBON_MINIMIZE 17086
#define IDB_VIZO_RIBBON_PRINT_PREVIEW_LARGE 17089
#define IDB_VIZO_RIBBON_PRINT_PREVIEW_SMALL 17090
#define IDS_VIZO_RIBBON_PRINT_PREVIEW 17091
#define IDS_VIZO_RIBBON_PRINT_PREVIEW_PRINT 17092
#define IDS_VIZO_RIBBON_PRINT_PREVIEW_ZOOM 17093
#define IDS_VIZO_RIBBON_PRINT_PREVIEW_PREVIEW 17094
#define IDS_VIZO_RIBBON_CUSTOMIZE_QAT 17096
#define IDS_VIZO_RIBBON_QAT_MORE_COMMANDS 17097
#define IDS_VIZO_RIBBON_QAT_SHOW_BELOW_SHORT 17098
#define IDS_VIZO_RIBBON_QAT_SHOW_ABOVE_SHORT 17099
#define IDS_VIZO_RIBBON_QAT_ADD_GALLERY 17116
#define IDS_VIZO_RIBBON_CUSTOMIZE 17276
// ---- end r3keys ----

// ---- k40e: the backstage print page (ribbon_print.rc) ----
#define IDD_VIZO_RIBBON_BACKSTAGE_PRINT 17174
#define IDB_VIZO_PRINT_BUTTON 17149
#define IDB_VIZO_PRINT_COLLATE 17150
#define IDB_VIZO_PRINT_ORIENTATION 17152
#define IDB_VIZO_PRINT_PAGES 17153
#define IDB_VIZO_PRINT_PAPERS 17154
#define IDC_VIZO_PRINT_COLLATE 17155
#define IDC_VIZO_PRINT_COPIES 17156
#define IDC_VIZO_PRINT_COPIES_SPIN 17157
#define ID_VIZO_PRINT_TO_FILE 17158
#define IDC_VIZO_PRINT_HEADING 17159
#define IDC_VIZO_PRINTER_HEADING 17160
#define IDC_VIZO_SETTINGS_HEADING 17161
#define IDC_VIZO_PRINT_ORIENTATION 17162
#define IDC_VIZO_PRINT_PAGES 17163
#define IDC_VIZO_PRINT_FROM 17164
#define IDC_VIZO_PRINT_PAGE_LABEL 17165
#define IDC_VIZO_PRINT_TO 17166
#define IDC_VIZO_PRINT_PAPER 17167
#define IDC_VIZO_PRINT_PREVIEW 17168
#define IDC_VIZO_PRINT_PRINTERS 17169
#define IDC_VIZO_PRINT_PROPERTIES 17170
#define IDC_VIZO_PRINT_SEPARATOR 17171
#define IDC_VIZO_PRINT_ZOOM_LABEL 17172
#define IDC_VIZO_PRINT_ZOOM 17173
#define IDC_VIZO_PRINT_NEXT 58114
#define IDC_VIZO_PRINT_PREV 58115
#define IDC_VIZO_PRINT_PRINT 58116
#define IDS_VIZO_PRINTER_ON_SERVER 17175
#define IDS_VIZO_PAPER_SIZE_CM 17176
#define IDS_VIZO_PRINT_TO_FILE 17179
// The printer states, in the order the page joins them.
#define IDS_VIZO_PRINTER_STATUS_FIRST 17187
#define IDS_VIZO_PRINTER_STATUS_LAST 17211
// ---- end k40e ----
// ---- k40c: the colour dialog, its pages, the eyedropper (toolbars_color.rc) ----
#define IDC_VIZO_COLOR_PICKER_CURSOR 16145
#define IDC_VIZO_COLOR_SAMPLE 16662
#define IDD_VIZO_COLOR_DIALOG 16961
#define IDD_VIZO_COLOR_PAGE_ONE 16962
#define IDD_VIZO_COLOR_PAGE_TWO 16963
#define IDC_VIZO_COLOR_PLACEHOLDER 16970
#define IDC_VIZO_COLOR_HEX 16974
#define IDC_VIZO_COLOR_GREYSCALE 16972
#define IDC_VIZO_COLOR_PICKER 16662
#define IDC_VIZO_COLOR_LUMINANCE 16973
#define IDC_VIZO_COLOR_RED 16964
#define IDC_VIZO_COLOR_GREEN 16965
#define IDC_VIZO_COLOR_BLUE 16966
#define IDC_VIZO_COLOR_LUM 16967
#define IDC_VIZO_COLOR_SAT 16968
#define IDC_VIZO_COLOR_HUE 16969
#define IDC_VIZO_COLOR_HUE_SPIN 16976
#define IDC_VIZO_COLOR_SAT_SPIN 16977
#define IDC_VIZO_COLOR_LUM_SPIN 16978
#define IDC_VIZO_COLOR_RED_SPIN 16979
#define IDC_VIZO_COLOR_GREEN_SPIN 16980
#define IDC_VIZO_COLOR_BLUE_SPIN 16981
#define IDC_VIZO_COLOR_SELECT 17045
#define IDB_VIZO_COLOR_SELECT 17046
// ---- end k40c ----
// ---- k40a: ribbon edit, combo, font and undo ----
#define IDB_VIZO_FONT_TYPES 17000
#define IDB_VIZO_FONT_TYPES_HC 17294
#define IDS_VIZO_RIBBON_UNDO_CANCEL 17101
#define IDS_VIZO_RIBBON_UNDO_ACTIONS 17102
#define IDS_VIZO_RIBBON_UNDO_ACTION 17103
// ---- end k40a ----
// ---- k40b: gallery texts ----
#define IDS_VIZO_RIBBON_GALLERY_MORE 17107
#define IDS_VIZO_RIBBON_GALLERY_ROW 17108
#define IDS_VIZO_RIBBON_GALLERY_ROWS 17109
#define IDS_VIZO_RIBBON_GALLERY_ROW_UP 17123
#define IDS_VIZO_RIBBON_GALLERY_ROW_DOWN 17124
// ---- end k40b ----
// ---- k40d: caption MDI tabs ----
#define IDS_VIZO_RIBBON_CAPTION_TABS_NEW 17340
#define IDS_VIZO_RIBBON_CAPTION_TABS_ACTIVE_FILES 17341
#define IDS_VIZO_RIBBON_CAPTION_TABS_MORE 17342
// ---- end k40d ----
// ---- t42a: the VS2012 family's images (themes_images.rc) ----
#define IDB_VIZO_EXPLORER_NAV_BUTTONS 17284
#define IDB_VIZO_EXPLORER_NAV_FRAME 17285
#define IDB_VIZO_EXPLORER_NAV_BUTTONS_LARGE 17286
#define IDB_VIZO_EXPLORER_NAV_FRAME_LARGE 17287
#define IDR_VIZO_PLANNER_BOOKMARK_SVG 17333
// ---- end t42a ----
// ---- the themed file dialog's strings (lists_filedialog.rc) ----
#define IDS_VIZO_FILEDLG_REFRESH 17385
#define IDS_VIZO_FILEDLG_UP 17386
#define IDS_VIZO_FILEDLG_BACK 17387
#define IDS_VIZO_FILEDLG_FORWARD 17388
#define IDS_VIZO_FILEDLG_NEW_FOLDER 17389
#define IDS_VIZO_FILEDLG_CHANGE_VIEW 17390
#define IDS_VIZO_FILEDLG_BACK_TO 17396
#define IDS_VIZO_FILEDLG_FORWARD_TO 17397
#define IDS_VIZO_FILEDLG_REFRESH_FOLDER 17398
#define IDS_VIZO_FILEDLG_UP_TO 17399
#define IDS_VIZO_FILEDLG_FILE_NOT_FOUND 17400
#define IDS_VIZO_FILEDLG_REPLACE 17401
#define IDS_VIZO_FILEDLG_READ_ONLY 17402
#define IDS_VIZO_FILEDLG_SAVE 17403
#define IDS_VIZO_FILEDLG_SAVE_AS 17404
// ---- end file dialog ----

// ---- explorer navigation bar (lists_explorer.rc) ----
#define IDB_VIZO_EXPLORER_SMALL 17328
#define IDB_VIZO_EXPLORER_NAV_DEFAULT 17110
#define IDB_VIZO_EXPLORER_NAV_FRAME_DEFAULT 17111
#define IDB_VIZO_EXPLORER_NAV_DEFAULT_LARGE 17114
#define IDB_VIZO_EXPLORER_NAV_FRAME_DEFAULT_LARGE 17115
// ---- print preview: the view's toolbar and the control's page shadow (lists_preview.rc) ----
#define IDR_VIZO_PRINT_PREVIEW 16960
// Carries the two-pages image; the button goes once the bar is loaded.
#define ID_VIZO_PREVIEW_TWO_PAGES 16959
#define IDB_VIZO_PRINT_PREVIEW_HOT 16957
#define IDB_VIZO_PRINT_PREVIEW_SHADOW 17151
// ---- end print preview ----

// The tasks pane and its navigation.
#define IDS_VIZO_TASKPANE 17019
#define IDS_VIZO_TASKPANE_BACK IDS_VIZO_SHEET_BACK
#define IDS_VIZO_TASKPANE_FORWARD 17021
#define IDS_VIZO_TASKPANE_HOME 17022
#define IDS_VIZO_TASKPANE_CLOSE 17023
#define IDS_VIZO_TASKPANE_OTHER 17024
#define IDB_VIZO_TASKPANE_NAV_SMALL 17019
#define IDB_VIZO_TASKPANE_NAV 17052
