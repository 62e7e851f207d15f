// System libraries the program loads at their first use instead of linking
// them, so that a run that never needs one does not map it (and whatever it
// brings along) at start-up.
#pragma once

#include <cstdio>
#include <dlfcn.h>

// Loads the library by its soname and keeps it to the end of the process.
// When it cannot be had: null, and one line on stderr naming what it is.
inline void* PlatformLoadOnDemand(const char* soname, const char* what)
{
    void* lib = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (lib == nullptr) {
        const char* why = ::dlerror();
        std::fprintf(stderr, "The %s could not be loaded: %s\n", what, why != nullptr ? why : "unknown error");
    }
    return lib;
}

// One function of a loaded library; false when the library lacks it.
template <typename F>
bool PlatformBindFunction(void* lib, const char* name, F& fn)
{
    fn = reinterpret_cast<F>(::dlsym(lib, name));
    return fn != nullptr;
}
