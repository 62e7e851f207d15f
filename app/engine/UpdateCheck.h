// The update check at start-up, the launch of the updater and the FAQ page.
// The service's host and keys come from the service settings
// (ServiceConfig.h); with no host configured nothing is sent.
//
// Start-up order: HttpGlobalInit, InitServiceConfig, SetUpdateFolders,
// RemoveStaleHandOffFile, StartErrorReporter; then CheckForUpdate and, when
// it returns true, LaunchUpdater and the quit message.
#pragma once

#include <string>

struct CServiceConfig;

// 1 asks the service for debug treatment; set by the application's start-up.
extern int g_nUpdateDebugFlag;

// The program folder (absolute, where the updater lives) and the data folder
// (where the hand-off file goes). Set by the application's start-up before
// any function below is used.
void SetUpdateFolders(const std::wstring& programFolder, const std::wstring& dataFolder);

// The data folder followed by "/update.utmp"; empty while no folder is set.
std::wstring GetHandOffFilePath();

// Start-up clean-up: deletes this application's own hand-off file left by an
// earlier run, and nothing else.
void RemoveStaleHandOffFile();

// The request token: Md5Hex of the local time "%Y-%m-%d %H:%M:%S".
std::string MakeRequestToken();

// The update request in compact JSON (members in key order, final line feed).
std::string BuildUpdateRequest(const std::string& token);

// True exactly when the service offered a newer version and the hand-off
// file was written. Any failure, or a reply that does not check out, gives
// false and leaves no hand-off file.
bool CheckForUpdate();

// The part of the check after the network: reads the service's reply body
// to the request made with `token` and writes the hand-off file at
// `handOffPath` (UTF-8) when the reply offers an update. The same answer
// and the same file as CheckForUpdate for the same reply.
bool HandleUpdateReply(const CServiceConfig& config, const std::string& token, const std::string& reply,
                       const std::string& handOffPath);

// Starts the updater when the hand-off file exists: only the configured file
// name inside the program folder, only when that file exists, without a
// shell. True only when the updater was started: the application then posts
// the quit message and ends; otherwise it starts normally.
bool LaunchUpdater();

// Opens "https://" + the FAQ host + "/faq.html" in the browser (nothing when
// no FAQ host is configured). Always true.
bool OpenFaqPage();
