// What a calculator asks of a ribbon edit or combo box that opened it: the
// ribbon sits above the controls, so it answers through this interface.
#pragma once

#include "String.h"

class CVizoCalculator;

class IVizoCalculatorOwner {
public:
    virtual ~IVizoCalculatorOwner() = default;
    virtual CString GetCalculatorOwnerText() const = 0;
    // "=" with a result: the element takes it as its edit text.
    virtual void SetCalculatorOwnerText(const CString& strText) = 0;
    // A key of a command 100 and above.
    virtual void OnCalculatorOwnerCommand(CVizoCalculator* /*pCalculator*/, UINT /*nCommand*/) {}
};
