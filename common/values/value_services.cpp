// The registered services of the field values and the answers of the absent
// ones.
#include "common/values/value_services.h"

#include "common/result_codes.h"

namespace {

// The store's answer for a port that is not present.
constexpr int kPortMissing = 8;

// Port reads and writes answer kPortMissing and leave the buffer and the length as the caller
// passed them.
int NoPortGetParam(uint16_t, uint16_t, void*, uint32_t*) { return kPortMissing; }
int NoPortSetParam(uint16_t, uint16_t, const void*, uint32_t*) { return kPortMissing; }
// A port search answers 0, its not-found result, and leaves the index unwritten.
int NoPortFindByType(uint16_t, uint16_t*) { return 0; }
// Table reads and writes answer kTableNotPresent, and no row is ever reported, so table callers
// see an empty store instead of crashing.
int NoTabGetParam(uint32_t, uint32_t, uint16_t, void*, uint32_t*) { return kTableNotPresent; }
int NoTabSetParam(uint32_t, uint32_t, uint16_t, void*, uint32_t*) { return kTableNotPresent; }
bool NoTabRowExists(uint32_t, uint32_t) { return false; }

bool NoResIsValidNumber(uint16_t, uint16_t) { return false; }
// Resource names never parse and every type name is the empty text, so a resource field accepts no
// input while the subsystem is absent.
int NoResParseName(const char*, uint16_t*, int32_t*, bool) { return kBadValue; }
const char* NoResTypeName(uint32_t) { return ""; }

// Writes only the terminator, and only when there is a buffer; a null buffer still gets the result
// 0.
uint32_t EmptyText(char* buffer) {
    if (buffer != nullptr) buffer[0] = '\0';
    return 0;
}

uint32_t NoIpPortFirstAddress() { return 0; }
bool NoIpIsIcmpType(uint32_t) { return false; }
// With capacity 0 the buffer may have no room even for the terminator, so nothing is written and 0
// is answered.
uint32_t NoIpFormatIcmpType(uint8_t, char* buffer, uint32_t capacity) {
    return capacity > 0 ? EmptyText(buffer) : 0;
}
int NoIpParseIcmpType(const char*, uint8_t*) { return kBadValue; }
int NoIpParseProtocol(const char*, uint16_t*) { return kBadValue; }
uint32_t NoIpProtocolName(uint16_t, char* buffer) { return EmptyText(buffer); }
int NoIpParseServicePortRange(const char*, uint16_t*, uint16_t*) { return kBadValue; }
uint32_t NoIpFormatServicePortRange(uint16_t, uint16_t, char* buffer) { return EmptyText(buffer); }

// Answers 0, which means the port is not present, and leaves the row unwritten.
int NoCtiPortFind(uint16_t, uint32_t*) { return 0; }

bool NoUserIsValidNumberDigits(const char*) { return false; }

bool NoListIsQuotedName(const char*) { return false; }
// Like the other list services, a quoted name answers the table code kTableNotPresent rather than
// the parse code kBadValue.
int NoListIdFromQuotedName(const char*, uint8_t*) { return kTableNotPresent; }
uint32_t NoListFormatName(uint32_t, char* buffer, bool) { return EmptyText(buffer); }
int NoListAppendName(uint32_t, cTextStream&) { return kTableNotPresent; }
int NoListGetItemType(uint32_t, uint8_t*) { return kTableNotPresent; }

// kAbsent is constexpr, so g_services below is a constant-initialised copy with every member
// non-null; it is also the source of the fallbacks in ValueRegisterServices.
constexpr CValueServices kAbsent = {
    .PortGetParam = NoPortGetParam,
    .PortSetParam = NoPortSetParam,
    .PortFindByType = NoPortFindByType,
    .TabGetParam = NoTabGetParam,
    .TabSetParam = NoTabSetParam,
    .TabRowExists = NoTabRowExists,
    .ResIsValidNumber = NoResIsValidNumber,
    .ResParseName = NoResParseName,
    .ResTypeName = NoResTypeName,
    .IpPortFirstAddress = NoIpPortFirstAddress,
    .IpIsIcmpType = NoIpIsIcmpType,
    .IpFormatIcmpType = NoIpFormatIcmpType,
    .IpParseIcmpType = NoIpParseIcmpType,
    .IpParseProtocol = NoIpParseProtocol,
    .IpProtocolName = NoIpProtocolName,
    .IpParseServicePortRange = NoIpParseServicePortRange,
    .IpFormatServicePortRange = NoIpFormatServicePortRange,
    .CtiPortFind = NoCtiPortFind,
    .UserIsValidNumberDigits = NoUserIsValidNumberDigits,
    .ListIsQuotedName = NoListIsQuotedName,
    .ListIdFromQuotedName = NoListIdFromQuotedName,
    .ListFormatName = NoListFormatName,
    .ListAppendName = NoListAppendName,
    .ListGetItemType = NoListGetItemType,
};

// Constant-initialised: callable before any registration.
CValueServices g_services = kAbsent;

// F is deduced from all three arguments, so the slot and both functions must have the same pointer
// type; a null registered function is never stored.
template <typename F>
void Take(F& slot, F registered, F absent) {
    slot = registered != nullptr ? registered : absent;
}

}  // namespace

// Every slot is rebuilt from this record alone: if a first call registers PortGetParam and
// TabGetParam and a second registers only TabGetParam, PortGetParam answers kPortMissing again.
void ValueRegisterServices(const CValueServices& s) {
    CValueServices& g = g_services;
    const CValueServices& a = kAbsent;
    Take(g.PortGetParam, s.PortGetParam, a.PortGetParam);
    Take(g.PortSetParam, s.PortSetParam, a.PortSetParam);
    Take(g.PortFindByType, s.PortFindByType, a.PortFindByType);
    Take(g.TabGetParam, s.TabGetParam, a.TabGetParam);
    Take(g.TabSetParam, s.TabSetParam, a.TabSetParam);
    Take(g.TabRowExists, s.TabRowExists, a.TabRowExists);
    Take(g.ResIsValidNumber, s.ResIsValidNumber, a.ResIsValidNumber);
    Take(g.ResParseName, s.ResParseName, a.ResParseName);
    Take(g.ResTypeName, s.ResTypeName, a.ResTypeName);
    Take(g.IpPortFirstAddress, s.IpPortFirstAddress, a.IpPortFirstAddress);
    Take(g.IpIsIcmpType, s.IpIsIcmpType, a.IpIsIcmpType);
    Take(g.IpFormatIcmpType, s.IpFormatIcmpType, a.IpFormatIcmpType);
    Take(g.IpParseIcmpType, s.IpParseIcmpType, a.IpParseIcmpType);
    Take(g.IpParseProtocol, s.IpParseProtocol, a.IpParseProtocol);
    Take(g.IpProtocolName, s.IpProtocolName, a.IpProtocolName);
    Take(g.IpParseServicePortRange, s.IpParseServicePortRange, a.IpParseServicePortRange);
    Take(g.IpFormatServicePortRange, s.IpFormatServicePortRange, a.IpFormatServicePortRange);
    Take(g.CtiPortFind, s.CtiPortFind, a.CtiPortFind);
    Take(g.UserIsValidNumberDigits, s.UserIsValidNumberDigits, a.UserIsValidNumberDigits);
    Take(g.ListIsQuotedName, s.ListIsQuotedName, a.ListIsQuotedName);
    Take(g.ListIdFromQuotedName, s.ListIdFromQuotedName, a.ListIdFromQuotedName);
    Take(g.ListFormatName, s.ListFormatName, a.ListFormatName);
    Take(g.ListAppendName, s.ListAppendName, a.ListAppendName);
    Take(g.ListGetItemType, s.ListGetItemType, a.ListGetItemType);
}

// Because kAbsent and Take never store null, every member can be called without a null check; a
// reference taken earlier also sees later registrations.
const CValueServices& ValueServices() { return g_services; }
