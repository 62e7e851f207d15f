// Notifications of visual objects that carry a pointer to one of their
// items (a tag, a node, a tile, a caption, a button). They go to the host
// window's owner, else its parent, relayed by the host so that an item
// deleted before the message arrives is never handed out.
#pragma once

#include "AfxWin.h"

class CVizoBaseVisualObject;

// The window that hears an object's notifications: its host's owner, else
// the host's parent; null without a host with a handle.
CWnd* VIZOGetVisualNotifyTarget(CWnd* pHost);

// Queues msg (wParam, the item) for that window; FALSE when there is none
// or the object is not shown by a visual host window.
BOOL VIZOPostVisualItemNotice(CVizoBaseVisualObject* pObject, UINT msg, WPARAM wParam, const void* pItem);

// An item goes away: its queued notifications are dropped.
void VIZODropVisualItemNotices(CVizoBaseVisualObject* pObject, const void* pItem);
