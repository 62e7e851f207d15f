// A few application values kept between runs as texts under integer ids, in
// table cfg of the settings file "<data folder>/m.dll".
#pragma once

#include <string>

// "<folder>/m.dll", the settings file of a data folder.
std::wstring SettingsPath(const std::wstring& dataFolder);
// Sets the file every later operation opens (UTF-8 path). The application
// sets it at start-up, then applies g_SettingsSchemaScript to it.
void SetSettingsFilePath(const std::string& path);
std::string GetSettingsFilePath();

// Stores the value under the id, replacing an earlier one. False when the
// file would not open (shown to the user) or the statement failed.
bool SetSetting(int id, const std::string& value);
// The stored value; empty when there is none or the file would not open.
std::string GetSetting(int id);
// Closes the connection the operations keep between them (the next one
// opens the file again).
void CloseSettingsConnection();
