// Conversion from release 8.7 to 8.8: the step, its pre-scan and the
// removals. Release 8.8 dropped the ESB card, several line-protocol and
// telephony resources, subtypes of X25, Pv and Ip and three tables: each is
// removed with a warning naming it. The list table is written again with
// the private-network list, and the Ethernet modem control is added.
#include "convert/step_8_7_to_8_8.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "convert/conv_step_tools.h"

namespace conv88 {

namespace {

// Set only through the work scope in ConvStep87To88; Current, AddEthMod and EndSection1
// dereference it without a check.
Work* g_work = nullptr;

constexpr uint16_t kIpType = 721;
constexpr uint16_t kEthType = 516;
constexpr uint16_t kEthUsbType = 525;
constexpr uint16_t kEthModType = 667;
constexpr uint16_t kEthModBlock = 239;
constexpr uint32_t kEthModSize = 296;
constexpr uint32_t kEthModEntries = 16;
// Layout of the Ethernet modem control record: a count byte at 23, then 16 entries of 17 bytes
// from 24, so 24 + 16 × 17 = 296 bytes in all.
constexpr uint32_t kEthModCountAt = 23;
constexpr uint32_t kEthModEntryAt = 24;
constexpr uint32_t kEthModEntrySize = 17;
constexpr uint32_t kGeneralMailBodyAt = 1008;
constexpr char kPrivateName[] = "PrivateIpAdd";
constexpr char kPrivateDescr[] = "Automatically_generated_Private_Networks_list_(ReadOnly)";
// Lists whose items are of this type are not written back to the list table.
constexpr uint32_t kRetiredItemType = 10;

// A retired subtype and its name in the warning.
struct Subtype {
    uint8_t subtype;
    const char* name;
};
// Only the listed subtypes retire; for example an X25 resource with subtype 3 is kept.
constexpr Subtype kX25Retired[] = {{1, " (DL)"},      {2, " (DL-BCK)"},  {4, " (DCH)"}, {5, " (FR)"},
                                   {6, " (FR-BCK)"},  {7, " (VSP)"},     {8, " (VSP-BCK)"}, {9, " (IP)"},
                                   {10, " (IP-BCK)"}, {11, " (ML)"}};
constexpr Subtype kPvRetired[] = {{1, " (DL)"},  {2, " (DL-BCK)"},  {4, " (FR)"}, {5, " (FR-BCK)"},
                                  {6, " (VSP)"}, {7, " (VSP-BCK)"}, {10, " (ML)"}};
constexpr Subtype kIpRetired[] = {{1, " (X25PVC)"}, {5, " (DL-BCK)"}, {6, " (BCH)"}, {7, " (ML)"}};

struct RetiredType {
    uint16_t type;
    const Subtype* subtypes;  // null: every subtype
    size_t count;
};
constexpr RetiredType kRetired[] = {
    {513, nullptr, 0}, {578, nullptr, 0}, {579, nullptr, 0}, {609, nullptr, 0}, {611, nullptr, 0},
    {613, nullptr, 0}, {673, nullptr, 0}, {690, nullptr, 0}, {577, kX25Retired, std::size(kX25Retired)},
    {689, kPvRetired, std::size(kPvRetired)}, {kIpType, kIpRetired, std::size(kIpRetired)},
};

// Whether the resource is retired in 8.8; *name is its subtype's name.
bool IsRetired(uint16_t type, uint8_t subtype, const char** name)
{
    *name = " ";
    // The first row with a matching type decides the result. A type with no subtype list retires
    // every subtype; otherwise the subtype must be listed, e.g. (577, 9) gives " (IP)" and (577,
    // 3) returns false.
    for (const RetiredType& r : kRetired) {
        if (r.type != type)
            continue;
        if (r.subtypes == nullptr)
            return true;
        for (size_t i = 0; i < r.count; ++i) {
            if (r.subtypes[i].subtype == subtype) {
                *name = r.subtypes[i].name;
                return true;
            }
        }
        return false;
    }
    return false;
}

void InitEthMod(uint8_t* r)
{
    // Offset 0 holds the chosen port and starts as kConvNone16; AddEthMod writes nothing unless
    // AfterPreScan replaces it.
    std::memset(r, 0, kEthModSize);
    ConvPut16(r, kConvNone16);
    ConvPut16(r + 2, kEthModType);
    ConvPut16(r + 4, 1);
    ConvPut16(r + 6, kConvNone16);
    r[8] = 1;
    r[9] = 3;
    r[10] = 1;
    r[11] = 3;
    r[12] = 100;
    // Every one of the 16 entries starts with no resource type; PreScanRecord fills them in order
    // and counts them at byte 23.
    for (uint32_t i = 0; i < kEthModEntries; ++i) {
        uint8_t* e = r + kEthModEntryAt + kEthModEntrySize * i;
        ConvPut16(e, kConvResTypeNone);
        e[5] = 8;
        e[6] = 35;
    }
}

// ---- Pre-scan ----

int PreScanRecord(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength)
{
    // The context is the Work passed to ConvPreScan; data skips the record's 4-byte header.
    Work& w = *static_cast<Work*>(context);
    const uint8_t* data = record + 4;
    const uint32_t length = recordLength - 4;
    if (ConvIsResourceBlock(id)) {
        // A resource record too short to hold its subtype is passed over rather than rejected.
        if (length < kConvResSubtypeAt + 1)
            return CONV_SUCCESS;
        const uint16_t number = ConvU16(data + kConvResNumberAt);
        const uint8_t subtype = data[kConvResSubtypeAt];
        const char* name = nullptr;
        if (IsRetired(id, subtype, &name)) {
            // At most kPorts resources can be removed; any more make the source bad.
            if (w.removed.size() >= kPorts)
                return CONV_BAD_SOURCE;
            w.removed.push_back({id, number, subtype, ConvU16(data + kConvResPortAt)});
            if (id == kIpType && number < kPorts)
                w.removedIp[number] = true;
        }
        // Subtypes are stored for every Ip resource, whether or not it is retired.
        if (id == kIpType && number < kPorts)
            w.ipSubtypes[number] = subtype;
        if (id == kEthModType)
            w.hasEthMod = true;
        // Active Ethernet and USB Ethernet resources go into the next free entry, 16 at most;
        // later ones are not listed.
        if ((id == kEthType || id == kEthUsbType) && data[kConvResActiveAt] == 1 &&
            w.ethMod[kEthModCountAt] < kEthModEntries) {
            uint8_t* e = w.ethMod + kEthModEntryAt + kEthModEntrySize * w.ethMod[kEthModCountAt]++;
            ConvPut16(e, id);
            ConvPut16(e + 2, number);
        }
        return CONV_SUCCESS;
    }
    if (ConvIsPortBlock(id)) {
        if (length < 6)
            return CONV_SUCCESS;
        const uint16_t port = ConvU16(data);
        // Stores the block id and the two 16-bit values after the port number; ports with a number
        // of kPorts or more are skipped.
        if (port < kPorts)
            w.ports[port] = {id, ConvU16(data + 2), ConvU16(data + 4)};
        // Block 180 is the IPRTR row in kRows; its port is kept.
        if (id == 180)
            w.routerPort = port;
        return CONV_SUCCESS;
    }
    if (id == 1 && length > kGeneralMailBodyAt)
        w.sysMailBody = data[kGeneralMailBodyAt];
    // The list table is only collected here; Special suppresses it in the pass, and EndSection1
    // writes it again.
    if (id == kConvListBlock)
        return w.lists.Collect(data, length);
    return CONV_SUCCESS;
}

// Checks whether a port entry names a resource that PreScanRecord marked for removal.
bool NamesRemoved(const Work& w, const PortEntry& entry)
{
    for (const RemovedResource& r : w.removed)
        if (r.type == entry.type && r.number == entry.number)
            return true;
    return false;
}

void AddPrivateList(Work& w)
{
    // An existing list named PrivateIpAdd is reused with its own id.
    w.privateIndex = w.lists.Find(kPrivateName);
    if (w.privateIndex >= 0) {
        w.privateListId = w.lists.entries[size_t(w.privateIndex)].id;
        return;
    }
    // No list is added when the table is full, when items reach 49997, or when FreeId returns 0;
    // privateIndex then keeps the Find result.
    if (w.lists.entries.size() >= kConvListMaxEntries || w.lists.items.size() >= 49997)
        return;
    const uint8_t id = w.lists.FreeId();
    if (id == 0)
        return;
    ConvListEntry e;
    e.id = id;
    e.kind = 2;
    e.itemType = 9;
    e.nameLength = sizeof kPrivateName - 1;
    std::memcpy(e.name, kPrivateName, e.nameLength);
    e.descrLength = sizeof kPrivateDescr - 1;
    std::memcpy(e.descr, kPrivateDescr, e.descrLength);
    // The new list has no items yet; firstItem points just past the current last item.
    e.firstItem = static_cast<uint32_t>(w.lists.items.size());
    w.lists.entries.push_back(e);
    w.privateIndex = static_cast<int>(w.lists.entries.size() - 1);
    w.privateListId = id;
}

void AfterPreScan(Work& w)
{
    // A port counts as used when a port block named it during the pre-scan.
    bool used[kPorts] = {};
    for (uint32_t p = 0; p < kPorts; ++p)
        used[p] = w.ports[p].blockId != 0;
    // A source that has the Ethernet modem control already keeps its own.
    for (uint32_t p = 0; p < kPorts && !w.hasEthMod; ++p) {
        // The lowest unused port becomes the port of the new Ethernet modem control.
        if (!used[p]) {
            ConvPut16(w.ethMod, p);
            break;
        }
    }
    // Only port entries that name a removed resource are kept; all others are reset.
    for (PortEntry& entry : w.ports)
        if (w.removed.empty() || !NamesRemoved(w, entry))
            entry = {};
    if (w.removed.empty())
        std::memset(w.removedIp, 0, sizeof w.removedIp);
    AddPrivateList(w);
}

// ---- Removals ----

int Warn(cCfgConverter& conv)
{
    // The message must already be in conv.text. Returning success without appending drops the
    // record and lets the conversion go on.
    ConvWarn(conv, conv.text);
    conv.reported = 1;
    return CONV_SUCCESS;
}

int RemoveEsb(cCfgConverter& conv, ConvOutput&, uint16_t, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    if (rl < 4 || dl < 4)
        return CONV_BAD_SOURCE;
    // The card number comes from the record's first byte.
    std::snprintf(conv.text, sizeof conv.text,
                  "- Warning in conversion to v.8.8.x: no longer supported card 'ESB-%u' removed.", unsigned(data[0]));
    return Warn(conv);
}

// Declared here because its body searches kRows, which in turn names ConvertResource.
const char* ResourceName(uint16_t type);

int ConvertResource(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t rl, const uint8_t* data,
                    uint32_t dl)
{
    if (!ConvIsOldRecord(rl, dl, kConvResourceData))
        return CONV_BAD_SOURCE;
    const char* subtypeName = nullptr;
    const uint8_t subtype = data[kConvResSubtypeAt];
    // Resources that are not retired are copied unchanged.
    if (!IsRetired(id, subtype, &subtypeName))
        return ConvAppendRecord(conv, out, id, data, dl);
    // The name comes from the block row, e.g. 'X25-3 (IP)' for X25 number 3 with subtype 9;
    // subtype 0 gets no suffix.
    std::snprintf(conv.text, sizeof conv.text,
                  "- Warning in conversion to v.8.8.x: no longer supported resource '%s-%u%s' removed.",
                  ResourceName(id), unsigned(ConvU16(data + kConvResNumberAt)), subtype != 0 ? subtypeName : "");
    return Warn(conv);
}

int RemoveTable(cCfgConverter& conv, ConvOutput&, uint16_t id, uint32_t rl, const uint8_t* data, uint32_t dl)
{
    if (rl < 13 || dl < 9)
        return CONV_BAD_SOURCE;
    // Every record of the table is dropped. Only a record whose 16-bit value at 7 is one more than
    // the one at 3, e.g. 4 and 3, gives the warning.
    if (uint32_t(ConvU16(data + 7)) != uint32_t(ConvU16(data + 3)) + 1)
        return CONV_SUCCESS;
    std::snprintf(conv.text, sizeof conv.text,
                  "- Warning in conversion to v.8.8.x: no longer supported table '%s' removed.",
                  id == 4144 ? "CTIB" : "CTIPC");
    return Warn(conv);
}

// Discards every record of its block without a warning.
int Drop(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t) { return CONV_SUCCESS; }

constexpr ConvBlockRow kRows[] = {
    {"ESB", 6, RemoveEsb},
    {"SYNC", 129, ConvertLinePort},
    {"FR", 144, ConvertLinePort},
    {"CTIVSP", 151, ConvertLinePort},
    {"CTIX25D", 149, ConvertLinePort},
    {"CTITST", 173, ConvertLinePort},
    {"SDLC", 178, ConvertLinePort},
    {"HDLCT", 179, ConvertLinePort},
    {"ML", 145, ConvertLinePort},
    {"X25", 177, ConvertLinePort},
    {"MLM", 148, ConvertLinePort},
    {"PLINKE", 159, ConvertLinePort},
    {"LAPB", 160, ConvertLinePort},
    {"PPP", 146, ConvertLinePort},
    {"IPRTR", 180, ConvertRouter},
    {"CTISIP", 199, ConvertCtiSip},
    {"NAT", 162, ConvertNat},
    {"CTIVO", 227, ConvertCtiVo},
    {"Sync", 513, ConvertResource},
    {"Fr", 673, ConvertResource},
    {"CtiVsp", 611, ConvertResource},
    {"CtiX25D", 609, ConvertResource},
    {"CtiTst", 613, ConvertResource},
    {"Sdlc", 578, ConvertResource},
    {"Hdlct", 579, ConvertResource},
    {"Ple", 690, ConvertResource},
    {"X25", 577, ConvertResource},
    {"Pv", 689, ConvertResource},
    {"Ip", kIpType, ConvertResource},
    {"ML_LINKS_T", 4165, Drop},
    {"CTIB", 4144, RemoveTable},
    {"CTIPC", 4145, RemoveTable},
    {"CTIPORT_T", 4152, ConvertCtiPorts},
    {"CTI_LINK_T", 4150, ConvertCtiLinks},
    {"X25SVC_T", 4097, ConvertX25Svc},
    {"X25PVC_T", 4098, ConvertX25Pvc},
    {"IPPORT_T", 4109, ConvertIpPorts},
    {"IPLB_T", 4112, ConvertIpLb},
    {"IPSROUTE_T", 4107, ConvertSourceRoutes},
    {"IPROUTE_T", 4108, ConvertRoutes},
    {"IPRTR_AD_T", 4110, ConvertDistances},
    {"IPACL_T", 4111, ConvertAcl},
    {"NAT_ALIAS_T", 4115, ConvertNatAlias},
    {"OSPF_NEIGH_T", 4126, ConvertOspfNeighbours},
    {"USER_T", 4104, ConvertUsers},
    {"VRRP_T", 4114, ConvertVrrp},
    {"IPBAN_T", 4179, ConvertIpBan},
    {nullptr, 0, nullptr},
};
// 47 block rows plus the null row that ends the table.
static_assert(std::size(kRows) == 48);

// The block keyword of a resource row names the resource in warnings.
const char* ResourceName(uint16_t type)
{
    // A type with no row gives the empty name.
    const ConvBlockRow* row = ConvFindBlockRow(kRows, type);
    return row ? row->name : "";
}

// ---- Dispatcher and end of section 1 ----

int Special(cCfgConverter&, ConvOutput&, uint16_t id, const uint8_t*, uint32_t, bool* handled)
{
    *handled = id == kConvListBlock;
    return CONV_SUCCESS;
}

bool SkipRetiredType(const ConvListEntry& entry) { return entry.itemType == kRetiredItemType; }

// Entries are bubble-sorted by the key type << 16 | number; e.g. (516, 2) sorts before (525, 1).
// Only count entries take part.
int AddEthMod(cCfgConverter& conv, ConvOutput& out)
{
    uint8_t* r = g_work->ethMod;
    const uint16_t port = ConvU16(r);
    if (port == kConvNone16)
        return CONV_SUCCESS;
    const uint32_t count = r[kEthModCountAt];
    auto key = [r](uint32_t i) {
        const uint8_t* e = r + kEthModEntryAt + kEthModEntrySize * i;
        return (uint32_t(ConvU16(e)) << 16) | ConvU16(e + 2);
    };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            if (key(i) > key(i + 1)) {
                uint8_t* a = r + kEthModEntryAt + kEthModEntrySize * i;
                std::swap_ranges(a, a + kEthModEntrySize, a + kEthModEntrySize);
                swapped = true;
            }
        }
    }
    // The control block goes out first, then a resource record, number 1 and active, on the chosen
    // port.
    int rc = ConvAppendRecord(conv, out, kEthModBlock, r, kEthModSize);
    if (rc != CONV_SUCCESS)
        return rc;
    uint8_t res[kConvResourceData] = {};
    ConvPut16(res + kConvResNumberAt, 1);
    ConvPut16(res + kConvResPortAt, port);
    res[kConvResActiveAt] = 1;
    static constexpr char kDescr[] = "Ethernet_Modems_Control";
    std::memcpy(res + 6, kDescr, sizeof kDescr - 1);
    return ConvAppendRecord(conv, out, kEthModType, res, sizeof res);
}

int EndSection1(cCfgConverter& conv, ConvOutput& out)
{
    Work& w = *g_work;
    // Each list's reference count drops by the references released to its id, stopping at zero;
    // e.g. 3 refs with 5 released gives 0.
    for (ConvListEntry& e : w.lists.entries) {
        const uint16_t released = w.released[e.id];
        e.refs = e.refs > released ? static_cast<uint16_t>(e.refs - released) : 0;
    }
    int rc = ConvWriteListTable(conv, out, w.lists, SkipRetiredType);
    if (rc != CONV_SUCCESS)
        return rc;
    // The Ethernet modem control is written only after the list table succeeds.
    return AddEthMod(conv, out);
}

ConvStepDef MakeStep()
{
    // The step targets 8.8 and uses kRows for dispatch; section 1 also gets the special handler
    // and its end hook.
    ConvStepDef def{8, 8, kRows};
    def.special = Special;
    def.sectionEnd[0] = EndSection1;
    def.collecting[0] = true;
    return def;
}

}  // namespace

// Valid only while ConvStep87To88 has g_work set.
Work& Current() { return *g_work; }

}  // namespace conv88

int ConvStep87To88(cCfgConverter& conv, cFile& source, cFile& target)
{
    auto work = std::make_unique<conv88::Work>();
    ConvWorkScope<conv88::Work> scope(conv88::g_work, work.get());
    // The modem entries must be reset before the pre-scan, because PreScanRecord adds entries and
    // counts them.
    conv88::InitEthMod(work->ethMod);
    int rc = ConvPreScan(conv, source, conv88::PreScanRecord, work.get());
    if (rc != CONV_SUCCESS)
        return rc;
    // Ports and lists must be settled before the standard pass, whose handlers read the work
    // state.
    conv88::AfterPreScan(*work);
    return ConvRunStandardStep(conv, source, target, conv88::MakeStep());
}
