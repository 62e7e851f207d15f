// Resource compiler: compile the bytes as a script in memory, then read
// every compiled menu, dialog, accelerator table, toolbar, initialisation
// list and string block back with the run-time readers (what the compiler
// writes, the program must read), and generate the module source.
#include "../FuzzEntry.h"

#include "ResourceCompiler.h"
#include "ResourceFormat.h"
#include "ResourceTemplates.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder that does not exist: relative file names in the script resolve
// to nothing, so no input reads a file.
constexpr const char* kScriptPath = "/nonexistent-lumbr-fuzz/script.rc";

bool CheckStringBlock(const std::vector<std::uint8_t>& data)
{
    size_t pos = 0;
    for (unsigned i = 0; i < ResFormat::kStringsPerBlock; ++i) {
        std::uint32_t n = 0;
        if (data.size() - pos < sizeof n)
            return false;
        std::memcpy(&n, data.data() + pos, sizeof n);
        pos += sizeof n;
        if ((data.size() - pos) / sizeof(wchar_t) < static_cast<size_t>(n) + 1)
            return false;
        pos += (static_cast<size_t>(n) + 1) * sizeof(wchar_t);
        wchar_t last = 1;
        std::memcpy(&last, data.data() + pos - sizeof(wchar_t), sizeof last);
        if (last != 0)
            return false;
    }
    return pos == data.size();
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Absolute names could still reach real files; such inputs are skipped.
    if (text.find("\"/") != std::string::npos || text.find("</") != std::string::npos)
        return 0;
    CResourceCompiler compiler;
    try {
        compiler.CompileText(text, kScriptPath);
    } catch (const CResourceError& e) {
        Check(e.m_line >= 0 && !e.m_message.empty());
        return 0;
    }
    for (const RESCOMP_RESOURCE& r : compiler.Resources()) {
        if (!r.type.strName.empty())
            continue;
        const void* p = r.data.data();
        const size_t n = r.data.size();
        switch (r.type.nId) {
        case ResFormat::kTypeMenu: {
            std::vector<RES_MENU_ITEM> items;
            Check(ParseMenuTemplate(p, n, items));
            break;
        }
        case ResFormat::kTypeDialog: {
            RES_DIALOG_TEMPLATE dialog;
            Check(ParseDialogTemplate(p, n, dialog));
            break;
        }
        case ResFormat::kTypeAccelerator: {
            std::vector<RES_ACCEL_ENTRY> entries;
            Check(ParseAcceleratorTable(p, n, entries));
            break;
        }
        case ResFormat::kTypeToolbar: {
            RES_TOOLBAR toolbar;
            Check(ParseToolbarResource(p, n, toolbar));
            break;
        }
        case ResFormat::kTypeDlgInit: {
            std::vector<RES_DLGINIT_ENTRY> entries;
            Check(ParseDlgInit(p, n, entries));
            break;
        }
        case ResFormat::kTypeString:
            Check(CheckStringBlock(r.data));
            break;
        default:
            break;
        }
    }
    Check(!compiler.GenerateSource("fuzz", true).empty());
    return 0;
}
