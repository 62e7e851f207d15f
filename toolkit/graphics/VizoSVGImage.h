// One loaded SVG document with its error log: renders into bitmaps of any
// size with exact alpha, draws into a device context through a small bitmap
// cache, makes icons, and recolours or mirrors itself for themes.
#pragma once

#include "Size.h"
#include "VizoSVG.h"
#include "VizoToolBarImages.h"
#include "WinTypes.h"

class CVizoGraphicsManager;

class CVizoSVGImage {
public:
    // Resource type of SVG documents.
    static const LPCWSTR s_lpszResourceType;
    // Copied by each new image: loading a buffer first empties the error log.
    static BOOL s_bClearLogDefault;
    // Transparent exports through the default back end draw colour and alpha
    // in one pass (the same pixels as a colour and a coverage pass); tests
    // switch it off to compare.
    static BOOL s_bOnePassAlpha;
    // Files above this are refused before reading.
    static constexpr ULONGLONG kMaxFileBytes = ULONGLONG(64) << 20;
    // Largest bitmap an export makes: a side of 16,384 pixels, 2^26 pixels in all.
    static constexpr double kMaxExportSide = 16384;
    static constexpr double kMaxExportPixels = double(1 << 26);

    CVizoSVGImage();
    CVizoSVGImage(const CVizoSVGImage& source);
    CVizoSVGImage& operator=(const CVizoSVGImage&) = delete;
    virtual ~CVizoSVGImage();

    BOOL Load(UINT nResID, HINSTANCE hInstance = nullptr);
    // A null module searches the resource chain for the name and type "SVG".
    BOOL LoadFromResource(LPCWSTR lpszResourceName, HINSTANCE hInstance = nullptr);
    BOOL LoadFromFile(LPCWSTR lpszPath);
    BOOL LoadFromBuffer(const void* bytes, size_t length);
    void Clear();

    // A new bitmap owned by the caller, or null: 32-bit top-down with
    // premultiplied alpha when the background is -1, else 24-bit on that colour.
    HBITMAP ExportToBitmap(CSize size, COLORREF background = static_cast<COLORREF>(-1), BOOL bKeepAspect = TRUE,
                           BOOL bWithDocumentScale = FALSE);
    // The document's size times the scales, each side rounded up; a scale y of
    // 0 or less means the same as x.
    HBITMAP ExportToBitmap(double scaleX, COLORREF background, double scaleY, BOOL bWithDocumentScale);

    BOOL DrawToDC(HDC hdc, const RECT& rect, BOOL bDisabled = FALSE, BYTE alpha = 255, BOOL bKeepCache = TRUE,
                  BOOL bKeepAspect = TRUE, BOOL bWithDocumentScale = FALSE);
    HICON ExtractIcon(CSize size);

    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness = FALSE);
    void ReplaceColor(COLORREF from, COLORREF to);
    void InvertColors();
    void ConvertToGray(double factor = 1.0);
    void MakeLighter(double ratio = 0.1);
    void MakeDarker(double ratio = 0.1);
    void MakeMonochrome();
    void Mirror();

    CVizoSVG& GetDocument() { return m_svg; }
    const CVizoSVG& GetDocument() const { return m_svg; }
    const CSVGErrorLog& GetErrorLog() const { return m_svg.m_errorLog; }
    // The document's size in whole pixels (rounded up); 0 x 0 when it gives none.
    CSize GetSize() const;
    // Exports draw with this manager (not owned); null makes a default one per export.
    void SetGraphicsManager(CVizoGraphicsManager* pGM) { m_pGM = pGM; }
    BOOL IsMonochrome() const { return m_bMonochrome; }

private:
    // The document's width and height, times its own scales when asked; FALSE
    // (logged) when there is no usable size.
    BOOL GetDocumentSize(BOOL bWithDocumentScale, double& w, double& h);
    BOOL CheckExportSize(double cx, double cy);
    // offset: where the drawing starts in the bitmap, in pixels (a kept
    // aspect centres it, to the fraction of a pixel as librsvg does).
    HBITMAP ExportCore(SIZE size, CVizoPoint offset, double scaleX, COLORREF background, double scaleY);
    void LogError(const CString& message) { m_svg.m_errorLog.push_back(message); }
    void ResetCache();

    BOOL m_bClearLog;
    CVizoGraphicsManager* m_pGM = nullptr;
    CVizoSVG m_svg;
    CVizoToolBarImages m_cache;
    BOOL m_bMonochrome = FALSE;
};
