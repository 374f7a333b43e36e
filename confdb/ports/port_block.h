// The family of port block classes: one record of a fixed layout per block,
// instance 0 only, the record stored inside the object.
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>

#include "confdb/conf_block.h"
#include "confdb/ports/port_record_head.h"

// What every port class shares: the checks of SetParam in front of the value
// check of the class's domain, and the optional I/O-line record.
class CConfPortBlock : public CConfBlock {
public:
    using CConfBlock::CConfBlock;

    // 17 null pointers, 13 unknown id, 16 too long (the length stays as
    // given), 12 an instance other than 0, 14 a log mask outside 0..31 and
    // 128..159; then the store's SetParam, which runs ValidateParam and
    // stores the value when it answers 0 or 21.
    CfgError SetParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override;

    // The I/O-line record of an instance; null when the class keeps none or
    // the instance does not exist. It is not part of the record image.
    virtual uint8_t* IoLineRecord(uint32_t instance);
    virtual uint32_t IoLineSize() const { return 0; }

    // The value of a parameter of up to 4 bytes: the first length bytes of
    // the data, unsigned little-endian; 0 for a longer value.
    static uint32_t ValueOf(const void* data, uint32_t length);
    // The rule on parameter 6 that every port class applies: 14 for a log
    // mask outside 0..31 and 128..159, 0 otherwise and for other ids.
    static CfgError CheckLogMask(uint16_t paramId, const void* data, uint32_t length);

protected:
    // Writes "no port index" into parameter 1, then the class's defaults.
    // Run by the constructor of the most derived class, so that the class's
    // own SetDefaults is the one called.
    void InitRecord();
    // The head defaults of a port that belongs to the resource type given:
    // no owner number, no lower port, active, nothing logged. Parameter 1 is
    // left as it is.
    static void SetHeadDefaults(CPortRecordHead& head, uint16_t resourceType);
};

// A port class bound to its port type, record layout and descriptor table.
// IoLine is the size of the I/O-line record kept after the record, 0 for none.
template <uint16_t Type, class Rec, const auto& Params, uint32_t IoLine = 0>
class CConfPortBlockT : public CConfPortBlock {
public:
    static constexpr uint16_t kPortType = Type;
    static constexpr uint16_t kIoLineSize = IoLine;
    using Record = Rec;

    CConfPortBlockT()
        : CConfPortBlock(Type, Params, static_cast<uint32_t>(std::size(Params)),
                         reinterpret_cast<uint8_t*>(&m_record), 1) {}

    Rec& Rec0() { return m_record; }
    const Rec& Rec0() const { return m_record; }

    uint8_t* IoLineRecord(uint32_t instance) override {
        if constexpr (IoLine == 0)
            return nullptr;
        else
            return instance == 0 ? m_ioLine : nullptr;
    }
    uint32_t IoLineSize() const override { return IoLine; }

    CfgError SetParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override {
        const CfgError r = CConfPortBlock::SetParam(instance, paramId, data, length);
        if constexpr (IoLine != 0) {
            // The I/O-line record repeats parameters 1 to 3 in its first
            // three u16, so that it names the port it belongs to.
            if ((r == CFG_SUCCESS || r == CFG_SET_WITH_CHANGES) && paramId >= 1 && paramId <= 3)
                std::memcpy(m_ioLine + (paramId - 1) * 2, reinterpret_cast<uint8_t*>(&m_record) + (paramId - 1) * 2, 2);
        }
        return r;
    }

    // The length of a parameter; 0 when the class has none of that id.
    static uint16_t ParamLength(uint32_t paramId) {
        for (const CConfParamDesc& d : Params)
            if (d.id == paramId)
                return d.length;
        return 0;
    }
    // The keyword of a parameter ("" in most classes); null when none.
    static const char* ParamKeyword(uint32_t paramId) {
        for (const CConfParamDesc& d : Params)
            if (d.id == paramId)
                return d.keyword;
        return nullptr;
    }

protected:
    // A blank default record: 12 for an instance other than 0; otherwise every
    // byte but the port index cleared, the head defaults of the resource type
    // given, and the I/O-line record cleared.
    CfgError ResetRecord(uint32_t instance, uint16_t resourceType) {
        if (instance != 0)
            return CFG_INVALID_INDEX;
        const uint16_t index = m_record.head.portIndex;
        std::memset(static_cast<void*>(&m_record), 0, sizeof(Rec));
        m_record.head.portIndex = index;
        SetHeadDefaults(m_record.head, resourceType);
        ClearIoLine();
        return CFG_SUCCESS;
    }
    // For the class's SetDefaults: clears the I/O-line record.
    void ClearIoLine() {
        if constexpr (IoLine != 0)
            std::memset(m_ioLine, 0, IoLine);
    }

private:
    Rec m_record{};
    struct Empty {};
    [[no_unique_address]] std::conditional_t<IoLine == 0, Empty, uint8_t[IoLine ? IoLine : 1]> m_ioLine{};
};
