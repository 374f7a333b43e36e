// The DNS resource's block and its three sorted tables: the local server
// records (4139), the resolver domains (4141) and the resolver reverse nets
// (4140). Results are store codes; 10 when a table is absent. Positions are
// positions in the table's own row order.
#pragma once

#include <cstdint>
#include <string_view>

#include "confdb/tables/rows_ip.h"

struct CPortRecordDNS;

inline constexpr uint16_t kDnsSrvTable = 4139;
inline constexpr uint16_t kDnsRevTable = 4140;
inline constexpr uint16_t kDnsSufTable = 4141;
inline constexpr uint32_t kDnsSrvRows = 300;
inline constexpr uint32_t kDnsSufRows = 64;
inline constexpr uint32_t kDnsRevRows = 64;
inline constexpr uint32_t kDnsTtlMax = 604800;
inline constexpr uint32_t kDnsSrvNameMax = 128;
inline constexpr uint32_t kDnsSufNameMax = 64;

// Codes of the DNS tables.
inline constexpr int kDnsSrvNameTaken = 152;
inline constexpr int kDnsSrvAddrTaken = 153;
inline constexpr int kDnsSrvIdTaken = 154;
inline constexpr int kDnsSrvAbsent = 155;
inline constexpr int kDnsSufIdTaken = 156;
inline constexpr int kDnsSufAbsent = 157;
inline constexpr int kDnsSufNameTaken = 158;
inline constexpr int kDnsRevIdTaken = 159;
inline constexpr int kDnsRevAbsent = 160;
inline constexpr int kDnsRevNetTaken = 161;

// Kinds of a server record.
enum : uint8_t { kDnsDirect = 1, kDnsReverse = 2, kDnsBoth = 3 };

// Field ids of the rows.
enum : uint16_t { kDnsSrvId = 1, kDnsSrvKind = 2, kDnsSrvName = 3, kDnsSrvAddr = 4, kDnsSrvTtl = 5 };
enum : uint16_t { kDnsSufId = 1, kDnsSufName = 2, kDnsSufPri = 3, kDnsSufSec = 4 };
enum : uint16_t { kDnsRevId = 1, kDnsRevNet = 2, kDnsRevMask = 3, kDnsRevPri = 4, kDnsRevSec = 5 };

// ---- The block of Dns-1 ----
void DnsInitRecord(CPortRecordDNS& record);
// The set-time check of a parameter; the list parameters take a reference on
// a new list and release the one stored.
int DnsCheckSetParam(const CPortRecordDNS& record, uint16_t id, const void* data, uint32_t length);
int DnsCheckLogRequesters(const char* text, uint32_t maxLength);
int DnsParamFromText(uint16_t id, const char* text, void* field, uint32_t length);
int DnsParamToText(const CPortRecordDNS& record, uint16_t port, uint16_t id, char* buffer, uint32_t size);
const char* DnsParamKeyword(uint16_t id);

// ---- Kinds ----
int DnsSrvParseKind(const char* text, uint8_t* kind);
const char* DnsSrvKindName(uint32_t kind);
bool DnsSrvKindIsValid(uint32_t kind);

// ---- Orders ----
int DnsCompareDomain(std::string_view a, std::string_view b);
int DnsCompareSuffix(std::string_view a, std::string_view b);

// ---- Server table ----
int DnsSrvAdd(const cDnsServerEntry* record);
int DnsSrvFindId(uint32_t id, uint32_t* pos);
int DnsSrvDeleteId(uint32_t id);
int DnsSrvDeleteAt(uint32_t pos);
int DnsSrvFreeId(uint32_t* id);
int DnsSrvCounts(uint32_t* total, uint32_t* direct, uint32_t* reverse, uint32_t* both);
int DnsSrvFindName(const char* name, uint32_t* addr, uint32_t* ttl, uint32_t* pos);
int DnsSrvFindAddr(uint32_t addr, char* name, uint32_t* ttl, uint32_t* id);
const cDnsServerEntry* DnsSrvAtNameOrder(uint32_t pos);
const cDnsServerEntry* DnsSrvAtAddrOrder(uint32_t pos);
const cDnsServerEntry* DnsSrvAtDomainOrder(uint32_t pos);
int DnsSrvDeleteAll();

// ---- Resolver domain table ----
int DnsSufAdd(const cDnsSuffixEntry* record);
int DnsSufFindName(const char* name, uint32_t* pos);
int DnsSufFindId(uint32_t id, uint32_t* pos);
int DnsSufDeleteId(uint32_t id);
int DnsSufDeleteAt(uint32_t pos);
int DnsSufFreeId(uint32_t* id);
int DnsSufCount(uint32_t* count);
const cDnsSuffixEntry* DnsSufAtNameOrder(uint32_t pos);
const cDnsSuffixEntry* DnsSufAtDomainOrder(uint32_t pos);
// The first entry, most labels first, whose first occurrence in the name
// (without regard to case) begins the name or follows a '.': with a.com,
// a.com.org matches and xa.com does not.
int DnsSufMatch(const char* name, uint32_t* primary, uint32_t* secondary, uint32_t* id);
int DnsSufDeleteAll();

// ---- Resolver reverse table ----
int DnsRevAdd(const cDnsReverseEntry* record);
int DnsRevFindId(uint32_t id, uint32_t* pos);
int DnsRevFindNet(uint32_t net, uint32_t mask, uint32_t* pos);
int DnsRevDeleteId(uint32_t id);
int DnsRevDeleteAt(uint32_t pos);
int DnsRevFreeId(uint32_t* id);
int DnsRevCount(uint32_t* count);
const cDnsReverseEntry* DnsRevAtOrder(uint32_t pos);
int DnsRevMatch(uint32_t addr, uint32_t* primary, uint32_t* secondary, uint32_t* id);
int DnsRevDeleteAll();
