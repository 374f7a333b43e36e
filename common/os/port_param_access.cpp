/*
 * Passes parameter reads and writes for the port index set by SetPort on to the value services'
 * port calls, and reads fixed-size integers through one template.
 */
#include "common/os/port_param_access.h"

#include "common/values/value_services.h"

int cPortParamAccess::GetParam(uint16_t paramId, void* buffer, uint32_t* length) const
{
    return ValueServices().PortGetParam(m_port, paramId, buffer, length);
}

int cPortParamAccess::SetParam(uint16_t paramId, const void* data, uint32_t* length) const
{
    return ValueServices().PortSetParam(m_port, paramId, data, length);
}

template <typename T>
T cPortParamAccess::GetValue(uint16_t paramId) const
{
    T value = 0;
    uint32_t length = sizeof value;
    // The result code is not checked: value starts at 0, so the caller gets 0 whenever the store
    // leaves the buffer as it was.
    GetParam(paramId, &value, &length);
    return value;
}

uint8_t cPortParamAccess::GetU8(uint16_t paramId) const { return GetValue<uint8_t>(paramId); }
uint16_t cPortParamAccess::GetU16(uint16_t paramId) const { return GetValue<uint16_t>(paramId); }
uint32_t cPortParamAccess::GetU32(uint16_t paramId) const { return GetValue<uint32_t>(paramId); }
