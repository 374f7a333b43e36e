// Table rows whose texts fill their fields without a NUL, as a file may hold
// them: a configuration with rows in many tables (made by the commands of the
// end-to-end cases) has every text field of every row filled to its end; it
// is saved, loaded as at start-up and reloaded, and displayed and validated
// each time. Under the address sanitizer a read past a field ends the test.
#include <fstream>
#include <string>
#include <vector>

#include "../../cli/session_driver.h"
#include "../../convert/store_fixture.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/tab_manager.h"
#include "confdb/tab_conf_block.h"

namespace {

constexpr uint8_t kSuper = 4;

// Cases whose commands add rows to the tables that hold texts.
constexpr const char* kCases[] = {
    "user_commands",      "list_commands",        "dns_tables",          "dhcp_tables",
    "cti_clusters",       "disa_services_users",  "crypt_keys",          "ftp_paths_rights",
    "http_paths_rights",  "ipsec_ike_tables",     "ldap_rights_accounts", "sms_routes_and_groups",
    "cti_routing_groups", "alarm_rules",          "alert_table",         "gateway_number_commands",
    "ctivo_number_commands", "x25_routing_and_scripts", "ip_routes_and_monitor", "ipacl_rules",
    "nat_settings_and_aliases", "cti_links",      "npv_links_lcs_groups", "ospf_rip_tables",
};

std::vector<std::string> CaseLines(const char* name) {
    std::vector<std::string> lines;
    std::ifstream in(std::string(ZVK_E2E_CASES) + "/" + name + "/in/CMD.TXT");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool StartsWith(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

bool Printable(uint8_t c) { return c >= 0x20 && c < 0x7F; }

// Fills every field that holds a terminated text (printable, at least one
// character, a NUL before its end) with its last character up to the end.
uint32_t FillTexts() {
    uint32_t filled = 0;
    for (uint32_t id = 4097; id <= 4188; ++id) {
        CTabConfBlock* table = TabGet(id);
        if (!table) continue;
        for (uint32_t row = 0; row < table->GetCapacity(); ++row) {
            uint8_t* bytes = table->GetRow(row);
            if (!bytes) continue;
            for (uint16_t param = 1; param < 400; ++param) {
                const CConfParamDesc* desc = table->FindParam(param);
                if (!desc || desc->length < 5 || desc->offset + desc->length > table->GetRecordSize()) continue;
                uint8_t* field = bytes + desc->offset;
                uint32_t n = 0;
                while (n < desc->length && field[n] != 0 && Printable(field[n])) ++n;
                if (n == 0 || n == desc->length || field[n] != 0 || field[0] == ' ') continue;
                for (uint32_t i = n; i < desc->length; ++i) field[i] = field[n - 1];
                // No zero byte after the text either, so that a read past the
                // field runs on to the end of the row.
                for (uint32_t i = desc->offset + desc->length; i < table->GetRecordSize(); ++i)
                    if (bytes[i] == 0) bytes[i] = 1;
                ++filled;
            }
        }
    }
    return filled;
}

class HostileTexts : public FactoryStore {
protected:
    std::vector<std::string> Run(const std::vector<std::string>& lines) {
        CliDriver d(kSuper);
        std::vector<std::string> shown;
        for (const std::string& line : lines) {
            std::string text;
            for (const CliPass& p : d.RunAll(line)) text += p.output;
            for (int i = 0; i < 2000 && d.session.continuation; ++i)
                for (const CliPass& p : d.RunAll("")) text += p.output;
            shown.push_back(text);
        }
        return shown;
    }
};

TEST_F(HostileTexts, RowsWithoutTerminatorsAreSavedLoadedAndShown) {
    std::vector<std::string> adds, displays;
    for (const char* name : kCases) {
        const std::vector<std::string> lines = CaseLines(name);
        ASSERT_FALSE(lines.empty()) << "no commands of " << name;
        for (const std::string& line : lines) {
            if (StartsWith(line, "A ") || StartsWith(line, "S ")) adds.push_back(line);
            if (StartsWith(line, "D ")) displays.push_back(line);
        }
    }
    ASSERT_NO_FATAL_FAILURE(Run({"A DEV:QPRI-1", "A DEV:BRI4-1", "A DEV:POTS-1"}));
    Run(adds);
    const uint32_t filled = FillTexts();
    EXPECT_GT(filled, 40u);
    Run(displays);
    Run({"VALIDATE"});

    // Written by the engine alone: a filled cluster text no longer matches
    // the items of the cluster numbers' list, which the load then drops, so
    // the save's judge would refuse the file.
    const std::string path = Path("HOSTILE.CFG");
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    const CfgError loaded = CfgLoad(path.c_str());
    EXPECT_EQ(loaded, CFG_SUCCESS) << CfgGetMissingBlock() << " " << CfgGetLastFileError();
    if (loaded == CFG_SUCCESS) {
        Run(displays);
        Run({"VALIDATE"});
        ASSERT_EQ(CfgSave(Path("AGAIN.CFG").c_str(), kCfgSaveConf, false), 0);
        EXPECT_EQ(CfgLoadChecked(path.c_str()), CFG_SUCCESS);
        Run(displays);
    }
}

}  // namespace
