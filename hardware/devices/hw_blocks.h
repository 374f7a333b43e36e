// The block classes of the hardware devices: one class per device kind, all
// sharing one table-driven value check, defaults and presets.
#pragma once

#include <cstdint>

#include "confdb/conf_block.h"
#include "hardware/devices/hw_records.h"

// How a parameter's new value is checked.
enum class HwCheck : uint8_t {
    Any,
    Range,        // lo..hi
    ZeroOrRange,  // 0 or lo..hi
    Exact,        // lo
    EitherOf,     // lo or hi
    LowerPort,    // a port index below 2000, or none
    UsbPortId,    // a port path, unique among the active devices of the kind
    UsbNone,      // only "NONE"
    ClockPorts,   // clock source entries within the card's first run
};

struct HwParamRule {
    uint16_t id;
    HwCheck check;
    uint8_t code;   // the refusal
    uint32_t lo;
    uint32_t hi;
    uint32_t dflt;  // the default, zero-filled for an array field
};

// A field that a kind derives from the device number n: mul * n + add.
struct HwPresetRow {
    uint16_t id;
    int32_t mul;
    int32_t add;
};

struct HwKindSpec {
    uint32_t type;
    const CConfParamDesc* params;
    uint32_t paramCount;
    const HwParamRule* rules;  // parameters 5 on
    uint32_t ruleCount;
    const HwPresetRow* presets;
    uint32_t presetCount;
};

class CConfBlockHw : public CConfBlock {
public:
    explicit CConfBlockHw(const HwKindSpec& kind);

    CfgError SetDefaults(uint32_t instance) override;
    CfgError ApplyPreset(uint32_t instance, uint32_t number) override;
    CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;

    // A field of up to four bytes; 0 for a parameter the kind lacks.
    uint32_t FieldValue(uint16_t paramId) const;

private:
    void SetField(uint16_t paramId, uint32_t value);
    const HwParamRule* RuleOf(uint16_t paramId) const;
    CfgError CheckUsbPortId(uint16_t paramId, uint32_t value) const;
    CfgError CheckClockPorts(const void* data, uint32_t length, uint32_t fieldLength) const;
    void ActiveSideEffects(uint32_t value);

    const HwKindSpec& m_kind;
    alignas(4) uint8_t m_record[kHwMaxRecordSize] = {};
};

#define HW_BLOCK_CLASS(Name)                    \
    class Name final : public CConfBlockHw {    \
    public:                                     \
        Name();                                 \
    };
HW_BLOCK_CLASS(CConfBlockASY)
HW_BLOCK_CLASS(CConfBlockDSLUSBH)
HW_BLOCK_CLASS(CConfBlockETHH)
HW_BLOCK_CLASS(CConfBlockCTIHA)
HW_BLOCK_CLASS(CConfBlockQPRI)
HW_BLOCK_CLASS(CConfBlockBRI4)
HW_BLOCK_CLASS(CConfBlockBRI8)
HW_BLOCK_CLASS(CConfBlockPCIPOTS)
HW_BLOCK_CLASS(CConfBlockPB44)
HW_BLOCK_CLASS(CConfBlockCTICELL32)
HW_BLOCK_CLASS(CConfBlockCELLH)
HW_BLOCK_CLASS(CConfBlockCODECH)
HW_BLOCK_CLASS(CConfBlockCONTROLH)
HW_BLOCK_CLASS(CConfBlockCELLBOXH)
HW_BLOCK_CLASS(CConfBlockRJSH)
HW_BLOCK_CLASS(CConfBlockGPSH)
HW_BLOCK_CLASS(CConfBlockGPIOH)
HW_BLOCK_CLASS(CConfBlockBLUSBH)
HW_BLOCK_CLASS(CConfBlockCELLKEYH)
HW_BLOCK_CLASS(CConfBlockPOTSHUB)
HW_BLOCK_CLASS(CConfBlockPOTSBOX)
HW_BLOCK_CLASS(CConfBlockVPOTS)
HW_BLOCK_CLASS(CConfBlockETHUSBH)
HW_BLOCK_CLASS(CConfBlockPB22)
HW_BLOCK_CLASS(CConfBlockBRI2)
HW_BLOCK_CLASS(CConfBlockBSE)
HW_BLOCK_CLASS(CConfBlockUPSH)
HW_BLOCK_CLASS(CConfBlockASYNCUH)
#undef HW_BLOCK_CLASS

// A new block of the kind, holding its defaults; null for a type without a
// class.
CConfBlockHw* HwNewBlock(uint32_t type);
