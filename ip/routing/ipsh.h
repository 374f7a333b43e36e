// IP shaping: the IpSh port block (216), the flow table (4116, ordered by
// priority) and the rule table (4117, rule ids 1..32), with their codecs.
#pragma once

#include <cstdint>

struct CliParamDesc;

inline constexpr uint16_t kIpShBlock = 216;
inline constexpr uint16_t kIpShFlowTable = 4116;
inline constexpr uint16_t kIpShRuleTable = 4117;
inline constexpr uint32_t kIpShFlowRows = 255;
inline constexpr uint32_t kIpShRuleRows = 33;
inline constexpr uint32_t kIpShLastRule = 32;

// Registers the class hooks of both tables; run before the tables are built.
void IpShRegisterTableHooks();

// The ordered flow operations; 10 without the table.
int IpShFlowInsert(uint32_t position);
int IpShFlowRemove(uint32_t position);
int IpShFlowMove(uint32_t from, uint32_t to);

// A rule put in use with its defaults, or freed; 10 without the table, 12
// for an id outside 1..32, 327 while a flow refers to it (its priority
// written out).
int IpShRuleCreate(uint32_t id);
int IpShRuleDelete(uint32_t id, uint32_t* flowPriority);
// The first used flow whose RULE is the id.
bool IpShFindFlowUsingRule(uint32_t id, uint32_t* priority);

// Codecs: parsers give 0 and the code, 14 for other text.
int IpShParseExceedMode(const char* text, uint8_t* code);
const char* IpShFormatExceedMode(uint32_t code);
int IpShParseDirection(const char* text, uint8_t* code);
const char* IpShDirectionName(uint32_t code);
int IpShParseCheckPoint(const char* text, uint8_t* code);
const char* IpShCheckPointName(uint32_t code);
int IpShParseRuleType(const char* text, uint8_t* code);
const char* IpShRuleTypeName(uint32_t code);
int IpShParseFlowRule(const char* text, uint8_t* code);
// The name of 0, 254 or 255, else the number, in the caller's buffer.
const char* IpShFormatFlowRule(uint32_t code, char* buffer, uint32_t size);
bool IpShIsValidExceedMode(uint32_t code);
bool IpShIsValidDirection(uint32_t code);
bool IpShIsValidCheckPoint(uint32_t code);
bool IpShIsValidRuleType(uint32_t code);
bool IpShIsValidFlowRule(uint32_t code);

// The parameter rows of A and S IPSH FLOW.
extern const CliParamDesc CliIpShFlowParamTable[];
