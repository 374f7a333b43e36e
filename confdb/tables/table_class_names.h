// Names of the table block classes. Each is the shared frame bound to its
// table id; a domain adds its behaviour through the class hooks.
#pragma once

#include "confdb/tables/tab_conf_class.h"

// Binds a table id to the shared table frame as a compile-time argument, so each alias below is a
// distinct class type even where two aliases share all their behaviour. The names follow the
// registry's className strings, "CConfBlock" plus the keyword, with the same ids. For example,
// CConfBlockCTI_IAX_T (4158) and CConfBlockCTI_SIP_T (4159) are two separate types, although the
// registry gives both the same row type. The template takes a 32-bit id, but TabClassById looks up
// by a 16-bit id. Each id used here, up to 4188, fits in 16 bits and so can be found in the
// registry. The list order carries no meaning: 4141 comes before 4140 and 4182 sits among the
// 4150s, because only the id binds a name to its class.
template <uint32_t TableId>
class CTabConfClassOf final : public CTabConfClass {
public:
    // Adds no state of its own: the id is passed to CTabConfClass, and everything else comes from
    // the frame and the domain's class hooks. Since the class is final and its constructor takes
    // no arguments, two objects of the same alias can differ only in the frame's own state.
    // Changing an alias's id rebinds that name to another registry entry without any other edit,
    // so an id here must match the id of the entry whose keyword forms the alias name.
    CTabConfClassOf() : CTabConfClass(TableId) {}
};

using CConfBlockX25SVC = CTabConfClassOf<4097>;
using CConfBlockX25PVC = CTabConfClassOf<4098>;
using CConfBlockLIST_ID = CTabConfClassOf<4100>;
using CConfBlockLIST_ITEM = CTabConfClassOf<4101>;
using CConfBlockCRYPTKEY = CTabConfClassOf<4102>;
using CConfBlockGROUP = CTabConfClassOf<4103>;
using CConfBlockUSER = CTabConfClassOf<4104>;
using CConfBlockUSER_PREF = CTabConfClassOf<4105>;
using CConfBlockCF_DND = CTabConfClassOf<4106>;
using CConfBlockIPSROUTE = CTabConfClassOf<4107>;
using CConfBlockIPROUTE = CTabConfClassOf<4108>;
using CConfBlockIPPORT = CTabConfClassOf<4109>;
using CConfBlockIPRTR_AD = CTabConfClassOf<4110>;
using CConfBlockIPACL = CTabConfClassOf<4111>;
using CConfBlockIPLB = CTabConfClassOf<4112>;
using CConfBlockIPFLOW_FILTER = CTabConfClassOf<4113>;
using CConfBlockVRRP_ROUTER = CTabConfClassOf<4114>;
using CConfBlockNAT_ALIAS = CTabConfClassOf<4115>;
using CConfBlockIPSHF = CTabConfClassOf<4116>;
using CConfBlockIPSHR = CTabConfClassOf<4117>;
using CConfBlockIPSEC_P = CTabConfClassOf<4118>;
using CConfBlockIPSEC_SA = CTabConfClassOf<4119>;
using CConfBlockIKE_PSK = CTabConfClassOf<4120>;
using CConfBlockIKE_H = CTabConfClassOf<4121>;
using CConfBlockIKE_C = CTabConfClassOf<4122>;
using CConfBlockRIP_ER = CTabConfClassOf<4123>;
using CConfBlockOSPF_AREA = CTabConfClassOf<4124>;
using CConfBlockOSPF_RANGE = CTabConfClassOf<4125>;
using CConfBlockOSPF_NEIGH = CTabConfClassOf<4126>;
using CConfBlockOSPF_HOST = CTabConfClassOf<4127>;
using CConfBlockOSPF_ER = CTabConfClassOf<4128>;
using CConfBlockOSPF_VL = CTabConfClassOf<4129>;
using CConfBlockDHCP_P = CTabConfClassOf<4130>;
using CConfBlockDHCP_S = CTabConfClassOf<4131>;
using CConfBlockDHCP_H = CTabConfClassOf<4132>;
using CConfBlockFTPSRV_VRP = CTabConfClassOf<4133>;
using CConfBlockFTPSRV_ACVP = CTabConfClassOf<4134>;
using CConfBlockFTPSRV_ACUR = CTabConfClassOf<4135>;
using CConfBlockHTTP_VRP = CTabConfClassOf<4136>;
using CConfBlockHTTP_ACVP = CTabConfClassOf<4137>;
using CConfBlockHTTP_ACUR = CTabConfClassOf<4138>;
using CConfBlockDNS_SRV_T = CTabConfClassOf<4139>;
using CConfBlockDNS_SUFFIX_T = CTabConfClassOf<4141>;
using CConfBlockDNS_REVERSE_T = CTabConfClassOf<4140>;
using CConfBlockCTI_CLKSRC = CTabConfClassOf<4142>;
using CConfBlockCTI_C6412_DSP = CTabConfClassOf<4143>;
using CConfBlockCTI_CLUS = CTabConfClassOf<4146>;
using CConfBlockCTI_CLUSNUM = CTabConfClassOf<4147>;
using CConfBlockCTI_GROUP = CTabConfClassOf<4148>;
using CConfBlockCTI_ROUTING = CTabConfClassOf<4149>;
using CConfBlockCTI_LINK = CTabConfClassOf<4150>;
using CConfBlockCTI_LGROUP = CTabConfClassOf<4151>;
using CConfBlockCTI_PORT = CTabConfClassOf<4152>;
using CConfBlockCTIP_PREF = CTabConfClassOf<4153>;
using CConfBlockCTI_DISA_SERVICE_T = CTabConfClassOf<4155>;
using CConfBlockCTI_DISA_USER_T = CTabConfClassOf<4156>;
using CConfBlockCTI_DISA_CGI_T = CTabConfClassOf<4157>;
using CConfBlockCTI_DISA_SUBSERVICE_T = CTabConfClassOf<4182>;
using CConfBlockCTI_IAX_T = CTabConfClassOf<4158>;
using CConfBlockCTI_SIP_T = CTabConfClassOf<4159>;
using CConfBlockCTI_SMS_IN = CTabConfClassOf<4160>;
using CConfBlockCTI_SMS_OUT = CTabConfClassOf<4161>;
using CConfBlockCTI_VR = CTabConfClassOf<4162>;
using CConfBlockOPC_REM = CTabConfClassOf<4163>;
using CConfBlockLCS_GROUP = CTabConfClassOf<4164>;
using CConfBlockALARM_RULE = CTabConfClassOf<4171>;
using CConfBlockLDAP_RIGHTS_AB = CTabConfClassOf<4172>;
using CConfBlockLDAP_RIGHTS_UR = CTabConfClassOf<4174>;
using CConfBlockLDAP_ACC = CTabConfClassOf<4175>;
using CConfBlockLDAP_REF = CTabConfClassOf<4176>;
using CConfBlockTRFA_IP_TRAP = CTabConfClassOf<4173>;
using CConfBlockTRFA_CTI_TRAP = CTabConfClassOf<4184>;
using CConfBlockVS_ALM = CTabConfClassOf<4178>;
using CConfBlockIPBAN = CTabConfClassOf<4179>;
using CConfBlockNPV_LINK = CTabConfClassOf<4180>;
using CConfBlockCTI_VO = CTabConfClassOf<4181>;
using CConfBlockSCRIPT_T = CTabConfClassOf<4183>;
using CConfBlockRIO_T = CTabConfClassOf<4185>;
using CConfBlockRVS_T = CTabConfClassOf<4186>;
using CConfBlockIPMON_T = CTabConfClassOf<4187>;
using CConfBlockALERT = CTabConfClassOf<4188>;
