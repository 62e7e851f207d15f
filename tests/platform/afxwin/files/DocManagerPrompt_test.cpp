// The document manager's prompts: File Open and Save As through the file
// dialog with the templates' types, and File New asking which kind of
// document to make when there are several templates.
#include "FileDialogTestSupport.h"

namespace {

// A template that only records what it was asked to open.
class CRecordingTemplate : public CDocTemplate {
public:
    CRecordingTemplate(const wchar_t* docStrings, std::vector<std::wstring>* pLog)
        : CDocTemplate(0, nullptr, nullptr, nullptr), m_pLog(pLog)
    {
        m_strDocStrings = docStrings;
    }
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL) override
    {
        CString name;
        GetDocString(name, docName);
        m_pLog->push_back(std::wstring(name.GetString()) + L":" + (lpszPathName ? lpszPathName : L"(new)"));
        return nullptr;
    }
    void SetDefaultTitle(CDocument*) override {}
    Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) override
    {
        rpDocMatch = nullptr;
        CString ext;
        GetDocString(ext, filterExt);
        const std::wstring path = lpszPathName;
        return path.size() > 4 && ext.GetLength() > 0 && path.substr(path.size() - 4) == ext.Left(4).GetString()
                   ? yesAttemptNative
                   : noAttempt;
    }

private:
    std::vector<std::wstring>* m_pLog;
};

const wchar_t kTextDoc[] = L"Text\nText\nText Document\nText Files (*.txt)\n.txt\nText.Document\nText Document";
const wchar_t kSketchDoc[] = L"Sketch\nSketch\nSketch\nSketches (*.skt;*.sk2)\n.skt;.sk2\nSketch.Document\nSketch";
const wchar_t kHiddenDoc[] = L"Inner\nInner\n\n\n\nInner.Document\nInner"; // no file-new name, no filter

class DocManagerPromptTest : public FileDialogTest {
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        m_pText = new CRecordingTemplate(kTextDoc, &m_log);
        m_pSketch = new CRecordingTemplate(kSketchDoc, &m_log);
        m_app->AddDocTemplate(m_pText);
        m_app->AddDocTemplate(m_pSketch);
        m_app->AddDocTemplate(new CRecordingTemplate(kHiddenDoc, &m_log));
        MakeFile(L"/pic.skt");
    }
    std::vector<std::wstring> m_log;
    CRecordingTemplate* m_pText = nullptr;
    CRecordingTemplate* m_pSketch = nullptr;
};

TEST_F(DocManagerPromptTest, FileOpenOffersEveryTemplatesTypeThenAllFiles)
{
    const std::wstring start = m_root + L"/x";
    m_owner.Play({
        [&](HWND hDlg) {
            EXPECT_EQ(ComboItems(hDlg, AFX_IDC_FILE_TYPE),
                      (Items{L"Text Files (*.txt)", L"Sketches (*.skt;*.sk2)", L"All Files (*.*)"}));
            EXPECT_EQ(::SendDlgItemMessageW(hDlg, AFX_IDC_FILE_TYPE, CB_GETCURSEL, 0, 0), 0);
            wchar_t caption[64] = {};
            ::GetWindowTextW(hDlg, caption, 64);
            EXPECT_STREQ(caption, L"Open");
            Enter(hDlg, m_root);
        },
        [&](HWND hDlg) {
            // Sketches only: both extensions count.
            ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_TYPE));
            Key(VK_DOWN);
        },
        [&](HWND hDlg) {
            EXPECT_EQ(ListItems(hDlg), (Items{L"Alpha", L"docs", L"pic.skt"}));
            Enter(hDlg, L"missing.skt"); // must exist
        },
        [&](HWND hDlg) { Enter(hDlg, L"pic.skt"); },
    });
    m_app->OnFileOpen();
    EXPECT_EQ(m_log, (Items{L"Sketch:" + m_root + L"/pic.skt"}));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].strText.find(L"File not found."), std::wstring::npos);
}

TEST_F(DocManagerPromptTest, PromptsForOneTemplateTakeItsFirstExtension)
{
    CString name = (m_root + L"/docs/drawing").c_str();
    m_owner.Play({[&](HWND hDlg) {
        EXPECT_EQ(ComboItems(hDlg, AFX_IDC_FILE_TYPE), (Items{L"Sketches (*.skt;*.sk2)", L"All Files (*.*)"}));
        // The name's folder is where the dialog starts.
        EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
        EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"drawing");
        Key(VK_RETURN);
    }});
    ASSERT_TRUE(m_app->m_pDocManager->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY, FALSE, m_pSketch));
    EXPECT_STREQ(name.GetString(), (m_root + L"/docs/drawing.skt").c_str());

    // Cancelled: FALSE, and the name is left alone.
    m_owner.Play({[&](HWND) { Key(VK_ESCAPE); }});
    EXPECT_FALSE(m_app->m_pDocManager->DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE, nullptr));
    EXPECT_STREQ(name.GetString(), (m_root + L"/docs/drawing.skt").c_str());
}

class CNoteDoc : public CDocument {
public:
    CString m_strText = L"first";
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strText;
        else
            ar >> m_strText;
    }
};

std::string Contents(const std::wstring& path)
{
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DocManagerPromptTest, SaveAsStartsFromTheTitleAndWritesTheChosenFile)
{
    auto* pDoc = new CNoteDoc;
    m_pText->AddDocument(pDoc);
    pDoc->SetTitle(L"Untitled");
    m_owner.Play({[&](HWND hDlg) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(hDlg, caption, 64);
        EXPECT_STREQ(caption, L"Save As");
        EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"Untitled.txt");
        Enter(hDlg, m_root + L"/docs/report");
    }});
    ASSERT_TRUE(pDoc->DoSave(nullptr));
    const std::wstring saved = m_root + L"/docs/report.txt";
    EXPECT_STREQ(pDoc->GetPathName().GetString(), saved.c_str());
    EXPECT_NE(::GetFileAttributesW(saved.c_str()), INVALID_FILE_ATTRIBUTES);

    // Save As again: the dialog starts on the file, and replacing it asks.
    m_answers = {IDYES};
    m_owner.Play({[&](HWND hDlg) {
        EXPECT_EQ(Folder(hDlg), m_root + L"/docs");
        EXPECT_EQ(ItemText(hDlg, AFX_IDC_FILE_NAME), L"report.txt");
        Key(VK_RETURN);
    }});
    const std::string before = Contents(saved);
    pDoc->m_strText = L"second, longer";
    ASSERT_TRUE(pDoc->DoSave(nullptr)) << "saving over the file replaces it";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, saved + L" already exists.\nDo you want to replace it?");
    const std::string after = Contents(saved);
    EXPECT_NE(after, before);

    // A read-only file is refused with a message and left as it was.
    ::SetFileAttributesW(saved.c_str(), FILE_ATTRIBUTE_READONLY);
    pDoc->m_strText = L"third";
    EXPECT_FALSE(pDoc->DoSave(saved.c_str()));
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(Contents(saved), after);
    ::SetFileAttributesW(saved.c_str(), FILE_ATTRIBUTE_NORMAL);
    m_pText->RemoveDocument(pDoc);
    delete pDoc;
}

TEST_F(DocManagerPromptTest, FileNewAsksWhichKindOfDocument)
{
    m_owner.Play({[&](HWND hDlg) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(hDlg, caption, 64);
        EXPECT_STREQ(caption, L"New");
        // Sorted; a template without a file-new name is not offered.
        EXPECT_EQ(ListItems(hDlg, AFX_IDC_LISTBOX), (Items{L"Sketch", L"Text Document"}));
        Key(VK_DOWN);
        Key(VK_RETURN);
    }});
    m_app->OnFileNew();
    EXPECT_EQ(m_log, (Items{L"Text:(new)"}));

    // A double-click chooses too; Cancel makes nothing.
    m_owner.Play({[&](HWND hDlg) {
        HWND hList = ::GetDlgItem(hDlg, AFX_IDC_LISTBOX);
        RECT rc;
        ::SendMessageW(hList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
        const POINT pt = CentreOf(hList, rc);
        PlatformTestClick(pt.x, pt.y);
        PlatformTestClick(pt.x, pt.y);
    }});
    m_app->OnFileNew();
    m_owner.Play({[&](HWND) { Key(VK_ESCAPE); }});
    m_app->OnFileNew();
    EXPECT_EQ(m_log, (Items{L"Text:(new)", L"Sketch:(new)"}));
}

} // namespace
