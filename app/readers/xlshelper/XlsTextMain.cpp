// lumbr_xls_text <file>: the text cells of a BIFF workbook, read with FreeXL
// in a process of its own (the list reader starts it; a crash or hang here
// is a damaged file). Writes to standard output one status byte (0 read,
// 3 damaged, 4 encrypted), then each text as a 32-bit length and its bytes,
// then the length 0xFFFFFFFF.
#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::uint8_t kRead = 0, kDamaged = 3, kEncrypted = 4;

bool WriteAll(const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(1, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The answer goes out in large writes: two writes a cell cost more than the
// workbook's parse.
class COut {
public:
    bool Put(const void* data, std::size_t size)
    {
        m_buffer.append(static_cast<const char*>(data), size);
        return m_buffer.size() < kBlock || Flush();
    }
    bool Flush()
    {
        const bool ok = WriteAll(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::string m_buffer;
};

int Answer(std::uint8_t status, const std::vector<std::string>& texts)
{
    COut out;
    bool ok = out.Put(&status, 1);
    for (const std::string& text : texts) {
        const std::uint32_t n = static_cast<std::uint32_t>(text.size());
        ok = ok && out.Put(&n, 4) && out.Put(text.data(), text.size());
    }
    const std::uint32_t end = 0xFFFFFFFFu;
    ok = ok && out.Put(&end, 4) && out.Flush();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK) {
        freexl_close(handle);
        return Answer(kDamaged, {});
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        return Answer(kEncrypted, {});
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
        freexl_close(handle);
        return Answer(kDamaged, {});
    }
    std::vector<std::string> texts;
    for (unsigned int s = 0; s < sheets && s <= 0xFFFF; ++s) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            freexl_close(handle);
            return Answer(kDamaged, {});
        }
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    continue; // an unreadable cell holds no text
                if ((value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) &&
                    value.value.text_value != nullptr && *value.value.text_value != 0)
                    texts.emplace_back(value.value.text_value);
            }
    }
    freexl_close(handle);
    return Answer(kRead, texts);
}
