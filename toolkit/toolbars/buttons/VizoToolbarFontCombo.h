// A toolbar combo box button listing the fonts of the screen and of the
// default printer, one item per font whose type it accepts, with the font's
// description as the item data; its combo draws each face in its own font.
// The fonts are enumerated once into a list shared by every font combo of
// the process (kept while one exists); a button made with a list of its own
// fills that list instead and never touches the shared one.
#pragma once

#include "VizoToolbarComboBoxButton.h"

#include "Collections.h"

#include "WinGdi.h"
class CVizoFontDesc;

// Font type bits (the platform's): raster, device, TrueType.
#define VIZO_FONTTYPE_ALL 0x7

class CVizoToolbarFontCombo : public CVizoToolbarComboBoxButton {
    DECLARE_SERIAL(CVizoToolbarFontCombo)
public:
    // Read from an archive: the shared list, no items until Serialize.
    CVizoToolbarFontCombo();
    // The shared list, enumerated by the first such button; the items of
    // the accepted types.
    CVizoToolbarFontCombo(UINT uiID, int iImage, int nFontType = VIZO_FONTTYPE_ALL, BYTE nCharSet = 1,
                          DWORD dwStyle = 0x00000002u, int iWidth = 0, BYTE nPitchAndFamily = 0);
    // Enumerates into the caller's list (of CVizoFontDesc, owned by the
    // caller); no items.
    CVizoToolbarFontCombo(CObList* pLstFontsExternal, int nFontType, BYTE nCharSet, BYTE nPitchAndFamily);
    ~CVizoToolbarFontCombo() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CVizoToolbarButton& src) override;
    CVizoComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

    // A font of the enumeration; FALSE when it is skipped (Macintosh set,
    // filtered by pitch and family, already listed, a vertical face on a
    // double-byte system).
    virtual BOOL AddFont(const LOGFONTW* pLogFont, int nFontType, LPCTSTR lpszScript);

    // Enumerates the screen's and the default printer's fonts into the list.
    void RebuildFonts();
    // One item per listed font of an accepted type.
    void FillItems();

    int GetFontType() const { return m_nFontType; }
    BYTE GetCharSet() const { return m_nCharSet; }
    BYTE GetPitchAndFamily() const { return m_nPitchAndFamily; }
    // The list this button fills and reads.
    CObList& GetFontList() const { return m_pLstFontsExternal != nullptr ? *m_pLstFontsExternal : m_lstFonts; }

    // The process-wide list and the number of buttons using it.
    static const CObList& GetSharedFonts() { return m_lstFonts; }
    static int GetSharedUsers() { return m_nCount; }
    // Set when the system lays out vertical fonts ("@" faces), which are
    // then left out. Off here; tests switch it.
    static BOOL s_bDoubleByteSystem;

protected:
    static void ClearFonts();

    int m_nFontType = VIZO_FONTTYPE_ALL;
    BYTE m_nCharSet = 1;
    BYTE m_nPitchAndFamily = 0;
    CObList* m_pLstFontsExternal = nullptr;

    static CObList m_lstFonts;
    static int m_nCount;
};
