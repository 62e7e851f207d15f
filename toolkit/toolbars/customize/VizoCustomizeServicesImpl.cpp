#include "VizoCustomizeServicesImpl.h"

#include "VizoToolbarCustomize.h"

CVizoToolbarCustomize* CVizoCustomizeServicesImpl::GetCustomizeSheet()
{
    return VIZOGetCustomizeSheet();
}
