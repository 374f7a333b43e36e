// The port blocks of the TCP and UDP layers and of the UPnP client and
// server: record defaults and the parsing of UDP parameter texts.
#pragma once

#include <cstdint>

#include "confdb/ports/srv_port_records.h"

// Every parameter but the port index set to its default.
void TcpInitRecord(CPortRecordTCP* record);
void UdpInitRecord(CPortRecordUDP* record);
void UpnpcInitRecord(CPortRecordUPNPC* record);
void UpnpsInitRecord(CPortRecordUPNPS* record);

// The stored form of a UDP parameter (6..9) from its text: 14 for a null
// text or one that does not parse, 17 for a null output, 13 for another id,
// 16 for an output shorter than the field; the length becomes the field's.
int UdpParseParamText(uint16_t paramId, const char* text, void* out, uint32_t* length);
