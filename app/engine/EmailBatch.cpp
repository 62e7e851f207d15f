/*
 * Feeds ExtractEmails in large pieces: the batch joins whole texts until a size is reached, while
 * ExtractCompletePart consumes a growing buffer up to the cut CompletePartLength finds.
 */
#include "EmailBatch.h"

#include "EmailExtractor.h"

void CEmailBatch::Add(std::string_view text)
{
    if (text.empty())
        return;
    if (m_text.capacity() == 0)
        m_text.reserve(m_batchBytes + 4096);
    m_text.append(text);
    m_text.push_back('\n');
    // A remainder below the batch size waits for the owner's Flush; the destructor does not
    // extract it.
    if (m_text.size() >= m_batchBytes)
        Flush();
}

void CEmailBatch::Flush()
{
    if (m_text.empty())
        return;
    ExtractEmails(std::string_view(m_text), m_into);
    m_text.clear();
}

namespace {

// A byte that can be part of an address (the pattern's classes and '@').
inline bool InAddress(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_' || c == '@';
}

} // namespace

std::size_t CompletePartLength(std::string_view text, bool atEnd, std::size_t forceBeyond, std::size_t known)
{
    std::size_t cut = text.size();
    if (!atEnd) {
        while (cut > known && InAddress(static_cast<unsigned char>(text[cut - 1])))
            --cut;
        // No separator among the new bytes, so the whole text is still one run.
        if (cut == known)
            cut = 0;
        if (cut == 0 && text.size() > forceBeyond)
            cut = text.size();
    }
    return cut;
}

std::size_t ExtractCompletePart(std::string& text, bool atEnd, std::size_t forceBeyond, CPendingAddressMap& into)
{
    const std::size_t cut = CompletePartLength(text, atEnd, forceBeyond);
    if (cut == 0)
        return 0;
    ExtractEmails(std::string_view(text.data(), cut), into);
    text.erase(0, cut);
    return cut;
}
