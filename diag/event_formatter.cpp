// Row head, event names, dispatch of the details by event class, and the
// details of the DIAG and COR (X.25) events.
#include "diag/event_formatter.h"

#include <algorithm>
#include <cstring>

#include "cli/argument_parsers.h"
#include "common/filefmt/packed_number.h"
#include "common/text/text_stream.h"
#include "confdb/resources/resource_types.h"
#include "diag/code_tables.h"
#include "diag/event_name_rows.h"

namespace {

// Each event class is one bit of the code's high byte, and LogEvtFormatDetails tests these bits in
// a fixed order, so the first matching test wins. Every DIAG code handled here (256..325, 511) has
// bit 0x0100 set. Every COR code (512..548, that is 0x0200..0x0224) has bit 0x0200 set and bit
// 0x0100 clear.
constexpr uint16_t kClassDiag = 0x0100;
constexpr uint16_t kClassCor = 0x0200;
constexpr uint16_t kClassMlm = 0x0400;
constexpr uint16_t kClassCtir = 0x0800;
constexpr uint16_t kClassSms = 0x1000;
constexpr uint16_t kClassPpp = 0x2000;
constexpr uint16_t kClassSip = 0x4000;
constexpr uint16_t kClassQ931 = 0x8000;

// Resource type numbers that are compared with cDbgLogRecord::resType in the resource name and in
// the call details.
constexpr uint16_t kResIprtr = 641;
constexpr uint16_t kResTelnet = 644;

// 0xFFFE (events lost) and 0xFFFF are marks of the log, not events of a
// class, though their high byte has every class bit.
bool IsLostEventsMark(uint32_t code) { return code == 0xFFFE || code == 0xFFFF; }

// Events of the IP router that name an Ip resource by the session field.
bool IsIprtrIpEvent(uint16_t event)
{
    // The same test decides two things in the row head: the resource is named "Ip-" plus the
    // session, and the session column then shows 0.
    switch (event) {
    case 296: case 301: case 302: case 317: case 318: case 319: case 320: case 321: case 322:
        return true;
    default:
        return false;
    }
}

// Builds the name in its own 32-byte buffer through a second stream, then writes it into a 10-wide
// field and adds one blank. For a CTI system resource, the pseudo-port table is checked before the
// number ranges. For example, 605 gives "CtiCl-5", 42 gives "CtiP-42" and 0 gives "Cti~0".
void AppendResourceName(cTextStream& s, const cDbgLogRecord& r)
{
    // Zero-filled, so the name is terminated before the stream writes anything, and the bound
    // stream keeps the name within these 32 bytes.
    char name[32] = {};
    cTextStream n;
    n.Bind(name, sizeof name);
    if (r.resType == kResIprtr && IsIprtrIpEvent(r.event)) {
        n.AppendText("Ip-").AppendUInt(r.session);
    } else if (r.resType == kResDUd && r.session != 0) {
        n.AppendText("NPvl-").AppendUInt(r.session);
    } else if (r.resType == kResCtiSys) {
        const auto* pseudo = std::find_if(std::begin(kDbgPseudoPorts), std::end(kDbgPseudoPorts),
                                          [&](const cDbgPseudoPort& p) { return p.number == r.resNumber; });
        if (pseudo != std::end(kDbgPseudoPorts))
            ResFormatName(n, pseudo->type, 1);
        else if (r.resNumber >= 1 && r.resNumber <= 600)
            n.AppendText("CtiP-").AppendUInt(r.resNumber);
        else if (r.resNumber >= 601 && r.resNumber <= 1600)
            n.AppendText("CtiCl-").AppendUInt(r.resNumber - 600u);
        else
            n.AppendText("Cti~").AppendUInt(r.resNumber);
    } else {
        ResFormatName(n, r.resType, r.resNumber);
    }
    n.Finish();
    s.AppendTextWidth(name, -10).AppendChar(' ');
}

// Writes an item, with one blank before it when the details are not empty.
cTextStream& Item(cTextStream& s, const char* label)
{
    // The details stream starts empty, so the first item has no leading blank and every later item
    // is separated by exactly one blank.
    if (s.GetLength() > 0)
        s.AppendChar(' ');
    return s.AppendText(label);
}

// Fixed-width hex fields. Hex4 is also used for single-byte values such as an LSN, which makes
// those fields four digits wide.
cTextStream& Hex2(cTextStream& s, uint32_t v) { return s.AppendHexFormat(v, 0, 2); }
cTextStream& Hex4(cTextStream& s, uint32_t v) { return s.AppendHexFormat(v, 0, 4); }

// The data bytes as they are, up to a NUL.
void AppendRaw(cTextStream& s, const uint8_t* data, uint32_t n)
{
    // Only the bytes before the first NUL are written. For example, data "UP\0xx" with n = 5
    // appends "UP". Without a NUL, all n bytes are written unescaped.
    const void* nul = std::memchr(data, 0, n);
    s.AppendBytes(data, nul ? static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - data) : n);
}

// Little-endian reads. The top byte is cast before the 24-bit shift so that a byte of 0x80 or more
// does not shift into the sign bit of int.
uint32_t U16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// An IPv4 address as four zero-filled three-digit numbers.
void AppendPaddedIp(cTextStream& s, uint32_t address)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        s.AppendUIntFormat((address >> shift) & 0xFF, 0, 3);
        if (shift > 0)
            s.AppendChar('.');
    }
}

// CliFormatMillions writes into the 16-byte local buffer, and the text it returns is appended.
void AppendRate(cTextStream& s, uint32_t rate)
{
    char text[16];
    bool zero = false;
    s.AppendText(CliFormatMillions(rate, text, sizeof text, &zero));
}

using StateText = const char* (*)(uint32_t);

// Looks up the text for one state byte through the given table function. Callers pass width -2 or
// -4 to keep columns aligned.
void State(cTextStream& s, const char* label, StateText text, uint8_t b, int32_t width = 0)
{
    Item(s, label).AppendTextWidth(text(b), width);
}

// Each byte from `from` up to n is one path code, and the path texts are appended back to back
// without separators. For example, event 321 with n = 6 writes the texts of b[3], b[4] and b[5].
void Paths(cTextStream& s, const uint8_t* data, uint32_t from, uint32_t n)
{
    Item(s, "PATHS:");
    for (uint32_t i = from; i < n; ++i)
        s.AppendText(DiagTextPath(data[i]));
}

// Before reading, each case checks that n covers the highest byte it reads, and writes nothing
// when the data is shorter. When length is 0, b may be null; the cases that print fixed text (259,
// 262..264, 270, 287, 303) never touch b. Events not listed write nothing.
void FormatDiag(uint16_t event, const uint8_t* b, uint32_t n, cTextStream& s)
{
    switch (event) {
    case 256: if (n >= 3) Item(s, "ST:").AppendText("NA"); break;
    case 257: if (n >= 1) State(s, "Layer2:", DiagTextLayer2, b[0]); break;
    case 258: if (n >= 1) State(s, "Layer3:", DiagTextLayer3, b[0]); break;
    case 259: Item(s, "PU-ST:").AppendText("NA"); break;
    case 260:
        if (n >= 3) {
            State(s, "L1-ST:", DiagTextL1State, b[0], -2);
            State(s, "DCD:", DiagTextSignal, b[1], -2);
            State(s, "DTR:", DiagTextSignal, b[2], -2);
        }
        break;
    case 261:
        if (n >= 3) {
            State(s, "PLink:", DiagTextPLink, b[0], -2);
            State(s, "SLink:", DiagTextSLink, b[1], -2);
            State(s, "ATN:", DiagTextAtn, b[2]);
        }
        break;
    case 262: Item(s, "SLink started retries in ATN"); break;
    case 263: Item(s, "SLink exited from ATN"); break;
    case 264: Item(s, "SLink started Unattended Site retries (US)"); break;
    case 265: case 268: case 269: case 280: if (n >= 1) Item(s, "ST:").AppendTextWidth("NA", -2); break;
    case 266: if (n >= 1) Item(s, "LAN-ST:").AppendText("NA"); break;
    case 267: if (n >= 1) State(s, "ST:", DiagTextState267, b[0], -2); break;
    case 270: Item(s, "DLCI-ST:").AppendText("NA"); break;
    case 271:
        if (n >= 2) {
            Item(s, "PLinks:").AppendText("NA");
            Item(s, "Chans:").AppendText("NA");
        }
        break;
    case 273: if (n >= 2) Item(s, "PL-ST:").AppendText("NA"); break;
    case 274: if (n >= 1) State(s, "Ppp:", DiagTextPpp, b[0]); break;
    case 275:
        if (n >= 2) {
            State(s, "Ppp:", DiagTextPpp, b[0]);
            State(s, "LINK:", DiagTextPppLink, b[1]);
        }
        break;
    case 276: if (n >= 1) State(s, "ST:", DiagTextState276, b[0], -2); break;
    case 277:
        if (n >= 2) {
            Item(s, "ST:").AppendTextWidth("NA", -2);
            Item(s, "LINKs:").AppendText("NA");
        }
        break;
    // Prints the first byte as a number inside the fixed text: b[0] = 2 gives "Lan-2:NA". A second
    // byte is required but is not read.
    case 278: if (n >= 2) Item(s, "Lan-").AppendUInt(b[0]).AppendText(":NA"); break;
    case 279: if (n >= 2) Item(s, "Link-").AppendUInt(b[0]).AppendText(":NA"); break;
    case 281: if (n >= 2) Item(s, "Ses-").AppendUInt(b[0]).AppendText(":NA"); break;
    case 282: case 283: if (n >= 1) State(s, "L1-ST:", DiagTextIsdnL1, b[0]); break;
    case 284: if (n >= 1) State(s, "SapiQ931:", DiagTextSapi, b[0], -2); break;
    case 285: if (n >= 1) State(s, "SapiX25:", DiagTextSapi, b[0], -2); break;
    case 286: if (n >= 1) State(s, "POTS-ST:", DiagTextPots, b[0]); break;
    case 287: case 303: Item(s, "ST:NA"); break;
    case 288: if (n >= 1) State(s, "IPSEC-state:", DiagTextIpsec, b[0]); break;
    case 289:
        if (n >= 2) {
            State(s, "IKE-state:", DiagTextIke, b[0]);
            State(s, "IPSEC-state:", DiagTextIke, b[1]);
        }
        break;
    case 290:
        if (n >= 9) {
            // Layout of the 9 bytes: bytes 0..1 are the host (LE), bytes 2..5 are the IPv4 address
            // (LE), bytes 6..7 are the number after the colon, and byte 8 is the state, where only
            // 1 prints "UP".
            Item(s, "IKE SA Host:").AppendUInt(U16(b));
            Item(s, "State:").AppendText(b[8] == 1 ? "UP" : "dn");
            Item(s, "IP:");
            AppendPaddedIp(s, U32(b + 2));
            s.AppendChar(':').AppendUInt(U16(b + 6));
        }
        break;
    case 291: if (n >= 1) State(s, "ST:", DiagTextState291, b[0], -2); break;
    case 292: if (n >= 1) State(s, "ST:", DiagTextState292, b[0], -2); break;
    case 293: if (n >= 1) State(s, "ST:", DiagTextState293, b[0], -2); break;
    case 294: if (n >= 1) State(s, "ST:", DiagTextState294, b[0], -2); break;
    case 295:
        if (n >= 2) {
            State(s, "VOICE-ST:", DiagTextCellular, b[0]);
            State(s, "PDN-ST:", DiagTextCellular, b[1]);
            if (n >= 3)
                State(s, "SMS-ST:", DiagTextCellular, b[2]);
        }
        break;
    case 296: if (n >= 1) State(s, "ST:", DiagTextIpState, b[0]); break;
    case 297: case 298: case 299: {
        // Both tables are indexed by event - 297, so they must stay in event order 297, 298, 299.
        static constexpr StateText kStates[] = {DiagTextState297, DiagTextState298, DiagTextState299};
        static constexpr StateText kUsb[] = {DiagTextUsb297, DiagTextUsb298, DiagTextUsb299};
        if (n >= 2) {
            State(s, "ST:", kStates[event - 297], b[0]);
            State(s, "USB-ST:", kUsb[event - 297], b[1]);
        }
        break;
    }
    case 300: if (n >= 1) { Item(s, "CLI-ST:"); AppendRaw(s, b, n); } break;
    case 301: case 302:
        // Event 301 has a third byte for PING, so it needs 3 bytes; 302 needs only 2.
        if (n >= (event == 301 ? 3u : 2u)) {
            State(s, "ST:", DiagTextIpState, b[0], -2);
            State(s, "LINK:", DiagTextIpLink, b[1], -2);
            if (event == 301)
                State(s, "PING:", DiagTextPing, b[2], -2);
        }
        break;
    case 304:
        if (n >= 2) {
            Item(s, "ST:").AppendText("NA");
            Item(s, "USB-ST:").AppendText("NA");
        }
        break;
    case 305:
        if (n >= 2) {
            Item(s, "Router ID:").AppendUInt(b[0]);
            State(s, "ST:", DiagTextVrrp, b[1]);
        }
        break;
    case 306: if (n >= 3) Item(s, "VOICE-ST:NA CITO:NA AUDIO:NA"); break;
    case 307: if (n >= 1) State(s, "VPOTS-ST:", DiagTextVpots, b[0]); break;
    case 308:
        if (n >= 4) {
            State(s, "P1:", DiagTextPort308, b[0], -2);
            State(s, "P2:", DiagTextPort308, b[1], -2);
            State(s, "B:", DiagTextPort308, b[2], -2);
            // When b[2] is 4, "-" is printed instead of looking up b[3], although n >= 4 is still
            // required.
            Item(s, "B-C:").AppendTextWidth(b[2] == 4 ? "-" : DiagTextBChannel308(b[3]), -2);
        }
        break;
    case 309: if (n >= 1) State(s, "USB-ST:", DiagTextUsb309, b[0]); break;
    case 310:
        if (n >= 2) {
            State(s, "POWER:", DiagTextPower, b[0]);
            State(s, "BATT:", DiagTextBattery, b[1]);
        }
        break;
    case 311:
        if (n >= 2) {
            State(s, "ST:", DiagTextState311, b[0]);
            State(s, "USB-ST:", DiagTextUsb311, b[1]);
        }
        break;
    case 312: if (n >= 1) State(s, "ST:", DiagTextState312, b[0], -2); break;
    case 313: if (n >= 1) State(s, "ST:", DiagTextState313, b[0], -4); break;
    case 314:
        // Layout: b[0] is the state, b[1..4] is RX and b[5..8] is TX, both LE. The output is
        // "ST:... RX/TX:rx/tx M".
        if (n >= 9) {
            State(s, "ST:", DiagTextState313, b[0], -4);
            Item(s, "RX/TX:");
            AppendRate(s, U32(b + 1));
            s.AppendChar('/');
            AppendRate(s, U32(b + 5));
            s.AppendText(" M");
        }
        break;
    case 315: if (n >= 1) { Item(s, "WEBCTL-ST:"); AppendRaw(s, b, n); } break;
    case 316: if (n >= 1) { Item(s, "IOLOG-ST:"); AppendRaw(s, b, n); } break;
    case 317: case 318:
        if (n >= (event == 317 ? 4u : 3u)) {
            State(s, "ST:", DiagTextIpState, b[0], -2);
            State(s, "LINK:", DiagTextIpLink, b[1], -2);
            State(s, "LINK-PT:", DiagTextIpLink, b[2], -2);
            if (event == 317)
                State(s, "PING:", DiagTextPing, b[3], -2);
        }
        break;
    case 319: case 321:
        if (n >= 3) {
            State(s, "ST:", DiagTextIpState, b[0], -2);
            State(s, "PING:", DiagTextPing, b[1], -2);
            State(s, "TUNNEL:", DiagTextTunnel, b[2], -2);
            // For 321, PATHS is written only when at least one path byte follows the three state
            // bytes.
            if (event == 321 && n >= 4)
                Paths(s, b, 3, n);
        }
        break;
    case 320: case 322:
        if (n >= 2) {
            State(s, "ST:", DiagTextIpState, b[0], -2);
            State(s, "TUNNEL:", DiagTextTunnel, b[1], -2);
            if (event == 322 && n >= 3)
                Paths(s, b, 2, n);
        }
        break;
    case 323: if (n >= 1) AppendRaw(s, b, n); break;
    case 324: if (n >= 1) State(s, "COLL-ST:", DiagTextColl, b[0]); break;
    case 325:
        if (n >= 3) {
            State(s, "CDR-ST:", DiagTextCdr, b[0]);
            State(s, "D1-ST:", DiagTextDisk, b[1]);
            State(s, "D2-ST:", DiagTextDisk, b[2]);
        }
        break;
    case 511: if (n >= 1) { Item(s, "ST:"); AppendRaw(s, b, n); } break;
    default: break;
    }
}

// An X.25 cause with its diagnostic, explained on request.
void AppendCauseExplained(cTextStream& s, uint8_t cause, uint8_t diagnostic, uint32_t kind)
{
    // Writes " (cause text, diagnostic text)". When X25CauseText returns null, the cause part is
    // left empty. kind is passed through unchanged: 1 or 2, depending on the caller.
    const char* text = X25CauseText(cause, kind);
    s.AppendText(" (").AppendText(text ? text : "").AppendText(", ");
    s.AppendText(X25DiagText(cause, diagnostic)).AppendChar(')');
}

// The caller guarantees n >= 1. Example: bytes 05 1A 03 with explain off give "05,1A LSN:0003".
// The explanation needs both the cause and the diagnostic byte. Nothing here calls Item, so in
// FormatCor this text is the first thing written.
void ClearingDetails(cTextStream& s, const uint8_t* b, uint32_t n, uint32_t kind, bool explain)
{
    Hex2(s, b[0]);
    if (n >= 2) {
        Hex2(s.AppendChar(','), b[1]);
        if (explain)
            AppendCauseExplained(s, b[0], b[1], kind);
    }
    if (n >= 3)
        Hex4(s.AppendText(" LSN:"), b[2]);
}

// An X.25 call: optional IPv4 address in front, then the packed addresses,
// facilities and user data.
void CallDetails(cTextStream& s, const uint8_t* b, uint32_t n, uint16_t event, uint16_t resType)
{
    // An XTP resource always carries the address. Telnet and SSH carry it only for event 512. When
    // it is present, its 4 little-endian bytes are removed before the packed part is read. If
    // fewer than 4 bytes remain, the call writes nothing at all.
    const bool withAddress = resType == kResXtp || ((resType == kResTelnet || resType == kResSsh) && event == 512);
    uint32_t address = 0;
    if (withAddress) {
        if (n < 4)
            return;
        address = U32(b);
        b += 4;
        n -= 4;
    }
    // Each digit buffer holds kBcdMaxDigits plus a terminator. Each size is set to its capacity
    // before the call, and the returned size is read afterwards.
    char called[kBcdMaxDigits + 1] = {};
    char calling[kBcdMaxDigits + 1] = {};
    uint8_t facilities[kBcdMaxCounted] = {};
    uint8_t userData[kBcdMaxTrailer] = {};
    uint32_t calledSize = kBcdMaxDigits;
    uint32_t callingSize = kBcdMaxDigits;
    uint32_t facilitySize = sizeof facilities;
    uint32_t userSize = sizeof userData;
    // When n is 0 or the unpacking fails, only the IP item, if any, is written.
    if (n > 0 && BcdUnpackNumbers(b, n, called, &calledSize, calling, &callingSize, facilities, &facilitySize,
                                  userData, &userSize, false)) {
        // The returned sizes are clamped so that the terminator index stays inside the arrays.
        called[std::min(calledSize, kBcdMaxDigits)] = '\0';
        calling[std::min(callingSize, kBcdMaxDigits)] = '\0';
        if (calling[0] != '\0')
            Item(s, "CG:").AppendText(calling);
        if (called[0] != '\0')
            Item(s, "CD:").AppendText(called);
        // Up to 4 user data bytes are written in hex as PID, and the rest are appended raw as UD.
        // For example, userSize 6 gives 4 hex bytes and then 2 raw bytes.
        if (userSize > 0) {
            const uint32_t pid = std::min<uint32_t>(userSize, 4);
            Item(s, "PID:");
            for (uint32_t i = 0; i < pid; ++i)
                Hex2(s, userData[i]);
            if (userSize > pid)
                Item(s, "UD:").AppendBytes(userData + pid, userSize - pid);
        }
        if (facilitySize > 0) {
            Item(s, "FF:");
            for (uint32_t i = 0; i < facilitySize; ++i)
                Hex2(s, facilities[i]);
        }
    }
    if (withAddress) {
        // Events 512 and 515 label the address as the source; every other event labels it as the
        // destination.
        Item(s, event == 512 || event == 515 ? "IPSRC:" : "IPDEST:");
        AppendPaddedIp(s, address);
    }
}

void FormatCor(const cEvtFlags& f, const uint8_t* b, uint32_t n, cTextStream& s)
{
    switch (f.event) {
    case 512: case 513: if (n >= 1) CallDetails(s, b, n, f.event, f.resType); break;
    case 514: case 515:
        if (n >= 1) {
            // Events 514/515 start with the LSN byte, and the call data begins at byte 1.
            Hex4(Item(s, "LSN:"), b[0]);
            if (n >= 2)
                CallDetails(s, b + 1, n - 1, f.event, f.resType);
        }
        break;
    case 516: case 517: case 518: case 519: case 532: case 533: case 534: case 535:
        // These clearing events use cause kind 1; 520/521 use kind 2.
        if (n >= 1) ClearingDetails(s, b, n, 1, f.explain);
        break;
    case 520: case 521: if (n >= 1) ClearingDetails(s, b, n, 2, f.explain); break;
    case 522: case 528: case 530: case 531: if (n >= 1) Hex4(Item(s, "LSN:"), b[0]); break;
    case 529:
        if (n >= 2) {
            Hex4(Item(s, "LSN:"), b[0]);
            Hex2(Item(s, "PW:"), b[1]);
        }
        break;
    case 536: if (n >= 1) Item(s, "L").AppendUInt(b[0]); break;
    case 540: if (n >= 1) Item(s, "PR:").AppendUInt(b[0]); break;
    case 541:
        if (n >= 1) {
            Item(s, "PR:").AppendUInt(b[0]);
            if (n >= 2)
                Hex2(s.AppendChar(' '), b[1]);
            if (n >= 3) {
                Hex2(s.AppendChar(','), b[2]);
                if (f.explain)
                    AppendCauseExplained(s, b[1], b[2], 1);
            }
            s.AppendText(", ");
        }
        // Always written, even when n is 0; in that case it has no leading blank. Example with n =
        // 3 and explain off: "PR:2 05,1A, search next".
        s.AppendText("search next");
        break;
    // The nested calls write both bytes with no separator: "RC:0512".
    case 542: case 543: if (n >= 2) Hex2(Hex2(Item(s, "RC:"), b[0]), b[1]); break;
    case 544:
        if (n >= 2) {
            Hex2(Item(s, "CM:"), b[0]);
            Hex2(Item(s, "LN:"), b[1]);
        }
        break;
    case 545:
        if (n >= 4) {
            Hex2(Item(s, "CM:"), b[0]);
            Hex2(Item(s, "RC:"), b[1]);
            Hex4(Item(s, "LSN:"), b[2]);
            Hex2(Item(s, "INFO:"), b[3]);
        }
        break;
    case 546:
        if (n >= 2) {
            Hex2(Item(s, "CM:"), b[0]);
            Hex2(Item(s, "RC:"), b[1]);
        }
        break;
    case 547: if (n >= 1) Item(s, "PR:").AppendUInt(b[0]).AppendText(", search next"); break;
    case 548: Item(s, "PR:").AppendText("INT"); break;
    default: break;
    }
}

}  // namespace

// Any code with bit 0x0100 is "Diag" without a lookup, except the two log marks. The marks and all
// other codes are binary-searched, so kDbgEventNames must be sorted by ascending code. A name is
// returned only on an exact match.
const char* LogEvtName(uint32_t code)
{
    if ((code & kClassDiag) && !IsLostEventsMark(code))
        return "Diag";
    const cDbgEventName* end = kDbgEventNames + kDbgEventNameCount;
    const cDbgEventName* row = std::lower_bound(kDbgEventNames, end, static_cast<int32_t>(code),
                                                [](const cDbgEventName& r, int32_t c) { return r.code < c; });
    return row != end && row->code == static_cast<int32_t>(code) ? row->name : "Unknown";
}

// Escapes are checked first, so a blank becomes "\s" and '"' and '\\' are escaped even though they
// lie in 33..126. Example: "a b" followed by byte 0x01 gives "a\sb\x01". A null text appends
// nothing.
void LogEscapeAppend(cTextStream& stream, const char* text)
{
    struct cEscape {
        char c;
        const char* text;
    };
    static constexpr cEscape kEscapes[] = {{' ', "\\s"}, {'\t', "\\t"}, {'"', "\\\""}, {'\\', "\\\\"}};
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p) {
        const cEscape* esc = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                          [&](const cEscape& e) { return static_cast<unsigned char>(e.c) == *p; });
        if (esc != std::end(kEscapes))
            stream.AppendText(esc->text);
        else if (*p >= 33 && *p <= 126)
            stream.AppendChar(static_cast<char>(*p));
        else
            stream.AppendText("\\x").AppendHexFormat(*p, 0, 2);
    }
}

// Returns 0 and writes nothing when an argument is missing or capacity is 0. Field widths: date
// 6+1, time 6+1, resource 10+1, session 5+1, call id 4+1, name 14, which gives the 50 characters.
// The length is taken with strlen after Finish.
uint32_t LogEvtFormatHead(const cDbgLogRecord* record, char* buffer, uint32_t capacity)
{
    if (!record || !buffer || capacity == 0)
        return 0;
    const cDbgLogRecord& r = *record;
    cTextStream s;
    s.Bind(buffer, capacity);
    // year % 100 keeps the year to two digits, so the date stays six characters.
    s.AppendUIntFormat(r.day, 0, 2).AppendUIntFormat(r.month, 0, 2).AppendUIntFormat(r.year % 100u, 0, 2);
    s.AppendChar(' ');
    s.AppendUIntFormat(r.hour, 0, 2).AppendUIntFormat(r.minute, 0, 2).AppendUIntFormat(r.second, 0, 2);
    s.AppendChar(' ');
    AppendResourceName(s, r);
    const bool ipEvent = r.resType == kResIprtr && IsIprtrIpEvent(r.event);
    // For IP router Ip events the session is already part of the resource name, so the column
    // shows 0.
    s.AppendUIntWidth(ipEvent ? 0u : r.session, 5).AppendChar(' ');
    // The call id is shown only for a CTI system resource with a nonzero number and call id.
    // Otherwise four blanks keep the column width.
    if (r.resType == kResCtiSys && r.resNumber != 0 && r.callId != 0)
        s.AppendUIntWidth(r.callId, 4);
    else
        s.AppendSpaces(4);
    s.AppendChar(' ');
    s.AppendTextWidth(LogEvtName(r.event), -14);
    s.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}

// A null data pointer forces length 0, so no formatter reads data.
uint32_t LogEvtFormatDetails(const cDbgLogRecord* record, const uint8_t* data, uint32_t length, char* buffer,
                             uint32_t capacity, bool explain, bool extended)
{
    if (!record || !buffer || capacity == 0)
        return 0;
    if (!data)
        length = 0;
    cTextStream s;
    s.Bind(buffer, capacity);
    const cEvtFlags flags{record->event, record->resType, explain, extended};
    const uint16_t code = record->event;
    // The marks must be tested first, because their high byte would match every class test below.
    // Only kDbgEventLost writes a line; the other mark leaves the details empty.
    if (IsLostEventsMark(code)) {
        if (code == kDbgEventLost)
            s.AppendText("--------- Events loss --------");
    } else if (code & kClassDiag)
        FormatDiag(code, data, length, s);
    else if (code & kClassCor)
        FormatCor(flags, data, length, s);
    else if (code & (kClassCtir | kClassQ931))
        LogEvtFormatCtir(data, length, s, flags);
    else if (code & kClassSip)
        LogEvtFormatSip(data, length, s, flags);
    else if (code & (kClassMlm | kClassPpp))
        LogEvtFormatMlmPpp(data, length, s, flags);
    else if (code & kClassSms)
        LogEvtFormatSms(data, length, s, flags);
    s.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}

int LogEvtFormatRecord(const cDbgLogRecord* record, char* text, uint32_t* textLength, char* details,
                       uint32_t* detailsLength, bool explain, bool extended)
{
    // All capacities are checked before anything is written. On failure, the buffers and both
    // lengths are left untouched.
    if (!record || !text || !textLength || *textLength <= 49 || !details || !detailsLength || *detailsLength <= 3)
        return LOGDBG_BUFFER_TOO_SMALL;
    // Both buffers are cleared completely before formatting.
    std::memset(text, 0, *textLength);
    std::memset(details, 0, *detailsLength);
    // record->length includes the fixed head of kDbgLogRecordHead bytes, so the data is the
    // remainder. For example, head + 5 gives 5 bytes. A length at or below the head gives 0
    // instead of wrapping around.
    const uint32_t dataLength = record->length > kDbgLogRecordHead ? record->length - kDbgLogRecordHead : 0;
    *textLength = LogEvtFormatHead(record, text, *textLength);
    *detailsLength = LogEvtFormatDetails(record, record->data, dataLength, details, *detailsLength, explain, extended);
    // By this point both lengths have been replaced by the text lengths.
    return LOGDBG_OK;
}
