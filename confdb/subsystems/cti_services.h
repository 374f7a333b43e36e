// Telephony as the store sees it: clusters and links the tables refer to,
// the fix-ups after a load and the gateway number tables.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/subsystems/store_hook.h"

// Hooks the store calls for cluster reference counting, the port clock-source check and the tests
// of whether a number, group row or routing row refers to a cluster or list.
struct CStoreCtiPorts {
    cStoreHook<CfgError(uint32_t)> CtiClusAddRef{};
    cStoreHook<CfgError(uint32_t)> CtiClusRelease{};
    cStoreHook<CfgError(uint32_t)> CtiPortCheckClockSource{};
    cStoreHook<CfgError(uint32_t*)> CtiPortPurgeOrphans{};
    cStoreHook<bool(const char*, uint32_t)> CtiNumberRefersList{};
    cStoreHook<bool(uint32_t, uint32_t)> CtiGroupRowRefersToCluster{};
    cStoreHook<bool(uint32_t, uint32_t)> CtiRoutingRowRefersToCluster{};
};

// Hooks for the call-forward owner checks, the DISA sub-services and rows, link deactivation and
// the per-protocol rebuilds and number lists run after a load.
struct CStoreCtiServices {
    cStoreHook<CfgError(uint8_t, uint32_t)> CtiCfCheckOwner{};
    cStoreHook<CfgError(uint8_t, uint32_t)> CtiCfDeleteOwnerRules{};
    cStoreHook<void()> CtiDisaPurgeSubServices{};
    cStoreHook<CfgError(const uint8_t*, uint8_t*, uint32_t)> CtiDisaUserEncodeRow{};
    cStoreHook<CfgError(const char*)> DisaCheckNumberText{};
    cStoreHook<CfgError(uint32_t)> CtiLinkDeactivate{};
    cStoreHook<bool(uint32_t, uint32_t)> CtiVrRowRefersToCluster{};
    cStoreHook<bool(uint32_t, uint32_t)> NpvLinkRowRefersToCluster{};
    cStoreHook<void()> CtiSipAssignLocPorts{};
    cStoreHook<uint32_t()> CtiSipMaxRows{};
    cStoreHook<void()> CtiVoRebuildNumberLists{};
    cStoreHook<CfgError()> CtiIaxRebuildFromUsers{};
    cStoreHook<CfgError()> CtiSipRebuildFromUsers{};
};

// The store reaches every telephony hook through these two const references.
const CStoreCtiPorts& StoreCtiPorts();
const CStoreCtiServices& StoreCtiServices();
