// D P on CtiSys-1 and CtiSLink-1.
#include <cstdio>
#include <cstring>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "cmd/system/mail_defaults.h"
#include "common/text/keyword_sets.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/resources/resource_list.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "common/values/field_codecs.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/number_patterns.h"
#include "cti/sys/cti_sys_display_lines.h"
#include "cti/sys/cti_sys_names.h"
#include "cti/services/disa_service.h"
#include "cti/sys/cti_sys_service.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"
#include "services/srv_service.h"

namespace {

// The coder list of a coder set, 11 entries from the byte after its kind.
const char* CoderListText(const uint8_t* list, char* buffer, uint32_t size) {
    CtiFormatCoderList(list, cCtiCoderSet::kListSize, buffer, size);
    return buffer;
}

// Every row begins with this many spaces. The extra offsets that sections add through AppendSpaces
// come on top of it.
constexpr uint32_t kIndent = 7;
// These are table identifiers. TabGetRecord reads DSP rows from kDspTable, and TabGetParam reads
// clock port entries from kClockTable.
constexpr uint32_t kDspTable = 4143, kClockTable = 4142;

// The record copy a display step works on.
struct cSysRecord {
    // The accessors take raw byte offsets into this copy. A caller must keep the offset plus the
    // field width inside kCtiSysRecordSize.
    uint8_t bytes[kCtiSysRecordSize];
    uint8_t U8(uint32_t off) const { return bytes[off]; }
    int8_t S8(uint32_t off) const { return static_cast<int8_t>(bytes[off]); }
    uint16_t U16(uint32_t off) const {
        uint16_t v = 0;
        // memcpy lets the read start at any offset, including odd ones such as U16(527). The value
        // comes out in host byte order.
        std::memcpy(&v, bytes + off, 2);
        return v;
    }
    // A text field, terminated within its size.
    const char* Text(uint32_t off, uint32_t size, char* buffer) const {
        // Exactly size bytes are copied and the last one is forced to zero. A 7-byte field, such
        // as r.Text(602, 7, a), therefore yields at most 6 characters. The buffer must hold at
        // least size bytes.
        std::memcpy(buffer, bytes + off, size);
        buffer[size - 1] = 0;
        return buffer;
    }
};

// Returns the stream so the rest of the row can be chained onto it.
cTextStream& Line(cTextStream& out) { return out.AppendSpaces(kIndent); }

const char* NoYes(uint32_t v) { return KwNoYesName(static_cast<int32_t>(v)); }

// Gains of the audio section: MUTE for -32, 0, else signed.
const char* AudioGain(int8_t v, char* buffer) {
    // The buffer must hold 8 bytes. Worked values: 5 gives "+5", -6 gives "-6", and -32 gives
    // "MUTE". Callers reuse one buffer within a chain. That works because, from C++17, each
    // chained call's object expression is evaluated before the next call's arguments, so each text
    // is appended before the buffer is overwritten.
    if (v == -32)
        std::snprintf(buffer, 8, "MUTE");
    else if (v == 0)
        std::snprintf(buffer, 8, "0");
    else
        std::snprintf(buffer, 8, "%+d", v);
    return buffer;
}

void Heading(cTextStream& out, const char* text) { Line(out).AppendText(text).AppendNewline(); }

// Prints the router section from fixed offsets of the record copy. Scratch buffers a, b and c are
// reused from row to row, because each row is fully appended before the next row fills them.
void ShowRouter(cTextStream& out, const cSysRecord& r) {
    char t[256];
    char w[512];
    Heading(out, kHeadRouter);
    Line(out).AppendText("ROUTING:").AppendTextWidth(CtiSysLongName(kCtiSysRoutingNames, r.U8(107)), -12)
        .AppendText("max-c-tofrom-cisda:").AppendUIntWidth(r.U16(108), -6)
        .AppendText("au-law:").AppendTextWidth(CtiSysLongName(kCtiSysLawNames, r.U8(36)), -9)
        .AppendText("NPOO-CT:").AppendTextWidth(CtiSysYesNoSysName(r.U8(349)), -3).AppendNewline();
    // Byte 541 holds a character code. Zero is shown as a blank, and the two-element array keeps
    // the text terminated.
    const char digit[2] = {r.U8(541) ? static_cast<char>(r.U8(541)) : ' ', 0};
    Line(out).AppendText("OUTDIAL-TONE:").AppendTextWidth(NoYes(r.U8(540)), -7)
        .AppendText("OUTDIAL-DIGIT:").AppendText(digit).AppendNewline();
    char a[8], b[8], c[8];
    Line(out).AppendText("NAT-PREFIX:").AppendTextWidth(r.Text(602, 7, a), -9)
        .AppendText("INT-PREFIX:").AppendTextWidth(r.Text(609, 7, b), -8)
        .AppendText("COUNTRY-CODE:").AppendTextWidth(r.Text(616, 7, c), -8).AppendNewline();
    // DFT-CALL-LOG shows NO only when byte 1290 is exactly 1. Every other value, including 0,
    // shows YES.
    Line(out).AppendText("OPC-QUEUES-PREFIX:").AppendTextWidth(r.Text(900, 7, a), -21)
        .AppendText("DFT-CALL-LOG:").AppendText(r.U8(1290) != 1 ? "YES" : "NO").AppendNewline();
    Line(out).AppendText("MAIL-BODY:").AppendTextWidth(UserMailBodyName(r.U8(907)), -29)
        .AppendText("MAIL-FILTER-INTERVAL:");
    // A zero interval prints NO, and any other value prints as a number. For example, 15 prints
    // "15".
    if (r.U8(802) == 0)
        out.AppendText("NO");
    else
        out.AppendUInt(r.U8(802));
    out.AppendNewline();
    // The mail selector is copied out of the record at offset 209 so it can be passed by pointer.
    // Its last text byte is forced to zero, so the text is terminated whatever the record holds.
    cMailAddrSel mail{};
    std::memcpy(&mail, r.bytes + 209, sizeof mail);
    mail.text[sizeof mail.text - 1] = 0;
    Line(out).AppendText("MAIL-FROM:");
    SysCmdAppendMailFrom(kMailOwnerCtiSys, 116, &mail, out, 17, w, sizeof w);
    out.AppendNewline();
    // msg is sized to the 21-byte MOH-MSG field.
    char msg[21];
    Line(out).AppendText("MOH:").AppendTextWidth(NoYes(r.U8(912)), -6)
        .AppendText("MOH-SOURCE:").AppendTextWidth(CtiSysLongName(kCtiSysMohSourceNames, r.U8(761)), -18)
        .AppendText("MOH-MSG:").AppendText(r.Text(1042, 21, msg)).AppendNewline();
    const int8_t gain = r.S8(1286);
    // Only positive gains get an explicit sign. For example, 4 gives "+4", 0 gives "0" and -3
    // gives "-3". The 8-byte buffer a fits the widest value, "-128".
    std::snprintf(a, sizeof a, gain > 0 ? "%+d" : "%d", gain);
    Line(out).AppendSpaces(17).AppendText("MOH-LINE-IN-GAIN:").AppendText(a).AppendNewline();
    char dir[130];
    // dir takes the 129-byte field. The wrapped result is built in w, which outlives the append.
    Line(out).AppendText("MOH-DIR:").AppendText(CliWrapText(r.Text(913, 129, dir), 15, w, sizeof w)).AppendNewline();
    // The number is copied out of the record at 1263, and its digits are terminated before
    // CtiFormatNumber reads them.
    cPartyNumber rewrite{};
    std::memcpy(&rewrite, r.bytes + 1263, sizeof rewrite);
    rewrite.digits[sizeof rewrite.digits - 1] = 0;
    Line(out).AppendText("CDI-PERMIT-FAIL-REWRITE:").AppendText(CtiFormatNumber(&rewrite, t, 48)).AppendNewline();
}

void ShowLcs(cTextStream& out, const cSysRecord& r) {
    char a[16], b[16], dir[130], w[512];
    Heading(out, kHeadLcs);
    // The two timeouts are formatted into separate buffers a and b.
    Line(out).AppendText("LCST:").AppendTextWidth(CtiFormatLcst(r.U16(527), a, sizeof a), -7)
        .AppendText("LCS-CB-TOUT:").AppendTextWidth(CtiFormatLcst(r.U16(1261), b, sizeof b), -7)
        .AppendText("lcs-dir:").AppendText(CliWrapText(r.Text(398, 129, dir), 27, w, sizeof w)).AppendNewline();
}

void ShowCallTry(cTextStream& out, const cSysRecord& r) {
    Heading(out, kHeadCallTry);
    Line(out).AppendText("CALLTRY-TOUT:").AppendUIntWidth(r.U16(78), -6)
        .AppendText("CALLTRY-NRTY:").AppendUIntWidth(r.U16(80), -8).AppendNewline();
}

// The rows after the first depend on the address book source. Source 0 adds the directory and the
// public and private limits. Source 2 adds the LDAP fields. Any other value prints only the first
// row.
void ShowAddrBook(cTextStream& out, const cSysRecord& r) {
    char dir[130], w[512], text[66];
    Heading(out, kHeadAddrBook);
    const uint8_t source = r.U8(816);
    Line(out).AppendText("ADDRBOOK-SOURCE:").AppendTextWidth(CtiSysLongName(kCtiSysAddrBookSourceNames, source), -20)
        .AppendText("ADDRBOOK-SYNC:").AppendText(CtiAddrBookName(r.U8(899))).AppendNewline();
    if (source == 0) {
        Line(out).AppendText("addrbook-dir:").AppendText(CliWrapText(r.Text(623, 129, dir), 20, w, sizeof w))
            .AppendNewline();
        // For ADDRBOOK-PUB-EDITABLE, zero at byte 762 means YES and any other value means NO.
        Line(out).AppendText("ADDRBOOK-PUB-MAX:").AppendUIntWidth(r.U16(1064), -19)
            .AppendText("ADDRBOOK-PUB-EDITABLE:").AppendText(r.U8(762) == 0 ? "YES" : "NO").AppendNewline();
        Line(out).AppendText("ADDRBOOK-PRIV-MAX:").AppendUIntWidth(r.U16(1066), -19).AppendNewline();
    } else if (source == 2) {
        // text is 66 bytes, enough for the 65-byte DN here and for the 9-byte outdial field below.
        Line(out).AppendText("LDAP-SEARCH-BASE-DN:").AppendText(CliWrapText(r.Text(817, 65, text), 27, w, sizeof w))
            .AppendNewline();
        char account[17];
        r.Text(882, 17, account);
        Line(out).AppendText("LDAP-REM-ACCOUNT:").AppendText(account);
        // The marker appears only for a non-empty account that LdapAccountExists rejects. An empty
        // account prints nothing after the label.
        if (account[0] && !LdapAccountExists(account, nullptr)) out.AppendText(" (Not Present)");
        out.AppendNewline();
        Line(out).AppendText("LDAP-REM-OUTDIAL:").AppendText(r.Text(752, 9, text)).AppendNewline();
    }
}

void ShowEec(cTextStream& out, const cSysRecord& r) {
    char a[16];
    Heading(out, kHeadEec);
    Line(out).AppendText("TAIL:").AppendUIntWidth(r.U8(386), -9).AppendText("NLP:").AppendTextWidth(NoYes(r.U8(529)), -16)
        .AppendText("CNM:").AppendTextWidth(CtiSysLongName(kCtiSysCnmNames, r.U8(532)), -19)
        .AppendText("AEC:").AppendText(NoYes(r.U8(110))).AppendNewline();
    Line(out).AppendText("TAIL-BASE:").AppendUIntWidth(r.U16(207), -4).AppendText("NLP-A:").AppendUIntWidth(r.U8(530), -14)
        .AppendText("VQE-TONE-DISABLER:").AppendTextWidth(NoYes(r.U8(539)), -5)
        .AppendText("AEC-TAIL:").AppendUInt(r.U16(388)).AppendNewline();
    Line(out).AppendText("HLC:").AppendTextWidth(NoYes(r.U8(533)), -10).AppendText("NLP-B:").AppendUIntWidth(r.U8(531), -14)
        .AppendText("VQE-ACT-DELAY:").AppendUIntWidth(r.U16(537), -9)
        .AppendText("AEC-ERL-DFT:").AppendText(CtiGainText(r.S8(536), false, a, sizeof a)).AppendNewline();
    // This row is finished in two statements. Buffer a is refilled for ERL-DFT only after HLC-THR
    // has been appended.
    Line(out).AppendText("HLC-THR:").AppendTextWidth(CtiGainText(r.S8(534), false, a, sizeof a), -6).AppendSpaces(20);
    out.AppendText("ERL-DFT:").AppendText(CtiGainText(r.S8(535), false, a, sizeof a)).AppendNewline();
}

// Reads up to four rows from kDspTable rather than from the system record. A row that fails to
// load, or whose number lies outside 1 to 4, is skipped and leaves no line. The number picks the
// prefix from kPrefixes; for example, number 3 uses "3 yes no".
void ShowC6412(cTextStream& out) {
    static constexpr const char* kPrefixes[4] = {
        "1           no     no   | ", "2           no     yes  | ", "3           yes    no   | ",
        "4           yes    yes  | "};
    Heading(out, kHeadC6412);
    Line(out).AppendText("CARD-TYPE: (AC482  EEC) | fw:      hdlc-b: g.729a: ec:    ac:").AppendNewline();
    Heading(out, kRuleC6412);
    for (uint32_t row = 0; row < 4; ++row) {
        cCtiDspConfig dsp{};
        if (TabGetRecord(kDspTable, row, &dsp, sizeof dsp) != CFG_SUCCESS) continue;
        if (dsp.number < 1 || dsp.number > 4) continue;
        // fw is one byte longer than the firmware field and zero-filled, so the copy stays
        // terminated even when the firmware fills the whole field.
        char fw[sizeof dsp.firmware + 1] = {};
        std::memcpy(fw, dsp.firmware, sizeof dsp.firmware);
        Line(out).AppendText(kPrefixes[dsp.number - 1]).AppendTextWidth(fw, -9).AppendUIntWidth(dsp.hdlcChannels, 6);
        // For firmware "XG5P", only the firmware and hdlc columns are printed and the rest of the
        // row stays empty.
        if (std::strcmp(fw, "XG5P") != 0) {
            char ac[8];
            // The voice channel count is shown in parentheses with a two-wide field. For example,
            // 8 gives "( 8)".
            std::snprintf(ac, sizeof ac, "(%2u)", dsp.voiceChannels);
            out.AppendSpaces(2).AppendTextWidth(NoYes(dsp.g729a), 6).AppendSpaces(2).AppendUIntWidth(dsp.echoTail, 2)
                .AppendSpaces(2).AppendTextWidth(ac, 6);
        }
        out.AppendNewline();
    }
    Heading(out, kRuleC6412);
}

void ShowAc48x(cTextStream& out, const cSysRecord& r) {
    char a[10];
    Heading(out, kHeadAc48x);
    // The dsp2-fw column is fixed text, not a record field. Buffer a is refilled for dsp2e-fw
    // after dsp1-fw has been appended.
    Line(out).AppendText("dsp1-fw:").AppendTextWidth(r.Text(177, 9, a), -18).AppendText("dsp2-fw:")
        .AppendTextWidth("K2R4W3", -15).AppendNewline();
    Line(out).AppendText("dsp1-coderset:").AppendTextWidth(CtiSysLongName(kCtiSysCoderSetNames, r.U8(186)), -12)
        .AppendText("dsp2e-fw:").AppendText(r.Text(191, 9, a)).AppendNewline();
}

void ShowSwac(cTextStream& out, const cSysRecord& r) {
    Heading(out, kHeadSwac);
    Line(out).AppendText("swac-enabled:").AppendTextWidth(NoYes(r.U8(803)), -11);
    // When byte 803 is zero, only swac-enabled is printed and the remaining SWAC rows are left
    // out.
    if (r.U8(803) == 0) {
        out.AppendNewline();
        return;
    }
    out.AppendText("swac-chans:").AppendUIntWidth(r.U8(804), -12).AppendText("SWAC-EC-ADAPT:")
        .AppendText(NoYes(r.U8(808))).AppendNewline();
    Line(out).AppendText("SWAC-EC-TAIL:").AppendUIntWidth(r.U8(805), -11).AppendText("SWAC-EC-RX-HPF:")
        .AppendTextWidth(NoYes(r.U8(813)), -8).AppendText("SWAC-EC-NLP-MODE:")
        .AppendText(CtiSysLongName(kCtiSysNlpModeNames, r.U8(810))).AppendNewline();
    Line(out).AppendText("SWAC-EC-TAIL-BASE:").AppendUIntWidth(r.U16(806), -29).AppendText("SWAC-EC-NLP:")
        .AppendText(NoYes(r.U8(809))).AppendNewline();
    Line(out).AppendText("SWAC-PRECEDENCE:").AppendText(NoYes(r.U8(811))).AppendNewline();
}

void ShowAudio(cTextStream& out, const cSysRecord& r) {
    char a[8], list[160];
    Heading(out, kHeadAudio);
    Line(out).AppendText("IN-GAIN:").AppendTextWidth(AudioGain(r.S8(11), a), -8)
        .AppendText("OUT-GAIN:").AppendTextWidth(AudioGain(r.S8(12), a), -7)
        .AppendText("SIG-GAIN:").AppendTextWidth(AudioGain(r.S8(18), a), -9)
        .AppendText("DJ:").AppendUIntWidth(r.U16(34), -8).AppendText("MJ:").AppendUInt(r.U16(32)).AppendNewline();
    Line(out).AppendText("DTMF-HIGH:").AppendTextWidth(AudioGain(r.S8(14), a), -6)
        .AppendText("DTMF-LOW:").AppendTextWidth(AudioGain(r.S8(15), a), -7)
        .AppendText("DTMF:").AppendText(CtiSysLongName(kCtiSysDtmfNames, r.U8(13))).AppendNewline();
    Line(out).AppendText("FM-RELAY:").AppendTextWidth(NoYes(r.U8(16)), -7)
        .AppendText("FM-LEVEL:").AppendTextWidth(AudioGain(r.S8(17), a), -7)
        .AppendText("ECM:").AppendTextWidth(NoYes(r.U8(176)), -14).AppendText("FMDJ:").AppendUIntWidth(r.U16(187), -6)
        .AppendText("FMMJ:").AppendUInt(r.U16(189)).AppendNewline();
    Line(out).AppendText("SC:").AppendTextWidth(NoYes(r.U8(31)), -13).AppendText("SID-GEN:")
        .AppendTextWidth(NoYes(r.U8(200)), -8).AppendText("SID-USE:").AppendText(NoYes(r.U8(201))).AppendNewline();
    Line(out).AppendText("AT:").AppendTextWidth(NoYes(r.U8(172)), -13).AppendText("AT-CODE:")
        .AppendTextWidth(CtiDtmfCodeName(r.U8(173)), -8).AppendText("AT-DURATION:").AppendUInt(r.U16(174))
        .AppendNewline();
    // The coder list starts at byte 20. list has 160 bytes of room for the formatted entries.
    Line(out).AppendText("CODERS:").AppendText(CoderListText(r.bytes + 20, list, sizeof list)).AppendNewline();
    Line(out).AppendText("HIPASS-FLT:").AppendTextWidth(NoYes(r.U8(814)), -5).AppendText("POST-FLT:")
        .AppendTextWidth(NoYes(r.U8(815)), -7).AppendText("TRANSCODING:")
        .AppendText(CtiSysShortName(kCtiSysTranscodingNames, r.U8(1063))).AppendNewline();
}

void ShowIsdn(cTextStream& out, const cSysRecord& r) {
    Heading(out, kHeadIsdn);
    Line(out).AppendText("NT-PROVIDE-DATE-TIME:").AppendTextWidth(NoYes(r.U8(1259)), -11).AppendText("NT-DATE-TIME:")
        .AppendText(CtiSysLongName(kCtiSysDateTimeNames, r.U8(1260))).AppendNewline();
}

void ShowPotsVpots(cTextStream& out, const cSysRecord& r) {
    Heading(out, kHeadPotsVpots);
    Line(out).AppendText("NUM-LENGTH:").AppendUIntWidth(r.U8(206), -4).AppendText("BC:").AppendText(CtiBcName(r.U8(171)))
        .AppendNewline();
}

void ShowPots(cTextStream& out, const cSysRecord& r) {
    char a[16], b[16], country[64], name[8], number[48];
    Heading(out, kHeadPots);
    const uint8_t tas = r.U8(129);
    // CLIP-STD maps 0 to ETSI and anything else to Unknown. CLIP-TAS maps 0 to NO, 1 to RP and 2
    // to RC, and anything else to Unknown.
    Line(out).AppendText("CLIP:").AppendTextWidth(CtiClipName(r.U8(112)), -10).AppendText("CLIP-STD:")
        .AppendTextWidth(r.U8(128) == 0 ? "ETSI" : "Unknown", -9).AppendText("CLIP-TAS:")
        .AppendTextWidth(tas == 0 ? "NO" : tas == 1 ? "RP" : tas == 2 ? "RC" : "Unknown", -14)
        .AppendText("CLIP-LEVEL:").AppendUInt(r.U16(764)).AppendNewline();
    Line(out).AppendText("SENSING:").AppendTextWidth(NoYes(r.U8(111)), -7).AppendText("ABF:")
        .AppendTextWidth(NoYes(r.U8(124)), -5).AppendText("HPF:").AppendTextWidth(NoYes(r.U8(127)), -5)
        .AppendText("DEBOUNCE:").AppendUIntWidth(r.U8(113), -14).AppendText("MIN-FLASH:").AppendUInt(r.U16(114))
        .AppendNewline();
    // The 6-byte country field is expanded by CtiSysCountryText into country, and the result is
    // padded to a 48-wide column.
    Line(out).AppendText("COUNTRY:").AppendTextWidth(CtiSysCountryText(r.Text(118, 6, name), country, sizeof country), -48)
        .AppendText("MAX-FLASH:").AppendUInt(r.U16(116)).AppendNewline();
    Line(out).AppendText("POTS-IN-GAIN-ADJ:").AppendTextWidth(CtiGainAdjText(r.S8(125), a, sizeof a), -16)
        .AppendText("POTS-OUT-GAIN-ADJ:").AppendTextWidth(CtiGainAdjText(r.S8(126), b, sizeof b), -9).AppendNewline();
    Line(out).AppendText("POTS-AT:").AppendTextWidth(NoYes(r.U8(166)), -7).AppendText("POTS-AT-CODE:")
        .AppendTextWidth(CtiDtmfCodeName(r.U8(167)), -5).AppendText("POTS-AT-DURATION:").AppendUIntWidth(r.U16(168), -6)
        .AppendText("POTS-AT-GAIN:").AppendText(AudioGain(r.S8(170), a)).AppendNewline();
    Line(out).AppendText("POTS-DT:").AppendTextWidth(NoYes(r.U8(390)), -7).AppendText("POTS-DT-CODE:")
        .AppendTextWidth(CtiDtmfCodeName(r.U8(391)), -5).AppendText("POTS-DT-DURATION:").AppendUIntWidth(r.U16(392), -6)
        .AppendNewline();
    // The alarm number is copied out of the record at 1236 and terminated before ToText formats it
    // into number.
    cPartyNumber cdo{};
    std::memcpy(&cdo, r.bytes + 1236, sizeof cdo);
    cdo.digits[sizeof cdo.digits - 1] = 0;
    Line(out).AppendText("HOTEL-ALARM-CDO:").AppendText(cdo.ToText(number)).AppendNewline();
    char service[17], user[17], text[32];
    r.Text(1202, 17, service);
    r.Text(1219, 17, user);
    // id only receives the lookup output; the display needs just the lookup's result code.
    uint32_t id = 0;
    // An empty name shows "#". A non-empty name whose lookup returns nonzero gets " (!)", so an
    // unknown service "abc" shows "abc (!)". text fits 16 characters plus the marker.
    std::snprintf(text, sizeof text, "%s%s", service[0] ? service : "#",
                  service[0] && CtiDisaGetServiceId(service, &id) != 0 ? " (!)" : "");
    Line(out).AppendText("HOTEL-DISA-SERVICE:").AppendTextWidth(text, -21).AppendText("HOTEL-DISA-USER:");
    std::snprintf(text, sizeof text, "%s%s", user[0] ? user : "#",
                  user[0] && CtiDisaGetUserId(user, &id) != 0 ? " (!)" : "");
    out.AppendText(text).AppendNewline();
}

void ShowVpots(cTextStream& out, const cSysRecord& r) {
    char text[64];
    Heading(out, kHeadVpots);
    cIpAddrSel permit{};
    // The permit selector is copied from offset 339 and formatted into text.
    std::memcpy(&permit, r.bytes + 339, sizeof permit);
    Line(out).AppendText("vpots-udp-locport:").AppendUIntWidth(r.U16(908), -7).AppendText("VPOTS-IP-PERMIT:")
        .AppendText(permit.Format(text, sizeof text)).AppendNewline();
    Line(out).AppendText("VPOTS-SP:").AppendUInt(r.U16(910)).AppendNewline();
}

void ShowCell(cTextStream& out, const cSysRecord& r) {
    char a[16];
    Heading(out, kHeadCell);
    Line(out).AppendText("CELL-GAIN-IN:").AppendTextWidth(CtiGainText(r.S8(204), true, a, sizeof a), -16)
        .AppendText("CELL-GAIN-OUT:").AppendTextWidth(CtiGainText(r.S8(205), true, a, sizeof a), -14)
        .AppendText("pdn-rxbuf:").AppendUInt(r.U8(763)).AppendNewline();
    Line(out).AppendText("CELL-CODEC-GAIN-IN:").AppendTextWidth(CtiGainText(r.S8(202), true, a, sizeof a), -10)
        .AppendText("CELL-CODEC-GAIN-OUT:").AppendTextWidth(CtiGainText(r.S8(203), true, a, sizeof a), -10)
        .AppendNewline();
}

// Prints one tone row of six 16-bit values read at offset, offset+2, up to offset+10. For example,
// offset 54 covers bytes 54 to 65. When fromSet is true, each value is wrapped as "(" value ")|";
// otherwise it is written as " " value " |".
void PhaseLine(cTextStream& out, const cSysRecord& r, uint32_t blanks, const char* label, uint32_t offset, bool fromSet) {
    Line(out).AppendSpaces(blanks).AppendText(label);
    for (uint32_t i = 0; i < 6; ++i) {
        const uint16_t v = r.U16(offset + i * 2);
        if (fromSet)
            out.AppendChar('(').AppendUIntWidth(v, 4).AppendText(")|");
        else
            out.AppendChar(' ').AppendUIntWidth(v, 4).AppendText(" |");
    }
    out.AppendNewline();
}

void ShowTones(cTextStream& out, const cSysRecord& r) {
    const uint8_t set = r.U8(53);
    // Only the first five rows (DIAL, OUTDIAL, ALERT, BUSY and DISC) take fromSet. They are
    // parenthesised unless the tone set is kToneSetUserDef, while every other row always prints
    // plainly.
    const bool fromSet = set != kToneSetUserDef;
    Heading(out, kHeadTonesSection);
    Line(out).AppendSpaces(9).AppendText(kHeadTones).AppendNewline();
    Line(out).AppendSpaces(9).AppendText("TONESET:").AppendTextWidth(CtiSysLongName(kCtiSysToneSetNames, set), -19)
        .AppendText(kTonesColumns).AppendNewline();
    Line(out).AppendSpaces(26).AppendText(kRuleTonesHead).AppendNewline();
    // The blanks plus the label length always total 37, so the '|' columns line up. For example,
    // 26 plus the 11 characters of "DIAL-xx:  |" is 37, and 23 plus the 14 characters of
    // "OUTDIAL-xx:  |" is 37.
    PhaseLine(out, r, 26, "DIAL-xx:  |", 54, fromSet);
    PhaseLine(out, r, 23, "OUTDIAL-xx:  |", 542, fromSet);
    PhaseLine(out, r, 25, "ALERT-xx:  |", 66, fromSet);
    PhaseLine(out, r, 26, "BUSY-xx:  |", 554, fromSet);
    PhaseLine(out, r, 26, "DISC-xx:  |", 566, fromSet);
    PhaseLine(out, r, 26, "HOLD-xx:  |", 82, false);
    PhaseLine(out, r, 26, "MENU-xx:  |", 94, false);
    PhaseLine(out, r, 24, "CW-EXT-xx:  |", 766, false);
    PhaseLine(out, r, 24, "CW-INT-xx:  |", 778, false);
    PhaseLine(out, r, 28, "PC-xx:  |", 790, false);
    Line(out).AppendSpaces(9).AppendText(kHeadRinging).AppendNewline();
    PhaseLine(out, r, 27, "EXT-xx:  |", 130, false);
    PhaseLine(out, r, 27, "INT-xx:  |", 142, false);
    PhaseLine(out, r, 27, "PKC-xx:  |", 154, false);
    PhaseLine(out, r, 25, "CITO1-xx:  |", 350, false);
    PhaseLine(out, r, 25, "CITO2-xx:  |", 362, false);
    PhaseLine(out, r, 25, "CITO3-xx:  |", 374, false);
    Line(out).AppendSpaces(36).AppendText(kRuleTonesEnd).AppendNewline();
}

void ClockCell(cTextStream& out, uint16_t port) {
    // A zero port prints as a dot. Otherwise the port is printed in a three-wide field between a
    // space and " |".
    if (port == 0)
        out.AppendText("  .  |");
    else
        out.AppendChar(' ').AppendUIntWidth(port, 3).AppendText(" |");
}

}  // namespace

bool CCliSession::ShowCtiSysParams(uint32_t step, uint8_t, uint32_t, uint32_t) {
    // The record copy lives in static storage shared by all calls. Each call clears it and reloads
    // the effective record, so every step sees current values, and any bytes the load leaves
    // untouched read as zero.
    static cSysRecord r;
    std::memset(&r, 0, sizeof r);
    CtiSysGetRecordEffective(r.bytes, sizeof r.bytes);
    // Section 0 pages the whole display by step, and kCtiSecClock pages only the clock part. Any
    // other section prints in a single call. An unknown section prints nothing.
    const uint32_t section = state.section;

    if (section != 0 && section != kCtiSecClock) {
        switch (section) {
        case kCtiSecRouter: ShowRouter(out, r); break;
        case kCtiSecLcs: ShowLcs(out, r); break;
        case kCtiSecCallTry: ShowCallTry(out, r); break;
        case kCtiSecAddrBook: ShowAddrBook(out, r); break;
        case kCtiSecEec: ShowEec(out, r); break;
        case kCtiSecAudio: ShowAudio(out, r); break;
        case kCtiSecPots:
            // Both POTS and VPOTS start with the shared number-length and BC row.
            ShowPotsVpots(out, r);
            ShowPots(out, r);
            break;
        case kCtiSecVpots:
            ShowPotsVpots(out, r);
            ShowVpots(out, r);
            break;
        case kCtiSecCell: ShowCell(out, r); break;
        case kCtiSecIsdn: ShowIsdn(out, r); break;
        case kCtiSecTones: ShowTones(out, r); break;
        case kCtiSecDsp:
            ShowC6412(out);
            ShowAc48x(out, r);
            break;
        case kCtiSecSwac: ShowSwac(out, r); break;
        default: break;
        }
        // false matches the value the final step of the paged display returns below.
        return false;
    }
    // The clock section runs as the steps 3, 4, 5 ... of the whole display.
    const uint32_t at = section == kCtiSecClock ? step + 3 : step;
    // The full display runs this way. Step 0 prints router through the DSP sections, step 1 SWAC
    // through VPOTS, step 2 cell and tones. Step 3 prints the H100 clock header, step 4 the port
    // grid, and step 5 onward one card per call. In the clock section, step 0 maps to 3, so step 2
    // already reaches the card loop.
    switch (at) {
    case 0:
        ShowRouter(out, r);
        ShowLcs(out, r);
        ShowCallTry(out, r);
        ShowAddrBook(out, r);
        ShowEec(out, r);
        ShowC6412(out);
        ShowAc48x(out, r);
        return true;
    case 1:
        ShowSwac(out, r);
        ShowAudio(out, r);
        ShowIsdn(out, r);
        ShowPotsVpots(out, r);
        ShowPots(out, r);
        ShowVpots(out, r);
        return true;
    case 2:
        ShowCell(out, r);
        ShowTones(out, r);
        return true;
    case 3:
        out.AppendText(kHeadClockH100).AppendNewline();
        Line(out).AppendText("CLK:").AppendText(CtiSysLongName(kCtiSysClkNames, r.U8(106))).AppendNewline();
        out.AppendText(kRuleClockH100).AppendNewline();
        // The card cursor and line count carry progress between later calls. This step must run
        // before them, or the loop would resume from a stale slot.
        ctiSysClockSlot = 0;
        ctiSysClockLines = 0;
        return true;
    case 4: {
        static constexpr const char* kLabels[5] = {"| P1:..P10:|", "|P11:..P20:|", "|P21:..P30:|", "|P31:..P40:|",
                                                   "|P41:..P50:|"};
        for (uint32_t line = 0; line < 5; ++line) {
            Line(out).AppendText(kLabels[line]);
            for (uint32_t i = 1; i <= 10; ++i) {
                uint16_t port = 0;
                uint32_t size = sizeof port;
                // line * 10 + i runs from 1 to 50, matching the labels P1 to P50. A failed read
                // leaves port at zero, which prints as a dot.
                if (TabGetParam(kClockTable, line * 10 + i, 1, &port, &size) != CFG_SUCCESS) port = 0;
                ClockCell(out, port);
            }
            out.AppendNewline();
        }
        out.AppendText(kRuleClockH100).AppendNewline();
        out.AppendText(kHeadClockOther).AppendNewline();
        out.AppendText(kRuleClockOther).AppendNewline();
        Line(out).AppendText(kClockOtherColumns).AppendNewline();
        out.AppendText(kRuleClockOther).AppendNewline();
        return true;
    }
    default: break;
    }
    // Each call resumes at ctiSysClockSlot, prints at most one card and returns true. It skips
    // slots that are unused, inactive, or for which HwIsNotH100Card returns false.
    for (uint32_t slot = ctiSysClockSlot; slot < kHwSlotCount; ++slot) {
        const uint32_t type = HwGetType(slot);
        if (!HwSlotUsed(slot) || !HwIsActive(slot) || !HwIsNotH100Card(type)) continue;
        char name[32];
        Line(out).AppendText("| ").AppendTextWidth(HwFormatName(type, HwGetNumber(slot), name, sizeof name), -11)
            .AppendText("| ");
        uint8_t mode = 0;
        uint16_t ports[10] = {};
        uint32_t modeSize = 1, portsSize = sizeof ports;
        // The mode and port cells are printed only when both parameters read successfully.
        // Otherwise the line holds just the card name.
        if (HwGetParam(slot, HwCardClockModeParam(type), &mode, &modeSize) == CFG_SUCCESS &&
            HwGetParam(slot, HwCardPortClockParam(type), ports, &portsSize) == CFG_SUCCESS) {
            out.AppendTextWidth(CtiSysLongName(kCtiSysClkNames, mode), -6).AppendChar('|');
            // At most 10 cells are printed, the size of ports, even if HwCardClockPortCount
            // reports more.
            for (uint32_t i = 0; i < HwCardClockPortCount(type) && i < 10; ++i) ClockCell(out, ports[i]);
        }
        out.AppendNewline();
        // Moving the cursor past this slot makes the next call continue with the following slot
        // instead of repeating this card.
        ctiSysClockSlot = slot + 1;
        ++ctiSysClockLines;
        return true;
    }
    // The loop has run out of cards. The table gets a closing rule if any card line was printed,
    // or a centred notice if none was, and the paging ends with false.
    if (ctiSysClockLines > 0) {
        out.AppendText(kRuleClockOther).AppendNewline();
    } else {
        constexpr char kNone[] = "*** No NOT-H100 cards present or active ***";
        const uint32_t length = sizeof kNone - 1;
        // This centres the notice in a 70-character field. kNone has 43 characters, so left is (70
        // - 43) / 2 = 13 and the right side gets 70 - 43 - 13 = 14.
        const uint32_t left = (70 - length) / 2;
        Line(out).AppendSpaces(left).AppendText(kNone).AppendSpaces(70 - length - left).AppendNewline();
    }
    return false;
}

bool CCliSession::ShowCtiSLinkParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    // The type and number are narrowed to 16 bits to look up the port index. A nonzero lookup
    // result returns with no output.
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != 0) return false;
    uint8_t mask = 0;
    uint32_t size = 1;
    // Parameter 6 is read as one byte into mask, which starts at zero. The mask's keyword text
    // then fills the LOG column.
    PortGetParam(port, 6, &mask, &size);
    char text[kLogMaskTextSize] = {};
    KwLogMaskText(mask, text);
    Line(out).AppendText("LOG:").AppendTextWidth(text, -8).AppendNewline();
    // The link display is always a single step, so it returns false.
    return false;
}
