// The IAX (type 195) and SIP (type 199) gateway port blocks of the single
// resources CtiIax-1 and CtiSip-1: defaults and the check of every value.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "cti/services/gateway_blocks.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Parameter 2 of each block accepts only the block's own resource type here or kNoResource, and
// SetDefaults passes the same type to ResetRecord.
constexpr uint16_t kIaxResType = 616;
constexpr uint16_t kSipResType = 618;
constexpr uint16_t kNoResource = 512;
// SrcAddrRule looks up this resource type when a source address names an Ip port resource.
constexpr uint16_t kIpResType = 721;
// SwapSourceList rejects list numbers above this, and 0 stands for no list.
constexpr uint8_t kMaxListRef = 250;
// Text limits count characters up to the first NUL, as TextLength does, so the terminator is not
// included.
constexpr uint32_t kHtmlMax = 128;
constexpr uint32_t kUaMax = 32;
constexpr uint32_t kDomainMax = 64;
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kPortMax = 65535;
// With the upper limit, the derived RTP width stays at most 8000 * 2 + 50 = 16050, which fits the
// uint16_t that SesnumRule writes to p13.
constexpr uint16_t kSesnumMax = 8000;
constexpr CfgError kRtpConflict = static_cast<CfgError>(390);
// When CtiSipCheckLocPortChange returns this code, LocPortRule copies the holding user's id back
// to the caller.
constexpr CfgError kLocPortHeld = static_cast<CfgError>(387);

// Both bounds are inclusive. The code argument lets each parameter choose which error it reports,
// for example Range(v, 1, 255, CFG_INVALID_VALUE) for the IAX sesnum.
CfgError Range(uint32_t value, uint32_t low, uint32_t high, CfgError code = CFG_OUT_OF_RANGE) {
    return value >= low && value <= high ? CFG_SUCCESS : code;
}
// Accepts only 0 and 1.
CfgError Flag(uint32_t value, CfgError code = CFG_INVALID_VALUE) { return Range(value, 0, 1, code); }
// An exact match against the listed codes is required, so a value between two codes, such as 3 for
// {1, 2, 4}, is rejected.
CfgError OneOf(uint32_t value, std::initializer_list<uint32_t> codes) {
    return std::find(codes.begin(), codes.end(), value) != codes.end() ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Parameters 1 to 5: the record head of a gateway port.
CfgError HeadRule(uint16_t paramId, uint32_t value, uint16_t resType, bool lowerNoneOnly) {
    switch (paramId) {
    case 1: return value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // An unknown type reports CFG_OUT_OF_RANGE. A known type that belongs to neither this block
    // nor kNoResource reports CFG_INVALID_VALUE.
    case 2:
        if (!ResIsValidType(value)) return CFG_OUT_OF_RANGE;
        return value == resType || value == kNoResource ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4:
        // With lowerNoneOnly true (SIP), only kPortNone passes. With false (IAX), any slot below
        // kPortSlotCount passes as well.
        return value == kPortNone || (!lowerNoneOnly && value < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Parameter 5 and any other id that reaches here must be a flag.
    default: return Flag(value);
    }
}

// A source address: not SYS; an Ip resource that exists (or none); the
// router id, the output address or a unicast address.
CfgError SrcAddrRule(const void* data, uint32_t length) {
    // Zero-initialising sel means a short input leaves the rest of the struct zero. Clipping the
    // copy to sizeof sel means bytes beyond the struct are ignored.
    cSrcAddrSel sel{};
    std::memcpy(&sel, data, std::min<uint32_t>(length, sizeof sel));
    // For an Ip port selector, kPortNone means no resource and passes without a lookup.
    if (sel.kind == cSrcAddrSel::kIpPort)
        return sel.ipRes == kPortNone || ResExists(kIpResType, sel.ipRes) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Any kind other than an Ip port or an address is rejected.
    if (sel.kind != cSrcAddrSel::kAddress) return CFG_OUT_OF_RANGE;
    return sel.IsRouterId() || sel.IsOutIp() || ValIsUnicastIPv4(sel.address) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

CfgError QosRule(const void* data, uint32_t length) {
    // Zero-fill and clipping work as in SrcAddrRule.
    cIpQos qos{};
    std::memcpy(&qos, data, std::min<uint32_t>(length, sizeof qos));
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// IPSRCLIST: a changed value counts one reference on the new list (item
// type 1, 2, 8 or 9) and gives back the old one. When the old list cannot
// be released, the new list's reference is given back as well.
CfgError SwapSourceList(uint8_t stored, uint32_t value) {
    // Out-of-range numbers fail before any reference count changes.
    if (value > kMaxListRef) return CFG_OUT_OF_RANGE;
    // Sending the stored list again leaves the counts alone, so it does not take a second
    // reference.
    if (value == stored) return CFG_SUCCESS;
    if (value != 0) {
        uint8_t type = 0;
        // Nonzero results from the list service are passed on unchanged as CfgError.
        if (const int r = ListGetItemType(value, &type); r != 0) return static_cast<CfgError>(r);
        if (type != 1 && type != 2 && type != 8 && type != 9) return CFG_INVALID_LIST_TYPE;
        // The new reference is taken before the old one is released. With stored 3 and value 7,
        // the order is AddRef(7) then Release(3). If Release(3) fails, 7 is released again and
        // both counts end as they were. The field itself is not written here.
        if (const int r = ListAddRef(value); r != 0) return static_cast<CfgError>(r);
    }
    if (stored != 0) {
        if (const int r = ListRelease(stored); r != 0) {
            // The result of this undo release is not checked.
            if (value != 0) ListRelease(value);
            return static_cast<CfgError>(r);
        }
    }
    return CFG_SUCCESS;
}

// The characters of a text field up to its first NUL.
uint32_t TextLength(const void* data, uint32_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t n = 0;
    while (n < length && bytes[n] != 0) ++n;
    return n;
}

// A text of at most max characters, each within low..high.
CfgError TextRule(const void* data, uint32_t length, uint32_t max, uint8_t low, uint8_t high) {
    const uint32_t n = TextLength(data, length);
    // Length is checked before the characters, so an over-long text reports CFG_INVALID_LENGTH
    // even if it also holds bad bytes.
    if (n > max) return CFG_INVALID_LENGTH;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = 0; i < n; ++i)
        if (bytes[i] < low || bytes[i] > high) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// Only multiples of ten from 20 to 90 pass.
CfgError ChanFreqRule(uint32_t value) { return OneOf(value, {20, 30, 40, 50, 60, 70, 80, 90}); }

// DOMAIN: a host name (or empty), stored in lower case.
CfgError DomainRule(const void* data, uint32_t length) {
    const uint32_t n = TextLength(data, length);
    if (n > kDomainMax) return CFG_INVALID_LENGTH;
    // The text is copied into a zeroed buffer, giving ValIsHostName a NUL-terminated string. Since
    // n is at most kDomainMax, it always fits.
    char text[kDomainMax + 1] = {};
    std::memcpy(text, data, n);
    // An empty domain skips the host-name check and passes.
    if (n > 0 && !ValIsHostName(text)) return CFG_INVALID_VALUE;
    // Lower-casing writes back into the caller's buffer, and only after the check passed, so a
    // rejected value is left as sent.
    auto* bytes = static_cast<char*>(const_cast<void*>(data));
    for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
    return CFG_SUCCESS;
}

CfgError UaRule(const void* data, uint32_t length) {
    // First the text must be printable ASCII of at most kUaMax characters. Then "AUTO" in any case
    // is refused with CFG_OUT_OF_RANGE.
    const CfgError r = TextRule(data, length, kUaMax, 32, 126);
    if (r != CFG_SUCCESS) return r;
    char text[kUaMax + 1] = {};
    // TextRule has already bounded the length to kUaMax, so the copy fits the buffer.
    std::memcpy(text, data, TextLength(data, length));
    return TxtEqualNoCase(text, "AUTO") ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError WorkDirRule(const void* data, uint32_t length) {
    // At most kWdirMax + 1 bytes go into a buffer of kWdirMax + 2, so a NUL always ends it. A text
    // one character too long still reaches the check, which can then see the excess.
    char text[kWdirMax + 2] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, kWdirMax + 1));
    // The int result of the path check is returned as the CfgError itself.
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
}

// The signalling range [base, end] lies wholly below or wholly above the
// RTP range [rtpBase, rtpEnd]. Sums are 32-bit.
bool RangesApart(uint32_t base, uint32_t end, uint32_t rtpBase, uint32_t rtpEnd) {
    // Both ends must lie on the same side. With RTP 6000..6070, signalling 5060..5160 lies below
    // and passes, while 5060..6010 fails because its end is neither below 6000 nor above 6070.
    return (base < rtpBase && end < rtpBase) || (base > rtpEnd && end > rtpEnd);
}

}  // namespace

// ---- IAX gateway ----

CfgError CConfBlockCTIIAX::SetDefaults(uint32_t instance) {
    // A failed reset returns before any field of the record is written.
    const CfgError r = ResetRecord(instance, kIaxResType);
    if (r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;        // ACT
    rec.p8 = 4569;     // udp-locport
    rec.p9 = 10;       // sesnum
    rec.p10 = 60;      // LIFETIME
    rec.p11 = 60;      // REM-LIFETIME
    rec.p12 = 10000;   // RETR-EXCEED
    rec.p13 = 2000;    // RETR-EXCEED-FAST
    rec.p14 = 400;     // RETR-FREQ
    rec.p15 = 500;
    rec.p18 = 2;       // AUTH MD5
    rec.p19 = 2;       // REM-AUTH MD5
    rec.p22 = 40;      // TRUNK-FREQ
    rec.p23 = 1;       // TRUNK-TS
    // QoS and source address are built in their own struct types and then copied byte for byte
    // into the record fields.
    cIpQos qos{};
    qos.SetPrecTos(0, 16);
    std::memcpy(&rec.p25, &qos, sizeof qos);  // TOS D
    rec.p26 = 1;       // ROUTING EN-BLOC
    rec.p27 = 15;      // T302
    rec.p28 = 5;       // DIALT
    rec.p29 = 1;       // CTIP-TYPE USER
    rec.p30 = 150;     // PLAY-DTMF
    rec.p31 = 100;     // PLAY-SILENCE
    rec.p32 = 40;      // DETECT-DTMF
    rec.p33 = 40;      // DETECT-SILENCE
    rec.p34 = 1;       // TRANSFER IAX
    cSrcAddrSel src{};
    src.InitOutIp();
    std::memcpy(rec.p35, &src, sizeof src);  // SRCADD OUT-IP
    rec.p36 = 1;       // CPO-STATE ACCEPT
    rec.p38 = 20;      // CHAN-FREQ
    rec.p48 = 2172;    // mxps
    // 255 is one of the three values, 0, 1 and 255, that parameter 50 accepts.
    rec.p50 = 255;     // NPOO-CT SYS
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIIAX::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // The scalar is read for every parameter, including structured and text ones whose rules read
    // data themselves.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1:
    case 2:
    case 3:
    case 4:
    // lowerNoneOnly is false, so IAX parameter 4 may also name a port slot.
    case 5: return HeadRule(paramId, value, kIaxResType, false);
    case 7:
    case 21:
    case 23:
    case 24:
    case 37:
    case 39:
    case 40:
    case 46:
    case 47: return Flag(value);
    case 8: return Range(value, 1, kPortMax);
    case 9: return Range(value, 1, 255, CFG_INVALID_VALUE);
    case 10:
    case 11: return Range(value, 30, 600);
    case 12:
    case 13: return Range(value, 1000, kPortMax);
    case 14: return Range(value, 50, 4000);
    case 15: return Range(value, 20, 1000);
    // 0 passes as no address. Any other value must be a unicast IPv4 address.
    case 16: return value == 0 || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Reference counts on the lists change here, during validation, against the currently stored
    // p17.
    case 17: return SwapSourceList(Rec0().p17, value);
    case 18:
    case 19: return Range(value, 1, 3);
    case 20: return Range(value, 0, 60);
    case 22: return Range(value, 20, 240);
    case 25: return QosRule(data, *length);
    case 26: return Flag(value, CFG_OUT_OF_RANGE);
    case 27: return Range(value, 15, 120);
    case 28: return Range(value, 1, 15);
    case 29: return OneOf(value, {1, 3, 4});
    case 30: return Range(value, 40, 1000);
    case 31: return Range(value, 50, 1000);
    case 32:
    case 33: return Range(value, 20, 100);
    case 34: return Range(value, 1, 2);
    case 35: return SrcAddrRule(data, *length);
    case 36: return OneOf(value, {1, 2, 4});
    case 38: return ChanFreqRule(value);
    case 41:
    case 42: return TextRule(data, *length, kHtmlMax, 32, 255);
    case 43:
    case 44: return Range(value, 0, 2, CFG_INVALID_VALUE);
    case 48: return Range(value, 1472, 65507);
    case 49: return Flag(value, CFG_OUT_OF_RANGE);
    case 50: return OneOf(value, {0, 1, 255});
    // Ids without a case, including 6, pass unchecked.
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 45, 51
    }
}

// ---- SIP gateway ----

CfgError CConfBlockCTISIP::SetDefaults(uint32_t instance) {
    // A failed reset returns before any field is written.
    const CfgError r = ResetRecord(instance, kSipResType);
    if (r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;          // ACT
    // Parameter 9 accepts kPortNone as well as any slot.
    rec.p9 = kPortNone;
    rec.p11 = 5060;      // LOCPORT
    // The defaults keep the ranges apart: RTP 6000..6070 (p12 + p13) and signalling 5060..5160
    // (p71 + p72). The width 70 equals the derived value for sesnum 10, which is 10 * 2 + 50.
    rec.p12 = 6000;      // RTP-PORT-BASE
    rec.p13 = 70;        // rtp-port-range
    rec.p14 = 10;        // sesnum
    cSrcAddrSel src{};
    src.InitOutIp();
    std::memcpy(rec.p18, &src, sizeof src);  // SRCADD OUT-IP
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&rec.p19, &qos, sizeof qos);  // SIP-TOS N
    qos.SetPrecTos(0, 16);
    std::memcpy(&rec.p20, &qos, sizeof qos);  // RTP-TOS D
    rec.p21 = 1;         // CTIP-TYPE USER
    rec.p22 = 1;         // ROUTING EN-BLOC
    rec.p23 = 15;        // T302
    rec.p24 = 5;         // DIALT
    rec.p28 = 120;       // LOC-REG-EXPIRY
    rec.p29 = 120;
    rec.p30 = 2;         // DIGEST
    rec.p31 = 2;
    rec.p32 = 90;        // KEEPALIVE
    rec.p36 = 20;        // CHAN-FREQ
    rec.p37 = 500;
    rec.p38 = 500;       // T1
    rec.p39 = 4;         // T2
    rec.p40 = 5;         // T4
    rec.p41 = 4;         // AUTH-TOUT-INVITE
    rec.p42 = 4;         // AUTH-TOUT
    rec.p43 = 3;         // DTMF-MODE RFC2833
    rec.p44 = 100;       // DTMF-PLAY
    rec.p45 = 100;       // DTMF-SILENCE
    rec.p46 = 40;        // DTMF-DETECT-PLAY
    rec.p47 = 40;        // DTMF-DETECT-SILENCE
    rec.p49 = 1;         // ACCEPT
    // Parameter 53 accepts this all-ones value beside 0 and unicast addresses.
    rec.p53 = 0xFFFFFFFFu;  // EXTERNAL-IP OUT-IP
    rec.p55 = 2972;      // mxps
    rec.p56 = 1;         // T38
    rec.p57 = 1;         // T38-PACKING
    rec.p58 = 2;         // T38-REDUND REDUNDANCY
    rec.p59 = 1;         // T38-REDUND-PCK
    rec.p62 = 50;        // non-invite-sesnum
    rec.p63 = 100;       // max-sub
    rec.p65 = 180;       // LOC-SUB-EXPIRY
    std::memcpy(rec.p66, "C:\\APP\\SIP\\", 11);  // wdir
    rec.p68 = 255;       // NPOO-CT SYS
    rec.p69 = 1;         // siplog ERR
    rec.p70 = 200;       // siplogsize
    rec.p71 = 5060;      // LOCPORT-BASE
    rec.p72 = 100;       // LOCPORT-RANGE
    rec.p73 = 15;        // QUALIFY
    rec.p75 = 2;         // MAX-NNI-FWD
    rec.p76 = 2;         // RTP-REORDER
    rec.p77 = 2;         // T38-REORDER
    return CFG_SUCCESS;
}

namespace {

// sesnum: the derived RTP range must fit and stay apart from the signalling
// range; it is written at once.
CfgError SesnumRule(CPortRecordCTISIP& rec, uint32_t value) {
    // 0 and values above kSesnumMax report CFG_INVALID_VALUE.
    if (value == 0 || value > kSesnumMax) return CFG_INVALID_VALUE;
    // Sesnum 10 gives 70 and sesnum 500 gives 1050.
    const uint32_t derived = value * 2 + 50;
    // If the width does not change, no range check is needed.
    if (derived == rec.p13) return CFG_SUCCESS;
    // The sum is computed in 32 bits. Base 6000 with sesnum 8000 reaches 22050 and passes; base
    // 60000 with width 16050 reaches 76050 and fails.
    if (rec.p12 + derived > kPortMax) return CFG_CONFLICTING_VALUE;
    // The signalling end is base plus width. With defaults and sesnum 500, RTP 6000..7050 stays
    // above 5060..5160 and passes.
    if (!RangesApart(rec.p71, uint32_t{rec.p71} + rec.p72, rec.p12, rec.p12 + derived)) return kRtpConflict;
    // p13 is written here, during validation. Parameter 13 itself is read-only, so this is the
    // only way it changes in this file.
    rec.p13 = static_cast<uint16_t>(derived);
    return CFG_SUCCESS;
}

CfgError RtpBaseRule(const CPortRecordCTISIP& rec, uint32_t value) {
    // The new base is only checked here, not written.
    if (value < 1024 || value > kPortMax) return CFG_OUT_OF_RANGE;
    // Base 65500 with width 70 reaches 65570, which is above kPortMax.
    if (value + rec.p13 > kPortMax) return CFG_CONFLICTING_VALUE;
    return RangesApart(rec.p71, uint32_t{rec.p71} + rec.p72, value, value + rec.p13) ? CFG_SUCCESS : kRtpConflict;
}

// LOCPORT, LOCPORT-BASE and LOCPORT-RANGE: a change passes only when no
// user's port has to move; the triple is then written at once.
CfgError LocPortRule(CPortRecordCTISIP& rec, uint16_t paramId, const void* data, uint32_t length) {
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    // LOCPORT-RANGE (72) accepts 1..10000. LOCPORT (11) and LOCPORT-BASE (71) accept 1024..65535.
    const CfgError range = paramId == 72 ? Range(value, 1, 10000) : Range(value, 1024, kPortMax);
    if (range != CFG_SUCCESS) return range;
    // The triple is copied into local variables so the proposal can be built without touching the
    // record.
    uint16_t base = rec.p71, width = rec.p72, locport = rec.p11;
    // The reference picks the copy to replace; any id other than 11 or 71, which here means 72,
    // selects width.
    uint16_t& changed = paramId == 11 ? locport : paramId == 71 ? base : width;
    // An unchanged value returns at once, without consulting the users.
    if (changed == value) return CFG_SUCCESS;
    changed = static_cast<uint16_t>(value);
    uint16_t userId = 0;
    // The whole proposed triple is checked against the users' ports in one call.
    const int checked = CtiSipCheckLocPortChange(rec.head.portIndex, base, width, locport, &userId);
    // Only for LOCPORT, and only when the buffer holds at least a uint16_t, the holding user's id
    // is copied into the caller's buffer. The error is still returned below.
    if (checked == kLocPortHeld && paramId == 11 && length >= sizeof userId)
        std::memcpy(const_cast<void*>(data), &userId, sizeof userId);
    if (checked != CFG_SUCCESS) return static_cast<CfgError>(checked);
    // The triple is applied, moving users' ports, during validation; the apply result becomes the
    // result.
    return static_cast<CfgError>(CtiSipApplyLocPortRange(rec.head.portIndex, base, width, locport));
}

}  // namespace

CfgError CConfBlockCTISIP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Several rules below read, and some write, the current record before the new value is stored.
    Record& rec = Rec0();
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Parameter 1 is checked here directly instead of in HeadRule.
    case 1: return value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
    case 3:
    case 4:
    // lowerNoneOnly is true, so SIP parameter 4 accepts only kPortNone.
    case 5: return HeadRule(paramId, value, kSipResType, true);
    case 7:
    case 33:
    case 48:
    case 50:
    case 54:
    case 56:
    case 60: return Flag(value);
    case 9: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 11:
    case 71:
    case 72: return LocPortRule(rec, paramId, data, *length);
    case 12: return RtpBaseRule(rec, value);
    // p13 follows sesnum through SesnumRule and cannot be set directly.
    case 13: return CFG_READ_ONLY;
    case 14: return SesnumRule(rec, value);
    case 16: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // As for IAX, list reference counts change during validation.
    case 17: return SwapSourceList(rec.p17, value);
    case 18: return SrcAddrRule(data, *length);
    case 19:
    case 20: return QosRule(data, *length);
    case 21: return OneOf(value, {1, 3, 4});
    case 22: return Flag(value, CFG_OUT_OF_RANGE);
    case 23: return Range(value, 15, 120);
    case 24: return Range(value, 1, 15);
    case 25: return Range(value, 0, 6);
    case 26:
    case 27: return Range(value, 0, 2, CFG_INVALID_VALUE);
    case 28:
    case 29: return Range(value, 30, 3600);
    case 30:
    case 31: return Range(value, 1, 3);
    case 32: return Range(value, 90, 600);
    case 34: return Flag(value, CFG_OUT_OF_RANGE);
    case 35: return Range(value, 0, 60);
    case 36: return ChanFreqRule(value);
    case 37: return Range(value, 20, 1000);
    case 38: return Range(value, 100, 2000);
    case 39:
    case 40: return Range(value, 1, 10);
    case 41:
    case 42: return Range(value, 2, 255);
    case 43: return Range(value, 1, 3);
    case 44: return Range(value, 40, 1000);
    case 45: return Range(value, 50, 1000);
    case 46:
    case 47: return Range(value, 20, 100);
    case 49: return OneOf(value, {1, 2, 4});
    case 51:
    // Both domain parameters are lower-cased in the caller's buffer when they pass.
    case 52: return DomainRule(data, *length);
    // 0 and the all-ones value pass beside unicast addresses; 0xFFFFFFFFu is also the default.
    case 53: return value == 0 || value == 0xFFFFFFFFu || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 55: return Range(value, 2972, 65507);
    case 57:
    case 59: return Range(value, 1, 4);
    case 58: return Range(value, 1, 2, CFG_INVALID_VALUE);
    case 61: return Range(value, 0, 2);
    case 62: return Range(value, 30, 255);
    case 63: return Range(value, 0, 1000);
    case 64: return UaRule(data, *length);
    case 65: return Range(value, 60, 3600);
    case 66: return WorkDirRule(data, *length);
    case 67: return Flag(value, CFG_OUT_OF_RANGE);
    case 68: return OneOf(value, {0, 1, 255});
    case 69: return Range(value, 1, 7);
    case 70: return Range(value, 20, 2000);
    case 73: return Range(value, 4, 300);
    case 74: return Flag(value, CFG_OUT_OF_RANGE);
    case 75: return Range(value, 1, 10);
    case 76:
    case 77: return Range(value, 0, 5);
    // Ids without a case, including 6, pass unchecked.
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 8, 10, 15, 78
    }
}
