// Static message maps. Each class with DECLARE_MESSAGE_MAP owns a constant
// table of entries and a link to its base class's table; lookups walk from
// the object's class up to CCmdTarget.
//
// An entry holds a thunk: a function made from the handler's member pointer
// that unpacks wParam/lParam for that message kind and calls the handler.
// Each thunk checks the handler's exact signature at compile time, so a
// handler with the wrong parameters fails to build instead of being called
// with the wrong arguments.
#pragma once

#include "AfxWinDefs.h"

#include <type_traits>
#include <utility>

class CCmdTarget;
class CCmdUI;

// Everything a thunk may need from the message or the routing.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;       // commands and notifications: the control or command id
    UINT nCode;     // commands: the notification code
    void* pExtra;   // CCmdUI* for updates, AFX_NOTIFY* for WM_NOTIFY
};

using AFX_THUNK = LRESULT (*)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// How the dispatcher treats an entry's thunk result.
enum AfxSig : UINT {
    AfxSig_end = 0,
    AfxSig_msg,        // window message: the thunk's result is the message result
    AfxSig_cmd,        // command or notification: handled once called
    AfxSig_cmdEx,      // command or notification: the thunk answers whether it handled
    AfxSig_cmdUI,      // ON_UPDATE_COMMAND_UI: handled once called (unless routing continues)
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;            // message, WM_COMMAND / WM_NOTIFY, or WM_REFLECT_BASE + either
    UINT nCode;               // notification code (WORD for WM_NOTIFY codes)
    UINT nID;                 // first id of the range
    UINT nLastID;             // last id of the range
    AfxSig nSig;
    const UINT* pRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the id
    AFX_THUNK pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// ---- handler signature checks ----
template <class Sig, class PMF>
struct AfxMemberSig {
    static constexpr bool ok = false;
    using Class = CCmdTarget;
};
template <class Sig, class C>
struct AfxMemberSig<Sig, Sig C::*> {
    static constexpr bool ok = std::is_base_of_v<CCmdTarget, C>;
    using Class = C;
};

template <class Sig, auto F>
struct AfxHandler {
    using Traits = AfxMemberSig<Sig, decltype(F)>;
    static_assert(Traits::ok, "the message-map handler does not have the signature its entry macro requires");
    using Class = typename Traits::Class;
    template <class... A>
    static decltype(auto) Call(CCmdTarget* p, A&&... a)
    {
        return (static_cast<Class*>(p)->*F)(std::forward<A>(a)...);
    }
};

// Thunk definitions: AFX_DEFINE_THUNK(name, signature, body) where the body
// uses H::Call(p, ...) and the call record c.
#define AFX_DEFINE_THUNK(name, sig, ...) \
    template <auto F> \
    LRESULT name(CCmdTarget* p, AFX_MSGCALL& c) \
    { \
        using H = AfxHandler<sig, F>; \
        static_cast<void>(c); \
        __VA_ARGS__ \
    }

// Commands, updates and notifications.
AFX_DEFINE_THUNK(AfxThunkCmd, void(), H::Call(p); return TRUE;)
AFX_DEFINE_THUNK(AfxThunkCmdEx, BOOL(UINT), return H::Call(p, c.nID);)
AFX_DEFINE_THUNK(AfxThunkCmdRange, void(UINT), H::Call(p, c.nID); return TRUE;)
AFX_DEFINE_THUNK(AfxThunkCmdUI, void(CCmdUI*), H::Call(p, static_cast<CCmdUI*>(c.pExtra)); return TRUE;)
AFX_DEFINE_THUNK(AfxThunkNotify, void(NMHDR*, LRESULT*),
                 auto* n = static_cast<AFX_NOTIFY*>(c.pExtra); H::Call(p, n->pNMHDR, n->pResult); return TRUE;)
AFX_DEFINE_THUNK(AfxThunkNotifyRange, void(UINT, NMHDR*, LRESULT*),
                 auto* n = static_cast<AFX_NOTIFY*>(c.pExtra); H::Call(p, c.nID, n->pNMHDR, n->pResult); return TRUE;)
AFX_DEFINE_THUNK(AfxThunkNotifyEx, BOOL(UINT, NMHDR*, LRESULT*),
                 auto* n = static_cast<AFX_NOTIFY*>(c.pExtra); return H::Call(p, c.nID, n->pNMHDR, n->pResult);)
AFX_DEFINE_THUNK(AfxThunkNotifyReflectEx, BOOL(NMHDR*, LRESULT*),
                 auto* n = static_cast<AFX_NOTIFY*>(c.pExtra); return H::Call(p, n->pNMHDR, n->pResult);)
AFX_DEFINE_THUNK(AfxThunkCmdBool, BOOL(), return H::Call(p);)
// ON_MESSAGE and ON_REGISTERED_MESSAGE.
AFX_DEFINE_THUNK(AfxThunkMessage, LRESULT(WPARAM, LPARAM), return H::Call(p, c.wParam, c.lParam);)

// ---- declaring and defining maps ----
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const; \
    \
private:

#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() \
    { \
        using ThisClass = theClass<type_name>; \
        using TheBaseClass [[maybe_unused]] = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass [[maybe_unused]] = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
    {0, 0, 0, 0, AfxSig_end, nullptr, nullptr} \
    }; \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap; \
    }

// One window-message entry with the given thunk.
#define AFX_MSG_ENTRY(msg, thunk) {static_cast<UINT>(msg), 0, 0, 0, AfxSig_msg, nullptr, thunk},

// ---- commands ----
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmd, nullptr, &AfxThunkCmd<&ThisClass::memberFxn>},
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmdEx, nullptr, &AfxThunkCmdEx<&ThisClass::memberFxn>},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmd, nullptr, &AfxThunkCmdRange<&ThisClass::memberFxn>},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmdEx, nullptr, &AfxThunkCmdEx<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmdUI, nullptr, &AfxThunkCmdUI<&ThisClass::memberFxn>},
// The control's own update handler, asked by UpdateDialogControls first.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, 0xFFFFu, 0, 0, AfxSig_cmdUI, nullptr, &AfxThunkCmdUI<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmdUI, nullptr, &AfxThunkCmdUI<&ThisClass::memberFxn>},

// Control notifications through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmd, nullptr, &AfxThunkCmd<&ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmd, nullptr, &AfxThunkCmdRange<&ThisClass::memberFxn>},
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), 0, 0, AfxSig_cmd, nullptr, &AfxThunkCmd<&ThisClass::memberFxn>},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), 0, 0, AfxSig_cmdEx, nullptr, &AfxThunkCmdBool<&ThisClass::memberFxn>},

// WM_NOTIFY. Codes are negative ints kept as their low word.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmd, nullptr, &AfxThunkNotify<&ThisClass::memberFxn>},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmd, nullptr, &AfxThunkNotifyRange<&ThisClass::memberFxn>},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmdEx, nullptr, &AfxThunkNotifyEx<&ThisClass::memberFxn>},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSig_cmdEx, nullptr, &AfxThunkNotifyEx<&ThisClass::memberFxn>},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), 0, 0, AfxSig_cmd, nullptr, &AfxThunkNotify<&ThisClass::memberFxn>},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(static_cast<int>(wNotifyCode))), 0, 0, AfxSig_cmdEx, nullptr, &AfxThunkNotifyReflectEx<&ThisClass::memberFxn>},

// User and registered messages: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, (&AfxThunkMessage<&ThisClass::memberFxn>))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000u, 0, 0, 0, AfxSig_msg, &(nMessageVariable), &AfxThunkMessage<&ThisClass::memberFxn>},

// ---- control notification shorthands ----
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
