// The port blocks of the four telephony applications: the advanced services
// entry point (CtiAs, type 213), voice mail (CtiVm, 214), the voice recorder
// (CtiVr, 215) and the conference mixer (CtiMix, 223): their defaults and
// value checks.
#include <algorithm>
#include <cstring>

#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "cti/services/vr_service.h"
#include "lists/list_service.h"

namespace {

// The resource type that parameter 2 accepts besides the block's own.
constexpr uint16_t kNoResource = 512;
// kWdirMax is the working directory text limit; kNameSize is the field size for the message and
// file names, also passed to PutText for the mixer's name fields.
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kNameSize = 21;

// Results of the shared validators are passed through as store codes unchanged.
CfgError Code(int r) { return static_cast<CfgError>(r); }

// A flag accepts only 0 and 1.
CfgError Flag(uint32_t value) { return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE; }

// Both ends are inclusive, e.g. Range(10, 10, 180) passes.
CfgError Range(uint32_t value, uint32_t low, uint32_t high) {
    return value >= low && value <= high ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// Parameters 1 to 5 of the common head; the port frame checks the log mask.
CfgError CheckHead(uint16_t paramId, uint32_t value, uint16_t resourceType) {
    switch (paramId) {
    // Slot numbers must be below kPortSlotCount; parameter 4 also accepts kPortNone.
    case 1: return value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        // An unknown type is out of range; a known type other than the block's own or kNoResource
        // is an invalid value.
        if (!ResIsValidType(value)) return CFG_OUT_OF_RANGE;
        return value == resourceType || value == kNoResource ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return Flag(value);
    // Parameters outside the head are not checked here.
    default: return CFG_SUCCESS;
    }
}

// A text value, terminated within the field of size bytes.
template <size_t N>
struct cValueText {
    // One extra zero byte keeps the text terminated, and data longer than N is cut to N bytes, so
    // length never overruns text.
    char text[N + 1] = {};
    cValueText(const void* data, uint32_t length) { std::memcpy(text, data, std::min<uint32_t>(length, N)); }
};

CfgError WorkDir(const void* data, uint32_t length) {
    // The buffer holds one byte more than kWdirMax, so a path that is too long still reaches the
    // check, which is given kWdirMax as its limit.
    return Code(ValCheckDirPathNotRoot(cValueText<kWdirMax + 1>(data, length).text, kWdirMax));
}

CfgError MailTo(const void* data, uint32_t length) {
    const cValueText<129> value(data, length);
    // An empty value clears the address and is accepted; otherwise at least one mail address must
    // be counted.
    if (value.text[0] == '\0') return CFG_SUCCESS;
    return ValCountMailAddresses(value.text) >= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError MessageName(const void* data, uint32_t length) {
    return Code(CtiIsValidDigits20(cValueText<kNameSize>(data, length).text, false));
}

CfgError FileName(const void* data, uint32_t length) {
    return Code(CtiIsValidFileName20(cValueText<kNameSize>(data, length).text, false));
}

// The permanent conference numbers: a new list is counted before the stored
// one is released.
template <typename T>
CfgError NumberOrList(const T& stored, const void* data, uint32_t length) {
    // The value must have exactly the field's size and is copied into a typed local before it is
    // compared or validated.
    T value{};
    if (length != sizeof value) return CFG_INVALID_LENGTH;
    std::memcpy(&value, data, sizeof value);
    // An unchanged value returns before any list reference is touched, so writing the same list
    // again does not count it twice.
    if (std::memcmp(&value, &stored, sizeof value) == 0) return CFG_SUCCESS;
    if (const int r = value.Validate(); r != 0) return Code(r);
    // If the new list cannot be counted, the stored list keeps its reference and the error is
    // returned.
    if (value.IsList())
        if (const int r = ListAddRef(value.list); r != 0) return Code(r);
    if (stored.IsList()) ListRelease(stored.list);
    return CFG_SUCCESS;
}

template <typename T>
const T& FieldAt(const void* record, uint32_t offset) {
    // Reads a typed field of the record at a byte offset; callers pass offsetof of the number
    // fields.
    return *reinterpret_cast<const T*>(static_cast<const uint8_t*>(record) + offset);
}

void PutText(uint8_t* field, uint32_t size, const char* text) {
    // The field is zero-filled and at most size - 1 bytes are copied, so the text stays
    // terminated; "default" in a 21-byte field leaves 14 zeros behind it.
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

}  // namespace

// ---- CtiAs ----

CfgError CConfBlockCTIAS::SetDefaults(uint32_t instance) {
    // A failing ResetRecord ends the defaults before any field is written; each block's
    // SetDefaults starts the same way.
    if (const CfgError r = ResetRecord(instance, kResCtiAs); r != CFG_SUCCESS) return r;
    Rec0().p8 = 1;  // TC-SESNUM
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIAS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // This block checks only the common head.
    return CheckHead(paramId, ValueOf(data, *length), kResCtiAs);
}

// ---- CtiVm ----

CfgError CConfBlockCTIVM::SetDefaults(uint32_t instance) {
    if (const CfgError r = ResetRecord(instance, kResCtiVm); r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;    // ACT
    rec.p8 = 5;    // sesnum
    rec.p9 = 1;
    rec.p10 = 1;   // BUSY-NOCHAN
    rec.p12 = 90;  // MSGLEN
    // Text defaults go through PutText so each field is terminated and zero-padded.
    PutText(rec.p15, sizeof rec.p15, "C:\\APP\\VM\\");
    PutText(rec.p16, sizeof rec.p16, "default");
    PutText(rec.p17, sizeof rec.p17, "default");
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIVM::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    case 10: return Flag(value);
    case 8: return Range(value, 1, 255);
    case 11: return Range(value, 0, 60);
    case 12: return Range(value, 10, 180);
    case 13: return MailTo(data, *length);
    // CtiVrChangeMailList receives the stored list and the new value narrowed to a byte.
    case 14: return CtiVrChangeMailList(Rec0().p14, static_cast<uint8_t>(value), false);
    case 15: return WorkDir(data, *length);
    case 16:
    case 17: return MessageName(data, *length);
    // Remaining parameters, the head among them, fall back to CheckHead with this block's resource
    // type.
    default: return CheckHead(paramId, value, kResCtiVm);
    }
}

// ---- CtiVr ----

CfgError CConfBlockCTIVR::SetDefaults(uint32_t instance) {
    if (const CfgError r = ResetRecord(instance, kResCtiVr); r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;       // ACT
    rec.p8 = 5;       // sesnum
    rec.p10 = 1;      // MODE MONO
    rec.p11 = 1;      // DROP-ON NOCHAN
    rec.p12 = 1;      // DROP-IN-ACTIVE
    rec.p13 = 1;      // BUSY-NOCHAN
    PutText(rec.p17, sizeof rec.p17, "C:\\APP\\VR\\");
    rec.p18 = 15000;  // MAX-RECORDING-SIZE
    rec.p21 = 1;      // OD-MODE MONO
    rec.p22 = 15000;  // OD-MAX-RECORDING-SIZE
    // The default on-demand code has two characters, the most OdCode accepts.
    PutText(rec.p23, sizeof rec.p23, "*#");
    rec.p24 = 1;      // OD-CONF-TONE
    rec.p25 = 1;
    return CFG_SUCCESS;
}

namespace {

// The on-demand code: empty, or one or two of 0..9, A..D, * and #.
CfgError OdCode(const void* data, uint32_t length) {
    const cValueText<3> value(data, length);
    // Three characters are read so that a code longer than two is caught: "*#1" gives invalid
    // length, "*E" invalid value.
    const size_t n = strnlen(value.text, 3);
    if (n > 2) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const char c = value.text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#')) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

}  // namespace

CfgError CConfBlockCTIVR::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    // The stored record supplies the mail lists that CtiVrChangeMailList compares against.
    const Record& rec = Rec0();
    switch (paramId) {
    case 7:
    case 12:
    case 13:
    case 24:
    case 25:
    case 26: return Flag(value);
    case 8: return Range(value, 1, 255);
    case 11: return CtiIsValidDropOn(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 14: return MailTo(data, *length);
    case 15: return CtiVrChangeMailList(rec.p15, static_cast<uint8_t>(value), false);
    case 16: return CtiVrChangeMailList(rec.p16, static_cast<uint8_t>(value), false);
    case 19: return CtiVrChangeMailList(rec.p19, static_cast<uint8_t>(value), false);
    case 20: return CtiVrChangeMailList(rec.p20, static_cast<uint8_t>(value), false);
    case 17: return WorkDir(data, *length);
    case 18:
    case 22: return Range(value, 100, 65535);
    case 23: return OdCode(data, *length);
    default: return CheckHead(paramId, value, kResCtiVr);  // TC-SESNUM, MODE, OD-MODE take any byte
    }
}

// ---- CtiMix ----

CfgError CConfBlockCTIMIX::SetDefaults(uint32_t instance) {
    if (const CfgError r = ResetRecord(instance, kResCtiMix); r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;    // ACT
    rec.p8 = 3;    // sesnum
    PutText(rec.p10, sizeof rec.p10, "C:\\APP\\MIX\\");
    rec.p12 = 1;   // REQUEST-DELAY
    rec.p13 = 4;   // ID-LENGTH
    rec.p14 = 10;  // WAIT-ID
    // All seven name fields get the same default text, written with kNameSize as their size.
    for (uint8_t* name : {rec.p15, rec.p16, rec.p17, rec.p18, rec.p19, rec.p20, rec.p21})
        PutText(name, kNameSize, "default");
    rec.p22 = 60;  // MAX-DURATION
    // p23 and p25 share one initialized number-or-list value; p24 holds the full variant,
    // initialized the same way.
    cNumberOrList cd{};
    cd.InitHash();
    std::memcpy(rec.p23, &cd, sizeof cd);
    std::memcpy(rec.p25, &cd, sizeof cd);
    cNumberOrListFull cg{};
    cg.InitHash();
    std::memcpy(rec.p24, &cg, sizeof cg);
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIMIX::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    const Record& rec = Rec0();
    switch (paramId) {
    case 7: return Flag(value);
    case 8: return Range(value, 1, 255);
    case 10: return WorkDir(data, *length);
    case 11: return Range(value, 0, 60);
    case 12: return Range(value, 0, 10);
    case 13: return Range(value, 1, 8);
    case 14: return Range(value, 5, 30);
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FileName(data, *length);
    case 22: return Range(value, 15, 300);
    // Each permanent number is compared with its stored field of the same type, so p24's length
    // check uses the full variant's size.
    case 23: return NumberOrList(FieldAt<cNumberOrList>(&rec, offsetof(Record, p23)), data, *length);
    case 24: return NumberOrList(FieldAt<cNumberOrListFull>(&rec, offsetof(Record, p24)), data, *length);
    case 25: return NumberOrList(FieldAt<cNumberOrList>(&rec, offsetof(Record, p25)), data, *length);
    default: return CheckHead(paramId, value, kResCtiMix);
    }
}
