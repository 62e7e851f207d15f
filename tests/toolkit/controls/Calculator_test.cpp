// The calculator: its arithmetic without windows (key sequences against the
// display), then the key grid in its popup under injected input.
#include "../../platform/base/BuiltLocale.h"

#include "VizoCalculatorCore.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>

namespace {

// Presses keys written as their labels, separated by blanks; digits may run
// together ("200").
std::wstring Press(CVizoCalculatorCore& calc, const std::string& keys)
{
    std::istringstream in(keys);
    std::string token;
    while (in >> token) {
        const bool digits = token.find_first_not_of("0123456789") == std::string::npos;
        if (digits) {
            for (char c : token)
                calc.OnDigit(c - '0');
            continue;
        }
        const std::wstring name(token.begin(), token.end());
        const UINT nCommand = CVizoCalculatorCore::GetCommandByName(name.c_str());
        EXPECT_NE(nCommand, 0u) << token;
        calc.Execute(nCommand);
    }
    return std::wstring(calc.GetDisplayText().GetString());
}

TEST(CalculatorCore, KeySequences)
{
    struct Case {
        const char* keys;
        const wchar_t* display;
    } cases[] = {
        {"8 - 3 =", L"5"},
        {"8 - 3 = =", L"2"},
        {"8 - 3 = = =", L"-1"},
        {"12 / 4 = =", L"0.75"},
        {"2 + 3 *", L"5"},
        {"2 + 3 * * 4 =", L"20"},
        {"5 / 0 =", L"Error"},
        {"5 / 0 = 7 + 1", L"Error"},
        {"5 / 0 = C 7", L"7"},
        {"5 / 0 = CE 7", L"7"},
        {"200 + 50 %", L"100"},
        {"1 / 3 =", L"0.3333333333333333"},
        {"2 =", L"2"},
        {"23 10^x", L"1.000000e+23"},
        {"400 10^x", L"Error"},
        {"4 +/- Sqrt", L"Error"},
        {"2 +/- Ln", L"Error"},
        {"0 Log", L"Error"},
        {"0 1/x", L"Error"},
        {"5 <-", L"0"},
        {"53 <-", L"5"},
        {"5 + <-", L"5"},
        {"1 . 5 . 2", L"1.52"},
        {". 5", L"0.5"},
        {"7 M+ C MR", L"7"},
        {"7 M+ MC MR", L"0"},
        {"3 X^2 X^3", L"729"},
        {"Pi", L"3.1415926535897931"},
    };
    for (const Case& c : cases) {
        CVizoCalculatorCore calc;
        EXPECT_EQ(Press(calc, c.keys), c.display) << c.keys;
    }
}

TEST(CalculatorCore, ErrorIsATrapLeftOnlyByClear)
{
    CVizoCalculatorCore calc;
    Press(calc, "400 10^x");
    ASSERT_TRUE(calc.IsError());
    EXPECT_FALSE(calc.Execute(CVizoCalculatorCore::CmdAdd));
    calc.OnDigit(4);
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"Error");
    EXPECT_TRUE(calc.Execute(CVizoCalculatorCore::CmdClearEntry));
    EXPECT_FALSE(calc.IsError());
    EXPECT_EQ(Press(calc, "6 * 7 ="), L"42");
}

TEST(CalculatorCore, NumbersIgnoreTheProcessLocale)
{
    double v = 0.0;
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {{L"2.5", true, 2.5}, {L"  -0.125", true, -0.125}, {L"1e3x", true, 1000.0},
                 {L"abc", false, 0.0}, {L"", false, 0.0},          {L"+7", true, 7.0}};
    for (const Case& c : cases) {
        v = 0.0;
        EXPECT_EQ(CVizoCalculatorCore::ParseNumber(c.text, v) != FALSE, c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    if (!BuildTestLocale("de_DE"))
        GTEST_SKIP() << "localedef cannot build de_DE here";
    // A process in a comma locale: "%lf" would read "2.5" as 2 and write "0,25".
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    CVizoCalculatorCore calc;
    EXPECT_EQ(Press(calc, "1 / 4 ="), L"0.25");
    EXPECT_TRUE(CVizoCalculatorCore::ParseNumber(L"2.5", v));
    EXPECT_EQ(v, 2.5);
    calc.SetValue(1234.5);
    EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), L"1234.5");
    std::setlocale(LC_ALL, "C");
}

TEST(CalculatorCore, DisplayFormats)
{
    struct Case {
        const wchar_t* format;
        double value;
        const wchar_t* display;
    } cases[] = {
        {L"%.2lf", 1.0 / 3.0, L"0.33"},
        {L"%.2f", 2.0, L"2"},
        {L"%le", 12.5, L"1.250000e+01"},
        {L"%s", 2.5, L"2.5"}, // not a number format: the default
        {L"%.16lf%n", 2.5, L"2.5"},
    };
    for (const Case& c : cases) {
        CVizoCalculatorCore calc;
        calc.SetDisplayFormat(c.format);
        calc.SetValue(c.value);
        EXPECT_EQ(std::wstring(calc.GetDisplayText().GetString()), c.display) << c.format;
    }
}

} // namespace
