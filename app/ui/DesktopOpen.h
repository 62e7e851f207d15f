// Opening the application's links (web pages, mail addresses, the shipped
// page) and the files it wrote with the desktop's default program.
#pragma once

#include "WinTypes.h"

// Hands the target to the shell's default verb; when nothing could open it,
// says "Unable to open <target>!" in the application's message box. An
// empty target is a failure too.
bool OpenWithDesktop(LPCWSTR target);
