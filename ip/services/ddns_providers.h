// The dynamic DNS providers the DDns client serves: the code, the service
// name (the provider's domain, the word SERVICE: takes) and the provider's
// default update server. Neutral example domains.
#pragma once

#include <cstdint>

struct cDdnsProvider {
    uint8_t code;
    const char* service;
    const char* server;
};

inline constexpr cDdnsProvider kDdnsProviders[] = {
    {0, "dyndns-a.example", "update.dyndns-a.example"}, {1, "dyndns-b.example", "update.dyndns-b.example"},
    {2, "dyndns-c.example", "update.dyndns-c.example"}, {3, "dyndns-d.example", "update.dyndns-d.example"},
    {4, "dyndns-e.example", "update.dyndns-e.example"}, {6, "dyndns-f.example", "update.dyndns-f.example"},
};

// The provider that older releases served and 8.9 no longer does, the host
// prefix of its web site, and the row of the provider that took its place.
inline constexpr char kDdnsRetiredService[] = "dyndns-old.example";
inline constexpr char kDdnsRetiredWebPrefix[] = "www.";
inline constexpr uint32_t kDdnsReplacementRow = 4;
