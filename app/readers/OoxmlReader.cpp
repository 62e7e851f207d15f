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

enum class PartRead { Ok, Missing, Damaged, TooLarge, Encrypted };

ListReadStatus StatusOf(PartRead r)
{
    switch (r) {
    case PartRead::TooLarge: return ListReadStatus::TooLarge;
    case PartRead::Encrypted: return ListReadStatus::Encrypted;
    default: return ListReadStatus::Damaged;
    }
}

class CPackage {
public:
    CPackage(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
        : m_budget(limits, size)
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

    PartRead Read(const std::string& name, std::string& out)
    {
        out.clear();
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
        char buffer[65536];
        PartRead result = PartRead::Ok;
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                result = PartRead::Damaged;
                break;
            }
            if (n == 0)
                break;
            if (!m_budget.Take(static_cast<std::uint64_t>(n))) {
                result = PartRead::TooLarge;
                break;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        if (result != PartRead::Ok)
            out.clear();
        return result;
    }

private:
    zip_t* m_zip = nullptr;
    CInflateBudget m_budget;
};

// libxml2's streaming reader over one part.
class CXml {
public:
    explicit CXml(const std::string& text)
    {
        m_reader = xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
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
    std::string text;
    const PartRead r = package.Read(relsPart, text);
    if (r != PartRead::Ok)
        return r;
    CXml xml(text);
    while (xml.Next())
        if (xml.IsStart() && xml.Name() == "Relationship") {
            const std::string mode = xml.Attribute("TargetMode");
            if (mode == "External")
                continue;
            rels[xml.Attribute("Id")] = Relationship{xml.Attribute("Type"), Resolve(folder, xml.Attribute("Target"))};
        }
    return xml.Failed() ? PartRead::Damaged : PartRead::Ok;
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

PartRead ReadSharedStrings(CPackage& package, const std::string& part, std::vector<std::string>& strings)
{
    std::string text;
    const PartRead r = package.Read(part, text);
    if (r != PartRead::Ok)
        return r;
    CXml xml(text);
    while (xml.Next())
        if (xml.IsStart() && xml.Name() == "si") {
            std::string s;
            CollectRichText(xml, "si", s);
            strings.push_back(std::move(s));
        }
    return xml.Failed() ? PartRead::Damaged : PartRead::Ok;
}

PartRead ReadWorksheet(CPackage& package, const std::string& part, const std::vector<std::string>& strings,
                       std::vector<std::string>& texts)
{
    std::string text;
    const PartRead r = package.Read(part, text);
    if (r != PartRead::Ok)
        return r;
    CXml xml(text);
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
                std::string cell;
                if (type == "s") {
                    char* end = nullptr;
                    const unsigned long index = std::strtoul(value.c_str(), &end, 10);
                    if (value.empty() || *end != 0 || index >= strings.size())
                        return PartRead::Damaged;
                    cell = strings[index];
                } else if (type == "inlineStr") {
                    cell = inlineText;
                } else if (type == "str") {
                    cell = value; // a formula's text result
                }
                if (!cell.empty())
                    texts.push_back(std::move(cell));
            }
        } else if (xml.IsText() && inValue) {
            value += xml.Value();
        }
    }
    return xml.Failed() ? PartRead::Damaged : PartRead::Ok;
}

ListReadResult Fail(PartRead r)
{
    ListReadResult result;
    result.status = StatusOf(r);
    return result;
}

} // namespace

ListReadResult ReadXlsx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    CPackage package(data, size, limits);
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

    std::vector<std::string> strings;
    for (const auto& [id, rel] : rels)
        if (EndsWith(rel.type, "/sharedStrings")) {
            r = ReadSharedStrings(package, rel.target, strings);
            if (r != PartRead::Ok)
                return Fail(r);
        }

    // The sheets in workbook order; chart and dialog sheets have no cells.
    std::string text;
    r = package.Read(workbook, text);
    if (r != PartRead::Ok)
        return Fail(r == PartRead::Missing ? PartRead::Damaged : r);
    std::vector<std::string> sheets;
    {
        CXml xml(text);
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
        if (xml.Failed())
            return Fail(PartRead::Damaged);
    }
    std::string().swap(text);

    ListReadResult result;
    for (const std::string& sheet : sheets) {
        r = ReadWorksheet(package, sheet, strings, result.texts);
        if (r != PartRead::Ok)
            return Fail(r);
    }
    result.status = ListReadStatus::Ok;
    return result;
}

ListReadResult ReadDocx(const std::uint8_t* data, std::size_t size, const ListReadLimits& limits)
{
    CPackage package(data, size, limits);
    if (!package.IsOpen())
        return Fail(PartRead::Damaged);
    std::string document;
    PartRead r = MainPart(package, document);
    if (r != PartRead::Ok)
        return Fail(r);
    std::string text;
    r = package.Read(document, text);
    if (r != PartRead::Ok)
        return Fail(r == PartRead::Missing ? PartRead::Damaged : r);

    ListReadResult result;
    std::string story;
    CXml xml(text);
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
            else if (name == "p")
                story += '\n';
            else if (name == "tc")
                story += '\t';
        } else if (xml.IsText() && inText && textBox == 0) {
            story += xml.Value();
        }
    }
    if (xml.Failed())
        return Fail(PartRead::Damaged);
    result.texts.push_back(std::move(story));
    result.status = ListReadStatus::Ok;
    return result;
}

} // namespace lumbr::readers
