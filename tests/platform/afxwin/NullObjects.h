// Null object pointers handed over from a separate file, so that the
// optimiser calling through them cannot see that they are null.
#pragma once

void* NullObjectFromElsewhere();

template <class T>
T* NullFromElsewhere()
{
    return static_cast<T*>(NullObjectFromElsewhere());
}
