// Stand-in of the voice coder names until the coder sets are built. Weak, so
// the telephony subsystem's own definition takes its place.
#include "cti/ports/cti_port_service.h"

#include <iterator>

namespace {

struct cCoderName {
    uint32_t code;
    const char* name;
};

constexpr cCoderName kCoderNames[] = {
    {1, "Transp"}, {2, "G.711"}, {3, "G.726"},  {4, "G.727"},   {5, "GSM6.10"}, {6, "Spirit"}, {7, "G.723.1"},
    {8, "G.729A"}, {11, "ILBC"}, {12, "SPEEX"}, {13, "G.711A"}, {14, "G.711u"}, {15, "T.38"},  {16, "G.722"},
};

}  // namespace

[[gnu::weak]] const char* CtiCoderName(uint32_t code)
{
    for (const cCoderName& row : kCoderNames) {
        if (row.code == code)
            return row.name;
    }
    return "Unk";
}
