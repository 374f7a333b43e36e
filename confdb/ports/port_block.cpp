// Behaviour shared by the port block classes.
#include "confdb/ports/port_block.h"

// Bytes are read from the last to the first, so byte 0 becomes the low byte. For example, bytes
// {0x34, 0x12} with length 2 give 0x1234, and length 0 gives 0.
uint32_t CConfPortBlock::ValueOf(const void* data, uint32_t length) {
    if (data == nullptr || length > 4)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t value = 0;
    for (uint32_t i = length; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

CfgError CConfPortBlock::CheckLogMask(uint16_t paramId, const void* data, uint32_t length) {
    if (paramId != 6)
        return CFG_SUCCESS;
    const uint32_t mask = ValueOf(data, length);
    // The mask may be 0..31, optionally with 128 added. For example, 130 passes, while 32 and 160
    // give CFG_INVALID_VALUE.
    return mask <= 31 || (mask >= 128 && mask <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError CConfPortBlock::SetParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (data == nullptr || length == nullptr)
        return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (desc == nullptr)
        return CFG_INVALID_PARAM_ID;
    // The length check comes before the instance check, so an over-long value for instance 1 is
    // reported as too long.
    if (*length > desc->length)
        return CFG_INVALID_LENGTH;
    if (instance != 0)
        return CFG_INVALID_INDEX;
    // Runs before the store's SetParam, so ValidateParam never sees an out-of-range log mask.
    const CfgError head = CheckLogMask(paramId, data, *length);
    if (head != CFG_SUCCESS)
        return head;
    return CConfBlock::SetParam(instance, paramId, data, length);
}

uint8_t* CConfPortBlock::IoLineRecord(uint32_t) {
    return nullptr;
}

void CConfPortBlock::InitRecord() {
    uint8_t* record = GetData();
    // Parameter 1 is written as its two bytes, low byte first, before SetAllDefaults runs.
    record[0] = kPortNone & 0xFF;
    record[1] = kPortNone >> 8;
    SetAllDefaults();
}

void CConfPortBlock::SetHeadDefaults(CPortRecordHead& head, uint16_t resourceType) {
    head.resType = resourceType;
    head.resNumber = 0;
    head.lowerPort = kPortNone;
    head.active = 1;
    head.logMask = 0;
}
