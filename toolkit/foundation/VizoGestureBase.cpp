#include "VizoGestureBase.h"

CVizoGestureBase::~CVizoGestureBase()
{
    delete[] m_pGestureInfo;
}
