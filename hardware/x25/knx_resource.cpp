// The KNX bus interface (Knx-n): its port block with defaults and checks,
// and its S P and D P.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "hardware/hw_params.h"

namespace {

// The resource type of Knx-n: SetDefaults writes it into the record head, and ValidateParam
// accepts it for parameter 2.
constexpr uint16_t kKnxType = 746;
// The value that the LOG, ACT and LOWRES rows of the parameter table carry where the DESCR row
// carries kKnxType.
constexpr uint16_t kKnxPort = 231;
// The only lower resource type that SetLowerAsyncU accepts and ShowKnxParams descends into.
constexpr uint16_t kAsyncUType = 526;
constexpr uint32_t kIndent = 7;

// LOWRES: NONE, or an existing AsyncU resource with its port.
int SetLowerAsyncU(uint16_t port, uint16_t paramId, const char* text)
{
    // Starts at kPortNone, so "NONE" in any case stores no lower port; any other text must name an
    // existing AsyncU resource that has a port.
    uint16_t lower = kPortNone;
    if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t type = 0;
        int32_t number = 0;
        const int parsed = ResParseName(text, &type, &number, false);
        // A name whose number is 0 or too large is refused by its index.
        if (parsed == CFG_OUT_OF_RANGE)
            return CFG_INVALID_RESOURCE_INDEX;
        if (parsed != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        // A parse can succeed with a zero or negative number, so that number is refused as an
        // index error, the same as an out-of-range one.
        if (number <= 0)
            return CFG_INVALID_RESOURCE_INDEX;
        if (type != kAsyncUType)
            return CFG_INVALID_RESOURCE_TYPE;
        // For example, "AsyncU-3" resolves to the port index of that resource. A lookup error is
        // passed through unchanged, and a resource with no port is refused.
        const int found = ResGetPortIndex(type, static_cast<uint16_t>(number), &lower);
        if (found != CFG_SUCCESS)
            return found;
        if (lower == kPortNone)
            return CFG_INVALID_RESOURCE_INDEX;
    }
    // The port index is stored as its 2 bytes; ValidateParam then accepts only kPortNone or 1 to
    // below kPortSlotCount for parameter 4.
    uint32_t length = sizeof lower;
    return PortSetParam(port, paramId, &lower, &length);
}

using K = CliResSetKind;
// Each setter names a parameter id from the table's rows and how its text is read: 6 as a log
// mask, 7 as NO/YES, and 4 through SetLowerAsyncU.
constexpr CliResParamSetter kKnxSetters[] = {
    {6, K::Log}, {7, K::NoYes}, {4, K::Custom, 0, 0, 0, SetLowerAsyncU}};

}  // namespace

// Rows of keyword, help, owner value, parameter id and a last column, ending in an all-null row.
constexpr CliParamDesc CliKnxParamTable[] = {
    {"DESCR:", kResDescrHelp, kKnxType, 0, 0},
    {"LOG:", kResLogHelp, kKnxPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kKnxPort, 7, 0},
    {"LOWRES:", "Lower resource [NONE, AsyncU-XXX]", kKnxPort, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Only instance 0 exists; any other instance is refused before the record is touched.
CfgError CConfBlockKNX::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordKNX& r = Rec0();
    const uint16_t index = r.head.portIndex;
    // The record is zeroed whole, but the port index is saved first and restored, so the block
    // keeps its slot.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    r.head.resType = kKnxType;
    r.head.lowerPort = kPortNone;
    r.head.active = 1;
    r.head.logMask = 3;
    // ACT starts at YES, because ShowKnxParams prints YES for any nonzero p7.
    r.p7 = 1;
    return CFG_SUCCESS;
}

CfgError CConfBlockKNX::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    // Parameter 1 is a slot index below kPortSlotCount, parameter 3 is below 1000, and 5 and 7 are
    // flags.
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v))
            return CFG_OUT_OF_RANGE;
        // The type must first be a known resource type (else out of range) and then either 512 or
        // the KNX type (else invalid).
        return v == 512 || v == kKnxType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Unlike the other port fields, slot 0 is refused as a lower port.
    case 4: return v == kPortNone || (v >= 1 && v < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}

int CCliSession::SetKnxParams(uint32_t type, uint32_t number)
{
    // Applies the command's parameters to Knx-number through the shared row walker, using this
    // table and its setters.
    return SetResParamsByRows(type, number, CliKnxParamTable, kKnxSetters, std::size(kKnxSetters));
}

bool CCliSession::ShowKnxParams(uint32_t step, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordKNX r{};
    // Fails when type or number do not fit in 16 bits, or when the resource has no port or record.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    uint16_t lowerType = 0;
    uint16_t lowerNumber = 0;
    // The lower layer counts only when it is set and resolves back to a resource name.
    const bool named = r.head.lowerPort != kPortNone &&
                       PortGetResource(r.head.lowerPort, &lowerType, &lowerNumber) == CFG_SUCCESS;
    // A nonzero step shows the lower layer instead: its header, then the AsyncU display, called at
    // step 0 through the member pointer of its type row.
    if (step != 0) {
        if (!named)
            return false;
        ResCmdShowResourceHeader(lowerType, lowerNumber);
        if (lowerType != kAsyncUType)
            return false;
        const CliResTypeRow* row = CliResTypeFindRow(kAsyncUType);
        return row && row->display ? (this->*row->display)(0, lowerLayers, lowerType, lowerNumber) : false;
    }
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    char lower[kResNameSize] = "NONE";
    if (named)
        ResNameToBuffer(lowerType, lowerNumber, lower, sizeof lower);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -11)
        .AppendText("ACT:").AppendTextWidth(r.p7 ? "YES" : "NO", -11)
        .AppendText("LOWRES:").AppendText(lower)
        .AppendNewline();
    // Returns true only when lower layers were asked for and a named lower resource exists, so the
    // caller has a further layer to show.
    return lowerLayers != 0 && named;
}
