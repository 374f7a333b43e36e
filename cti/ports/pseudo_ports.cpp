// Names of the pseudo ports.
#include "cti/ports/pseudo_ports.h"

#include "cti/ports/cti_port_service.h"

const char* CtiPseudoPortName(uint32_t code)
{
    // Looks up the row whose key equals the code; a code with no row yields null.
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), kCtiPseudoPortRows, kCtiPseudoPortRowCount);
    return row ? row->longKeyword : nullptr;
}
