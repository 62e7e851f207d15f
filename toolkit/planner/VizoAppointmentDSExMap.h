// The view's map: every piece is an extended draw structure.
#pragma once

#include "VizoAppointmentDSMap.h"
#include "VizoAppointmentDrawStructEx.h"

class CVizoAppointmentDSExMap : public CVizoAppointmentDSMap {
protected:
    CVizoAppointmentDrawStruct* CreateDrawStruct() const override { return new CVizoAppointmentDrawStructEx; }
};
