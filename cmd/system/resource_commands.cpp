// A RES:, C RES: and X RES:: resources added, deleted (with their questions)
// and given another subtype.
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "cli/session.h"
#include "cmd/system/resource_args.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/vrrp_routers.h"

namespace {

// Types of the deletion dialogues and guards.
constexpr uint16_t kTypeNat = 648;
constexpr uint16_t kTypeCtiDisa = 617;
constexpr uint16_t kTypeCtiSms = 619;
constexpr uint16_t kTypeRip = 645;
constexpr uint16_t kTypeDhcp = 651;
constexpr uint16_t kTypeOspf = 650;
constexpr uint16_t kTypeIpSec = 653;
constexpr uint16_t kTypeIke = 654;
constexpr uint16_t kTypeVrrp = 658;
constexpr uint16_t kTypeOpc = 551;
constexpr uint16_t kTypeAlarm = 553;
constexpr uint16_t kTypeIpSh = 664;
constexpr uint16_t kTypeTrfa = 549;
constexpr uint16_t kTypeTelnet = 644;
constexpr uint16_t kTypeIprtr = 641;
// Stored in state.selectKind: a single resource (clear only), the elements of workText, or the
// numbers work6 up to work7 of type work8.
enum : uint32_t { kFormSingle = 2, kFormList = 4, kFormRange = 7 };

constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgExecuted = 42;
constexpr CliMessageCode kMsgFailed = 44;
constexpr CliMessageCode kMsgMissing = 49;
constexpr CliMessageCode kMsgInactive = 52;
constexpr CliMessageCode kMsgTableFull = 61;
constexpr CliMessageCode kMsgBadSubtype = 69;
constexpr CliMessageCode kMsgNoSubtypeWanted = 70;
constexpr CliMessageCode kMsgSubtypeRequired = 71;
constexpr CliMessageCode kMsgNotSupported = 72;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpected = 77;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgInvalid = 103;
constexpr CliMessageCode kMsgIpConfInUse = 139;
constexpr CliMessageCode kMsgCtiAsInUse = 140;
constexpr CliMessageCode kMsgNotAllowed = 142;
constexpr CliMessageCode kMsgNotPresent = 284;
// kMsgAskMany confirms a whole list or range once, before its first deletion; kMsgAskOne confirms
// a single resource each time.
constexpr CliMessageCode kMsgAskMany = 285;
constexpr CliMessageCode kMsgProceedMany = 286;
constexpr CliMessageCode kMsgAskOne = 287;
constexpr CliMessageCode kMsgAskReferences = 288;
constexpr CliMessageCode kMsgDeleting = 289;
constexpr CliMessageCode kMsgAskAgain = 296;
constexpr CliMessageCode kMsgAskSubtype = 297;
constexpr CliMessageCode kMsgNotAnalogous = 298;
constexpr CliMessageCode kMsgAskSubtypeRefs = 299;
constexpr CliMessageCode kMsgExchanging = 300;
constexpr CliMessageCode kMsgSubtypeKept = 301;
constexpr CliMessageCode kMsgSubtypeReset = 302;

// Help page identifiers passed to ShowHelpAll and ShowHelp.
constexpr uint32_t kHelpAdd = 100;
constexpr uint32_t kHelpClear = 101;
constexpr uint32_t kHelpExchangeRes = 263;
constexpr uint32_t kHelpExchangeSubtype = 264;
constexpr uint32_t kHelpExchangeWith = 265;
constexpr uint32_t kHelpExchangeNew = 266;
constexpr uint32_t kHelpExchangeEnd = 267;

// An answer that is neither yes nor no is asked again while work13 is below this, so three repeats
// are allowed; the fourth unclear answer ends the command as not executed.
constexpr uint32_t kMaxRetries = 3;
// ResAdd results that get their own messages; any other failure goes to ReportStoreResult.
constexpr int kStoreListFull = 49;
constexpr int kStoreNotSupported = 144;
// Passed to ReportResTypeResult when the stated current subtype differs from the stored one, and
// when the new subtype equals the current one.
constexpr uint32_t kStoreInvalidValue = 15;
constexpr uint32_t kStoreConflict = 18;
constexpr char kSubtypePrefix[] = "SUBTYPE:";
// sizeof counts the terminator, so the length is 8 and token + 8 points just past the colon of a
// "SUBTYPE:" token.
constexpr size_t kSubtypePrefixLength = sizeof(kSubtypePrefix) - 1;

// One row per type whose deletion asks the extended question; a null text means
// ResCmdFormatDeleteQuestion has fixed wording for that type.
struct DependentsRow {
    uint32_t type;
    const char* text;
};

// Membership alone routes a clear through AskDeleteDependents, so the rows with null text count as
// much as the others; FindDependents takes the first row of a type.
constexpr DependentsRow ResCmdDependentsTable[] = {
    {kTypeNat, "NAT Aliases."},
    {kResCtiIax, "IAX Numbers."},
    {kTypeCtiDisa, "DISA Services, Sub-services and Users."},
    {kResCtiSip, "SIP Numbers."},
    {kTypeCtiSms, "SMS routings for incoming and outgoing messages"},
    {kTypeRip, "External routes."},
    {kTypeDhcp, "Profiles/subnets/hosts."},
    {kTypeOspf, "Areas/ranges/neighbors/hosts/external routes."},
    {kResFtp, "Virtual Root Paths and Path's Access Rights."},
    {kResHttp, "Virtual Root Paths and Path's Access Rights."},
    {kTypeIpSec, "Security Policies and Associations."},
    {kTypeIke, "Host onnections, Client networks and Preshared Keys."},
    {kResDns, "DNS Server TABLE and DNS Domain/Reverse."},
    {kTypeVrrp, "VRRP Routers."},
    {kTypeOpc, "OPC Remote collectors."},
    {kTypeAlarm, "Alarms rules."},
    {kResCtiVr, "VR Rules."},
    {kTypeIpSh, "IP Shaping flows and rules."},
    {kResLdap, "LDAP Rights, Accounts and Referrals."},
    {kResVs, "RVS devices."},
    {kResDUd, "NPV Links."},
    {kResCtiVo, "VO Numbers."},
    {kTypeTrfa, "IP and CTI Traps."},
    {kResIo, "RIO devices."},
    {kResRio, nullptr},
    {kResRvs, nullptr},
};

// Linear search; nullptr for a type with no row.
const DependentsRow* FindDependents(uint32_t type)
{
    for (const DependentsRow& row : ResCmdDependentsTable)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Compares only the prefix's length and ignores case, so "subtype:ab" matches; a shorter text
// fails because its terminator differs from the prefix character there.
bool HasPrefixNoCase(const char* text, const char* prefix)
{
    return strncasecmp(text, prefix, strlen(prefix)) == 0;
}

// snprintf truncates to size - 1 characters and always terminates; a null source gives an empty
// string.
void CopyText(char* to, size_t size, const char* from)
{
    snprintf(to, size, "%s", from ? from : "");
}

// Copies at most size - 1 characters and always terminates, so size must be at least 1 and from
// must not be null.
void UpperCopy(char* to, size_t size, const char* from)
{
    size_t i = 0;
    for (; from[i] && i + 1 < size; ++i)
        to[i] = TxtToUpper(from[i]);
    to[i] = '\0';
}

// The companion the store adds with a resource when it is missing, and the
// message that reports it.
struct Companion {
    uint16_t type;
    uint16_t companion;
    CliMessageCode message;
};

// CmdAddResource looks up the added type here and, when instance 1 of the companion is absent
// before the add, reports the row's message after a successful add; each type has one row, so at
// most one message applies.
constexpr Companion kCompanions[] = {
    {kResCtiVm, kResCtiAs, 68}, {kResCtiVr, kResCtiAs, 68}, {kResCtiMix, kResCtiAs, 68},
    {kResCtiVo, kResCtiAs, 68}, {kResIo, kResIpConf, 67},   {kResVs, kResIpConf, 67},
    {kResRio, kResIo, 66},      {kResRvs, kResVs, 65},
};

// Deleted only by a SUPERUSER on the control port.
bool IsGuardedType(uint16_t type)
{
    // Checked by ResCmdGuardRefusal both when a resource is chosen and again just before
    // ResRemove.
    return type == kResCp || type == kResPad || type == kTypeTelnet || type == kResSsh;
}

}  // namespace

// True for every row of the table, the null-text rows included.
bool ResCmdIsDependentsType(uint32_t type)
{
    return FindDependents(type) != nullptr;
}

// Two blank lines come first, then the type's warning and the prompt; a type with no row gets the
// generic sentence with nothing after it.
void ResCmdFormatDeleteQuestion(cTextStream& s, uint32_t type)
{
    s.AppendNewline().AppendNewline();
    if (type == kResRio) {
        s.AppendText("DELETING THIS RESOURCE,").AppendNewline().AppendText(
            "Digital and Analog input/output lines configuration will be lost.");
    } else if (type == kResRvs) {
        s.AppendText("DELETING THIS RESOURCE,").AppendNewline().AppendText(
            "Digital input/output lines and cameras configuration will be lost.");
    } else {
        const DependentsRow* row = FindDependents(type);
        s.AppendText("THE COMMAND WILL DELETE ALSO ").AppendText(row && row->text ? row->text : "");
    }
    s.AppendNewline().AppendText("PROCEED (N/Y)?");
}

// Both names come from ResSubtypeName; snprintf truncates the sentence to size - 1 characters.
void ResCmdFormatSubtypeChange(uint32_t type, uint32_t current, uint32_t next, char* buffer, uint32_t size)
{
    snprintf(buffer, size, "FROM '%s' TO '%s'", ResSubtypeName(type, current), ResSubtypeName(type, next));
}

// The value after "RES:" of the token before the cursor.
const char* CCliSession::ResCmdValue() const
{
    // Skips the four characters of "RES:", so the token before the cursor must start with them; an
    // empty value is just the terminator.
    return Token(cursor - 1) + 4;
}

// The next element of the list text at the list position; false at its end.
bool CCliSession::ResCmdNextElement(char* element, size_t size)
{
    // state.index is a byte offset into workText. Example: for "AB,C" the first call copies "AB"
    // and moves index from 0 to 3, the second copies "C" and moves it to 4, and the third finds
    // the terminator and returns false.
    const char* at = workText + state.index;
    if (*at == '\0')
        return false;
    const char* comma = strchr(at, ',');
    size_t length = comma ? static_cast<size_t>(comma - at) : strlen(at);
    // An overlong element is cut to size - 1 characters, but index still advances by its full
    // length, so the next element starts in the right place.
    if (length >= size)
        length = size - 1;
    memcpy(element, at, length);
    element[length] = '\0';
    state.index += static_cast<uint32_t>(comma ? comma - at + 1 : strlen(at));
    return true;
}

// The refusal of a resource in a VRRP CTRL-RES range; false when it is in none.
bool CCliSession::ResCmdVrrpRefusal(uint16_t type, uint16_t number, bool blankFirst)
{
    uint32_t router = 0;
    // out is cleared only when the resource is in a range, so a false return leaves earlier output
    // untouched.
    if (!IpVrrpFindRangeController(type, number, &router))
        return false;
    out.Clear();
    if (blankFirst)
        out.AppendNewline();
    // scratchB must already hold the resource's name; callers fill it with ResNameToString
    // beforehand.
    out.AppendNewline().AppendText("COMMAND NOT ALLOWED FOR 'RES:").AppendText(scratchB);
    out.AppendText("' BECAUSE IT IS USED").AppendNewline();
    out.AppendText("IN A RANGE OF 'CTRL-RES' OF VRRP ROUTER ID:").AppendUInt(router).AppendNewline();
    return true;
}

CliResult CCliSession::ResCmdFinalReport()
{
    // work5 counts resources added or removed; when none was, the command ends with no closing
    // line.
    if (state.work5 == 0)
        return Done();
    out.Clear();
    // found stays 0 while nothing has been reported; only then is an extra blank line put first.
    if (!state.found)
        out.AppendNewline();
    out.AppendNewline().AppendText("COMMAND EXECUTED").AppendNewline();
    return FinishOutput(out);
}

// Checks every element before anything is added, so one bad element stops the whole command. A
// subtype must be given exactly for types that have subtypes and must name one of that type's
// subtypes; 0 means all passed.
CliResult CCliSession::CheckAddResourceList(const char* subtype)
{
    char element[64];
    state.index = 0;
    while (ResCmdNextElement(element, sizeof(element))) {
        uint16_t type = 0;
        int32_t number = 0;
        // A name that does not parse is reported with the whole workText, not just the element.
        if (ResParseName(element, &type, &number, false) != 0)
            return ReportMessage(kMsgInvalid, workText);
        if (number == 0)
            return ReportIdRequired(type);
        if (!ResIsValidNumber(type, static_cast<uint16_t>(number)))
            return ReportMessage(kMsgInvalid, element);
        char name[kResNameSize] = {};
        ResNameToString(type, static_cast<uint32_t>(number), name);
        uint8_t code = 0;
        if (subtype) {
            if (ResHasNoSubtype(type))
                return ReportMessage(kMsgNoSubtypeWanted, name);
            if (ResSubtypeByName(subtype, type, &code) != 0)
                return ReportMessage(kMsgBadSubtype, name);
        } else if (!ResHasNoSubtype(type)) {
            return ReportMessage(kMsgSubtypeRequired, name);
        }
    }
    return 0;
}

CliResult CCliSession::ParseAddResourceArgs()
{
    const char* resToken = Token(cursor - 1);
    const char* value = ResCmdValue();
    const char* next = Token(cursor);
    if (*value == '\0')
        return strcmp(next, "?") == 0 ? ShowHelpAll(kHelpAdd) : ReportMessage(kMsgInvalid, resToken);

    uint16_t type = kResNone;
    uint16_t first = 0;
    uint16_t last = 0;
    // The parsers write into their text, so the value is copied to workText first, and copied
    // again for the list branch because a failed range parse may have left it cut at the colon.
    CopyText(workText, sizeof(workText), value);
    // check is on, so a range needs both numbers valid for the type and the last above the first;
    // anything else is tried as a list.
    if (ResCmdParseTypeRange(workText, false, true, &type, &first, &last)) {
        state.selectKind = kFormRange;
        state.work6 = first;
        state.work7 = last;
        state.work8 = type;
    } else {
        CopyText(workText, sizeof(workText), value);
        state.selectKind = kFormList;
        type = kResNone;
        // A value the list parser refuses but ResParseName accepts, such as a name whose number is
        // 0, still goes on as a one-element list, so CheckAddResourceList reports the exact
        // reason, here that a number is required.
        if (ResCmdParseResList(workText, false, nullptr) != 0) {
            int32_t number = 0;
            if (ResParseName(value, &type, &number, false) != 0) {
                // A bare type name followed by "?" lists that type's subtypes instead of being
                // refused.
                const uint16_t named = ResTypeByNameDash(value);
                if (named != kResNone && strcmp(next, "?") == 0) {
                    state.work8 = named;
                    return ListAddResourceSubtypes(nullptr);
                }
                return ReportMessage(kMsgInvalid, resToken);
            }
        }
    }

    const char* subtype = nullptr;
    // Only one more token is taken: "SUBTYPE:" with a name. When the value parsed as a list, type
    // is still kResNone here, so the no-subtype test is left to CheckAddResourceList, which uses
    // each element's own type.
    if (*next) {
        const char* after = Token(cursor + 1);
        if (strcmp(next, "?") == 0)
            return ResCmdAddTypeHelp(value, type);
        if (!HasPrefixNoCase(next, kSubtypePrefix))
            return ReportMessage(kMsgUnexpected, next);
        if (type != kResNone && ResHasNoSubtype(type))
            return ReportMessage(kMsgUnexpected, next);
        if (strcmp(after, "?") == 0)
            return ResCmdAddTypeHelp(value, type);
        // "SUBTYPE:" with nothing after the colon: a further token is reported as unexpected,
        // otherwise the empty subtype is invalid.
        if (next[kSubtypePrefixLength] == '\0')
            return ReportMessage(*after ? kMsgUnexpected : kMsgInvalid, *after ? after : next);
        if (*after)
            return ReportMessage(kMsgUnexpected, after);
        subtype = next + kSubtypePrefixLength;
    }

    // A range left its first resource in the list text: it is checked once.
    const CliResult refused = CheckAddResourceList(subtype);
    if (refused != 0)
        return refused;
    // scratchA carries the upper-cased subtype across re-entries; CmdAddResource reads an empty
    // one as no subtype.
    UpperCopy(scratchA, sizeof(scratchA), subtype ? subtype : "");
    state.index = 0;
    state.found = 0;
    state.work5 = 0;
    // subPos 1 makes later entries of CmdAddResource skip parsing and continue the walk from
    // index, or from work6 for a range.
    state.subPos = 1;
    return 0;
}

// "?" after the resource: the subtypes of its type, or the page of A RES:.
CliResult CCliSession::ResCmdAddTypeHelp(const char* value, uint16_t type)
{
    // For a list the type is still unknown; a value with commas fails ResParseName and gets the
    // general A RES: help page.
    if (type == kResNone) {
        int32_t number = 0;
        if (ResParseName(value, &type, &number, false) != 0)
            return ShowHelpAll(kHelpAdd);
    }
    // ListAddResourceSubtypes reads the type from work8.
    state.work8 = type;
    return ListAddResourceSubtypes(nullptr);
}

CliResult CCliSession::CmdAddResource(const CliNode*)
{
    // Only the first entry parses; each later entry after WaitAnswer resumes the walk where the
    // last report left it.
    if (state.subPos == 0) {
        const CliResult parsed = ParseAddResourceArgs();
        if (parsed != 0)
            return parsed;
    }
    const char* subtype = scratchA[0] ? scratchA : nullptr;
    for (;;) {
        uint16_t type = 0;
        uint16_t number = 0;
        // work6 is the next number and is used before it is raised. Example: work6 3 and work7 5
        // add numbers 3, 4 and 5, and the fourth pass finds 6 > 5 and ends.
        if (state.selectKind == kFormRange) {
            if (state.work6 > state.work7)
                return ResCmdFinalReport();
            type = static_cast<uint16_t>(state.work8);
            number = static_cast<uint16_t>(state.work6++);
        } else {
            char element[64];
            if (!ResCmdNextElement(element, sizeof(element)))
                return ResCmdFinalReport();
            int32_t parsed = 0;
            // index has already moved past the element, so after the report the next entry goes on
            // with the following one.
            if (ResParseName(element, &type, &parsed, false) != 0) {
                state.found = 1;
                ReportMessage(kMsgInvalid, element);
                return WaitAnswer(&CCliSession::CmdAddResource);
            }
            number = static_cast<uint16_t>(parsed);
        }
        uint8_t code = 0;
        // The result is ignored: CheckAddResourceList already matched the subtype against each
        // element's type, and a range's numbers share the type of its first resource.
        if (subtype)
            ResSubtypeByName(subtype, type, &code);
        ResNameToString(type, number, scratchB);

        CliMessageCode companionMessage = 0;
        // The companion's presence is sampled before ResAdd, so the message reflects the state
        // before this resource was added.
        for (const Companion& c : kCompanions)
            if (c.type == type && !ResExists(c.companion, 1))
                companionMessage = c.message;

        // Hardware types are refused one at a time; the walk continues with the next resource
        // after the answer.
        if (ResIsHardwareType(type)) {
            state.found = 1;
            ReportMessage(kMsgNotAllowed, scratchB);
            return WaitAnswer(&CCliSession::CmdAddResource);
        }
        const int result = ResAdd(type, number, code);
        // A plain success loops on without output; only a report pauses the walk with WaitAnswer.
        if (result == 0) {
            ++state.work5;
            if (companionMessage == 0)
                continue;
            state.found = 1;
            ReportMessage(companionMessage, scratchB);
            return WaitAnswer(&CCliSession::CmdAddResource);
        }
        state.found = 1;
        if (result == kStoreListFull) {
            ReportMessage(kMsgTableFull, scratchB);
            // Nothing more is tried: the walk is at its end.
            state.work6 = state.work7 + 1;
            // With the range cursor past work7 and the index at the terminator, either form goes
            // straight to ResCmdFinalReport on the next entry.
            state.index = static_cast<uint32_t>(strlen(workText));
            return WaitAnswer(&CCliSession::CmdAddResource);
        }
        // Other failures are reported one by one and the walk goes on after the answer.
        if (result == kStoreNotSupported)
            ReportMessage(kMsgNotSupported, scratchB);
        else
            ReportStoreResult(static_cast<uint32_t>(result), scratchB);
        return WaitAnswer(&CCliSession::CmdAddResource);
    }
}

CliResult CCliSession::ParseClearResourceArgs()
{
    const char* resToken = Token(cursor - 1);
    const char* value = ResCmdValue();
    const char* next = Token(cursor);
    // With no value, "?" shows the help page, any other token is unexpected, and nothing at all is
    // invalid.
    if (*value == '\0') {
        if (*next)
            return strcmp(next, "?") == 0 ? ShowHelpAll(kHelpClear) : ReportMessage(kMsgUnexpected, next);
        return ReportMessage(kMsgInvalid, resToken);
    }
    uint16_t type = kResNone;
    int32_t number = 0;
    uint16_t first = 0;
    uint16_t last = 0;
    CopyText(workText, sizeof(workText), value);
    // A single name is tried first; it is walked like a range of one, with work6 and work7 both
    // set to its number.
    if (ResParseName(value, &type, &number, false) == 0) {
        if (number == 0)
            return ReportIdRequired(type);
        if (!ResIsValidNumber(type, static_cast<uint16_t>(number)))
            return ReportMessage(kMsgInvalid, resToken);
        state.selectKind = kFormSingle;
        state.work6 = state.work7 = static_cast<uint32_t>(number);
        state.work8 = type;
    } else if (ResCmdParseTypeRange(workText, false, true, &type, &first, &last)) {
        state.selectKind = kFormRange;
        state.work6 = first;
        state.work7 = last;
        state.work8 = type;
    } else {
        CopyText(workText, sizeof(workText), value);
        // sameType makes every element share one type, which goes to work8. On failure, a "?"
        // anywhere among the remaining tokens shows the help page instead of an error.
        if (ResCmdParseResList(workText, true, &type) != 0) {
            for (uint32_t i = cursor; *Token(i); ++i)
                if (strcmp(Token(i), "?") == 0)
                    return ShowHelpAll(kHelpClear);
            return ReportMessage(kMsgInvalid, resToken);
        }
        state.selectKind = kFormList;
        state.work8 = type;
    }
    // Every form takes no further token.
    if (*next)
        return strcmp(next, "?") == 0 ? ShowHelpAll(kHelpClear) : ReportMessage(kMsgUnexpected, next);
    state.work5 = 0;
    // work11 0 means the batch confirmation has not been asked yet.
    state.work11 = 0;
    state.found = 0;
    state.index = 0;
    state.subPos = 1;
    return 0;
}

// The refusal of Cp, Pad, Telnet and Ssh outside a SUPERUSER control-port
// session; false when the deletion is allowed.
bool CCliSession::ResCmdGuardRefusal(uint16_t type)
{
    // A guarded type passes only when interfaceKind is 0 and IsNotSuper() is false.
    if (!IsGuardedType(type) || (interfaceKind == 0 && !login.IsNotSuper()))
        return false;
    out.Clear();
    if (!state.found)
        out.AppendNewline();
    out.AppendNewline().AppendText("COMMAND NOT ALLOWED ON 'RES:").AppendText(scratchB).AppendText("' FOR ");
    // The refusal names the interface when interfaceKind is not 0, otherwise the user name and
    // level, or the level alone.
    if (interfaceKind != 0) {
        out.AppendText(interfaceKind == 2 ? "WEB INTERFACE" : interfaceKind == 1 ? "LUA SCRIPT" : "UNKNOWN INTERFACE");
    } else if (login.HasUserName()) {
        out.AppendText("USER '").AppendText(GetLoginUserName()).AppendText("' LOGGED AT ");
        out.AppendText(GetLoginLevelName()).AppendText(" LEVEL");
    } else if (login.GetLevel() == 8) {
        out.AppendText("WEB INTERFACE");
    } else {
        out.AppendText(GetLoginLevelName()).AppendText(" LOGIN LEVEL");
    }
    out.AppendNewline();
    // found is set so later reports do not add the leading blank line.
    state.found = 1;
    return true;
}

// Each refusal or question goes through here, so the next entry comes back to CmdClearResource at
// whatever stage subPos now holds.
CliResult CCliSession::ResCmdNextPass(CliMessageCode message, const char* argument)
{
    ReportMessage(message, argument);
    return WaitAnswer(&CCliSession::CmdClearResource);
}

// The yes/no reading of a question: 1 yes, 0 no, -1 neither.
int CCliSession::ResCmdAnswer() const
{
    if (IsYesAnswer(false))
        return 1;
    if (IsNoAnswer(false))
        return 0;
    return -1;
}

CliResult CCliSession::CmdClearResource(const CliNode*)
{
    if (state.subPos == 0) {
        const CliResult parsed = ParseClearResourceArgs();
        if (parsed != 0)
            return parsed;
    }
    // Read before the switch: stage 1 overwrites work8 and work2 with the next resource, and every
    // later stage uses these copies of them.
    const uint16_t type = static_cast<uint16_t>(state.work8);
    const uint16_t number = static_cast<uint16_t>(state.work2);
    switch (state.subPos) {
    // Stage 1 picks the next resource and refuses what cannot be deleted; each refusal waits and
    // then comes back here for the next one.
    case 1: {
        uint16_t nextType = type;
        uint16_t nextNumber = 0;
        if (state.selectKind == kFormList) {
            char element[64];
            if (!ResCmdNextElement(element, sizeof(element)))
                return ResCmdFinalReport();
            int32_t parsed = 0;
            if (ResParseName(element, &nextType, &parsed, false) != 0)
                return ResCmdNextPass(kMsgInvalid, element);
            // A list element without a number is taken as instance 1.
            nextNumber = static_cast<uint16_t>(parsed == 0 ? 1 : parsed);
        } else {
            // A single resource ends here on its second pass, since the first raised work6 past
            // work7.
            if (state.work6 > state.work7)
                return ResCmdFinalReport();
            nextNumber = static_cast<uint16_t>(state.work6++);
        }
        state.work8 = nextType;
        state.work2 = nextNumber;
        ResNameToString(nextType, nextNumber, scratchB);
        if (!ResExists(nextType, nextNumber))
            return ResCmdNextPass(kMsgNotPresent, scratchB);
        if (ResIsHardwareType(nextType))
            return ResCmdNextPass(kMsgNotAllowed, scratchB);
        // CtiAs is refused while instance 1 of any of these types exists, and IpConf likewise
        // below for Io or Vs.
        if (nextType == kResCtiAs && (ResExists(kResCtiVm, 1) || ResExists(kResCtiVr, 1) ||
                                      ResExists(kResCtiMix, 1) || ResExists(kResCtiVo, 1)))
            return ResCmdNextPass(kMsgCtiAsInUse, "PRESENT");
        if (nextType == kResIpConf && (ResExists(kResIo, 1) || ResExists(kResVs, 1)))
            return ResCmdNextPass(kMsgIpConfInUse, "PRESENT");
        if (ResCmdGuardRefusal(nextType)) {
            FinishOutput(out);
            return WaitAnswer(&CCliSession::CmdClearResource);
        }
        // work11 tracks the batch confirmation: 0 not asked, 1 asked, 2 answered yes, 3 proceed
        // message shown. A single resource is asked every time; a list or range only before its
        // first resource, and later ones go straight to stage 3.
        if (state.selectKind == kFormSingle || state.work11 == 0) {
            state.work11 = 1;
            state.subPos = 2;
            state.work13 = 0;
            if (state.selectKind == kFormSingle)
                return ResCmdNextPass(kMsgAskOne, scratchB);
            return ResCmdNextPass(kMsgAskMany, nullptr);
        }
        state.subPos = 3;
        return MoreOutput(&CCliSession::CmdClearResource);
    }
    // Stage 2 shows nothing new: it waits for the typed answer to the question just output, which
    // stage 3 reads.
    case 2:
        state.subPos = 3;
        return AwaitTypedLine(&CCliSession::CmdClearResource);
    case 3: {
        // Once the batch is confirmed (work11 2 or 3) no answer is read; each resource counts as a
        // yes.
        const int answer = state.work11 >= 2 ? 1 : ResCmdAnswer();
        if (answer == 0)
            return ReportMessage(kMsgNotExecuted);
        if (answer < 0) {
            if (state.work13 >= kMaxRetries)
                return ReportMessage(kMsgNotExecuted);
            state.subPos = 2;
            ++state.work13;
            return ResCmdNextPass(kMsgAskAgain, nullptr);
        }
        if (state.work11 == 1)
            state.work11 = 2;
        state.helpTokenPos = 0;
        // These checks run for each resource even in a batch, so a type with dependents or a
        // whole-service type gets its own dialogue every time.
        if (ResCmdIsDependentsType(type))
            return AskDeleteDependents(nullptr);
        if (type == kTypeIprtr)
            return AskDeleteIpRouter(nullptr);
        if (type == kResCtiSys)
            return AskDeleteCtiSystem(nullptr);
        // A single unreferenced resource is deleted after a notice; a referenced one, unless a
        // VRRP range holds it, gets a second question at stages 4 and 5.
        if (state.selectKind == kFormSingle) {
            if (!ResIsReferenced(type, number)) {
                state.subPos = 6;
                return ResCmdNextPass(kMsgDeleting, nullptr);
            }
            if (ResCmdVrrpRefusal(type, number, true))
                return FinishOutput(out);
            state.subPos = 4;
            state.work13 = 0;
            return ResCmdNextPass(kMsgAskReferences, nullptr);
        }
        state.subPos = 6;
        // Trace for a list: the first resource asks, yes sets work11 to 2, here it becomes 3 and
        // the proceed message is shown; the next entry at stage 6 deletes. Later resources arrive
        // with work11 3 and recurse straight into the deletion.
        if (state.work11 == 2) {
            state.work11 = 3;
            return ResCmdNextPass(kMsgProceedMany, nullptr);
        }
        // With subPos 6 the call falls through the switch into the deletion at once.
        return CmdClearResource(nullptr);
    }
    case 4:
        state.subPos = 5;
        return AwaitTypedLine(&CCliSession::CmdClearResource);
    // Same yes, no and retry handling as stage 3, with stage 4 as the point where the question is
    // asked again.
    case 5: {
        const int answer = ResCmdAnswer();
        if (answer == 0)
            return ReportMessage(kMsgNotExecuted);
        if (answer > 0) {
            state.subPos = 6;
            return ResCmdNextPass(kMsgDeleting, nullptr);
        }
        if (state.work13 >= kMaxRetries)
            return ReportMessage(kMsgNotExecuted);
        state.subPos = 4;
        ++state.work13;
        return ResCmdNextPass(kMsgAskAgain, nullptr);
    }
    default:
        break;
    }
    // The deletion.
    state.subPos = 1;
    // subPos is already back at 1, so every exit below resumes with the next resource. The VRRP
    // and guard tests are repeated here because a batch reaches this point without the
    // single-resource VRRP test of stage 3.
    if (ResCmdVrrpRefusal(type, number, !state.found)) {
        state.found = 1;
        FinishOutput(out);
        return WaitAnswer(&CCliSession::CmdClearResource);
    }
    if (ResCmdGuardRefusal(type)) {
        FinishOutput(out);
        return WaitAnswer(&CCliSession::CmdClearResource);
    }
    const int result = ResRemove(type, number);
    // Success counts toward the final report and moves straight on to stage 1.
    if (result == 0) {
        ++state.work5;
        return MoreOutput(&CCliSession::CmdClearResource);
    }
    state.found = 1;
    ReportStoreResult(static_cast<uint32_t>(result), scratchB);
    return WaitAnswer(&CCliSession::CmdClearResource);
}

// Own stages in helpTokenPos: 0 prints the question, 1 waits for the typed line, 2 reads it. Yes
// hands back to CmdClearResource at stage 6 for the deletion.
CliResult CCliSession::AskDeleteDependents(const CliNode*)
{
    switch (state.helpTokenPos) {
    case 0:
        state.helpTokenPos = 1;
        state.work13 = 0;
        out.Clear();
        ResCmdFormatDeleteQuestion(out, state.work8);
        FinishOutput(out);
        return WaitAnswer(&CCliSession::AskDeleteDependents);
    case 1:
        state.helpTokenPos = 2;
        return AwaitTypedLine(&CCliSession::AskDeleteDependents);
    default:
        break;
    }
    const int answer = ResCmdAnswer();
    if (answer == 0)
        return ReportMessage(kMsgNotExecuted);
    if (answer > 0) {
        state.subPos = 6;
        return ResCmdNextPass(kMsgDeleting, nullptr);
    }
    // Retries share work13 and kMaxRetries with the main dialogue; work13 is reset at stage 0.
    if (state.work13 >= kMaxRetries)
        return ReportMessage(kMsgNotExecuted);
    state.helpTokenPos = 1;
    ++state.work13;
    ReportMessage(kMsgAskAgain);
    return WaitAnswer(&CCliSession::AskDeleteDependents);
}

// The dialogue that deletes a whole service with its single resource.
CliResult CCliSession::AskDeleteService(uint16_t type, CliMessageCode question, CliMessageCode proceeding,
                                        Handler self)
{
    // Like AskDeleteDependents, with one more stage: after yes the proceeding message is shown,
    // and the next entry removes instance 1 of the type.
    switch (state.helpTokenPos) {
    case 0:
        state.helpTokenPos = 1;
        state.work13 = 0;
        ReportMessage(question);
        return WaitAnswer(self);
    case 1:
        state.helpTokenPos = 2;
        return AwaitTypedLine(self);
    case 2: {
        const int answer = ResCmdAnswer();
        if (answer == 0)
            return ReportMessage(kMsgNotExecuted);
        if (answer > 0) {
            state.helpTokenPos = 3;
            ReportMessage(proceeding);
            return WaitAnswer(self);
        }
        if (state.work13 >= kMaxRetries)
            return ReportMessage(kMsgNotExecuted);
        state.helpTokenPos = 1;
        ++state.work13;
        ReportMessage(kMsgAskAgain);
        return WaitAnswer(self);
    }
    default:
        break;
    }
    // The command ends here; it does not go back to CmdClearResource.
    return ResRemove(type, 1) == 0 ? ReportMessage(kMsgExecuted) : ReportMessage(kMsgFailed);
}

CliResult CCliSession::AskDeleteIpRouter(const CliNode*)
{
    return AskDeleteService(kTypeIprtr, 224, 225, &CCliSession::AskDeleteIpRouter);
}

CliResult CCliSession::AskDeleteCtiSystem(const CliNode*)
{
    return AskDeleteService(kResCtiSys, 241, 242, &CCliSession::AskDeleteCtiSystem);
}

namespace {

void AppendSubtypeLine(cTextStream& s, uint32_t type, uint32_t subtype)
{
    s.AppendTextWidth(ResSubtypeName(type, subtype), -15)
        .AppendChar(' ')
        .AppendText(ResSubtypeDescription(type, subtype))
        .AppendNewline();
}

constexpr uint32_t kFirstLetter = 'A';
constexpr uint32_t kLastLetter = 'Z';
constexpr uint32_t kLastSubtype = 254;

}  // namespace

CliResult CCliSession::ListAddResourceSubtypes(const CliNode*)
{
    const uint32_t type = state.work8;
    out.Clear();
    // listPos 0 is the first entry and prints the header; a type without subtypes gets only its
    // usage line and ends.
    if (state.listPos == 0) {
        out.AppendNewline().AppendNewline();
        if (ResHasNoSubtype(type)) {
            const bool many = !ResIsSingleInstanceType(type);
            out.AppendText("A RES:").AppendText(ResTypeName(type));
            if (many)
                out.AppendText("-nnn");
            // Pads the usage text to column 53: 6 counts "A RES:" and 4 counts "-nnn". Example: a
            // three-letter multi-instance type name gives 53 - (6 + 3 + 4) = 40 spaces.
            out.AppendSpaces(53 - (6 + static_cast<uint32_t>(strlen(ResTypeName(type))) + (many ? 4 : 0)));
            out.AppendText("Add the specified resource").AppendNewline();
            if (many) {
                out.AppendSpaces(53).AppendText("where 'nnn' can be [1..");
                out.AppendUIntFormat(ResMaxNumber(type), 0, 0).AppendText("]");
            }
            return FinishOutput(out);
        }
        out.AppendTextWidth("SUBTYPE:", -11).AppendTextWidth("Resource subtype.", -57).AppendText("<Mandatory>");
        out.AppendNewline().AppendSpaces(11).AppendText("See also HELP SUBTYPE.").AppendNewline();
        out.AppendNewline().AppendText(ResTypeName(type)).AppendText(" resource subtypes:").AppendNewline().AppendNewline();
        // Later entries walk the letters 'A' to 'Z' in listPos.
        state.listPos = kFirstLetter;
        FinishOutput(out);
        return MoreOutput(&CCliSession::ListAddResourceSubtypes);
    }
    for (; state.listPos <= kLastLetter; ++state.listPos) {
        uint8_t subtype = 0;
        if (ResSubtypeByLetter(static_cast<char>(state.listPos), type, &subtype) != 0)
            continue;
        // The letter is raised before returning because the return skips the loop's own increment;
        // letters with no subtype are passed over in the same call.
        ++state.listPos;
        AppendSubtypeLine(out, type, subtype);
        FinishOutput(out);
        return MoreOutput(&CCliSession::ListAddResourceSubtypes);
    }
    // listPos is left past 'Z'.
    return Done();
}

CliResult CCliSession::ListResourceSubtypes(const CliNode*)
{
    const uint32_t type = state.work8;
    out.Clear();
    if (state.listPos == 0) {
        out.AppendNewline().AppendText(ResTypeName(type)).AppendText(" resource subtypes:").AppendNewline().AppendNewline();
        state.listPos = 1;
        FinishOutput(out);
        return MoreOutput(&CCliSession::ListResourceSubtypes);
    }
    // Same paging over subtype numbers 1 to 254, one valid subtype per entry; the post-increment
    // prints the current number and moves past it.
    for (; state.listPos <= kLastSubtype; ++state.listPos) {
        if (!ResIsValidSubtype(type, state.listPos))
            continue;
        AppendSubtypeLine(out, type, state.listPos++);
        FinishOutput(out);
        return MoreOutput(&CCliSession::ListResourceSubtypes);
    }
    return Done();
}

// Expected tokens: RES: name, SUBTYPE: with the current subtype, WITH, SUBTYPE: with the new one,
// then nothing. A "?" at most positions shows the help page for that position.
CliResult CCliSession::ParseExchangeSubtypeArgs()
{
    const char* resToken = Token(cursor - 1);
    const char* value = ResCmdValue();
    const char* next = Token(cursor);
    const bool question = strcmp(next, "?") == 0;
    if (*value == '\0')
        return question ? ShowHelp(kHelpExchangeRes, cursor) : ReportMessage(kMsgInvalid, resToken);
    uint16_t type = kResNone;
    int32_t parsed = 0;
    if (ResParseName(value, &type, &parsed, false) != 0)
        return ReportMessage(kMsgBadParameter, resToken);
    state.work8 = type;
    // A type written without a number is refused as needing an id, once help for "?" has had its
    // turn.
    if (parsed == 0) {
        if (*next == '\0')
            return ReportIdRequired(type);
        if (question)
            return ShowHelp(kHelpExchangeRes, cursor);
        if (!HasPrefixNoCase(next, kSubtypePrefix))
            return ReportMessage(kMsgBadParameter, next);
        if (strcmp(Token(cursor + 1), "?") == 0)
            return ShowHelp(kHelpExchangeRes, cursor + 1);
        return ReportIdRequired(type);
    }
    const uint16_t number = static_cast<uint16_t>(parsed);
    ResNameToString(type, number, scratchB);
    if (*next == '\0')
        return ReportMessage(kMsgExpected, kSubtypePrefix);
    if (question)
        return ShowHelp(kHelpExchangeSubtype, cursor);
    if (!HasPrefixNoCase(next, kSubtypePrefix))
        return ReportMessage(kMsgBadParameter, next);
    // Checked before existence, so a type with no subtypes is refused whatever its number.
    if (ResHasNoSubtype(type))
        return ReportMessage(kMsgNotAllowed, scratchB);
    uint32_t at = cursor + 1;
    if (next[kSubtypePrefixLength] == '\0') {
        const char* after = Token(at);
        if (*after == '\0')
            return ReportMessage(kMsgInvalid, next);
        return strcmp(after, "?") == 0 ? ShowHelp(kHelpExchangeSubtype, at) : ReportMessage(kMsgUnexpected, next);
    }
    if (!ResExists(type, number))
        return ReportMessage(kMsgMissing, scratchB);
    if (!ResIsActive(type, number))
        return ReportMessage(kMsgInactive, scratchB);
    if (ResCmdVrrpRefusal(type, number, true))
        return FinishOutput(out);

    // The stated current subtype is kept upper-cased for the messages below.
    char upper[sizeof(scratchA)];
    UpperCopy(upper, sizeof(upper), next);
    uint8_t current = 0;
    int r = ResSubtypeByName(next + kSubtypePrefixLength, type, &current);
    if (r != 0)
        return ReportResTypeResult(type, number, static_cast<uint32_t>(r), next, 1);
    uint8_t actual = 0;
    r = ResGetSubtype(type, number, &actual);
    if (r != 0)
        return ReportResTypeResult(type, number, static_cast<uint32_t>(r), upper, 1);
    // The stated current subtype must be the one stored for this resource, else the command is
    // refused as an invalid value.
    if (actual != current)
        return ReportResTypeResult(type, number, kStoreInvalidValue, upper, 1);

    const char* with = Token(at);
    if (*with == '\0')
        return ReportMessage(kMsgExpected, "WITH SUBTYPE:");
    if (strcmp(with, "?") == 0)
        return ShowHelp(kHelpExchangeWith, at);
    if (!HasPrefixNoCase(with, "WITH"))
        return ReportMessage(kMsgBadParameter, with);
    const char* second = Token(++at);
    if (*second == '\0')
        return ReportMessage(kMsgExpected, kSubtypePrefix);
    if (!HasPrefixNoCase(second, kSubtypePrefix))
        return strcmp(second, "?") == 0 ? ShowHelp(kHelpExchangeNew, at) : ReportMessage(kMsgBadParameter, second);
    ++at;
    if (second[kSubtypePrefixLength] == '\0') {
        const char* after = Token(at);
        if (*after == '\0')
            return ReportMessage(kMsgInvalid, second);
        return strcmp(after, "?") == 0 ? ShowHelp(kHelpExchangeNew, at) : ReportMessage(kMsgUnexpected, second);
    }
    uint8_t wanted = 0;
    r = ResSubtypeByName(second + kSubtypePrefixLength, type, &wanted);
    if (r != 0)
        return ReportResTypeResult(type, number, static_cast<uint32_t>(r), second, 1);
    // Asking for the subtype already held is refused as a conflict.
    if (wanted == current) {
        UpperCopy(upper, sizeof(upper), second);
        return ReportResTypeResult(type, number, kStoreConflict, upper, 1);
    }
    const char* extra = Token(at);
    if (*extra)
        return strcmp(extra, "?") == 0 ? ShowHelp(kHelpExchangeEnd, at) : ReportMessage(kMsgUnexpected, extra);
    // work5 holds the resource number here, not a count; work9 and work10 carry the current and
    // new subtypes to CmdExchangeSubtype.
    state.work5 = number;
    state.work9 = current;
    state.work10 = wanted;
    return 0;
}

CliResult CCliSession::CmdExchangeSubtype(const CliNode*)
{
    const Handler self = &CCliSession::CmdExchangeSubtype;
    const uint16_t type = static_cast<uint16_t>(state.work8);
    const uint16_t number = static_cast<uint16_t>(state.work5);
    const uint8_t wanted = static_cast<uint8_t>(state.work10);
    // Stages in subPos: 0 parses and asks, each odd stage waits for the typed line and the even
    // stage after it reads the answer; an unclear answer steps back to the odd stage and asks
    // again. Stage 7 applies the full change.
    switch (state.subPos) {
    case 0: {
        const CliResult parsed = ParseExchangeSubtypeArgs();
        if (parsed != 0)
            return parsed;
        // The FROM and TO sentence stays in scratchA for the later kept and reset messages.
        ResCmdFormatSubtypeChange(state.work8, state.work9, state.work10, scratchA, sizeof(scratchA));
        state.subPos = 1;
        ReportMessage(kMsgAskSubtype, scratchA);
        return WaitAnswer(self);
    }
    case 1:
    case 3:
    case 5:
        ++state.subPos;
        return AwaitTypedLine(self);
    // Reached after the last question was answered yes; a failure is reported with the token at
    // the cursor.
    case 7: {
        const int r = ResSetSubtypeFull(type, number, wanted);
        return r != 0 ? ReportStoreResult(static_cast<uint32_t>(r), Token(cursor))
                      : ReportMessage(kMsgSubtypeReset, scratchA);
    }
    default:
        break;
    }
    const int answer = ResCmdAnswer();
    if (answer == 0)
        return ReportMessage(kMsgNotExecuted);
    if (answer < 0) {
        --state.subPos;
        ReportMessage(kMsgAskAgain);
        return WaitAnswer(self);
    }
    CliMessageCode message = kMsgExchanging;
    if (state.subPos == 2) {
        // A compatible new subtype is set at once with ResSetSubtype and the dialogue ends;
        // otherwise a further question is asked at stage 3.
        if (ResSubtypesCompatible(type, state.work9, wanted)) {
            const int r = ResSetSubtype(type, number, wanted);
            if (r != 0) {
                ResNameToString(type, number, scratchB);
                return ReportStoreResult(static_cast<uint32_t>(r), scratchB);
            }
            return ReportMessage(kMsgSubtypeKept, scratchA);
        }
        state.subPos = 3;
        message = kMsgNotAnalogous;
    } else if (state.subPos == 4 && ResIsReferenced(type, number)) {
        state.subPos = 5;
        message = kMsgAskSubtypeRefs;
    } else {
        state.subPos = 7;
    }
    ReportMessage(message);
    return WaitAnswer(self);
}
