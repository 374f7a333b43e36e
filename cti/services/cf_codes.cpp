// Keywords of the call-forward codes.
#include "cti/services/cf_codes.h"

#include "cti/services/cti_service.h"

const char* CtiCfReasonKeyword(uint32_t code)
{
    if (code >= kCtiCfReasonRowCount)
        return "NA";
    return TxtCodeShortName(static_cast<int32_t>(code), kCtiCfReasonRows, kCtiCfReasonRowCount);
}
