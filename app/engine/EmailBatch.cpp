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
