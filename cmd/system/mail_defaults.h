// Mail settings that may defer to the system-wide defaults, written as the
// displays show them: SYS or AUTO followed by the value they stand for.
#pragma once

#include <cstdint>

#include "common/values/small_values.h"

class cTextStream;

// Owners whose "system" and "automatic" values are meant.
inline constexpr int kMailOwnerGeneral = 1;
inline constexpr int kMailOwnerCtiSys = 174;
inline constexpr int kMailOwnerAlarm = 212;
inline constexpr int kMailOwnerIpBan = 4179;
inline constexpr int kMailOwnerAlert = 4188;

// The text of a sender selector into out: 0, 17 without room, 15 for a mode
// the owner does not have, or the error of the owner's address function.
int SysCmdFormatMailFrom(int owner, int paramId, const cMailAddrSel* value, char* out, int outSize);
// The sender's text wrapped at 79 columns, further lines indented; nothing
// appended on an error.
int SysCmdAppendMailFrom(int owner, int paramId, const cMailAddrSel* value, cTextStream& stream, int indent,
                         char* scratch, int scratchSize);
// A recipients value; "SYS" with the system recipients in parentheses.
int SysCmdFormatMailTo(const char* text, char* out, int outSize);
int SysCmdAppendMailTo(const char* text, cTextStream& stream, int indent, char* scratch, int scratchSize);
// A recipient-list reference: "#", "SYS (...)" or the list's name.
int SysCmdAppendMailToList(uint8_t listRef, cTextStream& stream, char* scratch, int scratchSize, bool quoted);
// The owner's name of a mail body kind; SYS with the system kind.
int SysCmdAppendMailBody(int owner, uint8_t kind, cTextStream& stream);

// Sender addresses and body-kind names of the owners of mail settings.
int CtiSysResolveMailFrom(const cMailAddrSel* value, char* buffer, uint32_t size);
int AlarmSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);
int AlertSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);
int IpBanGetSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);
const char* AlarmMailBodyName(uint8_t kind);
const char* AlertMailBodyText(uint8_t kind);
const char* IpBanMailBodyName(uint8_t kind);
