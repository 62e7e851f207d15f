// The runtime classes and message maps of the fixture's classes, once per
// test program.
#include "MdiTestFixture.h"

IMPLEMENT_DYNCREATE(CMarkDoc, CDocument)

IMPLEMENT_DYNCREATE(CMarkView, CView)
BEGIN_MESSAGE_MAP(CMarkView, CView)
    ON_COMMAND(ID_EDIT_MARK, OnEditMark)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CRecordingChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CRecordingChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()
