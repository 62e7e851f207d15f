/*
 * Runs resource scripts through CResourceCompiler and checks either the resources that come out or
 * the file, line and message of the CResourceError thrown. Scripts are mostly passed as text under
 * a path in a temporary directory, where the fixture also writes the headers and data files they
 * name. Dialog templates are parsed back with ParseDialogTemplate, while string tables are checked
 * in their raw bytes. One test instead runs the command-line tool as a separate process and looks
 * at its exit status, messages and files.
 */
#include "ResourceCompiler.h"
#include "ResourceTemplates.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ResourceCompilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so pattern holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "rescomp_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Creates missing parent directories, so names such as "inc/ids.h" work, and writes in binary
    // so the bytes stay as given. The returned full path is the form in which errors name the
    // file.
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path p = m_dir / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // No file of this name is written. The path labels errors in the script text, and its
    // directory is where quoted names like "a.png" are found.
    std::string ScriptPath() const { return (m_dir / "test.rc").string(); }

    // An error leaves as a CResourceError, so a returned compiler holds the resources of a script
    // that compiled.
    CResourceCompiler Compile(const std::string& script)
    {
        CResourceCompiler c;
        c.CompileText(script, ScriptPath());
        return c;
    }

    // Looks for a numeric type together with both parts of the name. The result points into c and
    // is valid only while c is alive and unchanged; null means no match.
    static const RESCOMP_RESOURCE* Find(const CResourceCompiler& c, std::uint16_t type, const RESCOMP_KEY& name)
    {
        for (const RESCOMP_RESOURCE& r : c.Resources())
            if (r.type.nId == type && r.name.nId == name.nId && r.name.strName == name.strName)
                return &r;
        return nullptr;
    }

    fs::path m_dir;
};

TEST_F(ResourceCompilerTest, ErrorsNameTheFileAndLine)
{
    // Three letters are enough for a PNG resource, whose content is not checked, while the BITMAP
    // and ICON cases refuse the same file for its format.
    Write("a.png", "png");
    struct Case {
        const char* script;
        int line;
        const char* message;
    } cases[] = {
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", NO_SUCH_ID\nEND\n", 3, "undefined symbol 'NO_SUCH_ID'"},
        {"STRINGTABLE\nBEGIN\n 1 \"abc\nEND\n", 3, "unterminated string"},
        {"1 PNG \"a.png\"\n\n1 png \"a.png\"\n", 3, "duplicate resource 1 of type \"PNG\""},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n", 4, "duplicate string id 1"},
        {"\n1 PNG \"missing.png\"\n", 2, "cannot find file \"missing.png\""},
        {"1 ACCELERATORS\nBEGIN\n \"a\", 5, SHIFT\nEND\n", 3, "SHIFT and CONTROL need VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n \"ab\", 5\nEND\n", 3, "one character"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control 'BUTTONX'"},
        {"1 DIALOGEX 0, 0, 10\nBEGIN\nEND\n", 2, "expected ','"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 70000, 1\nEND\n", 3, "control coordinate 70000 is out of range"},
        {"/* never closed\n1 PNG \"a.png\"\n", 1, "unterminated comment"},
        {"#include \"nowhere.h\"\n", 1, "cannot find file \"nowhere.h\""},
        {"\n#ifdef X\n1 PNG \"a.png\"\n", 2, "#if without #endif"},
        {"#endif\n", 1, "#endif without #if"},
        {"1 MENUEX\nBEGIN\nEND\n", 1, "MENUEX is not supported"},
        {"0 PNG \"a.png\"\n", 1, "resource id 0 is out of range"},
        {"1 MENU\nBEGIN\nEND\n", 2, "empty menu"},
        {"#define F(x) x\n1 MENU\nBEGIN\n MENUITEM \"a\", F(1)\nEND\n", 4, "function-like macro 'F'"},
        {"1 TOOLBAR 16, 15\nBEGIN\n BUTTON 5\n", 4, "expected BUTTON or SEPARATOR but found end of file"},
        {"STRINGTABLE\nBEGIN\n 1 \"\xC3\x28\"\nEND\n", 3, "invalid UTF-8"},
        {"1 BITMAP \"a.png\"\n", 1, "is not a BMP file"},
        {"1 ICON \"a.png\"\n", 1, "is not an icon (.ico) file"},
        {"#frobnicate\n", 1, "unknown directive #frobnicate"},
        {"#define Q 'q'\n1 MENU\nBEGIN\n MENUITEM \"a\", Q\nEND\n", 4, "macro 'Q': unexpected character"},
        {"1 MENU\nBEGIN\n MENUITEM \"a\", 1 / 0\nEND\n", 3, "division by zero"},
    };
    for (const Case& c : cases) {
        try {
            Compile(c.script);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const CResourceError& e) {
            EXPECT_EQ(e.m_file, ScriptPath()) << c.script;
            EXPECT_EQ(e.m_line, c.line) << c.script << " -> " << e.what();
            EXPECT_NE(e.m_message.find(c.message), std::string::npos) << c.script << " -> " << e.what();
            // rfind with position 0 can match only at the start, so this checks that what() begins
            // with "file:line: error: ".
            EXPECT_EQ(std::string(e.what()).rfind(ScriptPath() + ":" + std::to_string(c.line) + ": error: ", 0), 0u);
        }
    }
}

// Templates store their texts zero-terminated and read a leading U+FFFF in a
// name field as an ordinal: such texts would be read back as other fields.
// String tables keep their lengths, so a zero stays allowed there.
TEST_F(ResourceCompilerTest, TemplateTextsThatCannotBeStoredAreRefused)
{
    // Covers menu items and popups as well as a dialog's caption, font, class, menu and control
    // fields. The popup script carries a real zero byte, so it is joined from std::string parts;
    // the others spell the zero or U+FFFF as an escape that the compiler decodes.
    const std::string refused[] = {
        "1 MENU\nBEGIN\n MENUITEM \"a\\0b\", 1\nEND\n",
        std::string("1 MENU\nBEGIN\n POPUP \"") + '\0' + "File\"\n BEGIN\n  MENUITEM \"a\", 1\n END\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nCAPTION \"a\\0\"\nBEGIN\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nFONT 8, \"x\\0y\"\nBEGIN\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n LTEXT \"\\xFFFFab\", 1, 0, 0, 1, 1\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n CONTROL \"\", 1, \"\\xFFFFab\", 0, 0, 0, 1, 1\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nCLASS \"a\\0\"\nBEGIN\nEND\n",
        "1 DIALOGEX 0, 0, 10, 10\nMENU \"\\xFFFFa\"\nBEGIN\nEND\n",
    };
    for (const std::string& script : refused) {
        try {
            Compile(script);
            ADD_FAILURE() << "no error for: " << script;
        } catch (const CResourceError& e) {
            // Either wording counts, as the list mixes embedded zeros with leading U+FFFF
            // characters.
            EXPECT_TRUE(e.m_message.find("cannot be stored") != std::string::npos ||
                        e.m_message.find("cannot start") != std::string::npos)
                << e.what();
        }
    }
    EXPECT_NO_THROW(Compile("STRINGTABLE\nBEGIN\n 1 \"a\\0b\"\nEND\n"));
    // Here U+FFFF comes after a letter, so the field cannot be taken for an ordinal and the text
    // is accepted.
    EXPECT_NO_THROW(Compile("1 DIALOGEX 0, 0, 10, 10\nBEGIN\n LTEXT \"a\\xFFFF\", 1, 0, 0, 1, 1\nEND\n"));
}

// Expanded text is bounded per line and per script, and strings longer
// than a resource can hold are refused, each with an error at its line.
TEST_F(ResourceCompilerTest, ExpansionAndStringSizesAreBounded)
{
    // Macros that double: A5 is 32 items of 50 KB, past the 1 MB of a line.
    std::string doubling = "#define S \"" + std::string(50000, 'a') + "\"\n#define A0 1, S\n";
    for (int i = 1; i <= 5; ++i)
        doubling += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" + std::to_string(i - 1) + "\n";
    // Lines of eight 50 KB items stay under 1 MB each; 64 MB of them would
    // take long to build, so the script cap is lowered to 2 MB here.
    std::string manyLines = doubling + "1 DLGINIT\nBEGIN\n";
    for (int i = 0; i < 6; ++i)
        manyLines += "A3\n";
    manyLines += "END\n";
    std::string wide;
    // 32768 characters make 65536 UTF-16 units, one past the limit. Counted as characters the
    // string would fit, so this case shows that units are what counts.
    for (int i = 0; i < 32768; ++i)
        wide += "\xF0\x9F\x98\x80"; // two UTF-16 units each

    struct Case {
        const char* name;
        std::string script;
        std::size_t scriptLimit;
        int line; // 0: compiles
        const char* message;
    };
    const std::size_t kDefault = CResourceCompiler::kMaxExpandedScriptBytes;
    const Case cases[] = {
        {"doubling macros in a statement", doubling + "1 DLGINIT\nBEGIN\n A5\nEND\n", kDefault, 10,
         "the line expands to more than 1024 KB"},
        {"doubling macros in #if", doubling + "#if A5\n#endif\n", kDefault, 8, "the line expands to more than 1024 KB"},
        {"lines under the line cap", manyLines, kDefault, 0, nullptr},
        {"many lines", manyLines, std::size_t(2) << 20, 15, "the script expands to more than 2 MB"},
        {"string of 65535", "STRINGTABLE\nBEGIN\n 1 \"" + std::string(65535, 'a') + "\"\nEND\n", kDefault, 0, nullptr},
        {"string of 65536", "STRINGTABLE\nBEGIN\n 1 \"" + std::string(65536, 'a') + "\"\nEND\n", kDefault, 3,
         "string longer than 65535"},
        {"string of 65536 units", "STRINGTABLE\nBEGIN\n 1 \"" + wide + "\"\nEND\n", kDefault, 3,
         "string longer than 65535"},
    };
    // Pins the default limits, which the expected messages quote as 1024 KB per line and which the
    // comment above gives as 64 MB per script.
    EXPECT_EQ(CResourceCompiler::kMaxExpandedLineBytes, std::size_t(1) << 20);
    EXPECT_EQ(CResourceCompiler::kMaxExpandedScriptBytes, std::size_t(64) << 20);
    for (const Case& c : cases) {
        try {
            CResourceCompiler compiler;
            // Has to come before CompileText. The line limit keeps its default, so only the script
            // limit varies between cases.
            compiler.SetExpansionLimits(CResourceCompiler::kMaxExpandedLineBytes, c.scriptLimit);
            compiler.CompileText(c.script, ScriptPath());
            // Getting here means the script compiled, which is right only for cases without a
            // message.
            EXPECT_EQ(c.message, nullptr) << c.name << ": no error";
        } catch (const CResourceError& e) {
            // Stops before the null message of a case that should compile reaches find.
            ASSERT_NE(c.message, nullptr) << c.name << ": " << e.what();
            EXPECT_NE(e.m_message.find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_EQ(e.m_line, c.line) << c.name;
        }
    }
}

TEST_F(ResourceCompilerTest, ErrorInAnIncludedHeaderNamesTheHeader)
{
    const std::string header = Write("inc/ids.h", "#define A 1\n#define B 2\n#bogus\n");
    CResourceCompiler c;
    // The header lies in a subdirectory, so the angle-bracket include is found through this
    // directory and not beside the script.
    c.AddIncludeDir((m_dir / "inc").string());
    try {
        c.CompileText("#include <ids.h>\n", ScriptPath());
        ADD_FAILURE() << "no error";
    } catch (const CResourceError& e) {
        EXPECT_EQ(e.m_file, header);
        EXPECT_EQ(e.m_line, 3);
    }
}

TEST_F(ResourceCompilerTest, IncludeCyclesStop)
{
    const std::string self = Write("self.rc", "\n#include \"self.rc\"\n");
    try {
        Compile("#include \"self.rc\"\n");
        ADD_FAILURE() << "no error";
    } catch (const CResourceError& e) {
        EXPECT_EQ(e.m_file, self);
        EXPECT_EQ(e.m_line, 2);
        // The recursion is ended by a limit on nesting depth, and the error names the innermost
        // include.
        EXPECT_NE(e.m_message.find("nested too deeply"), std::string::npos);
    }
}

// The command-line tool: exit status, message, output and dependency file.
TEST_F(ResourceCompilerTest, ToolReportsErrorsAndWritesDependencies)
{
    Write("ids.h", "#define IDS_X 5\n");
    const std::string good = Write("good.rc", "#include \"ids.h\"\nSTRINGTABLE\nBEGIN\n IDS_X \"x\"\nEND\n");
    const std::string bad = Write("bad.rc", "STRINGTABLE\nBEGIN\n IDS_X \"x\"\nEND\n");
    const std::string out = (m_dir / "out.cpp").string(), dep = (m_dir / "out.d").string();
    const std::string err = (m_dir / "err.txt").string();
    const std::string tool = RESCOMP_PATH;

    // The command goes through the shell, which sends the tool's error output to a file. system
    // returns after the tool has ended, so the streams opened next see finished files.
    EXPECT_EQ(std::system((tool + " --module m -o " + out + " -d " + dep + " " + good + " 2>" + err).c_str()), 0);
    std::ifstream source(out), deps(dep);
    const std::string text((std::istreambuf_iterator<char>(source)), {});
    const std::string depText((std::istreambuf_iterator<char>(deps)), {});
    EXPECT_NE(text.find("HINSTANCE LumbrResources_m()"), std::string::npos);
    EXPECT_NE(depText.find((m_dir / "ids.h").string()), std::string::npos);

    // The good run's output is removed first, so the final check proves that the failed run left
    // no file behind.
    fs::remove(out);
    const int status = std::system((tool + " --module m -o " + out + " " + bad + " 2>" + err).c_str());
    // system returns a wait status, not the exit code, so the code has to be unpacked; 1 is
    // expected for a script error.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::ifstream errors(err);
    const std::string message((std::istreambuf_iterator<char>(errors)), {});
    EXPECT_EQ(message.rfind(bad + ":3: error: undefined symbol 'IDS_X'", 0), 0u) << message;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ResourceCompilerTest, HeadersGiveDefinitionsAndDependencies)
{
    // Only directives count in a header; its C declarations are skipped.
    Write("ids.h",
          "#pragma once\n#ifndef IDS_H\n#define IDS_H\n"
          "extern int ignored(void);\n#define CHAR_CONSTANT 'a'\n"
          "#define ID_BASE 0x100\n#define ID_NEXT (ID_BASE + 2)\n#define HIDDEN 1\n#undef HIDDEN\n"
          "#if defined(ID_BASE) && ID_BASE > 0x80\n#define PICKED 7\n#elif 1\n#define PICKED 8\n#else\n#define PICKED 9\n#endif\n"
          "#endif\n");
    Write("img/a.svg", "<svg/>");
    // Including the header twice must do no harm. HIDDEN was undefined again in the header, so the
    // #error is passed over.
    CResourceCompiler c = Compile("#include \"ids.h\"\n#include \"ids.h\"\n"
                                  "#ifdef HIDDEN\n#error hidden is gone\n#endif\n"
                                  "ID_NEXT SVG \"img/a.svg\"\n"
                                  "PICKED SVG \"img/a.svg\"\n"
                                  "undefined_name SVG \"img/a.svg\"\n"
                                  "\"quoted name\" SVG \"img/a.svg\"\n");
    ASSERT_EQ(c.Resources().size(), 4u);
    // ID_NEXT is 0x100 + 2, so the macro is expanded and worked out before it is used as an id.
    EXPECT_EQ(c.Resources()[0].name.nId, 0x102);
    EXPECT_EQ(c.Resources()[0].type.strName, "SVG");
    EXPECT_EQ(std::string(c.Resources()[0].data.begin(), c.Resources()[0].data.end()), "<svg/>");
    // 0x100 is greater than 0x80, so the first branch sets PICKED to 7 and the #elif 1 after it is
    // not taken.
    EXPECT_EQ(c.Resources()[1].name.nId, 7);
    EXPECT_EQ(c.Resources()[2].name.strName, "UNDEFINED_NAME"); // a bare word is a name
    // Names are stored in upper case, quoted ones too, and keep their space.
    EXPECT_EQ(c.Resources()[3].name.strName, "QUOTED NAME");

    // Both kinds of input are listed: the included header and the data file a statement loads.
    const std::vector<std::string>& deps = c.Dependencies();
    EXPECT_NE(std::find(deps.begin(), deps.end(), (m_dir / "ids.h").string()), deps.end());
    EXPECT_NE(std::find(deps.begin(), deps.end(), (m_dir / "img/a.svg").string()), deps.end());
}

TEST_F(ResourceCompilerTest, StringTablesFormBlocksOfSixteen)
{
    // The comma after an id is optional. Blocks are numbered id / 16 + 1, so 15 falls into block
    // 1, and 16 and 17 become entries 0 and 1 of block 2.
    CResourceCompiler c = Compile("STRINGTABLE\nBEGIN\n 15, \"fifteen\"\n 16 \"sixteen\"\n 17 \"a\"\"b\\tc\"\nEND\n");
    ASSERT_EQ(c.Resources().size(), 2u);
    RESCOMP_KEY block1, block2;
    block1.nId = 1;
    block2.nId = 2;
    // 6 is the numeric type under which the string blocks are stored.
    const RESCOMP_RESOURCE* first = Find(c, 6, block1);
    const RESCOMP_RESOURCE* second = Find(c, 6, block2);
    ASSERT_TRUE(first && second);
    // Block 1 holds ids 0..15: fifteen empty entries, then "fifteen".
    EXPECT_EQ(first->data.size(), 15 * 8 + 4 + 8 * 4u);
    // Block 2: "sixteen" then "a\"b\tc" in entry 1.
    const auto* w = reinterpret_cast<const std::uint32_t*>(second->data.data());
    // An entry is a length word, one word per character and one word more. "sixteen" has its
    // length in w[0], its text in w[1] to w[7] and the extra word in w[8], so the next length is
    // w[9]. By the same count an empty entry takes 8 bytes.
    ASSERT_EQ(w[0], 7u);
    ASSERT_EQ(w[9], 5u);
    EXPECT_EQ(std::u32string(reinterpret_cast<const char32_t*>(w + 10), 5), U"a\"b\tc");
}

TEST_F(ResourceCompilerTest, StylesStartFromTheControlDefaults)
{
    // NOT takes a bit away from what has been gathered so far, control defaults included. In the
    // dialog's STYLE, WS_CHILD is set and cleared again, leaving WS_POPUP.
    CResourceCompiler c = Compile(
        "#define MY_STYLE (0x10 | 0x20)\n"
        "1 DIALOGEX 0, 0, 100, 50\nSTYLE WS_CHILD | NOT WS_CHILD | WS_POPUP\n"
        "MENU 2\nCLASS \"MyDialog\"\nFONT 9, \"Segoe UI\"\n"
        "BEGIN\n"
        "  PUSHBUTTON \"a\", 10, 1, 2, 3, 4, NOT WS_TABSTOP | MY_STYLE\n"
        "  CONTROL \"b\", 11, BUTTON, BS_AUTORADIOBUTTON, 1, 2, 3, 4\n"
        "  EDITTEXT 12, 1, 2, 3, 4, ES_READONLY | NOT WS_BORDER, WS_EX_CLIENTEDGE, 99\n"
        "  AUTORADIOBUTTON \"c\", 13, 1, 2, 3, 4\n"
        "  RADIOBUTTON \"d\", 14, 1, 2, 3, 4, WS_GROUP\n"
        "END\n");
    ASSERT_EQ(c.Resources().size(), 1u);
    const std::vector<std::uint8_t>& data = c.Resources()[0].data;
    RES_DIALOG_TEMPLATE d;
    // Reads the compiled bytes back, so the checks below see what was stored and not the
    // compiler's own state.
    ASSERT_TRUE(ParseDialogTemplate(data.data(), data.size(), d));
    EXPECT_EQ(d.dwStyle, 0x80000000u | 0x40); // WS_POPUP, DS_SETFONT for the font
    EXPECT_TRUE(d.menu.bOrdinal);
    EXPECT_EQ(d.menu.wOrdinal, 2);
    EXPECT_EQ(d.windowClass.strName, L"MyDialog");
    EXPECT_EQ(d.strFaceName, L"Segoe UI");
    ASSERT_EQ(d.items.size(), 5u);
    // PUSHBUTTON is a tab stop by default; NOT WS_TABSTOP removes 0x00010000, and MY_STYLE adds
    // 0x10 | 0x20 = 0x30.
    EXPECT_EQ(d.items[0].dwStyle, 0x50000000u | 0x30);
    EXPECT_EQ(d.items[1].ClassName(), L"Button");
    // CONTROL adds no tab stop of its own, unlike the AUTORADIOBUTTON below, which has the same
    // 0x9 plus 0x00010000.
    EXPECT_EQ(d.items[1].dwStyle, 0x50000000u | 0x9);
    // The tab stop stays, NOT WS_BORDER removes the default border and ES_READONLY adds 0x800. The
    // two values after the style are the extended style and the help id.
    EXPECT_EQ(d.items[2].dwStyle, 0x50000000u | 0x00010000 | 0x800);
    EXPECT_EQ(d.items[2].dwExStyle, 0x200u);
    EXPECT_EQ(d.items[2].dwHelpId, 99u);
    // Radio buttons are tab stops unless the script says otherwise.
    EXPECT_EQ(d.items[3].dwStyle, 0x50000000u | 0x00010000 | 0x9);
    // WS_GROUP is added to the defaults and does not replace them, so the tab stop bit remains.
    EXPECT_EQ(d.items[4].dwStyle, 0x50000000u | 0x00020000 | 0x00010000 | 0x4);
}

} // namespace
