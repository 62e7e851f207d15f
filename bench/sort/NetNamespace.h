// A private network namespace with only loopback, made with `ip netns`, so a
// DNS server can listen on port 53 without touching the machine. Needs root.
#pragma once

#include <string>
#include <vector>

class CNetNamespace {
public:
    CNetNamespace() = default;
    ~CNetNamespace();
    CNetNamespace(const CNetNamespace&) = delete;
    CNetNamespace& operator=(const CNetNamespace&) = delete;

    // Why the namespace cannot be made here (not root, no ip), or empty.
    static std::string WhyUnavailable();

    // Creates the namespace with loopback up.
    bool Create(std::string& error);
    // Moves the calling thread into the namespace: sockets it opens and
    // threads it starts afterwards live there.
    bool Enter();
    // Moves the calling thread back to where it was before Enter.
    void Leave();
    // Leaves (when entered) and deletes the namespace.
    void Destroy();

    const std::string& GetName() const { return m_name; }
    // The namespace's file, for setns from other threads.
    std::string GetPath() const { return "/run/netns/" + m_name; }

private:
    std::string m_name;
    int m_originalFd = -1;
};

// Runs a program with its arguments (no shell) and returns its exit status,
// -1 when it could not run.
int RunProgram(const std::vector<std::string>& argv);
