// Pieces of the call-forward commands: the number setters of the rule
// words and the display writers.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class cTextStream;
struct cCfRuleRecord;
struct cCfTarget;

// CDI (6) and CDO (10) of a rule row from a typed number: 16 for an empty
// text or one above 24 characters, the parse's code, 14 for no digits, else
// the store's.
CfgError CliCfSetNumber(uint32_t row, uint16_t paramId, const char* text);
// CGI (7) and CGO (11); CGO also takes USER.
CfgError CliCfSetFullNumber(uint32_t row, uint16_t paramId, const char* text);

// The summary headers and lines of D CF USER and D CF GROUP.
void CliCfUserSummaryHeader(cTextStream& out);
void CliCfUserSummaryLine(cTextStream& out, const char* name, const uint32_t own[4], const uint32_t groups[4]);
void CliCfGroupSummaryHeader(cTextStream& out);
void CliCfGroupSummaryLine(cTextStream& out, const char* name, const uint32_t counts[4]);
// The owner header of a rule listing (kind 1 user, 2 group).
void CliCfOwnerHeader(cTextStream& out, uint8_t kind, uint16_t ownerId, const char* name);
// The lines of one rule.
void CliCfRuleLines(cTextStream& out, uint32_t priority, const cCfRuleRecord& rule);
// The answer of a find for a reason; for users the group it came from.
void CliCfShowFoundUser(cTextStream& out, const cCfTarget& target, uint8_t reason);
void CliCfShowFoundGroup(cTextStream& out, const cCfTarget& target, uint8_t reason);
// The answer for a CTI port's own preferences.
void CliCfShowFoundCtip(cTextStream& out, const cCfTarget& target, uint8_t reason);
void CliCfShowNoMatch(cTextStream& out);
