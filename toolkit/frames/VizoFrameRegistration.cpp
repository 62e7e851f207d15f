#include "VizoFrameRegistration.h"

#include "VizoFrameServices.h"

CVizoFrameServices* VIZORegisterFrameServices()
{
    static CVizoFrameServices s_services;
    VizoFrameNeighbour::Register(&s_services);
    return &s_services;
}
