// Gathers many small texts (the cells of a workbook) and hands them to the
// address extractor a large batch at a time: one extraction per cell costs
// far more than the cell's text. Texts are joined by a line feed, which no
// address holds, so an address still cannot span two texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CPendingAddressMap;

// For text read piece by piece: extracts text up to just after its last
// byte that no address holds (all of it when atEnd), and erases that part,
// so an address at the end waits for the rest of it. A run of address
// bytes longer than forceBeyond is cut where it stands (no list holds one).
// Returns the bytes taken.
std::size_t ExtractCompletePart(std::string& text, bool atEnd, std::size_t forceBeyond, CPendingAddressMap& into);
// Where ExtractCompletePart would cut (0: wait for more text). The first
// known bytes of text are known to be address bytes (an earlier call
// answered 0 on them), so a long run is not searched again on every call.
std::size_t CompletePartLength(std::string_view text, bool atEnd, std::size_t forceBeyond, std::size_t known = 0);

class CEmailBatch {
public:
    static constexpr std::size_t kDefaultBatch = std::size_t(16) << 20;

    explicit CEmailBatch(CPendingAddressMap& into, std::size_t batchBytes = kDefaultBatch)
        : m_into(into), m_batchBytes(batchBytes)
    {
    }
    ~CEmailBatch() = default;
    CEmailBatch(const CEmailBatch&) = delete;
    CEmailBatch& operator=(const CEmailBatch&) = delete;

    // One text on its own.
    void Add(std::string_view text);
    // Extracts what is gathered; the buffer is kept for the next batch.
    void Flush();
    std::size_t Pending() const { return m_text.size(); }

private:
    CPendingAddressMap& m_into;
    std::size_t m_batchBytes;
    std::string m_text;
};
