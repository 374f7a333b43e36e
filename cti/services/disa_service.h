// DISA: the services (table 4155), sub-services (4182), users (4156) and
// calling numbers (4157), the views derived from them and the identification
// of a call. The rest of the program reaches DISA through these functions.
// Row arguments are row indexes in the current order of a table; service ids
// are 1..32, user ids 1..500. Results are store codes.
#pragma once

#include <cstdint>

#include "common/values/party_number.h"
#include "confdb/cfg_error.h"

inline constexpr uint32_t kDisaServiceTable = 4155;
inline constexpr uint32_t kDisaUserTable = 4156;
inline constexpr uint32_t kDisaCgiTable = 4157;
inline constexpr uint32_t kDisaSubServiceTable = 4182;

inline constexpr uint32_t kDisaServiceMax = 32;
inline constexpr uint32_t kDisaUserMax = 500;
inline constexpr uint32_t kDisaCgiMax = 2000;
inline constexpr uint32_t kDisaSubServiceMax = 128;
inline constexpr uint32_t kDisaNameMax = 16;

// Owner kinds of a calling number.
inline constexpr uint8_t kDisaOwnerService = 1;
inline constexpr uint8_t kDisaOwnerUser = 2;

// Parameter ids of the service record.
inline constexpr uint16_t kDisaSvcUsed = 1;
inline constexpr uint16_t kDisaSvcId = 2;
inline constexpr uint16_t kDisaSvcName = 3;
inline constexpr uint16_t kDisaSvcDescr = 4;
inline constexpr uint16_t kDisaSvcCdi = 5;
inline constexpr uint16_t kDisaSvcCgiCount = 6;
inline constexpr uint16_t kDisaSvcMaxCalls = 7;
inline constexpr uint16_t kDisaSvcPermit = 8;
inline constexpr uint16_t kDisaSvcMaxLoops = 12;
inline constexpr uint16_t kDisaSvcFirstMessage = 23;  // WELCOME .. BYE: 23..34
inline constexpr uint16_t kDisaSvcTrfa = 37;
inline constexpr uint16_t kDisaSvcMode = 47;
inline constexpr uint16_t kDisaSvcIntro = 49;
inline constexpr uint16_t kDisaSvcDiscCause = 50;
inline constexpr uint16_t kDisaSvcPcOffer = 52;

// Parameter ids of the user record.
inline constexpr uint16_t kDisaUserUsed = 1;
inline constexpr uint16_t kDisaUserId = 2;
inline constexpr uint16_t kDisaUserName = 3;
inline constexpr uint16_t kDisaUserService = 4;
inline constexpr uint16_t kDisaUserPin = 5;
inline constexpr uint16_t kDisaUserCgiCount = 6;
inline constexpr uint16_t kDisaUserMaxCalls = 7;
inline constexpr uint16_t kDisaUserPermit = 8;
inline constexpr uint16_t kDisaUserDeny = 9;
inline constexpr uint16_t kDisaUserCb = 10;

// Service modes.
inline constexpr uint8_t kDisaModeDisa = 0;
inline constexpr uint8_t kDisaModeIntro = 1;
inline constexpr uint8_t kDisaModeAcd = 2;
inline constexpr uint8_t kDisaModeDataCb = 3;
inline constexpr uint8_t kDisaModeApp = 4;

// Entries of the derived views: row indexes of their tables.
using DisaCdiView = uint16_t;
using DisaPinIndex = uint16_t;
using DisaServiceCgiView = uint16_t;
using DisaUserCgiView = uint16_t;
using DisaNoPinCgiView = uint16_t;

// ---- Services (table 4155) ----

// Adds a service by name: 19, 14, 15, 16, 170, 60.
CfgError CtiDisaAddService(const char* name, uint32_t* row);
// Deletes a service with its calling numbers and sub-services: 59, 168, ...
CfgError CtiDisaDeleteService(const char* name);
CfgError CtiDisaFindService(const char* name, uint32_t* row);
// 0 and the id, 59 or 10.
int CtiDisaGetServiceId(const char* name, uint32_t* id);
CfgError CtiDisaServiceIdAt(uint32_t row, uint16_t* id);
// "AUTO" for id 0; "N/A [%02u]" and 59 for an id no service has.
CfgError CtiDisaServiceNameById(uint32_t id, char* buffer, uint32_t length);
bool CtiDisaServiceNameAt(uint32_t row, char* buffer);
bool CtiDisaIsDefaultService(uint32_t row);
CfgError CtiDisaServiceGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
// For MODE, a change away from DISA or ACD also deletes the sub-services.
CfgError CtiDisaServiceSetParam(uint32_t row, uint16_t paramId, void* value, uint32_t* length);
CfgError CtiDisaServiceGetRecord(uint32_t row, void* buffer, uint32_t length);
CfgError CtiDisaServiceAddCgi(uint32_t row, const cPartyNumber* number, uint32_t* cgiRow);
CfgError CtiDisaServiceDeleteCgi(uint32_t row, const cPartyNumber* number);
CfgError CtiDisaServiceClearCgis(uint32_t row);
CfgError CtiDisaServiceAddSubService(uint32_t row, const char* name, const cNumberOrList* number,
                                     uint32_t* subRow);
CfgError CtiDisaServiceDeleteSubService(uint32_t row, const char* name, const cNumberOrList* number);
bool CtiDisaServiceHasSubService(uint32_t row, const char* name, const cNumberOrList* number);
CfgError CtiDisaServiceClearSubServices(uint32_t row);
CfgError CtiDisaClearSubServicesById(uint32_t serviceId);
bool CtiDisaServiceHasSubServices(uint32_t row);
bool CtiDisaModeHasSubServices(uint32_t mode);
// A used ACD service with TRFA; the name is written when a buffer is given.
bool CtiDisaIsAcdTrfaService(uint32_t row, char* buffer);
bool CtiDisaIsAcdTrfaServiceByName(const char* name, uint32_t* row, char* buffer);
uint32_t CtiDisaCdiViewCount();
const DisaCdiView* CtiDisaCdiViewEntries();
// CtiDisaPurgeSubServices, the purge after load, and the stored form of a
// user row are declared for the store in cti/services/cti_service.h.

// ---- Users (table 4156) ----

CfgError CtiDisaAddUser(const char* name, uint32_t* row);
CfgError CtiDisaDeleteUser(const char* name);
CfgError CtiDisaFindUser(const char* name, uint32_t* row);
int CtiDisaGetUserId(const char* name, uint32_t* id);
CfgError CtiDisaUserNameById(uint32_t id, char* buffer, uint32_t length);
bool CtiDisaIsAnonymousUser(uint32_t row);
bool CtiDisaUserHasNoPin(uint32_t row);
bool CtiDisaUserHoldsStar(uint32_t row);
CfgError CtiDisaUserCgisOverlapNoPin(uint32_t row, uint32_t* cgiRow);
CfgError CtiDisaUserGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
CfgError CtiDisaUserSetParam(uint32_t row, uint16_t paramId, void* value, uint32_t* length);
CfgError CtiDisaUserGetRecord(uint32_t row, void* buffer, uint32_t length);
CfgError CtiDisaUserAddCgi(uint32_t row, const cPartyNumber* number, uint32_t* cgiRow);
CfgError CtiDisaUserDeleteCgi(uint32_t row, const cPartyNumber* number);
CfgError CtiDisaUserClearCgis(uint32_t row);
uint32_t CtiDisaPinIndexCount();
const DisaPinIndex* CtiDisaPinIndexEntries();

// ---- Calling numbers (table 4157) ----

CfgError CtiDisaFindCgi(uint8_t kind, uint32_t ownerId, const cPartyNumber* number, uint32_t* row);
CfgError CtiDisaFindFirstCgi(uint8_t kind, uint32_t ownerId, uint32_t* row);
uint32_t CtiDisaCgiCount();
uint32_t CtiDisaServiceCgiCount();
uint32_t CtiDisaUserCgiCount();
CfgError CtiDisaCgiGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
CfgError CtiDisaCgiGetRecord(uint32_t row, void* buffer, uint32_t length);
uint32_t CtiDisaServiceCgiViewCount();
const DisaServiceCgiView* CtiDisaServiceCgiViewEntries();
uint32_t CtiDisaUserCgiViewCount();
const DisaUserCgiView* CtiDisaUserCgiViewEntries();
uint32_t CtiDisaNoPinCgiViewCount();
const DisaNoPinCgiView* CtiDisaNoPinCgiViewEntries();

// ---- Sub-services (table 4182) ----

CfgError CtiDisaSubServiceGetRecord(uint32_t row, void* buffer, uint32_t length);
// The name of the service that owns the sub-service row.
CfgError CtiDisaSubServiceName(uint32_t row, char* buffer, uint32_t length);
bool CtiDisaSubServiceNames(uint32_t row, char* serviceName, char* subServiceName);
bool CtiDisaSubServiceAcdNames(uint32_t row, char* serviceName, char* subServiceName);
CfgError CtiDisaMatchSubService(uint32_t serviceId, const cPartyNumber* calling, const cPartyNumber* called,
                                char* name, uint32_t nameLength, cNumberOrList* number);
CfgError CtiDisaMatchSubServiceByName(const char* serviceName, const cPartyNumber* calling,
                                      const cPartyNumber* called, char* name, uint32_t nameLength,
                                      cNumberOrList* number);

// ---- Identification ----

// The service for a call: 0 and the 508-byte row; 10.
CfgError CtiDisaPreIdentify(const cPartyNumber* called, const cPartyNumber* calling, void* serviceRow);
// The user (93-byte row) and the service for a PIN and a calling number:
// 165, 166, 167; 164 when a table is absent.
CfgError CtiDisaIdentify(const char* pin, const cPartyNumber* calling, void* userRow, void* serviceRow);
// Whether a user calling number matches (the restricted-calling test).
bool CtiDisaIsCallingNumberPresent(const cPartyNumber* calling);

// ---- Values of service fields ----

bool DisaIsValidMode(uint32_t code);
int DisaParseMode(const char* text, uint8_t* code);
const char* DisaModeName(uint32_t code);
bool DisaIsValidBc(uint32_t code);
int DisaParseBc(const char* text, uint8_t* code);
const char* DisaBcName(uint32_t code);
bool DisaIsValidRouting(uint32_t code);
int DisaParseRouting(const char* text, uint8_t* code);
const char* DisaRoutingName(uint32_t code);
bool DisaIsValidIntroState(uint32_t code);
int DisaParseIntroState(const char* text, uint8_t* code);
const char* DisaIntroStateName(uint32_t code);
bool DisaIsValidTrfa(uint32_t code);
int DisaParseTrfa(const char* text, uint8_t* code);
const char* DisaTrfaName(uint32_t code);
bool DisaIsValidPcOffer(uint32_t code);
int DisaParsePcOffer(const char* text, uint8_t* code);
const char* DisaPcOfferName(uint32_t code);

// ---- Numbers ----

// Digits of a DISA number: 0 for up to 20 digits with an optional trailing
// '*' ("*" alone is any number); 16 for none or more than 20, 14 otherwise.
CfgError DisaCheckDigits(const char* digits, uint32_t size);
// A telephone number of at most 20 digits, list byte 0; the parser's code.
int DisaParseNumber(const char* text, cNumberOrList* number);
// A list as its quoted name, otherwise the number's text form.
char* DisaNumberText(const cNumberOrList& number, char* buffer, uint32_t capacity);
// "number:name": 15 without ':' or with it at position 30 or later, 178 for a
// number that does not parse, 16 for a name longer than the buffer holds.
CfgError DisaParseSubServiceItem(const char* text, cNumberOrList* number, char* name, uint32_t nameLength);
inline constexpr uint32_t kDisaSubServiceTextSize = 40;
// "number:name" of a sub-service record in a buffer of at least 40 bytes.
char* DisaSubServiceText(const void* subServiceRow, char* buffer, uint32_t capacity);
