// The forms of a resource argument: a comma list of resource names and a
// range (type, dash, first number, colon, last number). The list and range
// parsers work in the text they are given.
#pragma once

#include <cstdint>

// Not empty, letters or digits first and last, only letters, digits, '-'
// and ',' between.
bool DevIsResListSyntax(const char* text);
// 0 when every element of the list is a resource name with a valid number;
// 14 for bad syntax, an empty element, a multi-instance type without number
// or a number out of its type's range; the parse result for an element that
// is no name; 18 with the same-type flag when an element's type differs from
// the first one's, which is given back otherwise. The text is whole again
// after the call.
int ResCmdParseResList(char* text, bool sameType, uint16_t* commonType);
bool DevIsResourceList(char* text);
// A range with a number other than 0 of a multi-instance type before the
// colon and digits only after it. The colon is cut off, and put back with
// keepColon. With check both numbers must be valid for the type and the last
// greater than the first. On a failure the text may stay cut.
bool ResCmdParseTypeRange(char* text, bool keepColon, bool check, uint16_t* type, uint16_t* first,
                          uint16_t* last);
