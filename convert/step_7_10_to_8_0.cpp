// Conversion from release 7.10 to 8.0: removed devices, resources and
// tables, the asynchronous ports of a removed multi-port card, the grown
// port blocks and the named-list table written again from its lists.
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/text/text_utils.h"
#include "convert/conv_step_tools.h"
#include "convert/step_7_10_to_8_0.h"

namespace conv80 {

namespace {

// Holds the Work of the step being run. ConvStep710To80 points it at its own Work through
// ConvWorkScope before the pre-scan. Remove, Special, ConvertX25, WriteLists and Current all read
// it.
Work* g_work = nullptr;

constexpr uint16_t kAsyDevice = 8;
constexpr uint16_t kAsyncPort = 133;
constexpr uint16_t kAsyncResource = 514;
constexpr uint16_t kUserTable = 4104;
// This is the last row index of USER_T, since kUserRows gives rows 0..999. The user table counts
// as complete only when a gathered record reports this row as its last.
constexpr uint32_t kUserTableLast = 999;

// Reports the warning text and also sets conv.reported to 1.
void Warn(cCfgConverter& conv, const char* text)
{
    ConvWarn(conv, text);
    conv.reported = 1;
}


// ---- Preparation ----

struct PreScan {
    cCfgConverter* conv;
    Work* work;
};

// ConvPreScan calls this once for each record before any conversion. It collects the named lists
// and the USER_T rows, which SkipList, the phone-list search and FixUserName need later. The
// payload of each record starts after its 4-byte header. A failing code is reported as a block
// failure and handed back to ConvPreScan.
int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    auto& scan = *static_cast<PreScan*>(context);
    Work& w = *scan.work;
    if (id == kConvListBlock) {
        int rc = w.lists.Collect(record + 4, recordLength - 4, true);
        if (rc != CONV_SUCCESS)
            ConvBlockFailure(*scan.conv, rc, "ZVKLIST_T");
        return rc;
    }
    if (id == kUserTable) {
        // The user buffer is allocated once, 1401 × 1000 = 1,401,000 bytes, and zeroed. Rows that
        // no record supplies therefore read as empty.
        if (w.users.empty())
            w.users.assign(size_t(kUserRow) * kUserRows, 0);
        ConvTableWork table{w.users.data(), kUserRow, kUserRows};
        ConvTableHead head{};
        int rc = ConvGatherRows(table, recordLength, record + 4, recordLength - 4, &head);
        if (rc != CONV_SUCCESS) {
            ConvBlockFailure(*scan.conv, rc, "USER_T");
            return rc;
        }
        // usersComplete stays false until a record ends at row 999. While it is false, FixUserName
        // leaves names unchanged instead of looking them up.
        if (head.last == kUserTableLast)
            w.usersComplete = true;
    }
    return CONV_SUCCESS;
}

// Describes a generated named list that is dropped from the rewritten list table. active is
// compared with the entry's kind, and the list kind must be kNumbersKind.
struct GeneratedList {
    const char* name;
    const char* descr;
    uint8_t active;
};
constexpr uint8_t kNumbersKind = 3;
constexpr GeneratedList kPhoneClientList = {
    "NumRivudidevid", "Automatically_generated_Rivudidevid_Numbers_list_(ReadOnly)", 2};
constexpr GeneratedList kGeneratedLists[] = {
    {"NumVoNet", "Automatically_generated_CTI_VO_Net_Numbers_list_(ReadOnly)", 3},
    {"NumVoUser", "Automatically_generated_CTI_VO_User_Numbers_list_(ReadOnly)", 3},
    kPhoneClientList,
};

// ConvListEntry keeps the 7.10 active byte as kind and the list kind as itemType.
bool IsList(const ConvListEntry& e, const GeneratedList& g)
{
    // All four fields must match, and the name and description are compared without regard to
    // case.
    return e.itemType == kNumbersKind && e.kind == g.active && TxtEqualNoCase(e.name, g.name) &&
           TxtEqualNoCase(e.descr, g.descr);
}

// This is the predicate given to ConvWriteListTable, and true drops the entry. An entry is dropped
// when its kind is 0, when its itemType is 15, or when it matches one of the three generated
// lists.
bool SkipList(const ConvListEntry& e)
{
    if (e.kind == 0 || e.itemType == 15)
        return true;
    for (const GeneratedList& g : kGeneratedLists)
        if (IsList(e, g))
            return true;
    return false;
}

// ---- Removals and the dispatcher ----

struct Removal {
    uint16_t id;
    const char* name;  // null: dropped without a warning
    bool device;
};
// These block ids are never copied to the target. Special takes the first row whose id matches.
// Named rows warn with the device or resource number. Rows with a null name are dropped silently
// and skip the length check.
constexpr Removal kRemovals[] = {
    {7, "BRI1", true},   {9, "ASYMS", true},  {17, "BRIO", true},  {28, "SIMBOX", true}, {34, "CB", true},
    {35, "CITOBOX", true}, {36, nullptr, true}, {37, nullptr, true}, {163, "Arc", false}, {172, "Bridge", false},
    {210, "RSim", false}, {136, nullptr, false}, {227, nullptr, false}, {522, nullptr, false},
    {624, nullptr, false}, {662, nullptr, false}, {722, nullptr, false}, {735, nullptr, false},
    {4166, nullptr, false}, {4167, nullptr, false}, {4168, nullptr, false}, {4169, nullptr, false},
    {4181, nullptr, false},
};

// The first port is the 16-bit value at data+6 and the count is data[8]. Each port in that run
// that lies in 1..kCtiPorts is marked 1. For example, first 10 with count 4 marks ports 10..13.
// Data shorter than 9 bytes marks nothing.
void MarkPorts(Work& w, const uint8_t* data, uint32_t dataLength)
{
    if (dataLength < 9)
        return;
    const uint32_t first = ConvU16(data + 6);
    for (uint32_t port = first; port < first + data[8]; ++port)
        if (port >= 1 && port <= kCtiPorts)
            w.portMarks[port] = 1;
}

// Warns about a removed device or resource, then records what later converters need. A device
// number is data[0], which needs 1 byte; a resource number is the 16-bit value at data+4, which
// needs 6 bytes. Shorter data gives CONV_BAD_SOURCE.
int Remove(cCfgConverter& conv, const Removal& r, const uint8_t* data, uint32_t dataLength)
{
    Work& w = *g_work;
    if (r.name != nullptr) {
        const uint32_t needed = r.device ? 1 : 6;
        if (dataLength < needed)
            return CONV_BAD_SOURCE;
        const unsigned number = r.device ? data[0] : ConvU16(data + 4);
        std::snprintf(conv.text, sizeof conv.text,
                      "- Warning in conversion to v.8.0.x: no longer supported %s '%s-%u' removed.",
                      r.device ? "device" : "resource", r.name, number);
        Warn(conv, conv.text);
    }
    // Only BRI1, BRIO and CB mark CTI ports, and only ASYMS marks async ports. The port, routing,
    // alarm, group, bundle and clock converters read these flags and marks.
    switch (r.id) {
    case 7:
        w.bri1Removed = true;
        MarkPorts(w, data, dataLength);
        break;
    case 17:
        w.brioRemoved = true;
        MarkPorts(w, data, dataLength);
        break;
    case 34:
        w.cbRemoved = true;
        MarkPorts(w, data, dataLength);
        break;
    case 9:
        w.asymsRemoved = true;
        // ASYMS lists up to eight 16-bit async ports at data offsets 8, 10, …, 22. Only offsets
        // that fit inside dataLength are read. kConvNone16 and ports of kAsyncPorts or above are
        // skipped. Mark 1 means the port belonged to the removed card.
        for (uint32_t at = 8; at <= 22 && at + 2 <= dataLength; at += 2) {
            const uint16_t port = ConvU16(data + at);
            if (port != kConvNone16 && port < kAsyncPorts)
                w.asyncMarks[port] = 1;
        }
        break;
    default:
        break;
    }
    return CONV_SUCCESS;
}

// This is the per-block hook of the step. It sets *handled for records it takes, whether it drops
// them or copies them. It leaves *handled untouched for every id it does not treat. A non-success
// code is reported as a block failure under the block's name, or "UNKNOWN".
int Special(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* record, uint32_t recordLength,
            bool* handled)
{
    Work& w = *g_work;
    const uint8_t* data = record + 4;
    const uint32_t dataLength = recordLength - 4;
    for (const Removal& r : kRemovals) {
        if (r.id != id)
            continue;
        *handled = true;
        int rc = Remove(conv, r, data, dataLength);
        if (rc != CONV_SUCCESS)
            ConvBlockFailure(conv, rc, r.name ? r.name : "UNKNOWN");
        return rc;
    }
    // The list block is swallowed here because WriteLists writes the whole list table again from
    // w.lists.
    if (id == kConvListBlock) {
        *handled = true;
        return CONV_SUCCESS;
    }
    const char* name = nullptr;
    bool keep = true;
    // An ASY device marks its 16-bit port at data+8 with 2, meaning the port is still served. Port
    // 0 marks nothing. Data shorter than 10 bytes fails as CONV_BAD_SOURCE.
    if (id == kAsyDevice) {
        name = "ASY";
        if (dataLength < 10)
            keep = false;
        else if (ConvU16(data + 8) != 0 && ConvU16(data + 8) < kAsyncPorts)
            w.asyncMarks[ConvU16(data + 8)] = 2;
    } else if (id == kAsyncPort || id == kAsyncResource) {
        name = id == kAsyncPort ? "ASYNC" : "Async";
        // The offset counts the 4-byte header, so these are data offsets 0 and 2.
        const uint32_t at = id == kAsyncPort ? 4 : 6;  // within the record
        // This filter applies only after an ASYMS removal. An async port record is kept only if
        // its port carries mark 2 at the time the record is read. Ports marked 1, or not marked at
        // all, are dropped without a warning.
        if (w.asymsRemoved) {
            if (recordLength < at + 2) {
                keep = false;
            } else {
                const uint16_t port = ConvU16(record + at);
                if (port >= kAsyncPorts || w.asyncMarks[port] != 2) {
                    *handled = true;
                    return CONV_SUCCESS;
                }
            }
        }
    } else {
        return CONV_SUCCESS;
    }
    *handled = true;
    // Kept ASY and async records are copied unchanged.
    int rc = keep ? ConvCopyBlock(conv, out, record, recordLength) : CONV_BAD_SOURCE;
    if (rc != CONV_SUCCESS)
        ConvBlockFailure(conv, rc, name);
    return rc;
}

// ---- Port blocks ----

#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

// A zero at byte 9 becomes 3, and other values stay.
void DefaultState(uint8_t* b)
{
    if (b[9] == 0)
        b[9] = 3;
}

// Blocks routed here keep their length, and only the byte-9 default is applied. The size check
// guards the copy into the stack buffer. rl must be exactly dl plus the 4-byte header.
CONVERTER(ConvertCommon)
{
    if (dl < 10 || dl > kConvBlockSize || rl != dl + 4)
        return CONV_BAD_SOURCE;
    uint8_t block[kConvBlockSize];
    std::memcpy(block, data, dl);
    DefaultState(block);
    return ConvAppendRecord(conv, out, id, block, dl);
}

// The ring sequence is replaced only when bytes 19..29 equal the whole old sequence. Any other
// sequence stays as it is.
constexpr uint8_t kOldRingSequence[] = {2, 3, 4, 11, 5, 6, 7, 8, 12, 1, 0};
constexpr uint8_t kNewRingSequence[] = {2, 6, 8, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr uint16_t kCtiSysTimers[] = {1500, 1000, 1500, 6000, 0,   0,   500, 500, 500,
                                      500,  500,  6000, 300,  300, 800, 300, 300, 6000};

CONVERTER(ConvertCtiSys)
{
    return ConvResizeRecord<1170, 1171>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // Byte 175 folds into a 0/1 flag at 358: values 0 and 1 give 0, and larger values give 1.
        // Byte 175 is then cleared.
        b[358] = b[175] > 1 ? 1 : 0;
        b[175] = 0;
        // The 18 timers are written as 16-bit values at 359..394. They end just before the cleared
        // range 395..475.
        for (uint32_t i = 0; i < std::size(kCtiSysTimers); ++i)
            ConvPut16(b + 359 + 2 * i, kCtiSysTimers[i]);
        ConvZero(b, 200, 208);
        ConvZero(b, 395, 475);
        ConvZero(b, 854, 866);
        ConvZero(b, 1167, 1170);
        if (std::memcmp(b + 19, kOldRingSequence, sizeof kOldRingSequence) == 0)
            std::memcpy(b + 19, kNewRingSequence, sizeof kNewRingSequence);
    });
}

CONVERTER(ConvertDisa)
{
    return ConvResizeRecord<162>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // MapFlag moves the value, then the old byte is cleared. For example, b[151] = 2 gives
        // b[154] = 1, 0 or 1 gives 0, and 3 gives 255.
        b[154] = MapFlag(b[151]);
        b[151] = 0;
    });
}

CONVERTER(ConvertIax)
{
    return ConvResizeRecord<342>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[334] = MapFlag(b[328]);
        b[328] = 0;
    });
}

CONVERTER(ConvertSip)
{
    return ConvResizeRecord<409, 423>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[406] = MapFlag(b[45]);
        b[45] = 0;
        ConvZero(b, 264, 275);
        ConvZero(b, 407, 422);
    });
}

CONVERTER(ConvertSsh)
{
    return ConvResizeRecord<307>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvZero(b, 135, 144);
        ConvZero(b, 147, 152);
        ConvZero(b, 285, 286);
        ConvZero(b, 295, 296);
        ConvZero(b, 299, 306);
        // 16-bit values of 127 at 287 and 289 become 0xFFFF. Other values are kept.
        for (uint32_t at : {287u, 289u})
            if (ConvU16(b + at) == 127)
                ConvPut16(b + at, 0xFFFF);
    });
}

CONVERTER(ConvertHttp)
{
    return ConvResizeRecord<623, 706>(conv, out, id, rl, data, dl, [](uint8_t* b) { ConvZero(b, 620, 705); });
}

CONVERTER(ConvertEth)
{
    return ConvResizeRecord<40>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[16] = b[17] = b[27] = 0;
        ConvPut16(b + 32, 0);
        ConvZero(b, 34, 39);
        DefaultState(b);
    });
}

CONVERTER(ConvertEthUsb)
{
    return ConvResizeRecord<34>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[26] = 0;
        ConvPut16(b + 30, 0);
        ConvZero(b, 32, 33);
        DefaultState(b);
    });
}

CONVERTER(ConvertVeth)
{
    return ConvResizeRecord<16, 20>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[10] = b[15] = 0;
        ConvPut16(b + 16, 0);
        ConvZero(b, 18, 19);
        DefaultState(b);
    });
}

CONVERTER(ConvertIpLan)
{
    return ConvResizeRecord<16, 30>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvPut16(b + 16, 4095);
        b[18] = 0;
        ConvZero(b, 19, 29);
    });
}

CONVERTER(ConvertPoeac)
{
    return ConvResizeRecord<69>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[11] = b[45] = b[55] = b[56] = 0;
        ConvPut16(b + 53, 4095);
        ConvZero(b, 57, 68);
    });
}

CONVERTER(ConvertPoecli)
{
    return ConvResizeRecord<51>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvPut16(b + 35, 4095);
        b[37] = b[38] = 0;
        ConvZero(b, 39, 50);
    });
}

CONVERTER(ConvertRouter)
{
    return ConvResizeRecord<87>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[57] = 1;
        b[58] = 0;
        b[59] = 5;
        ConvZero(b, 60, 86);
    });
}

CONVERTER(ConvertPpp)
{
    return ConvResizeRecord<507>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // When the 16-bit value at 496 is zero, the value at 494 is set to 255.
        if (ConvU16(b + 496) == 0)
            ConvPut16(b + 494, 255);
    });
}

CONVERTER(ConvertX25)
{
    return ConvResizeRecord<47>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        // The 16-bit port at 45 is cleared only when it names a CTI port of a removed BRI1, BRIO
        // or CB.
        if (PortsRemoved(*g_work) && IsMarkedPort(*g_work, ConvU16(b + 45)))
            ConvPut16(b + 45, 0);
    });
}

#undef CONVERTER

// Maps block names and ids to their converters, and a null row ends the table. Ids from 4104 up
// are row tables converted in step_7_10_to_8_0_tables.cpp.
constexpr ConvBlockRow kRows[] = {
    {"CTIDISA", 196, ConvertDisa},
    {"CTIIAX", 195, ConvertIax},
    {"CTISIP", 199, ConvertSip},
    {"CTISYS", 174, ConvertCtiSys},
    {"DDNS", 209, ConvertCommon},
    {"ETH", 140, ConvertEth},
    {"ETHUSB", 224, ConvertEthUsb},
    {"GPS", 137, ConvertCommon},
    {"GPIO", 138, ConvertCommon},
    {"HDLCT", 179, ConvertCommon},
    {"HTTP", 156, ConvertHttp},
    {"IPLAN", 161, ConvertIpLan},
    {"IPRTR", 180, ConvertRouter},
    {"MFIO", 219, ConvertCommon},
    {"MFTEMP", 220, ConvertCommon},
    {"POEAC", 169, ConvertPoeac},
    {"POECLI", 168, ConvertPoecli},
    {"PPP", 146, ConvertPpp},
    {"RJS", 135, ConvertCommon},
    {"SSH", 190, ConvertSsh},
    {"VETH", 207, ConvertVeth},
    {"VRRP", 198, ConvertCommon},
    {"X25", 177, ConvertX25},
    {"ALARM_RULE", 4171, ConvertAlarmRules},
    {"CF_DND_T", 4106, ConvertDnd},
    {"CTI_BUNDLE", 4144, ConvertBundles},
    {"CTI_CLKSRC", 4142, ConvertClockSources},
    {"CTI_GROUP", 4148, ConvertGroups},
    {"CTI_IAX_T", 4158, ConvertIaxUsers},
    {"CTI_PORT_T", 4152, ConvertPorts},
    {"CTI_ROUTING", 4149, ConvertRouting},
    {"CTI_SIP_T", 4159, ConvertSipUsers},
    {"CTIP_PREF_T", 4153, ConvertPortPrefs},
    {"FTP_USERs", 4135, ConvertFtpUsers},
    {"HTTP_USERs", 4138, ConvertHttpUsers},
    {"IPROUTE_T", 4108, ConvertRoutes},
    {"IPSROUTE_T", 4107, ConvertSourceRoutes},
    {"LDAP_USERs", 4174, ConvertLdapUsers},
    {"USER_T", 4104, ConvertUsers},
    {"USER_PREF_T", 4105, ConvertUserPrefs},
    {"VS_ALARM", 4178, ConvertVsAlarms},
    {nullptr, 0, nullptr},
};

// Writes the named-list table again from the lists gathered in the pre-scan, leaving out every
// entry SkipList accepts.
int WriteLists(cCfgConverter& conv, ConvOutput& out) { return ConvWriteListTable(conv, out, g_work->lists, SkipList); }

constexpr ConvStepDef kStep = {8, 0, kRows, Special, {WriteLists, nullptr}};

}  // namespace

// Gives the table converters the Work that g_work currently points at.
Work& Current() { return *g_work; }

}  // namespace conv80

// The pre-scan must run first so that the lists, the users and the phone list are known before any
// block is converted. A pre-scan failure returns CONV_WRITE_TARGET, not the scan's own code.
int ConvStep710To80(cCfgConverter& conv, cFile& source, cFile& target)
{
    using namespace conv80;
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    PreScan scan{&conv, work.get()};
    if (ConvPreScan(conv, source, PreScanRecord, &scan) != CONV_SUCCESS)
        return CONV_WRITE_TARGET;
    // phoneList is the 1-based position of the first entry matching the phone-client list; for
    // example, a match at index 2 gives 3. ConvertRouting compares list numbers in routing texts
    // against this value. If no entry matches, the value stays 0.
    for (size_t i = 0; i < work->lists.entries.size(); ++i) {
        const ConvListEntry& e = work->lists.entries[i];
        if (IsList(e, kPhoneClientList)) {
            work->phoneList = static_cast<uint8_t>(i + 1);
            work->phoneListValue = e.refs;
            break;
        }
    }
    return ConvRunStandardStep(conv, source, target, kStep);
}
