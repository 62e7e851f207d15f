// The class library core in one include: runtime classes, strings,
// collections, files, archives, exceptions and dates.
#pragma once

#include "AfxDefs.h"
#include "Bstr.h"
#include "Exception.h"
#include "Object.h"
#include "String.h"
#include "Archive.h"
#include "Array.h"
#include "Collections.h"
#include "File.h"
#include "List.h"
#include "Map.h"
#include "MemFile.h"
#include "TypedPtr.h"
#include "FileFind.h"
#include "OleDateTime.h"
#include "StdioFile.h"
#include "Time.h"
#include "Variant.h"
#include "Unknown.h"
#include "SharedFile.h"
