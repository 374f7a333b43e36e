// Resource types: the type table with names, port types and descriptions,
// the subtypes of the types that have them, the classification tests and the
// text form of a resource name.
#pragma once

#include <cstdint>
#include <span>

#include "common/text/keyword_table.h"
#include "confdb/param_desc.h"

class cTextStream;

inline constexpr uint16_t kResNone = 512;
inline constexpr uint16_t kResFirstType = 513;
inline constexpr uint16_t kResLastType = 753;
inline constexpr uint16_t kResMaxNumber = 999;

// Resource types the store itself refers to.
enum ResType : uint16_t {
    kResEth = 516,
    kResEthUsb = 525,
    kResCp = 545,
    kResSnmp = 546,
    kResSntp = 547,
    kResAcnt = 548,
    kResIoHub = 552,
    kResX25 = 577,
    kResPad = 580,
    kResXtp = 581,
    kResCtiSLink = 610,
    kResCtiSys = 612,
    kResCtiIax = 616,
    kResCtiDisa = 617,
    kResCtiSip = 618,
    kResCtiAs = 620,
    kResCtiVm = 621,
    kResCtiVr = 622,
    kResCtiMix = 623,
    kResCtiVo = 624,
    kResDns = 646,
    kResHttp = 647,
    kResSsh = 649,
    kResFtp = 652,
    kResSmtp = 655,
    kResPop3 = 656,
    kResTftp = 663,
    kResLdap = 665,
    kResEthMod = 667,
    kResPv = 689,
    kResDUd = 691,
    kResIp = 721,
    kResUPnPC = 739,
    kResUPnPS = 740,
    kResVs = 744,
    kResIo = 747,
    kResRio = 748,
    kResRvs = 749,
    kResIpConf = 751,
};

// One row of the resource type table.
struct CResTypeRow {
    uint16_t type;
    const char* name;
    const char* alias;               // null when none
    uint16_t portType;               // 0 when the type has no port of its own
    bool single;                     // single-instance type
    const char* defaultDescription;  // what a new resource gets; null when none
    const char* description;         // the text shown for the type; null when none
};

// Every resource type, by ascending type.
std::span<const CResTypeRow> ResTypeTable();
const CResTypeRow* ResTypeRowOf(uint32_t type);

// Ranges and classes.
bool ResIsResourceId(uint32_t id);  // 513..753
bool ResIsValidType(uint32_t type);  // 512 and 513..753
bool ResTypeHasName(uint32_t type);
bool ResIsTableKeptType(uint32_t type);
bool ResIsSingleInstanceType(uint32_t type);
bool ResIsHardwareType(uint32_t type);
bool ResIsPhysicalCommType(uint32_t type);
bool ResIsManagementType(uint32_t type);
bool ResIsCoRouterType(uint32_t type);
bool ResIsCtiType(uint32_t type);
bool ResIsIpType(uint32_t type);
bool ResIsPvType(uint32_t type);
bool ResIsPppoeType(uint32_t type);
bool ResIsSystemRangeType(uint32_t type);
bool ResIsSystemType(uint32_t type);
bool ResIsX25EndpointType(uint32_t type);
bool ResIsX25OrPad(uint32_t type);
bool ResHasNoSubtype(uint32_t type);
// 1 for single-instance types, 16 for the table-kept ones, 999 otherwise.
uint32_t ResMaxNumber(uint32_t type);

// Names.
uint16_t ResTypeByName(const char* text);      // 512 when none
uint16_t ResTypeByNameDash(const char* text);  // one trailing '-' ignored
const char* ResTypeName(uint32_t type);        // "Unknown" without a row
// Room that ResTypeNameCopy needs in its out.
inline constexpr uint32_t kResTypeNameSize = 12;
// 17 for a null out, 23 for a type without a row; else 0 with the name.
int ResTypeNameCopy(uint32_t type, char* out);

// Port types.
uint16_t ResPortTypeOf(uint32_t type);          // 0 when none
uint16_t ResTypeOfPortType(uint32_t portType);  // 512 when none

// Descriptions.
const char* ResDefaultDescription(uint32_t type);  // null when none
const char* ResTypeDescription(uint32_t type);     // "" when none
bool ResCopyDefaultDescription(uint32_t type, char* out, uint32_t size);

// Subtypes.
const cKeywordRow* ResSubtypeTable(uint32_t type, uint32_t* count);
bool ResIsValidSubtype(uint32_t type, uint32_t subtype);
int ResSubtypeByName(const char* text, uint32_t type, uint8_t* subtype);
int ResSubtypeByLetter(char letter, uint32_t type, uint8_t* subtype);
const char* ResSubtypeName(uint32_t type, uint32_t subtype);
const char* ResSubtypeDescription(uint32_t type, uint32_t subtype);
bool ResSubtypesCompatible(uint32_t type, uint32_t oldSubtype, uint32_t newSubtype);

// Table-kept types and their parents.
int ResTableKeptParentType(uint32_t type, uint16_t* parent);
int ResTableKeptTable(uint32_t type, uint32_t* table);
int ResTableKeptParent(uint32_t type, uint32_t number, uint16_t* parentType, uint16_t* parentNumber);
int ResTableKeptParentPort(uint32_t type, uint32_t number, uint16_t* port);

// True when the resource runs over an ISDN B-channel link.
bool ResUsesSLink(uint16_t type, uint16_t number);
// The resource type of a hardware device type; 512 otherwise.
uint16_t HwTypeToResType(uint32_t deviceType);

// The seven parameters of the resource record.
const CConfParamDesc* ResRecordParamDesc(uint16_t paramId);
const CConfParamDesc* ResRecordParamByKeyword(const char* keyword);
const char* ResRecordParamKeyword(uint16_t paramId);  // null when none
uint16_t ResRecordParamId(const char* keyword);        // 0 when none

// Text form: the type name, a dash and the number.
bool ResIsValidNumber(uint16_t type, uint16_t number);
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool starAllowed);

// Append to a stream; the stream's overflow flag is returned.
uint8_t ResFormatName(cTextStream& stream, uint32_t type, uint32_t number);
uint8_t ResFormatPortOwner(cTextStream& stream, uint16_t port);
// The same into a buffer, cut to fit and terminated; the buffer is returned.
char* ResNameToBuffer(uint32_t type, uint32_t number, char* buffer, uint32_t size);
char* ResPortOwnerToBuffer(uint16_t port, char* buffer, uint32_t size);
char* ResSlotNameToBuffer(uint32_t slot, char* buffer, uint32_t size);
// Room that the ...ToString functions need in their out.
inline constexpr uint32_t kResNameSize = 20;
uint32_t ResNameToString(uint32_t type, uint32_t number, char* out);
uint32_t ResSlotNameToString(uint32_t slot, char* out);
