// Cluster commands: A CTICL, C CTICL and S CTICL, with the cluster parameter
// table that their help lists and the conflict reports of the numbers.
#include <cstdio>
#include <cstring>

#include "cli/param_listings.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_clus_internal.h"
#include "cti/ports/cti_clusters.h"
#include "cti/sys/cti_sys_service.h"

// Parameter table of the cluster commands: keyword, help text, owning table, parameter id and a
// last field. ListParamTableWithTitle prints it for help, and ParseCtiClusParams matches tokens
// against the keywords in order, uses the parameter id to pick the setter and sends a row owned by
// kCtiClusNumTable down the per-number path. The read-only [ID:] row has parameter id 0, which
// ParseCtiClusParams rejects as CFG_INVALID_PARAM_ID; the null row ends every scan.
extern const CliParamDesc CliCtiClusParamTable[] = {
    {"CLUS:",
     "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]."
     "\r\n           It must be unique among clusters. Case insensitive match."
     "\r\n           Some names are not allowed because reserved to the system:"
     "\r\n           *, #, NONE, A, ALL, PBX, Iax, Sip, Disa, Vo, Vm, Vr, Mix,"
     "\r\n           Sl, Slink). Names composed by just 1,2,3 numbers (e.g. 1,21,999)"
     "\r\n           and names in the format 'Gn' and 'Gnn' and 'gn' and 'gnn',"
     "\r\n           where 'n' is a number (e.g. G1 and g99) are not allowed.",
     4146, 3, 0},
    {"[ID:]",
     "Internal cluster index [1..1000]                         <Read Only>",
     4146, 0, 0},
    {"DESCR:",
     "Cluster description."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\")."
     "\r\n           Note: it is displayed only when not empty.",
     4146, 4, 0},
    {"NUM-IN-REWRITE:",
     "For incoming calls, and after NUMx and NUM processing, it"
     "\r\n           rewrites the calling number for not-redirected calls (RG absent)"
     "\r\n           or the redirecting number for redirected calls (RG present)."
     "\r\n                                                 <Only for NUM: not equal to *>"
     "\r\n           Max 20 characters, in the range ['0'..'9', '?' '*'] or"
     "\r\n           # optionally preceded by TON [u, i, n, o, s, h, k] and/or NP [x,"
     "\r\n           e, d, t, l, p] and/or PI [a, r, m, q] and/or SI [y, v, w, z]"
     "\r\n           attributes. The '*' is allowed only alone or as the last character."
     "\r\n           Any number of '?' is allowed, but only alone or at end of the"
     "\r\n           sequence (E.g. # or * or nnnn* or ????? or nnnn??? or nnnnnnnn)."
     "\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.",
     4146, 6, 0},
    {"SS:",
     "Enable/disable supplementary services [NO, YES]",
     4146, 8, 0},
    {"CPO:",
     "Sets for which direction the Call Path Optimization is allowed [NO,"
     "\r\n           IN, OUT, BID]",
     4146, 12, 0},
    {"RG-IN:",
     "Enable/disable management of incoming redirecting [DISABLE, ENABLE]",
     4146, 11, 0},
    {"BUSY-ON-MAX:",
     "Return BUSY cause when MAXCON or MAXBW are exceeded [NO, IN, OUT,"
     "\r\n           BID]",
     4146, 9, 0},
    {"CLIP-RULE:",
     "Specifies the treatment of the CG number for calls TO the cluster"
     "\r\n           (OUTGOING) [PRIVATE, PUBLIC]. If PRIVATE the CG is sent unmodified,"
     "\r\n           if PUBLIC the CG is emptied when PI is set to RESTRICTED.",
     4146, 7, 0},
    {"PC:",
     "Sets for which direction the Precedence Call is allowed [NO, IN,"
     "\r\n           OUT, BID]",
     4146, 14, 0},
    {"LCSG:",
     "Last Calling number Service group identifier [NONE, 1..32]",
     4146, 10, 0},
    {"SG-IN:",
     "Treatment of SG field received from cluster [*,#, USER]"
     "\r\n           *:    transparent delivery of SG field"
     "\r\n           #:    removal of SG field"
     "\r\n           USER: add or replace SG field with username assigned to the cluster."
     "\r\n                 If cluster is not assigned the field will be missing.",
     4146, 15, 0},
    {"NUM:",
     "Main number assigned to this cluster."
     "\r\n           For incoming calls it verifies and eventually adds/replaces the"
     "\r\n           calling number in non-redirected calls (RG absent) or the"
     "\r\n           redirecting number in redirected calls (RG present)."
     "\r\n           For outgoing calls it is used by CTI routings with OUT:<AUTO-I> or"
     "\r\n           <AUTO-O> to select the cluster from the called number."
     "\r\n           # or max 20 characters [0..9, ^, ?, _, *] optionally preceded by"
     "\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes."
     "\r\n           One '_' is allowed only alone or after numerical characters."
     "\r\n           One '*' is allowed only alone or after numerical characters."
     "\r\n           One or more '?'or '^' are allowed alone or after numerical"
     "\r\n           characters."
     "\r\n           (E.g. # or * or _ or nnn* or ^?? or nnn??? or n?^ or nnn^^ or nnnn)."
     "\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.",
     4146, 5, 0},
    {"NUMx:",
     "Additional number(s) assigned to this cluster."
     "\r\n           For incoming calls it verifies the calling number in non-redirected"
     "\r\n           calls (RG absent) or the redirecting number in redirected calls (RG"
     "\r\n           present)."
     "\r\n           For outgoing calls it is used by CTI routings with OUT:<AUTO-I> or"
     "\r\n           <AUTO-O> to select the cluster from the called number."
     "\r\n           Max 20 characters [0..9, ^, ?, _, *] optionally preceded by"
     "\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes."
     "\r\n           One '_' is allowed only after numerical characters."
     "\r\n           One '*' is allowed only after numerical characters."
     "\r\n           One or more '?' or '^' are allowed alone or after numerical"
     "\r\n           characters."
     "\r\n           (E.g. nnnnnnnn or nnnn* or nn_ or ??? or ^^ or n??^ or nnnn^^?)."
     "\r\n           Use '-' prefix to delete a number (E.g. -123456)."
     "\r\n           Several numbers can be set joining values by ','."
     "\r\n           (E.g. NUMx:1234,5555,-77777)."
     "\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.",
     4147, 3, 0},
    {"ADDRBOOK-NUM:",
     "Address book phone number assigned to this cluster. # or NUM"
     "\r\n           or max 20 digits [0..9], optionally preceded by"
     "\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p]"
     "\r\n           attributes or 'macro'."
     "\r\n           (E.g. 0'NUM' or 123'NUM.s2' or 'NUM'99)"
     "\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.",
     4146, 13, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes passed to ReportMessage; kMsgBadParameter and kMsgUnexpectedParameter are reported
// together with the offending token.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgTableEmpty = 248;
constexpr CliMessageCode kMsgNotPresent = 251;
constexpr CliMessageCode kMsgExists = 253;
// Width given to ListParamTableWithTitle for every help listing of this table.
constexpr uint32_t kListingWidth = 10;
constexpr char kTitle[] = "CTI cluster";

// The value after a keyword at the start of a token, case ignored; null when
// the token does not start with it.
const char* ValueAfter(const char* token, const char* keyword) {
    // Compares one character at a time and stops at the end of the token, so a token shorter than
    // the keyword is never read past; ("num:123", "NUM:") returns "123", and ("NUM:", "NUM:")
    // returns an empty string, not null.
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}

// Parameter ids taken by the keywords outside the table.
struct cExtraKeyword {
    const char* keyword;
    uint16_t paramId;
};
// Tried only after no table row matched: a token starting "ID:" goes to the name setter and
// "LCS-GROUP:" acts as "LCSG:"; both are owned by kCtiClusTable.
constexpr cExtraKeyword kExtraKeywords[] = {{"ID:", kClusParamName}, {"LCS-GROUP:", kClusParamLcsg}};

// Writes one cluster table parameter from caller bytes; every raw field set in this file goes
// through it.
CfgError SetBytes(uint32_t id, uint16_t paramId, const void* data, uint32_t length) {
    // The value is copied into a zeroed buffer, so bytes beyond length are zero; length must not
    // exceed this buffer.
    uint8_t value[sizeof(cPartyNumberFull) + 72] = {};
    std::memcpy(value, data, length);
    // length goes by pointer, so TabSetParam can read and change it.
    return TabSetParam(kCtiClusTable, id, paramId, value, &length);
}

CfgError CticlSetNumInRewrite(uint32_t id, const char* value) {
    cPartyNumber num{};
    uint32_t length = sizeof num;
    // The current NUM is read first because NUM-IN-REWRITE is refused while NUM is exactly "*".
    if (const CfgError r = TabGetParam(kCtiClusTable, id, kClusParamNum, &num, &length); r != CFG_SUCCESS) return r;
    if (strnlen(num.digits, sizeof num.digits) == 1 && num.digits[0] == '*') return CFG_INVALID_VALUE;
    cPartyNumberFull rewrite{};
    rewrite.Init();
    // Parse errors are store codes and are cast to CfgError unchanged.
    if (const int r = rewrite.ParseDigits20(value); r != 0) return static_cast<CfgError>(r);
    return SetBytes(id, kClusParamNumInRewrite, &rewrite, sizeof rewrite);
}

CfgError SetLcsg(uint32_t id, const char* value) {
    uint16_t group = 0;
    // "NONE" stores 0, which is why a typed 0 is CFG_OUT_OF_RANGE.
    if (!TxtEqualNoCase(value, "NONE")) {
        if (!ValParseU16(value, &group)) return CFG_INVALID_VALUE;
        if (group == 0) return CFG_OUT_OF_RANGE;
    }
    return SetBytes(id, kClusParamLcsg, &group, sizeof group);
}

CfgError SetAddrBookNum(uint32_t id, const char* value) {
    // An empty value is refused before any keyword check.
    if (value[0] == 0) return CFG_INVALID_VALUE;
    cPartyNumber number{};
    number.InitAny();
    // "NUM" and "'NUM'" alone store the number as InitAny leaves it; any other text has NUM
    // replaced by N before a 20-character parse, e.g. "0'NUM'" becomes "0'N'".
    if (!TxtEqualNoCase(value, "NUM") && !TxtEqualNoCase(value, "'NUM'")) {
        char text[64] = {};
        if (!TxtReplaceNoCase(value, "NUM", "N", text, sizeof text)) return CFG_INVALID_VALUE;
        if (const int r = number.Parse(text, false, 20, nullptr); r != 0) return static_cast<CfgError>(r);
    }
    return SetBytes(id, kClusParamAddrBookNum, &number, sizeof number);
}

}  // namespace

// Shared first steps of the add, clear and set commands; on a non-zero result the command ends,
// with the message already reported.
CliResult CCliSession::CticlCommonSteps(const char** value) {
    // The keyword token is the one before the cursor, e.g. "CLUS:abc" or "ID:3"; the value is
    // whatever follows its first colon.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* colon = std::strchr(token, ':');
    *value = colon ? colon + 1 : "";
    uint32_t helpPos = 0;
    // A bare keyword is only allowed as a help request: nothing after it is a bad parameter, "?"
    // after it lists the table, anything else is unexpected.
    if ((*value)[0] == 0) {
        if (cursor >= tokenCount) return ReportMessage(kMsgBadParameter, token);
        if (std::strcmp(Token(cursor), "?") != 0) return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
        return ListParamTableWithTitle(CliCtiClusParamTable, kTitle, cursor, kListingWidth);
    }
    // A "?" anywhere after a filled-in keyword also lists help, from the position HasHelpToken
    // gives.
    if (FindTokenFrom(cursor, "?") && HasHelpToken(&helpPos))
        return ListParamTableWithTitle(CliCtiClusParamTable, kTitle, helpPos, kListingWidth);
    // Help works without the service, but every step after this needs the CTI port type and the
    // cluster table.
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiClusTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    return 0;
}

// Resolves the value to a cluster id, as a number or through CtiClusFindByName; on failure the
// message is reported and clusterId is left untouched.
CliResult CCliSession::CticlFindCluster(bool byId, const char* value, uint16_t* clusterId) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    // An empty table is reported before the value is parsed.
    if (TabRowCount(kCtiClusTable) == 0) return ReportMessage(kMsgTableEmpty);
    if (byId) {
        uint16_t id = 0;
        if (!ValParseU16(value, &id)) return ReportMessage(kMsgBadParameter, token);
        // Ids outside 1..kCtiClusMax or without a row read as not present, not as a bad value.
        if (id == 0 || id > kCtiClusMax || !TabRowExists(kCtiClusTable, id)) return ReportMessage(kMsgNotPresent);
        *clusterId = id;
    } else if (!CtiClusFindByName(value, clusterId)) {
        return ReportMessage(kMsgNotPresent);
    }
    return 0;
}

CliResult CCliSession::CmdAddCticl(const CliNode*) {
    const char* value = nullptr;
    if (CliResult r = CticlCommonSteps(&value)) return r;
    const char* token = Token(cursor - 1);
    // The table state is saved before the add so a failing parameter list can undo both the new
    // row and any state CtiClusAdd changed.
    uint8_t saved[kCtiTableStateSize] = {};
    CtiClusSaveState(saved);
    uint16_t id = 0;
    const CfgError added = CtiClusAdd(value, &id);
    // kCtiRecordExists gets its own message; other failures go through ReportStoreResult with the
    // keyword token.
    if (added == kCtiRecordExists) return ReportMessage(kMsgExists);
    if (added != CFG_SUCCESS) return ReportStoreResult(added, token);
    if (cursor < tokenCount) {
        // On the first bad parameter the row is deleted and the saved state restored, so a failed
        // add leaves no half-set cluster behind.
        if (CliResult r = ParseCtiClusParams(id)) {
            CtiClusDelete(id);
            CtiClusRestoreState(saved);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

namespace {
// Appended after the cluster name when a delete is refused; ListCtiClusRefs then lists what still
// refers to it.
constexpr char kCannotDelete[] = " CANNOT BE DELETED BECAUSE IT IS STILL";
}

CliResult CCliSession::CmdClearCticlById(const CliNode*) {
    const char* value = nullptr;
    if (CliResult r = CticlCommonSteps(&value)) return r;
    const char* token = Token(cursor - 1);
    // Whether the value is an id or a name comes from the token prefix, case ignored, so the ById
    // and ByName entries behave the same.
    const bool byId = ValueAfter(token, "ID:") != nullptr;
    uint16_t id = 0;
    if (CliResult r = CticlFindCluster(byId, value, &id)) return r;
    // Clear takes no parameters after the cluster.
    if (cursor < tokenCount) return ReportMessage(kMsgBadParameter, Token(cursor));
    const CfgError r = CtiClusDelete(id);
    if (r == CFG_SUCCESS) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // Only kCtiClusInUse gets the reference listing; other delete failures are plain store errors.
    if (r != kCtiClusInUse) return ReportStoreResult(r, token);
    char name[kCtiClusNameMax + 1] = {};
    CtiClusGetName(id, name, sizeof name);
    // Prints e.g. "CTI CLUS:abc CANNOT BE DELETED BECAUSE IT IS STILL", followed by the referring
    // entries.
    out.AppendNewline().AppendNewline().AppendText("CTI CLUS:").AppendText(name).AppendText(kCannotDelete);
    return ListCtiClusRefs(id, false);
}

// Both entry points share one handler, since the keyword token itself tells id from name.
CliResult CCliSession::CmdClearCticlByName(const CliNode* table) { return CmdClearCticlById(table); }

CliResult CCliSession::CmdSetCticlById(const CliNode*) {
    const char* value = nullptr;
    if (CliResult r = CticlCommonSteps(&value)) return r;
    const bool byId = ValueAfter(Token(cursor - 1), "ID:") != nullptr;
    uint16_t id = 0;
    if (CliResult r = CticlFindCluster(byId, value, &id)) return r;
    // Set needs at least one parameter after the cluster.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Parameters are stored one by one, so those before a failing token stay set; unlike add,
    // nothing is rolled back.
    if (CliResult r = ParseCtiClusParams(id)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetCticlByName(const CliNode* table) { return CmdSetCticlById(table); }

CliResult CCliSession::ParseCtiClusParams(uint32_t clusterId) {
    // Each remaining token is one parameter; the loop stops and reports at the first one that
    // fails.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        uint16_t paramId = 0;
        uint16_t owner = 0;
        const char* value = nullptr;
        // The first row whose keyword prefixes the token wins; value stays null when none match,
        // and a non-null value ends the scan.
        for (const CliParamDesc* row = CliCtiClusParamTable; row->keyword && !value; ++row) {
            if ((value = ValueAfter(token, row->keyword))) {
                paramId = row->paramId;
                owner = row->owner;
            }
        }
        // Extra keywords are tried only when no table row matched.
        for (const cExtraKeyword& extra : kExtraKeywords) {
            if (value) break;
            if ((value = ValueAfter(token, extra.keyword))) {
                paramId = extra.paramId;
                owner = kCtiClusTable;
            }
        }
        // An unknown keyword, or one with parameter id 0, is reported as CFG_INVALID_PARAM_ID.
        if (!value || paramId == 0) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);

        CfgError r = CFG_SUCCESS;
        // Numbers of the NUMx table can be joined by ',' and each is added, or with a '-' prefix
        // removed, on its own; "NUMx:1234,-77" adds 1234 and then removes 77.
        if (owner == kCtiClusNumTable) {
            if (value[0] == 0) return ReportStoreResult(CFG_INVALID_VALUE, token);
            const char* piece = value;
            for (;;) {
                const char* comma = std::strchr(piece, ',');
                char one[CLI_TOKEN_SIZE] = {};
                // A piece is never longer than the token, so it fits the token-sized buffer with
                // its terminator.
                std::memcpy(one, piece, comma ? static_cast<size_t>(comma - piece) : std::strlen(piece));
                // CticlSetNumx reports its own errors, including an empty piece from ",,"; pieces
                // before the failing one stay applied.
                if (CliResult failed = CticlSetNumx(clusterId, token, one)) return failed;
                if (!comma) break;
                piece = comma + 1;
            }
            // Skips the common result check, since every piece was already checked and reported.
            continue;
        }
        switch (paramId) {
        case kClusParamName: {
            const size_t n = std::strlen(value);
            if (n == 0) {
                r = CFG_INVALID_VALUE;
                break;
            }
            // Name length is checked before the duplicate search; the name is stored zero-padded
            // to kCtiClusNameMax+1 bytes.
            if (n > kCtiClusNameMax) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            uint16_t other = 0;
            // A match on this same cluster is allowed, so setting a cluster's own name again
            // succeeds.
            if (CtiClusFindByName(value, &other) && other != clusterId) return ReportMessage(kMsgExists, token);
            char name[kCtiClusNameMax + 1] = {};
            std::memcpy(name, value, n);
            r = SetBytes(clusterId, kClusParamName, name, sizeof name);
            break;
        }
        case kClusParamDescr: {
            char text[CLI_TOKEN_SIZE] = {};
            // Quotes are removed before the length check, so "\"str1 str2\"" counts as 9
            // characters.
            TxtUnquote(value, text, sizeof text);
            if (std::strlen(text) > kCtiClusDescrMax) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            char descr[kCtiClusDescrMax + 1] = {};
            std::memcpy(descr, text, std::strlen(text));
            r = SetBytes(clusterId, kClusParamDescr, descr, sizeof descr);
            break;
        }
        // NUM-IN-REWRITE is checked against the NUM stored at this point, so its outcome depends
        // on where it stands among the tokens relative to NUM:.
        case kClusParamNumInRewrite: r = CticlSetNumInRewrite(clusterId, value); break;
        case kClusParamSs: r = CliSetFieldNoYes(kCtiClusTable, clusterId, paramId, value); break;
        case kClusParamCpo: r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, CtiClusParseCpo); break;
        case kClusParamRgIn:
            // Byte fields share CliSetFieldByteByParser; only the keyword parser differs per
            // field.
            r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, KwParseDisableEnableSys);
            break;
        case kClusParamBusyOnMax:
            r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, CtiClusParseBusyOnMax);
            break;
        case kClusParamClipRule:
            r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, KwParsePrivPubSys);
            break;
        case kClusParamPc: r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, CtiClusParsePc); break;
        case kClusParamLcsg: r = SetLcsg(clusterId, value); break;
        case kClusParamSgIn:
            r = CliSetFieldByteByParser(kCtiClusTable, clusterId, paramId, value, CtiClusParseSgIn);
            break;
        // NUM reports its own conflicts and errors, so the common result check is skipped.
        case kClusParamNum:
            if (CliResult failed = CticlSetNum(clusterId, token, value)) return failed;
            continue;
        case kClusParamAddrBookNum: r = SetAddrBookNum(clusterId, value); break;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        // CFG_SET_WITH_CHANGES counts as success, as it does in CticlSetNum.
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) return ReportStoreResult(r, token);
    }
    return 0;
}

// Reports a number conflict with another cluster, naming that cluster and, when the clash is with
// its main NUM, that number too.
CliResult CCliSession::CticlReportConflict(const char* valueText, uint32_t cluster, uint32_t table,
                                           const char* token) {
    char name[kCtiClusNameMax + 1] = {};
    // Without the conflicting cluster's name no detailed text is built, so only the store code is
    // reported.
    if (CtiClusGetName(cluster, name, sizeof name) != CFG_SUCCESS)
        return ReportStoreResult(CFG_CONFLICTING_VALUE, token);
    out.AppendNewline().AppendNewline().AppendText("CONFLICTING VALUE. VALUE '").AppendText(valueText);
    // A conflict in the cluster table is with that cluster's NUM, which is shown; any other table
    // is reported as a NUMx conflict without the number.
    if (table == kCtiClusTable) {
        char num[64] = {};
        if (CtiClusGetNumText(cluster, num, sizeof num) != CFG_SUCCESS) {
            // The half-built text is dropped so the plain store error is not mixed with it.
            out.Clear();
            return ReportStoreResult(CFG_CONFLICTING_VALUE, token);
        }
        out.AppendText("' CONFLICTS WITH 'NUM:").AppendText(num).AppendText("' OF CTI CLUS:");
    } else {
        out.AppendText("' CONFLICTS WITH A NUMx: OF CTI CLUS:");
    }
    out.AppendText(name).AppendNewline();
    // FinishOutput sends the text built in out and gives the command result.
    return FinishOutput(out);
}

CliResult CCliSession::CticlSetNum(uint32_t clusterId, const char* token, const char* value) {
    cPartyNumber number{};
    number.InitAny();
    // Parse errors are store codes and go through ReportStoreResult with the keyword token.
    if (const int p = number.Parse20(value); p != 0) return ReportStoreResult(static_cast<uint32_t>(p), token);
    uint32_t length = sizeof number;
    const CfgError r = TabSetParam(kCtiClusTable, clusterId, kClusParamNum, &number, &length);
    // A stored value, changed or not, returns 0 so the parameter loop moves on.
    if (r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES) return 0;
    if (r != CFG_CONFLICTING_VALUE) return ReportStoreResult(r, token);
    uint32_t where[2] = {};
    // On a conflict the first two 32-bit words of number are read as the conflicting cluster and
    // its table, and the whole token is echoed as the value.
    std::memcpy(where, &number, sizeof where);
    return CticlReportConflict(token, where[0], where[1], token);
}

// Adds or removes one NUMx piece; returns 0 on success, otherwise the result of the report already
// made.
CliResult CCliSession::CticlSetNumx(uint32_t clusterId, const char* token, const char* piece) {
    if (piece[0] == 0) return ReportStoreResult(CFG_INVALID_VALUE, token);
    cPartyNumber number{};
    number.InitAny();
    // '-' removes the number and a '+' is dropped; either way the rest is parsed the same, e.g.
    // "-123456" removes 123456.
    const bool remove = piece[0] == '-';
    const char* text = remove || piece[0] == '+' ? piece + 1 : piece;
    if (const int p = number.Parse20(text); p != 0) return ReportStoreResult(static_cast<uint32_t>(p), token);
    if (remove) {
        const CfgError r = CtiClusNumDelete(clusterId, &number);
        return r == CFG_SUCCESS ? 0 : ReportStoreResult(r, token);
    }
    uint32_t first = 0, second = 0;
    // first and second receive the conflicting cluster and table when the add conflicts.
    const CfgError r = CtiClusNumAdd(clusterId, &number, &first, &second);
    if (r == CFG_SUCCESS) return 0;
    char numberText[64] = {};
    // The echoed text is built from the parsed number, e.g. "NUMx:1234", not from the piece as
    // typed.
    number.FormatBounded(numberText, sizeof numberText);
    char valueText[80] = {};
    std::snprintf(valueText, sizeof valueText, "NUMx:%s", numberText);
    switch (r) {
    case kCtiRecordExists:
        out.AppendNewline().AppendNewline().AppendText("'").AppendText(valueText).AppendText("' ALREADY PRESENT");
        out.AppendNewline();
        return FinishOutput(out);
    case CFG_CONFLICTING_VALUE: return CticlReportConflict(valueText, first, second, token);
    // A full NUMx table gets a fixed message instead of a store code.
    case CFG_TABLE_FULL:
        out.AppendNewline().AppendNewline().AppendText("CTI CLUS NUMx TABLE IS FULL (MAX 5000 NUMBERs)").AppendNewline();
        return FinishOutput(out);
    default: return ReportStoreResult(r, token);
    }
}
