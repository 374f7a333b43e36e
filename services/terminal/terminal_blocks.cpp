// Defaults and value checks of the Ssh, Telnet and Tftp port blocks, and
// their keyword sets.
#include "services/terminal/terminal_blocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/crypto/password_digest.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/common/port_checks.h"

namespace {

// Type codes passed to SrvClearRecord and to CheckShared. CheckShared compares against kSshType to
// give Ssh its own rule for parameter 4.
constexpr uint16_t kSshType = 649;
constexpr uint16_t kTelnetType = 644;
constexpr uint16_t kTftpType = 663;

// The window default is also the lowest value accepted (Ssh 32/33, Telnet 25/26), so a value below
// 16384 is out of range.
constexpr uint32_t kWindowDefault = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kPromptMax = 16;
constexpr uint32_t kCalledMax = 15;
constexpr uint32_t kUserDataMax = 12;
// The only value ValidateParam accepts for Tftp parameter 9.
constexpr uint16_t kTftpPort = 69;

// Both name columns hold the same text, so SshAcName (description) and TelnetAcName (short name)
// give the same words. Code 2 is "CP", the default InitShared stores in p15.
constexpr cCodeTableRow kAcRows[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {2, "CP", "CP"}};
constexpr cCodeTableRow kWritePermRows[] = {{0, "NO", "NO"}, {1, "YES", "YES"}, {2, "IF-EXISTS", "IF-EXISTS"}};

struct SshCipher {
    uint16_t bit;
    const char* name;
};
// In the order of the displays.
constexpr SshCipher kSshCiphers[] = {
    {0x0100, "AES128-CTR"}, {0x0200, "AES192-CTR"}, {0x0400, "AES256-CTR"}, {0x0010, "AES128-CBC"},
    {0x0020, "AES192-CBC"}, {0x0040, "AES256-CBC"}, {0x0001, "3DES"},       {0x0008, "BF"},
    {0x0004, "CAST"},       {0x0002, "IDEA"},
};
// The work buffer the cipher list is split in.
constexpr uint32_t kCipherWork = 136;
// The parse copies at most kSshCiphersTextMax characters into a zeroed 136-byte buffer. This keeps
// at least one zero byte after them, so strchr and the name compare always stop.
static_assert(kSshCiphersTextMax < kCipherWork);

// Ids 6 to 21, which Ssh and Telnet share.
enum : uint16_t {
    kMcau = 7, kLocPort = 8, kPcli = 9, kPser = 10, kPwd = 11, kCli = 12, kSer = 13, kPs = 14, kAc = 15,
    kCdo = 16, kUdo = 17, kIpSrc = 18, kIpSrcList = 19, kDt = 20, kKeepAlive = 21,
};

// Item types of the lists a source list may name: IP, IR, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};

// uint8_t arrays built from literals keep the terminating zero, which SetLengthText leaves out by
// copying M - 1 bytes.
constexpr uint8_t kSshDefaultPcli[] = "SSHC>";
constexpr uint8_t kSshDefaultPser[] = "SSHS>";
constexpr uint8_t kTelnetDefaultPcli[] = "TELNETC>";
constexpr uint8_t kTelnetDefaultPser[] = "TELNETS>";
constexpr uint8_t kDefaultCdo[] = "00";
constexpr uint8_t kDefaultUdo[] = "CP";
// Copied into the records without its terminator (sizeof - 1).
constexpr char kSshWdir[] = "C:\\APP\\SSH\\";
constexpr char kTftpWdir[] = "C:\\APP\\TFTP\\";

CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    // Both ends are inclusive: InRange(10, 10, 600) succeeds.
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// Values above 1 are a value error here, not a range error.
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// Parameter 4 of Ssh and Tftp: any index below 2000 or none.
CfgError LowerAnyIndex(uint32_t value)
{
    // Accepts slots 0..kPortSlotCount-1 and kPortNone; anything else is out of range.
    return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

template <size_t N, size_t M>
void SetLengthText(uint8_t (&field)[N], const uint8_t (&text)[M])
{
    // Makes sure the count byte plus M - 1 characters fit. Example: "00" (M = 3) gives field[0] =
    // 2 and field[1..2] = "00".
    static_assert(M <= N);
    field[0] = static_cast<uint8_t>(M - 1);
    std::memcpy(field + 1, text, M - 1);
}

uint16_t DefaultQos()
{
    cIpQos qos{};
    qos.SetDefault();
    uint16_t field = 0;
    // The default QoS object's bytes become the 16-bit value stored in the record.
    std::memcpy(&field, &qos, sizeof qos);
    return field;
}

// The fields 6 to 21 that Ssh and Telnet share.
template <class Rec, size_t C, size_t S>
void InitShared(Rec* record, uint16_t type, uint16_t tcpPort, const uint8_t (&pcli)[C], const uint8_t (&pser)[S])
{
    // Runs first because the fields set below would be overwritten by a later clear. The tcpPort
    // is 22 for Ssh and 23 for Telnet.
    SrvClearRecord(record, type);
    record->p8 = tcpPort;
    SetLengthText(record->p9, pcli);
    SetLengthText(record->p10, pser);
    cPasswordDigest digest{};
    digest.Init();
    std::memcpy(record->p11, &digest, sizeof digest);
    // Each default passes CheckShared: 3 and 6 lie in 0..20 and 0..255, 512 is a power of two, 2
    // is "CP", 15 is within 0..255, and keep-alive 30 is within 15..65535.
    record->p12 = 3;
    record->p13 = 6;
    record->p14 = 512;
    record->p15 = 2;
    SetLengthText(record->p16, kDefaultCdo);
    SetLengthText(record->p17, kDefaultUdo);
    record->p20 = 15;
    record->p21 = 30;
}

// A length-prefixed text of 1..max characters: 16 for a length outside;
// the text upper-cased in place.
CfgError CheckLengthText(void* data, uint32_t length, uint32_t min, uint32_t max)
{
    auto* field = static_cast<uint8_t*>(data);
    // length == 0 is tested before field[0] is read. field[0] >= length refuses a count that
    // claims more characters than the bytes given. Example: length 6 allows field[0] up to 5.
    if (length == 0 || field[0] < min || field[0] > max || field[0] >= length)
        return CFG_INVALID_LENGTH;
    // Writes into the caller's data, so a value that passes is stored upper-cased.
    for (uint32_t i = 1; i <= field[0]; ++i)
        field[i] = static_cast<uint8_t>(TxtToUpper(static_cast<char>(field[i])));
    return CFG_SUCCESS;
}

// 33..126 leaves out space and control characters, so prompts and user data cannot contain blanks.
bool IsPrintable(uint8_t c) { return c >= 33 && c <= 126; }

CfgError CheckPrompt(const void* data, uint32_t length)
{
    void* field = const_cast<void*>(data);
    // A minimum of 0 lets an empty prompt pass; its character loop then runs zero times.
    const CfgError r = CheckLengthText(field, length, 0, kPromptMax);
    if (r != CFG_SUCCESS)
        return r;
    const auto* text = static_cast<const uint8_t*>(data);
    for (uint32_t i = 1; i <= text[0]; ++i) {
        if (!IsPrintable(text[i]))
            return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

// Called address: digits only, or a single '#'.
CfgError CheckCalled(const void* data, uint32_t length)
{
    const CfgError r = CheckLengthText(const_cast<void*>(data), length, 1, kCalledMax);
    if (r != CFG_SUCCESS)
        return r;
    const auto* text = static_cast<const uint8_t*>(data);
    // A lone '#' is accepted. A '#' among digits falls to the loop and is refused: "#12" gives
    // CFG_INVALID_VALUE.
    if (text[0] == 1 && text[1] == '#')
        return CFG_SUCCESS;
    for (uint32_t i = 1; i <= text[0]; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

// User data: printable but '?' and '*'; '#' only alone.
CfgError CheckUserData(const void* data, uint32_t length)
{
    const CfgError r = CheckLengthText(const_cast<void*>(data), length, 1, kUserDataMax);
    if (r != CFG_SUCCESS)
        return r;
    const auto* text = static_cast<const uint8_t*>(data);
    for (uint32_t i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        // '#' passes only as the whole text: "#" is accepted, "A#" is refused.
        if (!IsPrintable(c) || c == '?' || c == '*' || (c == '#' && text[0] != 1))
            return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

CfgError CheckDigest(const void* data, uint32_t length)
{
    cPasswordDigest digest{};
    // At most one digest's size is copied; shorter data leaves the rest zero. Validate's result is
    // returned as the store code.
    std::memcpy(&digest, data, std::min<uint32_t>(length, sizeof digest));
    return static_cast<CfgError>(digest.Validate());
}

CfgError DirPath(const void* data, uint32_t length)
{
    char text[kWdirMax + 2] = {};
    // The copy stops at kWdirMax + 1 bytes in a zeroed 130-byte buffer, so the text stays
    // terminated. A longer value still arrives with more than kWdirMax characters instead of being
    // cut to a length that would pass.
    std::memcpy(text, data, std::min<uint32_t>(length, kWdirMax + 1));
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
}

CfgError Qos(const void* data, uint32_t length)
{
    cIpQos qos{};
    std::memcpy(&qos, data, std::min<uint32_t>(length, sizeof qos));
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The checks of ids 6 to 21 that Ssh and Telnet share; the head by the
// block's own rule for the lower port.
CfgError CheckShared(uint16_t paramId, const void* data, uint32_t length, uint8_t oldList, uint16_t type)
{
    // Scalar ids are checked against this value; the text, digest and list ids use the raw data.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case kMcau: return NoYes(value);
    case kLocPort: return InRange(value, 1, 65535);
    case kPcli:
    case kPser: return CheckPrompt(data, length);
    case kPwd: return CheckDigest(data, length);
    case kCli: return InRange(value, 0, 20);
    case kSer: return InRange(value, 0, 255);
    // Must fit in 16 bits and pass ValIsPow2Size; the default 512 does.
    case kPs: return value <= UINT16_MAX && ValIsPow2Size(static_cast<uint16_t>(value)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kAc: return SshAcIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kCdo: return CheckCalled(data, length);
    case kUdo: return CheckUserData(data, length);
    case kIpSrc: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kIpSrcList:
        // The list stored now (p19 of the record) is passed with the new value, so
        // SrvChangeListRef checks the new value against it.
        return SrvChangeListRef(oldList, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case kDt: return InRange(value, 0, 255);
    // 0, or 15..65535: 10 is out of range.
    case kKeepAlive: return value == 0 || (value >= 15 && value <= 65535) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default:
        // Only Ssh's parameter 4 uses LowerAnyIndex; Telnet's goes through SrvCheckPortHead with
        // every other head id.
        if (paramId == 4 && type == kSshType)
            return LowerAnyIndex(value);
        return SrvCheckPortHead(paramId, value, type, SrvLowerPort::IndexOrNone);
    }
}

}  // namespace

// ---- Records ----

void SshInitRecord(CPortRecordSSH* record)
{
    if (!record)
        return;
    InitShared(record, kSshType, 22, kSshDefaultPcli, kSshDefaultPser);
    // Ssh-only defaults, each inside its ValidateParam range: 6 and 3 in 1..10, 1 for PWD, which
    // is the only authentication SshAuthIsValid takes, 60 in 10..600, and the window minimum.
    record->p22 = 6;
    record->p23 = 3;
    std::memcpy(record->p24, kSshWdir, sizeof kSshWdir - 1);
    record->p25 = DefaultQos();
    record->p27 = kSshCiphersDft;
    record->p28 = kSshCiphersDft;
    record->p29 = 1;
    record->p30 = 1;
    record->p31 = 60;
    record->p32 = kWindowDefault;
    record->p33 = kWindowDefault;
}

void TelnetInitRecord(CPortRecordTELNET* record)
{
    if (!record)
        return;
    InitShared(record, kTelnetType, 23, kTelnetDefaultPcli, kTelnetDefaultPser);
    record->p22 = DefaultQos();
    record->p24 = 60;
    record->p25 = kWindowDefault;
    record->p26 = kWindowDefault;
}

void TftpInitRecord(CPortRecordTFTP* record)
{
    if (!record)
        return;
    // The whole record is zeroed first, so every field not set below, including the bytes after
    // the directory copied without its terminator, starts at zero.
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    SrvClearRecord(record, kTftpType);
    // 1 is YES. Port 69 is the only value accepted, and 10, 5 and 3 lie in 1..255, 1..30 and
    // 1..15.
    record->p7 = 1;
    record->p8 = DefaultQos();
    record->p9 = kTftpPort;
    record->p10 = 10;
    record->p11 = 5;
    record->p12 = 3;
    std::memcpy(record->p15, kTftpWdir, sizeof kTftpWdir - 1);
}

// ---- Keyword sets ----

bool SshAcIsValid(uint32_t value) { return value <= 2; }
bool TelnetAcIsValid(uint32_t value) { return value <= 2; }

int SshParseAc(const char* text, uint8_t* code)
{
    // Unknown names give CFG_INVALID_VALUE; on success the code comes from kAcRows.
    return TxtCodeFromName(text, code, kAcRows, std::size(kAcRows)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

int TelnetParseAc(const char* text, uint8_t* code) { return SshParseAc(text, code); }

const char* SshAcName(uint32_t code)
{
    return TxtCodeDescription(static_cast<int32_t>(code), kAcRows, std::size(kAcRows));
}

const char* TelnetAcName(uint32_t code)
{
    return TxtCodeShortName(static_cast<int32_t>(code), kAcRows, std::size(kAcRows));
}

bool TftpWritePermIsValid(uint32_t value) { return value <= 2; }

int TftpParseWritePerm(const char* text, uint8_t* code)
{
    return TxtCodeFromName(text, code, kWritePermRows, std::size(kWritePermRows)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

const char* TftpWritePermName(uint32_t code)
{
    return TxtCodeShortName(static_cast<int32_t>(code), kWritePermRows, std::size(kWritePermRows));
}

// Any nonzero set passes, even one with bits that name no cipher.
bool SshCiphersAreValid(uint32_t set) { return set != 0; }

bool SshParseCipherName(const char* text, uint16_t* bit)
{
    if (!text || *text == '\0')
        return false;
    for (const SshCipher& c : kSshCiphers) {
        if (TxtCompareNoCase(text, c.name) == 0) {
            if (bit)
                *bit = c.bit;
            return true;
        }
    }
    return false;
}

// Only a set with exactly one cipher bit has a name; combined sets give "Unknown".
const char* SshCipherName(uint32_t bit)
{
    for (const SshCipher& c : kSshCiphers) {
        if (c.bit == bit)
            return c.name;
    }
    return "Unknown";
}

int SshParseCiphers(const char* text, uint16_t* set)
{
    // A null text is a value error, but an empty text is a range error.
    if (!text)
        return CFG_INVALID_VALUE;
    if (*text == '\0')
        return CFG_OUT_OF_RANGE;
    // Refused before the copy: no valid list is longer.
    const size_t length = strnlen(text, kSshCiphersTextMax + 1);
    if (length > kSshCiphersTextMax)
        return CFG_INVALID_VALUE;
    uint16_t result = 0;
    if (TxtCompareNoCase(text, "ALL") == 0) {
        result = kSshCiphersAll;
    } else if (TxtCompareNoCase(text, "DFT") == 0) {
        result = kSshCiphersDft;
    } else {
        // Each comma is replaced by a terminator and the names are checked one by one. Example:
        // "aes128-ctr,3des" gives 0x0100 | 0x0001 = 0x0101. An empty item, as in "3DES,", fails
        // SshParseCipherName. A repeated name only ORs the same bit again.
        char work[kCipherWork] = {};
        std::memcpy(work, text, length);
        char* item = work;
        while (true) {
            char* comma = std::strchr(item, ',');
            if (comma)
                *comma = '\0';
            uint16_t bit = 0;
            if (!SshParseCipherName(item, &bit))
                return CFG_INVALID_VALUE;
            result = static_cast<uint16_t>(result | bit);
            if (!comma)
                break;
            item = comma + 1;
        }
    }
    // The output is written only on success, so a refused list leaves *set as it was.
    if (set)
        *set = result;
    return CFG_SUCCESS;
}

char* SshFormatCiphers(uint16_t set, char* buffer, uint32_t size, uint32_t margin, uint32_t indent)
{
    if (!buffer || size == 0)
        return buffer;
    cTextStream text;
    // Binding one byte short of size keeps room for the terminator that finish writes. An
    // overflowed stream leaves an empty buffer rather than a cut text.
    text.Bind(buffer, size - 1);
    const auto finish = [&]() {
        buffer[text.IsOverflowed() ? 0 : text.GetLength()] = '\0';
        return buffer;
    };
    for (const SshCipher& c : kSshCiphers) {
        // A set of exactly one cipher is shown as its bare name, with no ALL/DFT wrapping.
        if (c.bit == set) {
            text.AppendText(c.name);
            return finish();
        }
    }
    const bool all = set == kSshCiphersAll;
    const bool dft = set == kSshCiphersDft;
    uint32_t count = 0;
    uint32_t blanks = indent;
    if (all || dft) {
        text.AppendText(all ? "ALL (" : "DFT (");
        // The five characters of "ALL (" or "DFT (" are counted, and continuation lines get five
        // more blanks so the names line up under the first one.
        count = 5;
        blanks += 5;
    }
    bool first = true;
    for (const SshCipher& c : kSshCiphers) {
        // With ALL, every cipher in the table is listed without testing bits. A set of 0 that is
        // neither ALL nor DFT gives empty text.
        if (!all && (set & c.bit) == 0)
            continue;
        if (!first) {
            text.AppendChar(',');
            ++count;
        }
        first = false;
        const uint32_t n = static_cast<uint32_t>(std::strlen(c.name));
        // The wrap comes before the name, so the comma stays at the end of the previous line.
        // Example: with margin 20, "ALL (" makes count 5; AES128-CTR brings it to 15, the comma to
        // 16, and AES192-CTR (16 + 10 = 26) starts a new line.
        if (count + n >= margin) {
            text.AppendNewline().AppendSpaces(blanks);
            count = blanks;
        }
        text.AppendText(c.name);
        count += n;
    }
    if (all || dft)
        text.AppendChar(')');
    return finish();
}

bool SshAuthIsValid(uint32_t set) { return set == 1; }

int SshParseAuth(const char* text, uint32_t* set)
{
    if (!text)
        return CFG_INVALID_VALUE;
    // Only "PWD", in any case, is accepted; any other text is a range error.
    if (TxtCompareNoCase(text, "PWD") != 0)
        return CFG_OUT_OF_RANGE;
    if (set)
        *set = 1;
    return CFG_SUCCESS;
}

const char* SshAuthName(uint32_t set) { return set == 1 ? "PWD" : "Unknown"; }

// ---- Ssh ----

CfgError CConfBlockSSH::SetDefaults(uint32_t instance)
{
    // The block has a single record, so only instance 0 is accepted.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    SshInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockSSH::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // The Ssh-only ids 22..34. Ids 25 and 34 are accepted without a check; every other id goes to
    // the checks shared with Telnet.
    case 22:
    case 23: return InRange(value, 1, 10);
    case 24: return DirPath(data, *length);
    case 25: return CFG_SUCCESS;
    case 26: return InRange(value, 0, 1);
    case 27:
    case 28: return SshCiphersAreValid(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 29:
    case 30: return SshAuthIsValid(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 31: return InRange(value, 10, 600);
    case 32:
    case 33: return InRange(value, kWindowDefault, kWindowMax);
    case 34: return CFG_SUCCESS;
    default: return CheckShared(paramId, data, *length, Rec0().p19, kSshType);
    }
}

// ---- Telnet ----

CfgError CConfBlockTELNET::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    TelnetInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockTELNET::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Ids 22 and 27 are accepted without a check; 23..26 are checked by range.
    case 22: return CFG_SUCCESS;
    case 23: return InRange(value, 0, 1);
    case 24: return InRange(value, 10, 600);
    case 25:
    case 26: return InRange(value, kWindowDefault, kWindowMax);
    case 27: return CFG_SUCCESS;
    default: return CheckShared(paramId, data, *length, Rec0().p19, kTelnetType);
    }
}

// ---- Tftp ----

CfgError CConfBlockTFTP::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    TftpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockTFTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Tftp checks its whole id set here and does not use CheckShared. Its source list is p14, so
    // the stored list is passed as the old reference for parameter 14.
    case 4: return LowerAnyIndex(value);
    case 7: return NoYes(value);
    case 8: return Qos(data, *length);
    // Only port 69 is accepted; any other port is out of range.
    case 9: return value == kTftpPort ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 10: return InRange(value, 1, 255);
    case 11: return InRange(value, 1, 30);
    case 12: return InRange(value, 1, 15);
    case 13: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 14: return SrvChangeListRef(Rec0().p14, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 15: return DirPath(data, *length);
    case 16: return TftpWritePermIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return SrvCheckPortHead(paramId, value, kTftpType, SrvLowerPort::IndexOrNone);
    }
}
