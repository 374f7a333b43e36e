// Route targets: where a routing rule, a recording rule or a hunt group
// member takes calls from or sends them to (a hunt group, a telephone port,
// a pseudo port, a cluster or a named list), and the member operations of
// the hunt groups. Results are store codes: 14 for a text or kind without
// meaning, 15 for a value the use does not allow, 23 for a list of another
// item type, 64 for a cluster that is not present.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct cCtiGroupMember;
struct cCtiCoderSet;

#pragma pack(push, 1)
struct cCtiRouteTarget {
    static constexpr uint8_t kGroup = 1;
    static constexpr uint8_t kPort = 2;
    static constexpr uint8_t kCluster = 3;

    static constexpr uint16_t kGroupAny = 0xFFFF;
    static constexpr uint16_t kGroupPbx = 0xFFFE;
    static constexpr uint16_t kGroupNone = 0xFFFD;
    static constexpr uint16_t kPortNone = 0;
    static constexpr uint16_t kPortAny = 0xFFFF;
    static constexpr uint16_t kPortAnyAll = 0xFFF3;
    static constexpr uint16_t kClusterNone = 0;
    static constexpr uint16_t kClusterAny = 0xFFFF;
    static constexpr uint16_t kAutoIn = 0xFFFE;
    static constexpr uint16_t kAutoOut = 0xFFFD;
    static constexpr uint16_t kListBit = 0x8000;

    uint8_t kind;
    uint16_t value;

    int SetKind(uint8_t k) { kind = k; return 0; }
    int Set(uint8_t k, uint16_t v) { kind = k; value = v; return 0; }
    int SetGroupNone() { return Set(kGroup, kGroupNone); }
    int SetGroupAny() { return Set(kGroup, kGroupAny); }
    int SetGroupPbx() { return Set(kGroup, kGroupPbx); }
    int SetGroup(uint16_t n) { return Set(kGroup, n); }
    int SetPortNone() { return Set(kPort, kPortNone); }
    int SetPortAny() { return Set(kPort, kPortAny); }
    int SetPortAnyAll() { return Set(kPort, kPortAnyAll); }
    int SetPort(uint16_t n) { return Set(kPort, n); }
    int SetClusterNone() { return Set(kCluster, kClusterNone); }
    int SetClusterAny() { return Set(kCluster, kClusterAny); }
    int SetAutoIn() { return Set(kCluster, kAutoIn); }
    int SetAutoOut() { return Set(kCluster, kAutoOut); }
    int SetCluster(uint16_t n) { return Set(kCluster, n); }
    int SetList(uint32_t listId) { return Set(kCluster, static_cast<uint16_t>(listId + kListBit)); }

    bool IsNone() const;
    bool IsAny() const { return kind >= kGroup && kind <= kCluster && value == 0xFFFF; }
    bool IsGroup() const { return kind == kGroup; }
    bool IsPort() const { return kind == kPort; }
    bool IsCluster() const { return kind == kCluster; }
    bool IsGroupId(uint32_t n) const { return kind == kGroup && value == n; }
    bool IsPortId(uint32_t n) const { return kind == kPort && value == n; }
    bool IsPortNone() const { return IsPortId(kPortNone); }
    bool IsPortAny() const { return IsPortId(kPortAny); }
    bool IsRealPort() const { return kind == kPort && value >= 1 && value <= 600; }
    uint16_t GetValue15() const { return static_cast<uint16_t>(value & 0x7FFF); }
    bool IsList() const;
    bool IsListId(uint32_t listId) const { return IsList() && GetValue15() == listId; }
    bool IsClusterId(uint32_t clusterId) const { return kind == kCluster && !IsList() && value == clusterId; }

    void AddRef() const;
    void ReleaseRef() const;
    // The text form into buffer (size bytes, terminator included); with dot
    // set, port 0 is written ".".
    void ToText(char* buffer, uint32_t size, bool dot) const;

    int ParseGi(const char* text);
    int ParsePoi(const char* text);
    int ParsePortGroupSel(const char* text) { return ParsePoi(text); }
    int ParseClusterSel(const char* text);
    int ParseOut(const char* text);
    int ParseMember(const char* text);

    int CheckGi() const;
    int CheckPoi() const;
    int CheckInput() const;
    int CheckInputNoG0() const;
    int CheckOut() const;
    int CheckPortOrGroup() const;
    int CheckOutputNoMix() const;
    int CheckMember() const;

    bool operator==(const cCtiRouteTarget& o) const { return kind == o.kind && value == o.value; }
};
static_assert(sizeof(cCtiRouteTarget) == 3);
#pragma pack(pop)

// The target stored in a 3-byte field of a record.
inline cCtiRouteTarget& CtiTargetAt(uint8_t (&field)[3]) { return *reinterpret_cast<cCtiRouteTarget*>(field); }
inline const cCtiRouteTarget& CtiTargetAt(const uint8_t (&field)[3]) {
    return *reinterpret_cast<const cCtiRouteTarget*>(field);
}

// The key of the pseudo port named by its short or long keyword; 14 when none.
int CtiPseudoPortParse(const char* text, uint16_t* code);

// ---- Hunt group members ----
void CtiGroupMemberInit(cCtiGroupMember& member);
void CtiGroupMemberReleaseRefs(cCtiGroupMember& member);
void CtiGroupMemberReset(cCtiGroupMember& member);
void CtiGroupMemberSetPort(cCtiGroupMember& member, uint16_t port);
bool CtiGroupMemberUsesList(const cCtiGroupMember& member, uint32_t listId);
bool CtiGroupMemberUsesCluster(const cCtiGroupMember& member, uint32_t clusterId);
// Whether a field differs from its initial value (a replacement is set).
bool CtiGroupMemberReplacesAny(const cCtiGroupMember& member);
int CtiGroupMemberCheckSp(uint16_t value);
int CtiGroupMemberCheckCoders(cCtiCoderSet* set);
int CtiGroupMemberCheckT301(uint8_t value);
