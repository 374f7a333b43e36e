// The ASBR section of D P of the routing protocols (Ospf, Rip): the routes
// redistributed into the protocol (local, static and those of the other
// protocol), their metrics and the default metric.
#pragma once

#include <cstdint>

class cTextStream;

struct cIpAsbrSection {
    const char* other;         // the other protocol's keyword: "RIP:", "OSPF:"
    int32_t otherWidth;        // the width of its NO/YES
    const char* otherMetric;   // its metric's keyword: "RIP-METRIC:", "OSPF-METRIC:"
    uint8_t local;             // NO/YES of the three sources
    uint8_t statics;
    uint8_t fromOther;
    const char* localMetric;   // the metric texts
    const char* staticMetric;
    const char* otherMetricText;
    const char* defaultMetric;
};

void IpAppendAsbrSection(cTextStream& out, uint32_t indent, const cIpAsbrSection& s);
