#include "EngineGlobals.h"

// Definition order is construction order within this file: error queue,
// extension filter, then the session containers. None of them starts a
// thread, so static construction is safe.
CSyncList<std::string> g_ErrorQueue;

const std::string g_AddressExtensionFilter =
    ".js .ace .ani .arc .arj .avi .bh .bmp .cab .cla .class .csv .css .exe .gif .gz .ico .jar .jpeg "
    "\t\t\t\t\t"
    ".jpg .lha .mid .mov .mp2 .mp3 .mpeg .mpg .pdf .png .rar .riff .rmi .tar .tif .tiff .wav .xbm "
    "\t\t\t\t\t"
    ".z .zip .7z .doc .docx .xls .xlsx .msi .swf .x .xx .xxx .xxxx .xxxxx .xxxxxx .xxxxxxx "
    "\t\t\t\t\t"
    ".xxxxxxxx";

CSyncList<STRUCT_EMAIL> g_BrowserRows;
CSyncList<std::int32_t> g_FinishedGroupIndexes;
CPendingAddressMap g_PendingAddresses;
