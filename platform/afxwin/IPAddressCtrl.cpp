/*
 * Supplies the run-time class data that CIPAddressCtrl declares with DECLARE_DYNAMIC.
 */
#include "IPAddressCtrl.h"

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)
