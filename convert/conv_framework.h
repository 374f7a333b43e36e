// The converter object and the block stream that every version step runs on:
// chunks of the source are read and expanded one at a time, each block
// record goes to the step's converter for its block id (or is copied), and
// the resulting records are compressed into chunks of the target.
#pragma once

#include <cstdint>

#include "common/os/file.h"
#include "convert/conversion.h"

// Results of the conversion; ConvErrorText gives their texts.
enum ConvResult : int {
    CONV_SUCCESS = 0,
    CONV_ALREADY_CURRENT = 1,
    CONV_OPEN_SOURCE = 2,
    CONV_TEMP_NAME = 3,
    CONV_OPEN_TARGET = 4,
    CONV_READ_SOURCE = 5,
    CONV_READ_TARGET = 6,
    CONV_WRITE_TARGET = 7,
    CONV_TARGET_LENGTH = 8,
    CONV_SEEK = 9,
    CONV_BAD_SOURCE = 10,
    CONV_TARGET_SIZE = 11,
    CONV_NO_COMPRESSION = 12,
    CONV_COMPRESSION = 13,
    CONV_REFUSED = 14,
    CONV_NOT_AVAILABLE = 15,
};

// The release every conversion ends in.
inline constexpr uint16_t kConvTargetMajor = 8;
inline constexpr uint16_t kConvTargetMinor = 11;

inline constexpr uint32_t kConvInputSize = 32768;
inline constexpr uint32_t kConvExpandedSize = 74252;
inline constexpr uint32_t kConvOutputSize = 6 + 37120;
inline constexpr uint32_t kConvBlockSize = 32768;
inline constexpr uint32_t kConvTextSize = 512;
inline constexpr uint32_t kConvHeaderSize = 79;
inline constexpr uint32_t kConvTableHeadSize = 9;
// Record head and table head of a rebuilt table record.
inline constexpr uint32_t kConvTableOverhead = 4 + kConvTableHeadSize;

struct cCfgConverter {
    uint8_t reported = 0;
    char* messages = nullptr;
    uint32_t messagesSize = 0;
    uint8_t* input = nullptr;
    uint8_t* expanded = nullptr;
    uint32_t expandedFill = 0;
    uint8_t* output = nullptr;
    uint32_t outputLength = 0;
    uint8_t* blocks = nullptr;
    uint32_t blockFill = 0;
    char text[kConvTextSize] = {};
};

// The target section being written: its file, length and chunk count.
struct ConvOutput {
    cFile* file = nullptr;
    uint32_t length = 0;
    uint32_t chunks = 0;
};

// A version step, run with the source and the target open.
using ConvStepFn = int (*)(cCfgConverter& conv, cFile& source, cFile& target);

// A block converter: gets one record of its block id and appends its
// output records to the block buffer. 0, 10 (not of the expected form),
// 14 (refused after its own report) or the code of a failed flush.
using ConvBlockFn = int (*)(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint32_t recordLength,
                            const uint8_t* data, uint32_t dataLength);

struct ConvBlockRow {
    const char* name;  // for messages only
    uint16_t id;
    ConvBlockFn fn;
};

// A step's own handling of a record before its table is searched: sets
// *handled when the record is dealt with (dropped, warned about, written).
using ConvSpecialFn = int (*)(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* record,
                              uint32_t recordLength, bool* handled);
// Appends records at the end of a section, before its last flush.
using ConvSectionEndFn = int (*)(cCfgConverter& conv, ConvOutput& out);

// What a step supplies to the standard step procedure.
struct ConvStepDef {
    uint16_t major;  // the release the step writes
    uint16_t minor;
    const ConvBlockRow* rows;  // ends with an all-zero row
    ConvSpecialFn special = nullptr;
    ConvSectionEndFn sectionEnd[2] = {nullptr, nullptr};
    bool collecting[2] = {false, false};
};

// ---- Reporting ----

// Warning and error lines: into the message buffer when there is one (a
// line that does not fit is dropped whole), else to the console.
void ConvWarn(cCfgConverter& conv, const char* text);
void ConvError(cCfgConverter& conv, const char* text);
// Reports a failed block (10: invalid block, 14: nothing, the step told
// why, other: conversion failure) and sets the reported flag; returns 0.
int ConvBlockFailure(cCfgConverter& conv, int code, const char* name);
// Text of a result code; the version text names the source's release.
const char* ConvErrorTextByCode(int code, char* text, uint32_t size, const char* version);

// ---- Primitives ----

int ConvAllocBuffers(cCfgConverter& conv);
void ConvFreeBuffers(cCfgConverter& conv);
// Reads chunk number `expected` of a section into the input buffer; the
// head goes to head[0..2] {number, stored length, FCS}.
int ConvReadChunk(cCfgConverter& conv, cFile& source, uint16_t expected, uint16_t head[3]);
int ConvExpandChunk(cCfgConverter& conv, const uint16_t head[3]);
int ConvFlushBlocks(cCfgConverter& conv, ConvOutput& out);
int ConvCopyBlock(cCfgConverter& conv, ConvOutput& out, const uint8_t* record, uint32_t recordLength);
// Appends the record {length, id, data}; flushes first when it does not fit.
int ConvAppendRecord(cCfgConverter& conv, ConvOutput& out, uint16_t id, const uint8_t* data, uint32_t dataLength);
const ConvBlockRow* ConvFindBlockRow(const ConvBlockRow* rows, uint16_t id);
int ConvSectionFcs(cFile& file, uint32_t offset, uint32_t length, uint16_t* fcs);
int ConvPadTo1024(cFile& target, uint32_t count);

// The plain dispatcher rule over the expanded buffer, with the step's
// special cases first.
int ConvDispatch(cCfgConverter& conv, ConvOutput& out, const ConvStepDef& def, bool collecting);
int ConvSectionPass(cCfgConverter& conv, cFile& source, uint32_t length, uint32_t chunkCount, ConvOutput& out,
                    const ConvStepDef& def, int section);
// The standard step procedure after the step's preparation.
int ConvRunStandardStep(cCfgConverter& conv, cFile& source, cFile& target, const ConvStepDef& def);

// Walks the block records of section 1 of the source and hands each to
// visit; nothing is written. A non-zero result of visit ends the walk.
using ConvVisitFn = int (*)(void* context, uint16_t id, const uint8_t* record, uint32_t recordLength);
int ConvPreScan(cCfgConverter& conv, cFile& source, ConvVisitFn visit, void* context);

// ---- Table rebuild ----

// Work table of a step that gathers a table's rows at their row indexes.
struct ConvTableWork {
    uint8_t* rows;
    uint32_t rowSize;   // bytes of one source row
    uint32_t rowCount;  // rows the work table holds
};
// Head of the source table record being gathered.
struct ConvTableHead {
    uint8_t active;
    uint16_t first;
    uint16_t last;
    uint16_t recordSize;
    uint16_t capacity;
};
// Copies the rows of one source table record into the work table; 10 when
// the record is shorter than one row or a row lies beyond the work table.
int ConvGatherRows(ConvTableWork& work, uint32_t recordLength, const uint8_t* data, uint32_t dataLength,
                   ConvTableHead* head);
// Writes rowCount target rows of rowSize bytes in as many records as
// needed, each filling at most one chunk.
int ConvWriteTable(cCfgConverter& conv, ConvOutput& out, uint16_t id, uint8_t active, const uint8_t* rows,
                   uint32_t rowSize, uint32_t rowCount);

// ---- The chain ----

struct ConvStepRow {
    uint32_t step;
    const char* tempName;  // null: the step writes the target directly
    ConvStepFn fn;         // null: no conversion of that release yet
    uint32_t next;
};
const ConvStepRow* ConvStepRowOf(uint32_t step);
bool ConvStepOfVersion(uint32_t major, uint32_t minor, uint32_t* step);
// Makes the empty temporary file of a step, once and never through a link,
// and leaves it open in *file: the step writes it and the next step reads it
// through that descriptor. Its identity goes to *made, so that only that
// file is deleted after the step.
bool ConvTempName(const ConvStepRow& row, char* name, uint32_t capacity, cFile* file, cFileId* made);
int ConvCheckSourceFile(const char* source, uint32_t* step, char* version, uint32_t versionSize);
// The target is open for reading and writing; it is emptied first.
int ConvRunFrom(cCfgConverter& conv, const char* source, cFile& target, uint32_t step, bool* reported,
                char* messages, uint32_t size);
// One link from an open source to an open target.
int ConvRunStep(cCfgConverter& conv, uint32_t step, cFile& source, cFile& target);

// ---- Steps ----

int ConvStep79To710(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep710To80(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep80To81(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep81To82(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep82To83(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep83To84(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep84To85(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep85To86(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep86To87(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep87To88(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep88To89(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep89To810(cCfgConverter& conv, cFile& source, cFile& target);
int ConvStep810To811(cCfgConverter& conv, cFile& source, cFile& target);
