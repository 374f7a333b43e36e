// The SNMP agent and the SNTP time client and server: record defaults and
// the host setter of the time client.
#pragma once

#include <cstdint>

struct CPortRecordSNMP;
struct CPortRecordSNTP;

// Every parameter but the port index set to its default.
void SnmpInitRecord(CPortRecordSNMP* record);
void SntpInitRecord(CPortRecordSNTP* record);

// A time server of the client (HOST-1..HOST-4): a dotted address, or "#"
// for none (0); anything else 14; otherwise the store's code.
int SntpSetHostParam(uint16_t port, uint16_t paramId, const char* text);
