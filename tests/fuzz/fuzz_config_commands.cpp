// Fuzz target: the input is a configuration file, loaded as at start-up; the
// commands then run over it in a session, as typed. First the reads: every
// command of the keyword tree that a USER login may run (the displays and
// finds) and the reads of the verbs kept for ADMIN (LIST REFERENCES ...),
// without arguments and with the names the file holds (resources, devices,
// lists, users, groups, list items, list types: "D P RES:Eth-1", "D
// LIST:name", "F LISTE:name 0212 IN"). Then a few changes: commands of the
// verbs A, C, S, X and LIST, with the file's names and the "KEY:value"
// tokens of the displays ("S P RES:Http-1 MAXSES:4"), every question they
// ask answered Y. Last SAVE CONF: a file it writes must load as at start-up
// and (on a share of the inputs, picked by their bytes) as CONF RELOAD loads
// it, else it is a finding; a save that the validation refuses writes
// nothing and is none. The commands come from the tables, so a command
// added to them is fuzzed as it is. The inputs and the mutator are those
// of the configuration file target.
//
// Cost, about 450 reads and kChanges changes an input: every read without
// arguments; a keyword ending in ':' with each name of its kind (at most
// kMaxNamesOfKind), a list's name also followed by the item and item type
// its finds take (a rule list's a number and IN: "F LISTE:r1 123 IN"
// searches the lists its rule names); the displays of a resource with each
// resource whose port runs over another port (the walks down the lower
// ports); every other read with one name picked by the input's bytes; on
// one input in kCostlyShare VALIDATE or D TREE; SAVE CONF (which validates
// the whole configuration) and the load of what it wrote. A command whose
// output does not end within kMaxPasses passes or kMaxOutput bytes is a
// finding: that is what finds the walks that do not end. libFuzzer's
// timeout in seconds is a last resort for a loop inside one pass (make
// fuzz sets it well above what the slowest inputs take under the
// sanitizers on a busy machine).
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <map>
#include <set>
#include <string>
#include <vector>


#include "cli/session.h"
#include "cli/tree/node.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_lists.h"
#include "convert/validator.h"
#include "exe/config/con_state.h"
#include "fuzz/fuzz_support.h"
#include "hardware/hw_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

// A command's continuation passes and output; past either it does not end.
constexpr uint32_t kMaxPasses = 100000;
constexpr uint64_t kMaxOutput = 64u << 20;
// Names of each kind taken from the file, and list items.
constexpr size_t kMaxNamesOfKind = 16;
constexpr uint32_t kMaxItemRows = 64;
// The lower port of a port record's head.
constexpr uint16_t kPortLowerParam = 4;

// The commands that validate the whole configuration first; the first two
// run on one input in kCostlyShare, SAVE CONF ends every input.
const char* const kCostly[] = {"VALIDATE", "D TREE", "SAVE CONF"};
constexpr uint32_t kCostlyShare = 4;
// The verbs whose commands change the configuration, and the changes an
// input makes; half of them are commands that name an object (a keyword
// ending in ':').
const char* const kChangeVerbs[] = {"A", "C", "S", "X", "LIST"};
constexpr uint32_t kChanges = 12;
// "KEY:value" tokens kept from the displays, and the bytes of a pass's
// output searched for them.
constexpr size_t kMaxTokens = 256;
constexpr uint32_t kMaxTokenScan = 16384;
constexpr size_t kMaxTokenSize = 64;
// A load costs as much as the commands of an input: what SAVE CONF wrote is
// also loaded as CONF RELOAD loads it on one input in kReloadShare.
constexpr uint32_t kReloadShare = 4;
// Every question is answered so; a command that asks again and again is
// left after kMaxAnswers answers, as a user would leave it.
const char* const kAnswer = "Y";
constexpr uint32_t kMaxAnswers = 100;
// The displays of one resource that show the resources below it too.
const char* const kResourceDisplays[] = {"D P", "D PE"};
// What a rule list's finds take after its name: a number, searched in the
// lists its rule names, and a number type.
const char* const kRuleFind = " 123 IN";
// The reads among the rows of the verbs reserved to ADMIN.
const char* const kReadsOfChangeVerbs[] = {"LIST DISPLAY", "LIST REFERENCES", "TRACE DISPLAY"};

struct Command {
    std::string words;  // "D P", "D LIST:", "F LISTE:"
    std::string key;    // for a keyword ending in ':', its name without it: "LIST"
};

bool IsCostly(const std::string& words) {
    return std::find(std::begin(kCostly), std::end(kCostly), words) != std::end(kCostly);
}

bool IsChangeVerb(const std::string& words) {
    const std::string verb = words.substr(0, words.find(' '));
    return std::find(std::begin(kChangeVerbs), std::end(kChangeVerbs), verb) != std::end(kChangeVerbs);
}

// The commands of the tree: the reads and the changes.
struct CommandSet {
    std::vector<Command> reads;
    std::vector<Command> changes;
    std::vector<const Command*> namingChanges;  // those ending in ':'
};

// The commands of a table and the tables below it. The reads: what a USER
// login may run (every row on the way allows it), the displays and finds,
// which change nothing. The changes: what the verbs of kChangeVerbs run for
// ADMIN or SUPER. The root's own commands (leaving, logging in and out, the
// listings, the filter), the help pages and the listings of a table ("D ?")
// read nothing of the configuration and are left out. The rows of the
// verbs reserved to ADMIN carry every level too, so what reads there is
// named in kReadsOfChangeVerbs. A table met again under the same verb is
// walked once.
void Walk(const CliNode* table, const std::string& prefix, uint8_t mask,
          std::set<std::pair<const CliNode*, std::string>>& seen, CommandSet& out) {
    if (!seen.insert({table, prefix.substr(0, prefix.find(' '))}).second) return;
    for (const CliNode* row = table; row->keyword; ++row) {
        // A second name of a row (CLI_ALIAS) runs what the row runs.
        if (!row->handler || row->mask == CLI_ALIAS || table == CliTableHelp) continue;
        if (row->handler == &CCliSession::ListCommands || row->handler == &CCliSession::ListAllCommands) continue;
        const std::string words = prefix.empty() ? row->keyword : prefix + " " + row->keyword;
        const uint8_t allowed = mask & row->mask;
        if (row->sub) Walk(row->sub, words, allowed, seen, out);
        if (row->handler == &CCliSession::Dispatch || table == CliRootTable || IsCostly(words)) continue;
        const bool read = std::find(std::begin(kReadsOfChangeVerbs), std::end(kReadsOfChangeVerbs), words) !=
                          std::end(kReadsOfChangeVerbs);
        Command c{words, {}};
        const size_t n = std::strlen(row->keyword);
        if (n > 1 && row->keyword[n - 1] == ':') c.key.assign(row->keyword, n - 1);
        if ((allowed & CLI_USER) || read)
            out.reads.push_back(std::move(c));
        else if ((allowed & CLI_CHANGE) && IsChangeVerb(words))
            out.changes.push_back(std::move(c));
    }
}

const CommandSet& Commands() {
    static const CommandSet commands = [] {
        CommandSet all;
        std::set<std::pair<const CliNode*, std::string>> seen;
        Walk(CliRootTable, "", CLI_ALL, seen, all);
        for (const char* read : kReadsOfChangeVerbs)
            if (std::none_of(all.reads.begin(), all.reads.end(), [&](const Command& c) { return c.words == read; }))
                zvkfuzz::Finding("a read of a change verb is not in the tables", 0);
        for (const Command& c : all.changes)
            if (!c.key.empty()) all.namingChanges.push_back(&c);
        if (all.changes.empty() || all.namingChanges.empty()) zvkfuzz::Finding("no changing command in the tables", 0);
        if (std::getenv("ZVK_FUZZ_TRACE")) {
            for (const Command& c : all.reads) std::fprintf(stderr, "read: %s\n", c.words.c_str());
            for (const Command& c : all.changes) std::fprintf(stderr, "change: %s\n", c.words.c_str());
        }
        return all;
    }();
    return commands;
}

// A name of the loaded configuration: the key it goes with ("RES", "LIST"
// ...) and its value; a list has the text of one of its items and its
// item type, which the finds take after the name, and what its finds take
// whole (" 0212 IN").
struct Name {
    std::string key;
    std::string value;
    std::string item;
    std::string type;
    std::string find;
};

void AddName(std::vector<Name>& names, const char* key, const char* value) {
    if (value && value[0]) names.push_back({key, value, {}, {}, {}});
}

std::vector<Name> NamesOfFile() {
    std::vector<Name> names;
    char text[512];
    const CResourceList* resources = ResList();
    for (uint32_t slot = 0, taken = 0; resources && slot < resources->capacity && taken < 4 * kMaxNamesOfKind; ++slot) {
        if (ResSlotNameToBuffer(slot, text, sizeof text) && text[0]) {
            AddName(names, "RES", text);
            ++taken;
        }
    }
    for (uint32_t slot = 0, taken = 0; slot < kHwSlotCount && taken < kMaxNamesOfKind; ++slot) {
        if (!HwSlotUsed(slot)) continue;
        if (HwFormatName(HwGetType(slot), HwGetNumber(slot), text, sizeof text)) {
            AddName(names, "DEV", text);
            ++taken;
        }
    }
    // The lists by id, then their items straight from the item rows: the
    // lists' own chains may be what is wrong with the file.
    std::vector<size_t> listAt(kListMaxId + 1, SIZE_MAX);
    std::vector<uint8_t> listTypes(kListMaxId + 1, 0);
    for (uint32_t id = 1, taken = 0; id <= kListMaxId && taken < kMaxNamesOfKind; ++id) {
        if (!TabRowExists(kListTableId, id) || ListGetName(id, text, sizeof text) != 0 || !text[0]) continue;
        ++taken;
        listAt[id] = names.size();
        AddName(names, "LIST", text);
        if (ListGetItemType(id, &listTypes[id]) == 0) {
            names.back().type = ListTypeShortName(listTypes[id]);
            if (listTypes[id] == kListItemRU || listTypes[id] == kListItemMR) names.back().find = kRuleFind;
            AddName(names, "TYPE", ListTypeShortName(listTypes[id]));
        }
    }
    for (uint32_t row = 1, taken = 0; row <= kMaxItemRows && taken < kMaxNamesOfKind; ++row) {
        cListItemRow item{};
        if (!TabRowExists(kListItemTableId, row) ||
            TabGetRecord(kListItemTableId, row, &item, sizeof item) != CFG_SUCCESS || item.listId == 0)
            continue;
        if (item.ToText(listTypes[item.listId], text, sizeof text, false, false, false) != 0 || !text[0] ||
            std::strchr(text, ' '))
            continue;
        AddName(names, "ITEM", text);
        ++taken;
        if (listAt[item.listId] == SIZE_MAX || !names[listAt[item.listId]].item.empty()) continue;
        Name& list = names[listAt[item.listId]];
        list.item = text;
        if (list.find.empty()) list.find = " " + list.item + " " + list.type;
    }
    for (uint32_t row = 0; row < kMaxNamesOfKind && UserNameByIndex(row, text) == 0; ++row)
        AddName(names, "USER", text);
    for (uint32_t row = 0, taken = 0; row < 4 * kMaxNamesOfKind && taken < kMaxNamesOfKind; ++row) {
        if (GroupGetNameByRow(row, text, sizeof text) == CFG_SUCCESS) {
            AddName(names, "GROUP", text);
            ++taken;
        }
    }
    return names;
}

// The resources whose port runs over another port, each once: the displays
// of a resource walk down from them.
std::vector<std::string> ResourcesOverPorts() {
    std::vector<std::string> over;
    char text[kResNameSize + 8];
    for (uint16_t port = 0; port < kPortSlotCount && over.size() < 4 * kMaxNamesOfKind; ++port) {
        uint16_t lower = kPortNone;
        uint32_t length = sizeof lower;
        if (PortGetParam(port, kPortLowerParam, &lower, &length) != CFG_SUCCESS || lower == kPortNone) continue;
        if (ResPortOwnerToBuffer(port, text, sizeof text) && text[0] &&
            std::find(over.begin(), over.end(), text) == over.end())
            over.push_back(text);
    }
    return over;
}

// The resources whose port another resource names too (an Ip's row of the
// IP port table, another resource's port block): removing one of them
// meets what the other still names.
std::vector<std::string> ResourcesSharingPorts() {
    std::map<std::pair<bool, uint16_t>, std::vector<std::string>> byPort;
    char text[kResNameSize + 8];
    const CResourceList* resources = ResList();
    for (uint32_t slot = 0; resources && slot < resources->capacity; ++slot) {
        uint16_t type = 0, number = 0, port = kPortNone;
        if (ResGetAt(slot, &type, &number) != CFG_SUCCESS || ResGetPortIndex(type, number, &port) != CFG_SUCCESS ||
            port == kPortNone || !ResSlotNameToBuffer(slot, text, sizeof text) || !text[0])
            continue;
        byPort[{type == kResIp, port}].push_back(text);
    }
    std::vector<std::string> sharing;
    for (const auto& [port, names] : byPort)
        if (names.size() > 1) sharing.insert(sharing.end(), names.begin(), names.end());
    if (sharing.size() > 4 * kMaxNamesOfKind) sharing.resize(4 * kMaxNamesOfKind);
    return sharing;
}

// Numbers that the commands with an identifier take (CTIP:, CRKEY:, ID: ...).
const char* const kNumbers[] = {"1", "2", "0", "65535", "*", "A"};

class Runner {
public:
    Runner(uint32_t seed, uint8_t level) : m_session(0, nullptr), m_rng(seed), m_buffer(CLI_INPUT_SIZE) {
        m_session.Reset();
        m_session.SetLevelLogin(0, level, 240, 0);
    }

    // Runs a line and its passes as the command loop does, a question (a
    // request for a typed line) answered with kAnswer; keeps the "KEY:value"
    // tokens of the output, in the pool and in the tokens given.
    void Run(const std::string& line, std::vector<std::string>* tokens = nullptr) {
        static const bool trace = std::getenv("ZVK_FUZZ_TRACE") != nullptr;
        const auto start = std::chrono::steady_clock::now();
        uint32_t length = static_cast<uint32_t>(std::min<size_t>(line.size(), CLI_INPUT_SIZE - 1));
        std::memcpy(m_buffer.data(), line.data(), length);
        m_buffer[length] = '\0';
        CliResult r = m_session.ExecuteLine(m_buffer.data(), &length, CLI_INPUT_SIZE, nullptr, 0);
        uint64_t output = length;
        m_text.assign(m_buffer.data(), std::min<size_t>(length, m_buffer.size()));
        uint32_t answers = 0;
        Harvest(length, tokens);
        // As the command loop goes on: after more output and after a pass
        // that asks to be called again at once; after a question, with the
        // answer typed.
        for (uint32_t pass = 0;; ++pass) {
            const bool asks = r == CLI_RESULT_REQUEST && m_session.continuation && answers < kMaxAnswers &&
                              (m_session.IsAnswerHandler() || m_session.request == CLI_REQ_TEXT_ENTRY);
            if (!asks && r != CLI_RESULT_MORE_OUTPUT && r != CLI_RESULT_WAIT_ANSWER) break;
            if (pass >= kMaxPasses || output >= kMaxOutput) {
                std::fprintf(stderr, "command: %s\n", line.c_str());
                zvkfuzz::Finding("a command's output does not end", static_cast<int>(pass));
            }
            length = 0;
            m_buffer[0] = '\0';
            if (asks) {
                length = static_cast<uint32_t>(std::strlen(kAnswer));
                std::memcpy(m_buffer.data(), kAnswer, length + 1);
                ++answers;
            }
            if (m_session.request != CLI_REQ_TEXT_ENTRY) m_session.request = CLI_REQ_NONE;
            r = m_session.ExecuteLine(m_buffer.data(), &length, CLI_INPUT_SIZE, nullptr, 0);
            output += length;
            m_text.assign(m_buffer.data(), std::min<size_t>(length, m_buffer.size()));
            Harvest(length, tokens);
        }
        if (trace)
            std::fprintf(stderr, "run: %s: result %d, %llu bytes, %u answers, %lld us\n", line.c_str(), r,
                         static_cast<unsigned long long>(output), answers,
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::steady_clock::now() - start).count()));
        // What a command left waiting is dropped before the next one.
        m_session.state.Reset();
        m_session.continuation = nullptr;
        m_session.request = CLI_REQ_NONE;
        if (ChkIsRunning()) ChkValidateAbort();
    }

    uint32_t Pick(size_t n) { return n ? static_cast<uint32_t>(m_rng() % n) : 0; }

    // What the last command's last pass printed.
    const std::string& LastOutput() const { return m_text; }

    // The names for a keyword ending in ':': those of its kind (LISTE: and
    // USERE: take the names of LIST and USER).
    static std::vector<const Name*> NamesFor(const std::string& key, const std::vector<Name>& names) {
        std::vector<const Name*> fit;
        for (const Name& n : names)
            if (n.key == key || (key.size() > 1 && key.back() == 'E' && n.key == key.substr(0, key.size() - 1)))
                fit.push_back(&n);
        return fit;
    }

    std::string Number() { return kNumbers[Pick(std::size(kNumbers))]; }

    // A token of the file for a command that reads "KEY:value" tokens or
    // plain values: a name with its key or alone, an item, a list type or
    // a number.
    std::string AnyToken(const std::vector<Name>& names) {
        if (names.empty() || Pick(8) == 0) return Number();
        const Name& n = names[Pick(names.size())];
        if (n.key == "ITEM" || n.key == "TYPE" || Pick(3) == 0) return n.value;
        return n.key + ":" + n.value;
    }

    // A value of the kind, else any token.
    std::string Of(const char* key, const std::vector<Name>& names) {
        const auto fit = NamesFor(key, names);
        return fit.empty() || Pick(4) == 0 ? AnyToken(names) : fit[Pick(fit.size())]->value;
    }

    // What may follow a name: none, one or two tokens; mostly an item and
    // an item type, the name's own when it is a list ("F LISTE:nums 0212
    // IN"), else any token.
    std::string Tail(const Name* name, const std::vector<Name>& names) {
        std::string tail;
        const uint32_t more = Pick(3);
        if (more > 0) tail += " " + (name && !name->item.empty() && Pick(2) ? name->item : Of("ITEM", names));
        if (more > 1) tail += " " + (name && !name->type.empty() && Pick(2) ? name->type : Of("TYPE", names));
        return tail;
    }

    // A "KEY:value" token of the displays: mostly of those given (the
    // display of the object changed), else of the pool; at times a key with
    // the value of another token. Else a token of the file.
    std::string Value(const std::vector<std::string>& own, const std::vector<Name>& names) {
        const std::vector<std::string>& from = !own.empty() && Pick(4) ? own : m_pool;
        if (from.empty() || Pick(5) == 0) return AnyToken(names);
        const std::string& token = from[Pick(from.size())];
        if (Pick(4)) return token;
        const std::string& other = m_pool.empty() ? token : m_pool[Pick(m_pool.size())];
        return token.substr(0, token.find(':') + 1) + other.substr(other.find(':') + 1);
    }

    // A change: a command of the change verbs; half of the time one that
    // names an object of a kind the file holds (RES:, DEV:, LIST:, USER:
    // ...) with a name of its kind, often a resource whose port another
    // resource names too, at times one whose port runs over another; a
    // quarter of the time another command that takes a name or number; else
    // any, its first token a name of the file. Then none to two tokens of
    // the displays, the display of the object named first.
    void Change(const CommandSet& commands, const std::vector<Name>& names, const std::vector<std::string>& sharing,
                const std::vector<std::string>& over) {
        if (m_objectChanges.empty())
            for (const Command* c : commands.namingChanges)
                if (!NamesFor(c->key, names).empty()) m_objectChanges.push_back(c);
        const uint32_t kind = Pick(4);
        const Command& c = kind < 2 && !m_objectChanges.empty() ? *m_objectChanges[Pick(m_objectChanges.size())]
                           : kind < 3 ? *commands.namingChanges[Pick(commands.namingChanges.size())]
                                      : commands.changes[Pick(commands.changes.size())];
        const auto resource = [&]() -> std::string {
            const uint32_t k = Pick(6);
            if (k < 2 && !sharing.empty()) return sharing[Pick(sharing.size())];
            if (k == 2 && !over.empty()) return over[Pick(over.size())];
            return {};
        };
        std::string line, object;
        if (!c.key.empty()) {
            const auto fit = NamesFor(c.key, names);
            std::string name = c.key == "RES" ? resource() : std::string();
            if (name.empty()) name = !fit.empty() && Pick(8) ? fit[Pick(fit.size())]->value : Number();
            if (c.key == "RES" || c.key == "DEV") object = c.key + ":" + name;
            line = c.words + name;
        } else {
            line = c.words;
            if (Pick(4)) {
                const std::string named = resource();
                const std::string token = named.empty() ? AnyToken(names) : "RES:" + named;
                if (token.rfind("RES:", 0) == 0 || token.rfind("DEV:", 0) == 0) object = token;
                line += " " + token;
            }
        }
        std::vector<std::string> own;
        if (!object.empty()) Run("D P " + object, &own);
        // Half of the commands that name an object take nothing more.
        const uint32_t more = !c.key.empty() && Pick(2) ? 0 : Pick(3);
        for (uint32_t k = 0; k < more; ++k) line += " " + Value(own, names);
        Run(line);
    }

private:
    // Keeps the "KEY:value" tokens at the start of the last output: a key of
    // capitals, digits and '-', a value up to the next blank.
    void Harvest(uint32_t length, std::vector<std::string>* tokens) {
        if (m_pool.size() >= kMaxTokens && !tokens) return;
        const char* text = m_buffer.data();
        const uint32_t end = std::min(length, kMaxTokenScan);
        for (uint32_t at = 0; at < end; ++at) {
            if (at > 0 && !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
            uint32_t colon = at;
            while (colon < end && (std::isupper(static_cast<unsigned char>(text[colon])) ||
                                   std::isdigit(static_cast<unsigned char>(text[colon])) || text[colon] == '-'))
                ++colon;
            if (colon == at || colon >= end || text[colon] != ':' ||
                !std::isupper(static_cast<unsigned char>(text[at])))
                continue;
            uint32_t stop = colon + 1;
            while (stop < end && text[stop] && !std::isspace(static_cast<unsigned char>(text[stop]))) ++stop;
            if (stop == colon + 1 || stop - at > kMaxTokenSize) continue;
            const std::string token(text + at, stop - at);
            if (tokens && tokens->size() < kMaxTokens) tokens->push_back(token);
            if (m_pool.size() < kMaxTokens && m_seen.insert(token).second) m_pool.push_back(token);
            at = stop;
        }
    }

    CCliSession m_session;
    std::mt19937 m_rng;
    std::vector<char> m_buffer;
    std::string m_text;
    std::vector<std::string> m_pool;
    std::set<std::string> m_seen;
    std::vector<const Command*> m_objectChanges;
};

// A hash of the input's bytes: the level, the names and arguments and the
// costly command of the input.
uint32_t Seed(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

bool ReadFile(const std::string& path, zvkfuzz::Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// What SAVE CONF wrote must load as at start-up and, on the inputs picked
// for it, as CONF RELOAD loads it over the configuration in use; CONF
// RELOAD's refusal counts only where it takes the input itself.
void CheckSaved(const std::string& path, const uint8_t* data, size_t size, bool reload) {
    using namespace zvkfuzz;
    CfgTerm();
    CfgInit();
    if (CfgLoad(path.c_str()) != CFG_SUCCESS)
        Finding("a file that SAVE CONF wrote does not load", CfgGetLastFileError());
    if (!reload || CfgLoadChecked(path.c_str()) != kCfgReloadFailed) return;
    const int refused = CfgGetLastFileError();
    const std::string input = ScratchDir() + "/INPUT.CFG";
    if (!WriteFile(input, data, size)) Finding("cannot write the input file", 0);
    if (CfgLoadChecked(input.c_str()) != kCfgReloadFailed)
        Finding("CONF RELOAD refuses a file that SAVE CONF wrote", refused);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zvkfuzz;
    PlugSubsystems();
    // SAVE CONF writes the file of the session, in the scratch folder.
    EnterScratchDir();
    const CommandSet& commands = Commands();
    const std::string path = ScratchDir() + "/DAVODIR.CFG";
    ConCopyText(ConCfgFileName, sizeof ConCfgFileName, path.c_str());
    if (!WriteFile(path, data, size)) Finding("cannot write the input file", 0);

    CfgTerm();
    CfgInit();
    if (CfgLoad(path.c_str()) == CFG_SUCCESS) {
        const uint32_t seed = Seed(data, size);
        const std::vector<Name> names = NamesOfFile();
        const std::vector<std::string> over = ResourcesOverPorts();
        const std::vector<std::string> sharing = ResourcesSharingPorts();
        // Below SUPER the displays mask their secrets.
        Runner runner(seed, seed & 1 ? CLI_SUPER : CLI_ADMIN);
        for (const Command& c : commands.reads) runner.Run(c.words);
        // A name of the file (a "KEY:value" token, or a value alone) after
        // every command that takes tokens ...
        const Name* picked[1] = {};
        for (const Name*& p : picked) p = names.empty() ? nullptr : &names[runner.Pick(names.size())];
        // ... and every name of its kind after a keyword ending in ':'.
        for (const Command& c : commands.reads) {
            if (std::find(std::begin(kResourceDisplays), std::end(kResourceDisplays), c.words) !=
                std::end(kResourceDisplays))
                for (const std::string& resource : over) runner.Run(c.words + " RES:" + resource);
            if (c.key.empty()) {
                for (const Name* p : picked) {
                    if (!p) continue;
                    const bool alone = p->key == "ITEM" || p->key == "TYPE" || runner.Pick(4) == 0;
                    const std::string token = alone ? p->value : p->key + ":" + p->value;
                    runner.Run(c.words + " " + token + runner.Tail(p, names));
                }
                continue;
            }
            const auto fit = Runner::NamesFor(c.key, names);
            for (const Name* n : fit) {
                runner.Run(c.words + n->value + runner.Tail(n, names));
                if (!n->find.empty()) runner.Run(c.words + n->value + n->find);
            }
            if (fit.empty() || runner.Pick(4) == 0) runner.Run(c.words + runner.Number() + runner.Tail(nullptr, names));
        }
        if (runner.Pick(kCostlyShare) == 0) runner.Run(kCostly[runner.Pick(2)]);
        for (uint32_t k = 0; k < kChanges; ++k) runner.Change(commands, names, sharing, over);
        // The file as it is before the save: what the save writes differs.
        Bytes before, after;
        if (!ReadFile(path, before)) Finding("cannot read the configuration file", 0);
        runner.Run(kCostly[2]);
        // The save's judge refuses a file the start-up would not load: the
        // commands reached a store that cannot be saved. Deleting the control
        // port's resource (C RES:Cp) is the user's own doing.
        const bool cpDeleted =
            CfgFileFailedBlockId() == kCpResourceType && !ResExists(kCpResourceType, kCpResourceNumber);
        if (runner.LastOutput().find("ERROR SAVING") != std::string::npos &&
            runner.LastOutput().find("' : [6] - ") != std::string::npos && !cpDeleted)
            Finding("SAVE CONF refused the file as the load would", CfgFileFailedBlockId());
        if (!ReadFile(path, after)) Finding("the configuration file is gone after SAVE CONF", 0);
        const auto start = std::chrono::steady_clock::now();
        if (after != before) CheckSaved(path, data, size, runner.Pick(kReloadShare) == 0);
        if (std::getenv("ZVK_FUZZ_TRACE"))
            std::fprintf(stderr, "save: %s, checked in %lld us\n", after != before ? "a new file" : "nothing written",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                    std::chrono::steady_clock::now() - start).count()));
    }
    if (ChkIsRunning()) ChkValidateAbort();
    CfgTerm();
    return 0;
}
