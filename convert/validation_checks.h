// What the validation checks share: the port types they test, the
// work records of the ports, parameter access with widths taken from the
// store, and the checks that call each other across the phases.
#pragma once

#include <cstdint>

#include "convert/validator.h"

namespace chk {

// Port types.
inline constexpr uint16_t kAsync = 133, kDsl = 134, kEth = 140, kSmtp = 141, kIke = 143, kPpp = 146,
                          kDns = 147, kMlm = 148, kSLink = 150, kTcp = 152, kUdp = 153, kRip = 154,
                          kSnmp = 155, kHttp = 156, kSntp = 157, kPLinkE = 159, kLapB = 160, kNat = 162,
                          kSsl = 164, kPoeCli = 168, kPoeAc = 169, kDhcp = 170, kFtp = 171, kCtiSys = 174,
                          kCp = 176, kX25 = 177, kIprtr = 180, kSim = 182, kPad = 184, kTelnet = 185,
                          kXtp = 187, kAcnt = 189, kSsh = 190, kPop3 = 193, kCtiIax = 195, kRadius = 197,
                          kVrrp = 198, kCtiSip = 199, kUPnPC = 201, kUPnPS = 202, kOpc = 203,
                          kSysLog = 204, kVEth = 207, kDhcpC = 208, kDDns = 209, kTftp = 211,
                          kCtiAs = 213, kCtiVm = 214, kCtiVr = 215, kLdap = 217, kVs = 222, kCtiMix = 223,
                          kEthUsb = 224, kDUd = 225, kLua = 226, kCtiVo = 227, kIpoE = 232, kIo = 233,
                          kIpConf = 234, kMipt2 = 235, kProvC = 236;

inline constexpr uint16_t kLowPo = 4;

// The resource of a port as a message names it: "Unknown" and 0 when it
// cannot be read.
struct Res {
    const char* name;
    uint32_t number;
};
Res ResOf(uint16_t port);

bool Visited(uint16_t port);
void Claim(uint16_t port, uint16_t upper = kChkNone);
uint8_t& CountOf(uint16_t port);

// A parameter of a port as an unsigned value, whatever its stored width
// (1, 2 or 4 bytes). Write stores the value in the parameter's own width.
bool Read(uint16_t port, uint16_t id, uint32_t* value);
bool Write(uint16_t port, uint16_t id, uint32_t value);
// The same for a row of a table.
bool TabRead(uint32_t table, uint32_t row, uint16_t id, uint32_t* value);
bool TabWrite(uint32_t table, uint32_t row, uint16_t id, uint32_t value);

// The type of the port, 0 when it has none.
uint16_t TypeOf(uint16_t port);
bool ActiveOfType(uint16_t port, uint16_t type);
// The first active port of a type; kChkNone when there is none.
uint16_t FirstActive(uint16_t type);
// The first port of a type, active or not; kChkNone when there is none.
uint16_t FirstOfType(uint16_t type);

// Whether messages were appended since the count was taken.
inline bool Grew(const uint32_t* count, uint32_t before) { return *count != before; }

// Reads a lower port parameter of P with the recursion test: false after
// an error on P (the check stops); the value is kChkNone for none.
bool ReadLower(uint16_t port, uint16_t id, const char* name, uint16_t* lower, char* buffer, uint32_t* count);

// The Ip resources 1..999: rows of the IP ports table.
inline constexpr uint32_t kIpTable = 4109, kIpLast = 999;
bool IpActive(uint32_t n);
bool IpRead(uint32_t n, uint16_t field, uint32_t* value);

// The lower port parameter of a port found by a scan: 0 read, 1 the port
// type has no such parameter, 2 the read failed.
int ScanLower(uint16_t port, uint16_t id, uint16_t* lower);

}  // namespace chk

// Checks shared between the phases.
uint32_t ChkX25Chain(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkLapbLower(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkMultilink(uint16_t port, uint16_t upper, char* buffer, uint32_t* count);
uint32_t ChkLinkOverIp(uint16_t port, uint16_t upper, char* buffer, uint32_t* count);
uint32_t ChkLinkOverIpTail(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkPad(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkNatLower(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkPppoe(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkIpoe(uint16_t port, uint16_t upper, uint32_t ipNumber, char* buffer, uint32_t* count);
uint32_t ChkVpiVci(uint16_t dsl, uint16_t upper, uint32_t vpi, uint32_t vci, char* buffer, uint32_t* count);
uint32_t ChkDslLine(uint16_t dsl, uint16_t upper, char* buffer, uint32_t* count);
// The VLAN check of a line for an Ip resource (ipNumber not 0) or a PPPoE
// port upper.
uint32_t ChkVlan(uint16_t line, uint32_t ipNumber, uint16_t upper, char* buffer, uint32_t* count);

uint32_t ChkIpResources(uint16_t router, char* buffer, uint32_t* count);

uint32_t ChkUdpLower(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkTcpLower(uint16_t port, char* buffer, uint32_t* count);
uint32_t ChkUdpLocalPort(uint16_t port, uint16_t id, const char* name, uint32_t value, char* buffer,
                         uint32_t* count);
// Runs the check that pick gives for the type of every active port from
// the phase's cursor on; unvisited ports only when asked.
using ChkPortCheck = uint32_t (*)(uint16_t port, uint16_t type, char* buffer, uint32_t* count);
uint32_t ChkWalkPorts(ChkCursor cursor, bool unvisitedOnly, ChkPortCheck (*pick)(uint16_t type), char* buffer,
                      uint32_t* count);
// The checks of the ports phase by port type.
ChkPortCheck ChkPickPorts(uint16_t type);

// The checks of a service port by its type (ports phase and type phase).
uint32_t ChkService(uint16_t port, uint16_t type, char* buffer, uint32_t* count);
uint32_t ChkPoeCliRefs(uint16_t port, char* buffer, uint32_t* count);

// The physical port "PO" of a device: count 1 with the value, count 0 for
// a type without one; the store's code when the read fails.
int HwGetPhysicalPort(uint32_t slot, uint16_t* buffer, uint32_t* count);
