// The parameter help tables of the CTI ports, one per port mode, as the "?"
// of a single port lists them.
#include "cti/ports/cti_port_help_tables.h"

#include "cti/ports/cti_port_keywords.h"

namespace {

// Help texts of the rows that several tables share.
constexpr char kHelpDescr[] = "Port description.\r\n           Max 70 chars.  Spaces require double quotes (E.g. \"str1 str2\").";
// Shared by the first rows of all five tables below. The "<Read-Only>" tag is padded with spaces
// so that it ends at the right-hand column used by the "<Only for ...>" tags of other texts, so
// keep that padding when editing the wording.
constexpr char kHelpCard[] = "Parent CTI card [Type-Id<port>]                          <Read-Only>";
// Each further line of a help text starts with "\r\n" and then 11 spaces, so the lines of one text
// stay aligned with each other. Every multi-line text in this file follows that layout, and new
// texts should match it.
constexpr char kHelpUser[] = "Name of the user assigned to this port.\r\n           Max 32 ASCII characters or #.\r\n           The user must be present and it must not be already assigned\r\n           to another port.";
// Like kHelpCard, kHelpUser and kHelpLog, this text appears in every table, so one edit changes
// the help of every port mode.
constexpr char kHelpOpstate[] = "Operative state [DOWN, UP]";
// Three printed lines. The bracketed list gives the accepted values, and "[+E]" is an optional
// suffix that the following lines explain.
constexpr char kHelpLog[] = "State changes log and alarm generation [NO, D, S, A, L, T, ALL] [+E]\r\n           (D: Debug Log; S: System Log; A: Alarm view; L: Local audible alarm;\r\n            T: SNMP traps; +E: Extended Log of state changes, see ref. manual)";
// Used only by the E1-ISDN and BRI tables, like most of the ISDN texts from here down to
// kHelpIctT2 and kHelpClipRule.
constexpr char kHelpSide[] = "Port behaviour [TE, NT]";
constexpr char kHelpType[] = "Assigned role [USER, NET-PRIVATE, NET-PUBLIC]";
constexpr char kHelpSignalling[] = "Signalling [DSS1, QSIG]";
constexpr char kHelpTei[] = "TEI Management [STANDARD, SPECIAL]";
constexpr char kHelpHold[] = "Activate HOLD/RETRIEVE feature [NO, YES]";
// The "<Only for SIDE:NT>" tag is padded out to the right column. The POTS and VPOTS tables do not
// use this text: they write their own CT help offering only NO and ICT.
constexpr char kHelpCt[] = "Call transfer method [NO, ICT, ECT, BOTH]         <Only for SIDE:NT>";
// Used by the E1-ISDN, BRI, POTS and VPOTS tables; the cellular table has no SS row.
constexpr char kHelpSs[] = "Enable/disable supplementary services accessible through '*' as\r\n           first digit in called number [NO, YES]";
constexpr char kHelpBus[] = "Type of the bus in use [SHORT, LONG]";
constexpr char kHelpNum[] = "Phone number assigned to this port, in the format [aaaa]nnn[,m]\r\n           where:\r\n           - 'aaaa': optional attribute(s) TON [u, i, n, o, s, h, k] and/or NP\r\n             [x, e, d, t, l, p] and/or PI [a, r, m, q] and/or SI [y, v, w, z].\r\n           - 'nnn': number, max 20 characters ['0'..'9', '?' '*'] or #.\r\n             The '*' is allowed only alone or as the last character.\r\n             Any number of '?' are allowed, but only alone or at end of the\r\n             sequence.\r\n             (E.g. # or * or 1234* or ????? or 5678??? or 555345).\r\n           - 'm': optional value in the range [-1, +1], corresponding to the\r\n             increment/decrement to be applied at any step, when setting the\r\n             number of a group of ports. It is allowed only when 'nnn' is a\r\n             sequence of digits and it is no longer than 9 digits.\r\n             (E.g. ne01,+1 or ieq60100,-1).\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
// The only number help used unchanged by all five tables. It covers the quoted 'NUM' macro forms
// as well as plain digits.
constexpr char kHelpAddrbookNum[] = "Address book phone number assigned to this port. # or NUM\r\n           or max 20 digits [0..9], optionally preceded\r\n           by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p]\r\n           and/or PI [a, r, m, q] and/or SI [y, v, w, z] attributes or 'macro'.\r\n           (E.g. 0'NUM' or 123'NUM.s2' or 'NUM'99)\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
constexpr char kHelpBchans[] = "B-Channels [ALL-BID, SPECIAL]";
// Always paired with the "----------" row name. In each table it divides the basic parameters from
// the extended ones, so rows placed after it are listed below the divider.
constexpr char kHelpExtended[] = "Extended -----------------------------------------------------------";
// This text and the Sapi 0 texts that follow, through kHelpQt316, each begin with "Sapi 0:" and
// end with the accepted range or value in brackets. They appear in the same order in the E1-ISDN
// and BRI tables.
constexpr char kHelpQ931[] = "Sapi 0: Activation [NO, YES]";
constexpr char kHelpQtei[] = "Sapi 0: Manually assigned TEI or automatic [0..63, AUTO]";
constexpr char kHelpQk[] = "Sapi 0: Frame window size [1..7 frame]";
constexpr char kHelpQn200[] = "Sapi 0: Maximum number of retransmission [1..30]";
// Unlike its neighbours, this text gives a single fixed value, [260], instead of a range.
// kHelpQt202 does the same with [2 s].
constexpr char kHelpQn201[] = "Sapi 0: Maximum number of octets in an information field [260]";
constexpr char kHelpQn202[] = "Sapi 0: Maximum number of transmission of the TEI identify request\r\n           message [1..30]";
constexpr char kHelpQt200[] = "Sapi 0: Minimum time between retransmission of the SABME or DM\r\n           frames [1..10 s]";
constexpr char kHelpQt202[] = "Sapi 0: Minimum time between retransmission of TEI identify\r\n           request message [2 s]";
constexpr char kHelpQt203[] = "Sapi 0: Maximum time allowed without frames being exchanged\r\n           [1..60 s]";
constexpr char kHelpTdisc[] = "Sapi 0: Layer inactivity time that causes disconnection\r\n           [1..255 s]";
constexpr char kHelpQt301[] = "Sapi 0: ALERT to CONNECT timeout for call clear [60..180 s]";
constexpr char kHelpQt302[] = "Sapi 0: Maximum time between SETUP ACK is sent and the new INFO\r\n           [1..120 s]";
constexpr char kHelpQt303[] = "Sapi 0: SETUP sent timeout for retransmission and call clear\r\n           [1..60 s]";
constexpr char kHelpQt304[] = "Sapi 0: Maximum time between SETUP ACK is received and CALL PROC\r\n           [15..120 s]";
constexpr char kHelpQt305[] = "Sapi 0: Maximum time between DISC sending and REL (DISC) receiving\r\n           or the REL sending [1..60 s]";
constexpr char kHelpQt308[] = "Sapi 0: Maximum time between REL sending and REL (REL COMPL)\r\n           receiving or the REL retransmission [1..60 s]";
constexpr char kHelpQt310[] = "Sapi 0: CALL_PROC receiver timeout for clear call [15..120 s]";
constexpr char kHelpQt313[] = "Sapi 0: Maximum time between CONNECT sending and CONNECT ACK\r\n           receiving or the DISC sending [1..60 s]";
constexpr char kHelpQt316[] = "Sapi 0: Maximum time between RESTART REQ and RESTART ACK\r\n           [10..120 s]";
// The ISDN form of the dialing-timeout help, with the "Sapi 0:" prefix. The POTS and cellular
// tables use kHelpDialt2, which has the same range without the prefix.
constexpr char kHelpDialt[] = "Sapi 0: Dialing timeout [1..15 s]";
// The tag on the second line applies to LINE:PP. The BRI table offers LINE values MP and PP, while
// the E1-ISDN table offers only PP.
constexpr char kHelpScrst[] = "Sapi 0: Send RESTART on special conditions [NO, YES, EXT]\r\n                                                             <Only for LINE:PP>";
// The side:TE tag is spelled in lower case, like the "side:" row name of the E1-ISDN and BRI
// tables.
constexpr char kHelpOrcd[] = "Sapi 0: Overlap receiving called digits [0..20]\r\n                                                             <Only for side:TE>";
constexpr char kHelpIctT1[] = "Sapi 0: Implicit call transfer, hold-setup timeout [20..1000 ms]";
constexpr char kHelpIctT2[] = "Sapi 0: Implicit call transfer, disconnect-disconnect timeout\r\n           [20..1000 ms]";
// Used by the E1-ISDN, BRI and cellular tables. Its range allows NONE as well as 1..32.
constexpr char kHelpLcsGroup[] = "Last Calling number Service group identifier [NONE, 1..32]";
// Shared by the same three tables as kHelpLcsGroup.
constexpr char kHelpBusyNochan[] = "Return BUSY cause instead of NOCHAN [NO, IN, OUT, BOTH]";
// Used by the E1-ISDN, BRI and POTS tables. The SYS choice appears among its values.
constexpr char kHelpOutdialTone[] = "Enable/disable the outside dial tone generation [SYS, NO, YES]";
// This text and the four that follow, through kHelpNpooCt, form the supplementary-service group.
// They appear in the same order at the end of the E1-ISDN, BRI, POTS and VPOTS tables; the
// cellular table has none of them. Unlike the others, this text ends with a line break.
constexpr char kHelpSsPickup[] = "Supplementary service. Pickup permissions [NO, GROUPS, ANY]\r\n";
constexpr char kHelpSsPresCg[] = "Supplementary service. Calling present [NO, YES]";
constexpr char kHelpSsCfDnd[] = "Supplementary service. Call forwarding and Do-Not-Disturb [NO, YES]";
constexpr char kHelpSsVm[] = "Supplementary service. Voice Mail [NO, YES]";
constexpr char kHelpNpooCt[] = "Enable/disable Net-Public to Net-Public call transfer when both\r\n           calls are outgoing (outgoing to outgoing) [NO, YES, SYS]";
// Used only by the E1-ISDN and BRI tables, where it is the last real row before the terminator.
constexpr char kHelpClipRule[] = "Specifies the treatment of the CG number for OUTGOING calls\r\n           [PRIVATE, PUBLIC]. If PRIVATE the CG is sent unmodified, if PUBLIC\r\n           the CG is emptied when PI is set to RESTRICTED.";
// The restricted role list shared by the POTS and VPOTS tables. The cellular table writes its own
// list of USER and NET-PUBLIC.
constexpr char kHelpType2[] = "Assigned role [USER]";
// The digits-only variant of kHelpNum, used by the POTS and VPOTS tables. Here the accepted length
// comes from the NUM-LENGTH setting named in the text rather than a fixed 20, and the '?' and '*'
// wildcards are not offered.
constexpr char kHelpNum2[] = "Phone number assigned to this port, in the format [aaaa]nnn[,m]\r\n           where:\r\n           - 'aaaa': optional attribute(s) TON [u, i, n, o, s, h, k] and/or NP\r\n             [x, e, d, t, l, p] and/or PI [a, r, m, q] and/or SI [y, v, w, z].\r\n           - 'nnn': number, digits ['0'..'9'] or #.\r\n             The number length depends on the current value of 'NUM-LENGTH'\r\n             parameter of CtiSys, the range of which is [1..20].\r\n             (E.g. ieq1234 or 1234 or #).\r\n           - 'm': optional value in the range [-1, +1], corresponding to the\r\n             increment/decrement to be applied at any step, when setting the\r\n             number of a group of ports. It is allowed only when 'nnn' is a\r\n             sequence of digits and it is no longer than 9 digits.\r\n             (E.g. ne01,+1 or ieq60100,-1).\r\n           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
// The unprefixed dialing-timeout help used by the POTS and cellular tables. Its range matches
// kHelpDialt.
constexpr char kHelpDialt2[] = "Dialing timeout [1..15 s]";
// Used by the POTS and VPOTS tables, each time as the first row after the extended divider.
constexpr char kHelpBc[] = "Bearer capability in outgoing calls [SYS, Speech, 3.1khz]";

}  // namespace

// Every row holds the printed name, the help text and three numeric fields; in most rows the
// numeric fields are zero. The table ends with an all-null row, because CtiPortHelpTable hands out
// only a pointer and no count. This table differs from the BRI table only in the LINE and mode
// texts, in FRAMING where BRI has L12-ACT, and in a channel row covering CH1..CH31 instead of
// CH1..CH2.
extern const CliParamDesc CliCtiPortE1IsdnParamTable[] = {
    {"DESCR:", kHelpDescr, 4152, 6, 0},
    {"card:", kHelpCard, 4152, 3, 0},
    {"USER:", kHelpUser, 4104, 114, 0},
    {"OPSTATE:", kHelpOpstate, 4152, 9, 0},
    {"LOG:", kHelpLog, 4152, 10, 0},
    {"side:", kHelpSide, 0, 0, 0},
    {"LINE:", "Line type [PP]", 0, 0, 0},
    {"TYPE:", kHelpType, 0, 0, 0},
    {"signalling:", kHelpSignalling, 0, 0, 0},
    {"mode:", "Mode [E1-ISDN]", 0, 0, 0},
    {"TEI:", kHelpTei, 0, 0, 0},
    {"HOLD:", kHelpHold, 0, 0, 0},
    {"CT:", kHelpCt, 0, 0, 0},
    {"SS:", kHelpSs, 0, 0, 0},
    {"FRAMING:", "Framing [DF, CRC4]", 0, 0, 0},
    {"BUS:", kHelpBus, 0, 0, 0},
    {"NUM:", kHelpNum, 0, 0, 0},
    {"ADDRBOOK-NUM:", kHelpAddrbookNum, 0, 0, 0},
    {"BCHANS:", kHelpBchans, 0, 0, 0},
    {"----------", kHelpExtended, 0, 0, 0},
    {"CH1:..CH31:", "Channel's assignment [FREE, IN, OUT, BID, SIG]\r\n            (e.g. CH3:IN or CH1-10:BID or CH3-CH7:SIG)\r\n                                                      <Only for BCHANS:SPECIAL>", 0, 0, 0},
    {"Q931:", kHelpQ931, 0, 0, 0},
    {"QTEI:", kHelpQtei, 0, 0, 0},
    {"QK:", kHelpQk, 0, 0, 0},
    {"QN200:", kHelpQn200, 0, 0, 0},
    {"qn201:", kHelpQn201, 0, 0, 0},
    {"QN202:", kHelpQn202, 0, 0, 0},
    {"QT200:", kHelpQt200, 0, 0, 0},
    {"QT202:", kHelpQt202, 0, 0, 0},
    {"QT203:", kHelpQt203, 0, 0, 0},
    {"TDISC:", kHelpTdisc, 0, 0, 0},
    {"QT301:", kHelpQt301, 0, 0, 0},
    {"QT302:", kHelpQt302, 0, 0, 0},
    {"QT303:", kHelpQt303, 0, 0, 0},
    {"QT304:", kHelpQt304, 0, 0, 0},
    {"QT305:", kHelpQt305, 0, 0, 0},
    {"QT308:", kHelpQt308, 0, 0, 0},
    {"QT310:", kHelpQt310, 0, 0, 0},
    {"QT313:", kHelpQt313, 0, 0, 0},
    {"QT316:", kHelpQt316, 0, 0, 0},
    {"DIALT:", kHelpDialt, 0, 0, 0},
    {"scrst:", kHelpScrst, 0, 0, 0},
    {"ORCD:", kHelpOrcd, 0, 0, 0},
    {"ICT-T1:", kHelpIctT1, 0, 0, 0},
    {"ICT-T2:", kHelpIctT2, 0, 0, 0},
    {"LCS-GROUP:", kHelpLcsGroup, 0, 0, 0},
    {"BUSY-NOCHAN:", kHelpBusyNochan, 0, 0, 0},
    {"OUTDIAL-TONE:", kHelpOutdialTone, 0, 0, 0},
    {"SS-PICKUP:", kHelpSsPickup, 0, 0, 0},
    {"SS-PRES-CG:", kHelpSsPresCg, 0, 0, 0},
    {"SS-CF-DND:", kHelpSsCfDnd, 0, 0, 0},
    {"SS-VM:", kHelpSsVm, 0, 0, 0},
    {"NPOO-CT:", kHelpNpooCt, 0, 0, 0},
    {"CLIP-RULE:", kHelpClipRule, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Row for row it follows the E1-ISDN table, so a change to one usually needs the same change here.
// Where the two differ, the BRI version allows MP lines, has the L12-ACT reactivation row, and
// covers two B-channels.
extern const CliParamDesc CliCtiPortBriParamTable[] = {
    {"DESCR:", kHelpDescr, 4152, 6, 0},
    {"card:", kHelpCard, 4152, 3, 0},
    {"USER:", kHelpUser, 4104, 114, 0},
    {"OPSTATE:", kHelpOpstate, 4152, 9, 0},
    {"LOG:", kHelpLog, 4152, 10, 0},
    {"side:", kHelpSide, 0, 0, 0},
    {"LINE:", "Line type [MP, PP]", 0, 0, 0},
    {"TYPE:", kHelpType, 0, 0, 0},
    {"signalling:", kHelpSignalling, 0, 0, 0},
    {"mode:", "Mode [Bri]", 0, 0, 0},
    {"TEI:", kHelpTei, 0, 0, 0},
    {"HOLD:", kHelpHold, 0, 0, 0},
    {"CT:", kHelpCt, 0, 0, 0},
    {"SS:", kHelpSs, 0, 0, 0},
    {"L12-ACT:", "Basic Rate ISDN automatic L1 and L2 reactivation [AUTO, UP]\r\n                                                             <Only for side:TE>", 0, 0, 0},
    {"BUS:", kHelpBus, 0, 0, 0},
    {"NUM:", kHelpNum, 0, 0, 0},
    {"ADDRBOOK-NUM:", kHelpAddrbookNum, 0, 0, 0},
    {"BCHANS:", kHelpBchans, 0, 0, 0},
    {"----------", kHelpExtended, 0, 0, 0},
    {"CH1:..CH2:", "Channel's assignment [FREE, IN, OUT, BID, SIG]\r\n            (e.g. CH1:IN or CH2:BID or CH1-CH2:SIG)\r\n                                                      <Only for BCHANS:SPECIAL>", 0, 0, 0},
    {"Q931:", kHelpQ931, 0, 0, 0},
    {"QTEI:", kHelpQtei, 0, 0, 0},
    {"QK:", kHelpQk, 0, 0, 0},
    {"QN200:", kHelpQn200, 0, 0, 0},
    {"qn201:", kHelpQn201, 0, 0, 0},
    {"QN202:", kHelpQn202, 0, 0, 0},
    {"QT200:", kHelpQt200, 0, 0, 0},
    {"QT202:", kHelpQt202, 0, 0, 0},
    {"QT203:", kHelpQt203, 0, 0, 0},
    {"TDISC:", kHelpTdisc, 0, 0, 0},
    {"QT301:", kHelpQt301, 0, 0, 0},
    {"QT302:", kHelpQt302, 0, 0, 0},
    {"QT303:", kHelpQt303, 0, 0, 0},
    {"QT304:", kHelpQt304, 0, 0, 0},
    {"QT305:", kHelpQt305, 0, 0, 0},
    {"QT308:", kHelpQt308, 0, 0, 0},
    {"QT310:", kHelpQt310, 0, 0, 0},
    {"QT313:", kHelpQt313, 0, 0, 0},
    {"QT316:", kHelpQt316, 0, 0, 0},
    {"DIALT:", kHelpDialt, 0, 0, 0},
    {"scrst:", kHelpScrst, 0, 0, 0},
    {"ORCD:", kHelpOrcd, 0, 0, 0},
    {"ICT-T1:", kHelpIctT1, 0, 0, 0},
    {"ICT-T2:", kHelpIctT2, 0, 0, 0},
    {"LCS-GROUP:", kHelpLcsGroup, 0, 0, 0},
    {"BUSY-NOCHAN:", kHelpBusyNochan, 0, 0, 0},
    {"OUTDIAL-TONE:", kHelpOutdialTone, 0, 0, 0},
    {"SS-PICKUP:", kHelpSsPickup, 0, 0, 0},
    {"SS-PRES-CG:", kHelpSsPresCg, 0, 0, 0},
    {"SS-CF-DND:", kHelpSsCfDnd, 0, 0, 0},
    {"SS-VM:", kHelpSsVm, 0, 0, 0},
    {"NPOO-CT:", kHelpNpooCt, 0, 0, 0},
    {"CLIP-RULE:", kHelpClipRule, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Many of these texts are written inline because they apply only to analogue ports, and several
// carry "<Only for DEVICE:...>" tags that depend on the DEVICE row. CDO, HOTEL-ALARM-CDO, AC,
// AC-CDO and AC-DLY carry nonzero numeric fields, like the five rows every table starts with. The
// row list ends at NPOO-CT before the null terminator.
extern const CliParamDesc CliCtiPortPotsParamTable[] = {
    {"DESCR:", kHelpDescr, 4152, 6, 0},
    {"card:", kHelpCard, 4152, 3, 0},
    {"USER:", kHelpUser, 4104, 114, 0},
    {"OPSTATE:", kHelpOpstate, 4152, 9, 0},
    {"LOG:", kHelpLog, 4152, 10, 0},
    {"TYPE:", kHelpType2, 0, 0, 0},
    {"signalling:", "Signalling [POTS]", 0, 0, 0},
    {"HOLD:", "Activate HOLD/RETRIEVE feature [NO, YES]\r\n                                                <Only for DEVICE:PHONE|HEADSET>", 0, 0, 0},
    {"CT:", "Call transfer method [NO, ICT]       <Only for DEVICE:PHONE|HEADSET>", 0, 0, 0},
    {"SS:", kHelpSs, 0, 0, 0},
    {"DEVICE:", "Device mode [PHONE, HEADSET, CITO, HOTEL-PHONE]", 0, 0, 0},
    {"RING:", "Ringining pattern used when calling another POTS port of this\r\n           Morvek. [CITO1, CITO2, CITO3, EXT, INT]       <Only for DEVICE:CITO>", 0, 0, 0},
    {"NUM:", kHelpNum2, 0, 0, 0},
    {"ADDRBOOK-NUM:", kHelpAddrbookNum, 0, 0, 0},
    {"CDO:", "Number to be called.\r\n           # or max 20 digits ['0'..'9'], optionally preceded by\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n           See also HELP ISDN ATTRIBUTES.                <Only for DEVICE:CITO>", 4152, 109, 0},
    {"HOTEL-ALARM-CDO:", "Number called by DISA callback when HOTEL ALARM event takes\r\n           place. SYS or # or max 20 digits ['0'..'9'], optionally\r\n           preceded by TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p]\r\n           attributes.\r\n           See also HELP ISDN ATTRIBUTES.         <Only for DEVICE:HOTEL-PHONE>", 4152, 109, 0},
    {"AC:", "Auto-connect mode when OFF-HOOK [NO, YES, OFF-HOOK].\r\n           When set to 'OFF-HOOK', the port does only one call when transition\r\n           from ON-HOOK to OFF-HOOK, without repetitions and reconnections.\r\n                                                        <Only for DEVICE:PHONE>", 4152, 108, 0},
    {"AC-CDO:", "Number to be called on Auto-connect.\r\n           # or max 20 digits ['0'..'9'], optionally preceded by\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n           See also HELP ISDN ATTRIBUTES.               <Only for DEVICE:PHONE>", 4152, 109, 0},
    {"AC-DLY:", "Delay between subsequent auto-connect retries [10..3600 s]\r\n                                          <Only for DEVICE:PHONE and AC:NO|YES>", 4152, 110, 0},
    {"----------", kHelpExtended, 0, 0, 0},
    {"LOOP:", "Loopback type [NO, PCM, FULL]", 0, 0, 0},
    {"TEST:", "Line test, 1kHz sign bit toggle of transmit path [NO, YES]", 0, 0, 0},
    {"CLIP:", "Caller Identification Presentation [SYS, NO, YES, EXT]", 0, 0, 0},
    {"CLIP-STD:", "Standard used for CLIP generation [SYS, ETSI]", 0, 0, 0},
    {"CLIP-TAS:", "TAS type used when ETSI standard is used [SYS, NO, RP, RC]", 0, 0, 0},
    {"CLIP-LEVEL:", "CLIP signal level [SYS, 1..3200 mVpp]", 0, 0, 0},
    {"SENSING:", "Measure electrical parameters currently present at the analogue\r\n           interface [SYS, NO, YES]", 0, 0, 0},
    {"ABF:", "Adaptive B Filter activation (adaptive residual echo cancellation)\r\n           [SYS, NO, YES]", 0, 0, 0},
    {"HPF:", "Transmit and Receive high-pass filter [SYS, NO, YES]", 0, 0, 0},
    {"DEBOUNCE:", "Timing of the debounce filter used to remove spurios in the\r\n           on-hook/off-hook transitions [SYS, 0..63 ms]", 0, 0, 0},
    {"MIN-FLASH:", "Minimal duration of the on-hook transition to detect a FLASH\r\n           [SYS, 50..1000 ms]", 0, 0, 0},
    {"MAX-FLASH:", "Maximal duration of the on-hook transition to detect a FLASH\r\n           [SYS, 50..1000 ms]", 0, 0, 0},
    {"COUNTRY:", "Specifies the set of filters parameters based on country\r\n           selection SYS or DFT or max 5 ASCII characters.\r\n           Space not allowed. Name is forced to upper case.", 0, 0, 0},
    {"DIALT:", kHelpDialt2, 0, 0, 0},
    {"IN-GAIN-ADJ:", "Input (Receive) gain adjustment respect to the gain present in\r\n           the country coefficient file [SYS, MUTE, COUNTRY, -12..-1 dB\r\n           +1..+12 dB]", 0, 0, 0},
    {"OUT-GAIN-ADJ:", "Output (Transmit) gain adjustment respect to the gain present in\r\n           the country coefficient file [SYS, MUTE, COUNTRY, -12..-1 dB\r\n           +1..+12 dB]", 0, 0, 0},
    {"AT:", "Enable/disable answer tone generation [SYS, NO, YES]", 0, 0, 0},
    {"AT-CODE:", "DTMF code used for answer tone [0..9,*, #, A..D, SYS]", 0, 0, 0},
    {"AT-DURATION:", "Minimal duration of the generated DTMF [SYS, 50..500 ms]", 0, 0, 0},
    {"BC:", kHelpBc, 0, 0, 0},
    {"DT:", "Enable/disable disconnect tone generation [SYS, NO, YES]", 0, 0, 0},
    {"DT-CODE:", "DTMF code used for disconnect tone [0..9,*, #, A..D, SYS]", 0, 0, 0},
    {"DT-DURATION:", "Minimal duration of the generated DTMF [SYS, 50..500 ms]", 0, 0, 0},
    {"OUTDIAL-TONE:", kHelpOutdialTone, 0, 0, 0},
    {"SS-PICKUP:", kHelpSsPickup, 0, 0, 0},
    {"SS-PRES-CG:", kHelpSsPresCg, 0, 0, 0},
    {"SS-CF-DND:", kHelpSsCfDnd, 0, 0, 0},
    {"SS-VM:", kHelpSsVm, 0, 0, 0},
    {"NPOO-CT:", kHelpNpooCt, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The shortest table. After the five common rows it has the VPOTS-specific IP-PERMIT and SP rows
// before the divider, and after it only BC and the supplementary-service rows.
extern const CliParamDesc CliCtiPortVpotsParamTable[] = {
    {"DESCR:", kHelpDescr, 4152, 6, 0},
    {"card:", kHelpCard, 4152, 3, 0},
    {"USER:", kHelpUser, 4104, 114, 0},
    {"OPSTATE:", kHelpOpstate, 4152, 9, 0},
    {"LOG:", kHelpLog, 4152, 10, 0},
    {"TYPE:", kHelpType2, 0, 0, 0},
    {"signalling:", "Signalling [VPOTS]", 0, 0, 0},
    {"HOLD:", kHelpHold, 0, 0, 0},
    {"CT:", "Call transfer method [NO, ICT]", 0, 0, 0},
    {"SS:", kHelpSs, 0, 0, 0},
    {"NUM:", kHelpNum2, 0, 0, 0},
    {"ADDRBOOK-NUM:", kHelpAddrbookNum, 0, 0, 0},
    {"IP-PERMIT:", "Allowed IP addresses. One or two IP addresses in the range\r\n           [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] separated by ':'\r\n           (colon) or the name of an IP/IR/RU/MR list between single quotes\r\n           or SYS or * or #.", 0, 0, 0},
    {"SP:", "Maximum permitted coder bit rate [SYS, 64000, 8000]", 0, 0, 0},
    {"----------", kHelpExtended, 0, 0, 0},
    {"BC:", kHelpBc, 0, 0, 0},
    {"SS-PICKUP:", kHelpSsPickup, 0, 0, 0},
    {"SS-PRES-CG:", kHelpSsPresCg, 0, 0, 0},
    {"SS-CF-DND:", kHelpSsCfDnd, 0, 0, 0},
    {"SS-VM:", kHelpSsVm, 0, 0, 0},
    {"NPOO-CT:", kHelpNpooCt, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The only table with network, SIM and data-connection rows. Like the POTS table, its CDO row has
// nonzero numeric fields. It ends with LCS-GROUP and BUSY-NOCHAN, two ISDN texts that this table
// reuses.
extern const CliParamDesc CliCtiPortCellParamTable[] = {
    {"DESCR:", kHelpDescr, 4152, 6, 0},
    {"card:", kHelpCard, 4152, 3, 0},
    {"USER:", kHelpUser, 4104, 114, 0},
    {"OPSTATE:", kHelpOpstate, 4152, 9, 0},
    {"LOG:", kHelpLog, 4152, 10, 0},
    {"TYPE:", "Assigned role [USER, NET-PUBLIC]", 0, 0, 0},
    {"signalling:", "Signalling [CELL]", 0, 0, 0},
    {"HOLD:", kHelpHold, 0, 0, 0},
    {"VOICE-ROAMING:", "Enable/disable roaming for voice [DISABLED, ENABLED]", 0, 0, 0},
    {"NUM:", kHelpNum, 0, 0, 0},
    {"ADDRBOOK-NUM:", kHelpAddrbookNum, 0, 0, 0},
    {"CDO:", "Number to be called.\r\n           # or max 20 digits ['0'..'9'], optionally preceded by\r\n           TON [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n           See also HELP ISDN ATTRIBUTES.", 4152, 109, 0},
    {"SIM-SEL:", "SIM selection method [SIM-A, SIM-B, AUTO]\r\n                                                     <Only for CELLBOX devices>", 0, 0, 0},
    {"NET-MODE:", "Locks the AcT (Access Technology) mode or leaves the module\r\n           to choose the better available [AUTO, GSM, UMTS, LTE, UMTS-GSM]", 0, 0, 0},
    {"NET-SEL:", "Method to select the network to be used [AUTO, MANUAL, PREFERRED]", 0, 0, 0},
    {"NET:", "Network operator name or code.\r\n           Max 16 ASCII characters.\r\n           Spaces require double quotes (E.g. \"aaa bbb\").", 0, 0, 0},
    {"PDN-MODE:", "Enforce the mode or allow to choose the better available\r\n           [AUTO, GPRS, UMTS, LTE]", 0, 0, 0},
    {"PDN-ROAMING:", "Enable/disable roaming for data [DISABLED, ENABLED]", 0, 0, 0},
    {"PDN-APN:", "APN string to be used in the AT+CGDCONT command.\r\n           Max 63 ASCII characters.\r\n           Spaces require double quotes (E.g. \"aaa bbb\").", 0, 0, 0},
    {"HOLD-ENABLE-LIST:", "List of remote numbers allowed to hold the call, valid for\r\n           incoming and outgoing calls with those numbers.\r\n           # or * or the name of an IN/INR/RU/MR list.\r\n           Numbers can be specified in the list in any of the three formats:\r\n           u + INT-PREFIX + COUNTRY-CODE + number  (e.g. u00391111)\r\n           u + number  (e.g. u1111), for numbers in same COUNTRY-CODE of CTISYS\r\n           i + COUNTRY-CODE + number (e.g. i391111)", 0, 0, 0},
    {"DIAL-IN-LIST:", "List of remote numbers to be enabled to the DIAL-IN service.\r\n           When these numbers calls they will receive a DIALTONE and they can\r\n           dial any number via DTMF.\r\n           # or * or the name of an IN/INR/RU/MR list.\r\n           Numbers can be in list in the same way as for HOLD-ENABLE-LIST.", 0, 0, 0},
    {"----------", kHelpExtended, 0, 0, 0},
    {"LOOP:", "Loopback type [NO, GSM, CODEC]", 0, 0, 0},
    {"DIALT:", kHelpDialt2, 0, 0, 0},
    {"PIN:", "PIN of the SIM card. # or from 4 to 8 digits [0..9]", 0, 0, 0},
    {"PIN2:", "PIN2 of the SIM card. # or from 4 to 8 digits [0..9]", 0, 0, 0},
    {"GAIN-IN:", "Input gain adjustment [SYS, MUTE, -84..+6 dB]\r\n                                                     <Only for CELLBOX devices>", 0, 0, 0},
    {"GAIN-OUT:", "Output gain adjustment [SYS, MUTE, -84..+6 dB]\r\n                                                     <Only for CELLBOX devices>", 0, 0, 0},
    {"CODEC-GAIN-IN:", "Audio-codec input gain adjustment [SYS, MUTE, -126..+32 dB]", 0, 0, 0},
    {"CODEC-GAIN-OUT:", "Audio-codec output gain adjustment [SYS, MUTE, -126..+32 dB]", 0, 0, 0},
    {"LCS-GROUP:", kHelpLcsGroup, 0, 0, 0},
    {"BUSY-NOCHAN:", kHelpBusyNochan, 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Maps a port mode to its help table. A caller walks the returned array row by row until it
// reaches the entry whose name is null. For a mode that has no table the result is null, so the
// caller must check it before walking.
const CliParamDesc* CtiPortHelpTable(uint32_t mode) {
    switch (mode) {
    // Six modes share the E1-ISDN table. Case labels may not repeat, so kCtiModeE1Isdn and
    // kCtiModeT1 must differ from 1, 2, 5 and 6, from each other, and from the other mode
    // constants, or the switch will not compile.
    case 1: case 2: case kCtiModeE1Isdn: case kCtiModeT1: case 5: case 6: return CliCtiPortE1IsdnParamTable;
    case kCtiModeBri: return CliCtiPortBriParamTable;
    case kCtiModePots: return CliCtiPortPotsParamTable;
    case kCtiModeCell: return CliCtiPortCellParamTable;
    case kCtiModeVpots: return CliCtiPortVpotsParamTable;
    // Any mode not listed above, including 0, gets no table at all rather than a default one.
    default: return nullptr;
    }
}
