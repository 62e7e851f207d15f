/*
 * Drives an IP address control with messages, clicks, keys and the clipboard, then checks what its
 * four child windows show and what the parent hears. The fixture creates the control before each
 * test, collects the children as fields and hooks the parent, so field notifications pile up in
 * m_changes while a test acts. Fields() gives the text as shown and Address() the value the
 * control reports; the two differ for a blank field, which shows nothing but yields a zero byte.
 * The baseline test reads captured pixels instead.
 */
#include "ControlTestFixture.h"

#include "HeadlessBackend.h"
#include "IPAddressControl.h"

namespace {

struct FIELD_CHANGE {
    int field;
    int value;
};

class IPAddressTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The id 7 is what the EN_CHANGE check later expects in the low word of wParam.
        m_ip = Make(WC_IPADDRESSW, L"", 0, 10, 10, 160, 22, 7, WS_EX_CLIENTEDGE);
        ASSERT_TRUE(m_ip);
        // Siblings come back in z-order, and the tests use the index as the field number, so that
        // order has to run from the first part of the address to the last.
        for (HWND c = GetWindow(m_ip, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            m_fields.push_back(c);
        // A fatal failure here keeps the test body from running, so the bodies can index m_fields
        // up to 3 unchecked.
        ASSERT_EQ(m_fields.size(), 4u);
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
            if (msg == WM_NOTIFY) {
                // Only the leading header is read until the code matches, because other
                // notifications carry different structures behind it.
                const auto* nm = reinterpret_cast<const NMIPADDRESS*>(lParam);
                if (nm->hdr.code == IPN_FIELDCHANGED && nm->hdr.hwndFrom == m_ip)
                    m_changes.push_back({nm->iField, nm->iValue});
            }
            // The hook only listens: it returns false for every message, including those it
            // records.
            return false;
        };
    }
    DWORD Address(int* filled = nullptr) const
    {
        // A recognisable start value shows up in a failed comparison if the control never writes
        // the address. The blank control is expected to write 0 over it.
        DWORD a = 0xDEADBEEF;
        const int n = static_cast<int>(SendMessageW(m_ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&a)));
        if (filled)
            *filled = n;
        return a;
    }
    std::wstring Fields() const
    {
        // An empty field leaves nothing between its bars, so a cleared control reads "|||".
        std::wstring s;
        for (size_t i = 0; i < m_fields.size(); ++i)
            s += (i ? L"|" : L"") + Text(m_fields[i]);
        return s;
    }
    // The count keeps running, so tests take it beforehand and compare the difference.
    static int Beeps() { return PlatformGetHeadlessBackend()->GetBeepCount(); }

    HWND m_ip = nullptr;
    std::vector<HWND> m_fields;
    std::vector<FIELD_CHANGE> m_changes;
};

// The separators are periods on the digits' baseline, in any font size.
TEST_F(IPAddressTest, SeparatorsSitOnTheDigitsBaseline)
{
    // Zero stands for no font handle at all, which puts the control on its default font; negative
    // heights ask for a character height rather than a cell height.
    for (int height : {0, -11, -16, -22}) {
        HFONT font = height ? CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Sans") : nullptr;
        SendMessageW(m_ip, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        MoveWindow(m_ip, 10, 10, 200, 40, TRUE);
        // The digit 1 has no part below the baseline, so the lowest inked row of a field is the
        // baseline itself.
        SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(111, 111, 111, 111));
        PlatformPumpMessages();
        UpdateWindow(m_ip);
        CBackBuffer img;
        ASSERT_TRUE(PlatformCaptureWindow(m_ip, img));
        POINT origin{0, 0};
        ClientToScreen(m_ip, &origin);
        RECT wr;
        GetWindowRect(m_ip, &wr);
        // The lowest row with ink between client columns [x0, x1).
        auto lowestInk = [&](int x0, int x1) {
            int lowest = -1;
            for (int y = 0; y < img.Height(); ++y)
                for (int x = x0; x < x1; ++x) {
                    // The capture covers the whole window, borders included, so a client column is
                    // shifted by the left border: with a 2 pixel border, client column 0 is image
                    // column 2. Rows stay unshifted because digits and dot are compared in the
                    // same image.
                    const DWORD p = img.Row(y)[x + origin.x - wr.left];
                    // Ink means a channel sum below 384, so plain mid grey (0x80 three times) does
                    // not count.
                    if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x80)
                        lowest = y;
                }
            return lowest;
        };
        RECT a, b;
        GetWindowRect(m_fields[0], &a);
        GetWindowRect(m_fields[1], &b);
        const int digits = lowestInk(a.left - origin.x, a.right - origin.x);
        // The separator is drawn in the gap between the right edge of one field and the left edge
        // of the next.
        const int dot = lowestInk(a.right - origin.x, b.left - origin.x);
        // Without this check a picture with no ink would pass, as both searches would return -1.
        ASSERT_GE(digits, 0);
        EXPECT_EQ(dot, digits) << "font height " << height;
        // The control must let go of the font before it is deleted, or it would keep a dead
        // handle.
        SendMessageW(m_ip, WM_SETFONT, 0, FALSE);
        if (font)
            DeleteObject(font);
    }
}

TEST_F(IPAddressTest, TypingMovesThroughTheFieldsAndClampsOnLeaving)
{
    Click(m_ip, 5, 11);
    EXPECT_EQ(GetFocus(), m_fields[0]);
    // Three digits move on; '.' moves on from a field that holds something;
    // a letter beeps and changes nothing.
    const int beeps = Beeps();
    // Trace: 192 fills field 0 and moves on, x beeps, 168 fills field 1 and moves on. The first
    // period finds field 2 empty, so it neither moves nor beeps; 1 and the second period then lead
    // to field 3.
    Type(L"192x168.1.");
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(GetFocus(), m_fields[3]);
    // The last field has no successor, so focus stays and the out-of-range text remains until
    // focus leaves.
    Type(L"300");
    EXPECT_EQ(Fields(), L"192|168|1|300");
    // Leaving the field reports it, then brings it into range.
    SetFocus(m_parent);
    PlatformPumpMessages();
    EXPECT_EQ(Fields(), L"192|168|1|255");
    ASSERT_FALSE(m_changes.empty());
    EXPECT_EQ(m_changes.back().field, 3);
    EXPECT_EQ(m_changes.back().value, 300);
    int filled = 0;
    EXPECT_EQ(Address(&filled), static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 255)));
    // A lower bound: ten digits were accepted, and bringing 300 into range may add a further
    // change.
    EXPECT_EQ(filled, 4);
    // Each field's change reached the parent as EN_CHANGE with the control's id.
    EXPECT_GE(CountCode(m_ip, EN_CHANGE), 9);
    for (const NOTE& n : Notes())
        if (n.from == m_ip && n.msg == WM_COMMAND) {
            EXPECT_EQ(LOWORD(n.wParam), 7);
        }
}

TEST_F(IPAddressTest, BackspaceAndArrowsCrossFieldBoundaries)
{
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(10, 20, 30, 40));
    SendMessageW(m_ip, IPM_SETFOCUS, 2, 0);
    EXPECT_EQ(GetFocus(), m_fields[2]);
    Key(VK_HOME);
    Key(VK_BACK); // at the start: back to the end of the previous field, nothing deleted
    EXPECT_EQ(GetFocus(), m_fields[1]);
    EXPECT_EQ(Fields(), L"10|20|30|40");
    // The caret now stands behind "20", so this one deletes the 0.
    Key(VK_BACK);
    EXPECT_EQ(Fields(), L"10|2|30|40");
    Key(VK_RIGHT); // at the end: on to the next field's start
    EXPECT_EQ(GetFocus(), m_fields[2]);
    Key(VK_LEFT);
    EXPECT_EQ(GetFocus(), m_fields[1]);
}

TEST_F(IPAddressTest, MessagesSetRangeClearAndBlank)
{
    EXPECT_TRUE(SendMessageW(m_ip, IPM_ISBLANK, 0, 0));
    int filled = -1;
    // Starting filled at -1 and the address at a marker proves that both are written even when
    // nothing is filled in.
    EXPECT_EQ(Address(&filled), 0u);
    EXPECT_EQ(filled, 0);

    EXPECT_TRUE(SendMessageW(m_ip, IPM_SETRANGE, 1, MAKEIPRANGE(10, 20)));
    EXPECT_FALSE(SendMessageW(m_ip, IPM_SETRANGE, 4, MAKEIPRANGE(0, 1)));   // no such field
    EXPECT_FALSE(SendMessageW(m_ip, IPM_SETRANGE, 0, MAKEIPRANGE(9, 3)));   // low above high
    // Field 1 now allows 10 to 20, so 2 is raised to 10. Field 0 keeps its 1, which shows that the
    // refused range 9 to 3 left no trace.
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    EXPECT_EQ(Fields(), L"1|10|3|4");
    EXPECT_FALSE(SendMessageW(m_ip, IPM_ISBLANK, 0, 0));

    // A partly filled address counts only the filled fields.
    SetWindowTextW(m_fields[3], L"");
    EXPECT_EQ(Address(&filled), static_cast<DWORD>(MAKEIPADDRESS(1, 10, 3, 0)));
    EXPECT_EQ(filled, 3);

    SendMessageW(m_ip, IPM_CLEARADDRESS, 0, 0);
    EXPECT_EQ(Fields(), L"|||");
    EXPECT_TRUE(SendMessageW(m_ip, IPM_ISBLANK, 0, 0));
}

TEST_F(IPAddressTest, PasteTakesAnAddressOrDigitsAndRefusesTheRest)
{
    SendMessageW(m_ip, IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    // Taking focus this way also selects the field's text: the "9" pasted below replaces the 1
    // instead of joining it.
    SendMessageW(m_ip, IPM_SETFOCUS, 0, 0);

    struct CASE {
        const wchar_t* name;
        std::wstring text;
    } refused[] = {
        {L"letters", L"12a"},
        {L"too many digits", L"1234"},
        {L"five parts", L"1.2.3.4.5"},
        {L"a line break", L"1\n2"},
        {L"an embedded NUL cuts the text", std::wstring(L"9\0" L"9", 3) + L"x"},
        {L"a lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800))},
        {L"ten megabytes of digits", std::wstring(10u << 20, L'7')},
    };
    for (const CASE& c : refused) {
        SetClipboardText(c.text);
        const int beeps = Beeps();
        SendMessageW(m_fields[0], WM_PASTE, 0, 0);
        if (c.text.find(L'\0') != std::wstring::npos) {
            // The clipboard text ends at the NUL: "9" replaces the selection.
            EXPECT_EQ(Fields(), L"9|2|3|4") << c.name;
            // Puts back the text and selection the remaining rows start from, since this paste was
            // accepted.
            SetWindowTextW(m_fields[0], L"1");
            SendMessageW(m_fields[0], EM_SETSEL, 0, -1);
            continue;
        }
        // A refused paste is refused whole: one beep, and no leading digits slip in.
        EXPECT_EQ(Beeps(), beeps + 1) << c.name;
        EXPECT_EQ(Fields(), L"1|2|3|4") << c.name;
    }

    // A whole address fills the fields from this one on, brought into range.
    SetClipboardText(L" 10.0.300.7 ");
    // The outer spaces are dropped and 300 becomes 255 at once, whereas typed digits wait until
    // the field is left.
    SendMessageW(m_fields[0], WM_PASTE, 0, 0);
    EXPECT_EQ(Fields(), L"10|0|255|7");
    // Digits that fit replace the selection.
    SendMessageW(m_fields[1], EM_SETSEL, 0, -1);
    SetClipboardText(L"42");
    SendMessageW(m_fields[1], WM_PASTE, 0, 0);
    EXPECT_EQ(Fields(), L"10|42|255|7");
}

} // namespace
