#include "ProductIdentity.h"

// constinit: ready before any dynamic initialiser runs. Clang before 15
// cannot constant-initialise the standard library's strings (it rejects the
// string's inner union), so there the record is built with the other
// statics of this file; no static initialiser of the program reads it.
#if defined(__clang__) && __clang_major__ < 15
CProductIdentity g_ProductIdentity;
#else
constinit CProductIdentity g_ProductIdentity;
#endif
