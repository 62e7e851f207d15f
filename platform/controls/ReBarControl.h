// The "ReBarWindow32" window class: bands in rows, each band holding one
// child window (placed and sized by the rebar), an optional gripper and a
// text. Bands wrap to a new row when a row is full or a band asks for a
// break. The RB_ messages below are the ones served; band records carry
// the 64-bit REBARBANDINFOW layout.
#pragma once

#include "ControlDefs.h"

#define REBARCLASSNAMEW L"ReBarWindow32"
#define REBARCLASSNAME REBARCLASSNAMEW

#ifndef LUMBR_REBARBANDINFO_DEFINED
#define LUMBR_REBARBANDINFO_DEFINED
struct REBARBANDINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fStyle;
    COLORREF clrFore;
    COLORREF clrBack;
    LPWSTR lpText;
    UINT cch;
    int iImage;
    HWND hwndChild;
    UINT cxMinChild;
    UINT cyMinChild;
    UINT cx;
    HBITMAP hbmBack;
    UINT wID;
    UINT cyChild;
    UINT cyMaxChild;
    UINT cyIntegral;
    UINT cxIdeal;
    LPARAM lParam;
    UINT cxHeader;
    RECT rcChevronLocation;
    UINT uChevronState;
};
using REBARBANDINFO = REBARBANDINFOW;
using LPREBARBANDINFOW = REBARBANDINFOW*;
using LPREBARBANDINFO = REBARBANDINFOW*;
using LPCREBARBANDINFOW = const REBARBANDINFOW*;
// The record size of the version-6 layout, the only one served.
#define REBARBANDINFOW_V6_SIZE static_cast<UINT>(sizeof(REBARBANDINFOW))
#endif

// Band info masks.
#define RBBIM_STYLE 0x00000001u
#define RBBIM_COLORS 0x00000002u
#define RBBIM_TEXT 0x00000004u
#define RBBIM_IMAGE 0x00000008u
#define RBBIM_CHILD 0x00000010u
#define RBBIM_CHILDSIZE 0x00000020u
#define RBBIM_SIZE 0x00000040u
#define RBBIM_BACKGROUND 0x00000080u
#define RBBIM_ID 0x00000100u
#define RBBIM_IDEALSIZE 0x00000200u
#define RBBIM_LPARAM 0x00000400u
#define RBBIM_HEADERSIZE 0x00000800u
#define RBBIM_CHEVRONLOCATION 0x00001000u
#define RBBIM_CHEVRONSTATE 0x00002000u

// Band styles.
#define RBBS_BREAK 0x00000001u
#define RBBS_FIXEDSIZE 0x00000002u
#define RBBS_CHILDEDGE 0x00000004u
#define RBBS_HIDDEN 0x00000008u
#define RBBS_NOVERT 0x00000010u
#define RBBS_FIXEDBMP 0x00000020u
#define RBBS_VARIABLEHEIGHT 0x00000040u
#define RBBS_GRIPPERALWAYS 0x00000080u
#define RBBS_NOGRIPPER 0x00000100u
#define RBBS_USECHEVRON 0x00000200u
#define RBBS_HIDETITLE 0x00000400u
#define RBBS_TOPALIGN 0x00000800u

// Rebar styles.
#define RBS_TOOLTIPS 0x00000100u
#define RBS_VARHEIGHT 0x00000200u
#define RBS_BANDBORDERS 0x00000400u
#define RBS_FIXEDORDER 0x00000800u
#define RBS_REGISTERDROP 0x00001000u
#define RBS_AUTOSIZE 0x00002000u
#define RBS_VERTICALGRIPPER 0x00004000u
#define RBS_DBLCLKTOGGLE 0x00008000u

#ifndef WM_USER
#define WM_USER 0x0400u
#endif
#define RB_DELETEBAND (WM_USER + 2)
#define RB_GETBARINFO (WM_USER + 3)
#define RB_SETBARINFO (WM_USER + 4)
#define RB_SETBANDINFOW (WM_USER + 11)
#define RB_GETBANDCOUNT (WM_USER + 12)
#define RB_GETROWCOUNT (WM_USER + 13)
#define RB_GETROWHEIGHT (WM_USER + 14)
#define RB_IDTOINDEX (WM_USER + 16)
#define RB_GETBARHEIGHT (WM_USER + 27)
#define RB_GETBANDINFOW (WM_USER + 28)
#define RB_MOVEBAND (WM_USER + 39)
#define RB_INSERTBANDW (WM_USER + 10)
#define RB_GETRECT (WM_USER + 9)
#define RB_INSERTBAND RB_INSERTBANDW
#define RB_SETBANDINFO RB_SETBANDINFOW
#define RB_GETBANDINFO RB_GETBANDINFOW

// Notification sent (WM_NOTIFY) when the rebar's height changed.
#define RBN_HEIGHTCHANGE (RBN_FIRST - 0)

// Registers "ReBarWindow32" for the process; safe to call again.
bool PlatformRegisterReBarControl();

#include <string>
#include <vector>

class CReBarControl {
public:
    static constexpr const wchar_t* kClassName = REBARCLASSNAMEW;
    // Gripper width, the gap after the header and the band border.
    static constexpr int kGripper = 8;
    static constexpr int kHeaderGap = 4;
    static constexpr int kBorder = 2;
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CReBarControl(HWND hWnd) : m_hWnd(hWnd) {}

    struct Band {
        UINT style = 0;
        COLORREF clrFore = CLR_DEFAULT;
        COLORREF clrBack = CLR_DEFAULT;
        std::wstring text;
        int image = -1;
        HWND child = nullptr;
        UINT cxMinChild = 0;
        UINT cyMinChild = 0;
        UINT cx = 0;
        HBITMAP bitmap = nullptr;
        UINT id = 0;
        UINT cyChild = 0;
        UINT cyMaxChild = 0;
        UINT cyIntegral = 0;
        UINT cxIdeal = 0;
        LPARAM lParam = 0;
        UINT cxHeader = 0;
        bool headerSet = false; // cxHeader given by the caller
        RECT rc{};              // laid out, client coordinates
        int row = -1;           // -1: hidden
    };

private:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    static bool ValidInfo(const REBARBANDINFOW* info);
    void Apply(Band& band, const REBARBANDINFOW& info);
    void Fill(const Band& band, REBARBANDINFOW& info) const;
    LRESULT Insert(int index, const REBARBANDINFOW* info);
    int HeaderWidth(const Band& band) const;
    void Layout();
    void Paint(HDC hdc);

    HWND m_hWnd;
    std::vector<Band> m_bands;
    int m_rows = 0;
    int m_height = 0;
};
