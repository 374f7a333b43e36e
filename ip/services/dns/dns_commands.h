// What the DNS table commands share: the argument rows, the row printers and
// the small parsers of their values.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"
#include "confdb/tables/rows_ip.h"

class cTextStream;

inline constexpr uint16_t kDnsPortType = 147;
inline constexpr uint32_t kDnsRuleWidth = 79;

// Argument rows of A, of the changes of S and of the filters of D.
extern const CliParamDesc CliDnsServerAddRows[];
extern const CliParamDesc CliDnsServerSetRows[];
extern const CliParamDesc CliDnsServerFilterRows[];
extern const CliParamDesc CliDnsDomainAddRows[];
extern const CliParamDesc CliDnsDomainSetRows[];
extern const CliParamDesc CliDnsDomainFilterRows[];
extern const CliParamDesc CliDnsReverseAddRows[];
extern const CliParamDesc CliDnsReverseSetRows[];
extern const CliParamDesc CliDnsReverseFilterRows[];

// The value after the key of a "KEY:value" token.
const char* DnsKeyValue(const char* token);
// "#" (0) or a dotted address: 0, 14 not an address, 15 for 0.0.0.0.
int DnsParseServerAddr(const char* text, uint32_t* addr);
// A zero-padded address, or "#" for 0, in a field of width columns.
void DnsAppendAddr(cTextStream& out, uint32_t addr, int32_t width);

void DnsSrvAppendHeader(cTextStream& out, const char* title);
void DnsSrvAppendRow(cTextStream& out, const cDnsServerEntry& row);
void DnsSufAppendHeader(cTextStream& out);
void DnsSufAppendRow(cTextStream& out, const cDnsSuffixEntry& row);
void DnsRevAppendHeader(cTextStream& out);
void DnsRevAppendRow(cTextStream& out, const cDnsReverseEntry& row);
