// A NPVL and S NPVL: the link parameter rows and the setting of a link's
// parameters from their texts.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/schedule.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_clusters.h"
#include "cti/services/cti_service.h"
#include "cti/services/cti_app_params.h"
#include "ip/routing/ip_routing_service.h"

// Each row ties a keyword, colon included, to the param id in its fourth field. ApplyNpvlParams
// finds the row whose keyword starts a token, and SetByParam switches on that id. Rows with
// kCliParamSeparator carry id 0 and only head a group. The all-null row ends the table.
extern const CliParamDesc CliNpvlParamTable[] = {
    {"ACT:", "Link activation [NO, YES]", 4180, 2, 0},
    {"LOG:", "Log mask [SYS, log mask]", 4180, 7, 0},
    {"CLUS:", "CTI cluster name [#, NONE, name]", 4180, 4, 0},
    {"GROUP:", "CTI link group [NONE, 1..256]", 4180, 5, 0},
    {"MAXBW:", "Maximum bandwidth [NOMAX, 0..10000000 bit/s]", 4180, 3, 0},
    {"MAXCON:", "Maximum number of connections [NOMAX, 0..4096]", 4180, 6, 0},
    {"ROLE:", "Link role [CLIENT, SERVER, PEER]", 4180, 12, 0},
    {"BCK:", "Back-up enabled [NO, YES]", 4180, 26, 0},
    {"CR:", "Call request [NO, YES]", 4180, 43, 0},
    {"REMMORVEK-ID:", "Remote identifier. Max 10 digits.", 4180, 45, 0},
    {"REMKEY:", "Remote key. Max 16 characters.", 4180, 46, 0},
    {"LOCKEY:", "Local key. Max 16 characters.", 4180, 47, 0},
    {"V-TOS:", "IP precedence and TOS of voice packets [SYS, 0..7-D|T|R|C|N, 000000..111111]", 4180, 8, 0},
    {"C-TOS:", "IP precedence and TOS of link-check packets [SYS, 0..7-D|T|R|C|N, 000000..111111]", 4180, 9,
     0},
    {"V-TOUT-SP:", "Voice packet timeout, single path [SYS, 0..500 ms]", 4180, 10, 0},
    {"V-TOUT-DP:", "Voice packet timeout, dual path [SYS, 20..500 ms]", 4180, 48, 0},
    {"V-RED:", "Voice redundancy [SYS, NONE, FM, VOICE, ALL]", 4180, 11, 0},
    {"V-OPT:", "Voice optimisation [SYS, NO, YES]", 4180, 51, 0},
    {"REMPORT:", "Remote UDP port [SYS, 1..65535]", 4180, 25, 0},
    {"LOCIP1:", "Local IP address of path 1 [SYS, OUT-IP, R-ID, *, Ip-n, address]", 4180, 22, 0},
    {"REMIP1:", "Remote host of path 1 [#, *, 'list', address, host name]", 4180, 49, 0},
    {"LOCIP2:", "Local IP address of path 2 [SYS, OUT-IP, R-ID, *, Ip-n, address]", 4180, 23, 0},
    {"REMIP2:", "Remote host of path 2 [#, *, 'list', address, host name]", 4180, 50, 0},
    {kCliParamSeparator, "Link-Check <Only for LC-VALUES:LINK> -----------------------------", 4180, 0, 0},
    {"LC-VALUES:", "Link-check values [SYS, LINK]", 4180, 13, 0},
    {"TOUT:", "Link-check timeout [100..10000 ms]", 4180, 14, 0},
    {"TRY:", "Link-check tries [2..50]", 4180, 15, 0},
    {"DLY-UP:", "Link-check delay up [1..60 sec]", 4180, 16, 0},
    {"DLY-TOUT:", "Link-check delay timeout [1..60 sec]", 4180, 44, 0},
    {"THR-DN:", "Link-check threshold down [0..90]", 4180, 19, 0},
    {"BURST:", "Link-check burst [1..10]", 4180, 20, 0},
    {"BURST-DLY:", "Link-check burst delay [10..100 ms]", 4180, 21, 0},
    {kCliParamSeparator, "Back-Up ----------------------------------------------------------", 4180, 0, 0},
    {"TI:", "Back-up time interval [SYS, #, ALL, *, day,hh:mm-hh:mm]", 4180, 27, 0},
    {"BOOT-DLY:", "Back-up delay after boot [SYS, NO, 1..3600 sec]", 4180, 28, 0},
    {"DOWN-DLY:", "Back-up delay after link down [SYS, NO, 1..3600 sec]", 4180, 29, 0},
    {"RTY:", "Back-up retry mode [SYS, LIN, INC, US]", 4180, 30, 0},
    {"NRTY:", "Back-up number of retries [SYS, NOMAX, 0..50000]", 4180, 31, 0},
    {"TB:", "Back-up retry time base [SYS, 3..250 sec]", 4180, 32, 0},
    {"AC:", "Back-up autoconnect [SYS, DOD, NAILED-UP]", 4180, 33, 0},
    {"VDT:", "Back-up voice down time [SYS, NOMAX, 5..900 sec]", 4180, 34, 0},
    {"CDI:", "Input called number", 4180, 36, 0},
    {"CGI:", "Input calling number", 4180, 35, 0},
    {"SDI:", "Input called sub-address. Max 20 characters.", 4180, 38, 0},
    {"SGI:", "Input calling sub-address. Max 20 characters.", 4180, 37, 0},
    {"CDO:", "Output called number", 4180, 40, 0},
    {"CGO:", "Output calling number", 4180, 39, 0},
    {"SDO:", "Output called sub-address. Max 20 characters.", 4180, 42, 0},
    {"SGO:", "Output calling sub-address. Max 20 characters.", 4180, 41, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// A name's position is the code stored for it, so "VOICE" is stored as 2 and "NAILED-UP" as 1.
// "SYS" is stored as kSys8, which lies outside these indexes.
const char* const kNpvlRedundancyNames[4] = {"NONE", "FM", "VOICE", "ALL"};
const char* const kNpvlAutoconnectNames[2] = {"DOD", "NAILED-UP"};

namespace {

constexpr uint16_t kTable = kCtiTabNpvLinks;
// kSys8 marks "SYS" in one-byte fields and kSys16 in 16-bit ones. The retry and voice-down counts
// use kSysCount because 0xFFFF already means NOMAX there.
constexpr uint8_t kSys8 = 255;
constexpr uint16_t kSys16 = 0xFFFF;
constexpr uint16_t kSysCount = 0xFFFE;
constexpr uint16_t kNoMax16 = 0xFFFF;
constexpr uint32_t kNoMax32 = 0xFFFFFFFF;
// These are compared with the stored bytes of ROLE (id 12), LC-VALUES (id 13) and AC (id 33).
// kNailedUp equals the index of "NAILED-UP" in kNpvlAutoconnectNames.
constexpr uint8_t kRoleServer = 1;
constexpr uint8_t kLinkValues = 1;
constexpr uint8_t kNailedUp = 1;
constexpr size_t kKeyMax = 16;
constexpr uint16_t kGroupMax = 256;
constexpr uint16_t kDelayMax = 3600;

// Ids 14 to 21 plus 44 cover every row under the Link-Check separator, from TOUT through
// BURST-DLY. ApplyNpvlParams refuses them while LC-VALUES does not read kLinkValues.
bool IsLinkCheck(uint16_t id) { return (id >= 14 && id <= 21) || id == 44; }

// "NOMX" is taken as a short form of "NOMAX"; case is ignored for both.
bool IsNoMax(const char* v) { return TxtEqualNoCase(v, "NOMAX") || TxtEqualNoCase(v, "NOMX"); }

// A number, 14 when the text is none; reserved (and above) gives 15.
CfgError Number(const char* v, uint32_t reserved, uint32_t* value) {
    // Whether the text is a number is left to ValParseU32. The only bound checked here is the
    // exclusive upper one: with reserved 0x100, "255" passes and "256" gives CFG_OUT_OF_RANGE.
    if (!ValParseU32(v, value)) return CFG_INVALID_VALUE;
    return *value >= reserved ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

template <size_t N>
CfgError ByName(const char* v, const char* const (&names)[N], uint8_t* code) {
    // Names are compared without case and the first match wins, e.g. "voice" gives 2 in
    // kNpvlRedundancyNames. A text matching no name leaves *code as it was and returns
    // CFG_INVALID_VALUE.
    for (uint8_t i = 0; i < N; ++i)
        if (TxtEqualNoCase(v, names[i])) {
            *code = i;
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

// The link a refused identity conflicts with (the store leaves it in the
// first four bytes of the value).
uint32_t g_conflict = 0;

// The length goes by pointer so the store may rewrite it, which is why the size sent is kept first
// for the conflict check. On a refusal as conflicting, the first four bytes of the value are
// copied into g_conflict; Set8 and Set16 send one and two bytes, so they never copy.
// CFG_SET_WITH_CHANGES is folded into CFG_SUCCESS.
CfgError Set(uint32_t n, uint16_t id, void* data, uint32_t length) {
    const uint32_t size = length;
    const CfgError r = CtiNpvlSetParam(n, id, data, &length);
    if (r == CFG_CONFLICTING_VALUE && size >= sizeof g_conflict) std::memcpy(&g_conflict, data, sizeof g_conflict);
    return r == CFG_SET_WITH_CHANGES ? CFG_SUCCESS : r;
}

CfgError Set8(uint32_t n, uint16_t id, uint8_t v) { return Set(n, id, &v, 1); }
CfgError Set16(uint32_t n, uint16_t id, uint16_t v) { return Set(n, id, &v, 2); }

// The read's status is not used. The caller gets v as the read leaves it, starting from 0, and
// only one byte of the param is asked for.
uint8_t Get8(uint32_t n, uint16_t id) {
    uint8_t v = 0;
    uint32_t length = 1;
    CtiNpvlGetParam(n, id, &v, &length);
    return v;
}

// "SYS" gives sys; else a number below reserved (or below the width's top).
CfgError SetSysNumber16(uint32_t n, uint16_t id, const char* v, uint16_t sys, uint32_t reserved) {
    // Cases 10 and 48 pass kSys16 as both sys and reserved, so "SYS" stores 0xFFFF, numbers 0 to
    // 65534 pass, and "65535" is refused as out of range. REMPORT passes 0 and 0x10000, which
    // takes 0 to 65535.
    if (TxtEqualNoCase(v, "SYS")) return Set16(n, id, sys);
    uint32_t value = 0;
    if (const CfgError r = Number(v, reserved, &value)) return r;
    return Set16(n, id, static_cast<uint16_t>(value));
}

CfgError SetNoYes(uint32_t n, uint16_t id, const char* v) {
    uint8_t code = 0;
    if (KwParseNoYes(v, &code) != CFG_SUCCESS) return CFG_INVALID_VALUE;
    return Set8(n, id, code);
}

CfgError SetQos(uint32_t n, uint16_t id, const char* v) {
    // A value other than "SYS" is parsed on top of the defaults. A nonzero result of ValParseQos
    // is returned as the CfgError, and the whole cIpQos is sent as the value.
    cIpQos qos{};
    if (TxtEqualNoCase(v, "SYS")) {
        qos.InitSys();
    } else {
        qos.SetDefault();
        if (const int r = ValParseQos(v, &qos)) return static_cast<CfgError>(r);
    }
    return Set(n, id, &qos, sizeof qos);
}

CfgError SetCluster(uint32_t n, const char* v) {
    uint16_t cluster = 0;
    if (const CfgError r = CtiClusParseRef(v, &cluster)) return r;
    // Param 4 is CLUS. The reference CtiClusParseRef makes of the text is stored as 16 bits, and
    // its error is returned as it is.
    return Set16(n, 4, cluster);
}

CfgError SetKey(uint32_t n, uint16_t id, const char* v) {
    // A text of 16 characters fits and 17 gives CFG_INVALID_LENGTH. The buffer is zero-filled and
    // always sent as 17 bytes, so the stored key ends in at least one zero byte whatever the
    // text's length.
    const size_t length = std::strlen(v);
    if (length > kKeyMax) return CFG_INVALID_LENGTH;
    char key[kKeyMax + 1] = {};
    std::memcpy(key, v, length);
    return Set(n, id, key, sizeof key);
}

CfgError SetByParam(uint32_t n, uint16_t id, const char* v) {
    // v is the text after the keyword. Each case parses it into the width the param is stored in
    // and hands it to Set, Set8 or Set16; the number fields go to the table setters instead.
    switch (id) {
    // ACT, BCK and CR store the code that KwParseNoYes gives.
    case 2: case 26: case 43: return SetNoYes(n, id, v);
    case 3: {
        // MAXBW is four bytes wide: "NOMAX" stores 0xFFFFFFFF, and any number below that passes
        // here.
        uint32_t value = kNoMax32;
        if (!IsNoMax(v))
            if (const CfgError r = Number(v, kNoMax32, &value)) return r;
        return Set(n, id, &value, sizeof value);
    }
    case 4: return SetCluster(n, v);
    case 5: {
        // GROUP uses 0 for "NONE", so numbers must be 1 to kGroupMax; "0" and "257" both give
        // CFG_OUT_OF_RANGE.
        if (TxtEqualNoCase(v, "NONE")) return Set16(n, id, 0);
        uint32_t value = 0;
        if (const CfgError r = Number(v, kNoMax32, &value)) return r;
        if (value == 0 || value > kGroupMax) return CFG_OUT_OF_RANGE;
        return Set16(n, id, static_cast<uint16_t>(value));
    }
    case 6: {
        // MAXCON stores 0xFFFF for "NOMAX" and takes numbers 0 to 65534.
        uint32_t value = kNoMax16;
        if (!IsNoMax(v))
            if (const CfgError r = Number(v, kNoMax16, &value)) return r;
        return Set16(n, id, static_cast<uint16_t>(value));
    }
    case 7: {
        uint8_t mask = kSys8;
        if (!TxtEqualNoCase(v, "SYS")) {
            // The link's current mask is handed to KwParseLogMask as the starting mask, with SYS
            // read as 0.
            const uint8_t current = Get8(n, id);
            if (KwParseLogMask(current == kSys8 ? 0 : current, v, &mask) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        }
        return Set8(n, id, mask);
    }
    case 8: case 9: return SetQos(n, id, v);
    case 10: case 48: return SetSysNumber16(n, id, v, kSys16, kSys16);
    case 11: {
        // V-RED stores kSys8 for "SYS" and otherwise the name's index, e.g. "FM" stores 1.
        uint8_t code = kSys8;
        if (!TxtEqualNoCase(v, "SYS"))
            if (const CfgError r = ByName(v, kNpvlRedundancyNames, &code)) return r;
        return Set8(n, id, code);
    }
    case 12: {
        uint8_t role = 0;
        if (CtiParseNpvlMode(v, &role) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        return Set8(n, id, role);
    }
    case 13: {
        uint8_t code = 0;
        if (CtiParseLinkSys(v, &code) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        return Set8(n, id, code);
    }
    case 14: case 21: {
        uint32_t value = 0;
        // TOUT and BURST-DLY are 16-bit, so the only bound here is below 0x10000; e.g. "70000"
        // gives CFG_OUT_OF_RANGE.
        if (const CfgError r = Number(v, 0x10000, &value)) return r;
        return Set16(n, id, static_cast<uint16_t>(value));
    }
    case 15: case 16: case 19: case 20: case 44: {
        uint32_t value = 0;
        // The other link-check values are one byte wide: numbers 0 to 255 pass here and "256" does
        // not.
        if (const CfgError r = Number(v, 0x100, &value)) return r;
        return Set8(n, id, static_cast<uint8_t>(value));
    }
    case 22: case 23: {
        // LOCIP1 and LOCIP2 are parsed by cIpEndpoint, and the whole struct is stored.
        cIpEndpoint endpoint{};
        if (const int r = endpoint.Parse(v)) return static_cast<CfgError>(r);
        return Set(n, id, &endpoint, sizeof endpoint);
    }
    case 25:
        // REMPORT is refused as an unknown param while ROLE reads kRoleServer. Otherwise "SYS"
        // stores 0.
        if (Get8(n, 12) == kRoleServer) return CFG_INVALID_PARAM_ID;
        if (TxtEqualNoCase(v, "SYS")) return Set16(n, id, 0);
        return SetSysNumber16(n, id, v, 0, 0x10000);
    case 27: {
        // For TI, "SYS" stores a range set up by InitUnset; any other text goes to
        // IpParseDayTimeRange.
        cDayTimeRange range{};
        if (TxtEqualNoCase(v, "SYS"))
            range.InitUnset();
        else if (const int r = IpParseDayTimeRange(v, &range))
            return static_cast<CfgError>(r);
        return Set(n, id, &range, sizeof range);
    }
    case 28: case 29: {
        // BOOT-DLY and DOWN-DLY use 0 for "NO" and 0xFFFF for "SYS", so numbers must be 1 to
        // kDelayMax; "0" and "3601" give CFG_OUT_OF_RANGE.
        if (TxtEqualNoCase(v, "NO")) return Set16(n, id, 0);
        if (TxtEqualNoCase(v, "SYS")) return Set16(n, id, kSys16);
        uint32_t value = 0;
        if (const CfgError r = Number(v, kDelayMax + 1, &value)) return r;
        if (value == 0) return CFG_OUT_OF_RANGE;
        return Set16(n, id, static_cast<uint16_t>(value));
    }
    case 30: {
        if (TxtEqualNoCase(v, "SYS")) return Set8(n, id, kSys8);
        int32_t mode = 0;
        // RTY stores the int32 mode from KwParseLinIncUs narrowed to one byte.
        if (KwParseLinIncUs(v, &mode) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        return Set8(n, id, static_cast<uint8_t>(mode));
    }
    case 34:
        // VDT can't be set while AC reads NAILED-UP; otherwise its text is handled as NRTY's is.
        if (Get8(n, 33) == kNailedUp) return CFG_READ_ONLY;
        [[fallthrough]];
    case 31:
        // For NRTY and VDT, "NOMAX" stores 0xFFFF and "SYS" stores 0xFFFE, so numbers go up to
        // 65533.
        if (IsNoMax(v)) return Set16(n, id, kNoMax16);
        return SetSysNumber16(n, id, v, kSysCount, kSysCount);
    case 32: {
        // TB stores 255 for "SYS", so numbers stop at 254.
        if (TxtEqualNoCase(v, "SYS")) return Set8(n, id, kSys8);
        uint32_t value = 0;
        if (const CfgError r = Number(v, kSys8, &value)) return r;
        return Set8(n, id, static_cast<uint8_t>(value));
    }
    case 33: {
        // AC stores kSys8 for "SYS", 0 for "DOD" and 1 for "NAILED-UP".
        uint8_t code = kSys8;
        if (!TxtEqualNoCase(v, "SYS"))
            if (const CfgError r = ByName(v, kNpvlAutoconnectNames, &code)) return r;
        return Set8(n, id, code);
    }
    // The number and sub-address fields are written by the table setters with kTable, not through
    // Set, so their result is not folded.
    case 35: return TabSetInCallingNumber(kTable, n, id, v);
    case 36: return TabSetInCalledNumber(kTable, n, id, v);
    case 37: case 38: return TabSetInSubAddress(kTable, n, id, v);
    case 39: return TabSetOutCallingNumber(kTable, n, id, v);
    case 40: return TabSetOutCalledNumber(kTable, n, id, v);
    case 41: case 42: return TabSetOutSubAddress(kTable, n, id, v);
    case 45: {
        cSplitNumber number{};
        // REMMORVEK-ID is stored as the parsed cSplitNumber; a nonzero parse result is returned as
        // the CfgError.
        if (const int r = number.Parse(v)) return static_cast<CfgError>(r);
        return Set(n, id, &number, sizeof number);
    }
    // REMKEY and LOCKEY go through SetKey's length check.
    case 46: case 47: return SetKey(n, id, v);
    case 49: case 50: {
        // REMIP1 and REMIP2 are stored as the whole parsed cHostSel.
        cHostSel host{};
        if (const int r = host.Parse(v)) return static_cast<CfgError>(r);
        return Set(n, id, &host, sizeof host);
    }
    case 51: {
        uint8_t code = 0;
        // V-OPT also accepts SYS, through KwParseNoYesSys.
        if (KwParseNoYesSys(v, &code) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        return Set8(n, id, code);
    }
    // Any id without a case, such as the 0 of separator rows, is refused as unknown.
    default: return CFG_INVALID_PARAM_ID;
    }
}

}  // namespace

CliResult CCliSession::ApplyNpvlParams(uint32_t n) {
    // Tokens are applied one by one from the member cursor on, in the order given. The first
    // failure returns at once, leaving cursor on that token and the earlier params already stored.
    // 0 is returned once every token is applied.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(CliNpvlParamTable, token);
        // A token that matches no row is reported as an unknown param, with the token itself.
        if (!row) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const uint16_t id = row->paramId;
        // This is checked before parsing, so a link-check param fails with this message even when
        // its value is invalid. An LC-VALUES earlier on the same line counts, because each token
        // is stored before the next is checked.
        if (IsLinkCheck(id) && Get8(n, 13) != kLinkValues) {
            out.Clear();
            out.AppendText("\r\n\r\n'").AppendText(row->keyword);
            out.AppendText("' PARAMETER CANNOT BE SET BECAUSE 'LC-VALUES:SYS'\r\n");
            return FinishOutput(out);
        }
        // The value starts right after the keyword and its colon, so "TRY:5" gives "5".
        const char* value = token + std::strlen(row->keyword);
        // For REMKEY and LOCKEY, the messages show only the keyword, so the key text itself is not
        // echoed.
        const bool secret = id == 46 || id == 47;
        // This is cleared for each token so the message below can't show a link left over from an
        // earlier conflict.
        g_conflict = 0;
        const CfgError r = SetByParam(n, id, value);
        // Only REMMORVEK-ID and REMKEY get this message, which names the link holding the same
        // values. Other conflicts go to ReportStoreResult.
        if (r == CFG_CONFLICTING_VALUE && (id == 45 || id == 46)) {
            out.Clear();
            out.AppendText("\r\n\r\nCONFLICTING VALUE, '").AppendText(secret ? row->keyword : token);
            out.AppendText("' CONFLICTs with VALUES OF \r\n'REMMORVEK-ID' AND 'REMKEY' OF NPVL ID:");
            out.AppendUInt(g_conflict).AppendNewline();
            return FinishOutput(out);
        }
        // CFG_SET_WITH_CHANGES is still tested here because the table setters return it unfolded.
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES)
            return ReportStoreResult(r, secret ? row->keyword : token);
    }
    return 0;
}
