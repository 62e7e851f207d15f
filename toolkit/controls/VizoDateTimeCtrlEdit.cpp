// How the user edits a date-time control: keys, typed digits and letters,
// stepping by arrows, wheel and spin, the mouse on parts, check box and
// drop button.
#include "VizoDateTimeCtrl.h"

#include "WinKeys.h"

#include <algorithm>
#include <cwctype>

namespace {

// Fields that make no real date, such as 31 April, don't fail here: SetDateTime marks the result
// as invalid, and it is for the callers to test that through GetStatus or IsDateValid before
// storing it.
COleDateTime DateFromFields(int y, int mo, int d, int h, int mi, int s)
{
    COleDateTime date;
    date.SetDateTime(y, mo, d, h, mi, s);
    return date;
}

// A value past one end lands on the opposite end, however far it overshot, and nothing carries
// into another field: Wrap(60, 0, 59) is 0 and Wrap(-1, 0, 59) is 59.
int Wrap(int v, int lo, int hi)
{
    if (v < lo)
        return hi;
    if (v > hi)
        return lo;
    return v;
}

} // namespace

// An exact hit wins, check box included. A point outside m_rectText gives -1, and so does a gap
// with no part to its right, so callers must test for a negative index.
int CVizoDateTimeCtrl::GetPartFromPoint(CPoint pt) const
{
    for (int i = 0; i < m_iPartsNumber; ++i)
        if (CRect(m_arPartRects[i]).PtInRect(pt))
            return i;
    if (!m_rectText.PtInRect(pt))
        return -1;
    // In a gap: the nearest part to the right.
    int best = -1;
    for (int i = 0; i < m_iPartsNumber; ++i) {
        // The check box is left out of the gap search because OnLButtonDown toggles it when it is
        // the part returned; a click beside it must not do that.
        if (m_arPartsOrder[i] == PartCheckBox || m_arPartRects[i].left < pt.x)
            continue;
        // Comparing left edges picks the nearest part whatever order the parts have in the array.
        if (best < 0 || m_arPartRects[i].left < m_arPartRects[best].left)
            best = i;
    }
    return best;
}

// The way in for stepped, limit and letter edits. An unchanged or rejected date returns FALSE with
// no repaint and no OnDateChanged, so that call means a real change. m_Date is stored before it,
// so a handler reads the new value.
BOOL CVizoDateTimeCtrl::SetValueChecked(const COleDateTime& date)
{
    if (date == m_Date || !IsDateValid(date))
        return FALSE;
    m_Date = date;
    RedrawRect(&m_rectText);
    OnDateChanged();
    return TRUE;
}

void CVizoDateTimeCtrl::OnKeyDown(UINT nChar)
{
    // Unchecked, the value is absent: only the check box reacts, so that
    // checking it later starts from the current time, not an edited blank.
    if (!m_bChecked && !(m_CurrPartType == PartCheckBox && nChar == VK_SPACE))
        return;
    // The virtual key codes of the top-row digits equal the characters '0' to '9'; the numeric pad
    // has its own range and is handled next.
    if (nChar >= '0' && nChar <= '9') {
        PushDigit(static_cast<int>(nChar - '0'));
        return;
    }
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9) {
        PushDigit(static_cast<int>(nChar - VK_NUMPAD0));
        return;
    }
    // Letter keys are 'A'-'Z': the codes that read as lower-case letters are
    // the numeric pad's operators and F1-F11, which must not pick a month.
    if (nChar >= 'A' && nChar <= 'Z') {
        // Month format 2 is the numeric one: it takes digits through PushDigit, while the other
        // formats take letters.
        if (m_CurrPartType == PartMonth && m_monthFormat != 2)
            ChangeMonth(nChar);
        else if (m_CurrPartType == PartAmPm)
            ChangeAmPm(nChar);
        return;
    }
    // Any key that gets this far ends the number being typed. Without this, 1, Up, 2 would be read
    // as 12, and a digit typed before Left or Right would run on into another part.
    m_iPrevDigit = -1;
    switch (nChar) {
    case VK_SPACE:
        if (m_CurrPartType == PartCheckBox)
            ToggleCheck();
        else if (m_CurrPartType == PartAmPm)
            ScrollCurrPart(1);
        break;
    case VK_UP:
        ScrollCurrPart(1);
        break;
    case VK_DOWN:
        ScrollCurrPart(-1);
        break;
    case VK_HOME:
        ScrollCurrPartToLimit(TRUE);
        break;
    case VK_END:
        ScrollCurrPartToLimit(FALSE);
        break;
    case VK_LEFT:
        SelectPrev();
        break;
    case VK_RIGHT:
        SelectNext();
        break;
    default:
        break;
    }
}

// Splits the current value into fields, changes the one under the selection and rebuilds the date.
// Neighbouring fields don't carry: a minute stepped up from 59 becomes 0 and the hour stays.
void CVizoDateTimeCtrl::ScrollCurrPart(int iDelta)
{
    int y = m_Date.GetYear(), mo = m_Date.GetMonth(), d = m_Date.GetDay();
    int h = m_Date.GetHour(), mi = m_Date.GetMinute(), s = m_Date.GetSecond();
    switch (m_CurrPartType) {
    case PartDay:
        d = Wrap(d + iDelta, 1, GetDaysInMonth(mo, y));
        break;
    case PartMonth: {
        // Taken before the month changes. A last day stays a last day: in a common year 31 January
        // steps to 28 February and then to 31 March. Other days are only cut to the new month's
        // length.
        const BOOL bLastDay = d == GetDaysInMonth(mo, y);
        mo = Wrap(mo + iDelta, 1, 12);
        d = bLastDay ? GetDaysInMonth(mo, y) : std::min(d, GetDaysInMonth(mo, y));
        break;
    }
    case PartYear:
        // The year stops at its ends instead of wrapping. The day is then cut to fit, so 29
        // February 2024 stepped up gives 28 February 2025.
        y = std::clamp(y + iDelta, 100, 9998);
        d = std::min(d, GetDaysInMonth(mo, y));
        break;
    case PartHour:
        h = Wrap(h + iDelta, 0, 23);
        break;
    case PartMinute:
        mi = Wrap(mi + iDelta, 0, 59);
        break;
    case PartSecond:
        s = Wrap(s + iDelta, 0, 59);
        break;
    case PartAmPm:
        // There are just two halves, so the direction and size of the step don't matter: 9 becomes
        // 21 and 21 becomes 9.
        h = h < 12 ? h + 12 : h - 12;
        break;
    default:
        return;
    }
    COleDateTime date = DateFromFields(y, mo, d, h, mi, s);
    if (date.GetStatus() != COleDateTime::valid)
        return;
    // A step up is held to the maximum and a step down to the minimum; a maximum of zero means
    // there is none. A step that wraps, as from day 31 to 1 on the way up, moves the date the
    // other way, and its range is left to IsDateValid in SetValueChecked.
    if (iDelta > 0 && !(m_MaxDate.m_dt == 0.0) && date > m_MaxDate)
        date = m_MaxDate;
    if (iDelta < 0 && date < m_MinDate)
        date = m_MinDate;
    SetValueChecked(date);
}

// bTop asks for the first value, not the largest: Home gives day 1 and End the month's last day.
// The year and the AM/PM part have no such ends here and are left alone.
void CVizoDateTimeCtrl::ScrollCurrPartToLimit(BOOL bTop)
{
    int y = m_Date.GetYear(), mo = m_Date.GetMonth(), d = m_Date.GetDay();
    int h = m_Date.GetHour(), mi = m_Date.GetMinute(), s = m_Date.GetSecond();
    switch (m_CurrPartType) {
    case PartDay:
        d = bTop ? 1 : GetDaysInMonth(mo, y);
        break;
    case PartMonth:
        mo = bTop ? 1 : 12;
        d = std::min(d, GetDaysInMonth(mo, y));
        break;
    case PartHour:
        h = bTop ? 0 : 23;
        break;
    case PartMinute:
        mi = bTop ? 0 : 59;
        break;
    case PartSecond:
        s = bTop ? 0 : 59;
        break;
    default:
        return;
    }
    SetValueChecked(DateFromFields(y, mo, d, h, mi, s));
}

// Moves the selection one part on, wrapping from the last to the first. The test for zero parts
// also protects the modulo from dividing by zero. Old and new parts are both repainted, one pixel
// larger on each side.
void CVizoDateTimeCtrl::SelectNext()
{
    if (m_CurrPartType == PartNone || !m_bChecked || m_iPartsNumber == 0)
        return;
    CRect rectOld(m_arPartRects[m_iPartNum]);
    m_iPartNum = (m_iPartNum + 1) % m_iPartsNumber;
    m_CurrPartType = m_arPartsOrder[m_iPartNum];
    CRect rectNew(m_arPartRects[m_iPartNum]);
    rectOld.InflateRect(1, 1);
    rectNew.InflateRect(1, 1);
    RedrawRect(&rectOld);
    RedrawRect(&rectNew);
}

void CVizoDateTimeCtrl::SelectPrev()
{
    if (m_CurrPartType == PartNone || !m_bChecked || m_iPartsNumber == 0)
        return;
    CRect rectOld(m_arPartRects[m_iPartNum]);
    // Adding the count before taking one off keeps the operand from going negative: from part 0 of
    // 5 this gives 4.
    m_iPartNum = (m_iPartNum + m_iPartsNumber - 1) % m_iPartsNumber;
    m_CurrPartType = m_arPartsOrder[m_iPartNum];
    CRect rectNew(m_arPartRects[m_iPartNum]);
    rectOld.InflateRect(1, 1);
    rectNew.InflateRect(1, 1);
    RedrawRect(&rectOld);
    RedrawRect(&rectNew);
}

// Builds a number over several calls. m_iPrevDigit holds the pending digit, or -1 when none is
// pending. Each digit is applied at once: typing 2 then 5 on the day sets 2, then 25, and then
// moves to the next part.
void CVizoDateTimeCtrl::PushDigit(int nDigit)
{
    // 1. the number typed so far
    const BOOL bFirst = m_iPrevDigit == -1;
    if (bFirst)
        m_iYearDigits = 0;
    const int nNumber = bFirst ? nDigit : m_iPrevDigit * 10 + nDigit;

    // 2. the part it goes to
    int y = m_Date.GetYear(), mo = m_Date.GetMonth(), d = m_Date.GetDay();
    int h = m_Date.GetHour(), mi = m_Date.GetMinute(), s = m_Date.GetSecond();
    BOOL bComplete = FALSE;
    switch (m_CurrPartType) {
    case PartDay:
        d = nNumber;
        break;
    case PartMonth:
        if (m_monthFormat != 2)
            return;
        // A number outside 1 to 12 leaves the month as it was; the day is cut below to fit
        // whichever month results.
        if (nNumber >= 1 && nNumber <= 12)
            mo = nNumber;
        // No two-digit month starts with 2 to 9, so such a digit finishes the part at once: 4 sets
        // April and moves on.
        if (bFirst && nDigit > 1)
            bComplete = TRUE;
        d = std::min(d, GetDaysInMonth(mo, y));
        break;
    case PartYear:
        // A two-digit year is first put in the current century, then moved if it falls outside the
        // hundred years ending at m_iYearPos. In the 2000s, with m_iYearPos at 2049, 30 gives
        // 2030, while 75 gives 2075, which is too late and becomes 1975.
        if (m_b2DigitsInYear) {
            y = (COleDateTime::GetCurrentTime().GetYear() / 100) * 100 + nNumber;
            if (y < m_iYearPos - 99)
                y = (m_iYearPos / 100) * 100 + nNumber;
            else if (y > m_iYearPos)
                y = (m_iYearPos / 100 - 1) * 100 + nNumber;
        } else {
            wchar_t digits[8];
            std::swprintf(digits, 8, L"%04d", std::clamp(y, 0, 9999));
            // Four-digit years are overwritten one position at a time: from 2024, typing 1998
            // passes through 1024, 1924 and 1994. Each step starts from the stored year, so
            // nNumber isn't used here.
            if (m_iYearDigits >= 0 && m_iYearDigits < 4)
                digits[m_iYearDigits] = static_cast<wchar_t>(L'0' + nDigit);
            y = std::min(static_cast<int>(std::wcstol(digits, nullptr, 10)), 9998);
        }
        ++m_iYearDigits;
        break;
    case PartHour:
        if (m_b24HoursFormat) {
            h = nNumber;
        } else {
            // The clock face's 12 is the half's first hour: 0 before noon, 12 after.
            const int nTyped = nNumber < 13 ? nNumber : nDigit;
            const BOOL bPM = h >= 12;
            if (nTyped == 12 || nTyped == 0)
                h = bPM ? 12 : 0;
            else
                h = bPM ? nTyped + 12 : nTyped;
        }
        break;
    case PartMinute:
        mi = nNumber;
        break;
    case PartSecond:
        s = nNumber;
        break;
    default:
        return;
    }

    // 3. the value, when it is a valid date in range
    const COleDateTime date = DateFromFields(y, mo, d, h, mi, s);
    BOOL bAccepted = FALSE;
    if (IsDateValid(date)) {
        bAccepted = TRUE;
        // Retyping the present value still counts as accepted, so the selection can move on, but
        // it reports no change.
        if (date != m_Date) {
            m_Date = date;
            RedrawRect(&m_rectText);
            OnDateChanged();
        }
    }

    // 4. what stays pending
    const BOOL bLast = m_iPartNum >= m_iPartsNumber - 1;
    const int nYearLength = m_b2DigitsInYear ? 2 : 4;
    // The first digit stays pending even if the date was rejected. That lets 05 be typed for a
    // day: 0 is no valid day, but the next digit makes it 5.
    if (bFirst && !bComplete) {
        // On a 12-hour clock only 1 can begin a two-digit hour (10, 11, 12); after another digit
        // the next one starts a new hour.
        if (m_CurrPartType == PartHour && !m_b24HoursFormat)
            m_iPrevDigit = nDigit == 1 ? 1 : -1;
        else
            m_iPrevDigit = nDigit;
        return;
    }
    // An unfinished year stays selected. A rejected digit resets the pending state, so the next
    // digit begins again at the first position.
    if (m_CurrPartType == PartYear && m_iYearDigits < nYearLength) {
        m_iPrevDigit = bAccepted ? nDigit : -1;
        return;
    }
    m_iPrevDigit = -1;
    if (m_CurrPartType == PartYear)
        m_iYearDigits = 0;
    // The last part keeps the selection, so typing never wraps round to the first one.
    if (bAccepted && !bLast)
        SelectNext();
}

// The search starts at the month after the current one and reaches the current one last, so
// repeating a letter cycles through its matches. With English names, J goes from January to June,
// July and back to January.
void CVizoDateTimeCtrl::ChangeMonth(UINT nChar)
{
    const int y = m_Date.GetYear(), mo = m_Date.GetMonth(), d = m_Date.GetDay();
    const wint_t c = std::towupper(static_cast<wint_t>(nChar));
    for (int k = 1; k <= 12; ++k) {
        const int m = (mo - 1 + k) % 12 + 1;
        const CString strName = MonthName(m, m_monthFormat == 1);
        if (strName.GetLength() > 1 && std::towupper(static_cast<wint_t>(strName[0])) == c) {
            // The same last-day rule as in ScrollCurrPart.
            const BOOL bLastDay = d == GetDaysInMonth(mo, y);
            const int nDay = bLastDay ? GetDaysInMonth(m, y) : std::min(d, GetDaysInMonth(m, y));
            SetValueChecked(DateFromFields(y, m, nDay, m_Date.GetHour(), m_Date.GetMinute(), m_Date.GetSecond()));
            return;
        }
    }
}

void CVizoDateTimeCtrl::ChangeAmPm(UINT nChar)
{
    const wint_t c = std::towupper(static_cast<wint_t>(nChar));
    int h = m_Date.GetHour();
    // The hour is tested along with the letter, so a key for the half already shown does nothing.
    // If both markers begin with the same letter, that key switches between the halves.
    if (!m_strPM.IsEmpty() && c == static_cast<wint_t>(m_strPM[0]) && h < 12)
        h += 12;
    else if (!m_strAM.IsEmpty() && c == static_cast<wint_t>(m_strAM[0]) && h >= 12)
        h -= 12;
    else
        return;
    SetValueChecked(DateFromFields(m_Date.GetYear(), m_Date.GetMonth(), m_Date.GetDay(), h, m_Date.GetMinute(),
                                   m_Date.GetSecond()));
}

void CVizoDateTimeCtrl::ToggleCheck()
{
    m_bChecked = !m_bChecked;
    UpdateSpinEnabled();
    // A zero date stands for no value yet, so checking the box fills in the current time and
    // reports it. An existing date is kept through unchecking and checking again.
    if (m_bChecked && m_Date.GetStatus() == COleDateTime::valid && m_Date.m_dt == 0.0) {
        m_Date = COleDateTime::GetCurrentTime();
        OnDateChanged();
    }
    RedrawRect(nullptr);
}

void CVizoDateTimeCtrl::OnLButtonDown(CPoint pt)
{
    // The click may select another part, so a half-typed number must not carry over.
    m_iPrevDigit = -1;
    SetFocus();
    if (IsWindowEnabled() && !m_bReadOnly && m_bDropButtonIsAvailable && m_bShowDate && m_bChecked &&
        m_rectDropButton.PtInRect(pt)) {
        SetCapture();
        ToggleCalendar(); // shows the button pressed: one paint, not two
        return;
    }
    if (m_bReadOnly)
        return;
    const int iPart = GetPartFromPoint(pt);
    // With no current part, digits, stepping and the arrow keys have nothing to act on until a
    // part is selected again.
    if (iPart < 0) {
        m_CurrPartType = PartNone;
        return;
    }
    const int iOld = m_iPartNum;
    // While the box is unchecked, the other parts can't be selected, only the check box itself.
    if (m_bChecked || m_arPartsOrder[iPart] == PartCheckBox) {
        m_iPartNum = iPart;
        m_CurrPartType = m_arPartsOrder[iPart];
    }
    if (m_arPartsOrder[iPart] == PartCheckBox)
        ToggleCheck();
    if (iOld != m_iPartNum) {
        CRect rectOld(m_arPartRects[iOld]), rectNew(m_arPartRects[m_iPartNum]);
        rectOld.InflateRect(1, 1);
        rectNew.InflateRect(1, 1);
        RedrawRect(&rectOld);
        RedrawRect(&rectNew);
    }
}

void CVizoDateTimeCtrl::OnLButtonUp()
{
    if (m_bDropButtonIsPressed) {
        m_bDropButtonIsPressed = FALSE;
        CRect rect = m_rectDropButton;
        rect.InflateRect(2, 2);
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
    // Capture is released only if this window still holds it, so another window's capture is not
    // disturbed.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pPopup && m_pPopup->GetSafeHwnd())
        m_pPopup->SetFocus(); // the control repaints whole as it loses the focus
    // The released button, when the focus stayed here: one paint either way.
    if (GetSafeHwnd())
        UpdateWindow();
}

void CVizoDateTimeCtrl::OnMouseMove(CPoint pt)
{
    if (!IsWindowEnabled() || m_bReadOnly)
        return;
    const BOOL bCheckHot = m_bShowCheckBox && m_rectCheck.PtInRect(pt);
    const BOOL bDropHot = m_rectDropButton.PtInRect(pt);
    BOOL bChanged = FALSE;
    if (bCheckHot != m_bCheckBoxIsHot) {
        m_bCheckBoxIsHot = bCheckHot;
        RedrawRect(&m_rectCheck);
        bChanged = TRUE;
    }
    if (bDropHot != m_bMouseOnDropButton) {
        m_bMouseOnDropButton = bDropHot;
        RedrawRect(&m_rectDropButton);
        bChanged = TRUE;
    }
    // TME_LEAVE is a one-time request. m_bTracked keeps it from being repeated on each change, and
    // OnMouseLeave clears the flag so that the next visit asks again.
    if (bChanged && !m_bTracked) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&tme);
        m_bTracked = TRUE;
    }
}

void CVizoDateTimeCtrl::OnMouseLeave()
{
    m_bTracked = FALSE;
    if (m_bCheckBoxIsHot) {
        m_bCheckBoxIsHot = FALSE;
        RedrawRect(&m_rectCheck);
    }
    if (m_bMouseOnDropButton) {
        m_bMouseOnDropButton = FALSE;
        RedrawRect(&m_rectDropButton);
    }
}

void CVizoDateTimeCtrl::OnMouseWheel(short zDelta)
{
    if (!IsWindowEnabled() || m_bReadOnly)
        return;
    // An open popup gets the wheel instead, so the value underneath doesn't change with it.
    if (m_pPopup && m_pPopup->GetSafeHwnd()) {
        m_pPopup->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(zDelta)), 0);
        return;
    }
    int nDelta = zDelta;
    // Fine-grained wheels send less than a notch of 120; such a turn is raised to one full step in
    // its direction. Larger ones are cut to whole notches, so 300 makes 2 steps.
    if (nDelta > 0 && nDelta < 120)
        nDelta = 120;
    if (nDelta < 0 && nDelta > -120)
        nDelta = -120;
    const int nSteps = nDelta / 120;
    // The sign is reversed: a positive wheel delta steps the part down, opposite to the Up key.
    for (int i = 0; i < std::abs(nSteps); ++i)
        ScrollCurrPart(nSteps < 0 ? 1 : -1);
}
