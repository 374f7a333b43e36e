// Conversion from release 8.0 to 8.1: telephony groups and routing rules
// with route targets, reserved cluster names renamed, longer user rows,
// 255 IKE rows and the reshaped telephony system block.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/tables/rows_ip.h"
#include "convert/conv_step_tools.h"
#include "cti/ports/pseudo_ports.h"

namespace {

struct Work {
    std::vector<uint8_t> users, groups, routing, clusters, recording, ikeHosts, ikeClients;
};

Work* g_work = nullptr;


void Target(uint8_t* p, uint8_t kind, uint16_t value)
{
    p[0] = kind;
    ConvPut16(p + 1, value);
}


void Number(uint8_t* p, const char* digits)
{
    auto* n = reinterpret_cast<cPartyNumber*>(p);
    n->InitAny();
    ConvSetText(p + 2, sizeof n->digits, digits);
}

void NumberFull(uint8_t* p, const char* digits)
{
    auto* n = reinterpret_cast<cPartyNumberFull*>(p);
    n->Init();
    ConvSetText(p + 4, sizeof n->digits, digits);
}

#define CONVERTER(name) \
    int name(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)

// ---- CTISYS ----

enum MoveKind : uint8_t { kCopy, kText };
struct Move {
    MoveKind kind;
    uint16_t to;
    uint16_t size;
    uint16_t from;
};
constexpr Move kCtiSysMoves[] = {
    {kCopy, 0, 19, 0},       {kCopy, 20, 88, 19},     {kCopy, 108, 10, 107},   {kText, 118, 6, 117},
    {kCopy, 124, 52, 123},   {kCopy, 176, 1, 176},    {kText, 177, 9, 177},    {kCopy, 186, 5, 186},
    {kText, 191, 9, 191},    {kCopy, 200, 186, 209},  {kCopy, 386, 12, 476},   {kText, 398, 129, 488},
    {kCopy, 527, 75, 617},   {kText, 602, 7, 692},    {kText, 609, 7, 699},    {kText, 616, 7, 706},
    {kText, 623, 129, 713},  {kText, 752, 9, 842},    {kCopy, 761, 3, 851},    {kCopy, 764, 53, 867},
    {kText, 817, 65, 920},   {kText, 882, 17, 985},   {kCopy, 899, 1, 1002},   {kText, 900, 7, 1003},
    {kCopy, 907, 6, 1010},   {kText, 913, 129, 1016}, {kText, 1042, 21, 1145}, {kCopy, 1063, 1, 1166},
};
constexpr uint32_t kMohAt = 912;
constexpr uint32_t kMohDirAt = 913;
constexpr uint32_t kMohMsgAt = 1042;

void RaiseTo(uint8_t* p, uint16_t minimum)
{
    if (ConvU16(p) < minimum)
        ConvPut16(p, minimum);
}

CONVERTER(ConvertCtiSys)
{
    if (!ConvIsOldRecord(rl, dl, 1171))
        return CONV_BAD_SOURCE;
    uint8_t b[1168] = {};
    for (const Move& m : kCtiSysMoves) {
        if (m.kind == kCopy)
            std::memcpy(b + m.to, data + m.from, m.size);
        else
            ConvCopyText(b + m.to, data + m.from, m.size);
    }
    b[19] = 1;
    ConvPut16(b + 1064, 2000);
    ConvPut16(b + 1066, 100);
    RaiseTo(b + 45, 264);
    if (b[763] < 10)
        b[763] = 30;
    if (ConvU16(b + 764) == 0)
        ConvPut16(b + 764, 600);
    if (ConvU16(b + 908) == 0)
        ConvPut16(b + 908, 28282);
    if (ConvU16(b + 910) == 0)
        ConvPut16(b + 910, 64000);
    if (ConvU16(b + 108) > 4095)
        ConvPut16(b + 108, 4095);
    if (b[kMohDirAt] == 0) {
        b[kMohAt] = 0;
        ConvSetText(b + kMohDirAt, 129, "C:\\APP\\CTI\\MOH\\");
        ConvSetText(b + kMohMsgAt, 21, "default");
    }
    return ConvAppendRecord(conv, out, id, b, sizeof b);
}

// ---- CTI_GROUP_T ----

constexpr uint32_t kGroupOld = 205;
constexpr uint32_t kGroupNew = 8845;
constexpr uint32_t kGroups = 33;
constexpr uint32_t kPositionAt = 75;
constexpr uint32_t kPositionSize = 137;
constexpr uint32_t kPositions = 64;

void DefaultPosition(uint8_t* p)
{
    std::memset(p, 0, kPositionSize);
    Target(p, 2, 0);
    Number(p + 3, "");
    NumberFull(p + 47, "");
    NumberFull(p + 93, "");
    ConvPut16(p + 118, 0xFFFD);
    p[120] = 253;
    ConvPut16(p + 132, 0xFFFD);
    ConvPut16(p + 134, 0xFFFD);
    p[136] = 253;
}

void DefaultGroup(uint8_t* r)
{
    std::memset(r, 0, kGroupNew);
    r[72] = 1;
    for (uint32_t k = 0; k < kPositions; ++k)
        DefaultPosition(r + kPositionAt + kPositionSize * k);
    r[8843] = 0;
    r[8844] = 2;
}

CONVERTER(ConvertGroups)
{
    static constexpr uint16_t kReadOnlyPorts[] = {0xFFFC, 0xFFFA, 0xFFFB, 0xFFF4};
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->groups, kGroupOld, kGroups, kGroupNew, kGroups,
                            [](uint32_t row, const uint8_t* old, uint8_t* r) {
                                DefaultGroup(r);
                                if (row == 0) {
                                    r[0] = 1;
                                    ConvSetText(r + 1, 71, "Iax/Sip/Disa/Vo group (Read Only)");
                                    for (uint32_t k = 0; k < std::size(kReadOnlyPorts); ++k)
                                        Target(r + kPositionAt + kPositionSize * k, 2, kReadOnlyPorts[k]);
                                } else if (old[0] == 1) {
                                    r[0] = 1;
                                    ConvCopyText(r + 1, old + 1, 71);
                                    r[72] = old[72];
                                    r[74] = old[74];
                                    for (uint32_t k = 0; k < kPositions; ++k)
                                        Target(r + kPositionAt + kPositionSize * k, 2, ConvU16(old + 75 + 2 * k));
                                    r[8843] = old[203];
                                    r[8844] = old[204];
                                }
                                return int(CONV_SUCCESS);
                            });
}

// ---- CTI_ROUTING_T ----

constexpr uint32_t kRouteOld = 457;
constexpr uint32_t kRouteNew = 465;
constexpr uint32_t kRoutes = 256;
constexpr uint32_t kGiAt = 4, kPoiAt = 7, kSrAt = 10, kOutAt = 103;

void DefaultRoute(uint8_t* r)
{
    std::memset(r, 0, kRouteNew);
    r[1] = 254;
    Target(r + kGiAt, 1, 0xFFFD);
    Target(r + kPoiAt, 2, 0);
    Target(r + kSrAt, 3, 0);
    Number(r + 13, "00");
    ConvSetText(r + 36, 21, "*");
    NumberFull(r + 57, "*");
    ConvSetText(r + 82, 21, "*");
    Target(r + kOutAt, 2, 0);
    Number(r + 106, "*");
    ConvSetText(r + 129, 21, "*");
    NumberFull(r + 150, "*");
    ConvSetText(r + 175, 21, "*");
    auto* schedule = reinterpret_cast<cSchedule*>(r + 196);
    schedule->kind = cSchedule::kWeekdays;
    schedule->days = 127;
    schedule->toTime.SetEndOfDay();
    r[268] = 255;
    ConvPut16(r + 269, 6400);
    r[271] = 255;
    r[272] = 255;
    ConvPut16(r + 273, 0xFFFE);
    ConvPut16(r + 275, 0xFFFE);
    r[277] = 255;
    std::memset(r + 278, 128, 6);
    r[287] = 2;
    ConvPut16(r + 299, 0xFFFF);
    ConvPut16(r + 301, 0xFFFF);
    ConvPut16(r + 303, 0xFFFF);
    r[305] = 254;
    ConvPut16(r + 306, 0xFFFE);
    ConvPut16(r + 308, 0xFFFE);
    r[310] = 255;
    r[389] = 1;
    r[390] = 255;
    NumberFull(r + 391, "*");
    NumberFull(r + 416, "*");
}

bool IsCtiPort(uint16_t v) { return v >= 1 && v <= 600; }
bool OneOf(uint16_t v, std::initializer_list<uint16_t> set)
{
    for (uint16_t s : set)
        if (s == v)
            return true;
    return false;
}

// Group-or-zero a and port b into an input target; ports are those accepted.
void InputPort(uint8_t* to, uint16_t a, uint16_t b, std::initializer_list<uint16_t> ports, bool anyGroup)
{
    if (a == 0 && b == 0)
        Target(to, 2, 0);
    else if (a == 0 && (IsCtiPort(b) || OneOf(b, ports)))
        Target(to, 2, b);
    else if (a == 0 && b == 0xFFFF)
        Target(to, 2, 0xFFFF);
    else if ((a >= 1 && a <= 32) || a == 0xFFFE || (anyGroup && a == 0xFFFF))
        Target(to, 1, a);
}

void InputCluster(uint8_t* to, uint16_t v)
{
    if (v <= 1000 || v == 0xFFFF || ((v & 0x8000) && (v & 0x7FFF) < 251))
        Target(to, 3, v);
}

void OutputPort(uint8_t* to, uint16_t a, uint16_t b)
{
    if (a == 0 && b == 0)
        Target(to, 2, 0);
    else if (a == 0 && (IsCtiPort(b) || OneOf(b, {0xFFF4, 0xFFF5, 0xFFF8, 0xFFFA, 0xFFFB, 0xFFFC, 0xFFFE})))
        Target(to, 2, b);
    else if ((a >= 1 && a <= 32) || a == 0xFFFE)
        Target(to, 1, a);
}

void OutputCluster(uint8_t* to, uint16_t v)
{
    if (v <= 1000 || v == 0xFFFD || v == 0xFFFE)
        Target(to, 3, v);
}

void OutputVoice(uint8_t* to, uint16_t v) { Target(to, 2, OneOf(v, {0xFFF4, 0xFFF5, 0xFFF8}) ? v : 0); }

enum Input : uint8_t { kInPort, kInCluster, kInFixed, kInGroup };
enum Output : uint8_t { kOutPort, kOutCluster, kOutFixed, kOutVoice };
struct RouteType {
    uint8_t type;
    uint8_t bci;
    Input input;
    uint16_t inputPort;  // kInFixed
    Output output;
    uint16_t outputPort;  // kOutFixed
};
constexpr RouteType kRouteTypes[] = {
    {0, 252, kInPort, 0, kOutPort, 0},           {4, 253, kInPort, 0, kOutPort, 0},
    {1, 254, kInPort, 0, kOutCluster, 0},        {10, 254, kInPort, 0, kOutFixed, 0xFFFC},
    {15, 254, kInPort, 0, kOutFixed, 0xFFFB},    {27, 254, kInPort, 0, kOutFixed, 0xFFFA},
    {45, 254, kInPort, 0, kOutVoice, 0},         {51, 254, kInPort, 0, kOutPort, 0},
    {52, 254, kInPort, 0, kOutCluster, 0},       {53, 254, kInPort, 0, kOutFixed, 0xFFFC},
    {55, 254, kInPort, 0, kOutFixed, 0xFFFB},    {56, 254, kInPort, 0, kOutFixed, 0xFFFA},
    {57, 254, kInPort, 0, kOutVoice, 0},         {2, 254, kInCluster, 0, kOutPort, 0},
    {3, 254, kInCluster, 0, kOutCluster, 0},     {12, 254, kInCluster, 0, kOutFixed, 0xFFFC},
    {16, 254, kInCluster, 0, kOutFixed, 0xFFFB}, {28, 254, kInCluster, 0, kOutFixed, 0xFFFA},
    {46, 254, kInCluster, 0, kOutVoice, 0},      {11, 254, kInFixed, 0xFFFC, kOutPort, 0},
    {13, 254, kInFixed, 0xFFFC, kOutCluster, 0}, {14, 254, kInFixed, 0xFFFC, kOutFixed, 0xFFFC},
    {17, 254, kInFixed, 0xFFFC, kOutFixed, 0xFFFB}, {29, 254, kInFixed, 0xFFFC, kOutFixed, 0xFFFA},
    {47, 254, kInFixed, 0xFFFC, kOutVoice, 0},   {19, 254, kInFixed, 0xFFFB, kOutPort, 0},
    {20, 254, kInFixed, 0xFFFB, kOutCluster, 0}, {21, 254, kInFixed, 0xFFFB, kOutFixed, 0xFFFC},
    {26, 254, kInFixed, 0xFFFB, kOutFixed, 0xFFFB}, {31, 254, kInFixed, 0xFFFB, kOutFixed, 0xFFFA},
    {49, 254, kInFixed, 0xFFFB, kOutVoice, 0},   {32, 254, kInFixed, 0xFFFA, kOutPort, 0},
    {33, 254, kInFixed, 0xFFFA, kOutCluster, 0}, {34, 254, kInFixed, 0xFFFA, kOutFixed, 0xFFFC},
    {36, 254, kInFixed, 0xFFFA, kOutFixed, 0xFFFB}, {37, 254, kInFixed, 0xFFFA, kOutFixed, 0xFFFA},
    {50, 254, kInFixed, 0xFFFA, kOutVoice, 0},   {38, 254, kInGroup, 0, kOutPort, 0},
    {39, 254, kInGroup, 0, kOutCluster, 0},      {40, 254, kInGroup, 0, kOutFixed, 0xFFFC},
    {42, 254, kInGroup, 0, kOutFixed, 0xFFFA},   {43, 254, kInGroup, 0, kOutFixed, 0xFFFB},
    {44, 254, kInGroup, 0, kOutVoice, 0},
};

constexpr std::initializer_list<uint16_t> kRouteInPorts = {0xFFF4, 0xFFFA, 0xFFFB, 0xFFFC, 0xFFFE};

void ConvertRoute(const uint8_t* old, uint8_t* r)
{
    DefaultRoute(r);
    if (old[0] != 1)
        return;
    r[0] = old[0];
    std::memcpy(r + 2, old + 2, 2);
    std::memcpy(r + 13, old + 10, 23);
    std::memcpy(r + 57, old + 54, 25);
    std::memcpy(r + 106, old + 106, 23);
    std::memcpy(r + 150, old + 150, 25);
    std::memcpy(r + 196, old + 196, 311 - 196 + 1);
    std::memcpy(r + 383, old + 383, 448 - 383 + 1);
    ConvCopyText(r + 36, old + 33, 21);
    ConvCopyText(r + 82, old + 79, 21);
    ConvCopyText(r + 129, old + 129, 21);
    ConvCopyText(r + 175, old + 175, 21);
    ConvCopyText(r + 312, old + 312, 71);
    for (const RouteType& t : kRouteTypes) {
        if (t.type != old[1])
            continue;
        r[1] = t.bci;
        switch (t.input) {
        case kInPort:
            InputPort(r + kPoiAt, ConvU16(old + 4), ConvU16(old + 6), kRouteInPorts, true);
            break;
        case kInCluster:
            InputCluster(r + kSrAt, ConvU16(old + 8));
            break;
        case kInFixed:
            Target(r + kPoiAt, 2, t.inputPort);
            break;
        case kInGroup:
            Target(r + kGiAt, 1, 0);
            InputPort(r + kPoiAt, ConvU16(old + 4), ConvU16(old + 6), kRouteInPorts, true);
            InputCluster(r + kSrAt, ConvU16(old + 8));
            break;
        }
        switch (t.output) {
        case kOutPort:
            OutputPort(r + kOutAt, ConvU16(old + 100), ConvU16(old + 102));
            break;
        case kOutCluster:
            OutputCluster(r + kOutAt, ConvU16(old + 104));
            break;
        case kOutFixed:
            Target(r + kOutAt, 2, t.outputPort);
            break;
        case kOutVoice:
            OutputVoice(r + kOutAt, ConvU16(old + 102));
            break;
        }
        break;
    }
}

CONVERTER(ConvertRouting)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->routing, kRouteOld, kRoutes, kRouteNew, kRoutes,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                ConvertRoute(old, r);
                                return int(CONV_SUCCESS);
                            });
}

// ---- CTI_CLUS_T ----

constexpr uint32_t kClusRow = 170;
constexpr uint32_t kClusRows = 1001;
constexpr uint32_t kClusNameAt = 3;
constexpr uint32_t kClusNameSize = 9;

bool AllOf(const char* text, bool (*test)(char))
{
    for (; *text; ++text)
        if (!test(*text))
            return false;
    return true;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsClusChar(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool IsValidClusName(const char* name)
{
    const size_t length = std::strlen(name);
    if (length < 1 || length > 8 || !AllOf(name, IsClusChar))
        return false;
    for (const char* reserved : {"NONE", "A", "ALL", "PBX"})
        if (TxtEqualNoCase(name, reserved))
            return false;
    for (const cKeywordRow& port : kCtiPseudoPortRows)
        if (port.key >= 0xFFF4 && port.key <= 0xFFFE &&
            (TxtEqualNoCase(name, port.longKeyword) || TxtEqualNoCase(name, port.shortKeyword)))
            return false;
    if (length <= 3 && AllOf(name, IsDigit))
        return false;
    if ((name[0] == 'G' || name[0] == 'g') && length >= 2 && length <= 3 && AllOf(name + 1, IsDigit))
        return false;
    return true;
}

void ClusName(const uint8_t* row, char* name)
{
    std::memcpy(name, row + kClusNameAt, kClusNameSize);
    name[kClusNameSize] = 0;
}

bool NameTaken(const uint8_t* rows, uint32_t self, const char* candidate)
{
    for (uint32_t i = 0; i < kClusRows; ++i) {
        const uint8_t* row = rows + size_t(i) * kClusRow;
        char name[kClusNameSize + 1];
        ClusName(row, name);
        if (i != self && row[0] == 1 && TxtEqualNoCase(name, candidate))
            return true;
    }
    return false;
}

CONVERTER(ConvertClusters)
{
    Work& w = *g_work;
    if (w.clusters.empty())
        w.clusters.assign(size_t(kClusRow) * kClusRows, 0);
    ConvTableWork table{w.clusters.data(), kClusRow, kClusRows};
    ConvTableHead head{};
    int rc = ConvGatherRows(table, rl, data, dl, &head);
    if (rc != CONV_SUCCESS || head.last != kClusRows - 1)
        return rc;
    bool failed = false;
    for (uint32_t i = 0; i < kClusRows; ++i) {
        uint8_t* row = w.clusters.data() + size_t(i) * kClusRow;
        char name[kClusNameSize + 1];
        ClusName(row, name);
        if (row[0] != 1 || IsValidClusName(name))
            continue;
        char candidate[kClusNameSize + 1] = {};
        bool found = false;
        for (uint32_t n = 0; n <= 98 && !found; ++n) {
            if (n == 0)
                std::snprintf(candidate, sizeof candidate, "_%04u_", unsigned(i));
            else
                std::snprintf(candidate, sizeof candidate, "_%04u_%02u", unsigned(i), unsigned(n));
            found = !NameTaken(w.clusters.data(), i, candidate);
        }
        if (found) {
            ConvSetText(row + kClusNameAt, kClusNameSize, candidate);
            std::snprintf(conv.text, sizeof conv.text,
                          "- Warning in conversion to v.8.1.0: no longer valid CLUS name: '%s', renamed to '%s'.\r\n",
                          name, candidate);
            ConvWarn(conv, conv.text);
        } else {
            std::snprintf(conv.text, sizeof conv.text,
                          "CTI CLUS ID:%d, Found no longer valid name: '%s'.\r\n"
                          "Starting from v.8.1.0 this name is reserved to the system.\r\n"
                          "Plase fix the cluster name value.\r\n"
                          "Conversion to v.8.1.0 is not possible.",
                          int(i), name);
            ConvError(conv, conv.text);
            failed = true;
        }
        conv.reported = 1;
    }
    if (failed)
        return CONV_REFUSED;
    return ConvWriteTable(conv, out, id, head.active, w.clusters.data(), kClusRow, kClusRows);
}

// ---- CTI_VR_T ----

constexpr uint32_t kVrOld = 396;
constexpr uint32_t kVrNew = 402;
constexpr uint32_t kVrRows = 64;

void DefaultRecording(uint8_t* r)
{
    std::memset(r, 0, kVrNew);
    r[72] = 1;
    r[73] = 255;
    Target(r + 74, 2, 0);
    Target(r + 77, 3, 0);
    ConvSetText(r + 80, 33, "*");
    NumberFull(r + 113, "*");
    Number(r + 138, "*");
    Target(r + 161, 2, 0);
    Target(r + 164, 3, 0);
    ConvSetText(r + 167, 33, "*");
    NumberFull(r + 200, "*");
    Number(r + 225, "*");
    ConvSetText(r + 248, 129, "SYS");
    r[377] = r[378] = r[380] = r[381] = 255;
    r[379] = 1;
}

CONVERTER(ConvertRecording)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->recording, kVrOld, kVrRows, kVrNew, kVrRows,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                DefaultRecording(r);
                                if (old[0] != 1)
                                    return int(CONV_SUCCESS);
                                r[0] = old[0];
                                ConvCopyText(r + 1, old + 1, 71);
                                ConvCopyText(r + 80, old + 80, 33);
                                ConvCopyText(r + 167, old + 167, 33);
                                ConvCopyText(r + 248, old + 248, 129);
                                r[72] = old[72];
                                r[73] = old[73];
                                std::memcpy(r + 113, old + 113, 25);
                                std::memcpy(r + 138, old + 138, 23);
                                std::memcpy(r + 200, old + 200, 25);
                                std::memcpy(r + 225, old + 225, 23);
                                std::memcpy(r + 377, old + 377, 5);
                                InputPort(r + 74, ConvU16(old + 74), ConvU16(old + 76),
                                          {0xFFF4, 0xFFF8, 0xFFFA, 0xFFFB, 0xFFFC}, false);
                                InputPort(r + 161, ConvU16(old + 161), ConvU16(old + 163),
                                          {0xFFF4, 0xFFF5, 0xFFF8, 0xFFFA, 0xFFFB, 0xFFFC}, false);
                                InputCluster(r + 77, ConvU16(old + 78));
                                InputCluster(r + 164, ConvU16(old + 165));
                                return int(CONV_SUCCESS);
                            });
}

// ---- Users and IKE ----

CONVERTER(ConvertUsers)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->users, 1401, 1000, 1542, 1000,
                            [](uint32_t, const uint8_t* old, uint8_t* r) {
                                std::memcpy(r, old, 1363);
                                ConvPut16(r + 1492, 0xFFFF);
                                return int(CONV_SUCCESS);
                            });
}

constexpr uint32_t kIkeOldRows = 128;
constexpr uint32_t kIkeRows = 255;

CONVERTER(ConvertIkeHosts)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->ikeHosts, sizeof(cIkeHost), kIkeOldRows,
                            sizeof(cIkeHost), kIkeRows, [](uint32_t, const uint8_t* old, uint8_t* r) {
                                if (old != nullptr) {
                                    std::memcpy(r, old, sizeof(cIkeHost));
                                    return int(CONV_SUCCESS);
                                }
                                cIkeHost host{};
                                host.localIp.ipRes = 255;
                                host.cipher = 2;
                                host.hash = 1;
                                host.dhGroup = 1;
                                host.saTry = 3;
                                host.lifetime = 3600;
                                host.natTraversal = 255;
                                host.side = 3;
                                host.certSend = 1;
                                host.certVerify = 1;
                                host.dpdDelay = 30;
                                host.dpdTimeout = 120;
                                std::memcpy(r, &host, sizeof host);
                                return int(CONV_SUCCESS);
                            });
}

CONVERTER(ConvertIkeClients)
{
    return ConvRebuildTable(conv, out, id, rl, data, dl, g_work->ikeClients, sizeof(cIkeClient), kIkeOldRows,
                            sizeof(cIkeClient), kIkeRows, [](uint32_t, const uint8_t* old, uint8_t* r) {
                                if (old != nullptr) {
                                    std::memcpy(r, old, sizeof(cIkeClient));
                                    return int(CONV_SUCCESS);
                                }
                                cIkeClient client{};
                                client.host = 255;
                                client.rule = 2;
                                client.passive = 1;
                                client.permanent = 1;
                                client.esp = 1;
                                client.espCipher = 2;
                                client.espAuth = 1;
                                client.ahAuth = 1;
                                client.lifetime = 28800;
                                ConvPut32(client.localNet + 4, 0xFFFFFFFF);
                                ConvPut32(client.remoteNet + 4, 0xFFFFFFFF);
                                client.pfs = 1;
                                std::memcpy(r, &client, sizeof client);
                                return int(CONV_SUCCESS);
                            });
}

// ---- Single records ----

CONVERTER(ConvertVs)
{
    return ConvResizeRecord<669>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        b[29] = 90;
        ConvZero(b, 30, 157);
    });
}

CONVERTER(ConvertCxgen)
{
    return ConvResizeRecord<526>(conv, out, id, rl, data, dl, [](uint8_t* b) { RaiseTo(b + 113, 50); });
}

CONVERTER(ConvertCtiVo)
{
    return ConvResizeRecord<240>(conv, out, id, rl, data, dl, [](uint8_t* b) {
        ConvZero(b, 130, 131);
        ConvZero(b, 139, 160);
        reinterpret_cast<cPartyNumber*>(b + 203)->InitAny();
        b[226] = 2;
        ConvZero(b, 227, 239);
    });
}

#undef CONVERTER

int Special(cCfgConverter& conv, ConvOutput&, uint16_t id, const uint8_t*, uint32_t, bool* handled)
{
    if (id == 163) {
        *handled = true;
        ConvWarn(conv, "- Warning in conversion to v.8.1.x: no longer supported resource 'Arc-1' removed.");
        conv.reported = 1;
    } else if (id == 735 || id == 4167) {
        *handled = true;
    }
    return CONV_SUCCESS;
}

constexpr ConvBlockRow kRows[] = {
    {"USER_T", 4104, ConvertUsers},
    {"CTI_GROUP_T", 4148, ConvertGroups},
    {"CTI_ROUTING_T", 4149, ConvertRouting},
    {"CTI_CLUS_T", 4146, ConvertClusters},
    {"CTI_VR_T", 4162, ConvertRecording},
    {"CTISYS", 174, ConvertCtiSys},
    {"IKE_H_T", 4121, ConvertIkeHosts},
    {"IKE_C_T", 4122, ConvertIkeClients},
    {"VS", 222, ConvertVs},
    {"CXGEN", 1, ConvertCxgen},
    {"CTIVO", 227, ConvertCtiVo},
    {nullptr, 0, nullptr},
};

constexpr ConvStepDef kStep = {8, 1, kRows, Special};

}  // namespace

int ConvStep80To81(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<Work>();
    ConvWorkScope<Work> scope(g_work, work.get());
    return ConvRunStandardStep(conv, source, target, kStep);
}
