// The "ComboBoxEx32" window class: a combo box whose items carry an image
// from an image list, an indent and a value, with the CBEM_ messages and
// the CBEN_ notifications (WM_NOTIFY to the parent). It holds an owner-drawn
// "ComboBox" child of the same kind (simple, drop-down or drop-down list)
// and draws its items; every CB_ message goes on to that child, its
// CBN_ notifications come out as the ComboBoxEx's own.
#pragma once

#include "ControlDefs.h"

#include <string>
#include <vector>

#define WC_COMBOBOXEXW L"ComboBoxEx32"

#ifndef CBEM_INSERTITEMW
#define CBEM_SETIMAGELIST (WM_USER + 2)
#define CBEM_GETIMAGELIST (WM_USER + 3)
#define CBEM_DELETEITEM CB_DELETESTRING
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_GETEDITCONTROL (WM_USER + 7)
#define CBEM_SETEXSTYLE (WM_USER + 8)
#define CBEM_GETEXSTYLE (WM_USER + 9)
#define CBEM_GETEXTENDEDSTYLE (WM_USER + 9)
#define CBEM_HASEDITCHANGED (WM_USER + 10)
#define CBEM_INSERTITEMW (WM_USER + 11)
#define CBEM_SETITEMW (WM_USER + 12)
#define CBEM_GETITEMW (WM_USER + 13)
#define CBEM_SETEXTENDEDSTYLE (WM_USER + 14)
#define CBEM_INSERTITEM CBEM_INSERTITEMW
#define CBEM_SETITEM CBEM_SETITEMW
#define CBEM_GETITEM CBEM_GETITEMW
#endif

#ifndef CBEIF_TEXT
#define CBEIF_TEXT 0x00000001u
#define CBEIF_IMAGE 0x00000002u
#define CBEIF_SELECTEDIMAGE 0x00000004u
#define CBEIF_OVERLAY 0x00000008u
#define CBEIF_INDENT 0x00000010u
#define CBEIF_LPARAM 0x00000020u
#define CBEIF_DI_SETITEM 0x10000000u
#endif

#ifndef CBES_EX_NOEDITIMAGE
#define CBES_EX_NOEDITIMAGE 0x00000001u
#define CBES_EX_NOEDITIMAGEINDENT 0x00000002u
#define CBES_EX_PATHWORDBREAKPROC 0x00000004u
#define CBES_EX_NOSIZELIMIT 0x00000008u
#define CBES_EX_CASESENSITIVE 0x00000010u
#define CBES_EX_TEXTENDELLIPSIS 0x00000020u
#endif

#ifndef CBEN_FIRST
#define CBEN_FIRST (0U - 800U)
#define CBEN_GETDISPINFOA (CBEN_FIRST - 0)
#define CBEN_INSERTITEM (CBEN_FIRST - 1)
#define CBEN_DELETEITEM (CBEN_FIRST - 2)
#define CBEN_BEGINEDIT (CBEN_FIRST - 4)
#define CBEN_ENDEDITA (CBEN_FIRST - 5)
#define CBEN_ENDEDITW (CBEN_FIRST - 6)
#define CBEN_GETDISPINFOW (CBEN_FIRST - 7)
#define CBEN_GETDISPINFO CBEN_GETDISPINFOW
#define CBEN_ENDEDIT CBEN_ENDEDITW
#define CBENF_KILLFOCUS 1
#define CBENF_RETURN 2
#define CBENF_ESCAPE 3
#define CBENF_DROPDOWN 4
#define CBEMAXSTRLEN 260
#endif

#ifndef LPSTR_TEXTCALLBACKW
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW
#endif
#ifndef I_IMAGECALLBACK
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#endif
#ifndef I_INDENTCALLBACK
#define I_INDENTCALLBACK (-1)
#endif

#ifndef LUMBR_COMBOBOXEXITEM_DEFINED
#define LUMBR_COMBOBOXEXITEM_DEFINED
struct COMBOBOXEXITEMW {
    UINT mask;
    INT_PTR iItem;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
};
using COMBOBOXEXITEM = COMBOBOXEXITEMW;
using PCOMBOBOXEXITEMW = COMBOBOXEXITEMW*;
using PCOMBOBOXEXITEM = COMBOBOXEXITEMW*;
using PCCOMBOEXITEMW = const COMBOBOXEXITEMW*;
struct NMCOMBOBOXEXW {
    NMHDR hdr;
    COMBOBOXEXITEMW ceItem;
};
using NMCOMBOBOXEX = NMCOMBOBOXEXW;
using PNMCOMBOBOXEXW = NMCOMBOBOXEXW*;
using PNMCOMBOBOXEX = NMCOMBOBOXEXW*;
struct NMCBEENDEDITW {
    NMHDR hdr;
    BOOL fChanged;
    int iNewSelection;
    WCHAR szText[CBEMAXSTRLEN];
    int iWhy;
};
using NMCBEENDEDIT = NMCBEENDEDITW;
using PNMCBEENDEDITW = NMCBEENDEDITW*;
using PNMCBEENDEDIT = NMCBEENDEDITW*;
#endif

class CComboBoxExControl {
public:
    static constexpr const wchar_t* kClassName = WC_COMBOBOXEXW;
    static constexpr int kIndentWidth = 10; // pixels per indent level
    static bool Register();
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    explicit CComboBoxExControl(HWND hWnd) : m_hWnd(hWnd) {}

private:
    struct ITEM {
        std::wstring text;
        bool bTextCallback = false;
        int image = I_IMAGENONE;
        int selectedImage = I_IMAGENONE;
        int overlay = 0;
        int indent = 0;
        LPARAM lParam = 0;
    };
    static LRESULT CALLBACK EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Create(const CREATESTRUCTW* cs);
    int InsertItem(const COMBOBOXEXITEMW* item);
    LRESULT DeleteItem(int index);
    void DeleteAll();
    BOOL GetItem(COMBOBOXEXITEMW* item);
    BOOL SetItem(const COMBOBOXEXITEMW* item);
    void Assign(ITEM& item, const COMBOBOXEXITEMW& from);
    // The item with its callback parts asked of the parent (and kept when
    // it says CBEIF_DI_SETITEM).
    ITEM Resolve(int index);
    void DrawItem(const DRAWITEMSTRUCT* dis);
    void UpdateItemHeight();
    void OnComboCommand(int code);
    LRESULT Notify(UINT code, NMHDR* hdr);
    void NotifyItem(UINT code, int index, const ITEM& item);
    // CBEN_ENDEDIT; answers the parent's answer (nonzero: keep the old text).
    LRESULT EndEdit(int why);
    // The combo's string for an item: its text, or nothing for a callback.
    std::wstring ComboText(const ITEM& item) const { return item.bTextCallback ? std::wstring() : item.text; }
    // Replaces the combo's string of an item, keeping the selection.
    void SetComboString(int index, const std::wstring& text);
    // The item whose text the edit holds (CBES_EX_CASESENSITIVE decides
    // about case); -1 for none.
    int MatchEditText() const;
    // The edit shows the selected item's text again.
    void ShowSelectionText();
    HWND Edit() const;
    // A drop-down kind shows the chosen item's image left of its edit, in
    // the room a left margin of the edit leaves (none with CBES_EX_NOEDITIMAGE).
    void UpdateEditMargin();
    void DrawEditImage(HWND edit, HDC hdc);

    HWND m_hWnd;
    HWND m_hCombo = nullptr;
    HIMAGELIST m_images = nullptr;
    HFONT m_font = nullptr;
    DWORD m_exStyle = 0;
    std::vector<ITEM> m_items;
    int m_editMargin = 0;
    int m_nLastSel = -1; // the item last chosen (typing moves the combo's own selection)
    bool m_bEditChanged = false;
    bool m_bSettingText = false;
    bool m_bEditing = false;
    bool m_bInSize = false;
};
