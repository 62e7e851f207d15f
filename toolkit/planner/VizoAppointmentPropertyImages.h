// A property holding an appointment's image indices, in drawing order.
#pragma once

#include "VizoAppointmentBaseProperty.h"

#include <vector>

// Compared and archived by its indices alone; an index is not checked against an image list here.
class CVizoAppointmentPropertyImages : public CVizoAppointmentBaseProperty {
    DECLARE_SERIAL(CVizoAppointmentPropertyImages)
public:
    CVizoAppointmentPropertyImages() = default;
    explicit CVizoAppointmentPropertyImages(const std::vector<int>& lst) : m_lstImages(lst) {}

    // An empty list is a value too, meaning no images, whereas CVizoAppointmentProperty is invalid
    // while empty.
    BOOL IsValid() const override { return TRUE; }
    void CopyFrom(const CVizoAppointmentBaseProperty& src) override;
    BOOL IsEqual(const CVizoAppointmentBaseProperty* pOther) const override;
    void Serialize(CArchive& ar) override;

    void GetImages(std::vector<int>& lst) const { lst = m_lstImages; }

    // Repeated indices are kept.
    std::vector<int> m_lstImages;
};
