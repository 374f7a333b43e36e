// What the access-list table and its checks share inside the routing
// subsystem.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/tables/rows_ip_ports.h"

class CTabConfClass;

// Every port: list 0 with 0..65535.
bool IpAclAllPorts(const cPortRange& range);
// The check and list bookkeeping of one field of a stored rule before the
// new value is stored; may reset other fields of the rule.
CfgError IpAclCheckField(cIpAclRule& rule, uint16_t paramId, void* data, uint32_t length);
// One reference on every list the rule names; on a failure the references
// taken are given back and the list service's code returned.
int IpAclTakeRuleRefs(const cIpAclRule& rule);
bool IpAclRuleUsesList(const cIpAclRule& rule, uint32_t listId);
CfgError IpAclDeleteAllRulesOf(CTabConfClass& table);
