// Every parameter that a command can set has a row in the sweep tables: the
// program's own parameter tables (the resource-type table with its subtype
// tables, and the tables of the A/S/C commands) are walked and each keyword
// looked up among the rows of its owner, or among the UNREACHABLE rows.
// Owners not swept yet are named in not_yet_swept.txt; an owner there that
// the tables do sweep, or an owner that is neither, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/tree/res_type_table.h"
#include "confdb/resources/resource_types.h"
#include "diag/alert_service.h"
#include "diag/trace_settings.h"
#include "diag/trfa_service.h"
#include "e2e/sweep/sweep_table.h"
#include "ip/routing/ipsh.h"
#include "ip/routing/nat_alias.h"
#include "ip/routing/ospf_links.h"
#include "ip/routing/rip_settings.h"
#include "ip/routing/vrrp_routers.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "services/ldap/ldap_tables.h"
#include "users/user_param_tables.h"

// These parameter tables come from the program's sources and are declared here so that the test
// can name them.
extern const CliParamDesc CliCtipPrefParamTable[];
extern const CliParamDesc CliGeneralParamTable[];
extern const CliParamDesc CliCtiClusParamTable[];
extern const CliParamDesc CliCtiPortE1IsdnParamTable[];
extern const CliParamDesc CliCtiPortBriParamTable[];
extern const CliParamDesc CliCtiPortPotsParamTable[];
extern const CliParamDesc CliCtiPortVpotsParamTable[];
extern const CliParamDesc CliCtiPortCellParamTable[];
extern const CliParamDesc CliNpvlParamTable[];
extern const CliParamDesc CliUsbServerParamTable[];

namespace {

// An owner carries the name the sweep rows give it ("RES:" or "TAB:" and a label) and the rows of
// its parameter table.
struct Owner {
    std::string name;
    const CliParamDesc* params;
};

// Only ASCII letters change; every other byte stays as it is.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<Owner> ProgramOwners()
{
    std::vector<Owner> owners;
    // A resource type without a parameter table has nothing to sweep and becomes no owner.
    for (const CliResTypeRow& row : CliResTypeTable) {
        std::string name = std::string("RES:") + ResTypeName(row.type);
        if (row.params)
            owners.push_back({name, row.params});
    }
    // Subtype owners join the type's name and the subtype's, as "RES:Ip/" followed by the name
    // ResSubtypeName gives.
    for (const CliSubtypeRow& s : CliIpSubtypeTable)
        owners.push_back({std::string("RES:Ip/") + ResSubtypeName(721, s.code), s.params});
    for (const CliSubtypeRow& s : CliPvSubtypeTable)
        owners.push_back({std::string("RES:Pv/") + ResSubtypeName(689, s.code), s.params});
    for (const CliSubtypeRow& s : CliX25SubtypeTable)
        owners.push_back({std::string("RES:X25/") + ResSubtypeName(577, s.code), s.params});
    // "TAB:DHCP LAN" names two tables. Each becomes an owner of its own, so the keywords of both
    // are looked up among the same rows, and either table's keyword may be covered by that owner's
    // rows.
    const Owner tables[] = {
        {"TAB:GENERAL", CliGeneralParamTable},
        {"TAB:USER", CliUserParams},
        {"TAB:PREF USER", CliUserPrefParams},
        {"TAB:PREF CTIP", CliCtipPrefParamTable},
        {"TAB:GROUP", CliGroupParamTable},
        {"TAB:CTIR", CliCtiRoutingParamTable},
        {"TAB:CTIP E1/ISDN", CliCtiPortE1IsdnParamTable},
        {"TAB:CTIP BRI", CliCtiPortBriParamTable},
        {"TAB:CTIP POTS", CliCtiPortPotsParamTable},
        {"TAB:CTIP VPOTS", CliCtiPortVpotsParamTable},
        {"TAB:CTIP CELL", CliCtiPortCellParamTable},
        {"TAB:CLUS", CliCtiClusParamTable},
        {"TAB:NPVL", CliNpvlParamTable},
        {"TAB:USB SERVER", CliUsbServerParamTable},
        {"TAB:CTIL", CliCtiLinkParamTable},
        {"TAB:CTIG", CliCtiGroupParamTable},
        {"TAB:CTILG", CliCtiLinkGroupParamTable},
        {"TAB:CTIVR", CliVrRuleParamTable},
        {"TAB:CF", CliCfRuleParamTable},
        {"TAB:LCSG", CliLcsGroupParamTable},
        {"TAB:DISA SERVICE", CliDisaServiceParamTable},
        {"TAB:DISA USER", CliDisaUserParamTable},
        {"TAB:IAX NUMBERS", CliIaxNumberParamTable},
        {"TAB:SIP NUMBERS", CliSipNumberParamTable},
        {"TAB:VO NUMBERS", CliVoNumberParamTable},
        {"TAB:VO USER", CliVoUserParamTable},
        {"TAB:SMS IN", CliSmsInRouteParamTable},
        {"TAB:SMS OUT", CliSmsOutRouteParamTable},
        {"TAB:DEV", CliDevParamTable},
        {"TAB:R", CliSvcRoutingParamTable},
        {"TAB:PVC", CliPvcParamTable},
        {"TAB:IPRS", CliIpRsParamTable},
        {"TAB:IPSR", CliIpSrParamTable},
        {"TAB:IPACL", CliIpAclParamTable},
        {"TAB:IPBAN", CliIpBanServiceParamTable},
        {"TAB:IPSH RULE", CliIpShRuleParamTable},
        {"TAB:IPLB", CliIplbParamTable},
        {"TAB:IPFLOW FILTER", CliIpFlowFilterParamTable},
        {"TAB:OSPF AREA", CliOspfAreaParamTable},
        {"TAB:OSPF HOST", CliOspfHostParamTable},
        {"TAB:OSPF NEIGH", CliOspfNeighParamTable},
        {"TAB:OSPF RANGE", CliOspfRangeParamTable},
        {"TAB:OSPF VL", CliOspfVlParamTable},
        {"TAB:DHCP HOST", CliDhcpHostParamTable},
        {"TAB:DHCP LAN", CliDhcpSubnetParamTable},
        {"TAB:DHCP PROF", CliDhcpProfileParamTable},
        {"TAB:DNS SERVER", CliDnsServerSetRows},
        {"TAB:DNS SERVER ADD", CliDnsServerAddRows},
        {"TAB:DNS RESOLVER DOMAIN", CliDnsDomainSetRows},
        {"TAB:DNS RESOLVER DOMAIN ADD", CliDnsDomainAddRows},
        {"TAB:DNS RESOLVER REVERSE", CliDnsReverseSetRows},
        {"TAB:DNS RESOLVER REVERSE ADD", CliDnsReverseAddRows},
        {"TAB:IPSEC POLICY", CliIpsecPolicyParamTable},
        {"TAB:IPSEC SA", CliIpsecSaParamTable},
        {"TAB:IKE CLI", CliIkeClientParamTable},
        {"TAB:IKE HOST", CliIkeHostParamTable},
        {"TAB:IKE PSK", CliIkePskParamTable},
        {"TAB:PATH", CliVpathRootParamTable},
        {"TAB:FTP RIGHTS", CliFtpRightsParamTable},
        {"TAB:HTTP RIGHTS", CliHttpRightsParamTable},
        {"TAB:CRKEY", CliCrKeyParamTable},
        {"TAB:ALARM RULE", CliAlarmRuleParamTable},
        // Tables kept by the command files of their subsystems.
        {"TAB:ALERT", CliAlertParamTable},
        {"TAB:ALERT DFT", CliAlertDefaultParamTable},
        {"TAB:LDAP ACCOUNT", CliLdapAccountParamTable},
        {"TAB:LDAP REFERRAL", CliLdapReferralParamTable},
        {"TAB:LDAP RIGHTS", CliLdapRightsParamTable},
        {"TAB:NAT", CliNatAliasParamTable},
        {"TAB:VRRP", CliVrrpRouterParamTable},
        {"TAB:IPSH FLOW", CliIpShFlowParamTable},
        {"TAB:OSPF EXTERNAL", CliOspfExternalAddRows},
        {"TAB:RIP EXTERNAL", CliRipExternalAddRows},
        {"TAB:DHCP LAN", CliDhcpPoolParamTable},  // the pools, set by the DHCP LAN commands
        {"TAB:TRACE PARAM", CliTrcParamSetTable},
        {"TAB:TRFA CTI TRAP", CliTrfaCtiTrapParamTable},
        {"TAB:TRFA IP TRAP", CliTrfaIpTrapParamTable},
    };
    for (const Owner& t : tables)
        owners.push_back(t);
    return owners;
}

// The keywords a user sets: every row but the separators.
std::vector<std::string> Keywords(const CliParamDesc* rows)
{
    std::vector<std::string> words;
    // The walk stops at a row with a null keyword, and a null table gives no keywords at all.
    for (const CliParamDesc* r = rows; r && r->keyword; ++r) {
        if (CliIsParamSeparator(*r))
            continue;
        // Only keywords ending in ':' count; an empty keyword or one without the colon is skipped.
        if (r->keyword[0] == 0 || r->keyword[std::strlen(r->keyword) - 1] != ':')
            continue;
        // Duplicates are dropped after upper-casing, so keywords that differ only in case count
        // once.
        std::string w = Upper(r->keyword);
        if (std::find(words.begin(), words.end(), w) == words.end())
            words.push_back(w);
    }
    return words;
}

std::set<std::string> NotYetSwept()
{
    std::set<std::string> owners;
    // A missing file reads as an empty set, so every owner must then be swept.
    std::ifstream in(std::string(ZVK_SWEEP_DIR) + "/not_yet_swept.txt");
    for (std::string line; std::getline(in, line);) {
        // A CRLF line end is allowed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank and '#' lines are skipped; other lines are taken whole, so trailing blanks make a
        // different name.
        if (!line.empty() && line[0] != '#')
            owners.insert(line);
    }
    return owners;
}

// With ZVK_SWEEP_LIST set, lists every owner with its keywords (a help to
// writing rows).
TEST(ParameterSweepCoverage, ListsOwnersOnRequest)
{
    // Any value of the variable, even an empty one, turns the listing on.
    if (!std::getenv("ZVK_SWEEP_LIST"))
        GTEST_SKIP() << "listed on request: set ZVK_SWEEP_LIST to list the owners";
    for (const Owner& o : ProgramOwners()) {
        // Each output line gives the owner, the count of its keywords and the keywords themselves.
        std::cout << o.name << "\t" << Keywords(o.params).size() << "\t";
        for (const std::string& k : Keywords(o.params))
            std::cout << k << " ";
        std::cout << "\n";
    }
}

TEST(ParameterSweepCoverage, TablesReadCleanly)
{
    const SweepTables& t = SweepTablesLoaded(ZVK_SWEEP_DIR);
    // Each problem the table reader reports is its own failure, and the test goes on.
    for (const std::string& e : t.errors)
        ADD_FAILURE() << e;
}

TEST(ParameterSweepCoverage, EveryParameterHasARow)
{
    const SweepTables& t = SweepTablesLoaded(ZVK_SWEEP_DIR);
    std::set<std::string> pending = NotYetSwept();
    std::set<std::string> swept;
    std::set<std::pair<std::string, std::string>> rows;
    // Rows are matched by owner and upper-cased keyword, the form Keywords gives; swept holds
    // every owner with at least one row.
    for (const SweepRow& r : t.rows) {
        rows.insert({r.owner, Upper(r.keyword)});
        swept.insert(r.owner);
    }
    std::set<std::string> known;
    size_t covered = 0;
    // known gathers every owner name, pending or not, for the checks after the loop.
    for (const Owner& o : ProgramOwners()) {
        known.insert(o.name);
        // A pending owner must have no rows at all, and its keywords are not checked.
        if (pending.count(o.name)) {
            EXPECT_FALSE(swept.count(o.name)) << o.name << " is swept: take it off not_yet_swept.txt";
            continue;
        }
        // An owner that is neither swept nor pending fails once, not once for each keyword.
        EXPECT_TRUE(swept.count(o.name)) << o.name << " has no sweep rows and is not in not_yet_swept.txt";
        if (!swept.count(o.name))
            continue;
        // Each keyword is taken by value, so the rewrites below leave the list untouched.
        for (std::string k : Keywords(o.params)) {
            // "TI1:..TI5:" stands for its keywords; the first one's row covers it.
            if (k.find("..") != std::string::npos) {
                // "TI1:..TI5:" becomes "TI1:", and a range written "AB1..AB5:" becomes "AB1:"
                // through the added colon.
                k = k.substr(0, k.find(".."));
                if (k.back() != ':')
                    k += ':';
            }
            // "DIAL-xx:" stands for DIAL-T1: .. DIAL-S3:; any of them covers it.
            bool found = rows.count({o.name, k}) > 0;
            // Upper-cased, "DIAL-xx:" is "DIAL-XX:". Its stem "DIAL-" matches any row word three
            // characters longer that starts with the stem, such as "DIAL-T1:", and the colon is
            // not checked.
            if (k.size() > 3 && k.compare(k.size() - 3, 3, "XX:") == 0) {
                const std::string stem = k.substr(0, k.size() - 3);
                for (const auto& [owner, word] : rows)
                    found = found || (owner == o.name && word.compare(0, stem.size(), stem) == 0 &&
                                      word.size() == stem.size() + 3);
            }
            // "MPx:" stands for the numbered MP1: .. MP6:; any of them covers it.
            if (!found && k.size() > 2 && k.compare(k.size() - 2, 2, "X:") == 0) {
                const std::string stem = k.substr(0, k.size() - 2);
                for (const auto& [owner, word] : rows)
                    found = found || (owner == o.name && word.size() == stem.size() + 2 &&
                                      word.compare(0, stem.size(), stem) == 0 && word[stem.size()] >= '0' &&
                                      word[stem.size()] <= '9' && word.back() == ':');
            }
            EXPECT_TRUE(found) << o.name << " " << k << " has no sweep row (nor an UNREACHABLE row)";
            // covered counts the keywords found across all swept owners and is printed at the end.
            covered += found ? 1 : 0;
        }
    }
    // Both checks run after the walk, once known holds every owner name.
    for (const std::string& p : pending)
        EXPECT_TRUE(known.count(p)) << p << " in not_yet_swept.txt is no parameter table of the program";
    // A row whose owner matches no table is reported with its file and line.
    for (const SweepRow& r : t.rows)
        EXPECT_TRUE(known.count(r.owner)) << r.file << ":" << r.line << " owner " << r.owner << " is unknown";
    std::cout << "swept parameters: " << covered << "\n";
}

}  // namespace
