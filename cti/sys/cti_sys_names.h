// The value tables of the switch-wide settings: code, short and long name.
#pragma once

#include <cstdint>

struct cCtiSysName {
    uint8_t code;
    const char* shortName;  // null ends a table
    const char* longName;
};

extern const cCtiSysName kCtiSysRoutingNames[];
extern const cCtiSysName kCtiSysLawNames[];
extern const cCtiSysName kCtiSysNoYesSysNames[];
extern const cCtiSysName kCtiSysCoderSetNames[];
extern const cCtiSysName kCtiSysDtmfNames[];
extern const cCtiSysName kCtiSysToneSetNames[];
extern const cCtiSysName kCtiSysCnmNames[];
extern const cCtiSysName kCtiSysAddrBookSourceNames[];
extern const cCtiSysName kCtiSysTranscodingNames[];
extern const cCtiSysName kCtiSysDateTimeNames[];
extern const cCtiSysName kCtiSysMohSourceNames[];
extern const cCtiSysName kCtiSysNlpModeNames[];
// The switch-wide CLIP standard: ETSI only (the ports' own CLIP-STD names
// NO and SYS instead).
extern const cCtiSysName kCtiSysClipStdNames[];
extern const cCtiSysName kCtiSysClkNames[];
extern const cCtiSysName kCtiSysSectionNames[];

// Either name, without regard to case.
bool CtiSysParseName(const cCtiSysName* table, const char* text, uint8_t* code);
// The short or the long name; "Unknown" for a code without a row.
const char* CtiSysShortName(const cCtiSysName* table, uint32_t code);
const char* CtiSysLongName(const cCtiSysName* table, uint32_t code);

// CtiSysSection codes; 15 is the POTS/VPOTS rows of the help.
enum : uint8_t {
    kCtiSecRouter = 1, kCtiSecLcs, kCtiSecCallTry, kCtiSecAddrBook, kCtiSecEec, kCtiSecAudio, kCtiSecPots,
    kCtiSecCell, kCtiSecIsdn, kCtiSecTones, kCtiSecClock, kCtiSecDsp, kCtiSecSwac, kCtiSecVpots, kCtiSecPotsVpots
};
// The section code of a keyword; 0 when the text names none.
uint8_t CtiSysSectionCode(const char* text);
