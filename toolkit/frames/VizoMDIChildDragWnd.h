// The picture that follows the cursor while documents are dragged out of
// their frame: the dragged tabs and an image of the active document. It
// frees itself once its window is destroyed.
#pragma once

#include "Bitmap.h"
#include "Wnd.h"

#include <vector>

class CVizoMDIChildWnd;
class CVizoTabWnd;

class CVizoMDIChildDragWnd : public CWnd {
public:
    CVizoMDIChildDragWnd() = default;
    ~CVizoMDIChildDragWnd() override;

    // FALSE without documents, or when the source's active document is not
    // an MDI child or the window cannot be made.
    BOOL Create(const std::vector<CVizoMDIChildWnd*>& lstDocs, CVizoTabWnd* pSourceTabWnd);
    // Shows the window held by the cursor and finds the frame under it.
    void TrackCursor(CPoint ptScreen);

    const std::vector<CVizoMDIChildWnd*>& GetDocuments() const { return m_lstDocs; }
    HWND GetSourceClient() const { return m_hSourceClient; }
    HWND GetTargetFrame() const { return m_hTargetFrame; }
    // The live drag window; null when no documents are dragged between frames.
    static CVizoMDIChildDragWnd* GetDragWnd() { return s_pDragWnd; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnPaintImage();
    // The source's tabs of the dragged documents, in list order.
    std::vector<int> DraggedTabs() const;
    // The document i while its window lives (a document closed during the
    // drag has freed itself).
    CVizoMDIChildWnd* LiveDocument(size_t i) const;

    std::vector<CVizoMDIChildWnd*> m_lstDocs;
    HWND m_hSourceClient = nullptr;
    HWND m_hTargetFrame = nullptr;
    CBitmap m_bmpImage;
    CVizoTabWnd* m_pSourceTabWnd = nullptr;
    std::vector<HWND> m_lstDocWnds; // the documents' windows, to tell a live one

    static CVizoMDIChildDragWnd* s_pDragWnd;
};
