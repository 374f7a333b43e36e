// Loading a configuration into the store, the checks and fix-ups after a
// load, the checked reload of CONF RELOAD and the factory configuration.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Result of a checked reload that failed.
inline constexpr CfgError kCfgReloadFailed = 141;
// Default configuration file name.
inline constexpr const char* kCfgDefaultFile = "DAVODIR.CFG";

// Loads a file (null: "DAVODIR.CFG") into the empty store and runs the
// after-load checks: 0; 1 without a store; 398 for a file of an older
// release; 3 for any other file fault (the file engine's code is the last
// file error, the failing block the missing block id); 2 for a missing
// mandatory block, or the code of a fix-up.
CfgError CfgLoad(const char* path);
// The mandatory-block checks and the fix-ups after a load; 0, 2 or a code.
CfgError CfgAfterLoadChecks();
// Replaces the store with a file's contents (null: the configuration in use)
// and runs the reload's fix-ups: 0, 1, 141 (the store is as it was) or the
// code of a fix-up.
CfgError CfgLoadChecked(const char* path);
// Builds the factory configuration in the empty store: 0, 1, 9 for a table
// that cannot be created, or the code of the failing step.
CfgError CfgSetFactoryDefaults();

// Mandatory blocks: 0, or 2 with the first missing one as missing block id.
CfgError CfgCheckBaseTables();
CfgError CfgCheckIpTables();
CfgError CfgCheckCtiTables();

// Raises the Udp reassembly size to what the VoIP payload sizes need.
void CfgFixUdpReassemblySize();
// Sets the SSL sessions of Ssl-1 to the sessions the active services use.
void CfgRecountSslSessions();

// Parts of the factory configuration: the remote maintenance resource and
// the first five X.25 routes.
CfgError CfgDefaultRemoteMaintenance();
CfgError CfgDefaultX25Routings();

// The port of the Cp-1 resource, which the session logs in through; false
// when the store has none (the start-up then refuses the configuration).
bool CfgControlPort(uint16_t* port);

// Judges a written file by the start-up's own load (CfgLoad, then the
// control port), run in a copy of this process on an empty store of its own
// in new memory, so that the store in use stays as it is and is not written:
// 0 when the start-up would take the file and give back every row in use of
// the store (each table's rows by number; users by id and name, preference
// rows by id, IAX and SIP numbers, the items of each list by value) and
// strands none: no more user or preference rows with an id outside
// 1..capacity of their table than the store holds (such rows a load took
// from a file come back as they are); 6
// (CFGFILE_BAD_BLOCK_TYPE) otherwise, with the block the start-up names (the
// Cp resource when the control port is missing, the table that would lose or
// strand rows) as the failed block id; 8 (CFGFILE_WRITE) with the host's
// error as the last file errno when the judge gave no answer (it could not be
// started: the error of fork; it ran out of memory: ENOMEM; it was killed:
// EINTR). The file is the one open at fd (a save's own new file), read
// through that descriptor.
int CfgJudgeOpenFile(int fd);
// The same for a file whose section 2 the store wrote and section 1 was
// copied from the file on disk: only the big tables must come back.
int CfgJudgeBigTables(int fd);
// The same for a copy of a file (the backup): the load alone judges it.
int CfgJudgeCopiedFile(int fd);
// The load alone on a file named by its path, opened read-only once.
int CfgJudgeFile(const char* path);
