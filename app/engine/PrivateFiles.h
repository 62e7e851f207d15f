// The user's data (addresses, settings) is private to the user: the data
// folder is 0700 and its database files 0600, whatever the umask says.
#pragma once

#include <string>
#include <vector>

// Creates the folder and any missing parents; the folder itself ends as
// 0700 (group and other bits taken away from an existing one). False when
// it cannot be created.
bool MakePrivateFolder(const std::string& folder);

// Creates the file empty with mode 0600 when it is absent, and takes group
// and other bits away when it is present. False when it can be neither
// created nor opened.
bool MakePrivateFile(const std::string& path);

// Takes group and other bits away from the file if it exists; creates
// nothing.
void TightenFileIfPresent(const std::string& path);
// The same for each of the names that exists in the folder.
void TightenFilesIfPresent(const std::string& folder, const std::vector<std::string>& names);
