// COleDataSource: the giving side of data transfer. It keeps blocks of
// global memory by format and offers them to drop targets of this process
// through the drag loop (DoDragDrop).
#pragma once

#include "Afx.h"
#include "WinUser.h"

#include <map>

class COleDropSource;

class COleDataSource {
public:
    COleDataSource() = default;
    ~COleDataSource() { Empty(); }
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Takes the block over (freed by Empty or the destructor); a second block
    // of the same format replaces the first.
    void CacheGlobalData(UINT cfFormat, HGLOBAL hGlobal);
    void Empty();

    // Runs the drag loop until the button is released or Escape is pressed;
    // answers the effect the drop target performed, DROPEFFECT_NONE when the
    // drag was cancelled or refused. With a start rectangle (screen) the
    // drag begins only once the pointer leaves it (a release inside is no
    // drag). The source (a default one when null) is asked whether to go on
    // and which cursor to show.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    // What COleDataObject reads through.
    BOOL HasFormat(UINT cfFormat) const { return m_data.count(cfFormat) != 0; }
    // A copy of the format's bytes the caller frees; null when absent.
    HGLOBAL CopyGlobalData(UINT cfFormat) const;

private:
    std::map<UINT, HGLOBAL> m_data;
};
