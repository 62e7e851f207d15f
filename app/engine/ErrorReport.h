// Background error report: database failures the user is not told about are
// queued here and posted to the maker's service by one long-lived uploader
// thread. Queued texts are statement texts only (values are bound, never part
// of the text), so no address, host list or tag ever leaves the machine.
#pragma once

#include <string>

// Appends the text to g_ErrorQueue and wakes the uploader. Never blocks on the
// network; callable from any thread, also before the uploader is started
// (texts then wait in the queue).
void QueueErrorReport(const std::string& text);

// The report for a memo in compact JSON (members in key order, final line
// feed): appid, memo, time (the request token), version.
std::string BuildErrorReport(const std::string& memo, const std::string& token);

// Takes every queued text, joins them into one report and posts it. Nothing
// is posted when the queue was empty; with no service host configured the
// texts are dropped unsent. Runs on the uploader thread.
void SendErrorReport();

// Starts the uploader thread; called by the application's start-up, never by
// a static initialiser. False when the thread could not be created. Starting
// it while it runs is harmless.
bool StartErrorReporter();

// Stops the uploader and waits for it: a post in flight finishes first (at
// most the HTTP time-out); texts still queued stay in g_ErrorQueue.
void StopErrorReporter();
