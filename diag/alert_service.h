// What the store, the commands and the other subsystems use of the alert
// table (4188): row 0 holds the defaults, rows 1..255 the alerts.
#pragma once

#include <cstdint>

struct CliParamDesc;

struct cAlertRecord;
struct cIoLineSel;
struct cResPortRef;

inline constexpr uint16_t kAlertTable = 4188;
inline constexpr uint32_t kAlertRows = 256;

void AlertRegisterTableHooks();
// The row images of the defaults row and of a new alert.
void AlertRowDefaults(cAlertRecord& record, uint32_t row);

// Adds (60 in use) or removes (59 free) an alert of rows 1..255 (else 12); 10
// without the table.
int AlertAddRow(uint32_t row);
int AlertDeleteRow(uint32_t row);
int AlertGetRecord(uint32_t row, cAlertRecord* record);

// The field image of the text form of parameter 2..20 into buffer; length
// in: the buffer's size, out: the field's size.
int AlertParseParam(uint16_t paramId, const char* text, void* buffer, uint32_t* length);
const char* AlertParamKeyword(uint16_t paramId);
uint32_t AlertParamLength(uint16_t paramId);

// Code texts: message type and mail body by long name ("UNKNOWN"), SMS
// sender by short name ("NA").
const char* AlertMessageTypeText(uint8_t code);
const char* AlertSmsFromName(uint8_t code);

// "#" (hash) or "NONE" for none, else the resource name / the line.
const char* AlertResourceText(const cResPortRef& field, char* text, uint32_t size, bool hash);
const char* AlertOutputText(const cIoLineSel& field, char* text, uint32_t size, bool hash);
// Message fields: "#", "DFT" or the text; empty for an unknown kind.
const char* AlertMailMessageText(const uint8_t* field, char* text, uint32_t size);
const char* AlertSmsMessageText(const uint8_t* field, char* text, uint32_t size);
const char* AlertDisaMessageText(const uint8_t* field, char* text, uint32_t size);

struct cMailAddrSel;
// The sender of the alert mails: SYS the system sender, an address its text,
// AUTO "alert@" and the mail-safe system name; 15 for another mode.
int AlertSenderAddress(const cMailAddrSel* value, char* buffer, uint32_t size);
const char* AlertMailBodyText(uint8_t kind);

// The parameter rows of A and S ALERT ID:n.
extern const CliParamDesc CliAlertParamTable[];

// The parameter rows of S ALERT DFT.
extern const CliParamDesc CliAlertDefaultParamTable[];
