// Number fields of routing rules, recording rules and hunt group members
// that refer to named lists. An input pattern may end in a quoted list
// reference (123'listname'); an output macro holds macros between single
// quotes and list references after two quotes (''listname.cd''). Users type
// list names; the stored texts hold list ids in decimal, each counting one
// reference on its list.
#pragma once

#include <cstdint>

struct cSchedule;
class cTextStream;

// Field ids of the routing rule that the pattern rules depend on.
enum CtiPatternField : uint16_t {
    kCtiFieldCdi = 7,
    kCtiFieldSdi = 8,
    kCtiFieldCgi = 9,
    kCtiFieldSgi = 10,
    kCtiFieldCdo = 12,
    kCtiFieldRgi = 53,
};
// Field ids of the recording rule.
enum CtiVrPatternField : uint16_t {
    kCtiVrFieldCgi = 8,
    kCtiVrFieldCdi = 9,
    kCtiVrFieldCgo = 13,
    kCtiVrFieldCdo = 14,
};

// Turns the typed list reference of an input pattern into its stored form
// and counts the reference. The text buffer holds at least 31 bytes for
// CDI and 21 for the other fields; it is changed only on success.
int CtiInPatternResolveList(char* text, uint16_t field);
int CtiVrInPatternResolveList(char* text, uint16_t field);
bool CtiInPatternUsesList(const char* text, uint32_t listId);
// Releases the reference of a stored pattern; the text becomes "00" for
// CDI and "*" otherwise.
int CtiRoutingReleaseInPattern(char* text, uint16_t field);

// Copies an output macro into result (size bytes), each list name replaced
// by its id; the result may hold 30 characters for CDO and 20 otherwise.
int CtiOutMacroResolveLists(const char* text, char* result, uint32_t size, uint16_t field);
// Count, release and search the references of a stored macro.
int CtiOutMacroAddRefs(const char* text);
int CtiOutMacroReleaseRefs(const char* text);
bool CtiOutMacroUsesList(const char* text, uint32_t listId);
// The store's name of the search of a party number's digits.
bool CtiNumberRefersList(const char* digits, uint32_t listId);
// Releases the references; the text becomes "*".
int CtiRoutingReleaseOutMacro(char* text);

// Display texts; the buffer holds width + 1 bytes. A text longer than width
// is cut and ends in "..".
char* CtiFormatPattern(const char* text, char* buffer, uint32_t width);
char* CtiExpandListRefs(const char* text, char* buffer, uint32_t width);
// Values {type of number; numbering plan; text} and {type of number;
// numbering plan; presentation; screening; text}: the attribute letters,
// then the text (a pattern or a macro) of textSize bytes.
char* CtiFormatNumberOrList(const void* value, char* buffer, uint32_t width, uint32_t textSize = 21);
char* CtiFormatNumberOrListFull(const void* value, char* buffer, uint32_t width, uint32_t textSize = 21);
char* CtiFormatNumber(const void* value, char* buffer, uint32_t width, uint32_t textSize = 21);
char* CtiFormatNumberFull(const void* value, char* buffer, uint32_t width, uint32_t textSize = 21);
// Blanks, the label and the schedule in a column of widthNone characters
// when it has no kind, else widthOther (negative: left-aligned).
void CtiAppendScheduleColumn(cTextStream& out, const char* label, const cSchedule& schedule, char* scratch,
                             uint32_t scratchSize, int32_t blanks, int32_t widthNone, int32_t widthOther);
