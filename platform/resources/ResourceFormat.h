// Layout constants of the compiled resource formats, shared by the resource
// compiler (a host tool) and the run-time parsers. Only fixed-width types here:
// the compiler does not link the platform layer. docs/resources.md describes
// every layout.
#pragma once

#include <cstdint>

namespace ResFormat {

// Standard resource types (documented values).
constexpr std::uint16_t kTypeCursor = 1;
constexpr std::uint16_t kTypeBitmap = 2;
constexpr std::uint16_t kTypeIcon = 3;
constexpr std::uint16_t kTypeMenu = 4;
constexpr std::uint16_t kTypeDialog = 5;
constexpr std::uint16_t kTypeString = 6;
constexpr std::uint16_t kTypeAccelerator = 9;
constexpr std::uint16_t kTypeRcData = 10;
constexpr std::uint16_t kTypeGroupCursor = 12;
constexpr std::uint16_t kTypeGroupIcon = 14;
constexpr std::uint16_t kTypeVersion = 16;
constexpr std::uint16_t kTypeHtml = 23;
constexpr std::uint16_t kTypeManifest = 24;
constexpr std::uint16_t kTypeDlgInit = 240;
constexpr std::uint16_t kTypeToolbar = 241;

// Menu item option bits (the menu template's WORD flags).
constexpr std::uint16_t kMenuGrayed = 0x0001;
constexpr std::uint16_t kMenuDisabled = 0x0002;
constexpr std::uint16_t kMenuChecked = 0x0008;
constexpr std::uint16_t kMenuPopup = 0x0010;
constexpr std::uint16_t kMenuBarBreak = 0x0020;
constexpr std::uint16_t kMenuBreak = 0x0040;
constexpr std::uint16_t kMenuEnd = 0x0080;
constexpr std::uint16_t kMenuOwnerDraw = 0x0100;
constexpr std::uint16_t kMenuSeparator = 0x0800;
constexpr std::uint16_t kMenuHelp = 0x4000;

// Accelerator entry flags.
constexpr std::uint16_t kAccelVirtKey = 0x01;
constexpr std::uint16_t kAccelNoInvert = 0x02;
constexpr std::uint16_t kAccelShift = 0x04;
constexpr std::uint16_t kAccelControl = 0x08;
constexpr std::uint16_t kAccelAlt = 0x10;
constexpr std::uint16_t kAccelLast = 0x80;

// Dialog template (extended form) markers and the predefined control classes
// that the template stores as ordinals.
constexpr std::uint16_t kDialogExVersion = 1;
constexpr std::uint16_t kDialogExSignature = 0xFFFF;
constexpr std::uint16_t kOrdinalMarker = 0xFFFF;
constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint32_t kDsShellFont = 0x48;
constexpr std::uint16_t kClassButton = 0x0080;
constexpr std::uint16_t kClassEdit = 0x0081;
constexpr std::uint16_t kClassStatic = 0x0082;
constexpr std::uint16_t kClassListBox = 0x0083;
constexpr std::uint16_t kClassScrollBar = 0x0084;
constexpr std::uint16_t kClassComboBox = 0x0085;

// Control initialisation data: the message that adds a string to a combo box
// or list box, as the class library's initialisation records name it.
constexpr std::uint16_t kDlgInitComboAddString = 0x0403;
constexpr std::uint16_t kDlgInitListAddString = 0x0401;

// Toolbar resource version written by the compiler (readers do not check it).
constexpr std::uint16_t kToolbarVersion = 1;

// String tables: blocks of 16 strings; block id = string id / 16 + 1. Each
// entry is a 32-bit length n, then n wide characters in the platform's
// wchar_t width, then one terminating zero that the length does not count.
constexpr unsigned kStringsPerBlock = 16;

} // namespace ResFormat
