// Common header of the appliance's files and its variants.
//
// Packed records of printable text and little-endian binary fields, filled in
// place in a caller's buffer and written or read as raw bytes. Numbers in the
// text part are fixed-width zero-filled decimal digits without terminator.
// Init does not seal a header: the writer fills the fields and calls the
// type's SetFcs last. Readers test the tag (and the FCS where there is one),
// never the format code.
#pragma once

#include <cstddef>
#include <cstdint>

// Format codes (row index of the format-code table).
inline constexpr int kHdrFormatGeneric = 0;
inline constexpr int kHdrFormatTyped = 1;
inline constexpr int kHdrFormatCfg = 3;
inline constexpr int kHdrFormatSysLog = 4;
inline constexpr int kHdrFormatPkg = 5;
inline constexpr int kHdrFormatDhcpBind = 6;
inline constexpr int kHdrFormatIke = 7;
inline constexpr int kHdrFormatUsrLog = 9;
inline constexpr int kHdrFormatVsStorage = 12;

// File kinds (row index of the file-kind table, 0..79).
inline constexpr int kHdrKindGeneric = 0;
inline constexpr int kHdrKindCfg = 1;
inline constexpr int kHdrKindTrace = 2;
inline constexpr int kHdrKindDbgLog = 7;
inline constexpr int kHdrKindSysLog = 8;
inline constexpr int kHdrKindPkg = 9;
inline constexpr int kHdrKindDhcpBind = 10;
inline constexpr int kHdrKindIke = 18;
inline constexpr int kHdrKindUsrLog = 29;
inline constexpr int kHdrKindLcs = 30;
inline constexpr int kHdrKindAddrBook = 35;
inline constexpr int kHdrKindIoLog = 72;
inline constexpr int kHdrKindVsStorage = 75;
inline constexpr int kHdrKindCount = 80;

inline constexpr uint8_t kHdrEof = 0x1A;

// Copies the two characters of a format code to header bytes 0..1.
void HdrPutFormatCode(void* header, int code);
// Writes value as exactly width zero-filled digits; a value that needs more
// digits keeps its leading width digits.
void HdrPutDigits(char* field, uint32_t width, uint32_t value);
// Reads a fixed field of width digits as "%0<width>u" does: up to width
// digits, stopping at the first other character, into the whole value
// (never cut to 32 bits); returns the count of digits read, width when the
// field is all digits.
inline constexpr uint32_t kHdrMaxDigits = 19;
uint32_t HdrReadDigits(const char* field, uint32_t width, uint64_t* value);
// The value HdrReadDigits reads: 0 for a field that begins with no digit.
uint64_t HdrReadNumber(const char* field, uint32_t width);
void HdrClearGeneric(void* buffer);   // 66 bytes
void HdrClearLogHeader(void* buffer); // 89 bytes
// Reads the "%05u" major at 10 and the "%03u" minor at 16 of any header,
// whole: a damaged 99999 stays 99999.
void HdrParseVersion(const void* header, uint32_t* major, uint32_t* minor);

#pragma pack(push, 1)

struct cFileHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char revision[2];
    char blank4;
    char description[30];
    uint8_t eof;
    uint32_t fileLength;
    uint32_t dataLength; // bytes covered by the data FCS
    uint16_t dataFcs;
    uint16_t headerFcs;

    void InitGeneric();
    // Typed by a file kind; an unknown kind gives the generic header.
    void InitKind(int kind);
    uint16_t SetFcs();
    bool IsFcsGood() const;
    bool IsKind(int kind) const;
    // IsKind and both version fields equal (kinds 30, 35 and 72).
    bool HasKindVersion(int kind, uint16_t major, uint16_t minor) const;
    void SetVersion(uint32_t major, uint32_t minor);
    void SetRevision(uint32_t revision);
    void GetVersion(uint32_t* major, uint32_t* minor) const;
    uint16_t GetRevision() const;
    // Copies at most the 30 bytes of the field.
    void SetDescription(const char* text, uint32_t length);
    uint32_t GetTag(char* buffer, uint32_t size) const;
    uint32_t GetDescription(char* buffer, uint32_t size) const;
    void SetFileLength(uint32_t v) { fileLength = v; }
    void AddFileLength(uint32_t v) { fileLength += v; }
    void SetDataLength(uint32_t v) { dataLength = v; }
    void AddDataLength(uint32_t v) { dataLength += v; }
    void SetDataFcs(uint16_t v) { dataFcs = v; }
    uint32_t GetFileLength() const { return fileLength; }
    uint32_t GetDataLength() const { return dataLength; }
    uint16_t GetDataFcs() const { return dataFcs; }
    // "%010lu" at 20: the file size field of a system log header, whole.
    uint64_t GetDecimalField20() const;

private:
    void InitAs(int format, int kind);
};
static_assert(sizeof(cFileHeader) == 66);
static_assert(offsetof(cFileHeader, description) == 23 && offsetof(cFileHeader, eof) == 53);
static_assert(offsetof(cFileHeader, fileLength) == 54 && offsetof(cFileHeader, headerFcs) == 64);

struct cDbgLogHeader : cFileHeader {
    void Init();
    bool IsValid() const;
    bool HasVersion(uint16_t major, uint16_t minor) const;
    bool HasRevision(uint16_t revision) const;
};
static_assert(sizeof(cDbgLogHeader) == 66);

// Header record of a trace file; its fields belong to the trace reader.
struct cTrcRecord {
    uint8_t data[1238];
    uint16_t fcs; // trailing FCS over data

    uint16_t SetFcs();
    bool IsFcsGood() const;
};
static_assert(sizeof(cTrcRecord) == 1240);

struct cTrcFileHeader {
    cFileHeader header;
    cTrcRecord record;

    void Init();
    bool IsTrace() const;
    bool HasVersion(uint16_t major, uint16_t minor) const;
    bool HasRevision(uint16_t revision) const;
};
static_assert(sizeof(cTrcFileHeader) == 1306);

struct cTrcTrailer {
    uint8_t data[14];
    uint16_t fcs; // trailing FCS over data

    void Clear();
    uint16_t SetFcs();
    bool IsFcsGood() const;
};
static_assert(sizeof(cTrcTrailer) == 16);

struct cCfgFileHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char revision[2];
    char blank4;
    char description[30];
    uint8_t eof;
    uint8_t state;
    uint32_t fileLength;
    uint32_t bodyLength; // section 1
    uint16_t bodyFcs;
    uint16_t flags;
    uint16_t bodyChunks;
    uint16_t headerFcs;

    void Init();
    void Clear();
    uint16_t SetFcs();
    bool IsFcsGood() const;
    bool IsValid() const;
    bool HasVersion(uint16_t major, uint16_t minor) const;
    bool HasRevision(uint16_t revision) const;
    void SetVersion(uint32_t major, uint32_t minor);
    void SetRevision(uint32_t revision);
    uint16_t GetRevision() const;
    void SetState(uint8_t v) { state = v; }
    uint8_t GetState() const { return state; }
    void SetFileLength(uint32_t v) { fileLength = v; }
    uint32_t GetFileLength() const { return fileLength; }
    void SetFlags(uint16_t v) { flags = v; }
    void SetBodyLength(uint32_t v) { bodyLength = v; }
    uint32_t GetBodyLength() const { return bodyLength; }
    void SetBodyFcs(uint16_t v) { bodyFcs = v; }
    uint16_t GetBodyFcs() const { return bodyFcs; }
    void SetBodyChunkCount(uint16_t v) { bodyChunks = v; }
};
static_assert(sizeof(cCfgFileHeader) == 71);
static_assert(offsetof(cCfgFileHeader, state) == 54 && offsetof(cCfgFileHeader, bodyFcs) == 63);
static_assert(offsetof(cCfgFileHeader, bodyChunks) == 67 && offsetof(cCfgFileHeader, headerFcs) == 69);

// System log header: text only, no FCS. The numeric fields are written by the
// log's owner and left as zero bytes by Init.
struct cSysLogHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char fileSize[10];
    char blank4;
    char dataSize[10];
    char blank5;
    char wrapped[2];
    char blank6;
    char writePos[10];
    char crlf1[2];
    char description[30];
    char crlf2[2];

    void Init();
    bool IsSysLog() const;
    bool HasKindTag(int kind) const;
    bool HasVersion(uint16_t major, uint16_t minor) const;
};
static_assert(sizeof(cSysLogHeader) == 89);
static_assert(offsetof(cSysLogHeader, writePos) == 45 && offsetof(cSysLogHeader, description) == 57);

struct cUsrLogHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char field20[10];
    char blank4;
    char field31[10];
    char blank5;
    char field42[10];
    char blank6;
    char field53[2];
    char blank7;
    char field56[10];
    char crlf1[2];
    char description[30];
    char crlf2[2];

    void Init();
    bool IsUsrLog() const;
    bool HasKindTag(int kind) const;
    bool HasVersion(uint16_t major, uint16_t minor) const;
};
static_assert(sizeof(cUsrLogHeader) == 100);
static_assert(offsetof(cUsrLogHeader, crlf1) == 66 && offsetof(cUsrLogHeader, description) == 68);

struct cPkgFileHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char version1[5];
    char dot1;
    char version2[5];
    char dot2;
    char version3[5];
    char blank3;
    char revision[2];
    char blank4;
    char description[30];
    uint8_t eof;
    uint32_t fileLength;
    uint32_t dataLength;
    uint16_t dataFcs;
    uint16_t headerFcs;

    void Init();
    void SetVersion(uint32_t first, uint32_t second, uint32_t third);
    void SetRevision(uint32_t revision);
    uint16_t SetFcs();
    bool IsFcsGood() const;
    bool IsValid() const;
};
static_assert(sizeof(cPkgFileHeader) == 74);
static_assert(offsetof(cPkgFileHeader, description) == 31 && offsetof(cPkgFileHeader, fileLength) == 62);

struct cPkgBlockHeader {
    uint32_t blockLength; // header included
    uint16_t type;
    char name[81]; // NUL-padded
    uint8_t day;
    uint8_t month;
    uint16_t year;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint32_t dataLength;
    uint16_t dataFcs;
    uint16_t headerFcs;

    void Init();
    void SetType(uint16_t v) { type = v; }
    void SetDate(uint8_t d, uint8_t m, uint16_t y);
    void SetTime(uint8_t h, uint8_t m, uint8_t s);
    uint16_t SetFcs();
    bool IsFcsGood() const;
};
static_assert(sizeof(cPkgBlockHeader) == 102);
static_assert(offsetof(cPkgBlockHeader, day) == 87 && offsetof(cPkgBlockHeader, dataLength) == 94);

// 64-byte header of the DHCP bindings and IKE files.
struct cShortFileHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char revision[2];
    char blank4;
    char description[30];
    uint8_t eof;
    uint32_t value54;
    uint32_t value58;
    uint16_t headerFcs;

    uint16_t SetFcs();
    bool IsFcsGood() const;

protected:
    void InitAs(int format, int kind);
    bool IsValidAs(int kind) const;
};
static_assert(sizeof(cShortFileHeader) == 64);

struct cDhcpBindHeader : cShortFileHeader {
    void Init();
    bool IsValid() const;
};

struct cIkeFileHeader : cShortFileHeader {
    void Init();
    bool IsValid() const;
};
static_assert(sizeof(cDhcpBindHeader) == 64 && sizeof(cIkeFileHeader) == 64);

struct cVsStorageHeader {
    char format[2];
    char blank1;
    char tag[6];
    char blank2;
    char major[5];
    char dot;
    char minor[3];
    char blank3;
    char description[30];
    uint8_t eof;
    uint32_t value51;
    uint32_t value55;
    uint16_t headerFcs;

    void Init();
    void SetVersion(uint32_t major, uint32_t minor);
    void SetDescription(const char* text, uint32_t length);
    void SetValue51(uint32_t v) { value51 = v; }
    void SetValue55(uint32_t v) { value55 = v; }
    uint16_t SetFcs();
    bool IsFcsGood() const;
    bool IsVsStorage() const;
    uint32_t GetTag(char* buffer, uint32_t size) const;
    uint32_t GetDescription(char* buffer, uint32_t size) const;
    void GetVersion(uint32_t* major, uint32_t* minor) const;
};
static_assert(sizeof(cVsStorageHeader) == 61);
static_assert(offsetof(cVsStorageHeader, eof) == 50 && offsetof(cVsStorageHeader, headerFcs) == 59);

#pragma pack(pop)
