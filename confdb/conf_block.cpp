// Configuration block base class.
#include "confdb/conf_block.h"

#include <cstring>

#include "confdb/store_containers.h"
#include "confdb/store_support.h"

namespace {

constexpr uint16_t kCtiSysPortType = 174;
constexpr uint16_t kHwIgnoredParam = 3;
constexpr uint16_t kHwCtiQuietParam = 5;

// Block ids 6 to 54, both ends included, are the hardware device blocks that OnParamChanged treats
// apart.
bool IsHardwareBlockId(uint32_t id) { return id >= 6 && id <= 54; }

// Hardware blocks whose changes also concern the switch settings port.
constexpr uint32_t kHwBlocksOfCtiSys[] = {14, 15, 16, 48};

bool ChangesCtiSys(uint32_t blockId) {
    for (uint32_t id : kHwBlocksOfCtiSys)
        if (id == blockId) return true;
    return false;
}

// Takes the end of the last descriptor as the record size, so the table must list fields in offset
// order; for example, a last field at offset 12 with length 4 gives 16. A null or empty table
// gives 0, which makes the image size 0.
uint32_t RecordSizeOf(const CConfParamDesc* table, uint32_t count) {
    if (!table || count == 0) return 0;
    const CConfParamDesc& last = table[count - 1];
    return static_cast<uint32_t>(last.offset) + last.length;
}

}  // namespace

// Linear scan; when two descriptors share an id, the first one is used.
const CConfParamDesc* CfgFindParamDesc(const CConfParamDesc* table, uint32_t count, uint16_t paramId) {
    if (!table) return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        if (table[i].id == paramId) return &table[i];
    return nullptr;
}

// The count is forced to 0 when there is no table, so FindParam never walks a null pointer.
CConfBlock::CConfBlock(uint32_t blockId, const CConfParamDesc* descriptors, uint32_t descriptorCount,
                       uint8_t* data, uint32_t instanceCount)
    : m_blockId(blockId),
      m_descriptors(descriptors),
      m_descriptorCount(descriptors ? descriptorCount : 0),
      m_data(data),
      m_instanceCount(instanceCount),
      m_recordSize(RecordSizeOf(descriptors, descriptorCount)) {}

const CConfParamDesc* CConfBlock::FindParam(uint16_t paramId) const {
    return CfgFindParamDesc(m_descriptors, m_descriptorCount, paramId);
}

void CConfBlock::MarkModified() {
    SetModified();
    StampNow();
}

// The stamp becomes the value of CalNowSecs1980, which is also returned.
uint32_t CConfBlock::StampNow() {
    m_stamp = CalNowSecs1980(nullptr);
    return m_stamp;
}

// The checks run in this order: instance, buffer, length pointer, parameter id.
CfgError CConfBlock::GetParam(uint32_t instance, uint16_t paramId, void* buffer, uint32_t* length) {
    if (instance >= m_instanceCount) return CFG_INVALID_INDEX;
    if (!buffer) return CFG_INVALID_POINTER;
    if (!length) return CFG_INVALID_LENGTH;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // *length is set to the field length before the size test, so a 4-byte field read with *length
    // 2 returns 16 with *length 4 for a retry; with *length 8, 4 bytes are copied and *length
    // becomes 4.
    const uint32_t given = *length;
    *length = desc->length;
    if (given < desc->length) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, Record(instance) + desc->offset, desc->length);
    return CFG_SUCCESS;
}

CfgError CConfBlock::SetParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (instance >= m_instanceCount) return CFG_INVALID_INDEX;
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    // An oversized value is refused and *length is trimmed to the field length; a shorter one is
    // taken as is.
    if (*length > desc->length) {
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    const CfgError checked = ValidateParam(instance, paramId, data, length);
    if (checked != CFG_SUCCESS && checked != CFG_SET_WITH_CHANGES) return checked;
    // ValidateParam may rewrite *length, so the bound is checked again before anything is written.
    if (*length > desc->length) {  // the check changed the length
        *length = desc->length;
        return CFG_INVALID_LENGTH;
    }
    // Only *length bytes are compared and copied: a 3-byte value into an 8-byte field leaves the
    // last 5 bytes as they were.
    uint8_t* field = Record(instance) + desc->offset;
    // An equal value changes nothing, so it neither marks the block modified nor updates its
    // stamp.
    if (std::memcmp(field, data, *length) != 0) {
        std::memcpy(field, data, *length);
        OnParamChanged(paramId);
    }
    // Here checked is 0 or 21, so a value stored with 21 still reaches the caller as 21.
    return checked;
}

// SetParam does not call this; the base accepts everything.
CfgError CConfBlock::CheckParam(uint32_t, uint16_t, const void*, uint32_t*) { return CFG_SUCCESS; }

CfgError CConfBlock::ValidateParam(uint32_t, uint16_t, const void*, uint32_t*) { return CFG_SUCCESS; }

void CConfBlock::OnParamChanged(uint16_t paramId) {
    const bool hardware = IsHardwareBlockId(m_blockId);
    // On a hardware block, parameter kHwIgnoredParam leaves the modified flag, the stamp and the
    // port untouched.
    if (hardware && paramId == kHwIgnoredParam) return;
    MarkModified();
    // Changes to blocks 14, 15, 16 and 48 also mark the port of type kCtiSysPortType modified,
    // except for kHwCtiQuietParam; when no such port is found, nothing more is done.
    if (hardware && ChangesCtiSys(m_blockId) && paramId != kHwCtiQuietParam) {
        uint16_t port = 0;
        if (PortFindByType(kCtiSysPortType, &port)) PortMarkModified(port);
    }
}

CfgError CConfBlock::LoadImage(const void* data, uint32_t length) {
    // The length must equal the record size times the instance count; for example, 16-byte records
    // with 3 instances need exactly 48 bytes. A null pointer passes only for an empty image.
    if (length != GetImageSize()) return CFG_INVALID_LENGTH;
    if (!data && length != 0) return CFG_INVALID_POINTER;
    const auto* source = static_cast<const uint8_t*>(data);
    // Record i is copied from offset i times the record size and fixed at once; loading does not
    // mark the block modified.
    for (uint32_t i = 0; i < m_instanceCount; ++i) {
        std::memcpy(Record(i), source + i * m_recordSize, m_recordSize);
        FixRecordAfterLoad(Record(i));
    }
    return CFG_SUCCESS;
}

CfgError CConfBlock::ReloadImage(const void* data, uint32_t length) { return LoadImage(data, length); }

CfgError CConfBlock::SetDefaults(uint32_t) { return CFG_SUCCESS; }

// Stops at the first failure: instances before it keep their defaults and the rest stay untouched.
CfgError CConfBlock::SetAllDefaults() {
    for (uint32_t i = 0; i < m_instanceCount; ++i) {
        const CfgError r = SetDefaults(i);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

CfgError CConfBlock::ApplyPreset(uint32_t, uint32_t) { return CFG_SUCCESS; }

// The length is not written back; a larger buffer is accepted, but only the record size is copied.
CfgError CConfBlock::GetRecord(uint32_t instance, void* buffer, uint32_t length) {
    if (instance >= m_instanceCount) return CFG_INVALID_INDEX;
    if (!buffer) return CFG_INVALID_POINTER;
    if (length < m_recordSize) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, Record(instance), m_recordSize);
    return CFG_SUCCESS;
}

// Whole-record writes bypass ValidateParam and OnParamChanged: equal bytes change nothing,
// different bytes mark only this block modified, and no port is marked.
CfgError CConfBlock::SetRecord(uint32_t instance, const void* data, uint32_t length) {
    if (instance >= m_instanceCount) return CFG_INVALID_INDEX;
    if (!data) return CFG_INVALID_POINTER;
    if (length < m_recordSize) return CFG_INVALID_LENGTH;
    if (std::memcmp(Record(instance), data, m_recordSize) != 0) {
        std::memcpy(Record(instance), data, m_recordSize);
        MarkModified();
    }
    return CFG_SUCCESS;
}
