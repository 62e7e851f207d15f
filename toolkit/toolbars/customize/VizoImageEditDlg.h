// The modal "Edit Button Image" dialog: the enlarged pixel grid, a tool
// palette, a colour palette and a preview at real size. Every change goes
// into the bitmap at once; the caller passes a copy and keeps it on OK.
#pragma once

#include "ImagePaintArea.h"
#include "VizoColorBar.h"
#include "VizoDialog.h"
#include "VizoImageEditorPaletteBar.h"

#include "Static.h"

class CVizoImageEditDlg : public CVizoDialog {
public:
    CVizoImageEditDlg(HBITMAP hBitmap, CWnd* pParent = nullptr, int nBitsPerPixel = -1);
    ~CVizoImageEditDlg() override;

    // From the paint area's colour picker: the colour is selected and
    // drawn with, and the pencil comes back.
    void OnColorPicked(COLORREF color);

    CImagePaintArea& GetPaintArea() { return m_wndLargeDrawArea; }
    CVizoColorBar& GetColorPalette() { return m_wndPaletteBar; }
    CVizoImageEditorPaletteBar& GetToolPalette() { return m_wndToolbar; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    const CRect& GetPreviewRect() const { return m_rectPreviewImage; }

    BOOL OnInitDialog() override;
    void OnCopy();
    void OnPaste();
    void OnClear();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void UpdateToolChecks();
    void ShowStringMessage(UINT nId);

    CStatic m_wndColorPickerLocation;
    CStatic m_wndPaletteBarLocation;
    CStatic m_wndPreview;
    CImagePaintArea m_wndLargeDrawArea;
    HBITMAP m_hBitmap = nullptr;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nBitsPerPixel = 0;
    CRect m_rectPreviewFrame;
    CRect m_rectPreviewImage;
    CVizoImageEditorPaletteBar m_wndToolbar;
    CVizoColorBar m_wndPaletteBar;
    CPalette m_palette;
};
