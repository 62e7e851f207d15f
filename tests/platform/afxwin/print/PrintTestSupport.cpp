// The runtime classes and message maps of the fixture's classes, once per
// test program.
#include "PrintTestSupport.h"

IMPLEMENT_DYNCREATE(CPagesDoc, CDocument)

IMPLEMENT_DYNCREATE(CPagesView, CView)
BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPagesApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()
