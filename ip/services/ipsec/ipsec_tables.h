// IPsec: the IpSec port block (142), the security policy table (4118) and the
// manual security association table (4119), with the keyword tables that the
// IKE tables share. Results are store codes.
#pragma once

#include <cstdint>

#include "common/text/keyword_table.h"
#include "confdb/tables/rows_ip.h"

struct CPortRecordIPSEC;
class cTextStream;

inline constexpr uint16_t kIpsecPolicyTable = 4118;
inline constexpr uint16_t kIpsecSaTable = 4119;
inline constexpr uint32_t kIpsecPolicyRows = 256;
inline constexpr uint32_t kIpsecSaRows = 1200;
inline constexpr uint16_t kIpsecBundleNone = 0xFFFF;
inline constexpr uint32_t kIpsecAuthKeyMax = 20;
inline constexpr uint32_t kIpsecEncKeyMax = 32;

// Columns of the policy table.
enum : uint16_t {
    kIpsecPolUsed = 1,
    kIpsecPolName = 2,
    kIpsecPolDir = 3,
    kIpsecPolRule = 4,
    kIpsecPolNetSrc = 5,
    kIpsecPolNetDst = 6,
    kIpsecPolPortSrc = 7,
    kIpsecPolPortDst = 8,
    kIpsecPolBundle = 9,
};

// Columns of the association table.
enum : uint16_t {
    kIpsecSaUsed = 1,
    kIpsecSaName = 2,
    kIpsecSaProt = 3,
    kIpsecSaSpi = 4,
    kIpsecSaSrcIp = 5,
    kIpsecSaDstIp = 6,
    kIpsecSaAuth = 7,
    kIpsecSaCipher = 8,
    kIpsecSaAuthKey = 9,
    kIpsecSaEncKey = 10,
    kIpsecSaTunnel = 11,
    kIpsecSaBundle = 12,
    kIpsecSaUnnamed = 13,
    kIpsecSaSide = 14,
};

// A keyword table of the module: its rows and the highest code of its range.
struct cIpsecCodeTable {
    const cCodeTableRow* rows;
    uint32_t count;
    uint8_t last;
};

extern const cIpsecCodeTable kIpsecModeTable;
extern const cIpsecCodeTable kIpsecEcnTable;
extern const cIpsecCodeTable kIpsecDfTable;
extern const cIpsecCodeTable kIpsecDirTable;
extern const cIpsecCodeTable kIpsecRuleTable;
extern const cIpsecCodeTable kIpsecProtTable;
extern const cIpsecCodeTable kIpsecAuthTable;
extern const cIpsecCodeTable kIpsecCipherTable;
extern const cIpsecCodeTable kIpsecSideTable;

// Range test, code to text ("UNKNOWN" outside the table) and text to code
// (descriptions and short names, without regard to case; 14 when none).
bool IpsecCodeInRange(const cIpsecCodeTable& table, uint32_t code);
const char* IpsecCodeText(const cIpsecCodeTable& table, uint32_t code);
int IpsecCodeFromText(const cIpsecCodeTable& table, const char* text, uint8_t* code);

void IpsecRecordInit(CPortRecordIPSEC& record);
int IpsecCheckParam(uint32_t instance, uint16_t id, const void* data, uint32_t length);

void IpsecPolicyRowInit(cIpSecPolicy& row);
int IpsecPolicyCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length);
void IpsecSaRowInit(cIpSecAssoc& row);
// The association check; it clears a stored key that no longer fits a new
// AUTH or CIPHER.
int IpsecSaCheckField(uint32_t row, uint16_t column, const void* data, uint32_t length);

uint32_t IpsecSaAuthKeyLen(uint32_t auth);
uint32_t IpsecSaCipherKeyLen(uint32_t cipher);
// Stores a key (column 9 or 10) in its complemented form.
int IpsecSaSetKey(uint32_t row, uint16_t column, const char* text, uint32_t length);
// Reads a key back into clear text; nothing of this program displays it.
int IpsecSaGetKey(uint32_t row, uint16_t column, char* buffer, uint32_t size);
// The first present association of a bundle.
bool IpsecSaFindBundle(uint16_t bundle, uint32_t* row);

// The network check of a policy network: 0, 14, 15 or 18.
int IpsecCheckNetwork(uint32_t address, uint32_t mask);

void IpsecRegisterTableHooks();

// Display forms of the policy and association rows; each returns the
// stream's length. Keys show only as a row of '*' when stored.
uint32_t IpsecPolicyAppendHeader(cTextStream& stream);
uint32_t IpsecPolicyAppendRow(uint32_t index, const cIpSecPolicy& row, cTextStream& stream, char* scratch,
                              uint32_t size);
uint32_t IpsecPolicyAppendList(uint32_t index, const cIpSecPolicy& row, cTextStream& stream);
uint32_t IpsecSaAppendHeader(cTextStream& stream);
uint32_t IpsecSaAppendRow(uint32_t index, const cIpSecAssoc& row, cTextStream& stream);
uint32_t IpsecSaAppendList(uint32_t index, const cIpSecAssoc& row, cTextStream& stream);
