// D PREF USER, D PREF USER: and S PREF USER:: the call preferences of the
// users, summarised, shown by section and set. The preferences table's own
// check decides on every value.
#include <cstdio>
#include <cstring>
#include <utility>
#include <iterator>

#include "cli/argument_parsers.h"
#include "cli/help_blocks.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/crypto/password_digest.h"
#include "common/os/calendar.h"
#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/ports/control_port.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/services/cf_service.h"
#include "cti/services/vo_service.h"
#include "lists/list_neighbours.h"
#include "lists/list_service.h"
#include "users/user_command_text.h"
#include "users/user_list_text.h"
#include "users/user_neighbours.h"
#include "users/user_param_tables.h"
#include "users/user_service.h"

namespace {

// Table ids. kVoNumbers is also compared with a parameter row's owner, which sends VO number
// parameters to SetUserPrefVoParam.
constexpr uint16_t kUsers = 4104;
constexpr uint16_t kPrefs = 4105;
constexpr uint16_t kVoNumbers = 4181;
// Help ids. kHelpShow also makes ParsePrefSection answer "?" with ShowUserPrefHelp instead of
// ShowHelp.
constexpr uint32_t kHelpSummary = 349;
constexpr uint32_t kHelpShow = 350;
// Section used when no section word is given. Every interface prints its section rule, but only
// active interfaces print their details.
constexpr uint8_t kSectionDefault = 255;
// Keyword column of the help listing of the preference table.
constexpr uint32_t kListingWidth = 10;

// Returned as the result code for a list name longer than 16 characters.
constexpr int kListNameLength = 24;
// Result from the VO number setters that gets its own NOT PRESENT message instead of the generic
// report.
constexpr int kNoVoNumber = 59;

// Twenty dashes. An inactive interface's rule line is padded to the same width.
constexpr char kLabelRule[] = "--------------------";

// The summary header, four lines of 80 characters.
constexpr const char* kSummaryHeader[] = {
    "----------------------------+------------------------+------------------------+",
    "USER:                       |         ACTION         |       VOICE-MAIL       |",
    "                            |CTIP|CLUS|IAX |SIP | VO |CTIP|CLUS|IAX |SIP | VO |",
    "----------------------------+----+----+----+----+----+----+----+----+----+----+",
};

// Indexed by action code 0 to 4. Any other code shows "?" in the summary.
constexpr const char* kActionShort[] = {"ADV", "CF", "DND", "CF-A", "CF-F"};

struct cPrefSectionWord {
    uint8_t code;
    const char* shortName;
    const char* longName;
};
// The code of each interface word equals the section of its kInterfaces row. Codes 5 to 10 and 12
// select the groups printed by CliAppendUserPrefsPart2, and 0 (A/ALL) selects everything. For
// example, "VM" sets section 5.
constexpr cPrefSectionWord kSections[] = {
    {0, "A", "ALL"},    {1, "CTIP", "CTIP"}, {2, "CLUS", "CLUS"},       {3, "IAX", "IAX"}, {4, "SIP", "SIP"},
    {11, "VO", "VO"},   {5, "VM", "VM"},     {6, "MAIL", "MAIL"},       {7, "LOG", "LOG"}, {8, "TRFA", "TRFA"},
    {9, "CALLTRY", "CALLTRY"},               {10, "VR", "VR"},          {12, "OPC", "OPC"},
};

// The fields of one interface in the preferences record, by parameter id.
struct cPrefInterface {
    uint8_t section;      // section word code
    uint8_t type;         // interface type 1..5
    const char* name;
    // Parameter ids of the preferences table. The setter maps these ids to their parsers, and the
    // display reads the record by them through Field.
    uint16_t action, clip, cfRule, cfTout, cfDly, cfForkType, cfCdo, cfCgo, vm, vmRule, vmTout, fixedRule;
    uint16_t pcOffer, pcAccept, callWaiting, mailFail, mailFwd, mailSeized;  // 0: none
};
// For the CTIP row, action is id 4 and clip is id 7. The zeros in the CLUS, IAX and SIP rows leave
// those fields out of the display, and KindOf never matches them.
constexpr cPrefInterface kInterfaces[] = {
    {1, 1, "CTIP", 4, 7, 74, 80, 90, 116, 5, 6, 100, 86, 94, 104, 110, 113, 120, 124, 125, 126},
    {2, 2, "CLUS", 8, 11, 75, 81, 91, 117, 9, 10, 101, 87, 95, 105, 0, 0, 0, 127, 128, 129},
    {3, 3, "IAX", 12, 15, 76, 82, 92, 118, 13, 14, 102, 88, 96, 106, 111, 0, 0, 130, 131, 132},
    {4, 4, "SIP", 16, 19, 77, 83, 93, 119, 17, 18, 103, 89, 97, 107, 112, 0, 0, 133, 134, 135},
    {11, 5, "VO", 26, 25, 27, 31, 32, 33, 29, 30, 34, 35, 36, 28, 37, 38, 39, 136, 137, 138},
};

// Chooses the parser and the stored length in SetUserPrefParams.
enum class PrefKind : uint8_t {
    ReadOnly, Password, Clip, Action, CfRule, CfTout, CfDly, CfForkType, CfCdo, CfCgo, VmRule, U16, U8, NoYes,
    NoYesSys, CallLog, VoContact, Level, Roster, CallMode, AddrbookSrc, ChatCheck, Coders, MailBody, ListRef,
    Text128, Message, CallTry, OpcInterface,
};

struct cPrefKindRow {
    uint16_t id;
    PrefKind kind;
};
// Ids with a fixed kind. They are checked before the phone-client flags and before the interface
// fields, and they leave the interface pointer null.
constexpr cPrefKindRow kKinds[] = {
    {0, PrefKind::ReadOnly},      {2, PrefKind::ReadOnly},       {3, PrefKind::Password},
    {21, PrefKind::Text128},      {23, PrefKind::VoContact},     {24, PrefKind::NoYesSys},
    {43, PrefKind::NoYesSys},     {79, PrefKind::NoYesSys},      {44, PrefKind::Roster},
    {45, PrefKind::ChatCheck},    {47, PrefKind::Coders},        {60, PrefKind::CallMode},
    {61, PrefKind::AddrbookSrc},  {64, PrefKind::Level},         {65, PrefKind::U16},
    {66, PrefKind::CallLog},      {67, PrefKind::U16},           {78, PrefKind::ListRef},
    {84, PrefKind::CallTry},      {85, PrefKind::CallTry},       {98, PrefKind::Text128},
    {99, PrefKind::ListRef},      {108, PrefKind::Message},      {109, PrefKind::Message},
    {121, PrefKind::NoYes},       {122, PrefKind::Text128},      {123, PrefKind::MailBody},
    {139, PrefKind::OpcInterface}, {40, PrefKind::U8},           {41, PrefKind::U8},
};
// The phone-client flags of VO-QP-.
constexpr uint16_t kQpFlags[] = {63, 46, 48, 49, 50, 51, 52, 53, 54, 56, 42, 57, 59, 62};

// For example, id 80 matches nothing in kKinds or kQpFlags and becomes CTIP's cfTout: the result
// is CfTout, with itf pointing at the CTIP row. Ids that match nothing, the fixed-rule ids among
// them, give ReadOnly with a null pointer.
PrefKind KindOf(uint16_t id, const cPrefInterface** itf)
{
    *itf = nullptr;
    for (const cPrefKindRow& r : kKinds)
        if (r.id == id)
            return r.kind;
    for (uint16_t q : kQpFlags)
        if (q == id)
            return PrefKind::NoYes;
    for (const cPrefInterface& i : kInterfaces) {
        *itf = &i;
        if (id == i.clip)
            return PrefKind::Clip;
        if (id == i.action)
            return PrefKind::Action;
        if (id == i.cfRule)
            return PrefKind::CfRule;
        if (id == i.cfTout)
            return PrefKind::CfTout;
        if (id == i.cfDly)
            return PrefKind::CfDly;
        if (id == i.cfForkType)
            return PrefKind::CfForkType;
        if (id == i.cfCdo)
            return PrefKind::CfCdo;
        if (id == i.cfCgo)
            return PrefKind::CfCgo;
        if (id == i.vmRule)
            return PrefKind::VmRule;
        if (id == i.vmTout)
            return PrefKind::U16;
        if (id == i.pcOffer || id == i.pcAccept)
            return PrefKind::U8;
        if (id == i.vm || id == i.callWaiting || id == i.mailFail || id == i.mailFwd || id == i.mailSeized)
            return PrefKind::NoYes;
    }
    *itf = nullptr;
    return PrefKind::ReadOnly;
}

// A failed read leaves 0. An interface whose action cannot be read is therefore treated as action
// 0.
uint8_t ReadPrefByte(uint32_t prefRow, uint16_t id)
{
    uint8_t value = 0;
    uint32_t length = sizeof value;
    TabGetParam(kPrefs, prefRow, id, &value, &length);
    return value;
}

// Values other than 0 and 1 show "Unk". NoYesSys adds 255 as SYS.
const char* NoYes(uint8_t v) { return v == 0 ? "NO" : v == 1 ? "YES" : "Unk"; }
const char* NoYesSys(uint8_t v) { return v == 255 ? "SYS" : NoYes(v); }

// Reads a preference field of a record by its parameter id.
template <typename T>
T Field(const cUserPrefRecord& r, uint16_t id)
{
    T value{};
    // Copies sizeof(T) bytes from the offset of the matching parameter row. An id with no row
    // gives a zero-initialised T. There is no break, so the last matching row wins.
    for (const CConfParamDesc& p : kUserPrefParams)
        if (p.id == id)
            std::memcpy(&value, reinterpret_cast<const uint8_t*>(&r) + p.offset, sizeof value);
    return value;
}

// Labels are padded to 22 columns, and values start after them.
void Label(cTextStream& out, const char* label) { out.AppendTextWidth(label, -22); }

void LabelLine(cTextStream& out, const char* label, const char* value)
{
    Label(out, label);
    out.AppendText(value).AppendNewline();
}

void LabelNumber(cTextStream& out, const char* label, uint32_t value)
{
    Label(out, label);
    out.AppendUInt(value).AppendNewline();
}

// A value in 46 columns, "<Read Only>" after it when marked.
void LabelReadOnly(cTextStream& out, const char* label, const char* value, bool mark)
{
    // The value is padded to 46 columns, so the read-only marks line up.
    Label(out, label);
    out.AppendTextWidth(value, -46);
    if (mark)
        out.AppendText("<Read Only>");
    out.AppendNewline();
}

}  // namespace

// "- " plus the name plus " not active " is 14 characters plus the name's length. The dashes added
// bring a name of up to six characters to 20: CTIP gets two dashes.
static void CliAppendPrefSectionRule(cTextStream& out, bool active, const char* interfaceName)
{
    if (active) {
        out.AppendText(kLabelRule).AppendNewline();
        return;
    }
    out.AppendText("- ").AppendText(interfaceName).AppendText(" not active ");
    const int32_t dashes = 6 - static_cast<int32_t>(std::strlen(interfaceName));
    if (dashes > 0)
        out.AppendRepeat('-', static_cast<uint32_t>(dashes));
    out.AppendNewline();
}

static void CliAppendUserPrefSummaryHeader(cTextStream& out)
{
    for (const char* line : kSummaryHeader)
        out.AppendText(line).AppendNewline();
}

static void CliAppendUserPrefSummaryRow(const char* name, const cUserPrefRecord& r, cTextStream& out)
{
    // A name of 29 characters or more takes its own line, and the values start in column 29 of the
    // next line.
    if (std::strlen(name) >= 29)
        out.AppendText(name).AppendNewline().AppendSpaces(29);
    else
        out.AppendTextWidth(name, -29);
    // Five action columns, then five VM columns, each 5 wide, in kInterfaces order to match the
    // header.
    for (const cPrefInterface& i : kInterfaces) {
        const uint8_t action = Field<uint8_t>(r, i.action);
        out.AppendTextWidth(action < std::size(kActionShort) ? kActionShort[action] : "?", -5);
    }
    for (const cPrefInterface& i : kInterfaces)
        out.AppendTextWidth(NoYes(Field<uint8_t>(r, i.vm)), -5);
    out.AppendNewline();
}

// One interface section of D PREF USER:.
static void AppendPrefInterface(cTextStream& out, const cPrefInterface& i, uint8_t section, const char* name,
                                const cUserPrefRecord& r)
{
    // A specific section that is not this interface prints nothing. ALL, this interface's section,
    // and the default section print the rule line.
    if (section != 0 && section != i.section && section != kSectionDefault)
        return;
    const bool active = UserIsEnabledToInterface(name, i.type);
    CliAppendPrefSectionRule(out, active, i.name);
    // Past the rule line, details appear for ALL, for this interface's own section, or when the
    // interface is active. With the default section, inactive interfaces show only their rule
    // line.
    if (!(section == 0 || section == i.section || active))
        return;
    char label[40] = {};
    char text[256] = {};
    // Builds the interface name plus a suffix in one shared buffer. Each result is used before the
    // next call overwrites it.
    auto lab = [&](const char* suffix) {
        std::strcpy(label, i.name);
        std::strcat(label, suffix);
        return label;
    };
    LabelLine(out, lab("-CLIP:"), UserClipName(Field<uint8_t>(r, i.clip)));
    const uint8_t action = Field<uint8_t>(r, i.action);
    Label(out, lab("-ACTION:"));
    out.AppendText(UserActionName(action));
    // For the advanced action, the line also tells whether CF rules are active for this user id
    // (parameter 2) on this interface type.
    if (action == 0) {
        uint16_t id = Field<uint16_t>(r, 2);
        out.AppendText(" (").AppendText(CtiCfHasActiveRules(id, i.type) ? "Rules" : "No rules").AppendText(")");
    }
    out.AppendNewline();
    // For CF-A (3) and CF-F (4), the rule comes from the fixed-rule field, and rule and timeout
    // are marked read only. Delay and fork type are read only for CF-A alone. SetUserPrefParams
    // refuses the same fields under those actions.
    if (action == 3 || action == 4) {
        const bool always = action == 3;
        LabelReadOnly(out, lab("-CF-RULE:"), UserCfCondFormat(Field<uint8_t>(r, i.fixedRule), text, sizeof text),
                      true);
        std::snprintf(text, sizeof text, "%u", Field<uint16_t>(r, i.cfTout));
        LabelReadOnly(out, lab("-CF-TOUT:"), text, true);
        std::snprintf(text, sizeof text, "%u", Field<uint8_t>(r, i.cfDly));
        LabelReadOnly(out, lab("-CF-DLY:"), text, always);
        LabelReadOnly(out, lab("-CF-FORK-TYPE:"), CtiForkTypeKeyword(Field<uint8_t>(r, i.cfForkType)), always);
    } else {
        LabelLine(out, lab("-CF-RULE:"), UserCfCondFormat(Field<uint8_t>(r, i.cfRule), text, sizeof text));
        LabelNumber(out, lab("-CF-TOUT:"), Field<uint16_t>(r, i.cfTout));
        LabelNumber(out, lab("-CF-DLY:"), Field<uint8_t>(r, i.cfDly));
        LabelLine(out, lab("-CF-FORK-TYPE:"), CtiForkTypeKeyword(Field<uint8_t>(r, i.cfForkType)));
    }
    const cPartyNumber cdo = Field<cPartyNumber>(r, i.cfCdo);
    LabelLine(out, lab("-CF-CDO:"), cdo.FormatBounded(text, sizeof text));
    LabelLine(out, lab("-CF-CGO:"), Field<uint8_t>(r, i.cfCgo) == 0 ? "*" : "USER");
    LabelLine(out, lab("-VM:"), NoYes(Field<uint8_t>(r, i.vm)));
    LabelLine(out, lab("-VM-RULE:"), UserCfCondFormat(Field<uint8_t>(r, i.vmRule), text, sizeof text));
    LabelNumber(out, lab("-VM-TOUT:"), Field<uint16_t>(r, i.vmTout));
    // Fields whose id is 0 in kInterfaces are not printed.
    if (i.pcOffer)
        LabelNumber(out, lab("-PC-OFFER:"), Field<uint8_t>(r, i.pcOffer));
    if (i.pcAccept)
        LabelNumber(out, lab("-PC-ACCEPT:"), Field<uint8_t>(r, i.pcAccept));
    if (i.callWaiting)
        LabelLine(out, lab("-CALL-WAITING:"), NoYes(Field<uint8_t>(r, i.callWaiting)));
    // Only the VO interface, type 5, prints these lines. They appear between its VM lines and its
    // mail lines.
    if (i.type == 5) {
        // The user's numbers in dial form; empty without them.
        cVoUserSummary vo;
        vo.Clear();
        CtiVoGetUserSummary(Field<uint16_t>(r, 2), kVoFormDial, &vo, false);
        // Copies up to 21 digits into the buffer, which must hold at least 22 bytes. text holds
        // 256.
        auto digits = [](const char (&d)[21], char* buffer) {
            std::snprintf(buffer, 22, "%.*s", static_cast<int>(strnlen(d, sizeof d)), d);
            return buffer;
        };
        LabelLine(out, "VO-CUR-NET-NUM:", digits(vo.currentNet.digits, text));
        LabelLine(out, "VO-CUR-USER-NUM:", digits(vo.currentUser.digits, text));
        LabelLine(out, "VO-CONTACT:", UserVoContactRuleName(Field<uint8_t>(r, 23)));
        LabelLine(out, "VO-CONTACT-NUM1:", digits(vo.contact[0].number.digits, text));
        LabelLine(out, "VO-CONTACT-NUM2:", digits(vo.contact[1].number.digits, text));
        LabelLine(out, "VO-CONTACT-NUM3:", digits(vo.contact[2].number.digits, text));
        LabelNumber(out, "VO-CONTACT-SEQ-TOUT:", Field<uint8_t>(r, 40));
        LabelNumber(out, "VO-CONTACT-FORK-TOUT:", Field<uint8_t>(r, 41));
        LabelLine(out, "VO-QP-LEVEL:", UserAppLevelName(Field<uint8_t>(r, 64)));
        LabelLine(out, "VO-QP-TRACKING:", NoYes(Field<uint8_t>(r, 63)));
        LabelLine(out, "VO-QP-VOIP:", NoYes(Field<uint8_t>(r, 46)));
        LabelLine(out, "VO-QP-VOIP-CONTACT:", NoYesSys(Field<uint8_t>(r, 24)));
        // The coder list is copied straight from the record's voQpVoipCoders member, all 21 slots.
        uint8_t coders[21] = {};
        std::memcpy(coders, reinterpret_cast<const uint8_t*>(&r) + offsetof(cUserPrefRecord, voQpVoipCoders),
                    sizeof coders);
        LabelLine(out, "VO-QP-VOIP-CODERS:", UserCodersFormat(coders, text, sizeof text));
        const struct {
            const char* label;
            uint16_t id;
        } flags[] = {{"VO-QP-CELL:", 48},        {"VO-QP-PS:", 50},    {"VO-QP-PS-SHORT:", 51},
                     {"VO-QP-PS-DATA:", 52},     {"VO-QP-CB:", 49},    {"VO-QP-CB-BLIND:", 59},
                     {"VO-QP-DATA-MOBILE:", 53}, {"VO-QP-WIFI:", 54},  {"VO-QP-SOS-CALLS:", 56},
                     {"VO-QP-CHAT:", 42}};
        for (const auto& f : flags)
            LabelLine(out, f.label, NoYes(Field<uint8_t>(r, f.id)));
        LabelLine(out, "VO-QP-CHAT-TLS:", NoYesSys(Field<uint8_t>(r, 43)));
        LabelLine(out, "VO-QP-CHAT-ROSTER:", UserChatRosterName(Field<uint8_t>(r, 44)));
        LabelLine(out, "VO-QP-CHAT-CHECK:", UserChatCheckFormat(Field<uint8_t>(r, 45), text, sizeof text));
        LabelLine(out, "VO-QP-BOOT:", NoYes(Field<uint8_t>(r, 57)));
        LabelLine(out, "VO-QP-CALL-MODE:", UserCallModeName(Field<uint8_t>(r, 60)));
        LabelLine(out, "VO-QP-ADDRBOOK-SRC:", UserAddrbookSrcName(Field<uint8_t>(r, 61)));
        LabelLine(out, "VO-QP-ENC:", NoYes(Field<uint8_t>(r, 62)));
    }
    LabelLine(out, lab("-MAIL-FAIL:"), NoYes(Field<uint8_t>(r, i.mailFail)));
    LabelLine(out, lab("-MAIL-FWD:"), NoYes(Field<uint8_t>(r, i.mailFwd)));
    LabelLine(out, lab("-MAIL-SEIZED:"), NoYes(Field<uint8_t>(r, i.mailSeized)));
}

// Prints USER, ID, LAST-CHANGE and PWD, then every interface section. The record for "super" stops
// after the PWD line.
static void CliAppendUserPrefsPart1(CCliSession& session, uint8_t section, const char* name,
                                    const cUserPrefRecord& r, cTextStream& out, uint8_t loginMode)
{
    char text[160] = {};
    LabelLine(out, "USER:", name);
    std::snprintf(text, sizeof text, "%u", Field<uint16_t>(r, 2));
    LabelReadOnly(out, "ID:", text, true);
    uint32_t stamp = 0;
    // The stamp is read as seconds since 1980 and converted to a date. A failed read leaves 0.
    UserPrefGetStamp(Field<uint16_t>(r, 2), &stamp);
    cDateTime dt{};
    CalFromSecs1980(stamp, &dt);
    // The stream is bound to text, so the date is written into text before it is printed.
    cTextStream t;
    t.Bind(text, sizeof text);
    TxtAppendDateTime(t, dt.day, dt.month, dt.year, " ", dt.hour, dt.minute, dt.second);
    t.Finish();
    LabelReadOnly(out, "LAST-CHANGE:", text, true);
    // A legacy login gets no PWD line for "super". Other logins see the super digest masked
    // through AppendSecret, and every other user's digest in plain form.
    const bool super = TxtEqualNoCase(name, "super");
    if (!(super && loginMode == kCpLoginLegacy)) {
        // The digest of "super" is a secret: masked below SUPER.
        r.pwd.FormatForExport(text, sizeof text, false, 3);
        Label(out, "PWD:");
        if (super)
            session.AppendSecret(out, text, text[0] != '\0', 16, "");
        else
            out.AppendText(text);
        out.AppendNewline();
    }
    if (super)
        return;
    // The super account has no interface sections, because the return above comes first.
    for (const cPrefInterface& i : kInterfaces)
        AppendPrefInterface(out, i, section, name, r);
}

static void CliAppendUserPrefsPart2(uint8_t section, const char* name, const cUserPrefRecord& r, cTextStream& out,
                             char* scratch, uint32_t scratchSize)
{
    const bool super = TxtEqualNoCase(name, "super");
    // Groups 5 to 10 and 12 print for ALL, for their own section word, or for the default section.
    // Interface section words print none of them.
    auto shown = [&](uint8_t own) { return section == 0 || section == own || section == kSectionDefault; };
    // Id 0 or a failed lookup gives "#". The name lives in scratch, so it has to be printed before
    // scratch is used again. Every call here is printed at once.
    auto listName = [&](uint8_t id) -> const char* {
        if (id == 0 || ListGetName(id, scratch, scratchSize) != 0)
            return "#";
        return scratch;
    };
    char text[160] = {};
    if (!super) {
        if (shown(5)) {
            out.AppendText(kLabelRule).AppendNewline();
            LabelLine(out, "VM-MAIL-TO-LIST:", listName(r.vmMailToList));
            LabelLine(out, "VM-MAIL-TO:", CliWrapText(r.vmMailTo, 22, scratch, scratchSize));
            // An empty message field is shown as SYS, which is how the setter stores SYS.
            LabelLine(out, "VM-OGM-MSG:", r.vmOgmMsg[0] ? r.vmOgmMsg : "SYS");
            LabelLine(out, "VM-END-MSG:", r.vmEndMsg[0] ? r.vmEndMsg : "SYS");
        }
        if (shown(6)) {
            out.AppendText(kLabelRule).AppendNewline();
            LabelLine(out, "MAIL-BODY:", UserMailBodyName(r.mailBody));
            LabelLine(out, "MAIL-TO-LIST:", listName(r.mailToList));
            LabelLine(out, "MAIL-TO-DFT:", CliWrapText(r.mailToDft, 22, scratch, scratchSize));
        }
        if (shown(7)) {
            out.AppendText(kLabelRule).AppendNewline();
            LabelLine(out, "CALL-LOG:", NoYes(r.callLog));
            LabelNumber(out, "CALLS:", Field<uint16_t>(r, 67));
            LabelNumber(out, "RECENT-CALLS:", Field<uint16_t>(r, 65));
        }
        if (shown(8)) {
            out.AppendText(kLabelRule).AppendNewline();
            LabelLine(out, "CTI-TRFA:", NoYesSys(r.ctiTrfa));
        }
        if (shown(9)) {
            out.AppendText(kLabelRule).AppendNewline();
            // Zero is shown as SYS, which matches the setter storing 0 for SYS.
            for (const auto& [label, id] : {std::pair{"CALLTRY-TOUT:", 84}, std::pair{"CALLTRY-NRTY:", 85}}) {
                const uint16_t v = Field<uint16_t>(r, static_cast<uint16_t>(id));
                if (v == 0)
                    LabelLine(out, label, "SYS");
                else
                    LabelNumber(out, label, v);
            }
        }
        if (shown(10)) {
            out.AppendText(kLabelRule).AppendNewline();
            LabelLine(out, "ON-DEMAND-VR:", NoYesSys(r.onDemandVr));
            LabelLine(out, "ON-DEMAND-VR-MAIL-TO:", CliWrapText(r.onDemandVrMailTo, 22, scratch, scratchSize));
        }
        if (shown(12)) {
            out.AppendText(kLabelRule).AppendNewline();
            // 255 shows NONE, the value the setter stores for NONE.
            LabelLine(out, "OPC-MAIN-INTERFACE:",
                      r.opcMainInterface == 255 ? "NONE" : CtiInterfaceTypeName(r.opcMainInterface));
        }
    }
    (void)text;
    // A 79-dash line closes each user's listing, including the one for "super".
    out.AppendRepeat('-', 79).AppendNewline();
}

// ---- D PREF USER

CliResult CCliSession::ShowUserPrefSummaryCmd(const CliNode*)
{
    // subPos 0 is the first call. It checks the command, prints the headers and sets up the row
    // range. Every later call prints one user row and registers itself again.
    if (state.subPos == 0) {
        userCmd = {};
        // Any token after the command is an error (message 74), except "?", which shows the help.
        if (cursor < tokenCount) {
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelp(kHelpSummary, cursor);
            return ReportMessage(74, Token(cursor));
        }
        if (!TabExists(kUsers) || !TabExists(kPrefs))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        out.Clear();
        CliAppendTableStatusLine(kPrefs, out, 2);
        CliAppendUserPrefSummaryHeader(out);
        if (TabRowCount(kUsers) == 0)
            return FinishCentred(out, "*** NO USER DEFINED ***");
        state.subPos = 1;
        // The walk runs from UserFirstRowIndex up to the user count, one row per call.
        userCmd.nextRow = UserFirstRowIndex();
        userCmd.rowCount = TabRowCount(kUsers);
        CommitOutput();
        return MoreOutput(&CCliSession::ShowUserPrefSummaryCmd);
    }
    out.Clear();
    while (userCmd.nextRow < userCmd.rowCount) {
        const uint32_t row = userCmd.nextRow++;
        uint16_t id = 0;
        uint32_t prefRow = 0;
        cUserPrefRecord record{};
        // Rows with no id, no preferences row or no readable record are skipped, and so is the
        // super user's row.
        if (UserIdByIndex(row, &id) != 0 || UserPrefFindRow(id, &prefRow) != 0 ||
            TabGetRecord(kPrefs, prefRow, &record, sizeof record) != CFG_SUCCESS || UserIsSuperRow(row))
            continue;
        char name[33] = {};
        UserNameByIndex(row, name);
        CliAppendUserPrefSummaryRow(name, record, out);
        CommitOutput();
        return MoreOutput(&CCliSession::ShowUserPrefSummaryCmd);
    }
    return FinishOutput(out);
}

// ---- D PREF USER:

CliResult CCliSession::ShowUserPrefHelp(uint32_t helpIndex)
{
    out.Clear();
    out.AppendText("\r\n\r\n");
    // The usage text appears only when "?" is the last token. The preference list always follows.
    if (helpIndex + 1 >= tokenCount) {
        out.AppendText("D PREF USER:val [<section>]   Display Users preferences table's entries").AppendNewline();
        out.AppendSpaces(30).AppendText("By default only preferences of active services").AppendNewline();
        out.AppendSpaces(30).AppendText("are displayed. Use ALL to see all preferences.").AppendNewline();
        out.AppendNewline();
        out.AppendTextWidth("USER:val", -14).AppendText("User name.").AppendNewline();
        CliHelpAppendUserPatterns(out, 14);
        out.AppendTextWidth("<section>", -14).AppendTextWidth("Select the service to be displayed between", -50)
            .AppendText("<Optional>").AppendNewline();
        out.AppendSpaces(14).AppendText("[CTIP, CLUS, IAX, SIP, VO, VM, MAIL, LOG, TRFA,").AppendNewline();
        out.AppendSpaces(14).AppendText("CALLTRY, VR, OPC, ALL]").AppendNewline();
        out.AppendSpaces(14).AppendText("Use ALL to see all preferences.").AppendNewline().AppendNewline();
    }
    out.AppendText("\r\n\r\nUser's preferences:\r\n\r\n");
    CommitOutput();
    return ListParamTable(CliUserPrefParams, helpIndex, kListingWidth);
}

CliResult CCliSession::ParsePrefSection(uint32_t helpCode)
{
    const char* word = Token(cursor);
    if (std::strcmp(word, "?") == 0)
        return helpCode == kHelpShow ? ShowUserPrefHelp(cursor) : ShowHelp(helpCode, cursor);
    for (const cPrefSectionWord& s : kSections) {
        // A section word matches its short or long name, ignoring case.
        if (!TxtEqualNoCase(word, s.shortName) && !TxtEqualNoCase(word, s.longName))
            continue;
        userCmd.section = s.code;
        ++cursor;
        // The section word has to be the last token. "?" after it shows help, and anything else is
        // error 74.
        if (cursor < tokenCount) {
            if (std::strcmp(Token(cursor), "?") == 0)
                return helpCode == kHelpShow ? ShowUserPrefHelp(cursor) : ShowHelp(helpCode, cursor);
            return ReportMessage(74, Token(cursor));
        }
        // 0 tells the caller the section was taken and parsing can go on.
        return 0;
    }
    // An unknown section word is reported with the word itself.
    return ReportMessage(74, word);
}

CliResult CCliSession::ShowUserPrefCmd(const CliNode*)
{
    if (state.subPos == 0) {
        userCmd = {};
        // Moves back one token before ParseStringArg reads the USER: argument.
        if (cursor > 0)
            --cursor;
        // The original name token is kept, so a failed lookup is reported with what was typed.
        const char* nameToken = Token(cursor);
        if (const CliResult r =
                ParseStringArg("USER:", userCmd.pattern, sizeof userCmd.pattern, kHelpShow, true, false))
            return r;
        if (!TabExists(kUsers) || !TabExists(kPrefs))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        userCmd.section = kSectionDefault;
        if (cursor < tokenCount)
            if (const CliResult r = ParsePrefSection(kHelpShow))
                return r;
        // An empty user value is refused with message 371.
        if (userCmd.pattern[0] == '\0')
            return ReportMessage(371);
        out.Clear();
        CliAppendTableStatusLine(kPrefs, out, 2);
        CliAppendParamValueHeader(out, 20);
        if (TabRowCount(kUsers) == 0)
            return FinishCentred(out, "*** NO USER DEFINED ***");
        userCmd.nextRow = UserFirstRowIndex();
        userCmd.rowCount = TabRowCount(kUsers);
        // A, ALL and * empty the pattern, which lists every user.
        if (TxtEqualNoCase(userCmd.pattern, "A") || TxtEqualNoCase(userCmd.pattern, "ALL") ||
            std::strcmp(userCmd.pattern, "*") == 0) {
            userCmd.pattern[0] = '\0';
        } else if (!UserPatternIsWildcard(userCmd.pattern)) {
            uint32_t row = 0;
            const int rc = UserFindRowByName(userCmd.pattern, &row);
            if (rc != 0)
                return ReportStoreResult(static_cast<uint32_t>(rc), nameToken);
            userCmd.pattern[0] = '\0';
            userCmd.nextRow = row;
            userCmd.rowCount = row + 1;
        }
        state.subPos = 1;
        // phase 1 prints part 1 and phase 2 prints part 2. Phase 3 marks the row as done. Each
        // call prints at most one part.
        userCmd.phase = 1;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowUserPrefCmd);
    }
    out.Clear();
    while (userCmd.nextRow < userCmd.rowCount) {
        const uint32_t row = userCmd.nextRow;
        uint16_t id = 0;
        uint32_t prefRow = 0;
        cUserPrefRecord record{};
        char name[33] = {};
        const bool readable = UserIdByIndex(row, &id) == 0 && UserPrefFindRow(id, &prefRow) == 0 &&
                              TabGetRecord(kPrefs, prefRow, &record, sizeof record) == CFG_SUCCESS &&
                              UserNameByIndex(row, name) == 0;
        // With one matching user, the first call prints part 1 and the second prints part 2. The
        // third call finds phase 3, resets the phase, moves past the row and ends.
        if (readable && userCmd.phase != 3 &&
            (userCmd.pattern[0] == '\0' || ValMatchWildcard(name, userCmd.pattern))) {
            userCmd.shown = true;
            if (userCmd.phase == 1) {
                CliAppendUserPrefsPart1(*this, userCmd.section, name, record, out, LoginModeOfPort());
                userCmd.phase = 2;
            } else {
                CliAppendUserPrefsPart2(userCmd.section, name, record, out, scratchA, sizeof scratchA);
                userCmd.phase = 3;
            }
            CommitOutput();
            return MoreOutput(&CCliSession::ShowUserPrefCmd);
        }
        userCmd.phase = 1;
        ++userCmd.nextRow;
    }
    // When no row matched, the listing ends with the NO USER FOUND message.
    if (userCmd.shown)
        return FinishOutput(out);
    return FinishCentred(out, "*** NO USER FOUND ***");
}

// ---- S PREF USER:

CliResult CCliSession::SetUserPrefCmd(const CliNode*) { return SetUserCommand("USER:", true); }

CliResult CCliSession::SetUserPrefsPatternStep(const CliNode*) { return RunUsersPattern(true); }

CliResult CCliSession::SetUserPrefParams(const char* userName, uint32_t row, uint32_t prefRow)
{
    const bool super = UserIsSuperRow(row);
    // Each token is stored as soon as it is parsed. An error stops at that token and leaves the
    // earlier tokens already stored.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        // The copy is used to name the token in error messages.
        std::strncpy(userCmd.token, token, sizeof userCmd.token - 1);
        const CliParamDesc* match = nullptr;
        const char* value = nullptr;
        // The first keyword that starts the token wins, and separator rows are skipped. value
        // points just past the keyword.
        for (const CliParamDesc* d = CliUserPrefParams; d->keyword; ++d) {
            if (!CliIsParamSeparator(*d) && UserTokenHasKey(token, d->keyword)) {
                match = d;
                value = token + std::strlen(d->keyword);
                break;
            }
        }
        // PASSWORD: is taken as another name for row 2 of the preference table, and its value
        // starts after those 9 characters.
        if (!match && UserTokenHasKey(token, "PASSWORD:")) {
            match = &CliUserPrefParams[2];
            value = token + 9;
        }
        // For parameter 3 of the preferences table, the quoted token is cut down to its keyword,
        // so the value never appears in a message.
        if (match && match->paramId == 3 && match->owner == kPrefs)
            userCmd.token[value - token] = '\0';  // a secret is quoted by its keyword only
        // In mode 1, tokens for the super user are passed over silently under a legacy login. They
        // are also passed over for parameters that are neither in the preferences table nor id 3.
        if (match && userCmd.mode == 1 && super &&
            (LoginModeOfPort() == kCpLoginLegacy || !(match->owner == kPrefs || match->paramId == 3)))
            continue;
        if (!match)
            return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, userCmd.token);
        // VO number parameters go to SetUserPrefVoParam. The super user cannot have them.
        if (match->owner == kVoNumbers) {
            if (super)
                return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, userCmd.token);
            if (const CliResult r = SetUserPrefVoParam(userName, prefRow, match->paramId, value))
                return r;
            continue;
        }
        const uint16_t id = match->paramId;
        // The super user may set only ids 0, 2 and 3. Any other id is reported as an unknown
        // parameter.
        if (super && id != 0 && id != 2 && id != 3)
            return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, userCmd.token);
        const cPrefInterface* itf = nullptr;
        const PrefKind kind = KindOf(id, &itf);
        // The action is read from the stored record. An action token earlier on the same line is
        // already stored, so it decides whether the CF tokens after it are read only.
        const uint8_t action = itf ? ReadPrefByte(prefRow, itf->action) : 0;
        // data starts zeroed, and most kinds store one byte. Wider kinds set their own length.
        uint8_t data[256] = {};
        uint32_t length = 1;
        int rc = 0;
        switch (kind) {
        // Ids without a parser, the fixed rules among them, are refused as read only.
        case PrefKind::ReadOnly:
            rc = kReadOnly;
            break;
        // The password is set through SetUserPassword and is not stored by the TabSetParam call
        // below.
        case PrefKind::Password:
            if (const CliResult r = SetUserPassword(userName, row, value))
                return r;
            continue;
        case PrefKind::Clip:
            rc = UserClipParse(value, data);
            break;
        case PrefKind::Action:
            rc = UserActionParse(value, data);
            break;
        case PrefKind::CfRule:
            // Under CF-A or CF-F, the rule is fixed and cannot be set.
            rc = (action == 3 || action == 4) ? kReadOnly : UserCfCondParse(value, data);
            break;
        case PrefKind::VmRule:
            rc = UserCfCondParse(value, data);
            break;
        case PrefKind::CfTout:
            // The timeout is read only under CF-A and CF-F. Otherwise it is parsed as a 16-bit
            // value.
            if (action == 3 || action == 4) {
                rc = kReadOnly;
                break;
            }
            [[fallthrough]];
        case PrefKind::U16: {
            uint16_t v = 0;
            rc = ValParseU16(value, &v) ? 0 : kBadValue;
            std::memcpy(data, &v, sizeof v);
            length = 2;
            break;
        }
        case PrefKind::CfDly:
            // The delay is read only under CF-A alone. Under CF-F it is parsed as a byte.
            if (action == 3) {
                rc = kReadOnly;
                break;
            }
            [[fallthrough]];
        case PrefKind::U8:
            rc = ValParseU8(value, data) ? 0 : kBadValue;
            break;
        case PrefKind::CfForkType:
            rc = action == 3 ? kReadOnly : CtiParseForkType(value, data);
            break;
        case PrefKind::CfCdo: {
            cPartyNumber number{};
            // An empty value stores the InitHash number. Text longer than 22 characters is
            // refused. The number bytes are copied even on failure but never stored, because rc is
            // then nonzero.
            if (value[0] == '\0') {
                number.InitHash();
            } else if (std::strlen(value) > 22) {
                rc = kBadValue;
            } else {
                rc = number.ParseAlt(value, false, 20, nullptr);
            }
            std::memcpy(data, &number, sizeof number);
            length = sizeof number;
            break;
        }
        case PrefKind::CfCgo:
            rc = UserCfCgoParse(value, data);
            break;
        case PrefKind::NoYes:
            rc = KwParseNoYes(value, data);
            break;
        case PrefKind::NoYesSys:
            rc = KwParseNoYesSys(value, data);
            break;
        case PrefKind::CallLog:
            rc = KwParseNoYes(value, data);
            break;
        case PrefKind::VoContact:
            rc = UserParseVoContactRule(value, data);
            break;
        case PrefKind::Level:
            rc = UserAppLevelParse(value, data);
            break;
        case PrefKind::Roster:
            rc = UserChatRosterParse(value, data);
            break;
        case PrefKind::CallMode:
            rc = UserCallModeParse(value, data);
            break;
        case PrefKind::AddrbookSrc:
            rc = UserAddrbookSrcParse(value, data);
            break;
        case PrefKind::ChatCheck:
            rc = value[0] == '\0' ? kOutOfRange : UserChatCheckParse(value, data);
            break;
        case PrefKind::Coders:
            // An empty value is out of range. Otherwise all 21 coder slots are written.
            rc = value[0] == '\0' ? kOutOfRange : UserCodersParse(value, data);
            length = 21;
            break;
        case PrefKind::MailBody: {
            uint32_t code = 0;
            rc = UserMailBodyParse(value, &code);
            // The parsed 32-bit code is stored as one byte, which holds 0, 1 and 255.
            data[0] = static_cast<uint8_t>(code);
            break;
        }
        case PrefKind::ListRef:
            // Empty is out of range, and more than 16 characters gives kListNameLength. "#" or
            // NONE stores list id 0. Any other name is looked up, and the lookup writes the list
            // id into data[0].
            if (value[0] == '\0') {
                rc = kOutOfRange;
            } else if (std::strlen(value) > 16) {
                rc = kListNameLength;
            } else if (std::strcmp(value, "#") == 0 || TxtEqualNoCase(value, "NONE")) {
                data[0] = 0;
            } else {
                uint8_t type = 0;
                rc = ListIdAndTypeByName(value, data, &type);
            }
            break;
        case PrefKind::Text128:
            // For example, "abc" stores three bytes followed by zeros. The length of 129 always
            // includes at least one terminating zero.
            if (std::strlen(value) > 128)
                rc = kBadLength;
            else
                std::memcpy(data, value, std::strlen(value));
            length = 129;
            break;
        case PrefKind::Message: {
            char text[301] = {};
            // Quotes are removed when the text is quoted. Otherwise the raw text is used.
            if (!TxtUnquote(value, text, sizeof text))
                std::strncpy(text, value, sizeof text - 1);
            // Empty text is out of range, and more than 20 characters is too long. SYS stores all
            // zeros, which the display shows as SYS.
            if (text[0] == '\0')
                rc = kOutOfRange;
            else if (std::strlen(text) > 20)
                rc = kBadLength;
            else if (!TxtEqualNoCase(text, "SYS"))
                std::memcpy(data, text, std::strlen(text));
            length = 21;
            break;
        }
        case PrefKind::CallTry: {
            uint16_t v = 0;
            // SYS stores 0. Any number from 1 to 65535 is accepted, and 0 or text that does not
            // parse is out of range.
            if (!TxtEqualNoCase(value, "SYS") && (!ValParseU16(value, &v) || v == 0))
                rc = kOutOfRange;
            std::memcpy(data, &v, sizeof v);
            length = 2;
            break;
        }
        case PrefKind::OpcInterface:
            // NONE stores 255. Any other value has to parse as an interface type.
            if (TxtEqualNoCase(value, "NONE"))
                data[0] = 255;
            else if (CtiParseInterfaceType(value, data) != 0)
                rc = kBadValue;
            break;
        }
        // The table's own set call gets the final say on each value that parsed.
        if (rc == 0)
            rc = TabSetParam(kPrefs, prefRow, id, data, &length);
        if (rc == 0)
            continue;
        // A conflict on the OPC interface gets its own two-line message instead of the generic
        // result report.
        if (kind == PrefKind::OpcInterface && rc == kConflict) {
            out.Clear();
            out.AppendText("\r\n\r\nINTERFACE '")
                .AppendText(data[0] == 255 ? "NONE" : CtiInterfaceTypeName(data[0]))
                .AppendText("' CANNOT BE SELECTED FOR USER:")
                .AppendText(userName)
                .AppendNewline()
                .AppendText("BECAUSE THE USER IS NOT ENABLED TO THE SERVICE.")
                .AppendNewline();
            return FinishOutput(out);
        }
        return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
    }
    // Every token was stored.
    return 0;
}

CliResult CCliSession::SetUserPrefVoParam(const char* userName, uint32_t prefRow, uint16_t paramId,
                                          const char* value)
{
    if (!TabExists(kVoNumbers))
        return ReportUserMessage(userName, CLI_MSG_SERVICE_NOT_PRESENT, "VO");
    uint16_t userId = 0;
    uint32_t length = sizeof userId;
    // The user id is read from parameter 2 of the preferences row. A failed read leaves 0.
    TabGetParam(kPrefs, prefRow, 2, &userId, &length);
    const bool net = paramId == 1;
    // Ids 1 and 2 set the current net and user numbers. Ids 3 and up clear or set sequence slot id
    // minus 2 (id 3 is slot 1). They are cleared by an empty value or "#".
    const bool clear = paramId >= 3 && (value[0] == '\0' || std::strcmp(value, "#") == 0);
    cPartyNumber number{};
    int rc = 0;
    if (clear) {
        rc = CtiVoClearUserSeq(userId, static_cast<uint8_t>(paramId - 2));
    } else {
        // The number is parsed with the flag set for every id but the net number.
        rc = CtiVoParseNumber(value, &number, !net);
        if (rc == 0) {
            if (paramId == 1)
                rc = CtiVoSetNetNumberCurrent(userId, &number);
            else if (paramId == 2)
                rc = CtiVoSetUserNumberCurrent(userId, &number);
            else
                rc = CtiVoSetUserNumberSeq(userId, &number, static_cast<uint8_t>(paramId - 2));
        }
    }
    if (rc == 0)
        return 0;
    // This result gets a NOT PRESENT message naming the value and the user. Every other failure
    // goes through ReportUserResult.
    if (rc == kNoVoNumber) {
        out.Clear();
        out.AppendText(net ? "\r\n\r\nVO NET-NUM:" : "\r\n\r\nVO USER-NUM:")
            .AppendText(value)
            .AppendText(" NOT PRESENT FOR USER:")
            .AppendText(userName)
            .AppendNewline();
        return FinishOutput(out);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
}
