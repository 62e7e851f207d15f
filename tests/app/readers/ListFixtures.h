// Small writers for the readers' fixtures: zip packages through libzip,
// compound files through libgsf's writer, and the least BIFF8 workbook and
// Word 97 document streams that carry text.
#pragma once

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <zip.h>
#include <zlib.h>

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
    // A growing buffer owned by libzip, which receives the finished archive.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's reference to this source. The extra one taken here keeps
    // the bytes readable afterwards and is released by zip_source_free at the end.
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, body] : members) {
        // The 0 tells libzip not to take over the buffer. It is not copied either, and is read
        // only in zip_close, so the members must stay alive until then; they do, as they belong to
        // the caller.
        zip_source_t* s = zip_source_buffer(z, body.data(), body.size(), 0);
        // With the overwrite flag a repeated name replaces the earlier member instead of failing.
        const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
        if (store && index >= 0)
            zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // Compression and writing happen here, so the size can be asked for only after this call.
    zip_close(z);
    Bytes out;
    zip_stat_t st;
    // If the archive cannot be read back, the function returns an empty vector.
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<std::size_t>(st.size));
        zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// The body is pasted in as it is, so callers pass finished Relationship elements, usually from
// Rel.
inline std::string Rels(const std::string& body)
{
    return "<?xml version=\"1.0\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           body + "</Relationships>";
}

// Takes just the last word of the type, such as "worksheet", and adds the common prefix. The
// target is relative to the folder of the part that owns the relationships:
// "worksheets/sheet1.xml" in the workbook's list is the member "xl/worksheets/sheet1.xml".
inline std::string Rel(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           type + "\" Target=\"" + target + "\"/>";
}

// A workbook: sheets as (name, sheet XML body inside <sheetData>, chart?).
struct Sheet {
    // Raw XML, not escaped. It is ignored when chart is set, since a chart sheet is written as an
    // empty element.
    std::string body;
    bool chart = false;
};

// Sheets are numbered from 1 by position, with worksheets and chart sheets counted together. If
// the second one is a chart, it is named S2, has the relationship rId2 and lives in
// chartsheets/sheet2.xml, and a worksheet after it is sheet3.xml.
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
    // Empty strings mean no part at all, so the relationship and the member further down hang on
    // the same test. "rIdS" cannot clash with the numbered ids.
    if (!sharedStrings.empty())
        wbRels += Rel("rIdS", "sharedStrings", "sharedStrings.xml");
    m.push_back({"xl/_rels/workbook.xml.rels", Rels(wbRels)});
    m.push_back({"xl/workbook.xml",
                 "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                     wbSheets + "</sheets></workbook>"});
    // Builds the same part paths as the first loop, now with the "xl/" in front. The two have to
    // change together, or the relationships point at nothing.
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

// The body goes unescaped inside w:body, so callers pass whole paragraphs or tables as XML.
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
        // FALSE asks for a stream rather than a storage, so the names are placed directly under
        // the root.
        GsfOutput* child = gsf_outfile_new_child(ole, name.c_str(), FALSE);
        gsf_output_write(child, body.size(), body.data());
        gsf_output_close(child);
        g_object_unref(child);
    }
    // Closing completes the compound file in memory, so it has to come after the last stream and
    // before the bytes are read.
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(mem));
    // Copies the bytes while the memory output is still alive, as the pointer belongs to it.
    Bytes out(bytes, bytes + gsf_output_size(mem));
    g_object_unref(mem); // closed with the compound file
    return out;
}

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
inline void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
// The low half goes first, so 0x12345678 becomes 78 56 34 12.
inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites bytes that are already there and does not grow the vector, so at + 1 must lie inside
// it. Used to fill in offsets that become known later.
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

// Four bytes of header, type and length, and then the body. The length has 16 bits, so a body may
// have at most 65535 bytes.
inline void Record(Bytes& b, std::uint16_t type, const Bytes& body)
{
    Put16(b, type);
    Put16(b, static_cast<std::uint16_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// A BIFF8 "Workbook" stream: one worksheet per entry, each a list of cells
// A zip written by hand, with one member (bomb: a sheet, the strings, or a
// document's one paragraph) deflated from unit repeated to about
// inflatedBytes, cheaply: each megabyte of it is deflated once, as
// a block that stands alone, and repeated. toldSize, when not 0, is the
// size the directory claims for it. The other members are stored.
inline Bytes BombZip(const Members& members, const std::string& bomb, const std::string& unit,
                     std::uint64_t inflatedBytes, std::uint64_t toldSize = 0)
{
    // Compresses one piece in a single call. The negative window bits give raw deflate data
    // without the zlib header, as a zip member needs it, and the 64 spare bytes leave room for the
    // marker that a flush adds.
    auto deflated = [](const std::string& text, int flush) {
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::string out(deflateBound(&z, text.size()) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    };
    std::string block;
    // Takes whole units only, so that no element is cut: a unit of 10 bytes gives 104857 copies,
    // 1048570 bytes. The unit must not be empty, or the loop would not end, and must fit in the
    // megabyte, or the division by the block size below would be by zero.
    while (block.size() + unit.size() <= (1u << 20))
        block += unit;
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The member's name decides the wrapper: "worksheets" anywhere in it gives a sheet, a leading
    // "word/" a document, and anything else the shared strings. The unit has to be content that
    // fits inside that wrapper.
    const bool sheet = bomb.find("worksheets") != std::string::npos, story = bomb.rfind("word/", 0) == 0;
    const std::string open =
        story ? "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>"
                "<w:r><w:t>"
        : sheet ? "<worksheet " + ns + "><sheetData>"
                : "<sst " + ns + ">";
    const std::string close = story ? "</w:t></w:r></w:p></w:body></w:document>"
                              : sheet ? "</sheetData></worksheet>"
                                      : "</sst>";
    // Rounds down. Asking for 3000000 bytes with blocks of 1048570 gives 2 blocks, 2097140 bytes
    // plus the wrapper, and asking for less than one block gives the wrapper alone.
    const std::uint64_t blocks = inflatedBytes / block.size();
    // A full flush ends on a byte boundary and forgets the earlier text, so the pieces can be
    // joined and the same packed block repeated. The closing piece alone uses Z_FINISH, which
    // marks the end of the stream.
    std::string data = deflated(open, Z_FULL_FLUSH);
    const std::string packed = deflated(block, Z_FULL_FLUSH);
    for (std::uint64_t i = 0; i < blocks; ++i)
        data += packed;
    data += deflated(close, Z_FINISH);
    const std::uint64_t size = open.size() + blocks * block.size() + close.size();
    // The checksum of the inflated text is put together from the checksums of its parts, so the
    // text is never built in full. The length given to crc32_combine is that of the part being
    // appended.
    const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(block.size()));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(open.data()), static_cast<uInt>(open.size()));
    for (std::uint64_t i = 0; i < blocks; ++i)
        crc = crc32_combine(crc, blockCrc, static_cast<z_off_t>(block.size()));
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef*>(close.data()), static_cast<uInt>(close.size())),
                        static_cast<z_off_t>(close.size()));

    struct Entry {
        std::string name, data;
        std::uint16_t method;
        // Here size is the inflated size; the packed size is taken from data. All three fields
        // have 32 bits, so the whole archive and each inflated size must stay below 4 GiB.
        std::uint32_t crc, size, offset;
    };
    std::vector<Entry> entries;
    for (const auto& [name, body] : members) {
        // A member with the bomb's name is left out because the bomb replaces it. The bomb is
        // added after the others even when the list does not name it.
        if (name == bomb)
            continue;
        const uLong bodyCrc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        entries.push_back(
            {name, body, 0, static_cast<std::uint32_t>(bodyCrc), static_cast<std::uint32_t>(body.size()), 0});
    }
    // A claimed size changes the size field alone. The checksum and the data stay those of the
    // real text, so a reader meets the difference only while inflating.
    entries.push_back({bomb, std::move(data), 8, static_cast<std::uint32_t>(crc),
                       static_cast<std::uint32_t>(toldSize != 0 ? toldSize : size), 0});
    Bytes out;
    // The local and the central header share a run of fields, from the second version field to the
    // name length. The central one has one more field before that run and five after it, the last
    // being the offset of the local header.
    auto header = [&](const Entry& e, bool central) {
        Put32(out, central ? 0x02014b50 : 0x04034b50);
        if (central)
            Put16(out, 20);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, e.method);
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, e.crc);
        Put32(out, static_cast<std::uint32_t>(e.data.size()));
        Put32(out, e.size);
        Put16(out, static_cast<std::uint16_t>(e.name.size()));
        Put16(out, 0);
        if (central) {
            Put16(out, 0);
            Put16(out, 0);
            Put16(out, 0);
            Put32(out, 0);
            Put32(out, e.offset);
        }
        out.insert(out.end(), e.name.begin(), e.name.end());
    };
    for (Entry& e : entries) {
        // Noted just before the local header is written, as the directory pass below reads it.
        // This is why the loop needs a non-const reference.
        e.offset = static_cast<std::uint32_t>(out.size());
        header(e, false);
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    const std::size_t directory = out.size();
    for (const Entry& e : entries)
        header(e, true);
    const std::size_t directoryBytes = out.size() - directory;
    Put32(out, 0x06054b50);
    Put32(out, 0);
    // The entry count appears twice, for this disk and for the whole archive, and both are the
    // same in a single file.
    Put16(out, static_cast<std::uint16_t>(entries.size()));
    Put16(out, static_cast<std::uint16_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directoryBytes));
    Put32(out, static_cast<std::uint32_t>(directory));
    Put16(out, 0);
    return out;
}

// (row, column, text; a text starting with '#' is a number cell instead).
struct Cell {
    // Counted from 0, which is why the sheet's extent below adds 1.
    std::uint16_t row, col;
    // "#12.5" is written as the number 12.5, so a string that starts with '#' cannot be expressed.
    // An empty text is a string cell.
    std::string text;
};

// claimedRows/claimedColumns, when set, are what each sheet's DIMENSIONS
// record claims instead of the cells' extent.
inline Bytes Biff8Workbook(const std::vector<std::vector<Cell>>& sheets, bool filePass = false,
                           std::uint32_t claimedRows = 0, std::uint16_t claimedColumns = 0)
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
    // Strings are gathered sheet by sheet in cell order, and repeated ones are kept. The cell loop
    // further down numbers its string cells by walking the same order with the same test, so the
    // two must stay in step.
    std::vector<std::string> sst;
    for (const auto& s : sheets)
        for (const Cell& c : s)
            if (c.text.empty() || c.text[0] != '#')
                sst.push_back(c.text);
    Bytes globals;
    Record(globals, 0x0809, bof(0x0005));
    // Adds just the record that announces encryption. All that follows stays in plain form, so a
    // reader has to recognise the file by this record.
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
        // The offset is the first field of the body, behind the 4 header bytes. With 400 bytes
        // written so far it lies at 404. It has to be noted before Record appends anything.
        boundAt.push_back(globals.size() + 4);
        Record(globals, 0x0085, bs);
    }
    Bytes sstBody;
    Put32(sstBody, static_cast<std::uint32_t>(sst.size()));
    Put32(sstBody, static_cast<std::uint32_t>(sst.size()));
    for (const std::string& s : sst) {
        // One byte per character, so the count is the number of bytes, and the texts should be
        // plain single-byte characters.
        Put16(sstBody, static_cast<std::uint16_t>(s.size()));
        sstBody.push_back(0);
        sstBody.insert(sstBody.end(), s.begin(), s.end());
    }
    Record(globals, 0x00FC, sstBody);
    Record(globals, 0x000A, {});
    Bytes out = globals;
    std::uint32_t isst = 0;
    for (size_t i = 0; i < sheets.size(); i++) {
        // The stream's present length is where this sheet starts, so the patch has to come before
        // the sheet's first record is appended.
        Set32(out, boundAt[i], static_cast<std::uint32_t>(out.size()));
        Record(out, 0x0809, bof(0x0010));
        // One past the last row and column in use, or 0 for a sheet without cells. The sum is cut
        // to 16 bits, so rows and columns go up to 65534.
        std::uint16_t rows = 0, cols = 0;
        for (const Cell& c : sheets[i]) {
            rows = std::max<std::uint16_t>(rows, c.row + 1);
            cols = std::max<std::uint16_t>(cols, c.col + 1);
        }
        Bytes dim;
        Put32(dim, 0);
        // Rows and columns are replaced independently, and a claim of 0 means the real extent. The
        // cells are written the same either way, so a claim can be far larger than the data.
        Put32(dim, claimedRows != 0 ? claimedRows : rows);
        Put16(dim, 0);
        Put16(dim, claimedColumns != 0 ? claimedColumns : cols);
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
                // Copies the double in the host's byte order, which matches the file on a
                // little-endian machine.
                std::memcpy(raw, &v, 8);
                cell.insert(cell.end(), raw, raw + 8);
                Record(out, 0x0203, cell);
            } else {
                // The index runs on across sheets. With "a", "#5" and "b" on the first sheet and
                // "c" on the second, the strings get 0, 1 and 2, and the number takes none.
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
// files; pieces > 1 makes that many pieces all pointing at the same text.
inline Bytes Word97(const std::u16string& text, bool compressed = true, std::uint16_t nFib = 0x00C1,
                    std::uint16_t flags = 0, std::uint32_t pieces = 1)
{
    Bytes doc(0x800, 0);
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    const std::uint32_t length = static_cast<std::uint32_t>(text.size());
    Set16(doc, 0, 0xA5EC);
    Set16(doc, 2, nFib);
    Set16(doc, 0x0A, flags);
    Set16(doc, 0x20, 14);            // csw
    Set16(doc, 0x3E, 22);            // cslw
    // Each piece counts the shared text again: 5 characters in 3 pieces are announced as 15, while
    // the stream holds 5. A long document can thus be claimed by a small file.
    Set32(doc, 0x40 + 12, length * pieces); // ccpText
    Set16(doc, 0x98, 93);            // cbRgFcLcb
    const std::uint32_t textAt = static_cast<std::uint32_t>(doc.size());
    for (char16_t c : text) {
        if (compressed) {
            // Keeps the low byte only, so compressed text should stick to characters whose
            // Windows-1252 byte equals their code, such as ASCII.
            doc.push_back(static_cast<std::uint8_t>(c));
        } else {
            Put16(doc, static_cast<std::uint16_t>(c));
        }
    }
    Bytes table;
    table.push_back(0x02);
    // The size of what follows: one more 4-byte position than there are pieces, and 8 bytes for
    // each piece. One piece gives 16, three give 40.
    Put32(table, 4 + pieces * (4 + 8));
    for (std::uint32_t i = 0; i <= pieces; ++i)
        Put32(table, i * length);
    for (std::uint32_t i = 0; i < pieces; ++i) {
        Put16(table, 0);
        // The text starts at 2048. For 8-bit text the offset is doubled and a flag bit set, giving
        // 0x40001000; for UTF-16 it is stored as it is. Each piece gets the same value, so they
        // all read the same bytes.
        Put32(table, compressed ? (0x40000000u | textAt * 2) : textAt);
        Put16(table, 0);
    }
    // The location of the piece table is entry 33 in a list of 8-byte pairs that starts at 0x9A,
    // so it is at 154 + 264 = 418. The offset is 0 because the table stream holds nothing else.
    Set32(doc, 0x9A + 33 * 8, 0);                                       // fcClx
    Set32(doc, 0x9A + 33 * 8 + 4, static_cast<std::uint32_t>(table.size())); // lcbClx
    return Compound({{"WordDocument", doc}, {"0Table", table}});
}

} // namespace list_fixtures
