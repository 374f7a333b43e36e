// The X.25 port block: defaults, value checks with the channel ranges and
// the packet sizes, and the setter from command text.
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "hardware/x25/x25.h"

namespace {

// Resource type of an X.25 record. SetDefaults passes it to ResetRecord, and the type check of
// field 2 accepts it beside 512.
constexpr uint16_t kX25Type = 577;

// Inclusive bounds check shared by the timer and N3 cases: with low 1 and high 99, values 0 and
// 100 fail while 1 and 99 pass.
CfgError Range(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// Upper bound of the windows 18 and 19: 127 when field 17 is 1, else 7.
uint32_t WindowBound(const CPortRecordX25& r) { return r.p17 == 1 ? 127 : 7; }

// The value of a field id into a copy of the record.
void Place(CPortRecordX25& r, uint16_t paramId, uint32_t value)
{
    // The index is paramId minus 9, so only ids 9 to 16 may reach this; id 12 lands on slot 3,
    // which is p12.
    uint16_t* channels[] = {&r.p9, &r.p10, &r.p11, &r.p12, &r.p13, &r.p14, &r.p15, &r.p16};
    *channels[paramId - 9] = static_cast<uint16_t>(value);
}

// Checks one value against the live record. Only case 20 writes into it, and then sets *changed so
// ValidateParam marks the block modified.
CfgError X25CheckParam(CPortRecordX25& r, uint16_t paramId, uint32_t v, bool* changed)
{
    switch (paramId) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v))
            return CFG_OUT_OF_RANGE;
        return v == 512 || v == kX25Type ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return Range(v, 0, 999);
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 17:
    case 22: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8: return v >= 32 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Values above 16 bits are refused before the narrowing in Place. The candidate goes into a
    // copy, so the live record stays as it was when the range rule fails.
    case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: {
        if (v > UINT16_MAX)
            return CFG_OUT_OF_RANGE;
        CPortRecordX25 next = r;
        Place(next, paramId, v);
        return X25CheckChannelRanges(next);
    }
    // PW may not exceed field 19, and field 19 may not fall below PW. Both are judged against the
    // stored record. With field 17 not 1 the bound is 7, so with field 19 at 7, PW 5 passes, PW 8
    // is out of range and PW 0 is out of range too.
    case 18:
        if (v < 1 || v > WindowBound(r))
            return CFG_OUT_OF_RANGE;
        return v > r.p19 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 19:
        if (v < 1 || v > WindowBound(r))
            return CFG_OUT_OF_RANGE;
        return v < r.p18 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    // A new default packet size is also copied into field 21, so the two stay equal after a
    // change.
    case 20:
        if (!X25IsPacketSize(v))
            return CFG_INVALID_VALUE;
        if (r.p21 != v) {
            r.p21 = static_cast<uint16_t>(v);
            *changed = true;
        }
        return CFG_SUCCESS;
    case 21: return X25IsPacketSize(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 23: case 24: case 25: case 26: return Range(v, 0, 1024);
    case 27: return Range(v, 1, 99);
    case 28: return v <= 600 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}

}  // namespace

bool X25IsPacketSize(uint32_t value)
{
    constexpr uint16_t kPacketSizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048};
    for (uint16_t size : kPacketSizes)
        if (value == size)
            return true;
    return false;
}

CfgError X25CheckChannelRanges(const CPortRecordX25& r)
{
    struct ChannelRange {
        uint32_t first;
        uint32_t count;
        uint32_t top;
    };
    const ChannelRange ranges[] = {{r.p9, r.p10, 255}, {r.p11, r.p12, 4095}, {r.p13, r.p14, 4095}, {r.p15, r.p16, 4095}};
    // The first pass checks every range alone, even one with count 0, whose first channel must
    // still lie in 1..top.
    for (const ChannelRange& c : ranges)
        if (c.first < 1 || c.first > c.top || c.count > 255)
            return CFG_OUT_OF_RANGE;
    uint32_t lastUsed = 0;
    // The second pass skips empty ranges. Each other range must end at or below its top and begin
    // after the last channel used so far: BSVC 1..10 followed by OSVC first 11 passes, but OSVC
    // first 10 conflicts.
    for (const ChannelRange& c : ranges) {
        if (c.count == 0)
            continue;
        const uint32_t last = c.first + c.count - 1;
        if (last > c.top || c.first <= lastUsed)
            return CFG_CONFLICTING_VALUE;
        lastUsed = last;
    }
    return CFG_SUCCESS;
}

int X25SetParamText(uint16_t port, uint16_t paramId, const char* text)
{
    switch (paramId) {
    case 6: return CliSetResParamLog(port, paramId, text);
    case 7: return CliSetResParamNoYes(port, paramId, text);
    case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
    case 20: case 23: case 24: case 25: case 26: return CliSetResParamU16(port, paramId, text);
    case 18:
    case 27: return CliSetResParamU8(port, paramId, text);
    case 22: return CliSetResParamByteParser(port, paramId, text, X25ParseDteDce);
    default: return CFG_INVALID_PARAM_ID;
    }
}

CfgError CConfBlockX25::SetDefaults(uint32_t instance)
{
    const CfgError e = ResetRecord(instance, kX25Type);
    if (e != CFG_SUCCESS)
        return e;
    CPortRecordX25& r = Rec0();
    r.head.logMask = 3;
    r.p8 = 32;
    r.p9 = 1;
    r.p11 = 1;
    r.p13 = 1;
    r.p14 = 10;
    r.p15 = 11;
    r.p18 = 2;
    r.p19 = 7;
    r.p20 = 128;
    r.p21 = 128;
    r.p23 = r.p24 = r.p25 = r.p26 = 30;
    r.p27 = 3;
    return CFG_SUCCESS;
}

CfgError CConfBlockX25::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    bool changed = false;
    const CfgError e = X25CheckParam(Rec0(), paramId, ValueOf(data, *length), &changed);
    if (changed)
        MarkModified();
    return e;
}
