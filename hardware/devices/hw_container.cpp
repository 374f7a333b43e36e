// The container of the hardware device blocks: 256 slots, slot 0 never used,
// a block never moves while it exists. Devices are known by type and number.
#include <cstring>
#include <memory>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "hardware/devices/hw_blocks.h"
#include "hardware/hw_service.h"

namespace {

// A device number is one byte, kept as the first byte of its record. That byte is what HwFind and
// HwGetNumber read.
constexpr uint32_t kMaxDeviceNumber = 255;
constexpr uint32_t kMaxNameLength = 20;
constexpr uint32_t kMaxNumberDigits = 3;
// Parameter 1 is the device number and parameter 2 the active flag.
constexpr uint16_t kParamNumber = 1;
constexpr uint16_t kParamActive = 2;

struct HwContainer {
    // The array is indexed by slot number. Each block is owned by its slot and keeps its address
    // until that slot is reset.
    std::unique_ptr<CConfBlockHw> slots[kHwSlotCount];
    bool changed = false;  // a block was created or removed
};

// This stays null until HwContainerCreate runs. Every function either tests it or goes through
// BlockAt.
std::unique_ptr<HwContainer> g_container;

// A missing container, an out-of-range slot and an empty slot all give null. Each accessor below
// therefore maps all three to one error or to zero.
CConfBlockHw* BlockAt(uint32_t slot) {
    if (!g_container || slot >= kHwSlotCount) return nullptr;
    return g_container->slots[slot].get();
}

}  // namespace

bool HwContainerCreate() {
    // A second create keeps the existing container and reports false.
    if (g_container) return false;
    g_container = std::make_unique<HwContainer>();
    return true;
}

void HwContainerDestroy() { g_container.reset(); }

// The container is dropped, its memory left as it is.
void HwContainerForget() { static_cast<void>(g_container.release()); }

bool HwContainerExists() { return g_container != nullptr; }

// Creation and removal are seen through the container's mark. Edits to a parameter are seen
// through each block's own modified flag.
bool HwIsAnyModified() {
    if (!g_container) return false;
    if (g_container->changed) return true;
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot)
        if (HwIsModified(slot)) return true;
    return false;
}

void HwClearChangedMark() {
    // Only the container's mark is cleared here. Each block's modified flag is left as it is.
    if (g_container) g_container->changed = false;
}

// ---- Creation and removal ----

CfgError HwCreateBlock(uint32_t type, uint32_t* slot) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    if (!slot) return CFG_INVALID_INDEX;
    // The search is first-fit from slot 1. If slots 1 and 2 are used and 3 is free, the block goes
    // to 3, so a freed slot is reused.
    uint32_t free = 1;
    while (free < kHwSlotCount && g_container->slots[free]) ++free;
    if (free == kHwSlotCount) return kHwTableFull;
    CConfBlockHw* block = HwNewBlock(type);
    // A type in range with no class fails here, before any slot is taken.
    if (!block) return CFG_INVALID_HW_TYPE;
    g_container->slots[free].reset(block);
    g_container->changed = true;
    *slot = free;
    return CFG_SUCCESS;
}

CfgError HwCreateDevice(uint32_t type, uint32_t number, uint32_t* slot) {
    uint32_t created = 0;
    CfgError r = HwCreateBlock(type, &created);
    if (r != CFG_SUCCESS) return r;
    CConfBlockHw* block = BlockAt(created);
    // Defaults come first, then fields derived from the device number, then the number itself. Any
    // failure deletes the new block, so no half-built device is left behind, though the changed
    // mark stays set.
    r = block->SetAllDefaults();
    if (r == CFG_SUCCESS) r = block->ApplyPreset(0, number);
    if (r == CFG_SUCCESS) r = HwSetNumber(created, number);
    if (r != CFG_SUCCESS) {
        HwDeleteSlot(created);
        return r;
    }
    if (slot) *slot = created;
    return CFG_SUCCESS;
}

CfgError HwDeleteSlot(uint32_t slot) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    // Slot 0 and out-of-range slots are refused before the emptiness check. Emptiness is then
    // reported with its own code.
    if (slot == 0 || slot >= kHwSlotCount) return CFG_INVALID_HW_INDEX;
    if (!g_container->slots[slot]) return kHwDeviceMissing;
    g_container->slots[slot].reset();
    g_container->changed = true;
    return CFG_SUCCESS;
}

// ---- Copy of the whole container ----

CfgError HwContainerTakeImage(HwContainerImage* image) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    if (!image) return CFG_INVALID_POINTER;
    image->changed = g_container->changed;
    // Every slot is written, so an empty slot is recorded as type 0 with an empty byte copy. The
    // image always describes the whole table.
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot) {
        HwSlotImage& copy = image->slots[slot];
        const CConfBlockHw* block = g_container->slots[slot].get();
        copy.type = block ? block->GetBlockId() : 0;
        copy.modified = block && block->IsModified();
        if (block)
            copy.image.assign(block->GetData(), block->GetData() + block->GetImageSize());
        else
            copy.image.clear();
    }
    return CFG_SUCCESS;
}

// A slot whose block still holds the copied bytes keeps its block.
CfgError HwContainerRestoreImage(const HwContainerImage& image) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot) {
        const HwSlotImage& copy = image.slots[slot];
        std::unique_ptr<CConfBlockHw>& held = g_container->slots[slot];
        // A type of 0 in the image empties the slot, whatever it held.
        if (copy.type == 0) {
            held.reset();
            continue;
        }
        // The bytes are compared only once type and size agree, so memcmp never reads past either
        // buffer.
        const bool same = held && held->GetBlockId() == copy.type && held->GetImageSize() == copy.image.size() &&
                          std::memcmp(held->GetData(), copy.image.data(), copy.image.size()) == 0;
        if (!same) {
            std::unique_ptr<CConfBlockHw> block(HwNewBlock(copy.type));
            // A block whose size differs from the stored bytes cannot take them. The call then
            // returns, leaving earlier slots already restored and the container mark unchanged.
            if (!block || block->GetImageSize() != copy.image.size()) return CFG_INVALID_HW_TYPE;
            std::memcpy(block->GetData(), copy.image.data(), copy.image.size());
            held = std::move(block);
        }
        // The modified flag is set from the image even on a kept block, so a restore also restores
        // which blocks count as edited.
        if (copy.modified)
            held->SetModified();
        else
            held->ClearModified();
    }
    g_container->changed = image.changed;
    return CFG_SUCCESS;
}

// ---- Configuration file ----

CfgError HwLoadRecord(uint32_t type, const uint8_t* image, uint32_t length) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    if (!image) return CFG_INVALID_POINTER;
    if (length == 0) return CFG_INVALID_LENGTH;
    // The first byte of a record is the device number. A second record with the same type and
    // number is refused.
    if (HwFind(type, image[0], nullptr)) return kHwDeviceExists;
    uint32_t slot = 0;
    const CfgError r = HwCreateBlock(type, &slot);
    if (r != CFG_SUCCESS) return r;
    const CfgError loaded = BlockAt(slot)->LoadImage(image, length);
    // A record the block rejects removes the block again, so a failed load leaves no empty device
    // behind.
    if (loaded != CFG_SUCCESS) HwDeleteSlot(slot);
    return loaded;
}

CfgError HwReloadRecord(uint32_t type, const uint8_t* image, uint32_t length) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    // An existing device of that type and number is reloaded in its own slot. Anything else,
    // including a null or empty image, goes to HwLoadRecord, which reports the error.
    if (image && length != 0 && HwFind(type, image[0], &slot)) return BlockAt(slot)->ReloadImage(image, length);
    return HwLoadRecord(type, image, length);
}

// ---- Lookups ----

bool HwFind(uint32_t type, uint32_t number, uint32_t* slot) {
    // A number above 255 can never match the one-byte field. The scan returns the lowest matching
    // slot.
    if (!g_container || number > kMaxDeviceNumber) return false;
    for (uint32_t i = 0; i < kHwSlotCount; ++i) {
        const CConfBlockHw* block = g_container->slots[i].get();
        if (block && block->GetBlockId() == type && block->GetData()[0] == number) {
            if (slot) *slot = i;
            return true;
        }
    }
    return false;
}

bool HwExists(uint32_t type, uint32_t number, uint32_t* slot) {
    return HwIsTypeInRange(type) && HwFind(type, number, slot);
}

CfgError HwFindSlot(uint32_t type, uint32_t number, uint32_t* slot) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    uint32_t found = 0;
    // Only the low byte of the number is used, so 257 finds device 1 rather than failing.
    if (!HwFind(type, number & 0xFF, &found)) return CFG_INVALID_HW_INDEX;
    if (slot) *slot = found;
    return CFG_SUCCESS;
}

uint32_t HwCountType(uint32_t type) {
    uint32_t count = 0;
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot)
        if (HwGetType(slot) == type) ++count;
    return count;
}

bool HwTypePresent(uint32_t type) { return HwCountType(type) != 0; }

bool HwFirstFreeNumber(uint32_t type, uint32_t* number) {
    // Numbering starts at 1. False means all of 1 to 255 are taken.
    for (uint32_t n = 1; n <= kMaxDeviceNumber; ++n) {
        if (HwFind(type, n, nullptr)) continue;
        if (number) *number = n;
        return true;
    }
    return false;
}

CfgError HwFindByName(const char* text, uint32_t* slot) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    if (!text) return CFG_INVALID_HW_INDEX;
    for (uint32_t i = 0; i < kHwSlotCount; ++i) {
        const uint32_t type = HwGetType(i);
        if (type == 0) continue;
        char name[32];
        HwFormatName(type, HwGetNumber(i), name, sizeof name);
        // A text matches either the full "type-number" name, without regard to case, or the bare
        // type name when exactly one device of that type exists. The lowest matching slot wins.
        if (TxtEqualNoCase(text, name) || (HwCountType(type) == 1 && TxtEqualNoCase(text, HwTypeName(type)))) {
            if (slot) *slot = i;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_HW_INDEX;
}

// ---- Names ----

char* HwFormatName(uint32_t type, uint32_t number, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    // The name is the type's name, a dash and the decimal number, so device 12 of a kind named X
    // becomes "X-12".
    out.Bind(buffer, size).AppendText(HwTypeName(type)).AppendChar('-').AppendUInt(number);
    out.Finish();
    return buffer;
}

CfgError HwParseName(const char* text, uint32_t* type, uint32_t* number, bool allowMissingNumber) {
    if (!text) return CFG_INVALID_POINTER;
    // Counting stops at 21, so a text longer than 20 is detected without reading it all.
    const size_t length = strnlen(text, kMaxNameLength + 1);
    if (length == 0 || length > kMaxNameLength) return CFG_INVALID_LENGTH;
    const char* dash = static_cast<const char*>(std::memchr(text, '-', length));
    // The buffer is zero-filled, so the copied prefix up to the first dash is terminated. A text
    // with no dash is taken whole as the kind's name.
    char kind[kMaxNameLength + 1] = {};
    const size_t kindLength = dash ? static_cast<size_t>(dash - text) : length;
    std::memcpy(kind, text, kindLength);
    const uint32_t found = HwTypeByName(kind);
    if (found == 0) return CFG_INVALID_HW_TYPE;
    // Without a dash this points at the terminator, which is the same as a dash with nothing after
    // it.
    const char* digits = dash ? dash + 1 : text + length;
    uint32_t value = 0;
    if (*digits == 0) {
        if (allowMissingNumber) {
            value = 0;
        } else {
            // A missing number is accepted only for a kind whose highest number is 1, and it then
            // means 1.
            if (HwMaxNumber(found) != 1) return CFG_INVALID_HW_INDEX;
            value = 1;
        }
    } else {
        const size_t count = strnlen(digits, kMaxNumberDigits + 1);
        // Up to three characters are allowed, and each must be a digit. "1234" fails on length,
        // and "0" and "256" fail the range check below.
        if (count > kMaxNumberDigits) return CFG_INVALID_HW_INDEX;
        for (size_t i = 0; i < count; ++i) {
            if (!ValIsDigit(digits[i])) return CFG_INVALID_HW_INDEX;
            value = value * 10 + static_cast<uint32_t>(digits[i] - '0');
        }
        if (value < 1 || value > kMaxDeviceNumber) return CFG_INVALID_HW_INDEX;
    }
    if (type) *type = found;
    if (number) *number = value;
    return CFG_SUCCESS;
}

// ---- Slot accessors ----

bool HwSlotUsed(uint32_t slot) { return BlockAt(slot) != nullptr; }

CConfBlock* HwGetBlock(uint32_t slot) { return BlockAt(slot); }

uint32_t HwGetType(uint32_t slot) {
    const CConfBlockHw* block = BlockAt(slot);
    return block ? block->GetBlockId() : 0;
}

uint32_t HwGetNumber(uint32_t slot) {
    const CConfBlockHw* block = BlockAt(slot);
    return block ? block->GetData()[0] : 0;
}

CfgError HwGetTypeChecked(uint32_t slot, uint32_t* type) {
    const CConfBlockHw* block = BlockAt(slot);
    if (!block) return CFG_INVALID_HW_INDEX;
    if (type) *type = block->GetBlockId();
    return CFG_SUCCESS;
}

// The number is written through the block's SetParam rather than straight into its byte, so the
// block's own checks apply.
CfgError HwSetNumber(uint32_t slot, uint32_t number) {
    if (!g_container) return CFG_NOT_INITIALIZED;
    CConfBlockHw* block = BlockAt(slot);
    if (!block) return CFG_INVALID_HW_INDEX;
    if (number > kMaxDeviceNumber) return CFG_INVALID_VALUE;
    uint8_t value = static_cast<uint8_t>(number);
    uint32_t length = sizeof value;
    return block->SetParam(0, kParamNumber, &value, &length);
}

CfgError HwGetTypeAndNumber(uint32_t slot, uint32_t* type, uint32_t* number) {
    const CConfBlockHw* block = BlockAt(slot);
    if (!block) return CFG_INVALID_HW_INDEX;
    if (type) *type = block->GetBlockId();
    if (number) *number = block->GetData()[0];
    return CFG_SUCCESS;
}

bool HwIsActive(uint32_t slot) {
    const CConfBlockHw* block = BlockAt(slot);
    // Only a field value of exactly 1 counts as active.
    return block && block->FieldValue(kParamActive) == 1;
}

CfgError HwGetParam(uint32_t slot, uint16_t paramId, void* buffer, uint32_t* length) {
    CConfBlockHw* block = BlockAt(slot);
    return block ? block->GetParam(0, paramId, buffer, length) : CFG_INVALID_HW_INDEX;
}

CfgError HwSetParam(uint32_t slot, uint16_t paramId, void* data, uint32_t* length) {
    CConfBlockHw* block = BlockAt(slot);
    if (!block) return CFG_INVALID_HW_INDEX;
    const CfgError r = block->SetParam(0, paramId, data, length);
    const uint32_t type = block->GetBlockId();
    // On a port-path conflict, the caller's buffer is overwritten with the slot of the device
    // already holding that path. This is done only when the buffer holds at least four bytes, and
    // it is how HwSetUsbPortId learns the holder.
    if (r == CFG_CONFLICTING_VALUE && paramId == HwUsbPortIdParam(type) && *length >= sizeof(uint32_t)) {
        uint32_t value = 0;
        std::memcpy(&value, data, sizeof value);
        uint32_t holder = 0;
        if (HwFindUsbByPortId(type, value, &holder)) std::memcpy(data, &holder, sizeof holder);
    }
    return r;
}

CfgError HwGetRecord(uint32_t slot, void* buffer, uint32_t length) {
    CConfBlockHw* block = BlockAt(slot);
    return block ? block->GetRecord(0, buffer, length) : CFG_INVALID_HW_INDEX;
}

CfgError HwApplyPreset(uint32_t slot) {
    CConfBlockHw* block = BlockAt(slot);
    // The preset is derived from the device's current number.
    return block ? block->ApplyPreset(0, HwGetNumber(slot)) : CFG_INVALID_HW_INDEX;
}

CfgError HwGetParamByTypeNumber(uint32_t type, uint32_t number, uint16_t paramId, void* buffer, uint32_t* length) {
    uint32_t slot = 0;
    // These three wrappers resolve type and number to a slot first. An unknown device gives
    // CFG_INVALID_HW_INDEX.
    return HwFind(type, number, &slot) ? HwGetParam(slot, paramId, buffer, length) : CFG_INVALID_HW_INDEX;
}

CfgError HwSetParamByTypeNumber(uint32_t type, uint32_t number, uint16_t paramId, void* data, uint32_t* length) {
    uint32_t slot = 0;
    return HwFind(type, number, &slot) ? HwSetParam(slot, paramId, data, length) : CFG_INVALID_HW_INDEX;
}

CfgError HwGetRecordByTypeNumber(uint32_t type, uint32_t number, void* buffer, uint32_t length) {
    uint32_t slot = 0;
    return HwFind(type, number, &slot) ? HwGetRecord(slot, buffer, length) : CFG_INVALID_HW_INDEX;
}

bool HwIsModified(uint32_t slot) {
    const CConfBlockHw* block = BlockAt(slot);
    return block && block->IsModified();
}
