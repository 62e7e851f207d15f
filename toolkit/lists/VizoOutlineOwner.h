// What an outline tree tells the editing control that owns it: every
// change of the tree marks the owner modified.
#pragma once

class CVizoOutlineOwner {
public:
    virtual ~CVizoOutlineOwner() = default;
    virtual void SetOutlineModified() = 0;
};
