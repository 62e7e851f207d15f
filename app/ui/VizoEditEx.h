// CVizoEditEx: the toolkit edit with Ctrl+A selecting the whole text.
#pragma once

#include "VizoEdit.h"

class CVizoEditEx : public CVizoEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
};
