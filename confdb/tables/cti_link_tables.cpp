// Value checks and defaults of the CTI clock-source, DSP configuration, CTI
// link and CTI link group tables, and the DSP channel rule.
#include "confdb/tables/cti_link_tables.h"

#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/subsystems/cti_services.h"

namespace {

// Table numbers under which CtiLinkTablesRegister installs the four hook sets defined further
// down.
constexpr uint32_t kTabClockSource = 4142;
constexpr uint32_t kTabDsp = 4143;
constexpr uint32_t kTabLink = 4150;
constexpr uint32_t kTabLinkGroup = 4151;

// Returned by LinkGroupValidate when a group description is longer than kMaxGroupDescr characters.
constexpr CfgError kDescrTooLong = 28;

// Marks a link without a port: it is the port of kLinkDefault, LinkValidate accepts it although it
// is above kMaxPortIndex, and LinkTakePort writes it into rows that lose their port.
constexpr uint16_t kNoPort = 0xFFFE;
constexpr uint16_t kPortDUd = 225;  // ports of this type may serve several links
constexpr uint32_t kMaxCtiPort = 600;
constexpr uint32_t kMaxPortIndex = 1999;
// The limits below each come with a "no maximum" value that the validators accept beside the
// range, e.g. bandwidth 0xFFFFFFFF passes though it exceeds 10000000.
constexpr uint32_t kMaxBandwidth = 10000000;
constexpr uint32_t kNoMaxBandwidth = 0xFFFFFFFF;
constexpr uint32_t kMaxConnections = 4096;
constexpr uint32_t kNoMaxConnections = 0xFFFF;
constexpr uint32_t kMaxCluster = 1000;
constexpr uint32_t kMaxLinkGroup = 256;
// Last valid rows of the clock-source, link and group tables; their validators reject row 0 as
// well.
constexpr uint32_t kLastClockRow = 50;
constexpr uint32_t kLastLinkRow = 1000;
constexpr uint32_t kLastGroupRow = 256;
constexpr size_t kMaxGroupDescr = 70;
constexpr size_t kMaxFirmware = 8;

// ---- Channel rule ----

// Voice channels by HDLC class (rows) and column: the tail class, plus 5
// with G.729A.
constexpr uint8_t kChannelTable[8][10] = {
    {64, 30, 24, 20, 18, 19, 16, 14, 13, 12},
    {64, 28, 22, 20, 17, 19, 16, 14, 13, 11},
    {64, 26, 22, 18, 16, 19, 15, 13, 12, 11},
    {64, 26, 20, 18, 15, 18, 14, 12, 11, 10},
    {58, 22, 18, 15, 13, 16, 12, 11, 10, 8},
    {50, 18, 16, 13, 10, 13, 10, 9, 8, 7},
    {42, 14, 12, 10, 8, 10, 8, 7, 7, 6},
    {8, 4, 3, 2, 2, 2, 2, 0, 0, 0},
};

// Upper bounds of the classes; a class's value is its bound.
constexpr uint8_t kTailBounds[] = {0, 8, 16, 24, 32};
// ClassOf maps a value to the first bound not below it: an HDLC count of 10 passes 0, 2, 4 and 8
// but not 16, so it is class 4 with class value 16. The 8 HDLC classes match the 8 table rows, and
// the 5 tail classes, doubled for G.729A, match the 10 columns.
constexpr uint8_t kHdlcBounds[] = {0, 2, 4, 8, 16, 24, 32, 60};

// The class of a value by the upper bounds; count when it is above the last.
template <size_t N>
size_t ClassOf(const uint8_t (&bounds)[N], uint8_t value) {
    // The loop stops at the first bound the value does not exceed, so 0 is class 0 and a value
    // above every bound yields N, which ChannelLimit treats as invalid.
    size_t k = 0;
    while (k < N && value > bounds[k]) ++k;
    return k;
}

// ---- Row access ----

// Little-endian value of the first length bytes of a parameter value.
uint32_t ValueOf(const void* data, uint32_t length) {
    // At most 4 bytes are copied into a zeroed value, so a 1-byte parameter leaves the upper bytes
    // 0, and bytes past the fourth are ignored.
    uint32_t value = 0;
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

template <typename Row>
bool GetRecord(CTabConfClass& table, uint32_t row, Row& out) {
    // The row is refused when the table's record size differs from Row, so a table with another
    // layout is never reinterpreted as this row type.
    const uint8_t* record = table.GetRow(row);
    if (!record || table.GetRecordSize() != sizeof(Row)) return false;
    std::memcpy(&out, record, sizeof(Row));
    return true;
}

template <typename Row>
CfgError PutRecord(CTabConfClass& table, uint32_t row, const Row& in) {
    uint8_t* record = table.GetRow(row);
    // Same size guard as GetRecord, so a mismatched table is never overwritten.
    if (!record || table.GetRecordSize() != sizeof(Row)) return CFG_INVALID_INDEX;
    std::memcpy(record, &in, sizeof(Row));
    return CFG_SUCCESS;
}

// ---- 4142: clock sources ----

CfgError ClockSourceDefaults(CTabConfClass& table, uint32_t row) { return PutRecord(table, row, cCtiClockSource{}); }

// Only parameter 1, the clock port, is checked: 0 passes at once, 1..600 are passed to
// CtiPortCheckClockSource and its answer is returned, and anything above 600 is rejected.
CfgError ClockSourceValidate(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row == 0 || row > kLastClockRow) return CFG_INVALID_INDEX;
    if (paramId != 1) return CFG_SUCCESS;
    const uint32_t port = ValueOf(data, *length);
    if (port == 0) return CFG_SUCCESS;
    if (port > kMaxCtiPort) return CFG_INVALID_VALUE;
    return StoreCtiPorts().CtiPortCheckClockSource(port);
}

// ---- 4143: DSP configurations ----

constexpr cCtiDspConfig kDspDefaults[] = {
    {1, "(AC482=no,EEC=no)", "XG5Q", 8, 1, 32, 10},
    {2, "(AC482=no,EEC=yes)", "XG5Q", 8, 1, 0, 18},
    {3, "(AC482=yes,EEC=no)", "XG5P", 32, 0, 0, 0},
    {4, "(AC482=yes,EEC=yes)", "XG5P", 32, 0, 0, 0},
};

constexpr char kFirmwareP[] = "XG5P";
constexpr char kFirmwareQ[] = "XG5Q";

// Defaults exist only for rows 0..3, and row i takes kDspDefaults[i], so row 0 gets configuration
// number 1.
CfgError DspDefaults(CTabConfClass& table, uint32_t row) {
    if (row >= std::size(kDspDefaults)) return CFG_INVALID_INDEX;
    return PutRecord(table, row, kDspDefaults[row]);
}

// The stored firmware field need not be terminated, so it is copied into a zeroed buffer one byte
// longer before the case-insensitive compare.
bool FirmwareIs(const cCtiDspConfig& dsp, const char* name) {
    char text[sizeof dsp.firmware + 1] = {};
    std::memcpy(text, dsp.firmware, sizeof dsp.firmware);
    return TxtEqualNoCase(text, name);
}

bool OneOf(uint32_t value, std::initializer_list<uint32_t> allowed) {
    for (uint32_t a : allowed)
        if (value == a) return true;
    return false;
}

// The channels of an "XG5Q" row follow the channel rule.
void DspRecompute(cCtiDspConfig& dsp) { dsp.voiceChannels = MaxChannels(dsp.hdlcChannels, dsp.g729a, dsp.echoTail); }

// Stores the changed row and reports the change.
CfgError DspStore(CTabConfClass& table, uint32_t row, uint16_t paramId, const cCtiDspConfig& dsp) {
    // The record is written before OnParamChanged is called, so the change is reported only once
    // the new values are stored.
    const CfgError put = PutRecord(table, row, dsp);
    if (put != CFG_SUCCESS) return put;
    table.OnParamChanged(row, paramId);
    return CFG_SUCCESS;
}

// The caller's text is upper-cased in place before any check, so "xg5q" is accepted as "XG5Q"; an
// empty text or one over 8 characters gives CFG_INVALID_LENGTH, and any other text that is not
// exactly XG5P or XG5Q gives CFG_INVALID_VALUE.
CfgError DspSetFirmware(CTabConfClass& table, uint32_t row, cCtiDspConfig& dsp, void* data, uint32_t length) {
    char* text = static_cast<char*>(data);
    const size_t size = strnlen(text, length);
    for (size_t i = 0; i < size; ++i) text[i] = TxtToUpper(text[i]);
    if (size == 0 || size > kMaxFirmware) return CFG_INVALID_LENGTH;
    const bool isP = size == 4 && std::memcmp(text, kFirmwareP, 4) == 0;
    const bool isQ = size == 4 && std::memcmp(text, kFirmwareQ, 4) == 0;
    if (!isP && !isQ) return CFG_INVALID_VALUE;
    // The field is cleared first, so a previous firmware name leaves no bytes behind the 4 copied
    // ones.
    std::memset(dsp.firmware, 0, sizeof dsp.firmware);
    std::memcpy(dsp.firmware, text, size);
    // XG5P forces the same fixed values as the default rows 3 and 4: 32 HDLC channels and no
    // G.729A, echo tail or voice channels.
    if (isP) {
        dsp.hdlcChannels = 32;
        dsp.g729a = 0;
        dsp.echoTail = 0;
        dsp.voiceChannels = 0;
    } else {
        // For XG5Q on configuration 1, the rule gives HDLC 8 (class 3) and tail 32 (class 4), i.e.
        // column 4+5=9, so 10 voice channels; configuration 2 has tail 0, column 5, so 18 —
        // matching kDspDefaults.
        dsp.hdlcChannels = 8;
        dsp.g729a = 1;
        dsp.echoTail = dsp.number == 1 || dsp.number == 3 ? 32 : 0;
        DspRecompute(dsp);
    }
    // Every firmware change is reported as parameter 3, even though the channel values change with
    // it.
    return DspStore(table, row, 3, dsp);
}

CfgError DspValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cCtiDspConfig dsp;
    if (row >= std::size(kDspDefaults) || !GetRecord(table, row, dsp)) return CFG_INVALID_INDEX;
    const bool isP = FirmwareIs(dsp, kFirmwareP);
    const bool isQ = FirmwareIs(dsp, kFirmwareQ);
    // Parameter 3 is text, so no number is decoded for it; the other parameters use the leading
    // bytes as a number.
    const uint32_t value = paramId == 3 ? 0 : ValueOf(data, *length);
    switch (paramId) {
    case 1:
    case 2:
        return CFG_READ_ONLY;
    case 3:
        // A firmware change is fully handled here: DspSetFirmware sets the dependent values and
        // stores the row itself.
        return DspSetFirmware(table, row, dsp, data, *length);
    case 4:
        // Only an XG5Q row is written here, with recomputed voice channels; other rows get success
        // without a write from this function. For example, 16 HDLC channels with G.729A and tail
        // 32 is row 4, column 9, giving 8 channels.
        if (!OneOf(value, {8, 16, 24, 32, 60})) return CFG_INVALID_VALUE;
        if (!isQ) return CFG_SUCCESS;
        dsp.hdlcChannels = static_cast<uint8_t>(value);
        DspRecompute(dsp);
        return DspStore(table, row, paramId, dsp);
    case 5:
        // G.729A is a 0/1 flag; an XG5P row rejects the parameter outright rather than accepting
        // it unchanged.
        if (value > 1) return CFG_INVALID_VALUE;
        if (isP) return CFG_INVALID_PARAM_ID;
        if (!isQ) return CFG_SUCCESS;
        dsp.g729a = static_cast<uint8_t>(value);
        DspRecompute(dsp);
        return DspStore(table, row, paramId, dsp);
    case 6:
        // The echo tail must be one of the tail class values; XG5P rows again refuse the
        // parameter.
        if (!OneOf(value, {0, 8, 16, 24, 32})) return CFG_INVALID_VALUE;
        if (isP) return CFG_INVALID_PARAM_ID;
        if (!isQ) return CFG_SUCCESS;
        dsp.echoTail = static_cast<uint8_t>(value);
        DspRecompute(dsp);
        return DspStore(table, row, paramId, dsp);
    case 7:
        // Voice channels are derived by the channel rule, so an XG5Q row refuses direct writes,
        // and an XG5P row refuses the parameter entirely.
        return isP ? CFG_INVALID_PARAM_ID : isQ ? CFG_READ_ONLY : CFG_SUCCESS;
    default:
        return CFG_SUCCESS;
    }
}

// ---- 4150: CTI links ----

constexpr cCtiLink kLinkDefault = {0, kNoPort, kNoMaxBandwidth, 0, 0, kNoMaxConnections, {}};

// Every link row is reset to kLinkDefault: unused, no port, no bandwidth or connection limit, no
// cluster.
CfgError LinkDefaults(CTabConfClass& table, uint32_t row) { return PutRecord(table, row, kLinkDefault); }

// A port other than a DUd port belongs to one link only: the other rows that
// name it lose it.
void LinkTakePort(CTabConfClass& table, uint32_t row, uint16_t port) {
    // kNoPort and DUd-type ports are skipped, since those may be shared by several links.
    if (port == kNoPort || PortGetType(port) == kPortDUd) return;
    // Every row of the table except the one being set is scanned, and any that names the port gets
    // kNoPort, is written back and is reported as a parameter 2 change. This happens while the new
    // value is being validated.
    for (uint32_t other = 0; other < table.GetCapacity(); ++other) {
        cCtiLink link;
        if (other == row || !GetRecord(table, other, link) || link.port != port) continue;
        link.port = kNoPort;
        PutRecord(table, other, link);
        table.OnParamChanged(other, 2);
    }
}

CfgError LinkValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cCtiLink link;
    // Row 0 and rows above 1000 are refused, as is a row that cannot be read as a cCtiLink.
    if (row == 0 || row > kLastLinkRow || !GetRecord(table, row, link)) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1:
        if (value > 1) return CFG_INVALID_VALUE;
        // Marking a link unused releases the cluster reference it held; the cluster field itself
        // is not cleared here.
        if (value == 0 && link.cluster != 0) StoreCtiPorts().CtiClusRelease(link.cluster);
        return CFG_SUCCESS;
    case 2:
        // Ports 0..1999 or kNoPort are accepted, and validating a port already takes it away from
        // the other non-DUd links.
        if (value > kMaxPortIndex && value != kNoPort) return CFG_OUT_OF_RANGE;
        LinkTakePort(table, row, static_cast<uint16_t>(value));
        return CFG_SUCCESS;
    case 3:
        return value > kMaxBandwidth && value != kNoMaxBandwidth ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 4:
        if (value > kMaxCluster) return CFG_OUT_OF_RANGE;
        if (value != link.cluster) {
            // The new reference is taken before the old one is given back.
            if (value != 0) {
                // If taking the new reference fails, its error is returned and the old reference
                // is kept. Moving from cluster 3 to 5 adds a reference to 5 and then releases 3; a
                // change to 0 only releases, and a change from 0 only adds.
                const CfgError added = StoreCtiPorts().CtiClusAddRef(value);
                if (added != CFG_SUCCESS) return added;
            }
            if (link.cluster != 0) StoreCtiPorts().CtiClusRelease(link.cluster);
        }
        return CFG_SUCCESS;
    case 5:
        // Link group 0..256 is accepted; the group's existence is not checked here.
        return value > kMaxLinkGroup ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 6:
        return value > kMaxConnections && value != kNoMaxConnections ? CFG_INVALID_VALUE : CFG_SUCCESS;
    default:
        return CFG_SUCCESS;
    }
}

// Cluster 0 never matches; otherwise only a row marked used (used == 1) that carries exactly that
// cluster counts.
bool LinkUsesCluster(CTabConfClass& table, uint32_t row, uint32_t clusterId) {
    cCtiLink link;
    return clusterId != 0 && row <= kLastLinkRow && GetRecord(table, row, link) && link.used == 1 &&
           link.cluster == clusterId;
}

// ---- 4151: CTI link groups ----

constexpr cCtiLinkGroup kLinkGroupDefault = {0, kNoMaxBandwidth, {}, kNoMaxConnections};

CfgError LinkGroupDefaults(CTabConfClass& table, uint32_t row) { return PutRecord(table, row, kLinkGroupDefault); }

// Only the row range is checked; the stored row is not read, so each parameter is judged by its
// new value alone.
CfgError LinkGroupValidate(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (row == 0 || row > kLastGroupRow) return CFG_INVALID_INDEX;
    switch (paramId) {
    case 1:
        return ValueOf(data, *length) > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 2: {
        const uint32_t value = ValueOf(data, *length);
        return value > kMaxBandwidth && value != kNoMaxBandwidth ? CFG_INVALID_VALUE : CFG_SUCCESS;
    }
    case 3: {
        const char* text = static_cast<const char*>(data);
        // The length is bounded by *length, so unterminated data is never read past the bytes
        // given; more than 70 characters gives kDescrTooLong before the printable check.
        const size_t size = strnlen(text, *length);
        if (size > kMaxGroupDescr) return kDescrTooLong;
        return ValIsPrintableBytes(text, static_cast<uint32_t>(size)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 4: {
        const uint32_t value = ValueOf(data, *length);
        return value > kMaxConnections && value != kNoMaxConnections ? CFG_INVALID_VALUE : CFG_SUCCESS;
    }
    default:
        return CFG_SUCCESS;
    }
}

// ---- Hooks ----

constexpr CTabClassHooks kClockSourceHooks = [] {
    // Each hook set starts value-initialized, so every hook not assigned here keeps its zero
    // value; only the link table sets rowUsesCluster.
    CTabClassHooks hooks{};
    hooks.setRowDefaults = ClockSourceDefaults;
    hooks.validateParam = ClockSourceValidate;
    return hooks;
}();
constexpr CTabClassHooks kDspHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = DspDefaults;
    hooks.validateParam = DspValidate;
    return hooks;
}();
constexpr CTabClassHooks kLinkHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = LinkDefaults;
    hooks.validateParam = LinkValidate;
    hooks.rowUsesCluster = LinkUsesCluster;
    return hooks;
}();
constexpr CTabClassHooks kLinkGroupHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = LinkGroupDefaults;
    hooks.validateParam = LinkGroupValidate;
    return hooks;
}();

}  // namespace

// The request is unpacked byte by byte: byte 0 is HDLC, byte 1 is G.729A, byte 2 is the tail and
// byte 3 is the wanted channels.
uint32_t ChannelLimit(uint32_t request) {
    const uint8_t hdlc = static_cast<uint8_t>(request);
    const uint8_t g729a = static_cast<uint8_t>(request >> 8);
    const uint8_t tail = static_cast<uint8_t>(request >> 16);
    const uint8_t wanted = static_cast<uint8_t>(request >> 24);
    // Any G.729A value other than 0 or 1 makes the combination invalid.
    if (g729a > 1) return 0;
    const size_t tailClass = ClassOf(kTailBounds, tail);
    const size_t hdlcClass = ClassOf(kHdlcBounds, hdlc);
    // A value above the last bound gives class N: a tail of 40 or an HDLC count of 61 yields 0.
    if (tailClass >= std::size(kTailBounds) || hdlcClass >= std::size(kHdlcBounds)) return 0;
    // The column is the tail class, plus 5 when G.729A is on. For example, HDLC 24 (class 5)
    // without G.729A and tail 16 (class 2) reads row 5, column 2: 16 channels.
    const uint8_t limit = kChannelTable[hdlcClass][tailClass + 5 * g729a];
    const uint8_t channels = wanted <= limit ? wanted : limit;
    // The result carries the class values rather than the inputs: a request with HDLC 10 comes
    // back with 16 in byte 0.
    return kHdlcBounds[hdlcClass] | static_cast<uint32_t>(g729a) << 8 |
           static_cast<uint32_t>(kTailBounds[tailClass]) << 16 | static_cast<uint32_t>(channels) << 24;
}

uint8_t MaxChannels(uint8_t hdlcChannels, uint8_t g729a, uint8_t tail) {
    // Asking for 255 channels, the most byte 3 can hold, makes the granted count equal the table
    // limit; the result is 0 both for a rejected combination and for a table cell that holds 0.
    const uint32_t request = hdlcChannels | static_cast<uint32_t>(g729a) << 8 | static_cast<uint32_t>(tail) << 16 |
                             0xFFu << 24;
    return static_cast<uint8_t>(ChannelLimit(request) >> 24);
}

void CtiLinkTablesRegister() {
    TabRegisterClassHooks(kTabClockSource, &kClockSourceHooks);
    TabRegisterClassHooks(kTabDsp, &kDspHooks);
    TabRegisterClassHooks(kTabLink, &kLinkHooks);
    TabRegisterClassHooks(kTabLinkGroup, &kLinkGroupHooks);
}
