// D ACT, D INACT and D DEV: what the configuration starts and what it does
// not. The listings go out in small pieces: every call appends one heading,
// one device row (with its component rows) or one resource number.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "hardware/commands/dev_command_state.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// Builds the D ACT, D INACT and D DEV listings one piece per call. Each handler keeps its place in
// session state (subPos, section, flag3 and the work fields) and appends one piece to out: a
// heading, a device row with its component rows, a resource number or a line end. It then commits
// the piece and asks, through MoreOutput, to be called again until FinishOutput.
// StartListingSection must run before ListingSectionStep for every section, because it resets the
// scan positions the steps advance. Sections 1 to 11 are the watchdog resources, PCI/ISA devices,
// USB devices and eight resource classes; D DEV uses only the first three.
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr uint32_t kHelpShowActive = 1;
constexpr uint32_t kHelpShowInactive = 2;
constexpr uint32_t kHelpShowDevices = 111;
constexpr uint32_t kHelpShowDevicesExt = 113;

// Resource types whose number 1 AppendWatchdogSection looks up, so section 1 never has more than
// these two rows.
constexpr uint16_t kResMf = 737;
constexpr uint16_t kResMfIo = 741;
// Width of every heading rule; the saved-state banner pads its 24-character text with 55 dashes to
// match.
constexpr uint32_t kLineWidth = 79;
// A 9-column type name plus 17 numbers of 4 columns each fills 77 of the 79 columns.
constexpr uint32_t kNumbersPerLine = 17;
// Sections are numbered 1..kLastSection; kSections is indexed by section - 1, but kSectionClass by
// the section itself.
constexpr uint32_t kLastSection = 11;

// The POTSHUB record names its boxes in parameters 7..10, the CELLBOX its
// members in parameters 5..8.
constexpr uint16_t kParamHubFirstEntry = 7;
// Each of these parameters holds one byte read by ReadByteParam, and 0 there is taken as an empty
// entry.
constexpr uint16_t kParamBoxFirstMember = 5;

// The four texts of one section: the title for each activity, and the centred line written when
// the section lists nothing.
struct SectionText {
    const char* active;
    const char* inactive;
    const char* emptyActive;
    const char* emptyInactive;
};

constexpr SectionText kSections[kLastSection] = {
    {"--------------- Active Watchdog and MFxx Resources (read only): ---------------",
     "-------------- Inactive Watchdog and MFxx Resources (read only): --------------",
     "*** NO ACTIVE WATCHDOGs PRESENT ***",
     "*** NO INACTIVE WATCHDOGs PRESENT ***"},
    {"------------------ Active PCI Devices and Physical Resources: -----------------",
     "----------------- Inactive PCI Devices and Physical Resources: ----------------",
     "*** NO ACTIVE PCI CARDs PRESENT ***",
     "*** NO INACTIVE PCI CARDs PRESENT ***"},
    {"------------------ Active USB Devices and Physical Resources: -----------------",
     "----------------- Inactive USB Devices and Physical Resources: ----------------",
     "*** NO ACTIVE USB DEVICEs PRESENT ***",
     "*** NO INACTIVE USB DEVICEs PRESENT ***"},
    {"-------------------------- Active System Resource(s) --------------------------",
     "------------------------- Inactive System Resource(s) -------------------------",
     "*** NO ACTIVE SYSTEM RESOURCEs PRESENT ***",
     "*** NO INACTIVE SYSTEM RESOURCEs PRESENT ***"},
    {"------------------------ Active Management Resource(s) ------------------------",
     "----------------------- Inactive Management Resource(s) -----------------------",
     "*** NO ACTIVE MANAGEMENT RESOURCEs PRESENT ***",
     "*** NO INACTIVE MANAGEMENT RESOURCEs PRESENT ***"},
    {"---------------- Active Connection Oriented Router Resource(s) ----------------",
     "--------------- Inactive Connection Oriented Router Resource(s) ---------------",
     "*** NO ACTIVE CONNECTION ORIENTED ROUTER RESOURCEs PRESENT ***",
     "*** NO INACTIVE CONNECTION ORIENTED ROUTER RESOURCEs PRESENT ***"},
    {"---------------------------- Active IP Resource(s) ----------------------------",
     "--------------------------- Inactive IP Resource(s) ---------------------------",
     "*** NO ACTIVE IP RESOURCEs PRESENT ***",
     "*** NO INACTIVE IP RESOURCEs PRESENT ***"},
    {"---------------- Active PPP over Ethernet Resource(s) -------------------------",
     "--------------- Inactive PPP over Ethernet Resource(s) ------------------------",
     "*** NO ACTIVE PPPoE RESOURCEs PRESENT ***",
     "*** NO INACTIVE PPPoE RESOURCEs PRESENT ***"},
    {"--------------------------- Active CTI Resource(s) ----------------------------",
     "-------------------------- Inactive CTI Resource(s) ---------------------------",
     "*** NO ACTIVE CTI RESOURCEs PRESENT ***",
     "*** NO INACTIVE CTI RESOURCEs PRESENT ***"},
    {"---------------------------- Active Pv Resource(s) ----------------------------",
     "--------------------------- Inactive Pv Resource(s) ---------------------------",
     "*** NO ACTIVE PV RESOURCEs PRESENT ***",
     "*** NO INACTIVE PV RESOURCEs PRESENT ***"},
    {"-------------------- Active Physical Communication Resource(s) ----------------",
     "------------------- Inactive Physical Communication Resource(s) ---------------",
     "*** NO ACTIVE PHYSICAL RESOURCEs PRESENT ***",
     "*** NO INACTIVE PHYSICAL RESOURCEs PRESENT ***"},
};

// Column line of section 1; DevAppendWatchdogRow fills its SlotId, Addr and Irq columns with
// dashes.
constexpr const char* kWatchdogColumns =
    "Device(s)       Physical Resource(s)                         SlotId  Addr  Irq";
constexpr const char* kPciColumns = "Device(s)       Physical Resource(s) or CTI Port(s)          SlotId  Addr  Irq";
constexpr const char* kUsbColumns = "Device(s)           Physical Resource(s) or CTI Port(s)    USBPORTID";
constexpr const char* kResourceColumns = "Type     Resource(s)";

constexpr uint32_t kPciSection = 2;
constexpr uint32_t kUsbSection = 3;

bool IsSystemListingType(uint32_t type) { return ResIsSystemType(type); }

// The class test of the resource sections 4..11.
constexpr bool (*kSectionClass[kLastSection + 1])(uint32_t) = {
    nullptr,           nullptr,          nullptr,           nullptr,
    IsSystemListingType, ResIsManagementType, ResIsCoRouterType, ResIsIpType,
    ResIsPppoeType,    ResIsCtiType,     ResIsPvType,       ResIsPhysicalCommType,
};

// Writes a blank line, the title, the column line chosen by section (1 watchdog, 2 PCI, 3 USB,
// anything higher the resource layout) and a 79-dash rule; section must be 1..11 since it indexes
// kSections[section - 1].
void AppendHeading(cTextStream& out, uint32_t section, bool inactive) {
    const SectionText& text = kSections[section - 1];
    out.AppendNewline().AppendText(inactive ? text.inactive : text.active).AppendNewline();
    out.AppendText(section == 1 ? kWatchdogColumns : section == kPciSection ? kPciColumns
                   : section == kUsbSection                              ? kUsbColumns
                                                                         : kResourceColumns)
        .AppendNewline();
    out.AppendRepeat('-', kLineWidth).AppendNewline();
}

void AppendEmptySection(cTextStream& out, uint32_t section, bool inactive) {
    const SectionText& text = kSections[section - 1];
    CliAppendCentredText(inactive ? text.emptyInactive : text.emptyActive, out);
}

// Matching on activity puts an existing resource in exactly one of the active and inactive
// listings.
bool ResourceListed(uint16_t type, uint16_t number, bool active) {
    return ResExists(type, number) && ResIsActive(type, number) == active;
}

// Whether a device is listed at top level of its section.
bool DeviceListed(uint32_t slot, uint32_t section, bool active) {
    // The PCI section takes ISA and PCI devices and every other section is tested as USB.
    if (section == kPciSection ? !HwIsIsaDevice(slot, nullptr) && !HwIsPciDevice(slot, nullptr)
                               : !HwIsUsbDevice(slot, nullptr))
        return false;
    // Slots flagged by the POTSHUB or CELLBOX checks for this activity get no top-level row; they
    // are left to the component rows written beneath a POTSHUB or CELLBOX.
    if (active)
        return HwIsActive(slot) && !HwIsPotsHubActiveForSlot(slot) && !HwIsCellBoxActiveForSlot(slot);
    return HwIsInactive(slot) && !HwIsPotsHubInactiveForSlot(slot) && !HwIsCellBoxInactiveForSlot(slot);
}

// The lowest number from 'from' on of a device of the kind that the section
// lists, with its slot (the first slot holding that number, as HwFind finds
// it); 0 when there is none. One pass over the slots, not a search per number.
uint32_t NextListedDevice(uint32_t type, uint32_t from, uint32_t section, bool active, uint32_t* slot) {
    // firstSlot[n] is the lowest slot holding number n of this type, or kHwSlotCount when there is
    // none.
    uint32_t firstSlot[kDevMaxNumber + 1];
    std::fill(std::begin(firstSlot), std::end(firstSlot), kHwSlotCount);
    // Scanning downward lets lower slots overwrite higher ones: if slots 5 and 2 both hold number
    // 3, firstSlot[3] ends as 2. Slots of another type yield 0, below the from of 1 or more that
    // the listing passes.
    for (uint32_t i = kHwSlotCount; i-- > 0;) {
        const uint32_t number = HwGetType(i) == type ? HwGetNumber(i) : 0;
        if (number >= from && number <= kDevMaxNumber) firstSlot[number] = i;
    }
    // Ascending numbers make the rows come out in number order within a kind.
    for (uint32_t number = from; number <= kDevMaxNumber; ++number) {
        if (firstSlot[number] == kHwSlotCount || !DeviceListed(firstSlot[number], section, active)) continue;
        *slot = firstSlot[number];
        return number;
    }
    // 0 can signal none because the loop starts at from, which the listing never sets below 1.
    return 0;
}

// A component row under its POTSHUB or CELLBOX.
bool ComponentListed(uint32_t type, uint32_t number, bool active, uint32_t* slot) {
    // A zero number is an empty hub or box entry; otherwise the component must exist and share the
    // parent's activity.
    return number != 0 && HwFind(type, number, slot) && HwIsActive(*slot) == active;
}

void AppendName(cTextStream& out, uint32_t slot, uint32_t width, uint32_t indent) {
    char name[32];
    // Keeps the unsigned width - indent from wrapping; e.g. width 16 and indent 1 give one space
    // and a 15-column name.
    if (indent >= width) indent = 0;
    out.AppendSpaces(indent);
    out.AppendTextWidth(HwFormatName(HwGetType(slot), HwGetNumber(slot), name, sizeof name),
                        -static_cast<int32_t>(width - indent));
}

void AppendAttachments(cTextStream& out, uint32_t slot, char* buffer, uint32_t size, uint32_t width) {
    const uint32_t length = DevFormatAttachments(slot, HwGetType(slot), buffer, size);
    DevAppendDotted(out, buffer, length, width);
}

// Any read failure yields 0, which ComponentListed treats as an empty entry.
uint32_t ReadByteParam(uint32_t slot, uint16_t paramId) {
    uint8_t value = 0;
    uint32_t length = 1;
    return HwGetParam(slot, paramId, &value, &length) == CFG_SUCCESS ? value : 0;
}

}  // namespace

// Writes one section-1 row and returns the stream length after it. The type name, upper-cased,
// fills 16 columns; at most 15 characters are copied, so the zeroed buffer stays terminated. The
// name is then dotted to 44 columns, followed by dashes under SlotId, Addr and Irq.
uint32_t DevAppendWatchdogRow(cTextStream& stream, uint16_t resType) {
    const char* name = ResTypeName(resType);
    char upper[16] = {};
    for (uint32_t i = 0; i + 1 < sizeof upper && name[i]; ++i) upper[i] = TxtToUpper(name[i]);
    stream.AppendTextWidth(upper, -16);
    DevAppendDotted(stream, name, static_cast<uint32_t>(std::strlen(name)), 44);
    stream.AppendChar(' ').AppendTextWidth("-", 6).AppendSpaces(2).AppendTextWidth("-", 4).AppendSpaces(2)
        .AppendTextWidth("-", 3).AppendNewline();
    return stream.GetLength();
}

// Fills the bus columns after a device's attachments. CELL32, POTSBOX and VPOTS get dashes, PCI
// kinds a slot id. ISA kinds get a slot id, the I/O address in upper-case hex within 4 columns and
// the IRQ within 3, with dashes for any value that cannot be read. Kinds of no other bus get
// nothing.
void DevAppendBusColumns(cTextStream& stream, uint32_t slot, uint32_t type) {
    char text[12];
    if (type == kHwTypeCell32 || type == kHwTypePotsBox || type == kHwTypeVpots) {
        stream.AppendText("     -     - (  -)");
    } else if (HwTypeIsPci(type)) {
        uint16_t slotId = kHwSlotIdNone;
        // A failed lookup resets slotId to kHwSlotIdNone, so DevFormatSlotId sees the same value
        // as for a card without one.
        if (HwGetPciSlotId(slot, &slotId) != CFG_SUCCESS) slotId = kHwSlotIdNone;
        stream.AppendTextWidth(DevFormatSlotId(type, slotId, text, sizeof text), 6).AppendText("     - (  -)");
    } else if (HwTypeIsIsa(type)) {
        uint16_t address = 0;
        uint8_t irq = 0;
        stream.AppendTextWidth(DevFormatSlotId(type, 0, text, sizeof text), 6).AppendSpaces(2);
        if (HwGetIsaAddress(slot, &address) == CFG_SUCCESS) {
            cTextStream hex;
            // The address is formatted into text through a second stream bound to that buffer,
            // then upper-cased in place before going into the row.
            hex.Bind(text, sizeof text).AppendHex(address).Finish();
            for (char* p = text; *p; ++p) *p = TxtToUpper(*p);
            stream.AppendTextWidth(text, 4);
        } else {
            stream.AppendText("----");
        }
        stream.AppendSpaces(2);
        if (HwGetIsaIrq(slot, &irq) == CFG_SUCCESS)
            stream.AppendUIntWidth(irq, 3);
        else
            stream.AppendText("---");
    }
}

// Writes one PCI-section row: indent spaces and the name in 16 columns, attachments dotted to 44,
// then the bus columns. A POTSHUB is followed by its boxes, indented by one. buffer is scratch for
// the attachment text and is reused by the nested rows, since each row is appended before the next
// is formatted.
uint32_t DevAppendPciRow(uint32_t slot, cTextStream& stream, char* buffer, uint32_t size, bool active,
                         uint32_t indent) {
    const uint32_t type = HwGetType(slot);
    AppendName(stream, slot, 16, indent);
    AppendAttachments(stream, slot, buffer, size, 44);
    stream.AppendChar(' ');
    DevAppendBusColumns(stream, slot, type);
    stream.AppendNewline();
    if (type == kHwTypePotsHub) {
        // Entries 0..3 read parameters 7..10; the nested rows are POTSBOX rows, so the recursion
        // goes only one level deep.
        for (uint16_t entry = 0; entry < 4; ++entry) {
            uint32_t box = 0;
            if (ComponentListed(kHwTypePotsBox, ReadByteParam(slot, kParamHubFirstEntry + entry), active, &box))
                DevAppendPciRow(box, stream, buffer, size, active, 1);
        }
    }
    return stream.GetLength();
}

// USB-section row: name in 20 columns, attachments dotted to 38, then the USB port id. The id
// shows '-' for BLUSB or when it cannot be read or formatted. A CELLBOX row ends after its
// attachments and is followed by its members.
uint32_t DevAppendUsbRow(uint32_t slot, cTextStream& stream, char* buffer, uint32_t size, bool active,
                         uint32_t indent) {
    const uint32_t type = HwGetType(slot);
    AppendName(stream, slot, 20, indent);
    AppendAttachments(stream, slot, buffer, size, 38);
    if (type != kHwTypeCellBox) {
        stream.AppendChar(' ');
        uint32_t id = 0;
        char text[32];
        uint32_t length = sizeof text;
        if (type != kHwTypeBlUsb && HwGetUsbPortId(slot, &id) == CFG_SUCCESS &&
            FmtNibbleVersion(id, text, &length) == 0)
            stream.AppendText(text);
        else
            stream.AppendChar('-');
    }
    stream.AppendNewline();
    if (type == kHwTypeCellBox) {
        // Parameters 5..8 name two CELL members, a CODEC and a CONTROL, in that order; each is
        // listed only if found with the same activity.
        constexpr uint32_t kMemberKinds[] = {kHwTypeCell, kHwTypeCell, kHwTypeCodec, kHwTypeControl};
        for (uint16_t i = 0; i < std::size(kMemberKinds); ++i) {
            uint32_t member = 0;
            if (ComponentListed(kMemberKinds[i], ReadByteParam(slot, kParamBoxFirstMember + i), active, &member))
                DevAppendUsbRow(member, stream, buffer, size, active, 1);
        }
    }
    return stream.GetLength();
}

// Appends the not-saved banner once, as soon as any slot from 1 up reports a change; 24 characters
// of text plus 55 dashes make 79 columns.
void CCliSession::AppendDevicesSavedState(cTextStream& stream) {
    for (uint32_t slot = 1; slot < kHwSlotCount; ++slot) {
        if (!HwIsModified(slot)) continue;
        stream.AppendNewline().AppendNewline().AppendText("- Not Saved (SAVE CONF) ");
        stream.AppendRepeat('-', kLineWidth - 24);
        return;
    }
}

// Heading and rows of the watchdog section in one piece.
void CCliSession::AppendWatchdogSection(bool inactive) {
    AppendHeading(out, 1, inactive);
    bool written = false;
    // Only number 1 of the MF and MFIO resource types is checked; if neither matches the activity,
    // the centred empty line is written instead.
    for (const uint16_t type : {kResMf, kResMfIo}) {
        if (!ResourceListed(type, 1, !inactive)) continue;
        DevAppendWatchdogRow(out, type);
        written = true;
    }
    if (!written) AppendEmptySection(out, 1, inactive);
}

// Starts a section of the listing: its heading and the scans from the start.
void CCliSession::StartListingSection(uint32_t section) {
    // flag3 holds the activity, nonzero for inactive, and must be set before this call. work14 is
    // the next device number to look for and work15 the resource type being scanned. work16 is the
    // resource slot index and work17 the count of numbers written for that type. found records
    // whether the section wrote anything.
    AppendHeading(out, section, state.flag3 != 0);
    state.section = static_cast<uint8_t>(section);
    state.index = 0;
    state.work14 = 1;
    state.work15 = kResNone;
    state.work16 = 0;
    state.work17 = 0;
    state.found = 0;
}

// One row or one number of the current section; true when the section is
// done (its empty-section line written when nothing was).
bool CCliSession::ListingSectionStep() {
    const uint32_t section = state.section;
    const bool active = state.flag3 == 0;
    if (section == kPciSection || section == kUsbSection) {
        // Device sections walk kDevDisplayOrder, and moving to the next kind resets work14 to 1.
        // Each call writes at most one top-level row; work14 = number + 1 makes the next call
        // resume after it.
        for (; state.index < kDevDisplayKinds; ++state.index, state.work14 = 1) {
            uint32_t slot = 0;
            const uint32_t number = NextListedDevice(kDevDisplayOrder[state.index], state.work14, section, active, &slot);
            if (number == 0) continue;
            state.work14 = number + 1;
            if (section == kPciSection)
                DevAppendPciRow(slot, out, scratchA, sizeof scratchA, active, 0);
            else
                DevAppendUsbRow(slot, out, scratchA, sizeof scratchA, active, 0);
            state.found = 1;
            return false;
        }
    } else {
        // Only sections 4..11 reach here, and their kSectionClass entries are all set.
        bool (*const inClass)(uint32_t) = kSectionClass[section];
        // Within a type, the resource slots are scanned from work16; each call writes one number
        // and returns with work16 past it.
        for (; state.work15 <= kResLastType; ++state.work15, state.work16 = 0, state.work17 = 0) {
            const uint16_t type = static_cast<uint16_t>(state.work15);
            if (!inClass(type) || !ResTypePresent(type)) continue;
            for (; state.work16 < kResourceSlotCount; ++state.work16) {
                uint16_t slotType = 0, number = 0;
                if (ResGetAt(state.work16, &slotType, &number) != 0 || slotType != type ||
                    ResIsActive(type, number) != active)
                    continue;
                // The first number of a type follows its name in 9 columns, and every 17th after
                // that starts a new line indented 9. Numbers 1–17 share the first line, and the
                // 18th (work17 == 17) wraps.
                if (state.work17 == 0)
                    out.AppendTextWidth(ResTypeName(type), -9);
                else if (state.work17 % kNumbersPerLine == 0)
                    out.AppendNewline().AppendSpaces(9);
                out.AppendUIntWidth(number, -4);
                ++state.work17;
                ++state.work16;
                state.found = 1;
                return false;
            }
            // The line end after a type with numbers is a step of its own; the type is advanced by
            // hand because returning skips the loop increment. A type with no numbers falls
            // through to the next type in the same call.
            if (state.work17 != 0) {
                out.AppendNewline();
                ++state.work15;
                state.work16 = 0;
                state.work17 = 0;
                return false;
            }
        }
    }
    // Reached once every kind or type is exhausted; the empty line appears only if nothing was
    // written since StartListingSection.
    if (!state.found) AppendEmptySection(out, section, !active);
    return true;
}

CliResult CCliSession::CmdShowActive(const CliNode*) { return ShowActivity(&CCliSession::CmdShowActive, false); }

CliResult CCliSession::CmdShowInactive(const CliNode*) { return ShowActivity(&CCliSession::CmdShowInactive, true); }

// subPos 0 rejects any token after the command ('?' gives help) and writes the watchdog section.
// After that, subPos alternates between 1, which starts the next section, and 2, which steps it
// until done. After section 11 the output is finished; otherwise each call commits its piece and
// reschedules self.
CliResult CCliSession::ShowActivity(Handler self, bool inactive) {
    if (state.subPos == 0) {
        if (cursor < tokenCount) {
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelpAll(inactive ? kHelpShowInactive : kHelpShowActive);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        state.subPos = 1;
        // Stored so that StartListingSection and ListingSectionStep read the activity without a
        // parameter.
        state.flag3 = inactive ? 1 : 0;
        out.AppendNewline();
        AppendWatchdogSection(inactive);
        // Marks section 1 done, so the next call starts section 2.
        state.section = 1;
    } else if (state.subPos == 1) {
        state.subPos = 2;
        StartListingSection(state.section + 1u);
    } else if (ListingSectionStep()) {
        if (state.section == kLastSection) return FinishOutput(out);
        state.subPos = 1;
    }
    CommitOutput();
    return MoreOutput(self);
}

// Steps: 0 the start with the active watchdogs and the PCI heading, 1 the
// PCI rows, 2 the USB heading, 3 the USB rows; 4 to 7 the same for the
// inactive devices.
CliResult CCliSession::CmdShowDevices(const CliNode*) {
    const uint32_t step = state.subPos;
    if (step == 0) {
        if (cursor < tokenCount) {
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelpAll(state.flag1 ? kHelpShowDevicesExt : kHelpShowDevices);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
        // The not-saved banner is written only at step 0, ahead of the active half.
        AppendDevicesSavedState(out);
    }
    // Steps 0 and 4 write the watchdog section of their half and start the PCI section in the same
    // call. The odd steps step the current section and move on when it is done, so step 7
    // completing ends the command.
    if (step == 0 || step == 4) {
        state.flag3 = step == 0 ? 0 : 1;
        out.AppendNewline();
        AppendWatchdogSection(state.flag3 != 0);
        StartListingSection(kPciSection);
        state.subPos = step + 1;
    } else if (step == 2 || step == 6) {
        StartListingSection(kUsbSection);
        state.subPos = step + 1;
    } else if (ListingSectionStep()) {
        if (step == 7) return FinishOutput(out);
        state.subPos = step + 1;
    }
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowDevices);
}
