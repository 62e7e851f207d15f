// The browser's dialogs live in their own resource module; each dialog
// registers it before loading its template (registration is idempotent).
#pragma once

void RegisterBrowserResources();
