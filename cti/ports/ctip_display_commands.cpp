// D CTIP and D CTIPE: the main or extended settings of the selected CTI
// ports, one port a step, and the NUMBERS view sorted by NUM.
#include <cstring>

#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/ctip_commands.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "cti/sys/cti_sys_service.h"
#include "hardware/hw_service.h"
#include "lists/list_names.h"
#include "users/user_service.h"

namespace {

// Help codes handed to ShowHelp and ShowCtipParamHelp. ShowCtipStart picks one from the extended
// flag and state.flag1.
constexpr uint32_t kHelpShowCtip = 94;
constexpr uint32_t kHelpShowCtipe = 95;
constexpr uint32_t kHelpShowPeCtip = 96;

constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgPortsEmpty = 245;
constexpr uint16_t kPortCtiSys = 174;

// Characters of the description printed on the DESCR line before it wraps. The limit is one more
// when the status word was already written after the port number.
constexpr uint32_t kDescrCut = 64;
// Compared with p.side. The NT value also chooses the lower-case "line:" label and decides CT for
// modes other than POTS, VPOTS and CELL.
constexpr uint8_t kSideNt = 2, kSideTe = 1;
constexpr uint8_t kLineMp = 2;
// Field values with a special meaning in the display. A TEI of kTeiSpecial shows the stored QTEI,
// a qtei of kQteiAuto prints AUTO, and a bchans of kBchansSpecial enables the channel table of D
// CTIPE.
constexpr uint8_t kTeiSpecial = 2;
constexpr uint8_t kBchansSpecial = 2;
constexpr uint8_t kQteiAuto = 255;
// Values of p.device and p.ac that select the POTS layouts of the mode line and of the line after
// the numbers.
constexpr uint8_t kDevicePhone = 0, kDeviceCito = 2, kDeviceHotelPhone = 3;
constexpr uint8_t kAcNo = 0, kAcOffHook = 2;
// Passed to AppendSecret as the mask argument for both PINs.
constexpr uint32_t kPinMask = 8;

// Borders of the channel tables. The BRI border spans the label and two 7-character cells, the PRI
// border the label and eight.
constexpr char kBriBorder[] = "+------------+------+------+";
constexpr char kPriBorder[] = "+------------+------+------+------+------+------+------+------+------+";

// One row of the PRI channel table: its label and the inclusive range of indexes into p.channels.
struct ChannelRow {
    const char* label;
    uint32_t first;
    uint32_t last;
};
// The last row has only seven channels and is padded by one blank cell. AppendCtipBlock stops
// before it for modes without channels 25..31.
constexpr ChannelRow kPriRows[] = {
    {"|CH1:...CH8: |", 1, 8}, {"|CH9:...CH16:|", 9, 16}, {"|CH17:..CH24:|", 17, 24}, {"|CH25:..CH31:|", 25, 31}};

// POTS, VPOTS and CELL ports show no side, line, TEI or channel data, so their layouts use blank
// padding in those places.
bool IsOneOfPotsVpotsCell(uint8_t mode) {
    return mode == kCtiModePots || mode == kCtiModeVpots || mode == kCtiModeCell;
}
// False for mode 2 and for T1, whose channel table ends at channel 24.
bool HasChannels(uint8_t mode) { return mode != 2 && mode != kCtiModeT1; }

// Whether CT applies: POTS not in DEVICE CITO, VPOTS, other modes on the NT side.
bool CtApplies(const cCtiPortRecord& p) {
    if (p.mode == kCtiModePots) return p.device != kDeviceCito;
    if (p.mode == kCtiModeVpots) return true;
    return p.mode != kCtiModeCell && p.side == kSideNt;
}

// Name lookups may return null for an unknown code. This turns that into an empty text so the
// padded columns still line up.
const char* NameOr(const char* name) { return name ? name : ""; }

// A bounded copy of a fixed text field.
void FieldText(const char* field, size_t size, char* buffer) {
    // The field need not end in NUL, and at most size bytes are copied. The buffer must therefore
    // hold size + 1 bytes, which every caller gets by declaring sizeof field + 1.
    const size_t n = strnlen(field, size);
    std::memcpy(buffer, field, n);
    buffer[n] = '\0';
}

// The eight-space indent that starts every continuation line of a port block.
void AppendPad8(cTextStream& s) { s.AppendSpaces(8); }

}  // namespace

// ------------------------------------------------------------- start

CliResult CCliSession::CmdShowCtip(const CliNode*) { return ShowCtipStart(false); }

CliResult CCliSession::CmdShowCtipExt(const CliNode*) { return ShowCtipStart(true); }

CliResult CCliSession::ShowCtipStart(bool extended) {
    // D PE hands its CTIP forms over with the extended-format flag set.
    const uint32_t helpCode = extended ? (state.flag1 ? kHelpShowPeCtip : kHelpShowCtipe) : kHelpShowCtip;
    // Without the CTI system port type, or with an empty port table, there is nothing to list, so
    // a message ends the command before any parsing.
    if (!PortTypePresent(kPortCtiSys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kCtiPortTable) == 0) return ReportMessage(kMsgPortsEmpty);
    // ParseCtipSelection fills state.selectKind and the selection walked by NextCtipOfSelection. A
    // nonzero result is an outcome that has already been reported.
    const CliResult parsed = ParseCtipSelection(helpCode, false);
    if (parsed != 0) return parsed;
    bool numbers = false;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (TxtEqualNoCase(token, "NUM") || TxtEqualNoCase(token, "NUMBERS")) {
            numbers = true;
            ++cursor;
        }
    }
    // After the optional NUM word only a "?" may follow. With one explicitly selected port and no
    // NUM, the help lists that port's parameters; otherwise it shows the command's help.
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (std::strcmp(token, "?") != 0) return ReportMessage(kMsgUnexpected, token);
        if (state.selectKind == kCtipSelectOne && !numbers)
            return ShowCtipParamHelp(static_cast<uint16_t>(state.work6), helpCode, cursor);
        return ShowHelp(helpCode, cursor);
    }
    // State kept for the paged output: flag3 holds the extended choice across steps, subPos marks
    // a pending second step, and work5 counts the lines printed by the numbers view.
    state.flag3 = extended ? 1 : 0;
    state.subPos = 0;
    state.work5 = 0;
    if (!numbers) {
        out.AppendNewline();
        return ShowCtipNext(nullptr);
    }

    // NUMBERS: the numbered ports of the selection, sorted by their NUM text.
    ctipNumberCount = 0;
    // A port is left out when it has no row, fails the card filter, has no readable NUM, or has an
    // any-codes NUM marked hash or star.
    uint16_t port = 0;
    while (NextCtipOfSelection(&port)) {
        uint32_t row = 0;
        if (!CtiPortFind(port, &row) || !CtipPassesCardFilter(row)) continue;
        cPartyNumberFull num{};
        uint32_t length = sizeof num;
        if (TabGetParam(kCtiPortTable, row, kCtipParamNum, &num, &length) != CFG_SUCCESS) continue;
        if (num.IsAnyCodes() && (num.IsHash() || num.IsStar())) continue;
        ctipNumbers[ctipNumberCount++] = port;
    }
    // Bubble sort by case-insensitive NUM text, so the order is textual: "1000" sorts before "200"
    // because '1' < '2'. Each comparison reformats both neighbours' numbers, and the sort stops
    // after a pass with no swap.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (uint32_t i = 1; i < ctipNumberCount; ++i) {
            char a[32] = {}, b[32] = {};
            CtiPortGetNumText(ctipNumbers[i - 1], a);
            CtiPortGetNumText(ctipNumbers[i], b);
            if (TxtCompareNoCase(a, b) > 0) {
                const uint16_t held = ctipNumbers[i - 1];
                ctipNumbers[i - 1] = ctipNumbers[i];
                ctipNumbers[i] = held;
                swapped = true;
            }
        }
    }
    // The header counts every port in the table, not just the selection. The user count is only
    // requested when the table is non-empty.
    const uint32_t total = TabRowCount(kCtiPortTable);
    out.AppendText("\r\n\r\n");
    out.AppendText("CTIP-Total:").AppendUIntWidth(total, -10);
    out.AppendText("CTIP-Users:").AppendUIntWidth(total != 0 ? UserCountCtip() : 0, -10);
    out.AppendText("CTIP-Numbers:").AppendUIntWidth(ctipNumberCount, -10);
    out.AppendText("\r\n\r\n");
    out.AppendText("NUM:                      CTIP:           USER:").AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
    // An empty list ends here. Otherwise state.index walks ctipNumbers, one line per step.
    if (ctipNumberCount == 0) return FinishCentred(out, "*** NO CTI PORTs NUMBER ***");
    state.index = 0;
    return ShowCtipNumbersNext(nullptr);
}

// Prints one numbered port per call and reschedules itself through MoreOutput, so the listing can
// page between lines.
CliResult CCliSession::ShowCtipNumbersNext(const CliNode*) {
    if (state.index >= ctipNumberCount) {
        // work5 counts the printed lines. When none were printed, the closing banner replaces the
        // normal end.
        if (state.work5 == 0) return FinishCentred(out, "*** NO CTI PORTs NUMBER ***");
        return FinishOutput(out);
    }
    const uint16_t port = ctipNumbers[state.index++];
    char num[32] = {};
    char user[40] = {};
    CtiPortGetNumText(port, num);
    // A port without a user shows "#" in the USER column.
    if (UserNameByCtiPort(port, user, sizeof user) != CFG_SUCCESS) std::strcpy(user, "#");
    // Columns: NUM left-aligned in 25 characters, the port number in 16, then the user name.
    out.AppendChar(' ').AppendTextWidth(num, -25).AppendUIntWidth(port, -16).AppendText(user).AppendNewline();
    ++state.work5;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowCtipNumbersNext);
}

// ------------------------------------------------------------- steps

CliResult CCliSession::ShowCtipNext(const CliNode*) {
    uint32_t row = 0;
    // Each call prints one port. In D CTIPE a port takes two calls: the main block, then, with
    // subPos set, the extended settings of the port saved in work16.
    if (state.subPos != 0) {
        // Second step of D CTIPE: the extended settings of the port shown.
        state.subPos = 0;
        const uint16_t shown = static_cast<uint16_t>(state.work16);
        // The port is looked up again by number. If no row is found, nothing is printed and the
        // listing continues with the next step.
        if (CtiPortFind(shown, &row)) AppendCtipExtended(shown, row);
        CommitOutput();
        return MoreOutput(&CCliSession::ShowCtipNext);
    }
    uint16_t port = 0;
    while (NextCtipOfSelection(&port)) {
        // A missing port is skipped quietly when all ports or a card was selected, but reported
        // when the port was named explicitly.
        if (!CtiPortFind(port, &row)) {
            if (state.selectKind == kCtipSelectAll || state.selectKind == kCtipSelectCard) continue;
            out.AppendNewline().AppendText("CTIP:").AppendUInt(port).AppendText(" CTI PORT NOT PRESENT").AppendNewline();
            CommitOutput();
            return MoreOutput(&CCliSession::ShowCtipNext);
        }
        if (!CtipPassesCardFilter(row)) continue;
        out.AppendNewline();
        AppendCtipBlock(port, row, state.flag3 != 0);
        // The extended part is deferred to the next call, so each page step holds one block.
        if (state.flag3 != 0) {
            state.subPos = 1;
            state.work16 = port;
        }
        CommitOutput();
        return MoreOutput(&CCliSession::ShowCtipNext);
    }
    return FinishOutput(out);
}

// ------------------------------------------------------------- port block

void CCliSession::AppendCtipBlock(uint16_t ctiPort, uint32_t row, bool extended) {
    // Writes the main block of one port as labelled lines, plus the channel table in D CTIPE. The
    // record is read afresh from the table, and nothing is written if the read fails.
    cCtiPortRecord p{};
    if (TabGetRecord(kCtiPortTable, row, &p, sizeof p) != CFG_SUCCESS) return;
    cTextStream& s = out;
    char text[128] = {};
    // The status word is written once per block. It goes after the port number when a status mark
    // is added, otherwise on the wrapped description line or at the start of the card line.
    const char* status = p.act == 1 ? "Act" : "Inact";
    bool statusWritten = false;
    uint32_t cut = kDescrCut;

    // 1, 2: number, the unsaved mark, the description.
    s.AppendText("CTIP:").AppendUIntWidth(ctiPort, -4);
    // When CliAppendCtiPortStatusLine writes a mark, the status follows at once in 8 columns and
    // the description limit grows by one.
    if (CliAppendCtiPortStatusLine(ctiPort, s)) {
        s.AppendTextWidth(status, -8);
        statusWritten = true;
        cut = kDescrCut + 1;
    }
    char descr[sizeof p.descr + 1] = {};
    FieldText(p.descr, sizeof p.descr, descr);
    s.AppendText("DESCR:");
    const size_t length = std::strlen(descr);
    // Example: an 80-character description with no mark prints 64 characters, then, on the next
    // line, the status padded to 15 and the remaining 16 characters.
    if (length > cut) {
        char first[sizeof descr] = {};
        std::memcpy(first, descr, cut);
        s.AppendText(first).AppendNewline();
        if (statusWritten) {
            s.AppendSpaces(14);
        } else {
            s.AppendTextWidth(status, -15);
            statusWritten = true;
        }
        s.AppendText(descr + cut);
    } else {
        s.AppendText(descr);
    }
    s.AppendNewline();
    if (statusWritten)
        AppendPad8(s);
    else
        s.AppendTextWidth(status, -8);

    // 3: card and user.
    char card[96] = {};
    // The card text is built in its own bounded buffer first so its length can be measured for
    // padding.
    cTextStream c;
    c.Bind(card, sizeof card);
    c.AppendText(HwTypeName(p.cardType)).AppendChar('-').AppendUInt(p.cardNumber);
    c.AppendChar('<').AppendUInt(p.position).AppendChar('>');
    uint32_t device = 0, position = 0;
    // A CELL port also names the CELLKEY slot it is bound to, or else its CELLBOX slot. With
    // neither, only the card is shown.
    if (p.mode == kCtiModeCell) {
        if (CtiPortFindCellKey(ctiPort, &device, &position))
            c.AppendText(",CELLKEY-").AppendUInt(device).AppendChar('<').AppendUInt(position).AppendChar('>');
        else if (CtiPortFindCellBox(ctiPort, &device, &position))
            c.AppendText(",CELLBOX-").AppendUInt(device).AppendChar('<').AppendUInt(position).AppendChar('>');
    }
    c.Finish();
    s.AppendText("card:").AppendText(card);
    const size_t cardLength = std::strlen(card);
    // Pads the card column to 27 characters. For example, an 8-character card gets 19 blanks,
    // while a card of 27 or more characters just pushes USER: to the right.
    if (cardLength < 27) s.AppendSpaces(static_cast<uint32_t>(27 - cardLength));
    uint32_t userRow = 0;
    char user[40] = {};
    // "#" stands for no user, whether the user row or its name cannot be read.
    if (!UserRowOfCtiPort(ctiPort, &userRow) || UserNameByIndex(userRow, user) != CFG_SUCCESS)
        std::strcpy(user, "#");
    s.AppendText("USER:").AppendText(user).AppendNewline();

    // 4: state, log, side and line, role.
    AppendPad8(s);
    s.AppendText("OPSTATE:").AppendTextWidth(NameOr(KwDownUpName(p.opstate)), -10);
    KwLogMaskText(p.log, text);
    s.AppendText("LOG:").AppendTextWidth(text, -10);
    if (IsOneOfPotsVpotsCell(p.mode)) {
        // The 23 blanks take the place of the side and line columns: 5 + 8 + 5 + 5.
        s.AppendSpaces(23);
    } else {
        s.AppendText("side:").AppendTextWidth(NameOr(CtiSideName(p.side)), -8);
        s.AppendText(p.side == kSideNt ? "line:" : "LINE:").AppendTextWidth(NameOr(CtiLineName(p.line)), -5);
    }
    s.AppendText("TYPE:").AppendText(NameOr(KwNetKindName(p.type))).AppendNewline();

    // 5: signalling, TEI, HOLD, CT, SS.
    AppendPad8(s);
    s.AppendText("signalling:").AppendTextWidth(NameOr(CtiSignallingName(p.signalling)), -7);
    // The 14 blanks replace "TEI:" plus its 10-wide value.
    if (IsOneOfPotsVpotsCell(p.mode))
        s.AppendSpaces(14);
    else
        s.AppendText("TEI:").AppendTextWidth(NameOr(CtiTeiMgmtName(p.tei)), -10);
    // HOLD is blanked for POTS ports in DEVICE CITO; the 13 blanks are "HOLD:" plus 8 columns.
    if (p.mode == kCtiModePots && p.device == kDeviceCito)
        s.AppendSpaces(13);
    else
        s.AppendText("HOLD:").AppendTextWidth(NameOr(KwNoYesName(p.hold)), -8);
    // CELL ports have neither CT nor SS. Where CT does not apply, its 10 columns are blanked so SS
    // keeps its place.
    if (p.mode != kCtiModeCell) {
        if (CtApplies(p))
            s.AppendText("CT:").AppendTextWidth(NameOr(CtiCtModeName(p.ct)), -7);
        else
            s.AppendSpaces(10);
        s.AppendText("SS:").AppendTextWidth(NameOr(KwNoYesName(p.ss)), -3);
    }
    s.AppendNewline();

    // 6: by mode.
    if (p.mode == kCtiModePots) {
        AppendPad8(s);
        s.AppendText("DEVICE:").AppendTextWidth(NameOr(CtiPotsDeviceName(p.device)), -11);
        // Only the phone device shows AC, 37 columns further right. CITO shows RING, and other
        // devices show nothing more on this line.
        if (p.device == kDevicePhone)
            s.AppendSpaces(37).AppendText("AC:").AppendText(NameOr(CtiAutoConnectName(p.ac)));
        else if (p.device == kDeviceCito)
            s.AppendText("RING:").AppendText(NameOr(CtiRingName(p.ring)));
        s.AppendNewline();
    } else if (p.mode == kCtiModeCell) {
        AppendPad8(s);
        s.AppendText("VOICE-ROAMING:").AppendTextWidth(NameOr(CtiRoamingName(p.voiceRoaming)), -13).AppendNewline();
    } else if (p.mode != kCtiModeVpots) {
        AppendPad8(s);
        s.AppendText("mode:").AppendTextWidth(NameOr(CtiPortModeName(p.mode)), -13);
        if (p.mode == kCtiModeBri && p.side == kSideTe)
            s.AppendText("L12-ACT:").AppendTextWidth(NameOr(CtiL12ActName(p.l12Act)), -6);
        else if (p.mode == kCtiModeBri)
            s.AppendSpaces(14);
        else
            s.AppendText("FRAMING:").AppendTextWidth(NameOr(CtiFramingName(p.framing)), -6);
        s.AppendText("BUS:").AppendTextWidth(NameOr(CtiBusName(p.bus)), -9).AppendNewline();
    }

    // 7: numbers.
    AppendPad8(s);
    CtiPortGetNumText(ctiPort, text);
    s.AppendText("NUM:").AppendTextWidth(text, -28);
    // The text buffer is reused; the NUM value has already been appended before it is overwritten.
    CtiPortGetAddrBookNumText(ctiPort, text, sizeof text);
    s.AppendText("ADDRBOOK-NUM:").AppendText(text).AppendNewline();

    // 8: by mode.
    char number[40] = {};
    // The CDO number is formatted once and used by whichever layout needs it.
    p.cdo.FormatBounded(number, sizeof number);
    if (p.mode == kCtiModePots) {
        if (p.device == kDevicePhone) {
            // A phone with AC equal to kAcNo ends the block after the numbers in D CTIP; D CTIPE
            // still shows AC-CDO.
            if (p.ac == kAcNo && !extended) return;
            AppendPad8(s);
            s.AppendText("AC-CDO:").AppendTextWidth(number, -25);
            // AC-DLY is left out when p.ac is kAcOffHook.
            if (p.ac != kAcOffHook) s.AppendText("AC-DLY:").AppendUInt(p.acDly);
        } else if (p.device == kDeviceCito) {
            AppendPad8(s);
            s.AppendText("CDO:").AppendTextWidth(number, -25);
        } else if (p.device == kDeviceHotelPhone) {
            AppendPad8(s);
            // A hotel phone shows its own alarm CDO only when hotelAlarmSet is 1, and SYS
            // otherwise.
            s.AppendText("HOTEL-ALARM-CDO:").AppendTextWidth(p.hotelAlarmSet == 1 ? number : "SYS", -25);
        } else {
            // Other POTS devices get no further line.
            return;
        }
    } else if (p.mode == kCtiModeCell) {
        AppendPad8(s);
        s.AppendText("CDO:").AppendTextWidth(number, -28);
        // SIM-SEL is shown only when the port is not on a CELLKEY.
        if (!CtiPortFindCellKey(ctiPort, nullptr, nullptr))
            s.AppendText("SIM-SEL:").AppendTextWidth(NameOr(CtiSimSelName(p.simSel)), -10);
        s.AppendNewline();
        AppendPad8(s);
        char net[sizeof p.net + 1] = {};
        FieldText(p.net, sizeof p.net, net);
        s.AppendText("NET-MODE:").AppendTextWidth(NameOr(CtiNetModeName(p.netMode)), -9);
        s.AppendText("NET-SEL:").AppendTextWidth(NameOr(CtiNetSelName(p.netSel)), -11);
        s.AppendText("NET:").AppendText(net).AppendNewline();
        AppendPad8(s);
        s.AppendText("PDN-MODE:").AppendTextWidth(NameOr(CtiPdnModeName(p.pdnMode)), -9);
        s.AppendText("PDN-ROAMING:").AppendText(NameOr(CtiRoamingName(p.pdnRoaming))).AppendNewline();
        AppendPad8(s);
        char apn[sizeof p.pdnApn + 1] = {};
        FieldText(p.pdnApn, sizeof p.pdnApn, apn);
        s.AppendText("PDN-APN:").AppendText(apn).AppendNewline();
        AppendPad8(s);
        char list[kListNameTextSize + 1] = {};
        ListFormatName(p.holdEnableList, list, false);
        s.AppendText("HOLD-ENABLE-LIST:").AppendTextWidth(list, -20);
        ListFormatName(p.dialInList, list, false);
        s.AppendText("DIAL-IN-LIST:").AppendText(list);
    } else if (p.mode == kCtiModeVpots) {
        AppendPad8(s);
        char permit[64] = {};
        cIpAddrSel sel;
        // The stored permit is copied into a cIpAddrSel object so it can be formatted; sel takes
        // its size from that type.
        std::memcpy(&sel, &p.ipPermit, sizeof sel);
        sel.Format(permit, sizeof permit);
        s.AppendText("IP-PERMIT:").AppendTextWidth(permit, -45);
        s.AppendText("SP:");
        if (p.sp == 0)
            s.AppendText("SYS");
        else
            s.AppendUInt(p.sp);
    } else {
        AppendPad8(s);
        s.AppendText("BCHANS:").AppendText(NameOr(CtiBchansName(p.bchans)));
    }
    s.AppendNewline();

    // The channel table of D CTIPE.
    if (!extended || IsOneOfPotsVpotsCell(p.mode) || p.bchans != kBchansSpecial) return;
    // Each cell is a blank, the channel's use name in 5 columns and a bar, 7 characters in all.
    auto cell = [&](uint32_t ch) {
        s.AppendChar(' ').AppendTextWidth(NameOr(CtiChannelUseName(p.channels[ch])), -5).AppendChar('|');
    };
    // BRI shows channels 1 and 2 only, in a single row between two borders.
    if (p.mode == kCtiModeBri) {
        AppendPad8(s);
        s.AppendText(kBriBorder).AppendNewline();
        AppendPad8(s);
        s.AppendText("|CH1:...CH2: |");
        cell(1);
        cell(2);
        s.AppendNewline();
        AppendPad8(s);
        s.AppendText(kBriBorder).AppendNewline();
        return;
    }
    AppendPad8(s);
    s.AppendText(kPriBorder).AppendNewline();
    for (const ChannelRow& r : kPriRows) {
        // Modes without channels 25..31 stop after CH24, before the short row.
        if (r.first == 25 && !HasChannels(p.mode)) break;
        AppendPad8(s);
        s.AppendText(r.label);
        for (uint32_t ch = r.first; ch <= r.last; ++ch) cell(ch);
        // Seven characters, blanks and a bar, fill the eighth cell's place so the short row meets
        // the right border.
        if (r.first == 25) s.AppendText("      |");
        s.AppendNewline();
    }
    AppendPad8(s);
    s.AppendText(kPriBorder).AppendNewline();
}

// ------------------------------------------------------------- extended settings

void CCliSession::AppendCtipExtended(uint16_t ctiPort, uint32_t row) {
    // Writes the extended part of D CTIPE for one port, the step after AppendCtipBlock. It prints
    // a mode-specific section and a common tail of LCS and supplementary-service settings; a
    // failed record read writes nothing.
    cCtiPortRecord p{};
    if (TabGetRecord(kCtiPortTable, row, &p, sizeof p) != CFG_SUCCESS) return;
    cTextStream& s = out;
    char text[64] = {};
    char other[64] = {};
    // Whether a CELL port is bound to a CELLKEY. Such ports hide their GAIN-IN and GAIN-OUT
    // columns.
    const bool onCellKey = p.mode == kCtiModeCell && CtiPortFindCellKey(ctiPort, nullptr, nullptr);

    if (p.mode == kCtiModeVpots) {
        AppendPad8(s);
        s.AppendText("BC:").AppendText(NameOr(CtiBcName(p.bc))).AppendNewline();
    } else if (p.mode == kCtiModePots) {
        AppendPad8(s);
        s.AppendText("LOOP:").AppendTextWidth(NameOr(CtiPotsLoopName(p.potsLoop)), -11);
        s.AppendText("TEST:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.test)), -13).AppendNewline();
        AppendPad8(s);
        s.AppendText("CLIP:").AppendTextWidth(NameOr(CtiClipName(p.clip)), -11);
        s.AppendText("CLIP-STD:").AppendTextWidth(NameOr(CtiClipStdName(p.clipStd)), -9);
        s.AppendText("CLIP-TAS:").AppendTextWidth(NameOr(CtiClipTasName(p.clipTas)), -7);
        s.AppendText("CLIP-LEVEL:");
        // A clip level of -128 stands for SYS.
        if (p.clipLevel == -128)
            s.AppendText("SYS");
        else
            s.AppendInt(p.clipLevel);
        s.AppendNewline();
        AppendPad8(s);
        s.AppendText("SENSING:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.sensing)), -8);
        s.AppendText("ABF:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.abf)), -5);
        s.AppendText("HPF:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.hpf)), -5);
        // The Sys text helpers write into text and return it. Each result is appended before text
        // is reused.
        s.AppendText("DEBOUNCE:").AppendTextWidth(CtiByteSysText(p.debounce, text, sizeof text), -7);
        s.AppendText("MIN-FLASH:").AppendTextWidth(CtiWordSysText(p.minFlash, text, sizeof text), -6);
        s.AppendNewline();
        AppendPad8(s);
        char country[sizeof p.country + 1] = {};
        FieldText(p.country, sizeof p.country, country);
        // country is a fixed field copied with a terminator, then CtiSysCountryText renders it
        // into other.
        s.AppendText("COUNTRY:").AppendTextWidth(CtiSysCountryText(country, other, sizeof other), -42);
        s.AppendText("MAX-FLASH:").AppendTextWidth(CtiWordSysText(p.maxFlash, text, sizeof text), -6);
        s.AppendNewline();
        AppendPad8(s);
        s.AppendText("DIALT:").AppendUIntWidth(p.dialt, -10);
        s.AppendText("IN-GAIN-ADJ:").AppendTextWidth(CtiGainAdjText(p.inGainAdj, text, sizeof text), -22);
        s.AppendText("OUT-GAIN-ADJ:").AppendText(CtiGainAdjText(p.outGainAdj, text, sizeof text));
        s.AppendNewline();
        AppendPad8(s);
        s.AppendText("AT:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.at)), -13);
        s.AppendText("AT-CODE:").AppendTextWidth(NameOr(CtiDtmfCodeName(p.atCode)), -8);
        s.AppendText("AT-DURATION:").AppendTextWidth(CtiWordSysText(p.atDuration, text, sizeof text), -6);
        s.AppendText("BC:").AppendText(NameOr(CtiBcName(p.bc))).AppendNewline();
        AppendPad8(s);
        s.AppendText("DT:").AppendTextWidth(NameOr(CtiPortNoYesSysName(p.dt)), -13);
        s.AppendText("DT-CODE:").AppendTextWidth(NameOr(CtiDtmfCodeName(p.dtCode)), -8);
        s.AppendText("DT-DURATION:").AppendTextWidth(CtiWordSysText(p.dtDuration, text, sizeof text), -6);
        s.AppendText("OUTDIAL-TONE:").AppendText(NameOr(CtiPortNoYesSysName(p.outdialTone))).AppendNewline();
    } else if (p.mode == kCtiModeCell) {
        // Only ports on cards of type kHwTypeCell32 get a CELL section; other CELL ports go
        // straight to the tail.
        if (p.cardType == kHwTypeCell32) {
            // The PINs go through the one secret writer: masked below SUPER.
            char pin[sizeof p.pin + 1] = {};
            char shown[24] = {};
            cTextStream secret;
            AppendPad8(s);
            s.AppendText("LOOP:").AppendTextWidth(NameOr(CtiCellLoopName(p.cellLoop)), -13);
            FieldText(p.pin, sizeof p.pin, pin);
            secret.Bind(shown, sizeof shown);
            // An empty PIN is passed as "#" with the set flag false.
            AppendSecret(secret, pin[0] != '\0' ? pin : "#", pin[0] != '\0', kPinMask, "#");
            secret.Finish();
            s.AppendText("PIN:").AppendTextWidth(shown, -10);
            // The 17 blanks take the place of the GAIN-IN column: 8 for the label plus 9 for the
            // value.
            if (onCellKey)
                s.AppendSpaces(17);
            else
                s.AppendText("GAIN-IN:").AppendTextWidth(CtiGainText(p.gainIn, true, text, sizeof text), -9);
            s.AppendText("CODEC-GAIN-IN:").AppendText(CtiGainText(p.codecGainIn, true, text, sizeof text));
            s.AppendNewline();
            AppendPad8(s);
            s.AppendText("DIALT:").AppendUIntWidth(p.dialt, -12);
            // pin is reused for PIN2, and FieldText gives it a fresh terminator.
            FieldText(p.pin2, sizeof p.pin2, pin);
            secret.Bind(shown, sizeof shown);
            AppendSecret(secret, pin[0] != '\0' ? pin : "#", pin[0] != '\0', kPinMask, "#");
            secret.Finish();
            s.AppendText("PIN2:").AppendTextWidth(shown, -9);
            if (onCellKey)
                s.AppendSpaces(17);
            else
                s.AppendText("GAIN-OUT:").AppendTextWidth(CtiGainText(p.gainOut, true, text, sizeof text), -8);
            s.AppendText("CODEC-GAIN-OUT:").AppendText(CtiGainText(p.codecGainOut, true, text, sizeof text));
            s.AppendNewline();
        }
    } else {
        AppendPad8(s);
        s.AppendText("Q931:").AppendTextWidth(NameOr(KwNoYesName(p.q931)), -4);
        // QTEI is a stored value only when the TEI setting is kTeiSpecial, and kQteiAuto prints
        // AUTO. Otherwise the implied value is shown in brackets: AUTO on kLineMp lines and 0 on
        // the rest.
        if (p.tei == kTeiSpecial) {
            s.AppendText("QTEI:");
            if (p.qtei == kQteiAuto)
                s.AppendTextWidth("AUTO", -7);
            else
                s.AppendUIntWidth(p.qtei, -7);
        } else {
            s.AppendTextWidth(p.line == kLineMp ? "(QTEI:AUTO)" : "(QTEI:0)", -12);
        }
        s.AppendText("QK:").AppendUIntWidth(p.qk, -7);
        s.AppendText("QN200:").AppendUIntWidth(p.qn200, -4);
        s.AppendText("qn201:").AppendUIntWidth(p.qn201, -5);
        s.AppendText("QN202:").AppendUIntWidth(p.qn202, -4);
        s.AppendText("QT200:").AppendUInt(p.qt200).AppendNewline();
        // The timer lines start at column 17, under the column after the Q931 value (8 + 5 + 4).
        s.AppendSpaces(17);
        s.AppendText("QT202:").AppendUIntWidth(p.qt202, -6);
        s.AppendText("QT203:").AppendUIntWidth(p.qt203, -4);
        s.AppendText("TDISC:").AppendUIntWidth(p.tdisc, -4);
        s.AppendText("QT301:").AppendUIntWidth(p.qt301, -5);
        s.AppendText("QT302:").AppendUIntWidth(p.qt302, -4);
        s.AppendText("QT303:").AppendUInt(p.qt303).AppendNewline();
        s.AppendSpaces(17);
        s.AppendText("QT304:").AppendUIntWidth(p.qt304, -6);
        s.AppendText("QT305:").AppendUIntWidth(p.qt305, -4);
        s.AppendText("QT308:").AppendUIntWidth(p.qt308, -4);
        s.AppendText("QT310:").AppendUIntWidth(p.qt310, -5);
        s.AppendText("QT313:").AppendUIntWidth(p.qt313, -4);
        s.AppendText("QT316:").AppendUInt(p.qt316).AppendNewline();
        s.AppendSpaces(17);
        s.AppendText("DIALT:").AppendUIntWidth(p.dialt, -6);
        s.AppendText("scrst:").AppendTextWidth(NameOr(CtiScrstName(p.scrst)), -4);
        s.AppendText("ORCD:").AppendUIntWidth(p.orcd, -5);
        s.AppendText("ICT-T1:").AppendUIntWidth(p.ictT1, -5);
        s.AppendText("ICT-T2:").AppendUInt(p.ictT2).AppendNewline();
    }

    // Common tail.
    const bool potsKind = p.mode == kCtiModePots || p.mode == kCtiModeVpots;
    // Modes other than POTS and VPOTS get an LCS-GROUP line first, with group 0 shown as NONE.
    // CELL ports end after that line, with no SS lines.
    if (!potsKind) {
        AppendPad8(s);
        s.AppendText("LCS-GROUP:");
        if (p.lcsGroup == 0)
            s.AppendTextWidth("NONE", -8);
        else
            s.AppendUIntWidth(p.lcsGroup, -8);
        if (p.mode != kCtiModeCell) {
            s.AppendSpaces(3);
            s.AppendText("BUSY-NOCHAN:").AppendTextWidth(NameOr(KwDirectionName(p.busyNochan)), -8);
            s.AppendText("OUTDIAL-TONE:").AppendText(NameOr(CtiPortNoYesSysName(p.outdialTone)));
        }
        s.AppendNewline();
        if (p.mode == kCtiModeCell) return;
    }
    AppendPad8(s);
    // The two layouts differ in column widths and in CLIP-RULE, which POTS and VPOTS ports do not
    // show. VPOTS adds 5 blanks before NPOO-CT.
    if (potsKind) {
        s.AppendText("SS-PICKUP:").AppendTextWidth(NameOr(KwNoGroupsAnyName(p.ssPickup)), -22);
        s.AppendText("SS-PRES-CG:").AppendTextWidth(NameOr(KwNoYesName(p.ssPresCg)), -7);
        if (p.mode == kCtiModeVpots) s.AppendSpaces(5);
        s.AppendText("NPOO-CT:").AppendText(NameOr(CtiPortNoYesSysName(p.npooCt))).AppendNewline();
        AppendPad8(s);
        s.AppendText("SS-CF-DND:").AppendTextWidth(NameOr(KwNoYesName(p.ssCfDnd)), -22);
        s.AppendText("SS-VM:").AppendText(NameOr(KwNoYesName(p.ssVm)));
    } else {
        s.AppendText("SS-PICKUP:").AppendTextWidth(NameOr(KwNoGroupsAnyName(p.ssPickup)), -21);
        s.AppendText("SS-PRES-CG:").AppendTextWidth(NameOr(KwNoYesName(p.ssPresCg)), -10);
        s.AppendText("NPOO-CT:").AppendText(NameOr(CtiPortNoYesSysName(p.npooCt))).AppendNewline();
        AppendPad8(s);
        s.AppendText("SS-CF-DND:").AppendTextWidth(NameOr(KwNoYesName(p.ssCfDnd)), -21);
        s.AppendText("SS-VM:").AppendTextWidth(NameOr(KwNoYesName(p.ssVm)), -15);
        s.AppendText("CLIP-RULE:").AppendText(NameOr(KwPrivPubSysName(p.clipRule)));
    }
    s.AppendNewline();
}
