/*
 * Defines the shared shell manager pointer, null until code assigns it.
 */
#include "VizoListServices.h"

IVizoGlobalManager* g_pShellManager = nullptr;
