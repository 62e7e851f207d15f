/*
 * Answers keyboard questions from a compiled xkbcommon keymap instead of a key event. Load has to
 * succeed first: it builds the keymap, picks the layout identifier and finds the AltGr key; until
 * then KeyText gives -2 and MapKey false. Both search the keymap's key codes, passing each key's
 * unshifted symbol through X11TranslateKey. KeyText then simulates the modifiers in a temporary
 * state, so no call affects the next.
 */
#include "X11Keyboard.h"

#include "WinKeys.h"
#include "X11KeyMap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <memory>

namespace {

// Languages of the common layout names; the rest report US English, the
// layout still typing its own characters.
struct LAYOUT_LANG {
    const char* name;
    UINT lang;
};
const LAYOUT_LANG kLangs[] = {
    {"us", 0x0409}, {"gb", 0x0809}, {"de", 0x0407}, {"fr", 0x040C}, {"es", 0x0C0A}, {"it", 0x0410},
    {"ru", 0x0419}, {"jp", 0x0411}, {"se", 0x041D}, {"no", 0x0414}, {"dk", 0x0406}, {"fi", 0x040B},
    {"pl", 0x0415}, {"pt", 0x0816}, {"br", 0x0416}, {"ch", 0x0807}, {"cz", 0x0405}, {"nl", 0x0413},
    {"be", 0x080C}, {"at", 0x0C07}, {"hu", 0x040E}, {"tr", 0x041F}, {"ca", 0x1009}, {"kr", 0x0412},
};

// The spacing form of an accent, as a dead key reports it.
wchar_t DeadKeyAccent(xkb_keysym_t sym)
{
    switch (sym) {
    case XKB_KEY_dead_grave: return L'`';
    case XKB_KEY_dead_acute: return 0xB4;
    case XKB_KEY_dead_circumflex: return L'^';
    case XKB_KEY_dead_tilde: return L'~';
    case XKB_KEY_dead_macron: return 0xAF;
    case XKB_KEY_dead_breve: return 0x2D8;
    case XKB_KEY_dead_abovedot: return 0x2D9;
    case XKB_KEY_dead_diaeresis: return 0xA8;
    case XKB_KEY_dead_abovering: return 0x2DA;
    case XKB_KEY_dead_doubleacute: return 0x2DD;
    case XKB_KEY_dead_caron: return 0x2C7;
    case XKB_KEY_dead_cedilla: return 0xB8;
    case XKB_KEY_dead_ogonek: return 0x2DB;
    default: return 0;
    }
}

bool IsDeadKey(xkb_keysym_t sym)
{
    return sym >= XKB_KEY_dead_grave && sym <= 0xfe8f;
}

} // namespace

CX11Keyboard::CX11Keyboard() = default;

CX11Keyboard::~CX11Keyboard()
{
    if (m_pKeymap)
        xkb_keymap_unref(m_pKeymap);
    if (m_pContext)
        xkb_context_unref(m_pContext);
}

bool CX11Keyboard::Load(const std::string& rules, const std::string& model, const std::string& layout,
                        const std::string& variant, const std::string& options)
{
    if (!m_pContext)
        m_pContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!m_pContext)
        return false;
    xkb_rule_names names{};
    // xkbcommon takes a null name as its default. The pointers reach into the caller's strings,
    // which outlive the compile call.
    auto set = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    names.rules = set(rules);
    names.model = set(model);
    names.layout = set(layout);
    names.variant = set(variant);
    names.options = set(options);
    xkb_keymap* keymap = xkb_keymap_new_from_names(m_pContext, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The old keymap is released only once the new one has compiled, so a failed load leaves the
    // previous layout, its identifier and its AltGr key in use.
    if (!keymap)
        return false;
    if (m_pKeymap)
        xkb_keymap_unref(m_pKeymap);
    m_pKeymap = keymap;
    // The first of several layouts is the one in use.
    const std::string first = layout.substr(0, layout.find(','));
    // "de,us" takes "de", and 0x0407 in both words gives 0x04070407. An empty or unlisted name
    // keeps US English.
    m_layoutId = 0x04090409;
    for (const LAYOUT_LANG& l : kLangs)
        if (first == l.name)
            m_layoutId = (l.lang << 16) | l.lang;
    // Reset first, as the new layout may lack the key. BaseSym reads m_pKeymap, so the search has
    // to follow the assignment above.
    m_level3Keycode = 0;
    for (xkb_keycode_t kc = xkb_keymap_min_keycode(m_pKeymap); kc <= xkb_keymap_max_keycode(m_pKeymap); ++kc)
        if (BaseSym(kc) == XKB_KEY_ISO_Level3_Shift) {
            m_level3Keycode = kc;
            break;
        }
    return true;
}

// The first symbol at group 0, level 0, or 0 when the key has none there. Needs a loaded keymap,
// as do the two searches below; KeyText and MapKey check that before calling.
unsigned long CX11Keyboard::BaseSym(unsigned int keycode) const
{
    const xkb_keysym_t* syms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(m_pKeymap, keycode, 0, 0, &syms) < 1)
        return 0;
    return syms[0];
}

// The key the layout gives the virtual key, the one at the scan code when
// several do (left and right Shift).
unsigned int CX11Keyboard::KeycodeFor(UINT vk, UINT scanCode) const
{
    unsigned int found = 0;
    for (xkb_keycode_t kc = xkb_keymap_min_keycode(m_pKeymap); kc <= xkb_keymap_max_keycode(m_pKeymap); ++kc) {
        const X11_KEY_INFO info = X11TranslateKey(BaseSym(kc), kc);
        if (info.vk != vk)
            continue;
        // Scan code 0 accepts the first match. VK_SHIFT with 0x36 passes over the left Shift
        // (0x2A) and finds the right one. The mask drops a prefix in the high byte; if no scan
        // code agrees, the first key found is used.
        if (scanCode == 0 || (info.scanCode == (scanCode & 0xFF)))
            return kc;
        if (!found)
            found = kc;
    }
    return found;
}

unsigned int CX11Keyboard::KeycodeForScan(UINT scanCode, bool bExtended) const
{
    for (xkb_keycode_t kc = xkb_keymap_min_keycode(m_pKeymap); kc <= xkb_keymap_max_keycode(m_pKeymap); ++kc) {
        const X11_KEY_INFO info = X11TranslateKey(BaseSym(kc), kc);
        // The flag has to match as well, as 0x1C is Return without it and keypad Enter with it.
        if (info.vk && info.scanCode == scanCode && info.bExtended == bExtended)
            return kc;
    }
    return 0;
}

int CX11Keyboard::KeyText(UINT vk, UINT scanCode, const BYTE* keyState, std::wstring& text) const
{
    text.clear();
    if (!m_pKeymap)
        return -2;
    const unsigned int kc = KeycodeFor(vk, scanCode);
    if (!kc)
        return -2;
    // The top bit of a state byte means held; the low bit, read for Caps Lock below, means toggled
    // on. A null keyState counts as no keys pressed.
    auto down = [&](UINT k) { return keyState && (keyState[k] & 0x80) != 0; };
    // Ctrl+Alt is AltGr; right Alt alone only where the layout has AltGr.
    const bool altGr = (down(VK_CONTROL) && down(VK_MENU)) || (down(VK_RMENU) && m_level3Keycode);
    const bool control = down(VK_CONTROL) && !altGr;
    std::unique_ptr<xkb_state, void (*)(xkb_state*)> state(xkb_state_new(m_pKeymap), xkb_state_unref);
    if (!state)
        return -2;
    if (altGr) {
        // A layout without AltGr types nothing with Ctrl+Alt.
        if (!m_level3Keycode)
            return 0;
        // Pressing the layout's own key lets the keymap decide which modifier AltGr sets.
        xkb_state_update_key(state.get(), m_level3Keycode, XKB_KEY_DOWN);
    }
    // xkb_state_update_mask replaces the whole modifier state, so what AltGr set is read back and
    // Shift added to it. Ctrl is left out; X11KeyText applies it to the resulting symbol.
    xkb_mod_mask_t depressed = xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
    xkb_mod_mask_t locked = 0;
    const xkb_mod_index_t shift = xkb_keymap_mod_get_index(m_pKeymap, XKB_MOD_NAME_SHIFT);
    const xkb_mod_index_t caps = xkb_keymap_mod_get_index(m_pKeymap, XKB_MOD_NAME_CAPS);
    if (down(VK_SHIFT) && shift != XKB_MOD_INVALID)
        depressed |= 1u << shift;
    if (keyState && (keyState[VK_CAPITAL] & 1) && caps != XKB_MOD_INVALID)
        locked |= 1u << caps;
    xkb_state_update_mask(state.get(), depressed, 0, locked, 0, 0, 0);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state.get(), kc);
    if (IsDeadKey(sym)) {
        // For a dead key with no listed accent the text stays empty and the result is still -1.
        if (const wchar_t accent = DeadKeyAccent(sym))
            text.push_back(accent);
        return -1;
    }
    const wchar_t ch = X11KeyText(sym, control);
    if (!ch)
        return 0;
    text.push_back(ch);
    return 1;
}

bool CX11Keyboard::MapKey(UINT code, UINT mapType, UINT& result) const
{
    if (!m_pKeymap)
        return false;
    switch (mapType) {
    case 0:   // MAPVK_VK_TO_VSC
    case 4: { // MAPVK_VK_TO_VSC_EX
        const unsigned int kc = KeycodeFor(code, 0);
        if (!kc)
            return false;
        const X11_KEY_INFO info = X11TranslateKey(BaseSym(kc), kc);
        // The left Windows key has scan code 0x5B and the extended flag: type 0 gives 0x5B, type 4
        // gives 0xE05B.
        result = info.scanCode | ((mapType == 4 && info.bExtended) ? 0xE000u : 0u);
        return true;
    }
    case 1:   // MAPVK_VSC_TO_VK
    case 3: { // MAPVK_VSC_TO_VK_EX
        // Takes the prefix in the form type 4 returns: 0xE01C asks for keypad Enter, 0x1C for
        // Return.
        const bool extended = (code & 0xFF00) == 0xE000;
        const unsigned int kc = KeycodeForScan(code & 0xFF, extended);
        if (!kc)
            return false;
        result = X11TranslateKey(BaseSym(kc), kc).vk;
        return true;
    }
    case 2: { // MAPVK_VK_TO_CHAR: the unshifted character, letters in capitals, dead keys flagged
        const unsigned int kc = KeycodeFor(code, 0);
        if (!kc)
            return false;
        const xkb_keysym_t sym = BaseSym(kc);
        if (IsDeadKey(sym)) {
            // The top bit marks the dead key: an acute accent gives 0x800000B4.
            result = 0x80000000u | DeadKeyAccent(sym);
            return true;
        }
        const std::uint32_t ch = xkb_keysym_to_utf32(xkb_keysym_to_upper(sym));
        // A key without a character, such as F1, still succeeds, with result 0.
        result = ch < 0x20 || ch == 0x7F ? 0 : ch;
        if (code == VK_BACK || code == VK_TAB || code == VK_RETURN || code == VK_ESCAPE)
            result = ch; // these keys do name their control characters
        return true;
    }
    default: return false;
    }
}
