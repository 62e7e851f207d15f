// Small writers for the readers' fixtures: zip packages through libzip,
// compound files through libgsf's writer, and the least BIFF8 workbook and
// Word 97 document streams that carry text.
#pragma once

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace list_fixtures {

using Bytes = std::vector<std::uint8_t>;
using Members = std::vector<std::pair<std::string, std::string>>;

// A zip in memory with the members in order (deflated, or stored: large
// test parts are quicker to store).
inline Bytes Zip(const Members& members, bool store = false)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, body] : members) {
        zip_source_t* s = zip_source_buffer(z, body.data(), body.size(), 0);
        const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
        if (store && index >= 0)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    Bytes out;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

inline std::string Rels(const std::string& body)
{
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           body + "</Relationships>";
}

inline std::string Rel(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           type + "\" Target=\"" + target + "\"/>";
}

// A workbook: sheets as (name, sheet XML body inside <sheetData>, chart?).
struct Sheet {
    std::string body;
    bool chart = false;
};

inline Members Workbook(const std::vector<Sheet>& sheets, const std::string& sharedStrings)
{
    Members m;
    m.push_back({"_rels/.rels", Rels(Rel("rId1", "officeDocument", "xl/workbook.xml"))});
    std::string wbRels, wbSheets;
    for (size_t i = 0; i < sheets.size(); i++) {
        const std::string n = std::to_string(i + 1);
        const std::string part = sheets[i].chart ? "chartsheets/sheet" + n + ".xml" : "worksheets/sheet" + n + ".xml";
        wbRels += Rel("rId" + n, sheets[i].chart ? "chartsheet" : "worksheet", part);
        wbSheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    if (!sharedStrings.empty())
        wbRels += Rel("rIdS", "sharedStrings", "sharedStrings.xml");
    m.push_back({"xl/_rels/workbook.xml.rels", Rels(wbRels)});
    m.push_back({"xl/workbook.xml",
                 "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                     wbSheets + "</sheets></workbook>"});
    for (size_t i = 0; i < sheets.size(); i++) {
        const std::string n = std::to_string(i + 1);
        if (sheets[i].chart)
            m.push_back({"xl/chartsheets/sheet" + n + ".xml", "<chartsheet/>"});
        else
            m.push_back({"xl/worksheets/sheet" + n + ".xml",
                         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                             sheets[i].body + "</sheetData></worksheet>"});
    }
    if (!sharedStrings.empty())
        m.push_back({"xl/sharedStrings.xml",
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + sharedStrings + "</sst>"});
    return m;
}

inline Members Document(const std::string& body)
{
    return {{"_rels/.rels", Rels(Rel("rId1", "officeDocument", "word/document.xml"))},
            {"word/document.xml",
             "<?xml version=\"1.0\"?><w:document "
             "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                 body + "</w:body></w:document>"}};
}

// A compound file in memory with the given streams.
inline Bytes Compound(const std::vector<std::pair<std::string, Bytes>>& streams)
{
    GsfOutput* mem = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(mem);
    for (const auto& [name, body] : streams) {
        GsfOutput* child = gsf_outfile_new_child(ole, name.c_str(), FALSE);
        gsf_output_write(child, body.size(), body.data());
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(mem));
    Bytes out(bytes, bytes + gsf_output_size(mem));
    g_object_unref(mem); // closed with the compound file
    return out;
}

inline void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void Set16(Bytes& b, size_t at, std::uint16_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
inline void Set32(Bytes& b, size_t at, std::uint32_t v)
{
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}

inline void Record(Bytes& b, std::uint16_t type, const Bytes& body)
{
    Put16(b, type);
    Put16(b, static_cast<std::uint16_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// A BIFF8 "Workbook" stream: one worksheet per entry, each a list of cells
// (row, column, text; a text starting with '#' is a number cell instead).
struct Cell {
    std::uint16_t row, col;
    std::string text;
};

inline Bytes Biff8Workbook(const std::vector<std::vector<Cell>>& sheets, bool filePass = false)
{
    auto bof = [](std::uint16_t dt) {
        Bytes b;
        Put16(b, 0x0600);
        Put16(b, dt);
        Put16(b, 0x0DBB);
        Put16(b, 0x07CC);
        Put32(b, 0);
        Put32(b, 0x0006);
        return b;
    };
    std::vector<std::string> sst;
    for (const auto& s : sheets)
        for (const Cell& c : s)
            if (c.text.empty() || c.text[0] != '#')
                sst.push_back(c.text);
    Bytes globals;
    Record(globals, 0x0809, bof(0x0005));
    if (filePass) {
        Bytes fp;
        Put16(fp, 0); // XOR obfuscation
        Put16(fp, 0x1234);
        Put16(fp, 0x5678);
        Record(globals, 0x002F, fp);
    }
    Bytes cp;
    Put16(cp, 0x04B0);
    Record(globals, 0x0042, cp);
    // 16 XF records: cells refer to XF 15.
    for (int i = 0; i < 16; i++) {
        Bytes xf(20, 0);
        Set16(xf, 4, i < 15 ? 0xFFF5 : 0x0001);
        Record(globals, 0x00E0, xf);
    }
    std::vector<size_t> boundAt;
    for (size_t i = 0; i < sheets.size(); i++) {
        Bytes bs;
        Put32(bs, 0); // patched below
        bs.push_back(0);
        bs.push_back(0);
        const std::string name = "S" + std::to_string(i + 1);
        bs.push_back(static_cast<std::uint8_t>(name.size()));
        bs.push_back(0);
        bs.insert(bs.end(), name.begin(), name.end());
        boundAt.push_back(globals.size() + 4);
        Record(globals, 0x0085, bs);
    }
    Bytes sstBody;
    Put32(sstBody, static_cast<std::uint32_t>(sst.size()));
    Put32(sstBody, static_cast<std::uint32_t>(sst.size()));
    for (const std::string& s : sst) {
        Put16(sstBody, static_cast<std::uint16_t>(s.size()));
        sstBody.push_back(0);
        sstBody.insert(sstBody.end(), s.begin(), s.end());
    }
    Record(globals, 0x00FC, sstBody);
    Record(globals, 0x000A, {});
    Bytes out = globals;
    std::uint32_t isst = 0;
    for (size_t i = 0; i < sheets.size(); i++) {
        Set32(out, boundAt[i], static_cast<std::uint32_t>(out.size()));
        Record(out, 0x0809, bof(0x0010));
        std::uint16_t rows = 0, cols = 0;
        for (const Cell& c : sheets[i]) {
            rows = std::max<std::uint16_t>(rows, c.row + 1);
            cols = std::max<std::uint16_t>(cols, c.col + 1);
        }
        Bytes dim;
        Put32(dim, 0);
        Put32(dim, rows);
        Put16(dim, 0);
        Put16(dim, cols);
        Put16(dim, 0);
        Record(out, 0x0200, dim);
        for (const Cell& c : sheets[i]) {
            Bytes cell;
            Put16(cell, c.row);
            Put16(cell, c.col);
            Put16(cell, 15);
            if (!c.text.empty() && c.text[0] == '#') {
                double v = std::atof(c.text.c_str() + 1);
                std::uint8_t raw[8];
                std::memcpy(raw, &v, 8);
                cell.insert(cell.end(), raw, raw + 8);
                Record(out, 0x0203, cell);
            } else {
                Put32(cell, isst++);
                Record(out, 0x00FD, cell);
            }
        }
        Record(out, 0x000A, {});
    }
    return out;
}

// A Word 97 document: "WordDocument" with the text as one piece (8-bit
// Windows-1252 when compressed, else UTF-16) and "0Table" with its piece
// table. nFib and the flags word can be changed to make older or encrypted
// files.
inline Bytes Word97(const std::u16string& text, bool compressed = true, std::uint16_t nFib = 0x00C1,
                    std::uint16_t flags = 0)
{
    Bytes doc(0x800, 0);
    Set16(doc, 0, 0xA5EC);
    Set16(doc, 2, nFib);
    Set16(doc, 0x0A, flags);
    Set16(doc, 0x20, 14);            // csw
    Set16(doc, 0x3E, 22);            // cslw
    Set32(doc, 0x40 + 12, static_cast<std::uint32_t>(text.size())); // ccpText
    Set16(doc, 0x98, 93);            // cbRgFcLcb
    const std::uint32_t textAt = static_cast<std::uint32_t>(doc.size());
    for (char16_t c : text) {
        if (compressed) {
            doc.push_back(static_cast<std::uint8_t>(c));
        } else {
            Put16(doc, static_cast<std::uint16_t>(c));
        }
    }
    Bytes table;
    table.push_back(0x02);
    Put32(table, 4 + 4 + 8);
    Put32(table, 0);
    Put32(table, static_cast<std::uint32_t>(text.size()));
    Put16(table, 0);
    Put32(table, compressed ? (0x40000000u | textAt * 2) : textAt);
    Put16(table, 0);
    Set32(doc, 0x9A + 33 * 8, 0);                                       // fcClx
    Set32(doc, 0x9A + 33 * 8 + 4, static_cast<std::uint32_t>(table.size())); // lcbClx
    return Compound({{"WordDocument", doc}, {"0Table", table}});
}

} // namespace list_fixtures
