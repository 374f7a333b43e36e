// The configuration files of the end-to-end cases: the factory
// configuration (with the corrections the program makes when it creates one)
// with the changes named.
//
// Changes, applied in order:
//   no-cp          the control-port resource Cp-1 is removed
//   prompt=TEXT    the prompt identifier of Cp-1
//   mode=N         the login mode of Cp-1 (0 LEGACY, 1 USERS, 2 RADIUS, 3 USERS,RADIUS)
//   user=NAME:LEVEL[:PASSWORD]
//                  a user account with that CP-LEVEL (0 NO, 1 USER, 2 ADMIN,
//                  4 SUPER) and password, enabled
//   group=NAME     a user group
//   pwdu=TEXT      the USER, ADMIN and SUPER level passwords of Cp-1
//   pwda=TEXT
//   pwds=TEXT
//   device=NAME    a hardware device with its defaults, such as device=QPRI-2
//   camera=N:C     the camera device Rvs-N (added when missing) with its camera
//                  C reported by the device
//   dev=NAME:ID:VALUE
//                  a parameter of a hardware device, such as dev=ETH-2:5:5
//   set=RES-N:ID:VALUE
//                  a parameter of a resource's port written without its checks,
//                  as an older file may hold it; the resource is added when missing
//                  VALUE may also name a resource, such as Http-1: its port index
//   res=RES-N:SUBTYPE
//                  the resource RES-N with its defaults and that subtype
//   po=RES-N:RES-M the port field of the record of RES-N (added when missing)
//                  becomes that of RES-M (for Ip, its row of the IP port table),
//                  written through the record's field
//   ip=N:ID:VALUE  a field of the IP port row of Ip-N written without its checks;
//                  the row is made used and active first
//   trfa-trap=N:VAR:INT:DAY
//                  Trfa-1 (added when missing) with an IP trap of Ip-N whose
//                  START-DAY byte is DAY as stored, unchecked
//   test           the file is saved for test (state 3) instead of saved (state 1)
//   flip=OFFSET    after the save, the byte at OFFSET is complemented
//   release=M.N    after the save, the file is rewritten as a file of that
//                  older release (convert/old_release_file.h); release=8.11
//                  rewrites it in the current release, for add= and poke=
//   chunk1=N       with release=: the first chunk of section 1 is numbered N
//   poke=ID:OFFSET:BYTE
//                  with release=: the data byte at OFFSET of the first block
//                  record ID of the older file is set to BYTE
//   add=ID:SIZE    with release=: a record ID of SIZE zero data bytes is
//                  added at the end of section 1 of the older file (before pokes)
#include "e2e/fixture_maker.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/crypto/password_digest.h"
#include "convert/old_release_file.h"
#include "convert/validator.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/control_port.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_alarm.h"
#include "diag/trfa_service.h"
#include "hardware/hw_service.h"
#include "users/user_service.h"

namespace {

constexpr uint16_t kParamPrompt = 8;
constexpr uint16_t kParamLoginMode = 13;

struct PasswordChange {
    const char* key;
    uint16_t paramId;
};
constexpr PasswordChange kPasswords[] = {{"pwdu=", 14}, {"pwda=", 15}, {"pwds=", 16}};

bool Fail(const std::string& what)
{
    std::fprintf(stderr, "e2e_fixture: %s\n", what.c_str());
    return false;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool SetCp(uint16_t paramId, const void* data, uint32_t length, const std::string& change)
{
    uint16_t port = 0;
    if (ResGetPortIndex(kCpResourceType, 1, &port) != 0)
        return Fail("no Cp-1 for " + change);
    if (PortSetParam(port, paramId, data, &length) != 0)
        return Fail("refused: " + change);
    return true;
}

// The type and number of a resource name such as Http-1.
bool SplitResource(const std::string& name, uint16_t* type, uint16_t* number)
{
    const size_t dash = name.rfind('-');
    if (dash == std::string::npos)
        return false;
    *type = ResTypeByName(name.substr(0, dash).c_str());
    *number = static_cast<uint16_t>(std::atoi(name.c_str() + dash + 1));
    return true;
}

// The port field of a resource's record; false when it does not exist.
bool PortFieldOf(const std::string& name, uint16_t* port)
{
    uint16_t type = 0, number = 0;
    return SplitResource(name, &type, &number) && ResGetPortIndex(type, number, port) == 0;
}

// NAME:ID:VALUE of the raw changes; a VALUE that names a resource is its
// port field.
bool SplitRaw(const std::string& text, std::string* name, uint16_t* id, uint32_t* value)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    *name = text.substr(0, first);
    *id = static_cast<uint16_t>(std::strtoul(text.c_str() + first + 1, nullptr, 10));
    const std::string given = text.substr(second + 1);
    uint16_t port = 0;
    if (given.find('-') != std::string::npos) {
        if (!PortFieldOf(given, &port))
            return false;
        *value = port;
        return true;
    }
    *value = static_cast<uint32_t>(std::strtoul(given.c_str(), nullptr, 0));
    return true;
}

// The resource, added with its defaults when missing.
bool EnsureResource(uint16_t type, uint16_t number)
{
    return ResExists(type, number) ||
           (ResIsSingleInstanceType(type) ? ResAddSingle(type, 0) : ResAdd(type, number, 0)) == 0;
}

// The record of RES-N (added when missing) names the port (or row) of RES-M.
bool SetPortField(const std::string& change)
{
    const size_t colon = change.find(':');
    uint16_t type = 0, number = 0, port = 0;
    if (colon == std::string::npos || !SplitResource(change.substr(3, colon - 3), &type, &number) ||
        !PortFieldOf(change.substr(colon + 1), &port))
        return Fail("bad " + change);
    if (!EnsureResource(type, number))
        return Fail("cannot add " + change);
    uint32_t length = sizeof port;
    return ResSetParam(type, number, 3, &port, &length) == 0 || Fail("cannot set " + change);
}

bool PokeField(uint8_t* record, const CConfParamDesc* params, uint32_t count, uint16_t id, uint32_t value)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (params[i].id == id && params[i].length <= sizeof value) {
            std::memcpy(record + params[i].offset, &value, params[i].length);
            return true;
        }
    }
    return false;
}

bool SetRawPort(const std::string& change)
{
    std::string name;
    uint16_t id = 0;
    uint32_t value = 0;
    if (!SplitRaw(change.substr(4), &name, &id, &value))
        return Fail("bad " + change);
    const size_t dash = name.rfind('-');
    const uint16_t type = ResTypeByName(name.substr(0, dash).c_str());
    const uint16_t number = static_cast<uint16_t>(std::atoi(name.c_str() + dash + 1));
    if (!EnsureResource(type, number))
        return Fail("cannot add " + change);
    uint16_t port = 0;
    const CPortClassRow* row = ResGetPortIndex(type, number, &port) == 0 ? PortClassOf(PortGetType(port)) : nullptr;
    if (!row || row->recordSize == 0)
        return Fail("no port for " + change);
    std::vector<uint8_t> record(row->recordSize);
    return (PortGetRecord(port, record.data(), row->recordSize) == 0 &&
            PokeField(record.data(), row->params, row->paramCount, id, value) &&
            PortSetRecord(port, record.data(), row->recordSize) == 0) ||
           Fail("cannot set " + change);
}

bool SetRawIp(const std::string& change)
{
    std::string name;
    uint16_t id = 0;
    uint32_t value = 0;
    if (!SplitRaw(change.substr(3), &name, &id, &value))
        return Fail("bad " + change);
    const uint32_t row = static_cast<uint32_t>(std::atoi(name.c_str()));
    cIpPortRecord record{};
    if (TabGetRecord(4109, row, &record, sizeof record) != 0)
        return Fail("no row for " + change);
    record.used = 1;
    record.active = 1;
    return (PokeField(reinterpret_cast<uint8_t*>(&record), kIpPortParams, std::size(kIpPortParams), id, value) &&
            TabSetRecord(4109, row, &record, sizeof record) == 0) ||
           Fail("cannot set " + change);
}

bool SetDevice(const std::string& change)
{
    std::string name;
    uint16_t id = 0;
    uint32_t value = 0;
    uint32_t slot = 0;
    if (!SplitRaw(change.substr(4), &name, &id, &value) || HwFindByName(name.c_str(), &slot) != 0)
        return Fail("bad " + change);
    uint8_t bytes[64] = {};
    uint32_t length = sizeof bytes;
    if (HwGetParam(slot, id, bytes, &length) != 0 || length > sizeof value)
        return Fail("cannot read " + change);
    std::memcpy(bytes, &value, length);
    return HwSetParam(slot, id, bytes, &length) == 0 || Fail("refused: " + change);
}

// A change made in the store before the save.
bool ApplyToStore(const std::string& change, uint32_t* saveKind)
{
    if (change == "no-cp")
        return ResRemove(kCpResourceType, 1) == 0 || Fail("cannot remove Cp-1");
    if (change == "test") {
        *saveKind = kCfgSaveTest;
        return true;
    }
    if (StartsWith(change, "prompt=")) {
        const std::string text = change.substr(7);
        uint8_t field[17] = {};
        if (text.size() > 16)
            return Fail("prompt too long");
        field[0] = static_cast<uint8_t>(text.size());
        std::memcpy(field + 1, text.data(), text.size());
        return SetCp(kParamPrompt, field, sizeof field, change);
    }
    if (StartsWith(change, "device=")) {
        uint32_t type = 0, number = 0;
        if (HwParseName(change.c_str() + 7, &type, &number, false) != 0)
            return Fail("bad device in " + change);
        return HwCreateDevice(type, number, nullptr) == 0 || Fail("cannot create " + change);
    }
    if (StartsWith(change, "user=")) {
        const std::string userArg = change.substr(5);
        const size_t colon = userArg.find(':');
        if (colon == std::string::npos)
            return Fail("bad user in " + change);
        const std::string name = userArg.substr(0, colon);
        const size_t second = userArg.find(':', colon + 1);
        const uint8_t level = static_cast<uint8_t>(std::atoi(userArg.c_str() + colon + 1));
        const std::string password = second == std::string::npos ? "" : userArg.substr(second + 1);
        uint32_t row = 0;
        if (UserAdd(name.c_str(), &row) != 0)
            return Fail("cannot add " + change);
        uint8_t value = level;
        uint32_t length = 1;
        uint16_t id = 0;
        if (TabSetParam(4104, row, 19, &value, &length) != 0 || !UserIsEnabledByName(name.c_str(), &id) ||
            UserPrefSetPassword(id, password.c_str()) != 0)
            return Fail("cannot set " + change);
        return true;
    }
    if (StartsWith(change, "camera=")) {
        const int device = std::atoi(change.c_str() + 7);
        const size_t colon = change.find(':');
        const int camera = colon == std::string::npos ? 0 : std::atoi(change.c_str() + colon + 1);
        if (device < 1 || device > 16 || camera < 1 || camera > 5)
            return Fail("bad camera in " + change);
        if (!ResExists(749, static_cast<uint16_t>(device)) && ResAdd(749, static_cast<uint16_t>(device), 0) != 0)
            return Fail("cannot add " + change);
        const uint8_t present = 1;
        return RvsSetCameraParam(static_cast<uint32_t>(device - 1), static_cast<uint32_t>(camera - 1), 1, &present, 1) ==
                   CFG_SUCCESS ||
               Fail("cannot set " + change);
    }
    if (StartsWith(change, "dev="))
        return SetDevice(change);
    if (StartsWith(change, "set="))
        return SetRawPort(change);
    if (StartsWith(change, "ip="))
        return SetRawIp(change);
    if (StartsWith(change, "po="))
        return SetPortField(change);
    if (StartsWith(change, "res=")) {
        const size_t colon = change.find(':');
        uint16_t type = 0, number = 0;
        if (colon == std::string::npos || !SplitResource(change.substr(4, colon - 4), &type, &number))
            return Fail("bad " + change);
        const uint16_t subtype = static_cast<uint16_t>(std::atoi(change.c_str() + colon + 1));
        return ResAdd(type, number, subtype) == 0 || Fail("cannot add " + change);
    }
    if (StartsWith(change, "group=")) {
        uint32_t row = 0;
        return GroupAdd(change.c_str() + 6, &row) == CFG_SUCCESS || Fail("cannot add " + change);
    }
    if (StartsWith(change, "trfa-trap=")) {
        unsigned number = 0, var = 0, interval = 0, day = 0;
        if (std::sscanf(change.c_str() + 10, "%u:%u:%u:%u", &number, &var, &interval, &day) != 4)
            return Fail("bad " + change);
        if (!ResExists(kTrfaResType, 1) && ResAdd(kTrfaResType, 1, 0) != 0)
            return Fail("cannot add Trfa-1 for " + change);
        cTrfaIpTrap trap{};
        TrfaTrapIpInit(trap);
        trap.res.Set(721, static_cast<uint16_t>(number));
        trap.variable = static_cast<uint16_t>(var);
        trap.interval = static_cast<uint16_t>(interval);
        uint32_t position = 0;
        CTabConfBlock* table = TabGet(kTrfaIpTrapTable);
        if (TrfaTrapIpAdd(trap, &position) != 0 || !table || !table->GetRow(position))
            return Fail("cannot add " + change);
        table->GetRow(position)[offsetof(cTrfaIpTrap, startDay)] = static_cast<uint8_t>(day);
        return true;
    }
    if (StartsWith(change, "mode=")) {
        const uint8_t mode = static_cast<uint8_t>(std::atoi(change.c_str() + 5));
        return SetCp(kParamLoginMode, &mode, sizeof mode, change);
    }
    for (const PasswordChange& p : kPasswords) {
        if (!StartsWith(change, p.key))
            continue;
        cPasswordDigest digest{};
        if (digest.SetFromText(change.c_str() + std::strlen(p.key), true) != 0)
            return Fail("bad password in " + change);
        return SetCp(p.paramId, &digest, sizeof digest, change);
    }
    return StartsWith(change, "flip=") || StartsWith(change, "release=") || StartsWith(change, "chunk1=") ||
           StartsWith(change, "poke=") || StartsWith(change, "add=") || Fail("unknown change " + change);
}

// Rewrites the saved file as a file of an older release.
bool MakeOldRelease(const char* path, const std::vector<std::string>& changes)
{
    unsigned major = 0;
    unsigned minor = 0;
    oldcfg::WriteOptions options;
    struct Poke {
        unsigned id, offset, byte;
    };
    std::vector<Poke> pokes;
    std::vector<oldcfg::Record> added;
    bool wanted = false;
    for (const std::string& change : changes) {
        if (StartsWith(change, "release=")) {
            if (std::sscanf(change.c_str() + 8, "%u.%u", &major, &minor) != 2)
                return Fail("bad " + change);
            wanted = true;
        } else if (StartsWith(change, "chunk1=")) {
            options.firstChunkNumber = static_cast<uint16_t>(std::atoi(change.c_str() + 7));
        } else if (StartsWith(change, "poke=")) {
            unsigned id = 0, offset = 0, byte = 0;
            if (std::sscanf(change.c_str() + 5, "%u:%u:%u", &id, &offset, &byte) != 3)
                return Fail("bad " + change);
            pokes.push_back({id, offset, byte});
        } else if (StartsWith(change, "add=")) {
            unsigned id = 0, size = 0;
            if (std::sscanf(change.c_str() + 4, "%u:%u", &id, &size) != 2 || size > 32000)
                return Fail("bad " + change);
            added.push_back({static_cast<uint16_t>(id), oldcfg::Bytes(size, 0)});
        }
    }
    if (!wanted)
        return true;
    std::ifstream in(path, std::ios::binary);
    const oldcfg::Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    oldcfg::File file;
    if (!oldcfg::Parse(saved, &file) ||
        !oldcfg::ToRelease(file, static_cast<uint16_t>(major), static_cast<uint16_t>(minor)))
        return Fail("cannot write release " + std::to_string(major) + "." + std::to_string(minor));
    file.sections[0].insert(file.sections[0].end(), added.begin(), added.end());
    for (const Poke& poke : pokes) {
        bool done = false;
        for (auto& section : file.sections)
            for (oldcfg::Record& record : section)
                if (!done && record.id == poke.id && poke.offset < record.data.size()) {
                    record.data[poke.offset] = static_cast<uint8_t>(poke.byte);
                    done = true;
                }
        if (!done)
            return Fail("no byte for poke=" + std::to_string(poke.id) + ":" + std::to_string(poke.offset));
    }
    const oldcfg::Bytes old = oldcfg::Write(file, options);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    return out.good() || Fail(std::string("cannot write ") + path);
}

// A change made in the saved file's bytes.
bool ApplyToFile(const std::string& change, const char* path)
{
    if (!StartsWith(change, "flip="))
        return true;
    const unsigned long offset = std::strtoul(change.c_str() + 5, nullptr, 0);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    char byte = 0;
    if (!file.seekg(static_cast<std::streamoff>(offset)) || !file.get(byte))
        return Fail("no byte at " + change);
    byte = static_cast<char>(~byte);
    return (file.seekp(static_cast<std::streamoff>(offset)) && file.put(byte) && file.flush()) ||
           Fail("cannot write " + change);
}

}  // namespace

bool MakeE2eFixture(const char* path, const std::vector<std::string>& changes)
{
    if (CfgInit() != 0 || CfgSetFactoryDefaults() != 0)
        return Fail("no factory configuration");
    // The corrections the program makes when it creates a configuration; a
    // file of an older release stays as the factory made it (the records the
    // corrections add have no older layout here).
    const bool older = std::any_of(changes.begin(), changes.end(), [](const std::string& c) {
        return StartsWith(c, "release=") && c != "release=8.11";
    });
    for (uint32_t step = 0; !older && ChkValidateStep(nullptr, nullptr, step, true) == CHK_CONTINUE; ++step) {
    }
    uint32_t saveKind = kCfgSaveConf;
    for (const std::string& change : changes)
        if (!ApplyToStore(change, &saveKind))
            return false;
    // A fixture may be a file the start-up refuses (no control port): the
    // engine writes it without the judge of the program's own saves.
    const uint8_t state = saveKind == kCfgSaveTest ? kCfgStateSavedForTest : kCfgStateSaved;
    if (CfgFileSave(path, state, true) != 0)
        return Fail(std::string("cannot save ") + path);
    CfgTerm();
    if (!MakeOldRelease(path, changes))
        return false;
    for (const std::string& change : changes)
        if (!ApplyToFile(change, path))
            return false;
    return true;
}
