/*
 * Decodes binary menu, accelerator, dialog, toolbar and dialog-initialisation data into plain
 * structures. Each parser resets its output, wraps the input in a bounds-checked cursor and pulls
 * fields in stored order, so the order of the reads is the layout and must not be rearranged.
 * Since a failed read yields zeros and sets a lasting flag, several fields can be read in a row
 * and the flag tested once before a count is used or an item stored. Menus recurse for nested
 * popups; the other formats are flat.
 */
#include "ResourceTemplates.h"

#include "ResourceFormat.h"

namespace {

// Every template read goes through this bounds-checked reader: once a read
// runs past the end it stays failed and yields zeros.
class CTemplateReader {
public:
    CTemplateReader(const void* pData, size_t nSize)
        : m_p(static_cast<const BYTE*>(pData)), m_n(pData ? nSize : 0) {}

    bool Ok() const { return m_bOk; }
    size_t Pos() const { return m_pos; }
    size_t Remaining() const { return m_bOk ? m_n - m_pos : 0; }

    BYTE Byte()
    {
        if (!Need(1))
            return 0;
        return m_p[m_pos++];
    }
    WORD Word()
    {
        if (!Need(2))
            return 0;
        // Built byte by byte, low byte first, so neither the host's byte order nor the alignment
        // of the position matters.
        WORD v = static_cast<WORD>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    DWORD DWord()
    {
        WORD lo = Word();
        WORD hi = Word();
        return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    }
    // Position 18 with n = 4 gives 2 bytes of padding; position 20 gives (4 - 0) % 4 = 0.
    void AlignTo(size_t n)
    {
        // Alignment is relative to the template start, as templates are
        // aligned in memory.
        size_t pad = (n - m_pos % n) % n;
        if (pad && Remaining() < pad) {
            m_pos = m_n; // padding after the last item may be absent
            return;
        }
        m_pos += pad;
    }
    void Bytes(std::vector<BYTE>& out, size_t n)
    {
        if (!Need(n))
            return;
        out.assign(m_p + m_pos, m_p + m_pos + n);
        m_pos += n;
    }
    // A zero-terminated UTF-16 string, decoded to wide characters.
    std::wstring Utf16()
    {
        std::wstring s;
        for (;;) {
            WORD c = Word();
            if (!m_bOk || c == 0)
                return s;
            // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The second word is only peeked at, so an unpaired half is kept as
            // it is and the next word is read normally.
            if (c >= 0xD800 && c < 0xDC00 && Remaining() >= 2) {
                WORD c2 = static_cast<WORD>(m_p[m_pos] | (m_p[m_pos + 1] << 8));
                if (c2 >= 0xDC00 && c2 < 0xE000) {
                    m_pos += 2;
                    s += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (c2 - 0xDC00));
                    continue;
                }
            }
            s += static_cast<wchar_t>(c);
        }
    }
    // The first word decides: 0 means absent, 0xFFFF means an ordinal follows, and another value
    // is already the first character of a string. A failed read looks absent, so callers must
    // still check Ok().
    RES_NAME_OR_ORDINAL NameOrOrdinal()
    {
        RES_NAME_OR_ORDINAL v;
        WORD first = Word();
        if (first == 0)
            return v;
        v.bPresent = true;
        if (first == ResFormat::kOrdinalMarker) {
            v.bOrdinal = true;
            v.wOrdinal = Word();
            return v;
        }
        m_pos -= 2;
        v.strName = Utf16();
        return v;
    }

private:
    bool Need(size_t n)
    {
        // m_pos never exceeds m_n, so the subtraction cannot wrap, while m_pos + n could for a
        // huge n.
        if (!m_bOk || m_n - m_pos < n) {
            m_bOk = false;
            return false;
        }
        return true;
    }

    const BYTE* m_p;
    size_t m_n;
    size_t m_pos = 0;
    bool m_bOk = true;
};

// Menus nest; the bound keeps a malformed template from exhausting the stack.
constexpr int kMaxMenuDepth = 32;

// Reads one level of items up to the one that carries the end bit. A popup's children follow its
// text directly, before its next sibling, hence the recursion in the middle of the loop; the
// popup's own end bit is tested only after they are read.
bool ReadMenuItems(CTemplateReader& r, std::vector<RES_MENU_ITEM>& items, int depth)
{
    if (depth > kMaxMenuDepth)
        return false;
    for (;;) {
        RES_MENU_ITEM item;
        const WORD option = r.Word();
        item.bPopup = (option & ResFormat::kMenuPopup) != 0;
        // Popups store no id word; reading one would swallow the start of the text.
        if (!item.bPopup)
            item.wId = r.Word();
        item.strText = r.Utf16();
        if (!r.Ok())
            return false;
        item.wFlags = static_cast<WORD>(option & ~(ResFormat::kMenuPopup | ResFormat::kMenuEnd));
        item.bSeparator = !item.bPopup &&
                          ((option & ResFormat::kMenuSeparator) || (item.wId == 0 && item.strText.empty()));
        if (item.bPopup && !ReadMenuItems(r, item.children, depth + 1))
            return false;
        items.push_back(std::move(item));
        if (option & ResFormat::kMenuEnd)
            return true;
    }
}

} // namespace

// An absent class gives an empty string, an unlisted ordinal its decimal number: 0x86 becomes
// "#134".
std::wstring RES_DIALOG_ITEM::ClassName() const
{
    if (!windowClass.bOrdinal)
        return windowClass.strName;
    switch (windowClass.wOrdinal) {
    case ResFormat::kClassButton: return L"Button";
    case ResFormat::kClassEdit: return L"Edit";
    case ResFormat::kClassStatic: return L"Static";
    case ResFormat::kClassListBox: return L"ListBox";
    case ResFormat::kClassScrollBar: return L"ScrollBar";
    case ResFormat::kClassComboBox: return L"ComboBox";
    default: return L"#" + std::to_wstring(windowClass.wOrdinal);
    }
}

bool ParseMenuTemplate(const void* pData, size_t nSize, std::vector<RES_MENU_ITEM>& items)
{
    items.clear();
    CTemplateReader r(pData, nSize);
    const WORD version = r.Word();
    const WORD headerSize = r.Word();
    // Only version 0 is read; the header size counts extra bytes between these two words and the
    // first item.
    if (!r.Ok() || version != 0 || headerSize > r.Remaining())
        return false;
    std::vector<BYTE> skipped;
    r.Bytes(skipped, headerSize);
    if (!ReadMenuItems(r, items, 0)) {
        items.clear();
        return false;
    }
    return true;
}

// Entries take 8 bytes: flags, key, command and padding. Flags 0x91 give fVirt 0x11 and mark the
// last entry, after which further bytes are ignored.
bool ParseAcceleratorTable(const void* pData, size_t nSize, std::vector<RES_ACCEL_ENTRY>& entries)
{
    entries.clear();
    CTemplateReader r(pData, nSize);
    while (r.Remaining() >= 8) {
        const WORD flags = r.Word();
        RES_ACCEL_ENTRY e;
        e.fVirt = static_cast<BYTE>(flags & 0x7F);
        e.wKey = r.Word();
        e.wCmd = r.Word();
        r.Word(); // padding
        entries.push_back(e);
        if (flags & ResFormat::kAccelLast)
            return true;
    }
    entries.clear();
    return false; // no entry carried the end marker
}

bool ParseDialogTemplate(const void* pData, size_t nSize, RES_DIALOG_TEMPLATE& d)
{
    d = RES_DIALOG_TEMPLATE();
    CTemplateReader r(pData, nSize);
    // The first two words choose the layout. In the plain one they are the halves of the style:
    // 0x0080 and 0x80C8 make 0x80C80080, so they are reused below, not read again.
    const WORD w0 = r.Word();
    const WORD w1 = r.Word();
    d.bExtended = w0 == ResFormat::kDialogExVersion && w1 == ResFormat::kDialogExSignature;
    WORD count = 0;
    if (d.bExtended) {
        d.dwHelpId = r.DWord();
        d.dwExStyle = r.DWord();
        d.dwStyle = r.DWord();
    } else {
        d.dwStyle = static_cast<DWORD>(w0) | (static_cast<DWORD>(w1) << 16);
        d.dwExStyle = r.DWord();
    }
    count = r.Word();
    d.x = static_cast<short>(r.Word());
    d.y = static_cast<short>(r.Word());
    d.cx = static_cast<short>(r.Word());
    d.cy = static_cast<short>(r.Word());
    d.menu = r.NameOrOrdinal();
    d.windowClass = r.NameOrOrdinal();
    d.strTitle = r.Utf16();
    // kDsShellFont (0x48) contains the 0x40 bit, so one test covers both styles.
    d.bHasFont = (d.dwStyle & ResFormat::kDsSetFont) != 0;
    if (d.bHasFont) {
        d.wPointSize = r.Word();
        if (d.bExtended) {
            d.wWeight = r.Word();
            d.bItalic = r.Byte();
            d.bCharSet = r.Byte();
        }
        d.strFaceName = r.Utf16();
    }
    if (!r.Ok())
        return false;
    // Each item takes at least 18 bytes, which bounds the count by the size.
    if (count > r.Remaining() / 18)
        return false;
    for (WORD i = 0; i < count; ++i) {
        r.AlignTo(4);
        RES_DIALOG_ITEM item;
        if (d.bExtended) {
            item.dwHelpId = r.DWord();
            item.dwExStyle = r.DWord();
            item.dwStyle = r.DWord();
        } else {
            // The plain layout stores the style before the extended style, the reverse of the
            // extended layout.
            item.dwStyle = r.DWord();
            item.dwExStyle = r.DWord();
        }
        item.x = static_cast<short>(r.Word());
        item.y = static_cast<short>(r.Word());
        item.cx = static_cast<short>(r.Word());
        item.cy = static_cast<short>(r.Word());
        item.dwId = d.bExtended ? r.DWord() : r.Word();
        item.windowClass = r.NameOrOrdinal();
        item.title = r.NameOrOrdinal();
        // A plain size of 6 leaves 4 data bytes, while an extended size of 6 means 6.
        WORD extra = r.Word();
        // The plain layout counts the size word itself.
        if (!d.bExtended && extra >= 2)
            extra = static_cast<WORD>(extra - 2);
        if (extra)
            r.Bytes(item.creationData, extra);
        if (!r.Ok())
            return false;
        d.items.push_back(std::move(item));
    }
    return true;
}

bool ParseToolbarResource(const void* pData, size_t nSize, RES_TOOLBAR& t)
{
    t = RES_TOOLBAR();
    CTemplateReader r(pData, nSize);
    t.wVersion = r.Word();
    t.wWidth = r.Word();
    t.wHeight = r.Word();
    const WORD count = r.Word();
    if (!r.Ok() || count > r.Remaining() / 2)
        return false;
    for (WORD i = 0; i < count; ++i)
        t.items.push_back(r.Word());
    return r.Ok();
}

// Records run until a control id of 0. Data that ends without it is refused and the entries read
// so far are dropped.
bool ParseDlgInit(const void* pData, size_t nSize, std::vector<RES_DLGINIT_ENTRY>& entries)
{
    entries.clear();
    CTemplateReader r(pData, nSize);
    for (;;) {
        RES_DLGINIT_ENTRY e;
        e.wControlId = r.Word();
        if (!r.Ok())
            break;
        if (e.wControlId == 0)
            return true;
        e.wMessage = r.Word();
        const DWORD length = r.DWord();
        std::vector<BYTE> data;
        if (!r.Ok() || length > r.Remaining())
            break;
        r.Bytes(data, length);
        // The text stops at the first zero byte: the 3 bytes 'O', 'k', 0 give "Ok". Data without a
        // zero is taken whole.
        size_t n = 0;
        while (n < data.size() && data[n] != 0)
            ++n;
        e.strData.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
        entries.push_back(std::move(e));
    }
    entries.clear();
    return false;
}
