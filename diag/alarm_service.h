// What the store and the other subsystems use of the Alarm resource and the
// alarm rules.
#pragma once

#include <cstdint>

#include "cli/tree/res_param_tables.h"

struct CPortRecordALARM;
struct cMailAddrSel;

// The value check of a parameter of the Alarm record: 0 or a store code; a
// stored recipient list moves its reference.
int AlarmResCheckParam(CPortRecordALARM& rec, uint16_t paramId, const void* data, uint32_t length);
// The default record (everything not named stays as it is).
void AlarmResDefaults(CPortRecordALARM& rec);
// Moves a TXT recipient-list reference from oldId to newId (0 none, 254 SYS):
// the new one is taken first; nothing changes on an error.
int AlarmListRefSwap(uint8_t oldId, uint8_t newId);

// The sender an AUTO or SYS sender stands for.
int AlarmSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);

// Mail body kinds: 0 STANDARD, 1 SMS-LIKE, 255 SYS; 14 for an unknown text.
int AlarmMailBodyParse(const char* text, uint8_t* value);
const char* AlarmMailBodyName(uint8_t kind);
bool AlarmMailBodyIsValid(uint32_t kind);
// SMS sender texts: 0 CP-PI, 1 SYSNAME, 2 R-ID; "NA" for an unknown code.
int AlarmSmsSenderParse(const char* text, uint8_t* value);
const char* AlarmSmsSenderName(uint8_t code);
bool AlarmSmsSenderIsValid(uint32_t code);

struct cAlarmRule;
// Table 4171, the alarm rules: 50 rows by identifier.
inline constexpr uint32_t kAlarmRuleTable = 4171;
void AlarmRuleRowDefaults(cAlarmRule& rule);
void AlarmRegisterTableHooks();
// Adds (12 beyond 49, 60 in use) or removes (59 not in use) a rule; 10 without
// the table.
int AlarmRuleAdd(uint32_t row);
int AlarmRuleRemove(uint32_t row);
// TRIGGER codes 0..10: read by short name or description, written with the
// description ("UNKNOWN" for an unknown code).
bool AlarmTriggerIsValid(uint32_t code);
int AlarmTriggerParse(const char* text, uint8_t* value);
const char* AlarmTriggerName(uint8_t code);
// ACTION bits: pieces joined by commas, by letter or keyword; 16 for an empty
// or too long text, 14 for an unknown piece. "NONE" for no bit.
bool AlarmActionIsValid(uint32_t value);
int AlarmActionParse(const char* text, uint16_t* value);
char* AlarmActionText(uint16_t value, char* buffer, uint32_t size);
