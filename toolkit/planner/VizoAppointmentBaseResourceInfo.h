// What an application tells about one resource (a person, a room).
#pragma once

#include "Afx.h"
#include "OleDateTime.h"

class CVizoAppointmentBaseResourceInfo : public CObject {
public:
    ~CVizoAppointmentBaseResourceInfo() override = default;
    virtual CString GetDescription() const = 0;
    virtual COleDateTime GetWorkStart() const = 0;
    virtual COleDateTime GetWorkEnd() const = 0;
};
