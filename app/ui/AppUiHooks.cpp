/*
 * Each hook lives in a function-local static that its setter swaps with std::exchange, so the
 * displaced function goes back to the caller; running an empty hook does nothing.
 */
#include "AppUiHooks.h"

#include <ctime>
#include <cwchar>
#include <utility>

namespace {
TagPromptFunction& TagPromptSlot()
{
    static TagPromptFunction prompt;
    return prompt;
}
BrowserReloadFunction& BrowserReloadSlot()
{
    static BrowserReloadFunction reload;
    return reload;
}
} // namespace

TagPromptFunction SetTagPrompt(TagPromptFunction prompt)
{
    return std::exchange(TagPromptSlot(), std::move(prompt));
}

bool PromptForTag(CWnd* pParent, std::wstring& tag)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // Any tag the caller passed in is overwritten: on 5 March 2024 the proposal is "20240305".
    wchar_t text[32] = {};
    std::wcsftime(text, 32, L"%Y%m%d", &local);
    tag = text;
    // Copied: the prompt may replace itself while it runs.
    const TagPromptFunction prompt = TagPromptSlot();
    return prompt && prompt(pParent, tag);
}

BrowserReloadFunction SetBrowserReload(BrowserReloadFunction reload)
{
    return std::exchange(BrowserReloadSlot(), std::move(reload));
}

void ReloadBrowser()
{
    // Copied, so a reload may install another while it runs.
    const BrowserReloadFunction reload = BrowserReloadSlot();
    if (reload)
        reload();
}
