/*
 * Builds and checks the fixed-layout headers written at the start of the system's files. The
 * headers set, among other fields, a two-character format code, blank separators, a six-character
 * tag and a 30-byte description taken from the kind table, and decimal version digits; most also
 * set an end marker. Types with SetFcs end in an FCS-16 sealed over the whole struct. Init fills
 * the fields, setters may follow, and SetFcs must come last. Validity means a good FCS plus the
 * expected tag, except in the log and video-storage tag tests, which skip the FCS.
 */
#include "common/filefmt/file_header.h"

#include "common/filefmt/fcs16.h"
#include "common/text/validators.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

// Headers are written and read as raw memory, so multi-byte binary fields land in files
// little-endian. This assert stops a build for a big-endian host.
static_assert(std::endian::native == std::endian::little, "file records are little-endian");

namespace {

struct HdrFormatRow {
    int code;
    char text[3];
};

// The row index equals the code. Codes are written as two upper-case hexadecimal digits, so code
// 10 becomes "0A".
constexpr HdrFormatRow kHdrFormats[] = {
    {0, "00"}, {1, "01"}, {2, "02"}, {3, "03"}, {4, "04"}, {5, "05"}, {6, "06"},
    {7, "07"}, {8, "08"}, {9, "09"}, {10, "0A"}, {11, "0B"}, {12, "0C"},
};

struct HdrKindRow {
    int kind;
    char tag[7];
    char description[31];
};

// The kind equals the row index; descriptions are blank-padded when written.
constexpr HdrKindRow kHdrKinds[kHdrKindCount] = {
    {0, "GNR   ", "Uninitialised ZVK file header "},
    {1, "CFG   ", "Morvek ZVK configuration      "},
    {2, "TRC   ", "Morvek ZVK trace              "},
    {3, "BOOT  ", "Morvek ZVK boot image         "},
    {4, "RUNIMG", "Morvek ZVK run-time image     "},
    {5, "FWCPU ", "Morvek ZVK CPU card firmware  "},
    {6, "FWISDN", "Morvek ZVK ISDN card firmware "},
    {7, "DBGLOG", "Morvek ZVK Debug log          "},
    {8, "SYSLOG", "Morvek ZVK System log         "},
    {9, "ZVKPKG", "Morvek ZVK Package file       "},
    {10, "DHCBND", "Morvek ZVK Dhcp Bindings file "},
    {11, "FWANA ", "Morvek ZVK analog card fw     "},
    {12, "FWDSP ", "Morvek ZVK DSP firmware       "},
    {13, "FWETH ", "Morvek ZVK Ethernet firmware  "},
    {14, "FWDSL ", "Morvek ZVK DSL modem firmware "},
    {15, "FWGSM ", "Morvek ZVK GSM module firmware"},
    {16, "FWUSB ", "Morvek ZVK USB device firmware"},
    {17, "FWIOH ", "Morvek ZVK I/O hub firmware   "},
    {18, "IKE   ", "Morvek ZVK IKE file           "},
    {19, "FWKNX ", "Morvek ZVK KNX module firmware"},
    {20, "FWGPS ", "Morvek ZVK GPS module firmware"},
    {21, "FWUPS ", "Morvek ZVK UPS module firmware"},
    {22, "FWCAM ", "Morvek ZVK camera firmware    "},
    {23, "FWX25 ", "Morvek ZVK X.25 card firmware "},
    {24, "FWSER ", "Morvek ZVK serial card fw     "},
    {25, "FWE1  ", "Morvek ZVK E1 card firmware   "},
    {26, "FWT1  ", "Morvek ZVK T1 card firmware   "},
    {27, "FWVOIP", "Morvek ZVK VoIP module fw     "},
    {28, "FWCRYP", "Morvek ZVK crypto module fw   "},
    {29, "USRLOG", "ZVK User's call log           "},
    {30, "LCS   ", "Last Calling number Service DB"},
    {31, "FWFXS ", "Morvek ZVK FXS card firmware  "},
    {32, "FWFXO ", "Morvek ZVK FXO card firmware  "},
    {33, "FWWLAN", "Morvek ZVK WLAN module fw     "},
    {34, "FWPOE ", "Morvek ZVK PoE switch fw      "},
    {35, "ADDRBK", "Address Book Service DB"},
    {36, "DEVCFG", "Morvek ZVK device config      "},
    {37, "DEVINF", "Morvek ZVK device information "},
    {38, "HWINFO", "Morvek ZVK hardware info      "},
    {39, "LICENS", "Morvek ZVK licence file       "},
    {40, "CERTDB", "Morvek ZVK certificate store  "},
    {41, "KEYDB ", "Morvek ZVK key store          "},
    {42, "USERDB", "Morvek ZVK user database      "},
    {43, "VMAIL ", "Morvek ZVK voice mail store   "},
    {44, "VMIDX ", "Morvek ZVK voice mail index   "},
    {45, "RECORD", "Morvek ZVK call recording     "},
    {46, "RECIDX", "Morvek ZVK recording index    "},
    {47, "ANNOUN", "Morvek ZVK announcement file  "},
    {48, "MOH   ", "Morvek ZVK music on hold file "},
    {49, "CDRLOG", "Morvek ZVK call detail records"},
    {50, "ACCLOG", "Morvek ZVK IP accounting log  "},
    {51, "ALMLOG", "Morvek ZVK alarm log          "},
    {52, "IOREC ", "Morvek ZVK I/O event records  "},
    {53, "SMSDB ", "Morvek ZVK SMS gateway store  "},
    {54, "FAXDB ", "Morvek ZVK fax store          "},
    {55, "DNSDB ", "Morvek ZVK DNS cache          "},
    {56, "ARPDB ", "Morvek ZVK ARP table dump     "},
    {57, "ROUTDB", "Morvek ZVK routing table dump "},
    {58, "NATDB ", "Morvek ZVK NAT table dump     "},
    {59, "OSPFDB", "Morvek ZVK OSPF database      "},
    {60, "RIPDB ", "Morvek ZVK RIP database       "},
    {61, "VRRPDB", "Morvek ZVK VRRP state file    "},
    {62, "SIPREG", "Morvek ZVK SIP registrations  "},
    {63, "IAXREG", "Morvek ZVK IAX registrations  "},
    {64, "DISADB", "Morvek ZVK DISA user store    "},
    {65, "VOFFDB", "Morvek ZVK virtual office DB  "},
    {66, "CFWDDB", "Morvek ZVK call forward DB    "},
    {67, "DNDDB ", "Morvek ZVK do-not-disturb DB  "},
    {68, "HUNTDB", "Morvek ZVK hunt group state   "},
    {69, "WEBDB ", "Morvek ZVK web server store   "},
    {70, "FTPDB ", "Morvek ZVK FTP server store   "},
    {71, "MAILDB", "Morvek ZVK mail server store  "},
    {72, "IOLOG ", "ZVK IOLOG database            "},
    {73, "SNMPDB", "Morvek ZVK SNMP store         "},
    {74, "LDAPDB", "Morvek ZVK LDAP directory     "},
    {75, "VSSTRG", "ZVK VS storage file           "},
    {76, "VSIDX ", "Morvek ZVK VS storage index   "},
    {77, "CAMCFG", "Morvek ZVK camera settings    "},
    {78, "SCRIPT", "Morvek ZVK script file        "},
    {79, "PROVDB", "Morvek ZVK provisioning data  "},
};

// Checks that each row's kind equals its index, that tag[6] is the terminator and that tag[5] is
// not. This way the six bytes PutTag copies never include the literal's terminator.
constexpr bool KindsAreRowIndexes()
{
    for (int i = 0; i < kHdrKindCount; ++i) {
        if (kHdrKinds[i].kind != i || kHdrKinds[i].tag[6] != '\0' || kHdrKinds[i].tag[5] == '\0')
            return false;
    }
    return true;
}
static_assert(KindsAreRowIndexes());

const HdrKindRow* KindRow(int kind)
{
    // Any kind outside 0..kHdrKindCount-1 gives null, which the tag and description helpers treat
    // as no kind.
    return (kind >= 0 && kind < kHdrKindCount) ? &kHdrKinds[kind] : nullptr;
}

void PutPadded(char* field, uint32_t width, const char* text)
{
    // Bounding strnlen by width stops a full-width text from being read past its field. No
    // terminator is written; the rest is filled with blanks, so a 23-character description in 30
    // bytes gets 7 trailing blanks.
    const uint32_t n = static_cast<uint32_t>(strnlen(text, width));
    std::memcpy(field, text, n);
    std::memset(field + n, ' ', width - n);
}

// The kind is one of the table's (a constant, or checked by InitKind); a
// field of no kind is left as it is.
void PutTag(char* field, int kind)
{
    if (const HdrKindRow* row = KindRow(kind))
        std::memcpy(field, row->tag, 6);
}

void PutDescription(char* field, int kind)
{
    if (const HdrKindRow* row = KindRow(kind))
        PutPadded(field, 30, row->description);
}

bool TagIs(const char* field, int kind)
{
    const HdrKindRow* row = KindRow(kind);
    // Compares only the six tag bytes; an unknown kind never matches.
    return row != nullptr && std::memcmp(field, row->tag, 6) == 0;
}

// Major "%05u" at 10 and minor "%03u" at 16 of any header.
void PutVersion(char* major, char* minor, uint32_t majorValue, uint32_t minorValue)
{
    HdrPutDigits(major, 5, majorValue);
    HdrPutDigits(minor, 3, minorValue);
}

bool VersionIs(const void* header, uint16_t major, uint16_t minor)
{
    uint32_t ma = 0, mi = 0;
    HdrParseVersion(header, &ma, &mi);
    return ma == major && mi == minor;
}

uint32_t CopyOut(const char* field, uint32_t width, char* buffer, uint32_t size)
{
    // Copies min(size, width) bytes without adding a terminator, and returns that count. A null
    // buffer gets nothing.
    if (buffer == nullptr)
        return 0;
    const uint32_t n = std::min(size, width);
    std::memcpy(buffer, field, n);
    return n;
}

} // namespace

void HdrPutFormatCode(void* header, int code)
{
    // A code outside the table leaves the header untouched.
    if (header == nullptr || code < 0 || code >= int(std::size(kHdrFormats)))
        return;
    std::memcpy(header, kHdrFormats[code].text, 2);
}

void HdrPutDigits(char* field, uint32_t width, uint32_t value)
{
    if (field == nullptr)
        return;
    // Ten places hold any uint32_t value. Digits are produced least significant first and written
    // back in reverse after the leading zeros. For 42 in width 5, reversed is "24" and zeros is 3,
    // so the field becomes "00042". Exactly width characters are written, with no terminator.
    char reversed[10];
    uint32_t n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const uint32_t zeros = (width > n) ? width - n : 0;
    for (uint32_t i = 0; i < width; ++i)
        field[i] = (i < zeros) ? '0' : reversed[n - 1 - (i - zeros)];
}

uint32_t HdrReadDigits(const char* field, uint32_t width, uint64_t* value)
{
    // Whatever width the caller passes, it is capped at kHdrMaxDigits.
    width = std::min(width, kHdrMaxDigits);
    uint64_t v = 0;
    uint32_t n = 0;
    // Reading stops at the first non-digit, so "12 4" gives 12 and a count of 2. A null field
    // gives a count of 0 and a value of 0.
    if (field != nullptr)
        for (; n < width && ValIsDigit(static_cast<unsigned char>(field[n])); ++n)
            v = v * 10 + uint32_t(field[n] - '0');
    if (value != nullptr)
        *value = v;
    return n;
}

uint64_t HdrReadNumber(const char* field, uint32_t width)
{
    // A field that starts with a non-digit reads as 0, the same as "0"; this result does not tell
    // the two apart.
    uint64_t value = 0;
    HdrReadDigits(field, width, &value);
    return value;
}

void HdrClearGeneric(void* buffer)
{
    if (buffer != nullptr)
        std::memset(buffer, 0, sizeof(cFileHeader));
}

void HdrClearLogHeader(void* buffer)
{
    if (buffer != nullptr)
        std::memset(buffer, 0, sizeof(cSysLogHeader));
}

void HdrParseVersion(const void* header, uint32_t* major, uint32_t* minor)
{
    const auto* p = static_cast<const char*>(header);
    // A null header leaves both outputs as they were. A null output pointer skips just that field.
    if (p == nullptr)
        return;
    // The offsets 10 and 16 are used for every header passed in, so each such struct must keep its
    // major and minor digits there.
    if (major != nullptr)
        *major = static_cast<uint32_t>(HdrReadNumber(p + 10, 5));
    if (minor != nullptr)
        *minor = static_cast<uint32_t>(HdrReadNumber(p + 16, 3));
}

// ---- generic header -------------------------------------------------------

void cFileHeader::InitGeneric()
{
    InitAs(kHdrFormatGeneric, kHdrKindGeneric);
}

void cFileHeader::InitKind(int kind)
{
    // An unknown kind gives a generic header, not one whose tag and description are left as they
    // were.
    if (KindRow(kind) == nullptr)
        InitGeneric();
    else
        InitAs(kHdrFormatTyped, kind);
}

void cFileHeader::InitAs(int formatCode, int kind)
{
    // Unlike the other Init methods, this one does not zero the struct first. Bytes it does not
    // assign keep their earlier contents.
    HdrPutFormatCode(this, formatCode);
    blank1 = blank2 = blank3 = blank4 = ' ';
    dot = '.';
    PutTag(tag, kind);
    PutDescription(description, kind);
    eof = kHdrEof;
    fileLength = dataLength = 0;
    // Both FCS fields are zeroed, so the header is not sealed until SetFcs runs after the last
    // change.
    dataFcs = headerFcs = 0;
    SetVersion(0, 0);
    SetRevision(0);
}

uint16_t cFileHeader::SetFcs()
{
    // Writes the FCS of all the bytes before it into the struct's last two bytes, little-endian,
    // and returns it. Changing any field afterwards needs another call.
    return Fcs16SealRecord(this, sizeof *this);
}

bool cFileHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

bool cFileHeader::IsKind(int kind) const
{
    // A header whose FCS is bad is rejected whatever its tag says.
    return IsFcsGood() && TagIs(tag, kind);
}

bool cFileHeader::HasKindVersion(int kind, uint16_t majorValue, uint16_t minorValue) const
{
    return IsKind(kind) && VersionIs(this, majorValue, minorValue);
}

void cFileHeader::SetVersion(uint32_t majorValue, uint32_t minorValue)
{
    PutVersion(major, minor, majorValue, minorValue);
}

void cFileHeader::SetRevision(uint32_t value)
{
    HdrPutDigits(revision, 2, value);
}

void cFileHeader::GetVersion(uint32_t* majorOut, uint32_t* minorOut) const
{
    HdrParseVersion(this, majorOut, minorOut);
}

uint16_t cFileHeader::GetRevision() const
{
    return static_cast<uint16_t>(HdrReadNumber(revision, 2));
}

void cFileHeader::SetDescription(const char* text, uint32_t length)
{
    // Copies at most the field's width and pads nothing. A shorter text leaves the rest of the
    // field as it was, for example the blanks written by InitAs. A null text changes nothing.
    if (text != nullptr)
        std::memcpy(description, text, std::min<uint32_t>(length, sizeof description));
}

uint32_t cFileHeader::GetTag(char* buffer, uint32_t size) const
{
    // The tag is returned without a terminator, so a 6-byte buffer receives the whole tag.
    return CopyOut(tag, sizeof tag, buffer, size);
}

uint32_t cFileHeader::GetDescription(char* buffer, uint32_t size) const
{
    return CopyOut(description, sizeof description, buffer, size);
}

uint64_t cFileHeader::GetDecimalField20() const
{
    // Reads up to 10 decimal digits starting at byte 20 of the header. It stops at the first
    // non-digit, and sooner if kHdrMaxDigits is lower.
    return HdrReadNumber(reinterpret_cast<const char*>(this) + 20, 10);
}

// ---- debug log and trace --------------------------------------------------

void cDbgLogHeader::Init()
{
    InitKind(kHdrKindDbgLog);
}

bool cDbgLogHeader::IsValid() const
{
    return IsKind(kHdrKindDbgLog);
}

bool cDbgLogHeader::HasVersion(uint16_t majorValue, uint16_t minorValue) const
{
    // The version is compared only after the FCS and tag have passed.
    return IsValid() && VersionIs(this, majorValue, minorValue);
}

bool cDbgLogHeader::HasRevision(uint16_t value) const
{
    return IsValid() && GetRevision() == value;
}

uint16_t cTrcRecord::SetFcs()
{
    // Trace records end in their own FCS, which is sealed and checked apart from the file
    // header's.
    return Fcs16SealRecord(this, sizeof *this);
}

bool cTrcRecord::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

void cTrcFileHeader::Init()
{
    header.InitKind(kHdrKindTrace);
    // The record is zeroed but not sealed; its FCS must be set separately.
    std::memset(&record, 0, sizeof record);
}

bool cTrcFileHeader::IsTrace() const
{
    return header.IsKind(kHdrKindTrace);
}

bool cTrcFileHeader::HasVersion(uint16_t majorValue, uint16_t minorValue) const
{
    return IsTrace() && VersionIs(&header, majorValue, minorValue);
}

bool cTrcFileHeader::HasRevision(uint16_t value) const
{
    return IsTrace() && header.GetRevision() == value;
}

void cTrcTrailer::Clear()
{
    // Every byte becomes zero, the FCS too, so SetFcs must follow before the trailer passes
    // IsFcsGood.
    std::memset(this, 0, sizeof *this);
}

uint16_t cTrcTrailer::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cTrcTrailer::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

// ---- configuration file ---------------------------------------------------

void cCfgFileHeader::Init()
{
    // Zeroing first gives every field not set below a defined value of zero.
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, kHdrFormatCfg);
    blank1 = blank2 = blank3 = blank4 = ' ';
    dot = '.';
    PutTag(tag, kHdrKindCfg);
    PutDescription(description, kHdrKindCfg);
    eof = kHdrEof;
    SetVersion(0, 0);
    // A new configuration header starts at revision 01, where the generic header starts at 00. No
    // FCS is set here.
    SetRevision(1);
}

void cCfgFileHeader::Clear()
{
    std::memset(this, 0, sizeof *this);
}

uint16_t cCfgFileHeader::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cCfgFileHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

bool cCfgFileHeader::IsValid() const
{
    // The same FCS-and-tag rule as cFileHeader::IsKind, tested only against the configuration
    // kind.
    return IsFcsGood() && TagIs(tag, kHdrKindCfg);
}

bool cCfgFileHeader::HasVersion(uint16_t majorValue, uint16_t minorValue) const
{
    return IsValid() && VersionIs(this, majorValue, minorValue);
}

bool cCfgFileHeader::HasRevision(uint16_t value) const
{
    return IsValid() && GetRevision() == value;
}

void cCfgFileHeader::SetVersion(uint32_t majorValue, uint32_t minorValue)
{
    PutVersion(major, minor, majorValue, minorValue);
}

void cCfgFileHeader::SetRevision(uint32_t value)
{
    HdrPutDigits(revision, 2, value);
}

uint16_t cCfgFileHeader::GetRevision() const
{
    return static_cast<uint16_t>(HdrReadNumber(revision, 2));
}

// ---- system and user logs -------------------------------------------------

void cSysLogHeader::Init()
{
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, kHdrFormatSysLog);
    blank1 = blank2 = blank3 = blank4 = blank5 = blank6 = ' ';
    dot = '.';
    PutTag(tag, kHdrKindSysLog);
    // CR LF pairs end the tag line and the description line, so the header reads as text lines.
    // This header gets no end marker, and no FCS is set.
    std::memcpy(crlf1, "\r\n", 2);
    PutDescription(description, kHdrKindSysLog);
    std::memcpy(crlf2, "\r\n", 2);
    PutVersion(major, minor, 0, 0);
}

bool cSysLogHeader::IsSysLog() const
{
    // Checks the tag only; no FCS is tested for this header.
    return TagIs(tag, kHdrKindSysLog);
}

bool cSysLogHeader::HasKindTag(int kind) const
{
    // Accepts the tag of any kind in the table, not only the system-log kind.
    return TagIs(tag, kind);
}

bool cSysLogHeader::HasVersion(uint16_t majorValue, uint16_t minorValue) const
{
    return IsSysLog() && VersionIs(this, majorValue, minorValue);
}

void cUsrLogHeader::Init()
{
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, kHdrFormatUsrLog);
    // Seven blank separators here, against six in the system-log header, so the two layouts differ
    // even though they are filled the same way.
    blank1 = blank2 = blank3 = blank4 = blank5 = blank6 = blank7 = ' ';
    dot = '.';
    PutTag(tag, kHdrKindUsrLog);
    std::memcpy(crlf1, "\r\n", 2);
    PutDescription(description, kHdrKindUsrLog);
    std::memcpy(crlf2, "\r\n", 2);
    PutVersion(major, minor, 0, 0);
}

bool cUsrLogHeader::IsUsrLog() const
{
    return TagIs(tag, kHdrKindUsrLog);
}

bool cUsrLogHeader::HasKindTag(int kind) const
{
    return TagIs(tag, kind);
}

bool cUsrLogHeader::HasVersion(uint16_t majorValue, uint16_t minorValue) const
{
    return IsUsrLog() && VersionIs(this, majorValue, minorValue);
}

// ---- package file ---------------------------------------------------------

void cPkgFileHeader::Init()
{
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, kHdrFormatPkg);
    blank1 = blank2 = blank3 = blank4 = ' ';
    dot1 = dot2 = '.';
    PutTag(tag, kHdrKindPkg);
    PutDescription(description, kHdrKindPkg);
    eof = kHdrEof;
    // Three five-digit version fields, separated by the two dots.
    SetVersion(0, 0, 0);
    SetRevision(0);
}

// Each part is written as five zero-padded digits, so 7 becomes "00007".
void cPkgFileHeader::SetVersion(uint32_t first, uint32_t second, uint32_t third)
{
    HdrPutDigits(version1, 5, first);
    HdrPutDigits(version2, 5, second);
    HdrPutDigits(version3, 5, third);
}

void cPkgFileHeader::SetRevision(uint32_t value)
{
    HdrPutDigits(revision, 2, value);
}

uint16_t cPkgFileHeader::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cPkgFileHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

bool cPkgFileHeader::IsValid() const
{
    return IsFcsGood() && TagIs(tag, kHdrKindPkg);
}

void cPkgBlockHeader::Init()
{
    std::memset(this, 0, sizeof *this);
    // Every field except type starts at zero. The date, time and FCS must be set afterwards.
    type = 1;
}

// Values are stored as given, with no range check.
void cPkgBlockHeader::SetDate(uint8_t d, uint8_t m, uint16_t y)
{
    day = d;
    month = m;
    year = y;
}

void cPkgBlockHeader::SetTime(uint8_t h, uint8_t m, uint8_t s)
{
    hour = h;
    minute = m;
    second = s;
}

uint16_t cPkgBlockHeader::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cPkgBlockHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

// ---- DHCP bindings and IKE ------------------------------------------------

void cShortFileHeader::InitAs(int formatCode, int kind)
{
    // Shared by the DHCP binding and IKE headers; the struct is zeroed before any field is
    // written.
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, formatCode);
    blank1 = blank2 = blank3 = blank4 = ' ';
    dot = '.';
    PutTag(tag, kind);
    PutDescription(description, kind);
    eof = kHdrEof;
    // Headers built here start at version 1.0 and revision 00, and are unsealed until SetFcs.
    PutVersion(major, minor, 1, 0);
    HdrPutDigits(revision, 2, 0);
}

uint16_t cShortFileHeader::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cShortFileHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

bool cShortFileHeader::IsValidAs(int kind) const
{
    return IsFcsGood() && TagIs(tag, kind);
}

void cDhcpBindHeader::Init()
{
    InitAs(kHdrFormatDhcpBind, kHdrKindDhcpBind);
}

bool cDhcpBindHeader::IsValid() const
{
    return IsValidAs(kHdrKindDhcpBind);
}

void cIkeFileHeader::Init()
{
    InitAs(kHdrFormatIke, kHdrKindIke);
}

bool cIkeFileHeader::IsValid() const
{
    return IsValidAs(kHdrKindIke);
}

// ---- video storage --------------------------------------------------------

void cVsStorageHeader::Init()
{
    // Three blank separators, with version 1.0 as the starting version.
    std::memset(this, 0, sizeof *this);
    HdrPutFormatCode(this, kHdrFormatVsStorage);
    blank1 = blank2 = blank3 = ' ';
    dot = '.';
    PutTag(tag, kHdrKindVsStorage);
    PutDescription(description, kHdrKindVsStorage);
    eof = kHdrEof;
    SetVersion(1, 0);
}

void cVsStorageHeader::SetVersion(uint32_t majorValue, uint32_t minorValue)
{
    PutVersion(major, minor, majorValue, minorValue);
}

void cVsStorageHeader::SetDescription(const char* text, uint32_t length)
{
    // As in cFileHeader::SetDescription, a shorter text leaves the tail of the field unchanged.
    if (text != nullptr)
        std::memcpy(description, text, std::min<uint32_t>(length, sizeof description));
}

uint16_t cVsStorageHeader::SetFcs()
{
    return Fcs16SealRecord(this, sizeof *this);
}

bool cVsStorageHeader::IsFcsGood() const
{
    return Fcs16IsRecordGood(this, sizeof *this);
}

bool cVsStorageHeader::IsVsStorage() const
{
    // Tag only. To have the FCS checked, also call IsFcsGood.
    return TagIs(tag, kHdrKindVsStorage);
}

uint32_t cVsStorageHeader::GetTag(char* buffer, uint32_t size) const
{
    return CopyOut(tag, sizeof tag, buffer, size);
}

uint32_t cVsStorageHeader::GetDescription(char* buffer, uint32_t size) const
{
    return CopyOut(description, sizeof description, buffer, size);
}

void cVsStorageHeader::GetVersion(uint32_t* majorOut, uint32_t* minorOut) const
{
    // Reads the same fixed offsets used for every header, so this layout must keep major at 10 and
    // minor at 16.
    HdrParseVersion(this, majorOut, minorOut);
}
