// Services of the configuration side that the field values call: the port
// container and tables of the store, resource names, the IP routing name
// tables, the CTI port table, the user number check and the named lists.
// Each is a function of the subsystem that owns it; the program fills one
// record with them at start-up (exe/config/register_subsystems.cpp). A
// service nobody registered answers as an absent subsystem: a port read or
// set fails with 8, a table or list one with 10, a parse with 14; a search
// finds nothing, a check says no and a name or format is an empty text.
#pragma once

#include <cstdint>

class cTextStream;

struct CValueServices {
    // Port container and tables of the store; results are the store's codes.
    int (*PortGetParam)(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length) = nullptr;
    int (*PortSetParam)(uint16_t index, uint16_t paramId, const void* data, uint32_t* length) = nullptr;
    int (*PortFindByType)(uint16_t type, uint16_t* index) = nullptr;
    int (*TabGetParam)(uint32_t id, uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) = nullptr;
    int (*TabSetParam)(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length) = nullptr;
    bool (*TabRowExists)(uint32_t id, uint32_t row) = nullptr;

    // Resource names ("Eth-2").
    bool (*ResIsValidNumber)(uint16_t type, uint16_t number) = nullptr;
    int (*ResParseName)(const char* text, uint16_t* type, int32_t* number, bool starAllowed) = nullptr;
    const char* (*ResTypeName)(uint32_t type) = nullptr;

    // IP routing: the first interface address and the names of protocols,
    // ICMP types and service ports (buffers without a size hold 48 bytes).
    uint32_t (*IpPortFirstAddress)() = nullptr;
    bool (*IpIsIcmpType)(uint32_t type) = nullptr;
    uint32_t (*IpFormatIcmpType)(uint8_t type, char* buffer, uint32_t capacity) = nullptr;
    int (*IpParseIcmpType)(const char* text, uint8_t* type) = nullptr;
    int (*IpParseProtocol)(const char* text, uint16_t* number) = nullptr;
    uint32_t (*IpProtocolName)(uint16_t number, char* buffer) = nullptr;
    int (*IpParseServicePortRange)(const char* text, uint16_t* first, uint16_t* last) = nullptr;
    uint32_t (*IpFormatServicePortRange)(uint16_t first, uint16_t last, char* buffer) = nullptr;

    // The row of a CTI port number: 1 when the port is present, else 0.
    int (*CtiPortFind)(uint16_t ctiPort, uint32_t* row) = nullptr;

    // The digits of a telephone number.
    bool (*UserIsValidNumberDigits)(const char* text) = nullptr;

    // Named lists: quoted references, names by id (list_name_lookup.h gives
    // the room a name text needs) and item types.
    bool (*ListIsQuotedName)(const char* text) = nullptr;
    int (*ListIdFromQuotedName)(const char* text, uint8_t* listId) = nullptr;
    uint32_t (*ListFormatName)(uint32_t listId, char* buffer, bool quoted) = nullptr;
    int (*ListAppendName)(uint32_t listId, cTextStream& out) = nullptr;
    int (*ListGetItemType)(uint32_t listId, uint8_t* itemType) = nullptr;
};

// Takes the services of the record in place of the ones registered before;
// a member left null answers as absent. Called before any value is used.
void ValueRegisterServices(const CValueServices& services);
// The services, each one callable.
const CValueServices& ValueServices();
