// The calculator's arithmetic, without windows: doubles with one pending
// two-operand operation, a memory register and an error state, and the
// display text. Numbers are read and written without the C locale, so a
// process in a comma locale still reads "2.5" as two and a half.
#pragma once

#include "Afx.h"
#include "String.h"

class CVizoCalculatorCore {
public:
    enum Command : UINT {
        CmdNone = 0,
        CmdClearEntry = 1, // CE
        CmdClear = 2,      // C
        CmdMemClear = 3,
        CmdMemRecall = 4,
        CmdMemAdd = 5,
        CmdAdd = 6,
        CmdSub = 7,
        CmdMul = 8,
        CmdDiv = 9,
        CmdSign = 10,
        CmdPoint = 11,
        CmdSqrt = 12,
        CmdPercent = 13,
        CmdEquals = 14,
        CmdReciprocal = 15,
        CmdBack = 16,
        CmdSin = 50,
        CmdCos = 51,
        CmdTan = 52,
        CmdSquare = 53,
        CmdCube = 54,
        CmdExp = 55,
        CmdPow10 = 56,
        CmdLn = 57,
        CmdLog = 58,
        CmdPi = 59,
        CmdFirstUser = 100,
    };

    explicit CVizoCalculatorCore(double dblValue = 0.0);

    void ResetState(double dblValue);
    void SetValue(double dblValue);
    // printf-style "%.<n>lf", "%.<n>f", "%le", "%e" or "%g"; anything else
    // keeps the default "%.16lf".
    void SetDisplayFormat(LPCTSTR lpszFormat);
    const CString& GetDisplayFormat() const { return m_strFormat; }

    void OnDigit(int nDigit);
    // Runs a command as its key would; FALSE when the error state ignored it.
    BOOL Execute(UINT nCommand);
    void ApplyPendingOperation();
    void FormatValue();

    double GetValue() const { return m_dblValue; }
    double GetOperand() const { return m_dblOperand; }
    double GetMemory() const { return m_dblMemory; }
    void SetMemory(double dblMemory) { m_dblMemory = dblMemory; }
    void SetOperand(double dblOperand) { m_dblOperand = dblOperand; }
    void SetDisplayText(const CString& str) { m_strDisplay = str; }
    // What the display shows: "Error" in the error state.
    CString GetDisplayText() const { return m_bError ? CString(L"Error") : m_strDisplay; }
    const CString& GetText() const { return m_strDisplay; }
    BOOL IsError() const { return m_bError; }
    BOOL IsNewNumber() const { return m_bNewNumber; }
    UINT GetPendingOperation() const { return m_nPendingOp; }

    // A number as "%lf" reads it, in the C locale whatever the process has:
    // leading blanks, sign, digits, '.', exponent. FALSE when none is there.
    static BOOL ParseNumber(LPCTSTR lpszText, double& dblValue);
    // A number in one of the formats SetDisplayFormat accepts, with '.'.
    static CString FormatNumber(double dblValue, LPCTSTR lpszFormat);

    static LPCTSTR GetCommandName(UINT nCommand);
    static UINT GetCommandByName(LPCTSTR lpszName);

private:
    void Finish();
    void SetError();

    double m_dblValue = 0.0;
    double m_dblOperand = 0.0;
    double m_dblMemory = 0.0;
    CString m_strDisplay;
    UINT m_nPendingOp = 0;
    BOOL m_bNewNumber = TRUE;
    BOOL m_bError = FALSE;
    BOOL m_bAfterEquals = FALSE;
    CString m_strFormat;
};
