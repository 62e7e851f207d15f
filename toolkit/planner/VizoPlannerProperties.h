// Reading one value property of a list (NULL when absent or of another kind).
#pragma once

#include "VizoAppointmentProperty.h"
#include "VizoAppointmentPropertyList.h"

inline const CVizoAppointmentProperty* VizoPropertyValue(const CVizoAppointmentPropertyList& props, DWORD id)
{
    const CVizoAppointmentBaseProperty* p = props.Get(id);
    return p != nullptr && p->IsKindOf(RUNTIME_CLASS(CVizoAppointmentProperty))
               ? static_cast<const CVizoAppointmentProperty*>(p)
               : nullptr;
}
