// Stand-ins of the services of other subsystems that the item values use,
// until their owners define them: service ports are plain numbers.
#include <cstring>
#include <iterator>

#include "common/text/text_stream.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "lists/list_internal.h"
#include "lists/list_neighbours.h"

#define STANDIN [[gnu::weak]]

using namespace lists;

namespace {

constexpr const char* kInterfaceNames[] = {"ANY", "CTIP", "CLUS", "IAX", "SIP", "VO"};

}  // namespace

STANDIN int CtiParseInterfaceType(const char* text, uint8_t* code) {
    if (!text || !code) return kBadValue;
    if (std::strcmp(text, "*") == 0) {
        *code = 0;
        return kOk;
    }
    for (uint8_t i = 1; i < std::size(kInterfaceNames); ++i) {
        if (EqualNoCase(text, kInterfaceNames[i])) {
            *code = i;
            return kOk;
        }
    }
    return kBadValue;
}

STANDIN const char* CtiInterfaceTypeName(uint32_t code) {
    return code < std::size(kInterfaceNames) ? kInterfaceNames[code] : "UNKNOWN";
}

STANDIN int IpParseServicePort(const char* text, uint16_t* port) {
    const size_t n = text ? FieldLength(text, 31) : 0;
    if (n == 0 || n > 5 || !port) return kBadValue;
    uint32_t value = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return kBadValue;
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    if (value > 0xFFFF) return kOutOfRange;
    *port = static_cast<uint16_t>(value);
    return kOk;
}

STANDIN void IpAppendServicePort(uint16_t port, cTextStream& out) { out.AppendUInt(port); }

STANDIN uint32_t IpFormatServicePort(uint16_t port, char* buffer) {
    if (!buffer) return 0;
    cTextStream out;
    out.Bind(buffer, 12);
    IpAppendServicePort(port, out);
    out.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}
