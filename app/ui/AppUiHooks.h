// Two ways into windows that the grids and the sorter do not own: asking
// for a tag (the set-tag dialog installs its runner) and reloading the
// email-database browser (the browser installs its reload). Both run on the
// user-interface thread.
#pragma once

#include <functional>
#include <string>

class CWnd;

// Answers true with the confirmed tag; false when the user cancelled. The
// tag comes in holding the proposal.
using TagPromptFunction = std::function<bool(CWnd* pParent, std::wstring& tag)>;
// Installs the prompt; answers the previous one.
TagPromptFunction SetTagPrompt(TagPromptFunction prompt);
// Runs the installed prompt with today's date ("%Y%m%d") proposed; false
// without one.
bool PromptForTag(CWnd* pParent, std::wstring& tag);

// Sets the browser's loading and recount flags, starts its load and
// rebuilds its tag list.
using BrowserReloadFunction = std::function<void()>;
BrowserReloadFunction SetBrowserReload(BrowserReloadFunction reload);
// Does nothing while no browser is registered.
void ReloadBrowser();
