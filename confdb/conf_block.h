// Base class of the single-record configuration blocks: general blocks,
// hardware device blocks and port blocks.
//
// A block holds one or more instances of one fixed-size record laid out by a
// table of parameter descriptors. The record storage belongs to the subclass
// (normally inside the object); the base gives parameter and record access,
// image loading, defaults and the change bookkeeping.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/param_desc.h"

// First descriptor with the id in a descriptor array; null when none.
const CConfParamDesc* CfgFindParamDesc(const CConfParamDesc* table, uint32_t count, uint16_t paramId);

class CConfBlock {
public:
    // The block starts modified with stamp 0; the data is not touched.
    CConfBlock(uint32_t blockId, const CConfParamDesc* descriptors, uint32_t descriptorCount,
               uint8_t* data, uint32_t instanceCount);
    virtual ~CConfBlock() = default;
    CConfBlock(const CConfBlock&) = delete;
    CConfBlock& operator=(const CConfBlock&) = delete;

    // Length is in/out: in, the size of the buffer or data; out, the field
    // length (also on 16, so the caller can retry).
    virtual CfgError GetParam(uint32_t instance, uint16_t paramId, void* buffer, uint32_t* length);
    // Checks the arguments, runs ValidateParam, then stores the value when its
    // bytes differ from the stored ones and runs OnParamChanged.
    virtual CfgError SetParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length);
    virtual CfgError CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length);
    virtual CfgError LoadImage(const void* data, uint32_t length);
    virtual CfgError ReloadImage(const void* data, uint32_t length);
    virtual CfgError SetDefaults(uint32_t instance);
    virtual CfgError SetAllDefaults();
    virtual CfgError ApplyPreset(uint32_t instance, uint32_t preset);
    virtual CfgError GetRecord(uint32_t instance, void* buffer, uint32_t length);
    virtual CfgError SetRecord(uint32_t instance, const void* data, uint32_t length);

    // The value check of the class, run by SetParam before anything is
    // stored: 0 stores, 21 stores and is passed on to the caller, any other
    // code refuses the value and nothing is stored. It may change other
    // fields of the record. SetParam has checked the instance, the pointers,
    // the parameter id and the length before. The base accepts every value;
    // block classes override it.
    virtual CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length);

    uint32_t GetBlockId() const { return m_blockId; }
    bool IsModified() const { return m_modified != 0; }
    void SetModified() { m_modified = 1; }
    void ClearModified() { m_modified = 0; }
    void MarkModified();
    uint32_t StampNow();
    uint32_t GetStamp() const { return m_stamp; }
    uint32_t GetRecordSize() const { return m_recordSize; }
    uint32_t GetImageSize() const { return m_recordSize * m_instanceCount; }
    uint32_t GetInstanceCount() const { return m_instanceCount; }
    uint8_t* GetData() { return m_data; }
    const uint8_t* GetData() const { return m_data; }
    const CConfParamDesc* FindParam(uint16_t paramId) const;
    // The change notification after SetParam changed bytes.
    void OnParamChanged(uint16_t paramId);
    // Load-time corrections of one record of this block.
    void FixRecordAfterLoad(uint8_t* record);

protected:
    // The record of an instance; the caller has checked the instance.
    uint8_t* Record(uint32_t instance) { return m_data + instance * m_recordSize; }

private:
    uint32_t m_blockId;
    uint8_t m_modified = 1;
    uint32_t m_stamp = 0;
    const CConfParamDesc* m_descriptors;
    uint32_t m_descriptorCount;
    uint8_t* m_data;
    uint32_t m_instanceCount;
    uint32_t m_recordSize;
};
