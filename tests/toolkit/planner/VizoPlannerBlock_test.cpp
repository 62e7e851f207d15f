// The clipboard block: writing, reading back, placing in time, and the
// refusal of a whole block for any fault in it.
#include "PlannerTestSupport.h"

#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyList.h"
#include "VizoPlannerBlock.h"
#include "VizoRecurrenceRuleDaily.h"
#include "VizoRecurrenceRuleMonthly.h"
#include "VizoRecurrenceRuleYearly.h"

#include "Archive.h"
#include "MemFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

// Owns the appointments a read hands over and deletes them at the end of the scope, also when an
// ASSERT leaves the test early.
struct Owned {
    CArray<CVizoAppointment*> arr;
    ~Owned()
    {
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            delete arr[i];
    }
};

// Puts the appointments into a block and returns its bytes; the caller keeps ownership. The
// EXPECT_TRUE also holds for the spoilt appointments further down: writing does not refuse them,
// that is left to the reader.
std::vector<BYTE> Write(const std::vector<CVizoAppointment*>& apps)
{
    CArray<CVizoAppointment*> arr;
    for (auto* p : apps)
        arr.Add(p);
    CMemFile file;
    EXPECT_TRUE(CVizoPlannerBlock::WriteAppointmentsToFile(&file, arr));
    const auto n = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> bytes(n);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(n));
    return bytes;
}

// Takes the bytes by value because the memory file needs a writable buffer, which also keeps the
// caller's block unchanged for the next case.
BOOL Read(std::vector<BYTE> bytes, Owned& out, int nType = 0, const COleDateTime& dtTo = COleDateTime(),
          int nDelta = 0)
{
    // The data pointer of an empty vector may be null, so one zero byte is read instead. That is
    // still too short for the four-byte count, so the block has to be refused.
    if (bytes.empty())
        bytes.push_back(0);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return CVizoPlannerBlock::ReadAppointmentsFromFile(&file, out.arr, nType, dtTo, nDelta);
}

// A daily series from 1 March 2021, 9:00 to 10:00, with recurrence ID 4. The caller owns it.
CVizoAppointment* Master()
{
    auto rule = MakeRule<CVizoRecurrenceRuleDaily>(Dt(2021, 3, 1), 9, 10);
    CVizoAppointment* p = MakeMaster(rule, L"daily");
    p->SetRecurrenceID(4);
    return p;
}

} // namespace

TEST(VizoPlannerBlock, APastedBlockKeepsItsDistancesOnTheViewsGrid)
{
    CVizoAppointment a(Dt(2021, 3, 10, 10, 47), Dt(2021, 3, 10, 11, 30), L"A");
    CVizoAppointment b(Dt(2021, 3, 11, 8), Dt(2021, 3, 11, 9), L"B");
    const auto bytes = Write({&a, &b});
    {
        Owned got;
        // The first start, 10:47, is cut to the 15-minute grid at 10:45, and that point goes to
        // 14:00, a shift of 3:15. So 10:47 becomes 14:02, two minutes past the slot as before, and
        // 8:00 on the next day becomes 11:15.
        ASSERT_TRUE(Read(bytes, got, 0, Dt(2021, 3, 10, 14), 3)); // Day view, 15 minutes
        ASSERT_EQ(got.arr.GetSize(), 2);
        EXPECT_EQ(got.arr[0]->GetStart(), Dt(2021, 3, 10, 14, 2));
        EXPECT_EQ(got.arr[1]->GetStart(), Dt(2021, 3, 11, 11, 15));
    }
    {
        Owned got;
        // Here whole days move and the times of day stay: 10 March goes to 5 March at 10:47, and
        // 11 March follows to 6 March.
        ASSERT_TRUE(Read(bytes, got, 3, Dt(2021, 3, 5))); // Month view
        EXPECT_EQ(got.arr[0]->GetStart(), Dt(2021, 3, 5, 10, 47));
        EXPECT_EQ(got.arr[1]->GetFinish(), Dt(2021, 3, 6, 9));
    }
}

TEST(VizoPlannerBlock, TextsAreKeptWholeAndSeriesComeBack)
{
    CString strOdd = L"line\r\nnext\ttab";
    // The nul is added as a single character, since a literal containing it would be cut there.
    // The text comes back complete only if its length is stored, rather than its end being
    // searched for.
    strOdd += L'\0';
    strOdd += L"after nul";
    CVizoAppointment odd(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), strOdd);
    // About a million characters, so a short length field or a fixed buffer would show.
    CVizoAppointment big(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), CString(L'm', 1 << 20));
    std::unique_ptr<CVizoAppointment> pMaster(Master());
    std::unique_ptr<CVizoAppointment> pOcc(pMaster->CreateRecurrenceClone(Dt(2021, 3, 3)));
    Owned got;
    ASSERT_TRUE(Read(Write({&odd, &big, pMaster.get(), pOcc.get()}), got));
    ASSERT_EQ(got.arr.GetSize(), 4);
    EXPECT_EQ(got.arr[0]->GetDescription(), strOdd);
    EXPECT_EQ(got.arr[1]->GetDescription().GetLength(), 1 << 20);
    // Both the master and the occurrence belong to a series; the clone flag is what tells them
    // apart after reading.
    EXPECT_TRUE(got.arr[2]->IsRecurrence() && !got.arr[2]->IsRecurrenceClone());
    EXPECT_TRUE(got.arr[2]->CheckInvariants());
    EXPECT_TRUE(got.arr[3]->IsRecurrenceClone());
}

TEST(VizoPlannerBlock, AnyFaultRefusesTheWholeBlock)
{
    // Each writes a good appointment, then one spoilt after it was made.
    const std::pair<const char*, std::function<void(CVizoAppointment&)>> spoilers[] = {
        {"finish before start", [](CVizoAppointment& a) { a.m_dtFinish = Dt(2021, 3, 9); }},
        {"NaN start", [](CVizoAppointment& a) { a.m_dtStart = COleDateTime(std::nan("")); }},
        {"year 10000", [](CVizoAppointment& a) { a.m_dtFinish = COleDateTime(2958466.5); }},
        {"invalid date", [](CVizoAppointment& a) { a.m_dtStart.SetStatus(COleDateTime::invalid); }},
        {"master without a series", [](CVizoAppointment& a) { a.m_bRecurrence = TRUE; }},
        {"span 0", [](CVizoAppointment& a) {
             // The cast is valid because this case gets its appointment from Master(), whose rule
             // is a daily one.
             static_cast<CVizoRecurrenceRuleDaily*>(a.GetRecurrence()->GetRule())->m_dwSpan = 0;
         }},
        {"count limit 0", [](CVizoAppointment& a) { a.GetRecurrence()->GetRule()->m_dwLimitCount = 0; }},
        {"rule start NaN", [](CVizoAppointment& a) { a.GetRecurrence()->GetRule()->m_dtStart = COleDateTime(NAN); }},
        {"a property of a foreign kind", [](CVizoAppointment& a) {
             // The exception is made with a proper text first and then given a number in its
             // place. The change is made on the stored exception, fetched again by its date,
             // because that is what gets written.
             CVizoAppointmentPropertyList props;
             props.Add(VIZO_APPOINTMENT_PROPERTY_DESCRIPTION, new CVizoAppointmentProperty(CString(L"x")));
             a.GetRecurrence()->SetException(Dt(2021, 3, 2), props, FALSE);
             XVizoRecurrenceException* p = a.GetRecurrence()->GetException(Dt(2021, 3, 2));
             auto* pValue = static_cast<CVizoAppointmentProperty*>(p->m_Properties.Get(2));
             pValue->m_varValue = COleVariant(static_cast<short>(3), VT_I2);
         }},
    };
    for (const auto& [why, spoil] : spoilers) {
        SCOPED_TRACE(why);
        CVizoAppointment good(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"good");
        // The words in the case name decide what is spoilt: "rule", "span", "count" or "foreign"
        // selects a master, anything else a plain appointment. A new case that touches the series
        // needs one of these words, or its lambda would work on an appointment without a rule.
        std::unique_ptr<CVizoAppointment> pBad(
            std::string(why).find("rule") != std::string::npos || std::string(why).find("span") != std::string::npos ||
                    std::string(why).find("count") != std::string::npos ||
                    std::string(why).find("foreign") != std::string::npos
                ? Master()
                : new CVizoAppointment(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"bad"));
        spoil(*pBad);
        Owned got;
        EXPECT_FALSE(Read(Write({&good, pBad.get()}), got));
        // The good appointment comes first in the block, so it may already have been read when the
        // bad one is found. It must not be handed out.
        EXPECT_EQ(got.arr.GetSize(), 0);
    }

    // Counts: none, negative, more than the bytes can hold; a cut block.
    CVizoAppointment one(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"one");
    std::vector<BYTE> bytes = Write({&one});
    for (int n : {0, -1, 2, 0x7FFFFFFF}) {
        std::vector<BYTE> b = bytes;
        // The block begins with its count in four bytes. One appointment follows, so 2 already
        // asks for more than is there, and 0x7FFFFFFF must be refused as well.
        std::memcpy(b.data(), &n, 4);
        Owned got;
        EXPECT_FALSE(Read(b, got)) << n;
        EXPECT_EQ(got.arr.GetSize(), 0);
    }
    // The cut stays below the full length, so each of these blocks lacks at least its last byte.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        Owned got;
        EXPECT_FALSE(Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut), got)) << cut;
    }
    // A second count that refers back to the first object.
    std::vector<BYTE> twice = bytes;
    const int two = 2;
    std::memcpy(twice.data(), &two, 4);
    const BYTE ref[] = {0x02, 0x00}; // object index 2: the first appointment
    // An archive may name an object already read by its index. Accepting that here would put the
    // same pointer into the array twice, and Owned would delete it twice.
    twice.insert(twice.end(), ref, ref + 2);
    // The zeros keep the block from simply ending after the reference.
    twice.resize(twice.size() + 60, 0);
    Owned got;
    EXPECT_FALSE(Read(twice, got));
    // A block moved out of the years the planner handles.
    Owned far;
    // The appointment lasts an hour, so from 23:30 on 31 December 9999 it would finish in the year
    // 10000.
    EXPECT_FALSE(Read(bytes, far, 0, Dt(9999, 12, 31, 23, 30)));
}

// The fuzz seeds are made here: LUMBR_WRITE_PLANNER_SEEDS=1 rewrites them.
TEST(VizoPlannerBlock, FuzzSeedsRead)
{
    const std::string dir = std::string(LUMBR_SOURCE_DIR) + "/tests/fuzz/planner_block/";
    CVizoAppointment one(Dt(2021, 3, 10, 9, 30), Dt(2021, 3, 10, 12), L"Lunch");
    std::unique_ptr<CVizoAppointment> pMaster(Master());
    {
        std::unique_ptr<CVizoAppointment> pChanged(pMaster->CreateRecurrenceClone(Dt(2021, 3, 3)));
        // The changed occurrence moves to 4 March while its exception stays filed under 3 March,
        // so the seed holds a date that differs from its key.
        pChanged->SetInterval(Dt(2021, 3, 4, 15), Dt(2021, 3, 4, 16));
        pChanged->SetDescription(L"moved");
        CVizoAppointmentPropertyList props;
        pChanged->GetProperties(props);
        pMaster->GetRecurrence()->SetException(Dt(2021, 3, 3), props, FALSE);
        pMaster->GetRecurrence()->SetException(Dt(2021, 3, 5), props, TRUE);
    }
    CVizoAppointment i1(Dt(2021, 3, 10, 9), Dt(2021, 3, 10, 10), L"i1"), i2(Dt(2021, 3, 11, 9), Dt(2021, 3, 11, 10), L""),
        i3(Dt(2021, 3, 12, 9), Dt(2021, 3, 12, 11), L"i3");
    // Image lists of one, two and three entries, not all in rising order, so the records differ in
    // length.
    i1.GetImages() = {1};
    i2.GetImages() = {0, 2};
    i3.GetImages() = {5, 4, 3};
    std::unique_ptr<CVizoAppointment> pOcc(pMaster->CreateRecurrenceClone(Dt(2021, 3, 8)));
    // A yearly series on 29 February, starting in a leap year; most years lack that day.
    auto yearly = MakeRule<CVizoRecurrenceRuleYearly>(Dt(2020, 2, 29), 8, 9);
    yearly.m_dwMonth = 2;
    yearly.m_dwDay = 29;
    std::unique_ptr<CVizoAppointment> pYearly(MakeMaster(yearly, L"leap"));
    pYearly->SetRecurrenceID(9);
    CVizoAppointment range(Dt(2021, 3, 8), Dt(2021, 3, 12), L"holiday");
    range.SetAllDay(TRUE);
    const std::pair<const char*, std::vector<CVizoAppointment*>> seeds[] = {
        {"one-appointment.bin", {&one}},
        {"master-changed-deleted.bin", {pMaster.get()}},
        {"three-with-images.bin", {&i1, &i2, &i3}},
        {"occurrence.bin", {pOcc.get(), pYearly.get()}},
        {"all-day-range.bin", {&range}},
    };
    for (const auto& [name, apps] : seeds) {
        const std::vector<BYTE> bytes = Write(apps);
        // With the variable set the file is rewritten just before it is compared, so the
        // comparison then checks little more than the writing itself. Without it the stored bytes
        // must equal what the writer makes now, and a change of the format fails here until the
        // seeds are rewritten.
        if (std::getenv("LUMBR_WRITE_PLANNER_SEEDS") != nullptr) {
            // The stream is a temporary and closes at the end of the statement, so the file is
            // complete when it is opened again below.
            std::ofstream(dir + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream in(dir + name, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A missing
        // file gives an empty vector, which fails the comparison.
        const std::vector<BYTE> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes) << name;
        Owned got;
        EXPECT_TRUE(Read(stored, got)) << name;
        EXPECT_EQ(got.arr.GetSize(), static_cast<INT_PTR>(apps.size()));
    }
}
