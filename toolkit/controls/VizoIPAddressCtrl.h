// The platform's IP address control made themable: its four field edits
// become CVizoEdit objects, and it paints its own background, border and
// the dots between the fields through the active visual manager.
#pragma once

#include "Afx.h"
#include "IPAddressCtrl.h"
#include "VizoEdit.h"

#include <vector>

class CVizoIPAddressCtrl : public CIPAddressCtrl {
    DECLARE_DYNAMIC(CVizoIPAddressCtrl)
public:
    CVizoIPAddressCtrl();
    ~CVizoIPAddressCtrl() override;

    virtual void OnDraw(CDC* pDC);

    int GetFieldCount() const { return static_cast<int>(m_Fields.size()); }
    CVizoEdit* GetField(int nIndex) const;
    // Fields' text alignment (see CVizoEdit::SetVerticalAlignment), for
    // fields subclassed after it is set.
    void SetVerticalAlignment(int nAlignment) { m_nVertAlign = nAlignment; }

    BOOL m_bVisualManagerStyle = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    void SubclassFields();
    // Detaches and deletes the field objects.
    void ReleaseFields();
    BOOL FieldHasFocus() const;
    void DrawBorder(CDC* pDC, BOOL bPrinting);
    const std::vector<CVizoEdit*>& OrderedFields();

    std::vector<CVizoEdit*> m_Fields;        // owned, in the order the children were found
    std::vector<CVizoEdit*> m_OrderedFields; // the visible ones, left to right
    CVizoEditColors m_Colors;
    int m_nVertAlign = 0;
};
