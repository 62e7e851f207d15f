/*
 * Defines a variable for each registered window message and fills them all with the ids that
 * RegisterWindowMessageW gives for their names. One macro list yields both the variables and the
 * table, so they cannot drift apart. The ids stay 0 until VIZORegisterToolkitMessages has run.
 */
#include "VizoRegisteredMessages.h"

#include "WinUser.h"

#include <iterator>
#include <mutex>

#define VIZO_DEFINE_MESSAGE_ID(id, name) UINT id = 0;
VIZO_REGISTERED_MESSAGES(VIZO_DEFINE_MESSAGE_ID)
#undef VIZO_DEFINE_MESSAGE_ID

UINT VIZOMSG_APPBAR_CALLBACK_COPY = 0;

namespace {

#define VIZO_MESSAGE_ENTRY(id, name) {&id, name},
const VIZO_REGISTERED_MESSAGE s_messages[] = {VIZO_REGISTERED_MESSAGES(VIZO_MESSAGE_ENTRY)};
#undef VIZO_MESSAGE_ENTRY

} // namespace

void VIZORegisterToolkitMessages()
{
    // Later calls do nothing, and a call from another thread waits until the first has filled the
    // ids.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const VIZO_REGISTERED_MESSAGE& entry : s_messages) {
            *entry.pId = RegisterWindowMessageW(entry.lpszName);
            if (entry.pId == &VIZOMSG_DOVO_APPBAR_CALLBACK)
                VIZOMSG_APPBAR_CALLBACK_COPY = VIZOMSG_DOVO_APPBAR_CALLBACK;
        }
    });
}

const VIZO_REGISTERED_MESSAGE* VIZOGetRegisteredMessages(int& nCount)
{
    nCount = static_cast<int>(std::size(s_messages));
    return s_messages;
}
