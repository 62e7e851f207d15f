// Fixed names shared by the code that writes and the code that reads them:
// registry sections and values, font faces, number formats, clipboard
// formats and resource types. Constants, so nothing runs before main; an
// owner that needs the string class wraps them where it uses them.
#pragma once

#include "WinTypes.h"

// Groups constant wide strings into nested structs, one per area, so that a short name can recur
// with another value: Grid::RegSection is "VIZOGrids" while Ribbon::RegSection is "VIZORibbons".
// Nothing has to be constructed, and constexpr static members are inline from C++17 on, so many
// sources can include the header without a separate definition. The single strings are pointers,
// not arrays, so sizeof gives the size of a pointer and the length has to be counted. Where a
// string names stored or exchanged data, its exact spelling is the contract: data saved under the
// old text is not found under a changed one.
struct CVizoStaticNames {
    struct Grid {
        // Number formats of item values, in the grid's order.
        static constexpr LPCWSTR NumberFormats[] = {L"%c", L"%.2lf", L"%.2f", L"%ld", L"%d", L"%u", L"%u", L"%lf", L"%f"};
        // Copy-as-text separators: between cells and between rows.
        static constexpr LPCWSTR CellSeparator = L" ";
        static constexpr LPCWSTR RowSeparator = L"\r\n";
        static constexpr LPCWSTR RegSection = L"VIZOGrids";
        static constexpr LPCWSTR ClipboardFormat1 = L"VIZOGridCtrlFmt1";
        static constexpr LPCWSTR ClipboardFormat2 = L"VIZOGridCtrlFmt2";
    };
    struct Ribbon {
        static constexpr LPCWSTR RegSection = L"VIZORibbons";
    };
    struct Panes {
        static constexpr LPCWSTR BaseControlBars = L"VIZOBaseControlBars";
        // The prefixes differ between neighbouring entries and are part of each string, so they
        // must not be made uniform.
        static constexpr LPCWSTR ControlBars = L"ZUZControlBars";
        static constexpr LPCWSTR DockManagers = L"VIZODockManagers";
        static constexpr LPCWSTR AppBars = L"VIZOAppBars";
        static constexpr LPCWSTR OutlookBars = L"VIZOOutlookBars";
        static constexpr LPCWSTR OutlookCustomPages = L"VIZOOutlookCustomPages";
        static constexpr LPCWSTR TasksPanes = L"VIZOTasksPanes";
    };
    struct GlobalData {
        static constexpr LPCWSTR FontMSSansSerif = L"MS Sans Serif";
        static constexpr LPCWSTR FontSegoeUILight = L"Segoe UI Light";
        static constexpr LPCWSTR FontMarlett = L"Marlett";
        static constexpr LPCWSTR FontSegoeUI = L"Segoe UI";
        static constexpr LPCWSTR FontTahoma = L"Tahoma";
        static constexpr LPCWSTR FontArial = L"Arial";
        static constexpr LPCWSTR FontWingdings = L"Wingdings";
    };
    struct Dialogs {
        static constexpr LPCWSTR RegSection = L"ZUZDialogs";
    };
    struct Workspace {
        static constexpr LPCWSTR RecentFolder = L"RecentFolder";
        static constexpr LPCWSTR SplitterOffset = L"SplitterOffset";
        static constexpr LPCWSTR Flags = L"Flags";
        static constexpr LPCWSTR InputMode = L"InputMode";
        static constexpr LPCWSTR PinnedFiles = L"PinnedFiles";
        static constexpr LPCWSTR PinnedFolders = L"PinnedFolders";
        static constexpr LPCWSTR MainWindowRect = L"MainWindowRect";
        static constexpr LPCWSTR FileDialog = L"FileDialog";
        // Unlike the other names here, this one and the next begin with a backslash, the
        // registry's path separator, so they can be appended directly to a section path.
        static constexpr LPCWSTR ControlBars = L"\\ControlBars";
        static constexpr LPCWSTR SizingBars = L"\\SizingBars";  // kept, never used
        static constexpr LPCWSTR Pinned = L"Pinned";
        static constexpr LPCWSTR ControlBarVersion = L"ZUZControlBarVersion";
        static constexpr LPCWSTR ShowCmd = L"ShowCmd";
        static constexpr LPCWSTR Major = L"Major";
        static constexpr LPCWSTR Minor = L"Minor";
        static constexpr LPCWSTR WindowPlacement = L"WindowPlacement";
    };
    struct Frames {
        static constexpr LPCWSTR TearOffBars = L"ControlBars-TearOff";
        static constexpr LPCWSTR ContextMenuManager = L"ZUZContextMenuManager";
        // Takes a wide string and then an int, in that order; printf-style arguments are not
        // checked against a format held in a constant.
        static constexpr LPCWSTR MDIClientAreaFormat = L"%sMDIClientArea-%d";
        static constexpr LPCWSTR MDIClientArea = L"MDIClientArea";
        static constexpr LPCWSTR KeyboardSeparator = L"; ";
        static constexpr LPCWSTR KeyboardManager = L"VIZOKeyboardManager";
    };
    struct Toolbars {
        static constexpr LPCWSTR ToolBars = L"ZUZToolBars";
        static constexpr LPCWSTR MenuBar = L"ZUZMenuBar";
        static constexpr LPCWSTR Tools = L"Tools";
        static constexpr LPCWSTR UserToolsManager = L"ZUZUserToolsManager";
        static constexpr LPCWSTR MouseManager = L"ZUZMouseManager";
        static constexpr LPCWSTR Mouse = L"Mouse";
        // The argument has to be a long, as "%ld" says; pass another integer type through a cast.
        static constexpr LPCWSTR RebarFormat = L"ZUZRebar-%ld";
        static constexpr LPCWSTR RebarIDs = L"IDs";
        static constexpr LPCWSTR RebarInfo = L"RBI";
        static constexpr LPCWSTR RebarLocked = L"Locked";
        // Two characters of code 1. A hexadecimal escape swallows every hex digit after it, so
        // text starting with 0-9 or a-f must not be added straight into this literal.
        static constexpr LPCWSTR ButtonMarker = L"\x0001\x0001";
    };
    struct Images {
        static constexpr LPCWSTR SvgListType = L"SVGLIST";
        static constexpr LPCWSTR SvgType = L"SVG";
        static constexpr LPCWSTR PngType = L"PNG";
    };
    struct MultiModeEdit {
        static constexpr LPCWSTR LineFeed = L"\n";
        static constexpr LPCWSTR LineBreak = L"\r\n";
        static constexpr LPCWSTR MiddleDot = L"\u00B7";
        static constexpr LPCWSTR RightDoubleAngle = L"\u00BB";
    };
    struct PropertyList {
        // Same length and order as Grid::NumberFormats, but the entries at index 1 and 2 carry no
        // precision: 2.5 prints as 2.500000 here and as 2.50 there.
        static constexpr LPCWSTR NumberFormats[] = {L"%c", L"%lf", L"%f", L"%ld", L"%d", L"%u", L"%u", L"%lf", L"%f"};
    };
    struct Planner {
        static constexpr LPCWSTR ClipboardFormat = L"VIZOPlannerManagerClpFmt";
    };
    struct Charts {
        static constexpr LPCWSTR FontCalibri = L"Calibri";
    };
    struct WinUITiles {
        static constexpr LPCWSTR RegSection = L"VIZOWinUITiles";
    };
};
