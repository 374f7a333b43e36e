// The port block classes, one per port type, named after the block keyword.
//
// Each class binds the port block template to its layout. Its domain code
// supplies SetDefaults (the default record; 12 for an instance other than 0)
// and ValidateParam (the value check run before a parameter is stored: 0
// stores, 21 stores after conflicting values of the record were changed, any
// other code refuses), and in twelve classes its own CheckParam.
#pragma once

#include "confdb/ports/cp_port_record.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/domain_port_records.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/srv_port_records.h"

#define CONF_PORT_CLASS_DOMAIN_OPS                                                                \
    CfgError SetDefaults(uint32_t instance) override;                                              \
    CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;

#define CONF_PORT_CLASS(KEY, TYPE)                                                                 \
    class CConfBlock##KEY final : public CConfPortBlockT<TYPE, CPortRecord##KEY, kParams##KEY> {  \
    public:                                                                                        \
        CConfBlock##KEY() { InitRecord(); }                                                        \
        CONF_PORT_CLASS_DOMAIN_OPS                                                                 \
    };

#define CONF_PORT_CLASS_OWN_CHECK(KEY, TYPE)                                                       \
    class CConfBlock##KEY final : public CConfPortBlockT<TYPE, CPortRecord##KEY, kParams##KEY> {  \
    public:                                                                                        \
        CConfBlock##KEY() { InitRecord(); }                                                        \
        CONF_PORT_CLASS_DOMAIN_OPS                                                                 \
        CfgError CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override; \
    };

// A class that keeps an I/O-line record of the given size after its record.
#define CONF_PORT_CLASS_IO(KEY, TYPE, IOLINE)                                                      \
    class CConfBlock##KEY final                                                                    \
        : public CConfPortBlockT<TYPE, CPortRecord##KEY, kParams##KEY, IOLINE> {                   \
    public:                                                                                        \
        CConfBlock##KEY() { InitRecord(); }                                                        \
        CONF_PORT_CLASS_DOMAIN_OPS                                                                 \
        /* The line-description record of an instance for the file; null beyond 0. */             \
        uint8_t* GetLineInfo(uint32_t instance) { return IoLineRecord(instance); }                 \
    };

CONF_PORT_CLASS(ASYNC, 133)
CONF_PORT_CLASS(DSL, 134)
CONF_PORT_CLASS(RJS, 135)
CONF_PORT_CLASS(GPS, 137)
CONF_PORT_CLASS_IO(GPIO, 138, 2934)
CONF_PORT_CLASS(ETH, 140)
CONF_PORT_CLASS(SMTP, 141)
CONF_PORT_CLASS(IPSEC, 142)
CONF_PORT_CLASS(IKE, 143)
CONF_PORT_CLASS_OWN_CHECK(PPP, 146)
CONF_PORT_CLASS_OWN_CHECK(DNS, 147)
CONF_PORT_CLASS_OWN_CHECK(MLM, 148)
CONF_PORT_CLASS(CTISLINK, 150)
CONF_PORT_CLASS(TCP, 152)
CONF_PORT_CLASS_OWN_CHECK(UDP, 153)
CONF_PORT_CLASS(RIP, 154)
CONF_PORT_CLASS(SNMP, 155)
CONF_PORT_CLASS_OWN_CHECK(HTTP, 156)
CONF_PORT_CLASS(SNTP, 157)
CONF_PORT_CLASS_OWN_CHECK(PLINKE, 159)
CONF_PORT_CLASS(LAPB, 160)
CONF_PORT_CLASS_OWN_CHECK(NAT, 162)
CONF_PORT_CLASS(SSL, 164)
CONF_PORT_CLASS(TRFA, 165)
CONF_PORT_CLASS(OSPF, 167)
CONF_PORT_CLASS(POECLI, 168)
CONF_PORT_CLASS_OWN_CHECK(POEAC, 169)
CONF_PORT_CLASS_OWN_CHECK(DHCP, 170)
CONF_PORT_CLASS_OWN_CHECK(FTPSRV, 171)
CONF_PORT_CLASS(CTISYS, 174)
CONF_PORT_CLASS(MF, 175)
CONF_PORT_CLASS(CP, 176)
CONF_PORT_CLASS(X25, 177)
CONF_PORT_CLASS_OWN_CHECK(IPRTR, 180)
CONF_PORT_CLASS(SIM, 182)
CONF_PORT_CLASS(PAD, 184)
CONF_PORT_CLASS(TELNET, 185)
CONF_PORT_CLASS(LPAD, 186)
CONF_PORT_CLASS(XTP, 187)
CONF_PORT_CLASS(ACNT, 189)
CONF_PORT_CLASS(SSH, 190)
CONF_PORT_CLASS(POP3, 193)
CONF_PORT_CLASS(X509, 194)
CONF_PORT_CLASS(CTIIAX, 195)
CONF_PORT_CLASS(CTIDISA, 196)
CONF_PORT_CLASS(RADIUS, 197)
CONF_PORT_CLASS(VRRP, 198)
CONF_PORT_CLASS(CTISIP, 199)
CONF_PORT_CLASS(UPNPC, 201)
CONF_PORT_CLASS(UPNPS, 202)
CONF_PORT_CLASS(OPC, 203)
CONF_PORT_CLASS(SYSLOG, 204)
CONF_PORT_CLASS(IOHUB, 205)
CONF_PORT_CLASS(CTISMS, 206)
CONF_PORT_CLASS(VETH, 207)
CONF_PORT_CLASS(DHCPC, 208)
CONF_PORT_CLASS(DDNS, 209)
CONF_PORT_CLASS(TFTP, 211)
CONF_PORT_CLASS(ALARM, 212)
CONF_PORT_CLASS(CTIAS, 213)
CONF_PORT_CLASS(CTIVM, 214)
CONF_PORT_CLASS(CTIVR, 215)
CONF_PORT_CLASS(IPSH, 216)
CONF_PORT_CLASS(LDAP, 217)
CONF_PORT_CLASS_IO(MFIO, 219, 860)
CONF_PORT_CLASS(MFTEMP, 220)
CONF_PORT_CLASS(SYSCTL, 221)
CONF_PORT_CLASS(VS, 222)
CONF_PORT_CLASS(CTIMIX, 223)
CONF_PORT_CLASS(ETHUSB, 224)
CONF_PORT_CLASS(NPV, 225)
CONF_PORT_CLASS(LUA, 226)
CONF_PORT_CLASS(CTIVO, 227)
CONF_PORT_CLASS(SCRIPT, 228)
CONF_PORT_CLASS(UPS, 229)
CONF_PORT_CLASS(ASYNCU, 230)
CONF_PORT_CLASS(KNX, 231)
CONF_PORT_CLASS(IPOE, 232)
CONF_PORT_CLASS(IO, 233)
CONF_PORT_CLASS(IPCONF, 234)
CONF_PORT_CLASS(PROVCLI, 236)
CONF_PORT_CLASS(PROVSRV, 237)
CONF_PORT_CLASS(IPMON, 238)

// Classes whose domain lays out the record later.
CONF_PORT_CLASS(GPLINK, 158)
CONF_PORT_CLASS(GPPROT, 188)

// The port of a Blusb resource: its record is the port head alone, and its
// defaults and value check are the store's own.
class CConfBlockBLUSB final : public CConfPortBlockT<139, CPortRecordBLUSB, kParamsBLUSB> {
public:
    static constexpr uint16_t kResourceType = 515;
    CConfBlockBLUSB() { InitRecord(); }
    CONF_PORT_CLASS_DOMAIN_OPS
};

// The tunnel port: its six link entries may hold list references, which it
// gives back when it is destroyed.
class CConfBlockMIPT2 final : public CConfPortBlockT<235, CPortRecordMIPT2, kParamsMIPT2> {
public:
    CConfBlockMIPT2() { InitRecord(); }
    ~CConfBlockMIPT2() override { ReleaseLinks(); }
    CONF_PORT_CLASS_DOMAIN_OPS
    CfgError CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;
    // Releases the list reference of every link entry and resets the entries.
    void ReleaseLinks();
};

// The Ethernet module port: its defaults are applied again when it is
// destroyed.
class CConfBlockETHMOD final : public CConfPortBlockT<239, CPortRecordETHMOD, kParamsETHMOD> {
public:
    CConfBlockETHMOD() { InitRecord(); }
    ~CConfBlockETHMOD() override { SetDefaults(0); }
    CONF_PORT_CLASS_DOMAIN_OPS
};

#undef CONF_PORT_CLASS
#undef CONF_PORT_CLASS_OWN_CHECK
#undef CONF_PORT_CLASS_IO
#undef CONF_PORT_CLASS_DOMAIN_OPS
