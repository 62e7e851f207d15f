// CQvoDoc: the single document. It holds nothing: the data lives in the
// email database.
#pragma once

#include "AfxWin.h"

class CQvoDoc : public CDocument {
    DECLARE_DYNCREATE(CQvoDoc)
public:
    BOOL OnNewDocument() override;
};
