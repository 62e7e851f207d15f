// The class library core in one include: runtime classes, strings,
// collections, files, archives, exceptions and dates.
#pragma once

#include "AfxDefs.h"
#include "Bstr.h"
#include "Exception.h"
#include "Object.h"
#include "String.h"
