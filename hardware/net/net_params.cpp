// The parameter commands of the Eth, EthUsb, Dsl and EthMod resources: their
// rows, setters and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "hardware/hw_params.h"
#include "hardware/hw_service.h"
#include "hardware/net/eth_texts.h"
#include "hardware/net/param_names.h"
#include "hardware/net/port_checks.h"

// Help texts of the settings Eth and EthUsb share.
constexpr const char* kHelpEthMode =
    "Mode selection [AUTO, 10TP, 100TX, 1000]";
// The continuation line marks DUPLEX as applying only when MODE is not AUTO, which the ModeIsFixed
// gate on the duplex setters enforces.
constexpr const char* kHelpEthDuplex =
    "Duplex selection for FIXED modes [HALF, FULL]\r\n"
    "                                                         <Only for MODE:<>AUTO>";
// FACTORY is stored as six zero bytes by SetMacAddress, which the display turns back into FACTORY.
constexpr const char* kHelpEthMac =
    "MAC address [FACTORY, XX-XX-XX-XX-XX-XX]\r\n"
    "           Broadcast and multicast addresses are not allowed.";
// These help strings are shared by the Eth and EthUsb tables, whose param ids differ.
constexpr const char* kHelpMaxVlans =
    "Maximum number of VLANs [0..999]";
constexpr const char* kHelpIpRxbuf =
    "Number of receive buffers for IP [1..255]";
constexpr const char* kHelpArpRxbuf =
    "Number of receive buffers for ARP [1..255]";
constexpr const char* kHelpPppoedRxbuf =
    "Number of receive buffers for PPPOE Discovery protocol [1..255]";
constexpr const char* kHelpPppoesRxbuf =
    "Number of receive buffers for PPPOE Session protocol [1..255]";

// MODE: is id 19 here but 21 in CliEthUsbParamTable, and the receive buffers are 13, 14, 17 and 18
// here; kEthSetters and ShowEthParams use the same ids.
constexpr CliParamDesc CliEthParamTable[] = {
    {"DESCR:", kResDescrHelp, 516, 6, 0},
    {"LOG:", kResLogHelp, 140, 6, 0},
    {"MODE:", kHelpEthMode, 140, 19, 0},
    {"DUPLEX:", kHelpEthDuplex, 140, 8, 0},
    {"MAC-ADDR:", kHelpEthMac, 140, 25, 0},
    {"max-vlans:", kHelpMaxVlans, 140, 24, 0},
    {"ip-rxbuf:", kHelpIpRxbuf, 140, 13, 0},
    {"arp-rxbuf:", kHelpArpRxbuf, 140, 14, 0},
    {"pppoed-rxbuf:", kHelpPppoedRxbuf, 140, 17, 0},
    {"pppoes-rxbuf:", kHelpPppoesRxbuf, 140, 18, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// DUPLEX:, MAC-ADDR: and max-vlans: keep ids 8, 25 and 24 as in Eth, while MODE: and the receive
// buffers move to 21, 15, 16, 19 and 20.
constexpr CliParamDesc CliEthUsbParamTable[] = {
    {"DESCR:", kResDescrHelp, 525, 6, 0},
    {"LOG:", kResLogHelp, 224, 6, 0},
    {"MODE:", kHelpEthMode, 224, 21, 0},
    {"DUPLEX:", kHelpEthDuplex, 224, 8, 0},
    {"MAC-ADDR:", kHelpEthMac, 224, 25, 0},
    {"max-vlans:", kHelpMaxVlans, 224, 24, 0},
    {"ip-rxbuf:", kHelpIpRxbuf, 224, 15, 0},
    {"arp-rxbuf:", kHelpArpRxbuf, 224, 16, 0},
    {"pppoed-rxbuf:", kHelpPppoedRxbuf, 224, 19, 0},
    {"pppoes-rxbuf:", kHelpPppoesRxbuf, 224, 20, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Separator rows have id 0 and only structure the help; the displayed section rulers in
// ShowDslParams repeat their titles.
constexpr CliParamDesc CliDslParamTable[] = {
    {"DESCR:", kResDescrHelp, 518, 6, 0},
    {"LOG:", kResLogHelp, 134, 6, 0},
    {"MODE:", "Line mode [ADSL, VDSL]", 134, 7, 0},
    {"payload-rxbuf:", "Number of AAL5 or PTM payload buffers in receive FIFO [1..255]", 134, 11, 0},
    {kCliParamSeparator, "Specific for Morvek-VDSL2 modem ----------------------------------------", 0, 0, 0},
    {"MORE-ADSL-ANNEX:",
     "Enabled ADSL-ANNEX in addition to the basic one offered by\r\n"
     "           firmware (A/B).\r\n"
     "           NONE or a list of values [L, M] separated by ',' (comma) character.",
     134, 21, 0},
    {kCliParamSeparator, "Specific for Morvek-DX14QV modem ---------------------------------------", 0, 0, 0},
    {"DX14QV-MODULATION:",
     "Modulation scheme used at physical level [AUTO, ANSI, G.dmt.A,\r\n"
     "           G.lite]",
     134, 9, 0},
    {kCliParamSeparator, "Adsl-ATM ---------------------------------------------------------------", 0, 0, 0},
    {"max-vc:", "Maximal number of VC (VPI/VCI pair) supported [1..16]", 134, 20, 0},
    {"adsl-usb-rxbuf:", "Number of the USB receive buffers when ADSL mode is in use [3..255]", 134, 14, 0},
    {"adsl-usb-txbuf:", "Number of the USB transmit buffers when ADSL mode is in use [1..16]", 134, 15, 0},
    {kCliParamSeparator, "Vdsl-PTM ---------------------------------------------------------------", 0, 0, 0},
    {"vdsl-usb-rxbuf:", "Number of the USB receive buffers when VDSL mode is in use [3..255]", 134, 16, 0},
    {"vdsl-usb-txbuf:", "Number of the USB transmit buffers when VDSL mode is in use [1..50]", 134, 17, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows owned by 667 or 239 are settings of the resource itself, while rows owned by 12 are fields
// of one modem-table entry, chosen by the most recent RES: in SetEthModParams.
constexpr CliParamDesc CliEthModParamTable[] = {
    {"DESCR:", kResDescrHelp, 667, 6, 0},
    {"LOG:", kResLogHelp, 239, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 239, 7, 0},
    {"ethmodlog:",
     "ETHMOD log events filter at system startup [ERR, INFO, DBG] or\r\n"
     "           [DFT, FULL], where:\r\n"
     "           - ERR, INFO, DBG filters can be joined using ',' (comma);\r\n"
     "           - DFT: means ERR and INFO events;\r\n"
     "           - FULL: means every type of event.",
     239, 8, 0},
    {"ethmodlogsize:", "ETHMOD Log size [20..1000 Kibyte]", 239, 9, 0},
    {kCliParamSeparator, "Ethernet Modems ----------------------------------------------------", 0, 0, 0},
    {"RES:", "Ethernet resource [Eth-xxx, EthUsb-xxx]                  <Read Only>", 12, 1, 0},
    {"PRESENT:", "Modem presence [NO, YES]", 12, 2, 0},
    {"VPI:", "ATM/ADSL Virtual Path Identifier [0..255]", 12, 3, 0},
    {"VCI:", "ATM/ADSL Virtual Channel Identifier [32..65535]", 12, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Number of spaces every display line here begins with.
constexpr uint32_t kIndent = 7;
// Owner of EthMod's DESCR: row, which SetEthModParams sends to SetDescrParam.
constexpr uint16_t kEthModType = 667;
// Owner of the modem-table rows, whose ids 1..4 are RES:, PRESENT:, VPI: and VCI:.
constexpr uint16_t kEthModRowsOwner = 12;

// FACTORY leaves mac all zero; any other text must parse as an address through ValParseMac or the
// call fails without storing.
int SetMacAddress(uint16_t port, uint16_t paramId, const char* text)
{
    uint8_t mac[6] = {};
    if (!TxtEqualNoCase(text, "FACTORY") && !ValParseMac(text, mac, sizeof mac))
        return CFG_INVALID_VALUE;
    // All six bytes are written in either case, so FACTORY overwrites a previously set address
    // with zeros.
    uint32_t length = sizeof mac;
    return PortSetParam(port, paramId, mac, &length);
}

// DUPLEX: is known only while MODE is not AUTO.
template <uint16_t ModeId>
bool ModeIsFixed(uint16_t port)
{
    // A failed read counts as not fixed, so the DUPLEX setter stays gated off when the mode cannot
    // be read.
    uint8_t mode = 0;
    uint32_t length = sizeof mode;
    return PortGetParam(port, ModeId, &mode, &length) == CFG_SUCCESS && mode != 0;
}

// DslParseAnnexList fills up to four codes; all four bytes are stored, so codes not given stay
// zero.
int SetAnnexList(uint16_t port, uint16_t paramId, const char* text)
{
    uint8_t codes[4] = {};
    const CfgError r = DslParseAnnexList(text, codes, sizeof codes);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof codes;
    return PortSetParam(port, paramId, codes, &length);
}

// EthModParseLogFilter turns the filter text into one byte of bits, which is stored only if
// parsing succeeded.
int SetLogFilter(uint16_t port, uint16_t paramId, const char* text)
{
    uint8_t bits = 0;
    const CfgError r = EthModParseLogFilter(text, &bits);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof bits;
    return PortSetParam(port, paramId, &bits, &length);
}

// MODE is id 19 for Eth, and ModeIsFixed<19> reads that same id to decide whether DUPLEX may be
// set.
constexpr CliResParamSetter kEthSetters[] = {
    {6, K::Log},
    {19, K::Custom, 0, 0, 0, HwSetByName<kEthModes>},
    {8, K::Custom, 0, 0, 0, HwSetByName<kDuplexes>, ModeIsFixed<19>},
    {25, K::Custom, 0, 0, 0, SetMacAddress},
    {24, K::U16},
    {13, K::U8},
    {14, K::U8},
    {17, K::U8},
    {18, K::U8},
};

// Same layout as kEthSetters with MODE at 21, checked by ModeIsFixed<21>, and the receive buffers
// at EthUsb's ids.
constexpr CliResParamSetter kEthUsbSetters[] = {
    {6, K::Log},
    {21, K::Custom, 0, 0, 0, HwSetByName<kEthModes>},
    {8, K::Custom, 0, 0, 0, HwSetByName<kDuplexes>, ModeIsFixed<21>},
    {25, K::Custom, 0, 0, 0, SetMacAddress},
    {24, K::U16},
    {15, K::U8},
    {16, K::U8},
    {19, K::U8},
    {20, K::U8},
};

// Mode, annex list and modulation have custom setters; max-vc (20) is 16-bit and the USB buffer
// counts are bytes.
constexpr CliResParamSetter kDslSetters[] = {
    {6, K::Log},
    {7, K::Custom, 0, 0, 0, HwSetByName<kDslModes>},
    {11, K::U8},
    {21, K::Custom, 0, 0, 0, SetAnnexList},
    {9, K::Custom, 0, 0, 0, HwSetByName<kModulations>},
    {20, K::U16},
    {14, K::U8},
    {15, K::U8},
    {16, K::U8},
    {17, K::U8},
};

// The three lines of an Eth or EthUsb display, from the fields of its record.
template <class Rec>
void AppendEthLines(cTextStream& out, const Rec& r, uint8_t mode, uint8_t ipBuf, uint8_t arpBuf, uint8_t discBuf,
                    uint8_t sessBuf)
{
    // The record fields both types share by name (head, p8, p24, p25) are read directly; the rest
    // come in as arguments.
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -14);
    out.AppendText("MODE:").AppendTextWidth(HwNameOf<kEthModes>(mode), -13);
    // Mode 0 is treated as AUTO, as in ModeIsFixed; otherwise 18 spaces stand in for "DUPLEX:" (7)
    // plus its width of 11, keeping max-vlans in the same column.
    if (mode != 0)
        out.AppendText("DUPLEX:").AppendTextWidth(HwNameOf<kDuplexes>(r.p8), -11);
    else
        out.AppendSpaces(18);
    out.AppendText("max-vlans:").AppendUInt(r.p24).AppendNewline();

    // An all-zero address is what SetMacAddress stores for FACTORY, so it is printed as that word.
    static constexpr uint8_t kFactory[6] = {};
    out.AppendSpaces(kIndent).AppendText("MAC-ADDR:");
    if (std::memcmp(r.p25, kFactory, sizeof kFactory) == 0)
        out.AppendText("FACTORY");
    else
        TxtAppendMac(out, r.p25, 0);
    out.AppendNewline();

    // The receive-buffer line; each value is padded so the next label starts in a fixed column.
    out.AppendSpaces(kIndent)
        .AppendText("ip-rxbuf:").AppendUIntWidth(ipBuf, -9)
        .AppendText("arp-rxbuf:").AppendUIntWidth(arpBuf, -8)
        .AppendText("pppoed-rxbuf:").AppendUIntWidth(discBuf, -5)
        .AppendText("pppoes-rxbuf:").AppendUInt(sessBuf)
        .AppendNewline();
}

}  // namespace

// ---- Eth and EthUsb ----

int CCliSession::SetEthParams(uint32_t type, uint32_t number)
{
    // Eth's help table doubles as its setter rows.
    return SetResParamsByRows(type, number, CliEthParamTable, kEthSetters, std::size(kEthSetters));
}

bool CCliSession::ShowEthParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // On a failed read nothing is displayed; the mode and buffers come from Eth's ids 19, 13, 14,
    // 17 and 18.
    uint16_t port = kPortNone;
    CPortRecordETH r{};
    if (HwReadResRecord(type, number, &port, &r))
        AppendEthLines(out, r, r.p19, r.p13, r.p14, r.p17, r.p18);
    return false;
}

int CCliSession::SetEthUsbParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliEthUsbParamTable, kEthUsbSetters, std::size(kEthUsbSetters));
}

bool CCliSession::ShowEthUsbParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // On a failed read nothing is displayed; EthUsb passes its own ids 21, 15, 16, 19 and 20.
    uint16_t port = kPortNone;
    CPortRecordETHUSB r{};
    if (HwReadResRecord(type, number, &port, &r))
        AppendEthLines(out, r, r.p21, r.p15, r.p16, r.p19, r.p20);
    return false;
}

// ---- Dsl ----

int CCliSession::SetDslParams(uint32_t type, uint32_t number)
{
    // Dsl's help table doubles as its setter rows; separator rows have no setter entry.
    return SetResParamsByRows(type, number, CliDslParamTable, kDslSetters, std::size(kDslSetters));
}

bool CCliSession::ShowDslParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    // On a failed read nothing is displayed.
    uint16_t port = kPortNone;
    CPortRecordDSL r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -24)
        .AppendText("MODE:").AppendTextWidth(HwNameOf<kDslModes>(r.p7), -22)
        .AppendText("payload-rxbuf:").AppendUInt(r.p11)
        .AppendNewline();
    // The four stored annex codes are copied out of the record into a plain array for
    // DslFormatAnnexList.
    uint8_t annex[4] = {};
    std::memcpy(annex, &r.p21, sizeof annex);
    // Buffer for the formatted annex list, whose result is appended directly.
    char annexText[16] = {};
    // Each ruler mirrors a separator row of CliDslParamTable.
    CliAppendSectionRuler(out, "Specific for Morvek-VDSL2 modem");
    out.AppendSpaces(kIndent).AppendText("MORE-ADSL-ANNEX:")
        .AppendText(DslFormatAnnexList(annex, annexText, sizeof annexText)).AppendNewline();
    CliAppendSectionRuler(out, "Specific for Morvek-DX14QV modem");
    out.AppendSpaces(kIndent).AppendText("DX14QV-MODULATION:").AppendText(HwNameOf<kModulations>(r.p9)).AppendNewline();
    CliAppendSectionRuler(out, "Adsl-ATM");
    out.AppendSpaces(kIndent).AppendText("max-vc:").AppendUInt(r.p20).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("adsl-usb-rxbuf:").AppendUIntWidth(r.p14, -13)
        .AppendText("adsl-usb-txbuf:").AppendUInt(r.p15)
        .AppendNewline();
    CliAppendSectionRuler(out, "Vdsl-PTM");
    out.AppendSpaces(kIndent)
        .AppendText("vdsl-usb-rxbuf:").AppendUIntWidth(r.p16, -13)
        .AppendText("vdsl-usb-txbuf:").AppendUInt(r.p17)
        .AppendNewline();
    return false;
}

// ---- EthMod ----

int CCliSession::SetEthModParams(uint32_t type, uint32_t number)
{
    // A resource that cannot be resolved leaves port at kPortNone; the loop still runs and reports
    // errors against that port.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    // The modem-table rows work on the entry of the resource the last RES: named.
    uint16_t cursorType = 512;
    // Zero means no RES: has been given yet, which the modem-field branch checks before touching
    // any entry.
    uint16_t cursorNumber = 0;
    // Walks the command's tokens from the session cursor, bounded by both tokenCount and
    // CLI_MAX_TOKENS.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is copied into scratchA, truncated if needed so the terminator always fits.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';

        // An unknown keyword reports CFG_INVALID_PARAM_ID and stops; settings from earlier tokens
        // have already been stored.
        const CliParamDesc* row = CliFindParamRow(CliEthModParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return CLI_RESULT_DONE;
        }
        // The value begins right after the row's keyword, e.g. "VPI:8" gives "8".
        const char* value = scratchA + std::strlen(row->keyword);
        CfgError r = CFG_SUCCESS;
        // SetDescrParam receives the loop index by address rather than the value text.
        if (row->owner == kEthModType) {
            r = SetDescrParam(type, number, &i);
        } else if (row->owner == kEthModRowsOwner && row->paramId == 1) {
            int32_t n = 0;
            // The number must be 1..65535; on success the next modem rows work on this resource's
            // entry, and on failure the command stops.
            if (ResParseName(value, &cursorType, &n, false) != CFG_SUCCESS || n <= 0 || n > UINT16_MAX) {
                r = CFG_INVALID_VALUE;
            } else {
                cursorNumber = static_cast<uint16_t>(n);
            }
        } else if (row->owner == kEthModRowsOwner) {
            // A modem field before any RES: prints a message naming the parameter and stops.
            if (cursorNumber == 0) {
                *outLength += WriteOutputAt(*outLength, "\r\nRES:EthMod MISSING 'RES:' FOR PARAMETER '%s'\r\n",
                                            QuoteOf(scratchA, scratchB, sizeof scratchB), 0);
                return CLI_RESULT_DONE;
            }
            uint32_t entry = 0;
            // Locates the entry for this port and the cursor resource; a lookup failure is
            // reported like any other error.
            r = EthModFindModem(port, cursorType, cursorNumber, &entry);
            if (r == CFG_SUCCESS) {
                uint16_t v = 0;
                // VCI (id 4) is two bytes, while PRESENT (2) and VPI (3) are one byte each.
                uint32_t size = row->paramId == 4 ? 2 : 1;
                uint8_t byte = 0;
                // KwParseNoYes returns 0 on success, which is mapped to CFG_SUCCESS.
                if (row->paramId == 2)
                    r = KwParseNoYes(value, &byte) == 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
                else if (row->paramId == 3)
                    r = ValParseU8(value, &byte) ? CFG_SUCCESS : CFG_INVALID_VALUE;
                else
                    r = ValParseU16(value, &v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
                // The field is written only after its value parsed, from v or byte according to
                // the size chosen above.
                if (r == CFG_SUCCESS)
                    r = size == 2 ? EthModSetModemField(port, entry, row->paramId, &v, &size)
                                  : EthModSetModemField(port, entry, row->paramId, &byte, &size);
            }
        } else {
            // Resource-level rows: LOG, ACT and the log filter have their own setters, and the
            // remaining id (ethmodlogsize, 9) is set as 16-bit.
            switch (row->paramId) {
            case 6: r = CliSetResParamLog(port, row->paramId, value); break;
            case 7: r = CliSetResParamNoYes(port, row->paramId, value); break;
            case 8: r = SetLogFilter(port, row->paramId, value); break;
            default: r = CliSetResParamU16(port, row->paramId, value); break;
            }
        }
        // The first failure is reported and ends the command.
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return CLI_RESULT_DONE;
        }
    }
    // A RES: as the last token selects an entry with no field after it, so it is reported as
    // unexpected; settings before it are already stored.
    if (tokenCount > cursor && tokenCount <= CLI_MAX_TOKENS) {
        const char* last = Token(tokenCount - 1);
        if (CliTokenHasKeyword(last, "RES:")) {
            *outLength += WriteOutputAt(*outLength, "\r\nRES:EthMod UNEXPECTED '%s' PARAMETER\r\n", last, 0);
            return CLI_RESULT_DONE;
        }
    }
    // Zero is returned when every token was applied.
    return 0;
}

bool CCliSession::ShowEthModParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordETHMOD r{};
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    // Buffer for the formatted log filter text.
    char filter[24] = {};
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -17)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -8)
        .AppendText("ethmodlog:").AppendTextWidth(EthModFormatLogFilter(r.p8, filter, sizeof filter), -10)
        .AppendText("ethmodlogsize:").AppendUInt(r.p9)
        .AppendNewline();
    CliAppendSectionRuler(out, "Ethernet Modems");
    // Column headings padded to the widths used below: 11, 11, 7 and then VCI.
    out.AppendSpaces(kIndent).AppendText("RES:       PRESENT:   VPI:   VCI:").AppendNewline();
    // 33 dashes span 11 + 11 + 7 + 4 characters of the heading.
    out.AppendSpaces(kIndent).AppendRepeat('-', 33).AppendNewline();
    // At most 16 entries are shown, whatever count the record holds.
    const uint32_t count = r.p11 < 16 ? r.p11 : 16;
    for (uint32_t i = 0; i < count; ++i) {
        // Each entry is 17 bytes: resource type at 0..1, number at 2..3, PRESENT at 4, VPI at 5
        // and VCI at 6..7.
        uint8_t entry[17] = {};
        std::memcpy(entry, r.p12 + i * sizeof entry, sizeof entry);
        uint16_t resType = 0;
        uint16_t resNumber = 0;
        uint16_t vci = 0;
        // Fields are copied out byte-wise, so unaligned positions in the packed entry are read in
        // native byte order.
        std::memcpy(&resType, entry, 2);
        std::memcpy(&resNumber, entry + 2, 2);
        std::memcpy(&vci, entry + 6, 2);
        char name[32] = {};
        // The resource type and number are turned into a name for the RES: column.
        ResNameToString(resType, resNumber, name);
        out.AppendSpaces(kIndent)
            .AppendTextWidth(name, -11)
            .AppendTextWidth(KwNoYesName(entry[4]), -11)
            .AppendUIntWidth(entry[5], -7)
            .AppendUIntWidth(vci, -5)
            .AppendNewline();
    }
    return false;
}
