/*
 * Fits POSIX sockets to Winsock conventions: failures come back as SOCKET_ERROR, and the reason
 * stays in errno until WSAGetLastError translates it. Startup and cleanup keep no state here.
 */
#include "WinSock.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// The record is filled before the version test, so a refused caller can still read the version
// offered. The major version is the low byte: 0x0202 passes, 0x0001 does not.
int WSAStartup(WORD versionRequested, LPWSADATA data)
{
    if (!data)
        return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    data->wVersion = versionRequested;
    data->wHighVersion = MAKEWORD(2, 2);
    data->iMaxUdpDg = 0;
    std::strcpy(data->szDescription, "WinSock 2.0");
    std::strcpy(data->szSystemStatus, "Running");
    // Only 2.x is offered, as on a current system.
    if (LOBYTE(versionRequested) < 2)
        return WSAVERNOTSUPPORTED;
    return 0;
}

int WSACleanup()
{
    return 0;
}

// Reads errno without clearing it, so call it right after the failing call, before another library
// call changes the value.
int WSAGetLastError()
{
    switch (errno) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
    case EAGAIN: return WSAEWOULDBLOCK;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
    }
}

int closesocket(SOCKET s)
{
    return ::close(s) == 0 ? 0 : SOCKET_ERROR;
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength)
{
    // A negative length would turn into a huge size_t in the cast below.
    if (length < 0) {
        errno = EINVAL;
        return SOCKET_ERROR;
    }
    socklen_t len = fromLength && *fromLength > 0 ? static_cast<socklen_t>(*fromLength) : 0;
    ssize_t n = ::recvfrom(s, buffer, static_cast<size_t>(length), flags, from, fromLength ? &len : nullptr);
    if (n < 0)
        return SOCKET_ERROR;
    // On return the length is the address's full size, which can exceed the room given if the
    // address was cut.
    if (fromLength)
        *fromLength = static_cast<int>(len);
    return static_cast<int>(n);
}
