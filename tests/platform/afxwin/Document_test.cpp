// Documents on disk: save and open through the archive, the recent-file
// list following the path, and a failed save keeping the previous file.
#include "AfxWinTestFixture.h"
#include "AfxWinTestIds.h"

#include <fstream>

namespace {

class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    CString m_strText;
    bool m_bFailWhileStoring = false;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strText;
            if (m_bFailWhileStoring)
                AfxThrowUserException(); // half written, as a full disk would leave it
        } else {
            ar >> m_strText;
        }
    }
    void DeleteContents() override { m_strText.Empty(); }
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)

class CTextView : public CView {
    DECLARE_DYNCREATE(CTextView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CTextView, CView)

class DocumentTest : public AfxWinTest {
protected:
    void SetUp() override
    {
        AfxWinTest::SetUp();
        m_app = std::make_unique<CWinApp>(L"Doc Test");
        m_app->InitApplication();
        m_app->SetRegistryKey(L"Lumbr Tests");
        m_app->LoadStdProfileSettings(4);
        m_app->AddDocTemplate(new CSingleDocTemplate(IDR_SAMPLE, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd),
                                                     RUNTIME_CLASS(CTextView)));
        m_oldBox = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            m_boxes.emplace_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        PlatformSetMessageBoxHandler(m_oldBox);
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        DrainQueue();
        AfxWinTest::TearDown();
    }
    std::unique_ptr<CWinApp> m_app;
    MessageBoxHandler m_oldBox;
    std::vector<std::wstring> m_boxes;
};

TEST_F(DocumentTest, SavedDocumentsOpenAgainAndJoinTheRecentFiles)
{
    m_app->OnFileNew();
    auto* pDoc = DYNAMIC_DOWNCAST(CTextDoc, static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    pDoc->m_strText = L"hello, archive";
    pDoc->SetModifiedFlag();
    const CString path = CString((m_dir + "/one.smp").c_str());
    ASSERT_TRUE(pDoc->DoSave(path));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(pDoc->GetTitle().GetString(), L"one.smp");
    EXPECT_STREQ((*m_app->m_pRecentFileList)[0].GetString(), path.GetString());

    // The single-document template reuses the document for the next file.
    m_app->OnFileNew();
    EXPECT_TRUE(pDoc->m_strText.IsEmpty());
    CDocument* pOpened = m_app->OpenDocumentFile(path);
    ASSERT_EQ(pOpened, pDoc);
    EXPECT_STREQ(pDoc->m_strText.GetString(), L"hello, archive");
    // Opening the document that is open answers it without reading again.
    pDoc->m_strText = L"in memory";
    EXPECT_EQ(m_app->OpenDocumentFile(path), pDoc);
    EXPECT_STREQ(pDoc->m_strText.GetString(), L"in memory");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DocumentTest, AFailedSaveKeepsThePreviousFile)
{
    m_app->OnFileNew();
    auto* pDoc = DYNAMIC_DOWNCAST(CTextDoc, static_cast<CFrameWnd*>(m_app->m_pMainWnd)->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    const CString path = CString((m_dir + "/keep.smp").c_str());
    pDoc->m_strText = L"first";
    ASSERT_TRUE(pDoc->DoSave(path));
    // The save breaks off half way: the previous file stays whole.
    pDoc->m_strText = L"second, and longer";
    pDoc->m_bFailWhileStoring = true;
    pDoc->SetModifiedFlag();
    EXPECT_FALSE(pDoc->DoSave(path));
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->m_bFailWhileStoring = false;
    pDoc->SetModifiedFlag(FALSE);
    m_app->OnFileNew();
    ASSERT_EQ(m_app->OpenDocumentFile(path), pDoc);
    EXPECT_STREQ(pDoc->m_strText.GetString(), L"first");
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(std::string(m_dir + "/keep.smp.saving"), ec)); // no leftovers

    // A file that is not an archive of this document is refused cleanly.
    const std::string bad = m_dir + "/bad.smp";
    std::ofstream(bad) << "not an archive at all";
    m_boxes.clear();
    EXPECT_EQ(m_app->OpenDocumentFile(CString(bad.c_str())), nullptr);
    EXPECT_EQ(m_boxes.size(), 1u);
}

} // namespace
