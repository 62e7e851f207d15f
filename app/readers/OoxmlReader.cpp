// Office Open XML workbooks and documents: libzip for the package, libxml2's
// streaming reader for the parts. No DTD, no entities, no network.
#include "ReaderInternals.h"

#include <libxml/xmlreader.h>
#include <zip.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace lumbr::readers {

namespace {

enum class PartRead { Ok, Missing, Damaged, TooLarge, Encrypted, Cancelled };

ListReadStatus StatusOf(PartRead r)
{
    switch (r) {
    case PartRead::TooLarge: return ListReadStatus::TooLarge;
    case PartRead::Encrypted: return ListReadStatus::Encrypted;
    case PartRead::Cancelled: return ListReadStatus::Cancelled;
    default: return ListReadStatus::Damaged;
    }
}

class CPackage;

// One part inflated a buffer at a time as the XML reader asks for it, so
// that no part is ever held whole: a bomb costs time against the budget,
// not memory. Also where a read reports progress and sees a cancel.
class CPartStream {
public:
    CPartStream() = default;
    ~CPartStream()
    {
        if (m_file != nullptr)
            zip_fclose(m_file);
    }
    CPartStream(const CPartStream&) = delete;
    CPartStream& operator=(const CPartStream&) = delete;

    // libxml2's read callback.
    static int Read(void* context, char* buffer, int length);
    PartRead Error() const { return m_error; }

private:
    friend class CPackage;
    zip_file_t* m_file = nullptr;
    CPackage* m_package = nullptr;
    PartRead m_error = PartRead::Ok;
};

class CPackage {
public:
    CPackage(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
        : m_budget(limits, size), m_sink(sink)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
        if (source != nullptr) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (m_zip == nullptr)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    ~CPackage()
    {
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    CPackage(const CPackage&) = delete;
    CPackage& operator=(const CPackage&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }

    // The size a part says it inflates to, 0 when missing (for progress).
    std::uint64_t SizeOf(const std::string& name)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, name.c_str(), ZIP_FL_NOCASE, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return 0;
        return st.size;
    }
    // Progress runs over this many inflated bytes.
    void ExpectBytes(std::uint64_t bytes) { m_expected = bytes; }

    PartRead Open(const std::string& name, CPartStream& stream)
    {
        const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            return PartRead::Missing;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
            return PartRead::Damaged;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return PartRead::Encrypted;
        zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr)
            return PartRead::Damaged;
        stream.m_file = file;
        stream.m_package = this;
        return PartRead::Ok;
    }

    // Counts inflated bytes; false (with the reason) once a limit is
    // passed or the read is cancelled.
    PartRead Took(std::uint64_t bytes)
    {
        if (!m_budget.Take(bytes))
            return PartRead::TooLarge;
        m_inflated += bytes;
        if (m_inflated >= m_nextReport) {
            m_nextReport = m_inflated + (std::uint64_t(1) << 20);
            if (m_sink.Cancelled())
                return PartRead::Cancelled;
            if (m_expected > 0)
                m_sink.Progress(std::min(1.0, static_cast<double>(m_inflated) / static_cast<double>(m_expected)));
        }
        return PartRead::Ok;
    }

    CListTextSink& Sink() { return m_sink; }

private:
    zip_t* m_zip = nullptr;
    CInflateBudget m_budget;
    CListTextSink& m_sink;
    std::uint64_t m_expected = 0, m_inflated = 0, m_nextReport = 0;
};

int CPartStream::Read(void* context, char* buffer, int length)
{
    auto* self = static_cast<CPartStream*>(context);
    if (self->m_file == nullptr || self->m_error != PartRead::Ok || length < 0)
        return -1;
    const zip_int64_t n = zip_fread(self->m_file, buffer, static_cast<zip_uint64_t>(length));
    if (n < 0) {
        self->m_error = PartRead::Damaged;
        return -1;
    }
    const PartRead r = self->m_package->Took(static_cast<std::uint64_t>(n));
    if (r != PartRead::Ok) {
        self->m_error = r;
        return -1;
    }
    return static_cast<int>(n);
}

// libxml2's streaming reader over one part.
class CXml {
public:
    explicit CXml(CPartStream& stream)
    {
        m_reader = xmlReaderForIO(&CPartStream::Read, nullptr, &stream, nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    ~CXml()
    {
        if (m_reader != nullptr)
            xmlFreeTextReader(m_reader);
    }
    CXml(const CXml&) = delete;
    CXml& operator=(const CXml&) = delete;

    // The next node; false at the end, with Failed() telling a broken part.
    bool Next()
    {
        if (m_reader == nullptr || m_failed) {
            m_failed = true;
            return false;
        }
        const int r = xmlTextReaderRead(m_reader);
        if (r < 0)
            m_failed = true;
        if (r != 1)
            return false;
        const int type = xmlTextReaderNodeType(m_reader);
        // A list has no business with a DTD or entities.
        if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE ||
            type == XML_READER_TYPE_ENTITY) {
            m_failed = true;
            return false;
        }
        return true;
    }
    bool Failed() const { return m_failed; }
    int Type() const { return xmlTextReaderNodeType(m_reader); }
    bool IsStart() const { return Type() == XML_READER_TYPE_ELEMENT; }
    bool IsEnd() const
    {
        return Type() == XML_READER_TYPE_END_ELEMENT ||
               (Type() == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(m_reader) == 1);
    }
    bool IsEmptyElement() const { return xmlTextReaderIsEmptyElement(m_reader) == 1; }
    bool IsText() const
    {
        const int t = Type();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
               t == XML_READER_TYPE_WHITESPACE;
    }
    std::string_view Name() const
    {
        const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
        return n != nullptr ? std::string_view(reinterpret_cast<const char*>(n)) : std::string_view();
    }
    std::string_view Value() const
    {
        const xmlChar* v = xmlTextReaderConstValue(m_reader);
        return v != nullptr ? std::string_view(reinterpret_cast<const char*>(v)) : std::string_view();
    }
    // The attribute of this local name; with namespaced set, only one in a
    // namespace (r:id), else only one without.
    std::string Attribute(std::string_view local, bool namespaced = false)
    {
        std::string value;
        if (xmlTextReaderMoveToFirstAttribute(m_reader) != 1)
            return value;
        do {
            const xmlChar* n = xmlTextReaderConstLocalName(m_reader);
            const xmlChar* ns = xmlTextReaderConstNamespaceUri(m_reader);
            if (n != nullptr && local == reinterpret_cast<const char*>(n) && (ns != nullptr) == namespaced) {
                const xmlChar* v = xmlTextReaderConstValue(m_reader);
                value = v != nullptr ? reinterpret_cast<const char*>(v) : "";
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
        xmlTextReaderMoveToElement(m_reader);
        return value;
    }

private:
    xmlTextReaderPtr m_reader = nullptr;
    bool m_failed = false;
};

// How a part's read ended: the stream's own failure (a limit, a cancel)
// before the parser's.
PartRead Finish(const CXml& xml, const CPartStream& stream)
{
    if (stream.Error() != PartRead::Ok)
        return stream.Error();
    return xml.Failed() ? PartRead::Damaged : PartRead::Ok;
}

struct Relationship {
    std::string type;
    std::string target;
};

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A target resolved against the folder of the part that names it.
std::string Resolve(const std::string& folder, const std::string& target)
{
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string FolderOf(const std::string& part)
{
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelsOf(const std::string& part)
{
    return FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
}

PartRead ReadRelationships(CPackage& package, const std::string& relsPart, const std::string& folder,
                           std::map<std::string, Relationship>& rels)
{
    CPartStream stream;
    const PartRead r = package.Open(relsPart, stream);
    if (r != PartRead::Ok)
        return r;
    CXml xml(stream);
    while (xml.Next())
        if (xml.IsStart() && xml.Name() == "Relationship") {
            const std::string mode = xml.Attribute("TargetMode");
            if (mode == "External")
                continue;
            rels[xml.Attribute("Id")] = Relationship{xml.Attribute("Type"), Resolve(folder, xml.Attribute("Target"))};
        }
    return Finish(xml, stream);
}

// The package's main part: the officeDocument relationship of the root.
PartRead MainPart(CPackage& package, std::string& part)
{
    std::map<std::string, Relationship> rels;
    const PartRead r = ReadRelationships(package, "_rels/.rels", "", rels);
    if (r != PartRead::Ok)
        return r == PartRead::Missing ? PartRead::Damaged : r;
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, "/officeDocument")) {
            part = rel.target;
            return PartRead::Ok;
        }
    return PartRead::Damaged;
}

// Text of <t> elements up to the end of the element the reader is on,
// leaving out phonetic runs.
void CollectRichText(CXml& xml, std::string_view endName, std::string& out)
{
    if (xml.IsEmptyElement())
        return;
    int phonetic = 0;
    bool inText = false;
    while (xml.Next()) {
        if (xml.Type() == XML_READER_TYPE_ELEMENT) {
            if (xml.Name() == "rPh" && !xml.IsEmptyElement())
                ++phonetic;
            else if (xml.Name() == "t" && !xml.IsEmptyElement())
                inText = true;
        } else if (xml.Type() == XML_READER_TYPE_END_ELEMENT) {
            if (xml.Name() == "rPh")
                --phonetic;
            else if (xml.Name() == "t")
                inText = false;
            else if (xml.Name() == endName)
                return;
        } else if (xml.IsText() && inText && phonetic == 0) {
            out += xml.Value();
        }
    }
}

// The shared strings packed back to back: a string object each would
// cost more than the text of most cells.
class CSharedStrings {
public:
    void Add(std::string_view s)
    {
        m_bytes.append(s);
        m_ends.push_back(m_bytes.size());
    }
    std::size_t Size() const { return m_ends.size(); }
    std::string_view At(std::size_t i) const
    {
        const std::size_t from = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(from, m_ends[i] - from);
    }

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

PartRead ReadSharedStrings(CPackage& package, const std::string& part, CSharedStrings& strings)
{
    CPartStream stream;
    const PartRead r = package.Open(part, stream);
    if (r != PartRead::Ok)
        return r;
    CXml xml(stream);
    std::string s;
    while (xml.Next())
        if (xml.IsStart() && xml.Name() == "si") {
            s.clear();
            CollectRichText(xml, "si", s);
            strings.Add(s);
        }
    return Finish(xml, stream);
}

PartRead ReadWorksheet(CPackage& package, const std::string& part, const CSharedStrings& strings)
{
    CPartStream stream;
    const PartRead r = package.Open(part, stream);
    if (r != PartRead::Ok)
        return r;
    CXml xml(stream);
    std::string type, value, inlineText;
    bool inCell = false, inValue = false;
    while (xml.Next()) {
        if (xml.Type() == XML_READER_TYPE_ELEMENT) {
            const std::string_view name = xml.Name();
            if (name == "c") {
                type = xml.Attribute("t");
                value.clear();
                inlineText.clear();
                inCell = !xml.IsEmptyElement();
            } else if (inCell && name == "v" && !xml.IsEmptyElement()) {
                inValue = true;
            } else if (inCell && name == "is") {
                CollectRichText(xml, "is", inlineText);
            }
        } else if (xml.Type() == XML_READER_TYPE_END_ELEMENT) {
            const std::string_view name = xml.Name();
            if (name == "v") {
                inValue = false;
            } else if (name == "c" && inCell) {
                inCell = false;
                std::string_view cell;
                if (type == "s") {
                    char* end = nullptr;
                    const unsigned long index = std::strtoul(value.c_str(), &end, 10);
                    if (value.empty() || *end != 0 || index >= strings.Size())
                        return PartRead::Damaged;
                    cell = strings.At(index);
                } else if (type == "inlineStr") {
                    cell = inlineText;
                } else if (type == "str") {
                    cell = value; // a formula's text result
                }
                if (!cell.empty())
                    package.Sink().Text(cell);
            }
        } else if (xml.IsText() && inValue) {
            value += xml.Value();
        }
    }
    return Finish(xml, stream);
}

ListReadStatus Fail(PartRead r)
{
    return StatusOf(r);
}

} // namespace

ListReadStatus ReadXlsx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
{
    CPackage package(data, size, limits, sink);
    if (!package.IsOpen())
        return Fail(PartRead::Damaged);
    std::string workbook;
    PartRead r = MainPart(package, workbook);
    if (r != PartRead::Ok)
        return Fail(r);
    std::map<std::string, Relationship> rels;
    r = ReadRelationships(package, RelsOf(workbook), FolderOf(workbook), rels);
    if (r != PartRead::Ok)
        return Fail(r == PartRead::Missing ? PartRead::Damaged : r);

    // The sheets in workbook order; chart and dialog sheets have no cells.
    std::vector<std::string> sheets;
    {
        CPartStream stream;
        r = package.Open(workbook, stream);
        if (r != PartRead::Ok)
            return Fail(r == PartRead::Missing ? PartRead::Damaged : r);
        CXml xml(stream);
        bool root = true;
        while (xml.Next())
            if (xml.IsStart() && root) {
                root = false;
                if (xml.Name() != "workbook") // a document or other package under a workbook's name
                    return Fail(PartRead::Damaged);
            } else if (xml.IsStart() && xml.Name() == "sheet") {
                const auto it = rels.find(xml.Attribute("id", true));
                if (it != rels.end() && EndsWith(it->second.type, "/worksheet"))
                    sheets.push_back(it->second.target);
            }
        r = Finish(xml, stream);
        if (r != PartRead::Ok)
            return Fail(r);
    }

    std::uint64_t expected = 0;
    for (const std::string& sheet : sheets)
        expected += package.SizeOf(sheet);
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, "/sharedStrings"))
            expected += package.SizeOf(rel.target);
    package.ExpectBytes(expected);

    CSharedStrings strings;
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, "/sharedStrings")) {
            r = ReadSharedStrings(package, rel.target, strings);
            if (r != PartRead::Ok)
                return Fail(r);
        }

    for (const std::string& sheet : sheets) {
        r = ReadWorksheet(package, sheet, strings);
        if (r != PartRead::Ok)
            return Fail(r);
    }
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

ListReadStatus ReadDocx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits, CListTextSink& sink)
{
    CPackage package(data, size, limits, sink);
    if (!package.IsOpen())
        return Fail(PartRead::Damaged);
    std::string document;
    PartRead r = MainPart(package, document);
    if (r != PartRead::Ok)
        return Fail(r);
    CPartStream stream;
    r = package.Open(document, stream);
    if (r != PartRead::Ok)
        return Fail(r == PartRead::Missing ? PartRead::Damaged : r);
    package.ExpectBytes(package.SizeOf(document));

    // The story goes out in pieces cut after a line end, which no address
    // crosses; a long story is never held whole.
    constexpr std::size_t kPiece = std::size_t(4) << 20;
    std::string story;
    auto handOver = [&story, &sink](bool all) {
        const std::size_t cut = all ? story.size() : story.rfind('\n');
        if (!all && (cut == std::string::npos || cut == 0))
            return;
        const std::size_t take = all ? cut : cut + 1;
        sink.Text(std::string_view(story).substr(0, take));
        story.erase(0, take);
    };
    CXml xml(stream);
    bool inText = false, root = true;
    int textBox = 0; // text boxes are stories of their own
    while (xml.Next()) {
        if (xml.Type() == XML_READER_TYPE_ELEMENT) {
            const std::string_view name = xml.Name();
            const bool empty = xml.IsEmptyElement();
            if (root) {
                root = false;
                if (name != "document") // a workbook or other package under a document's name
                    return Fail(PartRead::Damaged);
            }
            if (name == "txbxContent" && !empty)
                ++textBox;
            else if (textBox > 0)
                continue;
            else if (name == "t" && !empty)
                inText = true;
            else if (name == "tab")
                story += '\t';
            else if (name == "br" || name == "cr")
                story += '\n';
            else if (name == "noBreakHyphen")
                story += '-';
        } else if (xml.Type() == XML_READER_TYPE_END_ELEMENT) {
            const std::string_view name = xml.Name();
            if (name == "txbxContent")
                --textBox;
            else if (textBox > 0)
                continue;
            else if (name == "t")
                inText = false;
            else if (name == "p") {
                story += '\n';
                if (story.size() >= kPiece)
                    handOver(false);
            }
            else if (name == "tc")
                story += '\t';
        } else if (xml.IsText() && inText && textBox == 0) {
            story += xml.Value();
        }
    }
    r = Finish(xml, stream);
    if (r != PartRead::Ok)
        return Fail(r);
    handOver(true);
    sink.Progress(1.0);
    return ListReadStatus::Ok;
}

} // namespace lumbr::readers
