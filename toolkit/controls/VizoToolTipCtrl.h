// The toolkit's tooltip: a platform tooltip the toolkit sizes, places and
// paints itself, with an image, a description and a look of its own.
#pragma once

#include "Afx.h"
#include "String.h"
#include "ToolTipCtrl.h"
#include "VizoToolTipParams.h"

class CVizoToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNCREATE(CVizoToolTipCtrl)
public:
    explicit CVizoToolTipCtrl(const CVizoToolTipParams* pParams = nullptr);

    virtual void SetDescription(const CString& strDescription) { m_strDescription = strDescription; }
    const CString& GetDescription() const { return m_strDescription; }

    void SetParams(const CVizoToolTipParams* pParams);
    const CVizoToolTipParams& GetParams() const { return m_Params; }

protected:
    CString m_strDescription;
    CVizoToolTipParams m_Params;
};
