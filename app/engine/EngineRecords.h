// Records that the engine's containers carry between threads. All are copied
// by value; the datagram and text records hold only fixed-width fields.
#pragma once

#include <cstdint>
#include <string>

// An automation date: days since 30 December 1899 with the time as the
// fraction, and a validity status.
struct ENGINE_DATE {
    enum : std::int32_t { valid = 0, invalid = 1 };
    double m_dt = 0.0;
    std::int32_t m_status = valid;
};

// One row of the email-database browser.
struct STRUCT_EMAIL {
    std::int32_t eid = 0;
    std::int32_t status = 0;
    std::string email;
    std::string mxname; // provider group name
    std::string mx;     // joined MX host list
    std::string tag;
    ENGINE_DATE addtime;
};

// One address waiting for a lookup; only the first text is filled.
struct STRUCT_EMAIL_IMPORT {
    std::string email;
    std::string text1;
    std::string text2;
    std::string text3;
};

// One queued DNS datagram.
struct STRUCT_SEND_DNS {
    enum : std::size_t { packetSize = 1024, addressSize = 16 };
    std::int32_t length;          // valid bytes in packet
    std::uint8_t packet[packetSize];
    char address[addressSize];    // resolver's IPv4 address, zero-terminated dotted text
};

// One entry of the export dialog's text list: a zero-terminated text.
struct STRUCT_TEXT {
    enum : std::size_t { textSize = 20480 };
    char text[textSize];
};
