// Kept out of batching and out of line (CMakeLists.txt): the whole point is
// that the caller's compiler cannot see this answer.
#include "NullObjects.h"

void* NullObjectFromElsewhere()
{
    return nullptr;
}
