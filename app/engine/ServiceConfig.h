// Deployment settings of the web services: the maker's service host and base
// path, the FAQ host, the updater's file name and the three DES keys shared
// with the service and the updater. Read from a configuration file; with no
// service host configured nothing is sent anywhere.
#pragma once

#include <string>

struct CServiceConfig {
    // Encrypts the update request and the error report; decrypts the reply.
    std::string m_strRequestKey;
    // Decrypts the reply's echo of the request token.
    std::string m_strReplyTimeKey;
    // Encrypts the hand-off file the updater reads.
    std::string m_strHandOffKey;
    // "host" or "host:port"; empty switches the web requests off.
    std::string m_strServiceHost;
    // "" or "/path", put between the host and the request's own path.
    std::string m_strServiceBasePath;
    // The maker's web site host for the FAQ page; empty: nothing is opened.
    std::string m_strFaqHost;
    // The product's home page (http or https), opened by the Home command;
    // empty: the page shipped with the program.
    std::string m_strHomePage;
    // A plain file name in the program folder.
    std::string m_strUpdaterFileName;
    // PEM file of the authorities the service's certificate must chain to;
    // empty for the system's store.
    std::string m_strCaFile;
    // The maker's support mail address, offered by the about box as a
    // "mailto:" link; empty hides that link.
    std::string m_strSupportAddress;
};

// The values a new configuration file starts with: the built-in keys, the
// updater's name, no hosts.
CServiceConfig DefaultServiceConfig();

// $XDG_CONFIG_HOME (else ~/.config), then the product name folder, then
// "service.conf". Empty when neither variable gives an absolute folder.
std::string GetServiceConfigPath();

// Reads "name = value" lines ('#' starts a comment line). A missing file is
// created with the defaults (folder 0700, file 0600) and those are used.
// False with `error` naming the line when the file cannot be read or holds
// a bad value; `config` is then left unchanged.
bool LoadServiceConfig(const std::string& path, CServiceConfig& config, std::string& error);

// The process-wide settings that the update check and the error report use;
// DefaultServiceConfig() until set. Also hands the CA file to the HTTP helper.
void SetServiceConfig(const CServiceConfig& config);
CServiceConfig GetServiceConfig();

// Start-up: loads the file at GetServiceConfigPath() (creating it when
// missing) into the process-wide settings. On failure the defaults stay in
// force, which send nothing, and `error` says why.
bool InitServiceConfig(std::string& error);
