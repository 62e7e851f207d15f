// Fills the shell's entries for the browser, the export dialog and the
// browser grid's Set tag and Delete commands. Called once at start-up.
#pragma once

void InstallBrowserServices();
