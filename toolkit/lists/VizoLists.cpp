/*
 * Defines the run-time class data that IMPLEMENT_DYNAMIC needs for CVizoBreadcrumb.
 */
#include "VizoBreadcrumb.h"

IMPLEMENT_DYNAMIC(CVizoBreadcrumb, CWnd)
