// Opens a web page in the user's browser. The one place the engine starts a
// browser, so that it can move onto the platform's ShellExecute later.
#pragma once

// Only "http://" and "https://" addresses are opened; anything else (a file,
// a command, a scheme handler) is refused. Runs the desktop's opener without
// a shell, the address as a single argument. False when refused or when the
// opener could not be started.
bool ShellOpenUrl(const wchar_t* url);
