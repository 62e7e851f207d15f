// Extraction throughput on a generated 100 MB list: CSV lines, "Name <addr>"
// forms, picture names that look like addresses, and plain noise.
//   extract_bench [megabytes]
#include "EmailExtractor.h"
#include "EngineGlobals.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kSyllables[] = {"an", "bo", "ca", "de", "el", "fi", "go", "ha", "in", "jo", "ka", "li",
                                  "mo", "nu", "or", "pe", "qu", "ra", "si", "to", "ul", "va", "we", "xi"};
const char* const kTlds[] = {"com", "net", "org", "de", "co.uk", "ru", "info", "online", "cn", "fr"};
const char* const kNoise[] = {"lorem", "ipsum", "dolor", "sit", "amet", "2024-03-01", "+1 555 0100", "N/A",
                              "Street 12", "order #5521", "total: 17.50", "re: meeting", "ok"};

class CListGenerator {
public:
    explicit CListGenerator(unsigned seed) : m_rng(seed)
    {
        for (int i = 0; i < 5000; ++i)
            m_domains.push_back(Word(2, 4) + "." + kTlds[m_rng() % std::size(kTlds)]);
    }

    std::string Generate(std::size_t bytes)
    {
        std::string text;
        text.reserve(bytes + 256);
        while (text.size() < bytes) {
            switch (m_rng() % 4) {
            case 0: // CSV line
                text += "\"" + Name() + "\"," + Address() + "," + Noise() + "," + Noise() + "\n";
                break;
            case 1: // mail header form
                text += Name() + " <" + Address() + ">, " + Name() + " <" + Address() + ">\n";
                break;
            case 2: // picture name and prose
                text += "see " + Word(1, 3) + "@2x.png and " + Noise() + " " + Noise() + " " + Noise() + "\n";
                break;
            default: // prose with one address
                text += Noise() + " " + Noise() + " write to " + Address() + " " + Noise() + "\n";
                break;
            }
        }
        return text;
    }

private:
    std::string Word(int minSyllables, int maxSyllables)
    {
        std::string w;
        const int n = minSyllables + static_cast<int>(m_rng() % (maxSyllables - minSyllables + 1));
        for (int i = 0; i < n; ++i)
            w += kSyllables[m_rng() % std::size(kSyllables)];
        return w;
    }
    std::string Name()
    {
        std::string n = Word(2, 3) + " " + Word(2, 4);
        n[0] = static_cast<char>(n[0] - 'a' + 'A');
        return n;
    }
    std::string Address()
    {
        std::string local = Word(1, 3);
        if (m_rng() % 2)
            local += "." + Word(1, 3);
        if (m_rng() % 3 == 0)
            local += std::to_string(m_rng() % 1000);
        if (m_rng() % 5 == 0)
            local[0] = static_cast<char>(local[0] - 'a' + 'A');
        return local + "@" + m_domains[m_rng() % m_domains.size()];
    }
    std::string Noise() { return kNoise[m_rng() % std::size(kNoise)]; }

    std::mt19937 m_rng;
    std::vector<std::string> m_domains;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::string text = CListGenerator(2024).Generate(megabytes << 20);
    const double mb = static_cast<double>(text.size()) / (1 << 20);

    using Clock = std::chrono::steady_clock;
    // The scan alone, then the whole extraction into the pending map.
    auto t0 = Clock::now();
    std::size_t matches = 0;
    CEmailExtractor scanner(text);
    std::string_view m;
    while (scanner.NextMatch(m))
        ++matches;
    const double scan = Seconds(Clock::now() - t0);

    g_PendingAddresses.RemoveAll();
    t0 = Clock::now();
    ExtractEmails(text);
    const double extract = Seconds(Clock::now() - t0);

    std::printf("list: %.1f MB, %zu pattern matches\n", mb, matches);
    std::printf("scan only:  %.3f s, %.1f MB/s\n", scan, mb / scan);
    std::printf("extraction: %.3f s, %.1f MB/s, %zu distinct addresses\n", extract, mb / extract,
                g_PendingAddresses.GetCount());
    return 0;
}
