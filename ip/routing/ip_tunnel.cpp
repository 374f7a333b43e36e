// The tunnel port of an Ip resource: defaults and value checks of the block,
// the side effects of ROLE, PATHSMODE and NUMPATHS, the six path records with
// their checks, dependency expressions and list references.
#include "ip/routing/ip_tunnel.h"

#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"

namespace {

// The path functions report 373 for a path number outside 1..kMipt2PathCount, 374 for a dependency
// expression that names its own path, and 375 for one that reaches its own path through other
// paths.
constexpr CfgError kInvalidPath = 373;
constexpr CfgError kPathSelfReference = 374;
constexpr CfgError kPathIndirectReference = 375;
// Parameter 2 of the block accepts only this value, and OUT must be a valid resource number of
// this type.
constexpr uint16_t kIpResourceType = 721;
// This is the owner that SetDefaults passes to ResetRecord.
constexpr uint16_t kNoOwner = 512;
// This is the default of p28. When the role becomes server and p28 is 0, this base plus the
// resource number is stored there.
constexpr uint16_t kLocPortBase = 4000;
// These are the maximum character counts that CheckText allows for the LOC and REM keys and for
// the location.
constexpr uint32_t kKeyMax = 16;
constexpr uint32_t kLocationMax = 32;

using Rec = CPortRecordMIPT2;

// The path records live in the raw bytes of p36, viewed as an array of kMipt2PathCount cMipt2Path
// entries. Every path access in this file goes through these two overloads.
cMipt2Path* Paths(Rec& rec) { return reinterpret_cast<cMipt2Path*>(rec.p36); }
const cMipt2Path* Paths(const Rec& rec) { return reinterpret_cast<const cMipt2Path*>(rec.p36); }

// p35 is the configured number of paths, clamped here so that loops over the paths in use never
// index past the array. A stored count above kMipt2PathCount yields kMipt2PathCount.
uint32_t PathsInUse(const Rec& rec) { return rec.p35 < kMipt2PathCount ? rec.p35 : kMipt2PathCount; }

// A path as a fresh one of the role and paths mode given.
void InitPath(cMipt2Path& path, uint8_t role, uint8_t mode) {
    // Zeroing first leaves every field not set below at 0, including the dependency expression and
    // the overhead bytes.
    std::memset(&path, 0, sizeof path);
    // In REDUNDANT mode the field starts as 'A', otherwise as 0. ValidateParam applies the same
    // rule when PATHSMODE changes.
    path.mp = mode == kPathsRedundant ? 'A' : 0;
    path.outsp = kPathNoMax;
    path.out = kPathOutAuto;
    // A server path takes the any form on both ends. A client path takes the output-address form
    // locally and the none form remotely.
    if (role == kMipt2Server) {
        path.locIp.InitAny();
        path.remIp.InitAny();
    } else {
        path.locIp.InitOutIp();
        path.remIp.InitNone();
    }
}

// A remote selector that names a list holds a reference on it, taken in CheckPathField. This
// releases the reference before the selector is overwritten, so the list's count stays right.
void ReleasePathList(cMipt2Path& path) {
    if (path.remIp.IsList()) ListRelease(path.remIp.GetList());
}

// The release must come first, because InitPath's memset wipes the selector and would lose the
// list id.
void ResetPath(cMipt2Path& path, uint8_t role, uint8_t mode) {
    ReleasePathList(path);
    InitPath(path, role, mode);
}

// Used when ROLE changes, this keeps the values the new role allows and replaces the rest. For a
// server, an output-address local becomes any, the remote becomes any (dropping a list reference)
// and the dependency expression is cleared. For a client, an any local becomes the output address,
// and a list or any remote becomes none. Other endpoint values are kept.
void AdaptPathToRole(cMipt2Path& path, uint8_t role) {
    if (role == kMipt2Server) {
        if (path.locIp.IsOutIp()) path.locIp.InitAny();
        ReleasePathList(path);
        path.remIp.InitAny();
        std::memset(path.dep, 0, sizeof path.dep);
    } else {
        if (path.locIp.IsAny()) path.locIp.InitOutIp();
        if (path.remIp.IsList()) {
            ReleasePathList(path);
            path.remIp.InitNone();
        } else if (path.remIp.IsAny()) {
            path.remIp.InitNone();
        }
    }
}

// Each of the first length bytes must lie in low..126. With low 33 a space is refused; with low 32
// it is allowed.
bool IsVisibleText(const uint8_t* bytes, uint32_t length, uint8_t low) {
    for (uint32_t i = 0; i < length; ++i)
        if (bytes[i] < low || bytes[i] > 126) return false;
    return true;
}

// A zero-ended text of at most max characters within the field's bytes.
CfgError CheckText(const void* data, uint32_t length, uint32_t max, uint8_t low, CfgError badCharacter) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // strnlen bounds the scan to the field, so a field with no zero byte counts all of its bytes.
    // For example, a 17-character key with max 16 gives CFG_INVALID_LENGTH before any character
    // test.
    const uint32_t n = static_cast<uint32_t>(strnlen(static_cast<const char*>(data), length));
    if (n > max) return CFG_INVALID_LENGTH;
    return IsVisibleText(bytes, n, low) ? CFG_SUCCESS : badCharacter;
}

// Each row gives a parameter with a plain numeric range and the code to return when a value falls
// outside low..high.
struct cRange {
    uint16_t id;
    uint32_t low;
    uint32_t high;
    CfgError code;
};
// CheckValue falls back to this table for ids without a case of their own, and an id with no row
// passes unchecked. For example, id 8 with 50 gives CFG_OUT_OF_RANGE, while id 17 with 200 gives
// CFG_INVALID_VALUE.
constexpr cRange kRanges[] = {
    {1, 0, kPortSlotCount - 1, CFG_OUT_OF_RANGE}, {3, 0, 999, CFG_OUT_OF_RANGE},
    {5, 0, 1, CFG_INVALID_VALUE},                 {7, 1, 1, CFG_OUT_OF_RANGE},
    {8, 100, 10000, CFG_OUT_OF_RANGE},            {9, 2, 50, CFG_OUT_OF_RANGE},
    {10, 1, 60, CFG_OUT_OF_RANGE},                {11, 1, 60, CFG_OUT_OF_RANGE},
    {12, 1, 60, CFG_OUT_OF_RANGE},                {13, 10, 100, CFG_OUT_OF_RANGE},
    {14, 0, 90, CFG_OUT_OF_RANGE},                {15, 1, 10, CFG_OUT_OF_RANGE},
    {16, 10, 100, CFG_OUT_OF_RANGE},              {17, 256, 1500, CFG_INVALID_VALUE},
    {20, 1, 3, CFG_INVALID_VALUE},                {22, 1, 10000, CFG_OUT_OF_RANGE},
    {23, 0, 1, CFG_OUT_OF_RANGE},                 {27, 0, 1, CFG_OUT_OF_RANGE},
    {30, 0, 5, CFG_OUT_OF_RANGE},                 {34, 1, 3, CFG_INVALID_VALUE},
    {35, 1, 6, CFG_OUT_OF_RANGE},
};

// The value checks of the block's parameters, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 2: return v == kIpResourceType ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 6: return CConfPortBlock::CheckLogMask(id, data, length);
    case kMipt2CTos: {
        // The copy goes into a zeroed value and is capped at its size. A short field is then
        // checked with the missing bytes as 0, and a longer one cannot overflow the local. The
        // same holds for the DTOS and REMID copies.
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kMipt2DTos: {
        cIpQosOrCopy qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // Accepted values are 1..3 or 255.
    case kMipt2DIpCos: return (v >= 1 && v <= 3) || v == 255 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kMipt2LocKey:
    // Keys must be visible characters without spaces, and a bad character returns
    // CFG_OUT_OF_RANGE. The location allows spaces and returns CFG_INVALID_VALUE instead.
    case kMipt2RemKey: return CheckText(data, length, kKeyMax, 33, CFG_OUT_OF_RANGE);
    case kMipt2RemId: {
        cSplitNumber n{};
        std::memcpy(&n, data, length < sizeof n ? length : sizeof n);
        return n.Validate();
    }
    // Accepted values are 0..200 or 0xFFFF.
    case kMipt2Reorder: return v <= 200 || v == 0xFFFF ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kMipt2Location: return CheckText(data, length, kLocationMax, 32, CFG_INVALID_VALUE);
    default:
        for (const cRange& r : kRanges)
            if (r.id == id) return v >= r.low && v <= r.high ? CFG_SUCCESS : r.code;
        return CFG_SUCCESS;
    }
}

// ---- Dependency expressions ----

// "1&2|3": path digits at even positions, operators between them.
CfgError CheckDepSyntax(const char* text, uint32_t length) {
    // An empty expression means no dependency and is accepted.
    if (length == 0) return CFG_SUCCESS;
    if (length > kPathDepMax) return CFG_INVALID_LENGTH;
    // Digits and operators alternate, so a valid length is odd. "1&2|3" has length 5 and passes;
    // "1&" has length 2 and fails.
    if (length % 2 == 0) return CFG_OUT_OF_RANGE;
    for (uint32_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool ok = i % 2 == 0 ? (c >= '1' && c <= '6') : (c == '&' || c == '|');
        if (!ok) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// The path digits of an expression, bounded by its field.
template <typename Fn>
bool ForEachDigit(const char* text, uint32_t length, Fn fn) {
    // Only even positions are read, which skips the operators. The walk stops at the field's end
    // or at the first zero byte, so a stored field with no terminator stays in bounds. It returns
    // true as soon as fn does.
    for (uint32_t i = 0; i < length && text[i] != 0; i += 2) {
        const char c = text[i];
        if (c >= '1' && c <= '6' && fn(static_cast<uint32_t>(c - '0'))) return true;
    }
    return false;
}

// Whether path p, given the expression, depends on itself: 374 directly,
// 375 through other paths. Each path is followed once, so a loop among
// other paths ends the walk.
CfgError CheckDepCycle(const Rec& rec, uint32_t p, const char* text, uint32_t length) {
    // The direct case is checked first. For p 2 and "1|2", digit 2 gives 374.
    if (ForEachDigit(text, length, [&](uint32_t d) { return d == p; })) return kPathSelfReference;
    // visited is indexed by path number. The stack has room for a digit from every position of
    // every path's field.
    bool visited[kMipt2PathCount + 1] = {};
    uint32_t stack[kMipt2PathCount * kPathDepMax] = {};
    uint32_t depth = 0;
    ForEachDigit(text, length, [&](uint32_t d) {
        stack[depth++] = d;
        return false;
    });
    const uint32_t inUse = PathsInUse(rec);
    while (depth > 0) {
        const uint32_t d = stack[--depth];
        // The visited test makes each path be followed once, so a loop such as 3→4→3 that never
        // reaches p still ends.
        if (visited[d]) continue;
        visited[d] = true;
        // Paths beyond the number in use are not followed.
        if (d > inUse) continue;
        // Path p's own stored expression is never read here, because reaching p ends the walk. For
        // example, with p 1 and text "2", where path 2 stores "3" and path 3 stores "1": 2 pushes
        // 3, then 3 finds 1 and the result is 375.
        const cMipt2Path& other = Paths(rec)[d - 1];
        bool found = false;
        ForEachDigit(other.dep, sizeof other.dep, [&](uint32_t e) {
            if (e == p) {
                found = true;
                return true;
            }
            // The depth check keeps every push inside the stack.
            if (!visited[e] && depth < std::size(stack)) stack[depth++] = e;
            return false;
        });
        if (found) return kPathIndirectReference;
    }
    return CFG_SUCCESS;
}

// The cast gives null when the port's block is not a tunnel block, and callers report that as
// CFG_INVALID_PORT.
CConfBlockMIPT2* TunnelAt(uint16_t port) { return dynamic_cast<CConfBlockMIPT2*>(PortGetBlock(port)); }

const CConfParamDesc* FindPathParam(uint16_t id) {
    for (const CConfParamDesc& d : kMipt2PathParams)
        if (d.id == id) return &d;
    return nullptr;
}

// The checks of a path field. With apply, the set-time rules (MP read-only
// outside MIXED, the role's rules on changed addresses, list references)
// run and may change the path; without, only the value is checked.
CfgError CheckPathField(Rec& rec, uint32_t p, uint16_t id, const uint8_t* value, bool apply) {
    // p is 1-based, and callers have already checked it against kMipt2PathCount. p23 holds the
    // role.
    cMipt2Path& path = Paths(rec)[p - 1];
    const uint8_t role = rec.p23;
    switch (id) {
    case kPathMp:
        // A set is refused outside MIXED, while a plain check ignores the mode. The accepted
        // values are 0 or 'A'..'F'.
        if (apply && rec.p34 != kPathsMixed) return CFG_READ_ONLY;
        return value[0] == 0 || (value[0] >= 'A' && value[0] <= 'F') ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kPathOutsp: {
        uint32_t v = 0;
        std::memcpy(&v, value, sizeof v);
        // Accepted values are kPathNoMax or 64..1000000.
        return v == kPathNoMax || (v >= 64 && v <= 1000000) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kPathOut: {
        uint16_t v = 0;
        std::memcpy(&v, value, sizeof v);
        // AUTO is always accepted. When applied, it also zeroes the path's gw value.
        if (v == kPathOutAuto) {
            if (apply) path.gw = 0;
            return CFG_SUCCESS;
        }
        return ResIsValidNumber(kIpResourceType, v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kPathLocIp: {
        cIpEndpoint v{};
        std::memcpy(&v, value, sizeof v);
        // A plain check refuses the SYS form and accepts any or output address without a role
        // test. On a set, an unchanged endpoint passes even if the current role would refuse it,
        // and only a changed one is validated for the role.
        if (!apply) {
            if (v.IsSys()) return CFG_OUT_OF_RANGE;
            return v.IsAny() || v.IsOutIp() ? CFG_SUCCESS : v.Validate();
        }
        if (std::memcmp(&v, &path.locIp, sizeof v) == 0) return CFG_SUCCESS;
        return v.ValidateFor(role);
    }
    case kPathRemIp: {
        cHostSel v{};
        std::memcpy(&v, value, sizeof v);
        if (!apply) return v.Validate();
        if (std::memcmp(&v, &path.remIp, sizeof v) == 0) return CFG_SUCCESS;
        const int valid = v.ValidateFor(role);
        if (valid != CFG_SUCCESS) return valid;
        // List references follow the selector: the new list is taken before the old one is
        // released. If that release fails, the new reference is given back, so the counts are as
        // before the call. A list id of 0 means no list.
        const uint8_t next = v.GetList();
        const uint8_t old = path.remIp.GetList();
        if (next == old) return CFG_SUCCESS;
        if (next != 0) {
            const int taken = ListAddRef(next);
            if (taken != CFG_SUCCESS) return taken;
        }
        if (old != 0) {
            const int released = ListRelease(old);
            if (released != CFG_SUCCESS) {
                if (next != 0) ListRelease(next);
                return released;
            }
        }
        return CFG_SUCCESS;
    }
    case kPathGw: {
        uint32_t v = 0;
        std::memcpy(&v, value, sizeof v);
        // Accepted values are kPathGwDhcp or a unicast IPv4 address.
        return v == kPathGwDhcp || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kPathSplOvh: {
        // Both bytes 0 is accepted. Otherwise the first byte must be a listed code and the second
        // 1..4. For example, {1,0} gives CFG_INVALID_VALUE and {3,2} gives CFG_OUT_OF_RANGE.
        const uint8_t enc = value[0];
        const uint8_t line = value[1];
        if (enc == 0 && line == 0) return CFG_SUCCESS;
        if (enc == 0) return CFG_INVALID_VALUE;
        constexpr uint8_t kEncapsulations[] = {1, 2, 6, 7, 8, 9, 10, 11, 12};
        bool known = false;
        for (uint8_t e : kEncapsulations) known = known || e == enc;
        if (!known) return CFG_OUT_OF_RANGE;
        if (line == 0) return CFG_INVALID_VALUE;
        return line <= 4 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kPathDep: {
        const char* text = reinterpret_cast<const char*>(value);
        const auto length = static_cast<uint32_t>(strnlen(text, sizeof path.dep));
        const CfgError syntax = CheckDepSyntax(text, length);
        // The cycle search runs only for a non-empty expression whose syntax is valid.
        if (syntax != CFG_SUCCESS || length == 0) return syntax;
        return CheckDepCycle(rec, p, text, length);
    }
    case kPathReserved: return CFG_SUCCESS;
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The block, path and field of a path function; the field's value padded
// with zeros to its width.
CfgError PreparePath(uint16_t port, uint32_t path, uint16_t id, const void* data, uint32_t* length,
                     CConfBlockMIPT2** block, const CConfParamDesc** desc, uint8_t* value) {
    *block = TunnelAt(port);
    if (!*block) return CFG_INVALID_PORT;
    // The checks run in this order: port, path number, pointers, field id, then width.
    if (path < 1 || path > kMipt2PathCount) return kInvalidPath;
    if (!data || !length) return CFG_INVALID_POINTER;
    *desc = FindPathParam(id);
    if (!*desc) return CFG_INVALID_PARAM_ID;
    // A value longer than the field is refused, and the field's width is reported back in length.
    if (*length > (*desc)->length) {
        *length = (*desc)->length;
        return CFG_INVALID_LENGTH;
    }
    // Zeroing the whole path-sized buffer pads a value that is shorter than its field. A one-byte
    // dependency "1" therefore arrives terminated, with the rest of the field 0.
    std::memset(value, 0, sizeof(cMipt2Path));
    std::memcpy(value, data, *length);
    return CFG_SUCCESS;
}

}  // namespace

// ---- The block ----

CfgError CConfBlockMIPT2::SetDefaults(uint32_t instance) {
    // Only instance 0 exists.
    if (instance != 0) return CFG_INVALID_INDEX;
    // The list references must be released before ResetRecord overwrites the paths, or they would
    // be lost.
    ReleaseLinks();
    const CfgError r = ResetRecord(instance, kNoOwner);
    if (r != CFG_SUCCESS) return r;
    Rec& rec = Rec0();
    rec.p7 = 1;
    rec.p8 = 5000;
    rec.p9 = 5;
    rec.p10 = 10;
    rec.p11 = 3;
    rec.p12 = 3;
    rec.p13 = 70;
    rec.p14 = 30;
    rec.p15 = 1;
    rec.p16 = 100;
    rec.p17 = 1480;
    cIpQos control{};
    control.SetPrecTos(0, 16);  // DELAY
    std::memcpy(&rec.p18, &control, sizeof control);
    cIpQosOrCopy data{};
    data.SetValueKind();
    std::memcpy(rec.p19, &data, sizeof data);
    rec.p20 = 1;
    rec.p21 = 255;
    rec.p22 = 250;
    // The block starts as a client in MIXED mode with one path in use.
    rec.p23 = kMipt2Client;
    rec.p27 = 1;
    rec.p28 = kLocPortBase;
    rec.p31 = 0xFFFF;
    rec.p34 = kPathsMixed;
    rec.p35 = 1;
    // Every path is initialised, including those not in use, so raising NUMPATHS later finds fresh
    // records.
    for (uint32_t i = 0; i < kMipt2PathCount; ++i) InitPath(Paths(rec)[i], kMipt2Client, kPathsMixed);
    return CFG_SUCCESS;
}

// This check has no side effects. Its order is pointers, known id, width, instance, then the
// value.
CfgError CConfBlockMIPT2::CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    if (instance != 0) return CFG_INVALID_INDEX;
    return CheckValue(paramId, data, *length);
}

CfgError CConfBlockMIPT2::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    Rec& rec = Rec0();
    const uint32_t v = ValueOf(data, *length);
    // An unchanged REMID is accepted without validation.
    if (paramId == kMipt2RemId) {
        cSplitNumber n{};
        std::memcpy(&n, data, *length < sizeof n ? *length : sizeof n);
        return std::memcmp(&n, &rec.p26, sizeof n) == 0 ? CFG_SUCCESS : n.Validate();
    }
    const CfgError checked = CheckValue(paramId, data, *length);
    if (checked != CFG_SUCCESS) return checked;
    switch (paramId) {
    // Switching to server fills p28 only when it is 0 and zeroes p29; for resource 7 it stores
    // 4007. Switching to client zeroes p27 and p30. Every path, whether in use or not, is then
    // adapted to the new role.
    case kMipt2Role:
        if (v == rec.p23) break;
        if (v == kMipt2Server) {
            if (rec.p28 == 0) rec.p28 = static_cast<uint16_t>(kLocPortBase + rec.head.resNumber);
            rec.p29 = 0;
        } else {
            rec.p27 = 0;
            rec.p30 = 0;
        }
        for (uint32_t i = 0; i < kMipt2PathCount; ++i) AdaptPathToRole(Paths(rec)[i], static_cast<uint8_t>(v));
        break;
    case kMipt2PathsMode:
        // A change to MIXED leaves the paths as they are. Any other mode sets the field of each
        // path in use to 'A' for REDUNDANT or to 0.
        if (v == rec.p34 || v == kPathsMixed) break;
        for (uint32_t i = 0; i < PathsInUse(rec); ++i) Paths(rec)[i].mp = v == kPathsRedundant ? 'A' : 0;
        break;
    case kMipt2NumPaths:
        // Paths entering use and paths leaving use are both reset for the current role and mode,
        // releasing their lists. Going from 2 to 4 resets paths 3 and 4, and going from 4 to 2
        // does the same.
        for (uint32_t i = rec.p35; i < v && i < kMipt2PathCount; ++i) ResetPath(Paths(rec)[i], rec.p23, rec.p34);
        for (uint32_t i = v; i < rec.p35 && i < kMipt2PathCount; ++i) ResetPath(Paths(rec)[i], rec.p23, rec.p34);
        break;
    default: break;
    }
    return CFG_SUCCESS;
}

void CConfBlockMIPT2::ReleaseLinks() {
    Rec& rec = Rec0();
    // All paths are reset, not only those in use, so every list reference is given back.
    for (uint32_t i = 0; i < kMipt2PathCount; ++i) ResetPath(Paths(rec)[i], rec.p23, rec.p34);
}

// ---- Functions by port index ----

int IpTunnelGetPathParam(uint16_t port, uint32_t path, uint16_t id, void* buffer, uint32_t* length) {
    CConfBlockMIPT2* block = TunnelAt(port);
    if (!block) return CFG_INVALID_PORT;
    if (path < 1 || path > kMipt2PathCount) return kInvalidPath;
    if (!buffer || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindPathParam(id);
    if (!desc) return CFG_INVALID_PARAM_ID;
    const uint32_t given = *length;
    *length = desc->length;
    if (given < desc->length) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, reinterpret_cast<const uint8_t*>(&Paths(block->Rec0())[path - 1]) + desc->offset, desc->length);
    return CFG_SUCCESS;
}

int IpTunnelSetPathParam(uint16_t port, uint32_t path, uint16_t id, const void* data, uint32_t* length) {
    CConfBlockMIPT2* block = nullptr;
    const CConfParamDesc* desc = nullptr;
    uint8_t value[sizeof(cMipt2Path)];
    const CfgError prepared = PreparePath(port, path, id, data, length, &block, &desc, value);
    if (prepared != CFG_SUCCESS) return prepared;
    Rec& rec = block->Rec0();
    // With apply set, the check may already change the path, moving list references or resetting
    // the gw value, before the new bytes are copied.
    const CfgError checked = CheckPathField(rec, path, id, value, true);
    if (checked != CFG_SUCCESS) return checked;
    uint8_t* field = reinterpret_cast<uint8_t*>(&Paths(rec)[path - 1]) + desc->offset;
    // Only bytes that differ are written, and only then is the block marked changed, so setting an
    // unchanged value leaves it unmarked.
    if (std::memcmp(field, value, desc->length) != 0) {
        std::memcpy(field, value, desc->length);
        block->OnParamChanged(kMipt2Paths);
    }
    return CFG_SUCCESS;
}

int IpTunnelCheckPathParam(uint16_t port, uint32_t path, uint16_t id, const void* data, uint32_t length) {
    CConfBlockMIPT2* block = nullptr;
    const CConfParamDesc* desc = nullptr;
    uint8_t value[sizeof(cMipt2Path)];
    // A local copy of length is passed, so the caller's value is never rewritten.
    const CfgError prepared = PreparePath(port, path, id, data, &length, &block, &desc, value);
    if (prepared != CFG_SUCCESS) return prepared;
    return CheckPathField(block->Rec0(), path, id, value, false);
}

int IpTunnelGetPathRecord(uint16_t port, uint32_t path, void* buffer, uint32_t length) {
    CConfBlockMIPT2* block = TunnelAt(port);
    if (!block) return CFG_INVALID_PORT;
    if (path < 1 || path > kMipt2PathCount) return kInvalidPath;
    if (!buffer) return CFG_INVALID_POINTER;
    // Only the exact size of a path record is accepted.
    if (length != sizeof(cMipt2Path)) return CFG_INVALID_LENGTH;
    std::memcpy(buffer, &Paths(block->Rec0())[path - 1], sizeof(cMipt2Path));
    return CFG_SUCCESS;
}

int IpTunnelFindCircularPaths(uint16_t port, uint8_t* buffer, uint32_t* length) {
    CConfBlockMIPT2* block = TunnelAt(port);
    if (!block) return CFG_INVALID_PORT;
    if (!length) return CFG_INVALID_POINTER;
    const Rec& rec = block->Rec0();
    uint8_t found[kMipt2PathCount] = {};
    uint32_t count = 0;
    for (uint32_t p = 1; p <= PathsInUse(rec); ++p) {
        const cMipt2Path& path = Paths(rec)[p - 1];
        const auto n = static_cast<uint32_t>(strnlen(path.dep, sizeof path.dep));
        if (n != 0 && CheckDepCycle(rec, p, path.dep, n) != CFG_SUCCESS) found[count++] = static_cast<uint8_t>(p);
    }
    // The path numbers are copied only when a buffer is given and holds the count, but the count
    // is always returned. For example, if paths 1 and 2 depend on each other, the result is {1,2},
    // length 2 and code 375.
    if (buffer && *length >= count) std::memcpy(buffer, found, count);
    *length = count;
    return count != 0 ? kPathIndirectReference : CFG_SUCCESS;
}

bool Mipt2UsesList(CConfBlock* block, uint32_t instance, uint32_t listId) {
    auto* tunnel = dynamic_cast<CConfBlockMIPT2*>(block);
    // The result is false for another block type, another instance, or list 0.
    if (!tunnel || instance != 0 || listId == 0) return false;
    // All paths are scanned, including those beyond the number in use.
    for (uint32_t i = 0; i < kMipt2PathCount; ++i)
        if (Paths(tunnel->Rec0())[i].remIp.GetList() == listId) return true;
    return false;
}
