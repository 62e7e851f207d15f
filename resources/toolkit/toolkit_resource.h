// Resource ids of the toolkit's own module. Ids are fixed: stored layouts and
// the themes refer to them by number.
#pragma once

// Icons, cursors and the message-box icon list (global data record and utilities).
#define IDC_VIZO_HAND 16919
#define IDI_VIZO_TOOL 16931
#define IDI_VIZO_LINK 17100
#define IDR_VIZO_MSGBOX_ICONS 17321
#define IDC_VIZO_SPLIT_HORZ 17331
#define IDC_VIZO_SPLIT_VERT 17332
