// The "ComboBoxEx32" window class: items with images, indent and values
// through the CBEM_ messages, the CBEN_ notifications (callbacks asked of the
// parent, edits begun and ended), combo messages passed on, and the items
// drawn with their images.
#include "ComboBoxExControl.h"
#include "ControlTestFixture.h"

#include <cstdint>

namespace {

// The tests drive a ComboBoxEx32 window by messages and compare its return values, its painted
// pixels and what it reports to its parent. A hook on the parent turns WM_NOTIFY messages into
// records kept in arrival order, with their text copied so that it outlives the message. A test
// acts, then reads the codes and fields, and clears the list between steps so that a later check
// sees only its own notifications. The same hook also answers requests for callback text and
// images, so it is part of the control's data source as well as a recorder.
struct EX_NOTE {
    UINT code;
    INT_PTR item = 0;
    LPARAM lParam = 0;
    std::wstring text;
    int why = 0;
    BOOL changed = FALSE;
    int newSel = 0;
};

class ComboBoxExTest : public ControlTest {
protected:
    // The hook takes WM_NOTIFY alone and returns false for other messages. The CBN_ codes that the
    // last test reads through CodesFrom travel by WM_COMMAND and so pass it by.
    void SetUp() override
    {
        ControlTest::SetUp();
        ParentHook() = [this](UINT msg, WPARAM, LPARAM lParam, LRESULT& result) {
            if (msg != WM_NOTIFY)
                return false;
            // Notifications begin with an NMHDR, so the code is read through that first and then
            // decides which larger structure lParam may be cast to.
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            EX_NOTE note{hdr->code};
            if (hdr->code == CBEN_ENDEDITW) {
                const auto* e = reinterpret_cast<const NMCBEENDEDITW*>(lParam);
                note.text = e->szText;
                note.why = e->iWhy;
                note.changed = e->fChanged;
                note.newSel = e->iNewSelection;
            } else if (hdr->code != CBEN_BEGINEDIT) {
                // CBEN_BEGINEDIT is kept out of this cast, so only its header is read and the
                // note's other fields stay at their defaults.
                auto* e = reinterpret_cast<NMCOMBOBOXEXW*>(lParam);
                note.item = e->ceItem.iItem;
                note.lParam = e->ceItem.lParam;
                // The pointer may be null, or the callback marker, which is no address to read
                // from. In a display request it is a buffer still to be filled, so there is no
                // text to record yet.
                if (e->ceItem.pszText && e->ceItem.pszText != LPSTR_TEXTCALLBACKW && hdr->code != CBEN_GETDISPINFOW)
                    note.text = e->ceItem.pszText;
                // The mask names the parts the control is asking for, and only those are answered.
                // Image 1 is the green one in the list made by RedGreen.
                if (hdr->code == CBEN_GETDISPINFOW) {
                    if (e->ceItem.mask & CBEIF_TEXT)
                        wcsncpy(e->ceItem.pszText, L"called back", static_cast<size_t>(e->ceItem.cchTextMax));
                    if (e->ceItem.mask & CBEIF_IMAGE)
                        e->ceItem.iImage = 1;
                    // With this flag in the reply the control stores the answer in the item and
                    // need not ask for it again.
                    if (m_bKeep)
                        e->ceItem.mask |= CBEIF_DI_SETITEM;
                }
            }
            m_notes.push_back(note);
            // For CBEN_ENDEDITW a zero result accepts the end of the edit, so the control goes on
            // to show the chosen item.
            result = 0;
            return true;
        };
    }
    // Order and repeats are kept, so comparing with a list checks the sequence and also that
    // nothing extra was sent.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> v;
        for (const EX_NOTE& n : m_notes)
            v.push_back(n.code);
        return v;
    }
    // Gives the new item's index, or -1 when the insertion is refused; an at of -1 appends. The
    // mask names five parts on each call, so the defaults are handed over as explicit values. The
    // text is not const because pszText is not, and it may also be LPSTR_TEXTCALLBACKW.
    static int Insert(HWND ex, INT_PTR at, LPWSTR text, int image = I_IMAGENONE, int selImage = I_IMAGENONE,
                      int indent = 0, LPARAM value = 0)
    {
        COMBOBOXEXITEMW item{};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
        item.iItem = at;
        item.pszText = text;
        item.iImage = image;
        item.iSelectedImage = selImage;
        item.iIndent = indent;
        item.lParam = value;
        return static_cast<int>(SendMessageW(ex, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    // Two 16x16 images: red, then green.
    static HIMAGELIST RedGreen()
    {
        // One strip holds both images side by side, row after row. Pixel x = 16 of row 1 is at 1 *
        // 32 + 16 = 48 and is green, the first column of the second image.
        std::vector<std::uint32_t> bits(32 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                bits[static_cast<size_t>(y * 32 + x)] = x < 16 ? 0xFF0000u : 0x00FF00u;
        HBITMAP bmp = CreateBitmap(32, 16, 1, 32, bits.data());
        HIMAGELIST himl = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
        // The list cuts the 32 px strip into two 16 px images and returns the index of the first.
        // It copies the pixels, so the bitmap can be deleted at once, while the list itself
        // belongs to the caller.
        EXPECT_EQ(ImageList_Add(himl, bmp, nullptr), 0);
        DeleteObject(bmp);
        return himl;
    }
    std::vector<EX_NOTE> m_notes;
    bool m_bKeep = false;
};

TEST_F(ComboBoxExTest, ItemsNotificationsAndCallbacks)
{
    // One window is carried through the whole test, so later steps rely on the items left by
    // earlier ones.
    HWND ex = Make(WC_COMBOBOXEXW, L"", CBS_DROPDOWNLIST, 10, 10, 200, 150, 7);
    wchar_t cls[32] = {};
    GetClassNameW(ex, cls, 32);
    EXPECT_STREQ(cls, L"ComboBoxEx32");
    HWND combo = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETCOMBOCONTROL, 0, 0));
    ASSERT_NE(combo, nullptr);
    GetClassNameW(combo, cls, 32);
    EXPECT_STREQ(cls, L"ComboBox");
    EXPECT_EQ(GetParent(combo), ex);
    EXPECT_EQ(SendMessageW(ex, CBEM_GETEDITCONTROL, 0, 0), 0) << "a drop-down list has no edit";

    wchar_t one[] = L"one", zero[] = L"zero", bad[] = L"bad";
    // Image 0, selected image 1, indent 1 and value 111 are read back below, after the next
    // insertion has moved this item to index 1.
    EXPECT_EQ(Insert(ex, -1, one, 0, 1, 1, 111), 0);
    EXPECT_EQ(Insert(ex, 0, zero), 0);
    // With two items, 5 is out of range. The refusal sends no notification, which is why four
    // calls leave three codes.
    EXPECT_EQ(Insert(ex, 5, bad), -1) << "past the end";
    EXPECT_EQ(Insert(ex, -1, LPSTR_TEXTCALLBACKW, I_IMAGECALLBACK), 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBEN_INSERTITEM, CBEN_INSERTITEM, CBEN_INSERTITEM}));
    EXPECT_EQ(m_notes[0].lParam, 111);
    EXPECT_EQ(m_notes[1].text, L"zero");
    EXPECT_EQ(SendMessageW(ex, CB_GETCOUNT, 0, 0), 3);

    wchar_t buf[64] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
    item.iItem = 1;
    item.pszText = buf;
    // The caller supplies the text buffer and its size in characters; the other parts come back in
    // the structure itself.
    item.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(ex, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buf, L"one");
    EXPECT_EQ(item.iImage, 0);
    EXPECT_EQ(item.iSelectedImage, 1);
    EXPECT_EQ(item.iIndent, 1);
    EXPECT_EQ(item.lParam, 111);
    item.iItem = 9;
    EXPECT_FALSE(SendMessageW(ex, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));

    // Callback parts are asked of the parent every time, until it says to keep them.
    m_notes.clear();
    item.iItem = 2;
    ASSERT_TRUE(SendMessageW(ex, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buf, L"called back");
    EXPECT_EQ(item.iImage, 1);
    SendMessageW(ex, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Two reads give two requests, so text and image are asked for together in one notification.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBEN_GETDISPINFOW, CBEN_GETDISPINFOW}));
    m_bKeep = true;
    SendMessageW(ex, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf));
    EXPECT_STREQ(buf, L"called back");
    m_notes.clear();
    // This read wants the text and the image, yet nothing is sent, so the single answer kept
    // during CB_GETLBTEXT has to cover both.
    SendMessageW(ex, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_TRUE(m_notes.empty());

    // Changing an item; combo messages about items act on these items.
    wchar_t renamed[] = L"naught";
    COMBOBOXEXITEMW set{};
    set.mask = CBEIF_TEXT;
    set.iItem = 0;
    set.pszText = renamed;
    EXPECT_TRUE(SendMessageW(ex, CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set)));
    EXPECT_EQ(SendMessageW(ex, CB_GETLBTEXTLEN, 0, 0), 6);
    // CB_GETITEMDATA returns the item's lParam, so both message families see one value.
    EXPECT_EQ(SendMessageW(ex, CB_GETITEMDATA, 1, 0), 111);
    EXPECT_EQ(SendMessageW(ex, CB_GETITEMDATA, 7, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(ex, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageW(ex, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(Text(ex), L"one");
    SendMessageW(ex, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(Text(ex), L"called back") << "the field shows callback text";
    SendMessageW(ex, CB_SETCURSEL, 1, 0);

    // Styles and the image list.
    EXPECT_EQ(SendMessageW(ex, CBEM_SETEXTENDEDSTYLE, CBES_EX_NOEDITIMAGE, CBES_EX_NOEDITIMAGE | CBES_EX_CASESENSITIVE), 0);
    EXPECT_EQ(SendMessageW(ex, CBEM_GETEXTENDEDSTYLE, 0, 0), static_cast<LRESULT>(CBES_EX_NOEDITIMAGE));
    // The older message also returns the styles in force before the call.
    EXPECT_EQ(SendMessageW(ex, CBEM_SETEXSTYLE, 0, 0), static_cast<LRESULT>(CBES_EX_NOEDITIMAGE));
    HIMAGELIST himl = RedGreen();
    EXPECT_EQ(SendMessageW(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(himl)), 0);
    EXPECT_EQ(SendMessageW(ex, CBEM_GETIMAGELIST, 0, 0), reinterpret_cast<LRESULT>(himl));
    EXPECT_GE(SendMessageW(ex, CB_GETITEMHEIGHT, 0, 0), 18) << "items make room for the images";

    // Deleting tells the owner, with the item's value, also when the window goes.
    m_notes.clear();
    // The result is the number of items left, 3 - 1 = 2. The failed deletion after it adds no
    // notification, so exactly one code is expected.
    EXPECT_EQ(SendMessageW(ex, CBEM_DELETEITEM, 1, 0), 2);
    EXPECT_EQ(SendMessageW(ex, CBEM_DELETEITEM, 5, 0), CB_ERR);
    ASSERT_EQ(Codes(), (std::vector<UINT>{CBEN_DELETEITEM}));
    EXPECT_EQ(m_notes[0].lParam, 111);
    EXPECT_EQ(m_notes[0].text, L"one");
    m_notes.clear();
    DestroyWindow(ex);
    // Two items were left, hence two codes. The image list is destroyed only after the window that
    // draws from it.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBEN_DELETEITEM, CBEN_DELETEITEM}));
    ImageList_Destroy(himl);
}

TEST_F(ComboBoxExTest, ItemsAreDrawnWithTheirImagesAndIndent)
{
    HWND ex = Make(WC_COMBOBOXEXW, L"", CBS_DROPDOWNLIST, 10, 10, 200, 150, 7);
    HIMAGELIST himl = RedGreen();
    SendMessageW(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(himl));
    wchar_t a[] = L"a", b[] = L"b";
    Insert(ex, -1, a, 0, 0, 0);
    Insert(ex, -1, b, 0, 1, 2); // green while selected, two levels in
    SendMessageW(ex, CB_SETCURSEL, 1, 0);
    HWND combo = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETCOMBOCONTROL, 0, 0));
    // Drops the top byte and leaves red, green and blue as 0xRRGGBB, so pixels compare directly
    // with the colours in RedGreen.
    auto rgb = [](const CBackBuffer& img, int x, int y) { return img.Row(y)[x] & 0xFFFFFFu; };

    // The field: the selected image, not indented.
    UpdateWindow(combo);
    CBackBuffer field;
    ASSERT_TRUE(PlatformCaptureWindow(combo, field));
    RECT rcCombo{};
    GetClientRect(combo, &rcCombo);
    // Column 11 lies inside a 16 px image drawn near the left edge. Green shows both that the
    // selected image was used and that the indent of 2 was ignored here.
    EXPECT_EQ(rgb(field, 11, rcCombo.bottom / 2), 0x00FF00u);

    // The open list: the first item's image at the left, the second's indented.
    SendMessageW(ex, CB_SHOWDROPDOWN, TRUE, 0);
    PlatformPumpMessages();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    // Forces any pending paint, so that the capture holds the finished list.
    UpdateWindow(info.hwndList);
    CBackBuffer list;
    ASSERT_TRUE(PlatformCaptureWindow(info.hwndList, list));
    RECT rc0{}, rc1{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc0));
    SendMessageW(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc1));
    const int y0 = (rc0.top + rc0.bottom) / 2, y1 = (rc1.top + rc1.bottom) / 2;
    EXPECT_EQ(rgb(list, 11, y0), 0xFF0000u);
    EXPECT_NE(rgb(list, 11, y1), 0xFF0000u) << "indented";
    EXPECT_NE(rgb(list, 11, y1), 0x00FF00u);
    // An indent level is 10 pixels, so two levels move the image by 20. Column 11 of the first row
    // therefore corresponds to 11 + 20 = 31 here, and column 11 of this row falls before the
    // image.
    EXPECT_EQ(rgb(list, 31, y1), 0x00FF00u) << "the selected item shows its selected image";
    SendMessageW(ex, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(ex);
    ImageList_Destroy(himl);
}

TEST_F(ComboBoxExTest, TheEditShowsTheChosenItemsImage)
{
    HWND ex = Make(WC_COMBOBOXEXW, L"", CBS_DROPDOWN, 10, 10, 200, 150, 7);
    HIMAGELIST himl = RedGreen();
    SendMessageW(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(himl));
    wchar_t a[] = L"a";
    Insert(ex, -1, a, 0, 1);
    SendMessageW(ex, CB_SETCURSEL, 0, 0);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    // The low word is the left margin: the 16 px image and at least four pixels more.
    EXPECT_GE(LOWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0)), 20) << "room for the image";
    // Repaints and samples column 9 half way down, a point within the image while there is one. It
    // is called again after the style change to show that the image has gone.
    auto imageAt = [&] {
        UpdateWindow(edit);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(edit, img));
        RECT rc{};
        GetClientRect(edit, &rc);
        return img.Row(rc.bottom / 2)[9] & 0xFFFFFFu;
    };
    EXPECT_EQ(imageAt(), 0x00FF00u) << "the selected image";
    // Without edit images the margin goes.
    SendMessageW(ex, CBEM_SETEXTENDEDSTYLE, CBES_EX_NOEDITIMAGE, CBES_EX_NOEDITIMAGE);
    EXPECT_EQ(LOWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0)), 0);
    EXPECT_NE(imageAt(), 0x00FF00u);
    DestroyWindow(ex);
    ImageList_Destroy(himl);
}

TEST_F(ComboBoxExTest, EditsBeginAndEndWithTheirReason)
{
    HWND ex = Make(WC_COMBOBOXEXW, L"", CBS_DROPDOWN, 10, 10, 200, 150, 7);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(ex, CBEM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(edit, nullptr);
    wchar_t cls[32] = {};
    GetClassNameW(edit, cls, 32);
    EXPECT_STREQ(cls, L"Edit");
    wchar_t one[] = L"one", two[] = L"two";
    Insert(ex, -1, one);
    Insert(ex, -1, two);
    // The insertions have already been recorded, so both this list and the fixture's own are
    // emptied before the edit starts.
    m_notes.clear();
    Notes().clear();

    // The focus is given to the outer window and must arrive in the edit inside it; that arrival
    // is what begins the edit.
    SetFocus(ex);
    PlatformPumpMessages();
    EXPECT_EQ(GetFocus(), edit);
    ASSERT_EQ(Codes(), (std::vector<UINT>{CBEN_BEGINEDIT}));
    EXPECT_FALSE(SendMessageW(ex, CBEM_HASEDITCHANGED, 0, 0));
    Type(L"two");
    EXPECT_TRUE(SendMessageW(ex, CBEM_HASEDITCHANGED, 0, 0));
    // Enter: the edit ends, and the item with that text is chosen.
    Key(VK_RETURN);
    ASSERT_EQ(m_notes.back().code, CBEN_ENDEDITW);
    EXPECT_EQ(m_notes.back().why, CBENF_RETURN);
    EXPECT_TRUE(m_notes.back().changed);
    EXPECT_EQ(m_notes.back().text, L"two");
    // The typed text is matched against the items, and "two" is at index 1.
    EXPECT_EQ(m_notes.back().newSel, 1);
    EXPECT_EQ(SendMessageW(ex, CB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(SendMessageW(ex, CBEM_HASEDITCHANGED, 0, 0));
    // The combo's notifications come from the ComboBoxEx.
    EXPECT_EQ(CodesFrom(ex), (std::vector<int>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE,
                                               CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELCHANGE}));
    // Escape: the edit ends and shows the chosen item again.
    Type(L"x");
    Key(VK_ESCAPE);
    EXPECT_EQ(m_notes.back().why, CBENF_ESCAPE);
    // The typed x is discarded and the text of item 1 comes back.
    EXPECT_EQ(Text(edit), L"two");
    // Leaving ends it too.
    SetFocus(m_parent);
    PlatformPumpMessages();
    EXPECT_EQ(m_notes.back().code, CBEN_ENDEDITW);
    EXPECT_EQ(m_notes.back().why, CBENF_KILLFOCUS);
    DestroyWindow(ex);
}

} // namespace
