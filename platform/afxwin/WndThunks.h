// The window-message entries of the message maps (ON_WM_...): how each
// message's wParam and lParam become the handler's arguments, with the
// handler signatures of the original library. Included by Wnd.h.
#pragma once

#include "DC.h"
#include "Menu.h"

// Declared only by name because the scroll thunk passes a CScrollBar pointer on without looking
// inside it. WM_HSCROLL and WM_VSCROLL carry the scroll code in the low word of wParam and the
// position in the high word, so the position has just 16 bits: 70000 would arrive as 4464. A
// handler for a longer range has to ask the scroll bar itself, for instance with GetScrollInfo.
// The reflected form has no control argument, since its handler belongs to the control that sent
// the message.
class CScrollBar;
// Needed by name for the thunk shared by WM_CHARTOITEM and WM_VKEYTOITEM. It hands over the key
// from the low word of wParam, the list box from lParam and the caret index from the high word, in
// that order, which differs from the order in the message. The handler's int goes back unchanged,
// because negative values there are instructions to the list box and not errors. The reflected
// form again leaves out the list box, as the handler is a member of it.
class CListBox;

// Takes the low word as a signed 16-bit number. The cast to short is what keeps negative
// coordinates, which are ordinary on a monitor left of or above the primary one and while the
// mouse is captured. For lParam 0x0064FFF6 the low word is 0xFFF6, which becomes -10; a plain mask
// would give 65526 and put the point far off to the right. Thunks that carry codes, counts or
// flags mask the word themselves, because those must stay unsigned.
inline int AfxLoInt(LPARAM l) { return static_cast<short>(static_cast<WORD>(l & 0xFFFF)); }
// The high-word partner: for lParam 0x0064FFF6 it gives 100, and for 0xFFFB0000 it gives -5. The
// mask after the shift drops whatever lies above bit 31 in a 64-bit LPARAM, including copies of
// the sign bit. In mouse messages this is y, in WM_SIZE the height. The wheel thunks do not use it
// for the rotation, which sits in the high word of wParam, but cast to short in the same way:
// 0xFF88 there becomes -120, one notch towards the user.
inline int AfxHiInt(LPARAM l) { return static_cast<short>(static_cast<WORD>((l >> 16) & 0xFFFF)); }
// For messages that name a window in wParam, such as WM_SETFOCUS, WM_KILLFOCUS, WM_SETCURSOR and
// WM_CONTEXTMENU. Which parameter holds the window depends on the message, and both helpers
// compile with either, so a wrong choice shows only at run time as a bogus window. FromHandle may
// answer a temporary wrapper for a window that has no object of its own; a handler that wants to
// remember the window should keep its handle and not the pointer.
inline CWnd* AfxWndArg(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
// For messages that name a window in lParam, such as WM_ACTIVATE, WM_CAPTURECHANGED and
// WM_ENTERIDLE. WM_MDIACTIVATE uses both helpers, and its thunk swaps them: the handler gets the
// activated child (lParam) before the deactivated one (wParam). Its first argument compares lParam
// with the receiver's own handle. When child A gives way to child B, A's handler sees FALSE, B, A
// and B's handler sees TRUE, B, A, so one handler can serve both sides.
inline CWnd* AfxWndArgL(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }
// Controls arrive as whatever object wraps them; the control classes add
// no data to CWnd, so the pointer is handed over as the handler declares it.
template <class T>
T* AfxCtrlArg(LPARAM l)
{
    // The cast is a reinterpret_cast since T is only forward declared here, and static_cast would
    // need the full class to know the inheritance. It changes the type and not the address, which
    // holds only while T starts with its CWnd part and adds no data. The object behind it may be a
    // plain CWnd, so a control class that gained fields or new virtual functions could not be used
    // through this pointer. A scroll message from the window's own scroll bar has a null handle in
    // lParam, so that case reaches FromHandle as null.
    return reinterpret_cast<T*>(CWnd::FromHandle(reinterpret_cast<HWND>(l)));
}

// Each thunk gives a name, the handler signature it accepts and a body that unpacks the message
// and answers it. The ON_WM_ macros below pair a message with a thunk and a fixed handler name in
// ThisClass, so the handler must have exactly that name and signature. Handlers that return a
// value have it passed on; for void ones the thunk answers 0, or TRUE for sizing, moving and most
// owner-draw messages, where TRUE means handled. Reflected entries add WM_REFLECT_BASE, which
// keeps a control's own handler apart from its parent's for the same message.
AFX_DEFINE_THUNK(AfxThunk_v, void(), H::Call(p); return 0;)
AFX_DEFINE_THUNK(AfxThunk_iCS, int(LPCREATESTRUCT), return H::Call(p, reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
AFX_DEFINE_THUNK(AfxThunk_bCS, BOOL(LPCREATESTRUCT), return H::Call(p, reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
AFX_DEFINE_THUNK(AfxThunk_Size, void(UINT, int, int),
                 H::Call(p, static_cast<UINT>(c.wParam), AfxLoInt(c.lParam), AfxHiInt(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_Move, void(int, int), H::Call(p, AfxLoInt(c.lParam), AfxHiInt(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_uRect, void(UINT, LPRECT),
                 H::Call(p, static_cast<UINT>(c.wParam), reinterpret_cast<LPRECT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_bDC, BOOL(CDC*), return H::Call(p, CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));)
AFX_DEFINE_THUNK(AfxThunk_Timer, void(UINT_PTR), H::Call(p, static_cast<UINT_PTR>(c.wParam)); return 0;)
// Keys: the character or key, the repeat count (low word) and the flags (high word).
AFX_DEFINE_THUNK(AfxThunk_Key, void(UINT, UINT, UINT),
                 H::Call(p, static_cast<UINT>(c.wParam), static_cast<UINT>(c.lParam & 0xFFFF),
                         static_cast<UINT>((c.lParam >> 16) & 0xFFFF));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_Mouse, void(UINT, CPoint),
                 H::Call(p, static_cast<UINT>(c.wParam), CPoint(AfxLoInt(c.lParam), AfxHiInt(c.lParam))); return 0;)
AFX_DEFINE_THUNK(AfxThunk_Wheel, BOOL(UINT, short, CPoint),
                 return H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<short>((c.wParam >> 16) & 0xFFFF),
                                CPoint(AfxLoInt(c.lParam), AfxHiInt(c.lParam)));)
AFX_DEFINE_THUNK(AfxThunk_HWheel, void(UINT, short, CPoint),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<short>((c.wParam >> 16) & 0xFFFF),
                         CPoint(AfxLoInt(c.lParam), AfxHiInt(c.lParam)));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_MouseActivate, int(CWnd*, UINT, UINT),
                 return H::Call(p, AfxWndArg(c.wParam), static_cast<UINT>(c.lParam & 0xFFFF),
                                static_cast<UINT>((c.lParam >> 16) & 0xFFFF));)
AFX_DEFINE_THUNK(AfxThunk_SetCursor, BOOL(CWnd*, UINT, UINT),
                 return H::Call(p, AfxWndArg(c.wParam), static_cast<UINT>(c.lParam & 0xFFFF),
                                static_cast<UINT>((c.lParam >> 16) & 0xFFFF));)
AFX_DEFINE_THUNK(AfxThunk_WndW, void(CWnd*), H::Call(p, AfxWndArg(c.wParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_WndL, void(CWnd*), H::Call(p, AfxWndArgL(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_Activate, void(UINT, CWnd*, BOOL),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), AfxWndArgL(c.lParam),
                         static_cast<BOOL>((c.wParam >> 16) & 0xFFFF));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_ActivateApp, void(BOOL, DWORD),
                 H::Call(p, static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_bB, BOOL(BOOL), return H::Call(p, static_cast<BOOL>(c.wParam));)
AFX_DEFINE_THUNK(AfxThunk_NcCalcSize, void(BOOL, NCCALCSIZE_PARAMS*),
                 H::Call(p, static_cast<BOOL>(c.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_NcHitTest, LRESULT(CPoint), return H::Call(p, CPoint(AfxLoInt(c.lParam), AfxHiInt(c.lParam)));)
AFX_DEFINE_THUNK(AfxThunk_ContextMenu, void(CWnd*, CPoint),
                 H::Call(p, AfxWndArg(c.wParam), CPoint(AfxLoInt(c.lParam), AfxHiInt(c.lParam))); return 0;)
AFX_DEFINE_THUNK(AfxThunk_MinMax, void(MINMAXINFO*), H::Call(p, reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_WinPos, void(WINDOWPOS*), H::Call(p, reinterpret_cast<WINDOWPOS*>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_ShowWindow, void(BOOL, UINT),
                 H::Call(p, static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_vB, void(BOOL), H::Call(p, static_cast<BOOL>(c.wParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_uV, UINT(), return H::Call(p);)
AFX_DEFINE_THUNK(AfxThunk_bV, BOOL(), return H::Call(p);)
AFX_DEFINE_THUNK(AfxThunk_lV, LRESULT(), return H::Call(p);)
AFX_DEFINE_THUNK(AfxThunk_Scroll, void(UINT, UINT, CScrollBar*),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF),
                         AfxCtrlArg<CScrollBar>(c.lParam));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_ScrollReflect, void(UINT, UINT),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF)); return 0;)
// WM_CTLCOLOR...: the window procedure passes an AFX_CTLCOLOR record.
AFX_DEFINE_THUNK(AfxThunk_CtlColor, HBRUSH(CDC*, CWnd*, UINT),
                 auto* cc = reinterpret_cast<AFX_CTLCOLOR*>(c.lParam);
                 return reinterpret_cast<LRESULT>(H::Call(p, CDC::FromHandle(cc->hDC), CWnd::FromHandle(cc->hWnd), cc->nCtlType));)
AFX_DEFINE_THUNK(AfxThunk_CtlColorReflect, HBRUSH(CDC*, UINT),
                 auto* cc = reinterpret_cast<AFX_CTLCOLOR*>(c.lParam);
                 return reinterpret_cast<LRESULT>(H::Call(p, CDC::FromHandle(cc->hDC), cc->nCtlType));)
AFX_DEFINE_THUNK(AfxThunk_DrawItem, void(int, LPDRAWITEMSTRUCT),
                 H::Call(p, static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_MeasureItem, void(int, LPMEASUREITEMSTRUCT),
                 H::Call(p, static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_CompareItem, int(int, LPCOMPAREITEMSTRUCT),
                 return H::Call(p, static_cast<int>(c.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));)
AFX_DEFINE_THUNK(AfxThunk_DeleteItem, void(int, LPDELETEITEMSTRUCT),
                 H::Call(p, static_cast<int>(c.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_DrawItemReflect, void(LPDRAWITEMSTRUCT),
                 H::Call(p, reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_MeasureItemReflect, void(LPMEASUREITEMSTRUCT),
                 H::Call(p, reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_CompareItemReflect, int(LPCOMPAREITEMSTRUCT),
                 return H::Call(p, reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));)
AFX_DEFINE_THUNK(AfxThunk_DeleteItemReflect, void(LPDELETEITEMSTRUCT),
                 H::Call(p, reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunk_ToItem, int(UINT, CListBox*, UINT),
                 return H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), AfxCtrlArg<CListBox>(c.lParam),
                                static_cast<UINT>((c.wParam >> 16) & 0xFFFF));)
AFX_DEFINE_THUNK(AfxThunk_ToItemReflect, int(UINT, UINT),
                 return H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF));)
AFX_DEFINE_THUNK(AfxThunk_uL, void(UINT, LPARAM), H::Call(p, static_cast<UINT>(c.wParam), c.lParam); return 0;)
AFX_DEFINE_THUNK(AfxThunk_InitMenuPopup, void(CMenu*, UINT, BOOL),
                 H::Call(p, CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam)), static_cast<UINT>(c.lParam & 0xFFFF),
                         static_cast<BOOL>((c.lParam >> 16) & 0xFFFF));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_InitMenu, void(CMenu*), H::Call(p, CMenu::FromHandle(reinterpret_cast<HMENU>(c.wParam))); return 0;)
AFX_DEFINE_THUNK(AfxThunk_MenuSelect, void(UINT, UINT, HMENU),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF),
                         reinterpret_cast<HMENU>(c.lParam));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_MenuChar, LRESULT(UINT, UINT, CMenu*),
                 return H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF),
                                CMenu::FromHandle(reinterpret_cast<HMENU>(c.lParam)));)
AFX_DEFINE_THUNK(AfxThunk_EnterIdle, void(UINT, CWnd*),
                 H::Call(p, static_cast<UINT>(c.wParam), AfxWndArgL(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_SettingChange, void(UINT, LPCTSTR),
                 H::Call(p, static_cast<UINT>(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_Style, void(int, LPSTYLESTRUCT),
                 H::Call(p, static_cast<int>(c.wParam), reinterpret_cast<LPSTYLESTRUCT>(c.lParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_HelpInfo, BOOL(HELPINFO*), return H::Call(p, reinterpret_cast<HELPINFO*>(c.lParam));)
AFX_DEFINE_THUNK(AfxThunk_DropFiles, void(HDROP), H::Call(p, reinterpret_cast<HDROP>(c.wParam)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_PowerBroadcast, UINT(UINT, LPARAM), return H::Call(p, static_cast<UINT>(c.wParam), c.lParam);)
AFX_DEFINE_THUNK(AfxThunk_UpdateUIState, void(UINT, UINT),
                 H::Call(p, static_cast<UINT>(c.wParam & 0xFFFF), static_cast<UINT>((c.wParam >> 16) & 0xFFFF)); return 0;)
AFX_DEFINE_THUNK(AfxThunk_MDIActivate, void(BOOL, CWnd*, CWnd*),
                 // Sent to the child being deactivated (wParam) and the one activated (lParam).
                 auto* self = static_cast<CWnd*>(p);
                 H::Call(p, static_cast<BOOL>(reinterpret_cast<HWND>(c.lParam) == self->m_hWnd), AfxWndArgL(c.lParam),
                         AfxWndArg(c.wParam));
                 return 0;)
AFX_DEFINE_THUNK(AfxThunk_DisplayChange, void(UINT, int, int),
                 H::Call(p, static_cast<UINT>(c.wParam), AfxLoInt(c.lParam), AfxHiInt(c.lParam)); return 0;)

#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, (&AfxThunk_iCS<&ThisClass::OnCreate>))
#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, (&AfxThunk_bCS<&ThisClass::OnNcCreate>))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, (&AfxThunk_v<&ThisClass::OnDestroy>))
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, (&AfxThunk_v<&ThisClass::OnNcDestroy>))
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, (&AfxThunk_v<&ThisClass::OnClose>))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, (&AfxThunk_Size<&ThisClass::OnSize>))
#define ON_WM_SIZING() AFX_MSG_ENTRY(WM_SIZING, (&AfxThunk_uRect<&ThisClass::OnSizing>))
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, (&AfxThunk_Move<&ThisClass::OnMove>))
#define ON_WM_MOVING() AFX_MSG_ENTRY(WM_MOVING, (&AfxThunk_uRect<&ThisClass::OnMoving>))
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, (&AfxThunk_v<&ThisClass::OnPaint>))
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, (&AfxThunk_v<&ThisClass::OnNcPaint>))
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, (&AfxThunk_bDC<&ThisClass::OnEraseBkgnd>))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, (&AfxThunk_Timer<&ThisClass::OnTimer>))
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, (&AfxThunk_Key<&ThisClass::OnKeyDown>))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, (&AfxThunk_Key<&ThisClass::OnKeyUp>))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, (&AfxThunk_Key<&ThisClass::OnSysKeyDown>))
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, (&AfxThunk_Key<&ThisClass::OnSysKeyUp>))
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, (&AfxThunk_Key<&ThisClass::OnChar>))
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, (&AfxThunk_Key<&ThisClass::OnSysChar>))
#define ON_WM_DEADCHAR() AFX_MSG_ENTRY(WM_DEADCHAR, (&AfxThunk_Key<&ThisClass::OnDeadChar>))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnLButtonDown>))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnLButtonUp>))
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, (&AfxThunk_Mouse<&ThisClass::OnLButtonDblClk>))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnRButtonDown>))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnRButtonUp>))
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, (&AfxThunk_Mouse<&ThisClass::OnRButtonDblClk>))
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnMButtonDown>))
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnMButtonUp>))
#define ON_WM_MBUTTONDBLCLK() AFX_MSG_ENTRY(WM_MBUTTONDBLCLK, (&AfxThunk_Mouse<&ThisClass::OnMButtonDblClk>))
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, (&AfxThunk_Mouse<&ThisClass::OnMouseMove>))
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, (&AfxThunk_Wheel<&ThisClass::OnMouseWheel>))
#define ON_WM_MOUSEHWHEEL() AFX_MSG_ENTRY(WM_MOUSEHWHEEL, (&AfxThunk_HWheel<&ThisClass::OnMouseHWheel>))
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, (&AfxThunk_v<&ThisClass::OnMouseLeave>))
#define ON_WM_MOUSEHOVER() AFX_MSG_ENTRY(WM_MOUSEHOVER, (&AfxThunk_Mouse<&ThisClass::OnMouseHover>))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, (&AfxThunk_MouseActivate<&ThisClass::OnMouseActivate>))
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, (&AfxThunk_SetCursor<&ThisClass::OnSetCursor>))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, (&AfxThunk_WndW<&ThisClass::OnSetFocus>))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, (&AfxThunk_WndW<&ThisClass::OnKillFocus>))
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, (&AfxThunk_Activate<&ThisClass::OnActivate>))
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, (&AfxThunk_ActivateApp<&ThisClass::OnActivateApp>))
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, (&AfxThunk_bB<&ThisClass::OnNcActivate>))
#define ON_WM_NCCALCSIZE() AFX_MSG_ENTRY(WM_NCCALCSIZE, (&AfxThunk_NcCalcSize<&ThisClass::OnNcCalcSize>))
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, (&AfxThunk_NcHitTest<&ThisClass::OnNcHitTest>))
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_ENTRY(WM_NCLBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnNcLButtonDown>))
#define ON_WM_NCLBUTTONUP() AFX_MSG_ENTRY(WM_NCLBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnNcLButtonUp>))
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_ENTRY(WM_NCLBUTTONDBLCLK, (&AfxThunk_Mouse<&ThisClass::OnNcLButtonDblClk>))
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_ENTRY(WM_NCRBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnNcRButtonDown>))
#define ON_WM_NCRBUTTONUP() AFX_MSG_ENTRY(WM_NCRBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnNcRButtonUp>))
#define ON_WM_NCMBUTTONDOWN() AFX_MSG_ENTRY(WM_NCMBUTTONDOWN, (&AfxThunk_Mouse<&ThisClass::OnNcMButtonDown>))
#define ON_WM_NCMBUTTONUP() AFX_MSG_ENTRY(WM_NCMBUTTONUP, (&AfxThunk_Mouse<&ThisClass::OnNcMButtonUp>))
#define ON_WM_NCMOUSEMOVE() AFX_MSG_ENTRY(WM_NCMOUSEMOVE, (&AfxThunk_Mouse<&ThisClass::OnNcMouseMove>))
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, (&AfxThunk_v<&ThisClass::OnNcMouseLeave>))
#define ON_WM_NCMOUSEHOVER() AFX_MSG_ENTRY(WM_NCMOUSEHOVER, (&AfxThunk_Mouse<&ThisClass::OnNcMouseHover>))
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, (&AfxThunk_WndL<&ThisClass::OnCaptureChanged>))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, (&AfxThunk_v<&ThisClass::OnCancelMode>))
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, (&AfxThunk_ContextMenu<&ThisClass::OnContextMenu>))
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, (&AfxThunk_MinMax<&ThisClass::OnGetMinMaxInfo>))
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, (&AfxThunk_WinPos<&ThisClass::OnWindowPosChanging>))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, (&AfxThunk_WinPos<&ThisClass::OnWindowPosChanged>))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, (&AfxThunk_ShowWindow<&ThisClass::OnShowWindow>))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, (&AfxThunk_vB<&ThisClass::OnEnable>))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, (&AfxThunk_uV<&ThisClass::OnGetDlgCode>))
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, (&AfxThunk_Scroll<&ThisClass::OnHScroll>))
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, (&AfxThunk_Scroll<&ThisClass::OnVScroll>))
#define ON_WM_HSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, (&AfxThunk_ScrollReflect<&ThisClass::HScroll>))
#define ON_WM_VSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, (&AfxThunk_ScrollReflect<&ThisClass::VScroll>))
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, (&AfxThunk_CtlColor<&ThisClass::OnCtlColor>))
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, (&AfxThunk_CtlColorReflect<&ThisClass::CtlColor>))
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, (&AfxThunk_DrawItem<&ThisClass::OnDrawItem>))
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, (&AfxThunk_MeasureItem<&ThisClass::OnMeasureItem>))
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, (&AfxThunk_CompareItem<&ThisClass::OnCompareItem>))
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, (&AfxThunk_DeleteItem<&ThisClass::OnDeleteItem>))
#define ON_WM_DRAWITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, (&AfxThunk_DrawItemReflect<&ThisClass::DrawItem>))
#define ON_WM_MEASUREITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, (&AfxThunk_MeasureItemReflect<&ThisClass::MeasureItem>))
#define ON_WM_COMPAREITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, (&AfxThunk_CompareItemReflect<&ThisClass::CompareItem>))
#define ON_WM_DELETEITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, (&AfxThunk_DeleteItemReflect<&ThisClass::DeleteItem>))
#define ON_WM_CHARTOITEM() AFX_MSG_ENTRY(WM_CHARTOITEM, (&AfxThunk_ToItem<&ThisClass::OnCharToItem>))
#define ON_WM_VKEYTOITEM() AFX_MSG_ENTRY(WM_VKEYTOITEM, (&AfxThunk_ToItem<&ThisClass::OnVKeyToItem>))
#define ON_WM_CHARTOITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CHARTOITEM, (&AfxThunk_ToItemReflect<&ThisClass::CharToItem>))
#define ON_WM_VKEYTOITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VKEYTOITEM, (&AfxThunk_ToItemReflect<&ThisClass::VKeyToItem>))
#define ON_WM_PARENTNOTIFY() AFX_MSG_ENTRY(WM_PARENTNOTIFY, (&AfxThunk_uL<&ThisClass::OnParentNotify>))
#define ON_WM_PARENTNOTIFY_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_PARENTNOTIFY, (&AfxThunk_uL<&ThisClass::ParentNotify>))
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, (&AfxThunk_uL<&ThisClass::OnSysCommand>))
#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, (&AfxThunk_InitMenu<&ThisClass::OnInitMenu>))
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, (&AfxThunk_InitMenuPopup<&ThisClass::OnInitMenuPopup>))
#define ON_WM_MENUSELECT() AFX_MSG_ENTRY(WM_MENUSELECT, (&AfxThunk_MenuSelect<&ThisClass::OnMenuSelect>))
#define ON_WM_MENUCHAR() AFX_MSG_ENTRY(WM_MENUCHAR, (&AfxThunk_MenuChar<&ThisClass::OnMenuChar>))
#define ON_WM_ENTERIDLE() AFX_MSG_ENTRY(WM_ENTERIDLE, (&AfxThunk_EnterIdle<&ThisClass::OnEnterIdle>))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, (&AfxThunk_v<&ThisClass::OnSysColorChange>))
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY(WM_SETTINGCHANGE, (&AfxThunk_SettingChange<&ThisClass::OnSettingChange>))
#define ON_WM_STYLECHANGING() AFX_MSG_ENTRY(WM_STYLECHANGING, (&AfxThunk_Style<&ThisClass::OnStyleChanging>))
#define ON_WM_STYLECHANGED() AFX_MSG_ENTRY(WM_STYLECHANGED, (&AfxThunk_Style<&ThisClass::OnStyleChanged>))
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, (&AfxThunk_bV<&ThisClass::OnQueryEndSession>))
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, (&AfxThunk_vB<&ThisClass::OnEndSession>))
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELP, (&AfxThunk_HelpInfo<&ThisClass::OnHelpInfo>))
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, (&AfxThunk_DropFiles<&ThisClass::OnDropFiles>))
#define ON_WM_CHILDACTIVATE() AFX_MSG_ENTRY(WM_CHILDACTIVATE, (&AfxThunk_v<&ThisClass::OnChildActivate>))
#define ON_WM_ENTERSIZEMOVE() AFX_MSG_ENTRY(WM_ENTERSIZEMOVE, (&AfxThunk_v<&ThisClass::OnEnterSizeMove>))
#define ON_WM_EXITSIZEMOVE() AFX_MSG_ENTRY(WM_EXITSIZEMOVE, (&AfxThunk_v<&ThisClass::OnExitSizeMove>))
#define ON_WM_THEMECHANGED() AFX_MSG_ENTRY(WM_THEMECHANGED, (&AfxThunk_lV<&ThisClass::OnThemeChanged>))
#define ON_WM_DWMCOMPOSITIONCHANGED() AFX_MSG_ENTRY(WM_DWMCOMPOSITIONCHANGED, (&AfxThunk_v<&ThisClass::OnCompositionChanged>))
#define ON_WM_POWERBROADCAST() AFX_MSG_ENTRY(WM_POWERBROADCAST, (&AfxThunk_PowerBroadcast<&ThisClass::OnPowerBroadcast>))
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, (&AfxThunk_v<&ThisClass::OnTimeChange>))
#define ON_WM_PALETTECHANGED() AFX_MSG_ENTRY(WM_PALETTECHANGED, (&AfxThunk_WndW<&ThisClass::OnPaletteChanged>))
#define ON_WM_QUERYNEWPALETTE() AFX_MSG_ENTRY(WM_QUERYNEWPALETTE, (&AfxThunk_bV<&ThisClass::OnQueryNewPalette>))
#define ON_WM_UPDATEUISTATE() AFX_MSG_ENTRY(WM_UPDATEUISTATE, (&AfxThunk_UpdateUIState<&ThisClass::OnUpdateUIState>))
#define ON_WM_MDIACTIVATE() AFX_MSG_ENTRY(WM_MDIACTIVATE, (&AfxThunk_MDIActivate<&ThisClass::OnMDIActivate>))
#define ON_WM_DISPLAYCHANGE() AFX_MSG_ENTRY(WM_DISPLAYCHANGE, (&AfxThunk_DisplayChange<&ThisClass::OnDisplayChange>))
