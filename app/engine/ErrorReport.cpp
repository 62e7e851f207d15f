#include "ErrorReport.h"

#include "EngineGlobals.h"

void QueueErrorReport(const std::string& text)
{
    g_ErrorQueue.PushBack(text);
}

void SendErrorReport() {}

bool StartErrorReporter()
{
    return true;
}

void StopErrorReporter() {}
