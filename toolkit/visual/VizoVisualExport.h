// Pictures of visuals: a container or an object rendered off screen into a
// 32-bit bitmap, for the clipboard, PNG or bitmap files and printing.
#pragma once

#include "AfxWin.h"

class CVizoBaseVisualObject;
class CVizoGraphicsManager;
class CVizoVisualContainer;

class CVizoVisualExport {
public:
    // A 32-bit bitmap the caller owns, or null.
    static HBITMAP RenderObjectToBitmap(CVizoBaseVisualObject* pObject, CVizoGraphicsManager* pGM);
    // With whole content the picture holds everything the container scrolls
    // over, from the origin, with a 10-unit margin right and below.
    static HBITMAP RenderContainerToBitmap(CVizoVisualContainer* pContainer, CVizoGraphicsManager* pGM,
                                           BOOL bWholeContent);
    static BOOL CopyVisualToClipboard(CVizoVisualContainer* pContainer, CVizoGraphicsManager* pGM, BOOL bWholeContent);
    static BOOL ExportVisualToFile(CVizoVisualContainer* pContainer, const CString& strPath, CVizoGraphicsManager* pGM,
                                   BOOL bWholeContent);
    // The bitmap as a single image on the clipboard (the caller keeps it).
    static BOOL CopyBitmapToClipboard(HBITMAP hBitmap);
    // ".png" in any case writes PNG; any other extension a bitmap file.
    static BOOL SaveBitmapToFile(HBITMAP hBitmap, const CString& strPath);
    // Draws the captured pictures of the container's window-hosting objects.
    static void DrawHostedWindows(CVizoVisualContainer* pContainer, CVizoGraphicsManager* pGM);
};
