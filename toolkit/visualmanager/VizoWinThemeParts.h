// Part, state and property numbers of the Windows visual-styles tables
// (vsstyle.h, vssym32.h) that the visual-styles themes draw with.
#pragma once

namespace VizoThemeParts {

constexpr int kTextColor = 3803; // TMT_TEXTCOLOR
constexpr int kFillColor = 3802; // TMT_FILLCOLOR
constexpr int kLight3D = 1623; // TMT_LIGHT3D
constexpr int kEdgeLight = 3804; // TMT_EDGELIGHTCOLOR
constexpr int kEdgeHighlight = 3805; // TMT_EDGEHIGHLIGHTCOLOR
constexpr int kEdgeShadow = 3806; // TMT_EDGESHADOWCOLOR
constexpr int kEdgeDkShadow = 3807; // TMT_EDGEDKSHADOWCOLOR
constexpr int kBorderColor = 3801; // TMT_BORDERCOLOR
constexpr int kToolTipStandard = 1; // TTP_STANDARD
constexpr int kMenuPopupGutter = 13; // MENU_POPUPGUTTER
constexpr int kMenuPopupItem = 14; // MENU_POPUPITEM
constexpr int kMenuPopupSeparator = 15; // MENU_POPUPSEPARATOR
constexpr int kMenuPopupCheckBack = 12; // MENU_POPUPCHECKBACKGROUND
constexpr int kToolbarButton = 1; // TP_BUTTON
constexpr int kToolbarSeparator = 5; // TP_SEPARATOR
constexpr int kToolbarSeparatorVert = 6; // TP_SEPARATORVERT
constexpr int kRebarGripper = 1; // RP_GRIPPER
constexpr int kRebarGripperVert = 2; // RP_GRIPPERVERT
constexpr int kExplorerHeaderClose = 2; // EBP_HEADERCLOSE
constexpr int kExplorerHeaderPin = 3; // EBP_HEADERPIN
constexpr int kExplorerNormalGroupBack = 5;
constexpr int kWindowSmallCaption = 2; // WP_SMALLCAPTION
constexpr int kWindowMdiMin = 16; // WP_MDIMINBUTTON
constexpr int kWindowMdiClose = 20; // WP_MDICLOSEBUTTON
constexpr int kWindowMdiRestore = 22; // WP_MDIRESTOREBUTTON
constexpr int kWindowSmallClose = 19; // WP_SMALLCLOSEBUTTON
constexpr int kStatusPane = 1; // SP_PANE
constexpr int kStatusGripper = 3; // SP_GRIPPER
constexpr int kScrollSizeBox = 10; // SBP_SIZEBOX
constexpr int kComboDropButton = 1; // CP_DROPDOWNBUTTON
constexpr int kComboBorderPart = 5; // CP_BORDER
constexpr int kPushButton = 1; // BP_PUSHBUTTON
constexpr int kEdgeFillColor = 3808; // TMT_EDGEFILLCOLOR
constexpr int kFillColorHint = 3821; // TMT_FILLCOLORHINT
constexpr int kBorderColorHint = 3822; // TMT_BORDERCOLORHINT
constexpr int kExplorerHeaderBackground = 1; // EBP_HEADERBACKGROUND
constexpr int kExplorerNormalGroupCollapse = 6;
constexpr int kExplorerNormalGroupExpand = 7;
constexpr int kExplorerNormalGroupHead = 8;
constexpr int kExplorerSpecialGroupBack = 9;
constexpr int kExplorerSpecialGroupCollapse = 10;
constexpr int kExplorerSpecialGroupExpand = 11;
constexpr int kExplorerSpecialGroupHead = 12;
constexpr int kTabItem = 1; // TABP_TABITEM
constexpr int kTabItemLeftEdge = 2; // TABP_TABITEMLEFTEDGE
constexpr int kTabPane = 9; // TABP_PANE
constexpr int kWindowCaption = 1; // WP_CAPTION
constexpr int kWindowClose = 18; // WP_CLOSEBUTTON
constexpr int kHeaderItem = 1; // HP_HEADERITEM
constexpr int kHeaderItemLeft = 2; // HP_HEADERITEMLEFT
constexpr int kHeaderSortArrow = 4; // HP_HEADERSORTARROW
constexpr int kSpinUp = 1;
constexpr int kSpinDown = 2;
constexpr int kSpinUpHorz = 3;
constexpr int kSpinDownHorz = 4;

} // namespace VizoThemeParts
