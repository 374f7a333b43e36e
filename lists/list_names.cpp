// Names of the lists: lookups by name and id, and list references written in
// texts as quoted names.
#include "lists/list_names.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "confdb/cfg_error.h"
#include "confdb/tab_manager.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

using namespace lists;

// Special spellings are tested before the length check, so "#", "*" and NONE or ANY in any case
// never reach the name lookup.
int ListRefFromText(const char* text, uint8_t* listId) {
    if (std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE")) {
        *listId = 0;
        return CFG_SUCCESS;
    }
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY")) {
        *listId = 255;
        return CFG_SUCCESS;
    }
    const size_t n = std::strlen(text);
    if (n == 0 || n > 16) return CFG_INVALID_VALUE;
    // Digits are allowed here, so a text such as "12" is taken as the id 12 of a used list rather
    // than as a name.
    return ListIdByName(text, listId, 1);
}

int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed) {
    if (name == nullptr) return kBadName;
    if (listId == nullptr) return kBadPointer;
    if (!ListTable()) return kTableNotPresent;
    const size_t n = FieldLength(name, kNameMax + 1);
    // Only a name made wholly of digits is read as an id; one non-digit, as in "12a", sends it to
    // the name search below.
    if (digitsAllowed && n > 0) {
        bool digits = true;
        uint32_t value = 0;
        for (size_t i = 0; i < n && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            // Once value passes kListMaxId it stops growing, so a long run of digits cannot
            // overflow and is refused below.
            if (digits && value <= kListMaxId) value = value * 10 + static_cast<uint32_t>(name[i] - '0');
        }
        if (digits) {
            // "0" or "000" gives 0 and is refused here instead of being searched as a name.
            if (value == 0 || value > kListMaxId) return kBadName;
            if (!UsedList(value)) return kNoList;
            *listId = static_cast<uint8_t>(value);
            return kOk;
        }
    }
    // A result of 0 from the name search means that no list has that name.
    const uint32_t id = ListFindByName(name, 0);
    if (id == 0) return kNoList;
    *listId = static_cast<uint8_t>(id);
    return kOk;
}

int ListIdFromQuotedName(const char* text, uint8_t* listId) {
    if (text == nullptr) return kBadValue;
    if (FieldLength(text, kQuotedNameMax + 1) > kQuotedNameMax) return kBadLength;
    if (!ListIsQuotedName(text)) return kBadValue;
    char inner[kNameMax + 1] = {};
    // Drops the first and last characters, the quotes; the zero-filled buffer supplies the
    // terminator.
    std::memcpy(inner, text + 1, std::strlen(text) - 2);
    uint8_t id = 0;
    // Digits are not allowed, so "'12'" finds a list named 12, not the list with id 12.
    const int rc = ListIdByName(inner, &id, 0);
    // listId may be null, which only tests that the quoted name resolves.
    if (rc == kOk && listId != nullptr) *listId = id;
    return rc;
}

int ListGetItemType(uint32_t listId, uint8_t* itemType) {
    if (!ListTable()) return kTableNotPresent;
    const cListRecord* list = UsedList(listId);
    // An unused list and a null itemType give the same kBadIndex.
    if (!list || !itemType) return kBadIndex;
    *itemType = list->itemType;
    return kOk;
}

int ListGetName(uint32_t listId, char* buffer, uint32_t length) {
    if (!buffer) return kBadPointer;
    if (length < kNameMax + 1) return kBadLength;
    // The whole buffer is zeroed first, so a shorter name read from the table ends terminated; the
    // table is asked for kNameMax + 1 bytes however large length is.
    std::memset(buffer, 0, length);
    uint32_t size = kNameMax + 1;
    return TabGetParam(kListTableId, listId, kFieldName, buffer, &size);
}

// Special references get their signs; any other id gets its name, or "[id]" when the name cannot
// be read. The result is the text length, and 0 for a null buffer.
uint32_t ListFormatName(uint32_t listId, char* buffer, bool quoted) {
    if (buffer == nullptr) return 0;
    cTextStream out;
    out.Bind(buffer, kListNameTextSize);
    if (listId == kListRefNone) {
        out.AppendChar('#');
    } else if (listId == kListRefAny) {
        out.AppendChar('*');
    } else if (listId == kListRefSys) {
        out.AppendText("SYS");
    } else {
        if (quoted) out.AppendChar('\'');
        ListAppendName(listId, out);
        if (quoted) out.AppendChar('\'');
    }
    out.Finish();
    return static_cast<uint32_t>(FieldLength(buffer, kListNameTextSize));
}

int ListAppendName(uint32_t listId, cTextStream& out) {
    char name[kNameMax + 1];
    const int rc = ListGetName(listId, name, sizeof name);
    if (rc == kOk) {
        // Forces a terminator, as the table may fill all kNameMax + 1 bytes.
        name[kNameMax] = 0;
        out.AppendText(name);
    } else {
        // The id is shown in brackets, e.g. "[7]", and the error code still goes back to the
        // caller.
        out.AppendChar('[').AppendUInt(listId).AppendChar(']');
    }
    return rc;
}
