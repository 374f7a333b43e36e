// The LAPB port block: defaults, the value checks with the T1/T2/T3 timer
// coupling, the DTE/DCE vocabulary, the setter from text and the layer-2
// section of the X25 display.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "hardware/x25/lapb.h"

namespace {

// DTE is key 0 and DCE is key 1; KwParse and KwShortName both look values up in these rows.
constexpr cKeywordRow kDteDceRows[] = {{0, "DTE", "DTE", "DTE"}, {1, "DCE", "DCE", "DCE"}};

CfgError Range(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError ZeroOrOne(uint32_t value) { return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE; }

// The check before a store, against the record. A new T1 lowers T2 to half
// of it and raises a running T3 to twice it, in the record at once.
CfgError LapbCheckParam(CPortRecordLAPB& r, uint16_t paramId, uint32_t v, bool* changed)
{
    switch (paramId) {
    // Parameter 4 accepts kPortNone or any slot below kPortSlotCount, including 0. Parameter 9
    // accepts only 0.
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2: return ResIsValidType(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 3: return Range(v, 0, 999);
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 8:
    case 10:
    case 17: return ZeroOrOne(v);
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 9: return v == 0 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 11:
        // The window FW may go up to 127 when p9 is 1; otherwise it must be between 1 and 7.
        if (r.p9 == 1)
            return v >= 1 && v <= 127 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
        return Range(v, 1, 7);
    case 12: {
        // T1 must be between 200 and 30000. For example, a new T1 of 5000 with T2 3000 and T3 9000
        // lowers T2 to 2500 and raises T3 to 10000.
        const CfgError e = Range(v, 200, 30000);
        if (e != CFG_SUCCESS)
            return e;
        if (r.p13 > v / 2) {
            r.p13 = static_cast<uint16_t>(v / 2);
            *changed = true;
        }
        // A T3 of 0 is left alone. Twice the largest T1 is 60000, which fits the 16-bit field and
        // is also T3's own upper bound.
        if (r.p14 != 0 && r.p14 < 2 * v) {
            r.p14 = static_cast<uint16_t>(2 * v);
            *changed = true;
        }
        return CFG_SUCCESS;
    }
    case 13:
        if (v > 5000)
            return CFG_OUT_OF_RANGE;
        // T2 may not exceed half of the current T1. With T1 at 3000, 1500 passes and 1501
        // conflicts.
        return v > r.p12 / 2u ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 14:
        if (v > 60000)
            return CFG_OUT_OF_RANGE;
        // T3 is 0 or at least twice T1. With the default T1 of 3000, any T3 from 6000 to 60000
        // passes.
        return v != 0 && v < 2u * r.p12 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    // N1 is between 32 and 2100, and N2 is between 1 and 99.
    case 15: return Range(v, 32, 2100);
    case 16: return Range(v, 1, 99);
    default: return CFG_SUCCESS;
    }
}

}  // namespace

bool LapbIsDteDce(uint32_t value) { return value <= 1; }

int LapbParseDteDce(const char* text, uint8_t* value)
{
    int32_t key = 0;
    // A null text or output pointer, or an unknown keyword, gives CFG_INVALID_VALUE, and the
    // output is left untouched.
    if (!text || !value || KwParse(text, &key, kDteDceRows, std::size(kDteDceRows)) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

const char* LapbDteDceName(uint32_t value)
{
    // Only 0 and 1 are looked up; any other value shows as "Unknown".
    return LapbIsDteDce(value) ? KwShortName(static_cast<int32_t>(value), kDteDceRows, std::size(kDteDceRows))
                               : "Unknown";
}

int LapbSetParamText(uint16_t port, uint16_t paramId, const char* text)
{
    // The setter width follows the field: FW and N2 are one byte, while T1, T2, T3 and N1 are two
    // bytes.
    switch (paramId) {
    case 6: return CliSetResParamLog(port, paramId, text);
    case 7: return CliSetResParamByteParser(port, paramId, text, LapbParseDteDce);
    case 11:
    case 16: return CliSetResParamU8(port, paramId, text);
    case 12:
    case 13:
    case 14:
    case 15: return CliSetResParamU16(port, paramId, text);
    default: return CFG_INVALID_PARAM_ID;
    }
}

void LapbShowLayer2Section(uint16_t port, cTextStream& out, char*)
{
    CPortRecordLAPB r{};
    // The record starts zeroed and is filled from the port before the two display lines.
    PortGetRecord(port, &r, sizeof r);
    char log[32] = {};
    KwLogMaskText(r.head.logMask, log);
    CliAppendSectionRuler(out, "Layer 2");
    out.AppendSpaces(7).AppendText("L2LOG:").AppendTextWidth(log, -17);
    out.AppendText("N1:").AppendUIntWidth(r.p15, -10);
    out.AppendText("FW:").AppendUIntWidth(r.p11, -7);
    out.AppendText("lapb:").AppendTextWidth(LapbDteDceName(r.p7), -5).AppendNewline();
    out.AppendSpaces(7).AppendText("T1:").AppendUIntWidth(r.p12, -9);
    out.AppendText("T2:").AppendUIntWidth(r.p13, -8);
    out.AppendText("T3:").AppendUIntWidth(r.p14, -20);
    out.AppendText("N2:").AppendUIntWidth(r.p16, -2).AppendNewline();
}

CfgError CConfBlockLAPB::SetDefaults(uint32_t instance)
{
    // The record is reset through ResetRecord with 512, and any error from it is returned before a
    // default is written.
    const CfgError e = ResetRecord(instance, 512);
    if (e != CFG_SUCCESS)
        return e;
    CPortRecordLAPB& r = Rec0();
    r.head.logMask = 3;
    r.p8 = 1;
    r.p11 = 7;
    // T1 3000 and T3 9000 satisfy the T3 ≥ 2·T1 check, FW 7 is inside the 1 to 7 range, and T2 is
    // not set here.
    r.p12 = 3000;
    r.p14 = 9000;
    r.p15 = 144;
    r.p16 = 10;
    return CFG_SUCCESS;
}

CfgError CConfBlockLAPB::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    bool changed = false;
    // The check may lower T2 or raise T3 directly in the record, so the block is marked modified
    // even when the parameter itself is refused.
    const CfgError e = LapbCheckParam(Rec0(), paramId, ValueOf(data, *length), &changed);
    if (changed)
        MarkModified();
    return e;
}
