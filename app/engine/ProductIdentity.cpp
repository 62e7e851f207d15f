#include "ProductIdentity.h"

// constinit: ready before any dynamic initialiser runs.
constinit CProductIdentity g_ProductIdentity;
