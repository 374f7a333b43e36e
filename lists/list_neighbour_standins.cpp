// Stand-ins of the services of other subsystems that the item values use,
// until their owners define them: clusters are read from the CTI cluster
// table.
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

constexpr uint32_t kClusterTable = 4146;
constexpr uint32_t kMaxCluster = 1000;

const cCtiClusRecord* Cluster(uint32_t id) {
    const uint8_t* row = id >= 1 && id <= kMaxCluster ? TabGetRow(kClusterTable, id) : nullptr;
    const cCtiClusRecord* cluster = reinterpret_cast<const cCtiClusRecord*>(row);
    return cluster && cluster->used == 1 ? cluster : nullptr;
}

constexpr const char* kInterfaceNames[] = {"ANY", "CTIP", "CLUS", "IAX", "SIP", "VO"};

}  // namespace

STANDIN int CtiClusCheckName(const char* name) {
    const size_t n = name ? FieldLength(name, 9) : 0;
    if (n == 0 || n > 8) return kBadValue;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == ':';
        if (!ok) return kBadValue;
    }
    return kOk;
}

STANDIN bool CtiClusFindByName(const char* name, uint16_t* clusterId) {
    for (uint32_t id = 1; name && id <= kMaxCluster; ++id) {
        const cCtiClusRecord* cluster = Cluster(id);
        if (cluster && FieldLength(cluster->name, sizeof cluster->name) < sizeof cluster->name &&
            EqualNoCase(cluster->name, name)) {
            if (clusterId) *clusterId = static_cast<uint16_t>(id);
            return true;
        }
    }
    return false;
}

STANDIN int CtiClusGetName(uint32_t clusterId, char* buffer, uint32_t size) {
    if (!buffer || size < 9) return kBadPointer;
    std::memset(buffer, 0, size);
    if (clusterId < 1 || clusterId > kMaxCluster) return kBadIndex;
    if (!TabExists(kClusterTable)) return kTableNotPresent;
    const cCtiClusRecord* cluster = Cluster(clusterId);
    if (!cluster) return kClusterNotPresent;
    std::memcpy(buffer, cluster->name, FieldLength(cluster->name, 8));
    return kOk;
}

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
