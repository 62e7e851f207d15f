// Writes a visual description to a file: UTF-8 without a byte-order mark.
#pragma once

#include "VizoBaseInfoWriter.h"
#include "VizoVisualInfo.h"

class CVizoVisualInfoWriter : public CVizoBaseInfoWriter {
public:
    explicit CVizoVisualInfoWriter(CVizoVisualInfo& info) : CVizoBaseInfoWriter(info) {}
    // FALSE for an empty path, a read-only target or a failed write; the
    // old file is then left as it was.
    BOOL Save(const CString& strFileName) override;
};
