// A C-library locale for tests that need one: the installed one when the
// machine has it, else compiled once per user with localedef into a private
// folder that LOCPATH names. Answers false when localedef or the locale's
// source is missing. (The C library leaks a little on every locale lookup
// while LOCPATH is set, so it is set only when needed.)
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool BuildTestLocale(const std::string& source /* "de_DE" */)
{
    const std::string name = source + ".UTF-8";
    if (!std::getenv("LOCPATH")) {
        if (locale_t installed = newlocale(LC_ALL_MASK, name.c_str(), nullptr)) {
            freelocale(installed);
            return true;
        }
    }
    const std::string dir = "/tmp/lumbr-test-locales-" + std::to_string(getuid());
    const std::string target = dir + "/" + name;
    mkdir(dir.c_str(), 0700);
    struct stat st {};
    if (stat((target + "/LC_TIME").c_str(), &st) != 0) {
        // Parallel test programs may build it at once: each builds aside, then renames.
        const std::string tmp = dir + "/." + name + "." + std::to_string(getpid());
        const std::string cmd = "localedef -i " + source + " -f UTF-8 " + tmp + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0 && stat((tmp + "/LC_TIME").c_str(), &st) != 0)
            return false;
        if (std::rename(tmp.c_str(), target.c_str()) != 0)
            std::system(("rm -rf " + tmp).c_str());
        if (stat((target + "/LC_TIME").c_str(), &st) != 0)
            return false;
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return true;
}
