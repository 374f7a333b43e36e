// The NAT alias entries (table 4115): the packed values of their network,
// port and alias port fields, the ordered row operations and the text codecs.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct CliParamDesc;

inline constexpr uint16_t kNatAliasTable = 4115;
inline constexpr uint32_t kNatAliasRows = 255;
inline constexpr uint16_t kNatResNone = 0xFFFE;
inline constexpr uint16_t kNatResAny = 0xFFFD;

enum : uint16_t {
    kNatUsed = 1,
    kNatDescr = 2,
    kNatInZones = 3,
    kNatAddKind = 4,
    kNatSnet = 5,
    kNatDnet = 6,
    kNatAnet = 7,
    kNatSres = 8,
    kNatDres = 9,
    kNatPat = 10,
    kNatProt = 11,
    kNatSpo = 12,
    kNatDpo = 13,
    kNatApo = 14,
    kNatTout = 15,
    kNatOutZones = 16,
};

#pragma pack(push, 1)
// A network of SNET, DNET or ANET: an address and mask, a named list or an
// Ip resource; address 0xFFFFFFFF is any (SNET, DNET) or OUT-IP (ANET).
struct cNatNet {
    uint32_t address;
    uint32_t mask;
    uint8_t list;
    uint16_t ipRes;

    void Clear() {
        address = 0;
        mask = 0xFFFFFFFF;
        list = 0;
        ipRes = kNatResNone;
    }
    void SetAny() {
        Clear();
        address = 0xFFFFFFFF;
    }
    bool IsAny() const { return address == 0xFFFFFFFF; }
};

// SPO or DPO: a named list, or the ports first..last (any is 1..65535).
struct cNatPorts {
    uint8_t list;
    uint16_t first;
    uint16_t last;

    void SetAny() {
        list = 0;
        first = 1;
        last = 65535;
    }
    bool IsAny() const { return list == 0 && first == 1 && last == 65535; }
    bool IsTuprList() const;
};

// APO: kind 0 any, 1 AUTO, 2 the port.
struct cNatAliasPort {
    uint8_t kind;
    uint16_t port;

    void SetAny() {
        kind = 0;
        port = 1;
    }
    void SetAuto() {
        kind = 1;
        port = 1;
    }
    void SetForAddKind(uint8_t type) {
        if (type == 0)
            SetAuto();
        else
            SetAny();
    }
    uint16_t GetPort() const { return port; }
};
#pragma pack(pop)
static_assert(sizeof(cNatNet) == 11);
static_assert(sizeof(cNatPorts) == 5);
static_assert(sizeof(cNatAliasPort) == 3);

struct cNatAlias;
// The default entry of a translation type (0 SRC, 1 DST); Clear is SRC.
void NatAliasSetDefaults(cNatAlias& row, uint8_t type);

// Registers the hooks of table 4115.
void NatAliasRegisterHooks();

// Ordered operations; 10 without the table.
int NatAliasInsert(uint32_t position);
int NatAliasRemove(uint32_t position);
int NatAliasMove(uint32_t from, uint32_t to);

// Codecs of the fields.
uint32_t NatAliasParamLength(uint16_t fieldId);
int NatAliasParseField(uint16_t fieldId, const char* text, void* output, uint32_t* length);
bool NatIsValidZones(uint32_t mask);
int NatParseZones(const char* text, uint8_t* mask);
int NatFormatZones(uint8_t mask, char* buffer, uint32_t size, bool longNames);
int NatParseAddKind(const char* text, uint8_t* kind);
const char* NatAddKindName(uint32_t kind);
bool NatAliasIsValidRes(uint32_t value);
int NatAliasSetRes(uint32_t row, uint16_t fieldId, const char* text);
void NatAliasFormatRes(uint16_t value, char* buffer);
int NatAliasParseProt(const char* text, uint8_t* mask);
int NatAliasSetProt(uint32_t row, const char* text);
void NatAliasFormatProt(uint8_t mask, char* buffer);
void NatAliasFormatPorts(const cNatPorts& value, char* buffer);
void NatAliasFormatAliasPort(const cNatAliasPort& value, char* buffer);

// The parameter rows of A and S NAT.
extern const CliParamDesc CliNatAliasParamTable[];
