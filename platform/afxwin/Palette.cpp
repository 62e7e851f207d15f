/*
 * Wraps GDI logical palettes: the create methods attach a new handle, and the others work on
 * m_hObject through the GDI call of the same name. The CDC methods that select and realize a
 * palette are here too.
 */
#include "Palette.h"

#include "DC.h"
#include "GdiPalette.h"

IMPLEMENT_DYNCREATE(CPalette, CGdiObject)

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC ? pDC->GetSafeHdc() : nullptr));
}

int CPalette::GetEntryCount() const
{
    // With a null buffer GDI answers the number of entries and copies none; without a palette the
    // count is 0.
    return m_hObject ? static_cast<int>(::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), 0, 0, nullptr)) : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    // A null buffer would ask for the count instead; callers here want entries.
    if (!lpPaletteColors)
        return 0;
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!m_hDC)
        return nullptr;
    HPALETTE hOld = ::SelectPalette(m_hDC, static_cast<HPALETTE>(AfxGetSafeHandle(pPalette)), bForceBackground);
    // The previous palette is returned so that the caller can select it back; null means no DC or
    // a failed selection.
    return hOld ? CPalette::FromHandle(hOld) : nullptr;
}

UINT CDC::RealizePalette()
{
    // GDI_ERROR is also the failure value of the GDI call, so a missing DC looks like a failed
    // realization.
    return m_hDC ? ::RealizePalette(m_hDC) : GDI_ERROR;
}
