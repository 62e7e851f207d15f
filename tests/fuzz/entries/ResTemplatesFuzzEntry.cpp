// Compiled template readers: the bytes are read as a menu, an accelerator
// table, a dialog, a toolbar and control initialisation data. Whatever reads
// is written back in its layout (as the resource compiler writes it), read
// again and compared.
#include "../FuzzEntry.h"

#include "ResourceFormat.h"
#include "ResourceTemplates.h"

#include <cstdlib>
#include <vector>

namespace {

// Aborting makes a failed comparison end the run as a crash, and unlike assert it stays active in
// every build.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Collects the output as little-endian bytes. Alignment counts from the start of the buffer, so
// one writer must hold one whole template from its first byte.
class CWriter {
public:
    std::vector<BYTE> m;
    void Byte(BYTE v) { m.push_back(v); }
    // Low byte first: 0x1234 is stored as 34 12. DWord builds on this, low word first.
    void Word(WORD v)
    {
        m.push_back(static_cast<BYTE>(v));
        m.push_back(static_cast<BYTE>(v >> 8));
    }
    void DWord(DWORD v)
    {
        Word(static_cast<WORD>(v));
        Word(static_cast<WORD>(v >> 16));
    }
    // Pads with zeros up to the next multiple of four: a size of 30 grows to 32, while 32 stays as
    // it is.
    void Align4()
    {
        while (m.size() % 4)
            m.push_back(0);
    }
    // Characters above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00. Anything else, a lone surrogate included, goes out as one unchanged word.
    // The closing zero is written even for an empty string.
    void Utf16(const std::wstring& s)
    {
        for (wchar_t c : s) {
            const auto u = static_cast<unsigned long>(c);
            if (u >= 0x10000) {
                Word(static_cast<WORD>(0xD800 + ((u - 0x10000) >> 10)));
                Word(static_cast<WORD>(0xDC00 + ((u - 0x10000) & 0x3FF)));
            } else {
                Word(static_cast<WORD>(u));
            }
        }
        Word(0);
    }
    // An absent value is a single zero word, an ordinal is the marker followed by the number, and
    // a name is a zero-ended string. The first word thus tells the three forms apart.
    void NameOrOrdinal(const RES_NAME_OR_ORDINAL& v)
    {
        if (!v.bPresent) {
            Word(0);
        } else if (v.bOrdinal) {
            Word(ResFormat::kOrdinalMarker);
            Word(v.wOrdinal);
        } else {
            Utf16(v.strName);
        }
    }
};

// Nesting is bounded by the reader's menu depth limit.
void WriteMenuItems(CWriter& w, const std::vector<RES_MENU_ITEM>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const RES_MENU_ITEM& item = items[i];
        WORD option = item.wFlags;
        if (item.bPopup)
            option |= ResFormat::kMenuPopup;
        // No item count is stored, so the last item of each level carries the end mark. With three
        // items only the third gets it, and a popup's children have their own.
        if (i + 1 == items.size())
            option |= ResFormat::kMenuEnd;
        w.Word(option);
        // A popup has no id word; its children follow its text instead.
        if (!item.bPopup)
            w.Word(item.wId);
        w.Utf16(item.strText);
        if (item.bPopup)
            WriteMenuItems(w, item.children);
    }
}

// Compares depth first. The sizes are compared before any item, so indexing b stays in range.
bool SameMenu(const std::vector<RES_MENU_ITEM>& a, const std::vector<RES_MENU_ITEM>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].wFlags != b[i].wFlags || a[i].wId != b[i].wId || a[i].bPopup != b[i].bPopup ||
            a[i].bSeparator != b[i].bSeparator || a[i].strText != b[i].strText || !SameMenu(a[i].children, b[i].children))
            return false;
    return true;
}

// All four fields count, including those the present form does not use, so both parses must leave
// the unused ones alike.
bool SameName(const RES_NAME_OR_ORDINAL& a, const RES_NAME_OR_ORDINAL& b)
{
    return a.bPresent == b.bPresent && a.bOrdinal == b.bOrdinal && a.wOrdinal == b.wOrdinal && a.strName == b.strName;
}

void RoundTripMenu(const std::uint8_t* data, size_t size)
{
    std::vector<RES_MENU_ITEM> items;
    if (!ParseMenuTemplate(data, size, items))
        return;
    // An empty list would leave no item to carry the end mark when written back.
    Check(!items.empty());
    CWriter w;
    // Two zero header words are written whatever the input held there, so the items start at byte
    // 4 and the comparison is of parsed items, not of raw bytes.
    w.Word(0);
    w.Word(0);
    WriteMenuItems(w, items);
    std::vector<RES_MENU_ITEM> again;
    Check(ParseMenuTemplate(w.m.data(), w.m.size(), again) && SameMenu(items, again));
}

void RoundTripAccelerators(const std::uint8_t* data, size_t size)
{
    std::vector<RES_ACCEL_ENTRY> entries;
    if (!ParseAcceleratorTable(data, size, entries))
        return;
    CWriter w;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The count is not stored either: the last entry is flagged, and each entry takes four
        // words, 8 bytes, the fourth being zero.
        w.Word(static_cast<WORD>(entries[i].fVirt | (i + 1 == entries.size() ? ResFormat::kAccelLast : 0)));
        w.Word(entries[i].wKey);
        w.Word(entries[i].wCmd);
        w.Word(0);
    }
    std::vector<RES_ACCEL_ENTRY> again;
    Check(ParseAcceleratorTable(w.m.data(), w.m.size(), again) && again.size() == entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        Check(again[i].fVirt == entries[i].fVirt && again[i].wKey == entries[i].wKey && again[i].wCmd == entries[i].wCmd);
}

void RoundTripDialog(const std::uint8_t* data, size_t size)
{
    RES_DIALOG_TEMPLATE d;
    if (!ParseDialogTemplate(data, size, d))
        return;
    // The result is dropped; the call only has to get through every item that parsed.
    for (const RES_DIALOG_ITEM& item : d.items)
        item.ClassName();
    CWriter w;
    // The two layouts order the styles differently: extended has the help id, extended style, then
    // style, while plain has the style first and no help id.
    if (d.bExtended) {
        w.Word(ResFormat::kDialogExVersion);
        w.Word(ResFormat::kDialogExSignature);
        w.DWord(d.dwHelpId);
        w.DWord(d.dwExStyle);
        w.DWord(d.dwStyle);
    } else {
        w.DWord(d.dwStyle);
        w.DWord(d.dwExStyle);
    }
    w.Word(static_cast<WORD>(d.items.size()));
    // The casts keep the low 16 bits, so a coordinate of -1 is stored as 0xFFFF.
    w.Word(static_cast<WORD>(d.x));
    w.Word(static_cast<WORD>(d.y));
    w.Word(static_cast<WORD>(d.cx));
    w.Word(static_cast<WORD>(d.cy));
    w.NameOrOrdinal(d.menu);
    w.NameOrOrdinal(d.windowClass);
    w.Utf16(d.strTitle);
    if (d.bHasFont) {
        w.Word(d.wPointSize);
        // Weight, italic and character set exist only in the extended layout; a plain font is just
        // point size and face name.
        if (d.bExtended) {
            w.Word(d.wWeight);
            w.Byte(d.bItalic);
            w.Byte(d.bCharSet);
        }
        w.Utf16(d.strFaceName);
    }
    for (const RES_DIALOG_ITEM& item : d.items) {
        // Every item starts on a four-byte boundary. Padding before the item rather than after it
        // leaves no stray bytes behind the last one.
        w.Align4();
        if (d.bExtended) {
            w.DWord(item.dwHelpId);
            w.DWord(item.dwExStyle);
            w.DWord(item.dwStyle);
        } else {
            w.DWord(item.dwStyle);
            w.DWord(item.dwExStyle);
        }
        w.Word(static_cast<WORD>(item.x));
        w.Word(static_cast<WORD>(item.y));
        w.Word(static_cast<WORD>(item.cx));
        w.Word(static_cast<WORD>(item.cy));
        // A plain item stores its id in one word, so the comparison below holds only for ids that
        // fit 16 bits.
        if (d.bExtended)
            w.DWord(item.dwId);
        else
            w.Word(static_cast<WORD>(item.dwId));
        w.NameOrOrdinal(item.windowClass);
        w.NameOrOrdinal(item.title);
        // The plain layout counts the size word itself.
        const size_t extra = item.creationData.size();
        // Six bytes of data give a size of 6 in the extended layout and 8 in the plain one; with
        // no data both write 0.
        w.Word(static_cast<WORD>(extra == 0 || d.bExtended ? extra : extra + 2));
        w.m.insert(w.m.end(), item.creationData.begin(), item.creationData.end());
    }
    RES_DIALOG_TEMPLATE e;
    Check(ParseDialogTemplate(w.m.data(), w.m.size(), e));
    // The item counts must match here before the loop below indexes both lists.
    Check(e.bExtended == d.bExtended && e.dwHelpId == d.dwHelpId && e.dwExStyle == d.dwExStyle &&
          e.dwStyle == d.dwStyle && e.x == d.x && e.y == d.y && e.cx == d.cx && e.cy == d.cy &&
          SameName(e.menu, d.menu) && SameName(e.windowClass, d.windowClass) && e.strTitle == d.strTitle &&
          e.bHasFont == d.bHasFont && e.wPointSize == d.wPointSize && e.wWeight == d.wWeight &&
          e.bItalic == d.bItalic && e.bCharSet == d.bCharSet && e.strFaceName == d.strFaceName &&
          e.items.size() == d.items.size());
    for (size_t i = 0; i < d.items.size(); ++i) {
        const RES_DIALOG_ITEM& a = d.items[i];
        const RES_DIALOG_ITEM& b = e.items[i];
        Check(a.dwHelpId == b.dwHelpId && a.dwExStyle == b.dwExStyle && a.dwStyle == b.dwStyle && a.x == b.x &&
              a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.dwId == b.dwId &&
              SameName(a.windowClass, b.windowClass) && SameName(a.title, b.title) &&
              a.creationData == b.creationData);
    }
}

void RoundTripToolbar(const std::uint8_t* data, size_t size)
{
    RES_TOOLBAR t;
    if (!ParseToolbarResource(data, size, t))
        return;
    CWriter w;
    w.Word(t.wVersion);
    w.Word(t.wWidth);
    w.Word(t.wHeight);
    // The count word ends an 8-byte header, so three ids make 14 bytes in all.
    w.Word(static_cast<WORD>(t.items.size()));
    for (WORD id : t.items)
        w.Word(id);
    RES_TOOLBAR again;
    Check(ParseToolbarResource(w.m.data(), w.m.size(), again) && again.wVersion == t.wVersion &&
          again.wWidth == t.wWidth && again.wHeight == t.wHeight && again.items == t.items);
}

void RoundTripDlgInit(const std::uint8_t* data, size_t size)
{
    std::vector<RES_DLGINIT_ENTRY> entries;
    if (!ParseDlgInit(data, size, entries))
        return;
    CWriter w;
    for (const RES_DLGINIT_ENTRY& e : entries) {
        // A zero id ends the list, so an entry carrying one would cut the written list short.
        Check(e.wControlId != 0);
        w.Word(e.wControlId);
        w.Word(e.wMessage);
        // The length includes the zero byte added after the text: "abc" is stored with length 4.
        w.DWord(static_cast<DWORD>(e.strData.size() + 1));
        w.m.insert(w.m.end(), e.strData.begin(), e.strData.end());
        w.Byte(0);
    }
    // This zero word stands where the next control id would be and closes the list, even an empty
    // one.
    w.Word(0);
    std::vector<RES_DLGINIT_ENTRY> again;
    Check(ParseDlgInit(w.m.data(), w.m.size(), again) && again.size() == entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        Check(again[i].wControlId == entries[i].wControlId && again[i].wMessage == entries[i].wMessage &&
              again[i].strData == entries[i].strData);
}

} // namespace

// Each reader gets the same untouched bytes. A rejected input only leaves that reader's own round
// trip, so the others still run.
int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    RoundTripMenu(data, size);
    RoundTripAccelerators(data, size);
    RoundTripDialog(data, size);
    RoundTripToolbar(data, size);
    RoundTripDlgInit(data, size);
    return 0;
}
