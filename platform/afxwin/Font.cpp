/*
 * Supplies the run-time class data through which CFont objects are created dynamically.
 */
#include "Font.h"

IMPLEMENT_DYNCREATE(CFont, CGdiObject)
