// The DHCP profile table (4130): row 0 is the default profile, from which
// every new profile is copied; the edit state shared by the DHCP tables.
#include <cstring>
#include <iterator>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"
#include "ip/services/dhcp/dhcp_tables.h"

namespace {

// Keeps the DHCP profile table, whose row 0 is a fixed default profile, and gives each column its
// check, text parsing and text form. Counted text columns store a length byte followed by the
// text, server columns hold one address entry, and the rest are small numbers. Once
// DhcpProfRegisterHooks has registered kProfHooks, the store calls HookCheck and
// HookSetRowDefaults. DhcpProfSetRow runs the same column checks over a whole record. DhcpProfAdd
// copies row 0 into a free row, and DhcpProfDelete clears the used column through the store.
constexpr char kDefaultProfileName[] = "Default_profile";
// Counts row 0 as well, so valid indexes run from 0 through kDhcpLastProf.
constexpr uint32_t kProfRows = kDhcpLastProf + 1;
constexpr uint32_t kNameMax = 32;
constexpr uint32_t kTftpMax = 64;
constexpr uint32_t kBootFileMax = 128;
constexpr uint16_t kMaxIpRes = 999;

struct NodeType {
    uint8_t code;
    const char* name;
};
// Each code has one name, and this one table drives validation, parsing and naming of the
// node-type column.
constexpr NodeType kNodeTypes[] = {{0, "UNK"}, {1, "B"}, {2, "P"}, {4, "M"}, {8, "H"}};

// Longest text of a counted column; 0 for the other columns.
uint32_t CountedMax(uint16_t id) {
    // A nonzero result also marks the column as counted, and that is how the check, parse and
    // format functions pick their branch.
    switch (id) {
    case kDhcpProfName:
    case kDhcpProfNbScope:
    case kDhcpProfDomain: return kNameMax;
    case kDhcpProfTftp: return kTftpMax;
    case kDhcpProfBootFile: return kBootFileMax;
    default: return 0;
    }
}

// Relies on the server columns having consecutive ids from kDhcpProfGw1 through kDhcpProfWins2.
bool IsServerColumn(uint16_t id) { return id >= kDhcpProfGw1 && id <= kDhcpProfWins2; }

// Searches the descriptor table in order and gives null for an unlisted id; callers turn that into
// CFG_INVALID_PARAM_ID or a zero result.
const CConfParamDesc* FindDesc(uint16_t id) {
    for (const CConfParamDesc& d : kDhcpProfileParams)
        if (d.id == id) return &d;
    return nullptr;
}

// The stored column with the given bytes written over it, as the store
// would keep it.
template <class T>
T Composed(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    // Starts from zero, so a missing row or descriptor leaves only the given bytes set.
    T value{};
    const CConfParamDesc* d = FindDesc(id);
    // The stored bytes go in first, so a short write, say 4 bytes into a larger entry, is checked
    // together with the rest of the entry as it is stored.
    if (const uint8_t* r = TabGetRow(kDhcpProfTable, row); r && d) std::memcpy(&value, r + d->offset, sizeof value);
    // The new bytes are clipped to the size of T, so a long length cannot write past value.
    std::memcpy(&value, data, length < sizeof value ? length : sizeof value);
    return value;
}

// Byte 0 and byte 1 take the table's modified markers and the remaining bytes take the runtime
// state; with no runtime state those bytes stay zero from the memset.
int SaveState(uint32_t table, uint8_t (&block)[kDhcpStateSize]) {
    std::memset(block, 0, sizeof block);
    TabSaveModified(table, &block[0], &block[1]);
    if (const uint8_t* state = TabGetRuntimeState(table)) std::memcpy(block + 2, state, sizeof block - 2);
    return 0;
}

// Uses SaveState's layout in reverse, putting the runtime state back before the modified markers.
int RestoreState(uint32_t table, const uint8_t (&block)[kDhcpStateSize]) {
    TabSetRuntimeState(table, block + 2);
    TabRestoreModified(table, block[0], block[1]);
    return 0;
}

// Row 0 becomes the default profile, marked used and named kDefaultProfileName; every other row is
// left unused with its servers cleared.
CfgError HookSetRowDefaults(CTabConfClass& table, uint32_t row) {
    if (row >= kProfRows) return CFG_INVALID_INDEX;
    uint8_t* record = table.GetRow(row);
    if (!record) return CFG_INVALID_INDEX;
    cDhcpProfile p;
    DhcpProfRowInit(p);
    if (row == 0) {
        p.used = 1;
        DhcpPutCounted(kDefaultProfileName, p.name, sizeof p.name);
    }
    std::memcpy(record, &p, sizeof p);
    return CFG_SUCCESS;
}

// Serves as both the validate hook and the check hook; the length is passed by value, so the hook
// never changes *length.
CfgError HookCheck(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(DhcpProfCheckParam(row, id, data, *length));
}

// Built once at static initialisation; hooks not set here stay null from the value-initialised
// struct.
const CTabClassHooks kProfHooks = [] {
    CTabClassHooks h{};
    h.validateParam = HookCheck;
    h.checkParam = HookCheck;
    h.setRowDefaults = HookSetRowDefaults;
    return h;
}();

}  // namespace

// A counted value is a length byte n followed by n bytes of text. With max 32, the bytes
// {3,'a','b','c'} with length 4 pass, while length 3 fails because the text would run past the
// data.
int DhcpCheckCounted(const void* data, uint32_t length, uint32_t max) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (length == 0) return CFG_INVALID_LENGTH;
    const uint32_t n = bytes[0];
    if (n > max || n + 1 > length) return CFG_INVALID_LENGTH;
    // A non-graphic byte in the text gives CFG_INVALID_VALUE rather than a length error.
    return ValIsGraphicBytes(bytes + 1, n) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The text must fit after the length byte, so a 33-byte field holds at most 32 characters; the
// bytes after the text are zeroed.
int DhcpPutCounted(const char* text, void* field, uint32_t size) {
    // strnlen stops at size, so a text with no terminator within size bytes fails the length test.
    const size_t n = strnlen(text, size);
    if (size == 0 || n + 1 > size) return CFG_INVALID_LENGTH;
    uint8_t* bytes = static_cast<uint8_t*>(field);
    std::memset(bytes, 0, size);
    bytes[0] = static_cast<uint8_t>(n);
    std::memcpy(bytes + 1, text, n);
    return CFG_SUCCESS;
}

// Copies the leading length bytes of other, at most its four, in the machine's byte order.
void DhcpPutOther(void* data, uint32_t length, uint32_t other) {
    std::memcpy(data, &other, length < sizeof other ? length : sizeof other);
}

void DhcpProfRowInit(cDhcpProfile& row) {
    std::memset(&row, 0, sizeof row);
    // Each server entry is then reset with its own Clear, on top of the zero fill.
    for (cAddrOrIpPort& s : row.server) s.Clear();
}

// Checks a value as it would be written to row, in this order: pointer, known id and length; then
// counted text, server entries, and finally the numeric columns.
int DhcpProfCheckParam(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d) return CFG_INVALID_PARAM_ID;
    if (length > d->length) return CFG_INVALID_LENGTH;
    if (const uint32_t max = CountedMax(id)) return DhcpCheckCounted(data, length, max);
    if (IsServerColumn(id)) {
        // A server column is checked as the whole entry the row would hold after this write.
        const cAddrOrIpPort s = Composed<cAddrOrIpPort>(row, id, data, length);
        if (s.kind > cAddrOrIpPort::kIpPort) return CFG_INVALID_VALUE;
        if (!ValIsUnicastIPv4(s.address)) return CFG_OUT_OF_RANGE;
        // kIpResNone means no IP resource; any other value must lie in 1..999.
        if (s.ipRes != kIpResNone && (s.ipRes == 0 || s.ipRes > kMaxIpRes)) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    }
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    // Row 0 must stay used, so the default profile can never be switched off; other rows take 0 or
    // 1.
    case kDhcpProfUsed: return (row == 0 ? v == 1 : v <= 1) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDhcpProfTtl: return v <= 255 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Keepalive is either 0 or within 15..65535, so for example 10 is rejected.
    case kDhcpProfKeepalive: return v == 0 || (v >= 15 && v <= 65535) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDhcpProfNodeType: return DhcpNodeTypeIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}

// Parses only ids from kDhcpProfName through kDhcpProfBootFile. The output buffer must hold the
// full column, and on success *length becomes the column length.
int DhcpProfParseParam(uint16_t id, const char* text, void* out, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!out || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d || id < kDhcpProfName || id > kDhcpProfBootFile) return CFG_INVALID_PARAM_ID;
    if (*length < d->length) return CFG_INVALID_LENGTH;
    int r = CFG_SUCCESS;
    if (CountedMax(id)) {
        r = DhcpPutCounted(text, out, d->length);
    } else if (IsServerColumn(id)) {
        cAddrOrIpPort s{};
        r = s.Parse(text, true);
        if (r == CFG_SUCCESS) std::memcpy(out, &s, sizeof s);
    } else if (id == kDhcpProfTtl) {
        uint8_t v = 0;
        if (ValParseU8(text, &v)) std::memcpy(out, &v, sizeof v);
        else r = CFG_INVALID_VALUE;
    } else if (id == kDhcpProfKeepalive) {
        uint16_t v = 0;
        if (ValParseU16(text, &v)) std::memcpy(out, &v, sizeof v);
        else r = CFG_INVALID_VALUE;
    } else {
        // Every remaining column in that id range is read as a node-type name.
        r = DhcpNodeTypeParse(text, static_cast<uint8_t*>(out));
    }
    if (r == CFG_SUCCESS) *length = d->length;
    return r;
}

// Leaves out terminated on every path; an unknown id or a null value gives an empty string.
char* DhcpProfFormatParam(uint16_t id, const void* value, char* out, uint32_t size) {
    if (!out || size == 0) return out;
    out[0] = '\0';
    if (!value) return out;
    const uint8_t* bytes = static_cast<const uint8_t*>(value);
    if (const uint32_t max = CountedMax(id)) {
        // The text is clipped first to the column's maximum and then to the buffer: with size 10
        // and a stored length of 20, nine characters are shown.
        const uint32_t n = bytes[0] < max ? bytes[0] : max;
        const uint32_t shown = n < size - 1 ? n : size - 1;
        std::memcpy(out, bytes + 1, shown);
        out[shown] = '\0';
    } else if (IsServerColumn(id)) {
        cAddrOrIpPort s;
        std::memcpy(&s, value, sizeof s);
        s.Format(out, size, true);
    } else if (id == kDhcpProfTtl || id == kDhcpProfKeepalive) {
        // TTL is a single byte and is read alone; for keepalive, v is then overwritten with its
        // two stored bytes.
        uint16_t v = bytes[0];
        if (id == kDhcpProfKeepalive) std::memcpy(&v, value, sizeof v);
        cTextStream s;
        s.Bind(out, size);
        s.AppendUInt(v).Finish();
    } else if (id == kDhcpProfNodeType) {
        // strncpy may leave the text unterminated, so the last byte is set to zero explicitly.
        std::strncpy(out, DhcpNodeTypeName(bytes[0]), size - 1);
        out[size - 1] = '\0';
    }
    return out;
}

const char* DhcpProfParamKeyword(uint16_t id) {
    return TabParamKeyword(kDhcpProfileParams, std::size(kDhcpProfileParams), id);
}

// Both lookups give 0 for an id the descriptor table does not list.
uint16_t DhcpProfParamOffset(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    return d ? d->offset : 0;
}

uint16_t DhcpProfParamLength(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    return d ? d->length : 0;
}

uint16_t DhcpProfParamId(const char* keyword) {
    return TabParamIdByKeyword(kDhcpProfileParams, std::size(kDhcpProfileParams), keyword);
}

// The row's first byte acts as its used flag, so a row already marked 1 is refused with
// kDhcpRecordExists.
int DhcpProfSetRow(uint32_t row, const cDhcpProfile& record) {
    CTabConfBlock* table = TabGet(kDhcpProfTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row > kDhcpLastProf) return CFG_INVALID_INDEX;
    uint8_t* r = table->GetRow(row);
    if (!r) return CFG_INVALID_INDEX;
    if (r[0] == 1) return kDhcpRecordExists;
    std::memcpy(r, &record, sizeof record);
    // Each column from name to boot file is checked in place against the copied bytes; the first
    // failure blanks the row and returns that code.
    for (const CConfParamDesc& d : kDhcpProfileParams) {
        if (d.id < kDhcpProfName || d.id > kDhcpProfBootFile) continue;
        const int c = DhcpProfCheckParam(row, d.id, r + d.offset, d.length);
        if (c != CFG_SUCCESS) {
            cDhcpProfile blank;
            DhcpProfRowInit(blank);
            std::memcpy(r, &blank, sizeof blank);
            return c;
        }
    }
    // The row is marked used only after every column has passed, and then the store is told.
    r[0] = 1;
    table->OnRowChanged(row);
    return CFG_SUCCESS;
}

int DhcpProfAdd(uint32_t row) {
    if (!TabExists(kDhcpProfTable)) return CFG_TABLE_NOT_PRESENT;
    // Row 0 is the default profile and cannot be added.
    if (row == 0 || row > kDhcpLastProf || TabRowExists(kDhcpProfTable, row)) return CFG_INVALID_INDEX;
    cDhcpProfile p;
    // The new row starts as a full copy of row 0, name included, and is written through the store.
    const int r = TabGetRecord(kDhcpProfTable, 0, &p, sizeof p);
    return r != CFG_SUCCESS ? r : TabSetRecord(kDhcpProfTable, row, &p, sizeof p);
}

int DhcpProfDelete(uint32_t row) {
    if (!TabExists(kDhcpProfTable)) return CFG_TABLE_NOT_PRESENT;
    // Deletes by setting the used column to 0 through the store; row 0 is refused, so the default
    // profile stays.
    if (row == 0 || row > kDhcpLastProf || !TabRowExists(kDhcpProfTable, row)) return CFG_INVALID_INDEX;
    uint8_t used = 0;
    uint32_t length = sizeof used;
    return TabSetParam(kDhcpProfTable, row, kDhcpProfUsed, &used, &length);
}

bool DhcpNodeTypeIsValid(uint32_t code) {
    for (const NodeType& t : kNodeTypes)
        if (t.code == code) return true;
    return false;
}

int DhcpNodeTypeParse(const char* text, uint8_t* code) {
    for (const NodeType& t : kNodeTypes) {
        if (TxtEqualNoCase(text, t.name)) {
            *code = t.code;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

const char* DhcpNodeTypeName(uint32_t code) {
    for (const NodeType& t : kNodeTypes)
        if (t.code == code) return t.name;
    // An unknown code gets this fallback name, which differs in case from the name of code 0.
    return "Unk";
}

// All three DHCP tables use the same block layout through SaveState and RestoreState.
int DhcpProfSaveState(uint8_t (&block)[kDhcpStateSize]) { return SaveState(kDhcpProfTable, block); }
int DhcpProfRestoreState(const uint8_t (&block)[kDhcpStateSize]) { return RestoreState(kDhcpProfTable, block); }
int DhcpLanSaveState(uint8_t (&block)[kDhcpStateSize]) { return SaveState(kDhcpLanTable, block); }
int DhcpLanRestoreState(const uint8_t (&block)[kDhcpStateSize]) { return RestoreState(kDhcpLanTable, block); }
int DhcpHostSaveState(uint8_t (&block)[kDhcpStateSize]) { return SaveState(kDhcpHostTable, block); }
int DhcpHostRestoreState(const uint8_t (&block)[kDhcpStateSize]) { return RestoreState(kDhcpHostTable, block); }

// Must run before the store uses the profile table's hooks.
void DhcpProfRegisterHooks() { TabRegisterClassHooks(kDhcpProfTable, &kProfHooks); }
