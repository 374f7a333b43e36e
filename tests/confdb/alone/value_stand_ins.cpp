// The services of the named lists, IP routing and the users that the field
// values of common/ call: without those subsystems every name is unknown and
// every list absent.
#include <cstdint>

#include "common/result_codes.h"
#include "common/text/text_stream.h"
#include "common/values/list_name_lookup.h"
#include "common/values/value_services.h"

namespace {

constexpr int kListMissing = 31;

}  // namespace

bool ListIsQuotedName(const char*) { return false; }
int ListIdFromQuotedName(const char*, uint8_t*) { return kListMissing; }
uint32_t ListFormatName(uint32_t, char* buffer, bool) {
    if (buffer) buffer[0] = '\0';
    return 0;
}
int ListAppendName(uint32_t, cTextStream&) { return kListMissing; }
int ListGetItemType(uint32_t, uint8_t*) { return kListMissing; }

uint32_t IpPortFirstAddress() { return 0; }
bool IpIsIcmpType(uint32_t) { return false; }
uint32_t IpFormatIcmpType(uint8_t, char* buffer, uint32_t capacity) {
    if (buffer && capacity > 0) buffer[0] = '\0';
    return 0;
}
int IpParseIcmpType(const char*, uint8_t*) { return kBadValue; }
int IpParseProtocol(const char*, uint16_t*) { return kBadValue; }
uint32_t IpProtocolName(uint16_t, char* buffer) {
    if (buffer) buffer[0] = '\0';
    return 0;
}
int IpParseServicePortRange(const char*, uint16_t*, uint16_t*) { return kBadValue; }
uint32_t IpFormatServicePortRange(uint16_t, uint16_t, char* buffer) {
    if (buffer) buffer[0] = '\0';
    return 0;
}

bool UserIsValidNumberDigits(const char*) { return false; }
