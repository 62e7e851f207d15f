// lumbr_xls_text <file>: the text cells of a BIFF workbook, read with FreeXL
// in a process of its own (the list reader starts it; a crash or hang here
// is a damaged file). Writes to standard output one status byte (0 read,
// 3 damaged, 4 encrypted), then each text as a 32-bit length and its bytes,
// then the length 0xFFFFFFFF.
#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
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

// The texts, length-prefixed, in one buffer: a string object per cell
// (and freeing them all) cost more than the workbook's parse.
class CAnswer {
public:
    CAnswer() : m_body(1, '\0') {} // the status byte's place
    void Add(const char* text, std::size_t size)
    {
        const std::uint32_t n = static_cast<std::uint32_t>(size);
        m_body.append(reinterpret_cast<const char*>(&n), 4);
        m_body.append(text, size);
    }
    // Sends the status, the texts (when read) and the end mark.
    bool Send(std::uint8_t status)
    {
        if (status != kRead)
            m_body.resize(1);
        m_body[0] = static_cast<char>(status);
        const std::uint32_t end = 0xFFFFFFFFu;
        m_body.append(reinterpret_cast<const char*>(&end), 4);
        return WriteAll(m_body.data(), m_body.size());
    }

private:
    std::string m_body;
};

// Ends the process as soon as the answer is out: the library's allocations
// go with it, and a leak check of the sanitizer build, finding some after
// a failed open, must not turn a damaged file's answer into a failed helper.
[[noreturn]] void Answer(std::uint8_t status)
{
    CAnswer answer;
    ::_exit(answer.Send(status) ? 0 : 1);
}

// The library allocates what a sheet's DIMENSIONS record claims (65,536 x
// 256 cells is 256 MB from a few bytes): its memory is bounded by the
// file's size, and an allocation that fails is a damaged file. What is
// mapped already (the sanitizers' shadow included) stays allowed.
void LimitMemory(const char* path)
{
    constexpr std::uint64_t kFloor = std::uint64_t(320) << 20, kPerFileByte = 32;
    struct stat st {};
    const std::uint64_t file = ::stat(path, &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    const std::uint64_t budget = file > kFloor / kPerFileByte ? file * kPerFileByte : kFloor;
    std::uint64_t mappedPages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        unsigned long long pages = 0;
        if (std::fscanf(statm, "%llu", &pages) == 1)
            mappedPages = pages;
        std::fclose(statm);
    }
    const std::uint64_t mapped = mappedPages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(mapped + budget);
    ::setrlimit(RLIMIT_AS, &limit);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    LimitMemory(argv[1]);
    const void* handle = nullptr;
    if (freexl_open(argv[1], &handle) != FREEXL_OK)
        Answer(kDamaged);
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        Answer(kEncrypted);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        Answer(kDamaged);
    CAnswer answer;
    for (unsigned int s = 0; s < sheets && s <= 0xFFFF; ++s) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            Answer(kDamaged);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    continue; // an unreadable cell holds no text
                if ((value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT) &&
                    value.value.text_value != nullptr && *value.value.text_value != 0)
                    answer.Add(value.value.text_value, std::strlen(value.value.text_value));
            }
    }
    // The workbook's strings are left to the process's end, which frees
    // them at once; one by one they cost a fifth of the run.
    ::_exit(answer.Send(kRead) ? 0 : 1);
}
