// Code-to-text tables of protocol causes, error codes and states, and the I/O
// line count table of the I/O device kinds.
//
// Lookups never fail: a code a table lacks gives the lookup's default text.
// Byte lookups take the low byte of the code.
#pragma once

#include <cstdint>

// X.25 causes of a packet kind (1 clearing, 2 resetting, 3 restarting).
// X25CauseText: the short name, null when the row has none, "N/A" for an
// unknown code or kind; X25CauseDescription: "Description not available".
const char* X25CauseText(uint32_t code, uint32_t kind);
const char* X25CauseDescription(uint32_t code, uint32_t kind);
// X.25 diagnostics, in the table chosen by the cause (240, 241, any other).
const char* X25DiagShortName(uint32_t cause, uint32_t diagnostic);  // null / "N/A"
const char* X25DiagText(uint32_t cause, uint32_t diagnostic);

// ISDN cause locations.
bool LogIsCauseLocation(uint32_t code);
const char* LogCauseLocationName(uint32_t code);  // "N/A" when absent
const char* LogCauseLocationText(uint32_t code);  // "Description not available"
// The code of a Q.850 location given by short name or description; 1 when
// found, 0 when not.
int LogCauseLocationFromName(const char* text, uint8_t* code);

// ISDN causes: location 255 selects the switch's own reasons, any other the
// Q.850 causes.
const char* Q850CauseText(uint32_t location, uint32_t cause);
bool Q850IsCause(uint32_t location, uint32_t cause);

// Full 16-bit codes.
const char* SmsErrorText(uint32_t code);     // "UNKNOWN"
const char* SipResponseText(uint32_t code);  // "N/A"

const char* SmsResultText(uint32_t code);    // "Unknown"
const char* SLinkCauseText(uint32_t code);   // "NA"
const char* CtiCallTypeText(uint32_t code);  // "Err"

// States of the DIAG events of the debug log.
const char* DiagTextLayer2(uint32_t code);
const char* DiagTextLayer3(uint32_t code);
const char* DiagTextL1State(uint32_t code);
const char* DiagTextSignal(uint32_t code);
const char* DiagTextPLink(uint32_t code);
const char* DiagTextSLink(uint32_t code);
const char* DiagTextAtn(uint32_t code);
const char* DiagTextState267(uint32_t code);
const char* DiagTextPpp(uint32_t code);
const char* DiagTextPppLink(uint32_t code);
const char* DiagTextState276(uint32_t code);
const char* DiagTextIsdnL1(uint32_t code);
const char* DiagTextSapi(uint32_t code);
const char* DiagTextPots(uint32_t code);
const char* DiagTextVpots(uint32_t code);
const char* DiagTextIpsec(uint32_t code);
const char* DiagTextIke(uint32_t code);
const char* DiagTextState291(uint32_t code);
const char* DiagTextState292(uint32_t code);
const char* DiagTextState293(uint32_t code);
const char* DiagTextState294(uint32_t code);
const char* DiagTextCellular(uint32_t code);
const char* DiagTextIpState(uint32_t code);
const char* DiagTextIpLink(uint32_t code);
const char* DiagTextPing(uint32_t code);
const char* DiagTextTunnel(uint32_t code);
const char* DiagTextPath(uint32_t code);
const char* DiagTextState297(uint32_t code);
const char* DiagTextState299(uint32_t code);
const char* DiagTextState311(uint32_t code);
const char* DiagTextUsb297(uint32_t code);
const char* DiagTextUsb299(uint32_t code);
const char* DiagTextUsb311(uint32_t code);
const char* DiagTextUsb309(uint32_t code);
const char* DiagTextState298(uint32_t code);
const char* DiagTextUsb298(uint32_t code);
const char* DiagTextPower(uint32_t code);
const char* DiagTextBattery(uint32_t code);
const char* DiagTextPort308(uint32_t code);
const char* DiagTextBChannel308(uint32_t code);
const char* DiagTextState312(uint32_t code);
const char* DiagTextState313(uint32_t code);
const char* DiagTextVrrp(uint32_t code);
const char* DiagTextColl(uint32_t code);
const char* DiagTextCdr(uint32_t code);
const char* DiagTextDisk(uint32_t code);

// One I/O device kind: the line counts of the four line groups of an I/O
// device record, and the fixed measurement, null when none.
struct cIoKindRow {
    uint8_t kind;
    uint8_t count1;
    uint8_t count2;
    uint8_t count3;
    uint8_t count4;
    const char* description;
};

inline constexpr uint32_t kIoKindCount = 17;
const cIoKindRow* IoKindRow(uint32_t kind);  // null for kind 17 or above
uint32_t IoKindCount1(uint32_t kind);        // 0 for kind 17 or above
uint32_t IoKindCount2(uint32_t kind);
uint32_t IoKindCount3(uint32_t kind);
uint32_t IoKindCount4(uint32_t kind);
