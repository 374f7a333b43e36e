// The pseudo ports: services of the switch that a routing target names like
// a telephone port.
#pragma once

#include <cstdint>
#include <iterator>

#include "common/text/keyword_table.h"

// Key, short keyword and long keyword; 0 is no port and 0xFFFF any port.
inline constexpr cKeywordRow kCtiPseudoPortRows[] = {
    {0, nullptr, "NONE", "#"},
    {0xFFFF, nullptr, "*", "*"},
    {0xFFFE, nullptr, "CtiSlink", "Sl"},
    {0xFFFC, nullptr, "CtiIax", "Iax"},
    {0xFFFB, nullptr, "CtiDisa", "Disa"},
    {0xFFFA, nullptr, "CtiSip", "Sip"},
    {0xFFF8, nullptr, "CtiVm", "Vm"},
    {0xFFF6, nullptr, "CtiVr", "Vr"},
    {0xFFF5, nullptr, "CtiMix", "Mix"},
    {0xFFF4, nullptr, "CtiVo", "Vo"},
};
inline constexpr uint32_t kCtiPseudoPortRowCount = static_cast<uint32_t>(std::size(kCtiPseudoPortRows));
