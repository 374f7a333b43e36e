// Top-level operations on configuration files: saves, the backup copy, the
// quick save of the big tables, the memory image, the checked reload and the
// file information. Results are file engine codes (confdb/file/cfg_file.h).
//
// The operations marked "under the busy flag" answer 15 at once when another
// file operation runs, clear the last host error and release the flag on
// every path. New files are built beside their target and renamed over it
// only when complete, so a failure leaves the previous file as it was; a
// file they make is written, read and judged through the descriptor it was
// made with, never opened again by its name.
#pragma once

#include <cstdint>

#include "common/os/calendar.h"

// Kinds of CfgSave and the state byte each writes.
enum : uint32_t {
    kCfgSaveConf = 0,  // state 1, saved
    kCfgSaveOk = 1,    // state 0
    kCfgSaveTest = 2,  // state 3, saved for test
};

// Writes the whole store with the state of the kind (any other kind: state
// 0); with the clear flag the store is unmodified afterwards. Under the busy
// flag.
int CfgSave(const char* path, uint32_t kind, bool clearModified);
// Copies the verified current file to the backup path with state 0. The
// detail (optional) tells where a failure lies: 0 busy, 1 the current file
// failed its verification, 2 the copy's state or its placing at the backup
// path, otherwise the side of the copy that failed (1 the source, 2 the
// target, 0 a bad argument). Under the busy flag.
int CfgSaveBackup(const char* current, const char* backup, int* detail);
// Rewrites section 2 of the configuration file in use (the big tables and
// the I/O-line blocks) from memory; section 1 stays as last saved. Under the
// busy flag.
int CfgSaveBigTables();
// The whole file image with the state byte, in a buffer the caller frees
// with delete[]; on failure the image is null.
int CfgSaveToMemory(uint8_t** image, uint32_t* size, uint8_t state);
// Scans the file for its mandatory blocks, then replaces the store with its
// contents: 1 when the file does not exist; the scan's code with the store
// untouched; a load failure restores the store as it was before and gives
// the load's code. Under the busy flag.
int CfgReloadChecked(const char* path);
// Version, modification time, length and state of a configuration file; the
// outs may be null. Under the busy flag.
int CfgFileGetInfoLocked(const char* path, uint32_t* major, uint32_t* minor, cDateTime* time, uint32_t* size,
                         uint8_t* state);

// Pieces of the operations above; they leave the busy flag alone.
//
// Copies a file keeping its times, after verifying it when asked; 27 when
// the copy fails (the detail as for CfgSaveBackup).
int CfgFileCopy(const char* source, const char* target, int* detail, bool verify);
// The same into a file the program made, open at the descriptor: written
// from its start through that descriptor, never looked up by a name.
int CfgFileCopyInto(const char* source, int target, int* detail, bool verify);
// Sets the state byte of a verified file and seals its header.
int CfgFileSetState(const char* path, uint8_t state);
// The same for the file open at the descriptor.
int CfgFileSetStateOpen(int fd, uint8_t state);
// Writes section 2 from memory over the file's section 2, pads the file and
// marks it saved.
int CfgFileRewriteSection2(const char* path);
// The same for the file open at the descriptor.
int CfgFileRewriteSection2Open(int fd);
// Who judges a file: the checked reload, or the load at start-up. Both
// judge by the same rules except the state byte (only the reload refuses
// states above 1), the IP ban table (only the reload asks for it: the
// start-up creates it) and a record id in no range (only the reload refuses
// it: the start-up skips it with a warning).
enum class CfgScanPurpose : uint8_t { Reload, StartUp };
// Reads every chunk of a file and checks its block ids and mandatory blocks:
// 23 for a state above 1 (reload only), 6 for a record id in no range (reload
// only) or a list table record, 28 for a missing mandatory block; the failing
// block id names the record or the missing block.
int CfgFileScan(const char* path, CfgScanPurpose purpose);
// Loads a file into the store through the reload forms of the containers.
int CfgFileReload(const char* path);

// CfgFileScan, CfgFileCopy and CfgFileVerify under the busy flag.
int CfgFileScanLocked(const char* path, CfgScanPurpose purpose);
int CfgFileCopyLocked(const char* source, const char* target, int* detail, bool verify);
int CfgFileVerifyLocked(const char* path, uint32_t major, uint32_t minor);
