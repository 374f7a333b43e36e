// Parameter access to one port block by its port index.
#pragma once

#include <cstdint>

class cPortParamAccess {
public:
    cPortParamAccess& SetPort(uint16_t index)
    {
        m_port = index;
        return *this;
    }
    // Store results; length is in: the buffer size, out: as the store sets it.
    int GetParam(uint16_t paramId, void* buffer, uint32_t* length) const;
    int SetParam(uint16_t paramId, const void* data, uint32_t* length) const;
    // A parameter that cannot be read reads as 0.
    uint8_t GetU8(uint16_t paramId) const;
    uint16_t GetU16(uint16_t paramId) const;
    uint32_t GetU32(uint16_t paramId) const;

private:
    template <typename T>
    T GetValue(uint16_t paramId) const;

    uint16_t m_port = 0xFFFE;
};
