// The control port (port type 176): its login modes, the default X.29
// messages of its two modes and the mail-safe form of its command prompt.
#pragma once

#include <cstdint>

#include "confdb/ports/cp_port_record.h"

inline constexpr uint16_t kCpPortType = 176;
inline constexpr uint16_t kCpResourceType = 545;
inline constexpr uint16_t kCpResourceNumber = 1;

// Login modes of parameter 13.
enum : uint8_t {
    kCpLoginLegacy = 0,
    kCpLoginUsers = 1,
    kCpLoginRadius = 2,
    kCpLoginUsersRadius = 3,
};

// Whether parameter 11 (12) of the record holds exactly the default message;
// false for a null record.
bool PortCpIsX29ADefault(const CPortRecordCP* record);
bool PortCpIsX29BDefault(const CPortRecordCP* record);
// Write the default message (length byte and bytes) into a 65-byte field;
// false for a null field.
bool PortCpSetX29ADefault(uint8_t* field);
bool PortCpSetX29BDefault(uint8_t* field);

bool PortCpLoginModeIsValid(uint32_t value);
// 0 with the code whose short name or description equals the text; 14 when
// none does.
int PortCpLoginModeParse(const char* text, uint8_t* code);
// The description of a login mode; "UNKNOWN" for any other value.
const char* PortCpLoginModeName(uint32_t code);

// The command prompt of the first Cp port in a form usable as either part of
// a mail address, NUL-terminated: 17 without a buffer or for a size of 17 or
// less, 51 without a Cp port, the read error of the prompt, else 0.
int PortGetMailSafeSystemName(char* buffer, uint32_t size);
