// The toolkit's standard glyphs (check mark, radio dot, arrows, close, pin
// ...; 46 of them): one process-wide set of six image lists, the glyphs as
// loaded (black) and five recoloured copies. Loaded lazily from the toolkit's
// resources at the size that suits the display scale; discarded whenever the
// system colours change.
#pragma once

#include "AfxWin.h"

class CVizoToolBarImages;

class CVizoMenuImages {
public:
    // Ids callers name; the rest of the 46 are listed by the glyph generator.
    enum IMAGES_IDS {
        IdArrowDown = 0,
        IdArrowLeft = 1,
        IdCheck = 2,
        IdMinimize = 3,
        IdRestore = 4,
        IdClose = 5,
        IdMaximize = 6,
        IdArrowUp = 7,
        IdArrowShowAll = 8,
        IdArrowRight = 9,
        IdPlus = 10,
        IdMinus = 11,
        IdRadio = 12,
        IdArrowDownLarge = 13,
        IdArrowRightLarge = 14,
        IdPinHorz = 15,
        IdPinVert = 16,
        IdArrowLeftLarge = 17,
        IdHelp = 18,
        IdMoreButtons = 19,
        IdArrowNext = 20,
        IdArrowPrev = 21,
        IdArrowUpLarge = 24,
        IdCustomizeArrowDown = 29,
        IdCustomizeArrowLeft = 30,
        IdCustomizeMoreButtonsHorz = 31,
        IdCustomizeMoreButtonsVert = 32,
        IdLaunchArrow = 35,
        IdMinimizeRibbon = 36,
        IdRestoreRibbon = 37,
        IdArrowBack = 38,
        IdArrowForward = 39,
        IdRowMarker = 45,
        IdCount = 46
    };
    enum IMAGE_STATE { ImageBlack = 0, ImageGray = 1, ImageLtGray = 2, ImageWhite = 3, ImageDkGray = 4, ImageBlack2 = 5 };

    // FALSE when the set can't be loaded (or is switched off).
    static BOOL Draw(CDC* pDC, int id, const CPoint& ptImage, IMAGE_STATE state = ImageBlack,
                     const CSize& sizeImage = CSize(0, 0));
    static void DrawCentered(CDC* pDC, int id, const CRect& rectImage, IMAGE_STATE state = ImageBlack,
                             const CSize& sizeImage = CSize(0, 0));
    static CSize GetImageSize();
    static IMAGE_STATE GetStateByColor(COLORREF color, BOOL bIsBackground = TRUE);
    // Rebuilds one state's list tinted to `color` (-1: the glyphs' own black).
    static void PrepareImages(IMAGE_STATE state, COLORREF color);
    // Empties the six lists; TRUE also drops the kept strips and switches the
    // glyphs off until the next CleanUp(FALSE).
    static void CleanUp(BOOL bDisable = FALSE);
    static BOOL Initialize();
    static void GetSourceForScale(CSize& sizeGlyph, UINT& uiResID, double& dblRemainingScale);

    // Strips made from the source since start-up, and those kept for reuse
    // (a look switched to again takes its tints from them).
    static UINT GetStripsMade();
    static int GetStripsKept();

    // The list of one state (tests and the demo look at it); null before the first use.
    static CVizoToolBarImages* GetList(IMAGE_STATE state);
};
