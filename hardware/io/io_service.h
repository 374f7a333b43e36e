// I/O lines of the Gpio, MfIo, Rio and Rvs resources: the line-group
// interface by resource, the line accessors of the Gpio and MfIo port
// blocks, their line-description blocks of the configuration file, and the
// listing of lines. Results are store result codes; lines and kinds count
// from 1; a length is in/out (capacity or value length in, field length out).
#pragma once

#include <cstdint>

#include "cli/tree/res_param_tables.h"
#include "common/values/io_lines.h"
#include "confdb/cfg_error.h"

class cTextStream;

// Line groups, by their code.
enum : uint32_t {
    kIoGroupDigitalIn = 9,
    kIoGroupDigitalOut = 10,
    kIoGroupAnalogIn = 11,
    kIoGroupAnalogOut = 12,
};

// Line-description records kept beside the Gpio and MfIo port records.
constexpr uint32_t kGpioLineInfoSize = 2934;
constexpr uint32_t kMfIoLineInfoSize = 860;

// ---- Line-group interface by resource type and number ----

CfgError ResGetDigitalInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                              uint32_t* length);
CfgError ResSetDigitalInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                              uint32_t* length, bool markModified);
CfgError ResGetDigitalOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                               uint32_t* length);
CfgError ResSetDigitalOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                               uint32_t* length, bool markModified);
CfgError ResGetAnalogInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                             uint32_t* length);
CfgError ResSetAnalogInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                             uint32_t* length, bool markModified);
CfgError ResGetAnalogOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                              uint32_t* length);
CfgError ResSetAnalogOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                              uint32_t* length, bool markModified);
// The same by group code.
CfgError ResGetLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                         void* buffer, uint32_t* length);
CfgError ResSetLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                         const void* value, uint32_t* length, bool markModified);

// Line parameters of the remote I/O (row 0..15 of table 4185) and camera
// (table 4186, digital groups only) rows; line from 0.
CfgError RioGetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, void* buffer,
                         uint32_t* length);
CfgError RioSetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, const void* value,
                         uint32_t* length, bool markModified);
CfgError RvsGetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, void* buffer,
                         uint32_t* length);
CfgError RvsSetLineParam(uint32_t group, uint32_t row, uint32_t line, uint16_t kind, const void* value,
                         uint32_t* length, bool markModified);

// A POLL text of up to 5 characters, whole seconds and at most one digit of
// tenths ("12.5" 125, "7" 70): 14 for a missing text or a bad character, 16
// for a bad length, 15 for a misplaced '.' or seconds above 300.
CfgError IoParsePollText(const char* text, uint16_t* value);
// A 32-bit decimal number (the PULSE-T of an output), refused when it does
// not fit.
bool IoParseU32Exact(const char* text, uint32_t* value);

// ---- Gpio port block (type 138): lines 1..16 (digital) and 1..8 (analog) ----
// Parameters: 4..7 the descriptions of the groups, else the record's.

CfgError GpioGetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError GpioSetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified);
CfgError GpioGetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError GpioSetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                                bool markModified);
CfgError GpioGetAnalogInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError GpioSetAnalogInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                              bool markModified);
CfgError GpioGetAnalogOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError GpioSetAnalogOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified);
// A block 8193 of the configuration file: 17 without data, 16 for a length
// other than 2934, 8 when its port index holds no port, 22 for a port of
// another type; else it replaces that port's line descriptions.
CfgError GpioLoadLineInfo(const uint8_t* data, uint32_t length);
// Lines assembled from the block over records initialised by the caller; a
// field that cannot be read keeps its value.
CfgError GpioReadDigitalInLine(uint16_t port, uint32_t line, cIoDigitalInLine* record);
CfgError GpioReadDigitalOutLine(uint16_t port, uint32_t line, cIoDigitalOutLine* record);
CfgError GpioReadAnalogInLine(uint16_t port, uint32_t line, cIoAnalogInLine* record);
// POLL of an A-IN line from its text.
CfgError GpioSetPollText(uint16_t port, uint32_t line, const char* text);
// MIN (22) to UPD (27) of an A-IN line from its text; on a conflict the
// partner's stored text goes to partner (8 bytes at least), else it is empty.
CfgError GpioSetAnalogValue(uint16_t port, uint32_t line, uint16_t param, const char* text, char* partner);

// ---- MfIo port block (type 219): lines 1..7 ----

CfgError MfIoGetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError MfIoSetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified);
CfgError MfIoGetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
CfgError MfIoSetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                                bool markModified);
// A block 8194: as GpioLoadLineInfo with the length 860 and type 219.
CfgError MfIoLoadLineInfo(const uint8_t* data, uint32_t length);
CfgError MfIoReadDigitalInLine(uint16_t port, uint32_t line, cIoDigitalInLine* record);
CfgError MfIoReadDigitalOutLine(uint16_t port, uint32_t line, cIoDigitalOutLine* record);

// ---- I/O unit (Io, port block 233) and I/O hub (IoHub, port block 205) ----

// The value checks of the two blocks, run before a parameter is stored (the
// value is the first bytes of the data, as many as the length).
CfgError IoCheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t length);
CfgError IoHubCheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t length);
// The I/O log sizes TINY, SMALL, MEDIUM, LARGE and HUGE (any case): 14 for
// no text, 15 for another one.
int KwParseIoLogSize(const char* text, uint32_t* value);
// "MEDIUM (~200,000)", or "Unknown (~n)" for another value.
const char* KwIoLogSizeText(uint32_t value, char* buffer, uint32_t size);

// Port parameters of the service blocks from their text: a directory (quotes
// dropped, at most 128 characters, 129 bytes stored) and a QoS marking.
CfgError IoSetPortDir(uint16_t port, uint16_t paramId, const char* value);
CfgError IoSetPortQos(uint16_t port, uint16_t paramId, const char* value);
// The log mask field of a table row from a log-mask text applied to it.
CfgError IoSetRowLog(uint16_t table, uint32_t row, uint16_t field, const char* text);
// A directory field shown as 7 blanks, the label and the path wrapped with
// the continuation indent given.
void IoAppendDirLine(cTextStream& out, const char* label, const uint8_t* field, uint32_t size, uint32_t wrapIndent,
                     char* work, uint32_t workSize);

// ---- Listing of lines ----
// Every line starts with 7 blanks and ends with CR LF. A row function skips
// a line at its defaults unless extended, and answers whether it wrote.

void IoShowDigitalInHeader(cTextStream& stream, bool extended);
void IoShowDigitalOutHeader(cTextStream& stream, bool withoutStartDft);
void IoShowAnalogInHeader(cTextStream& stream);
void IoShowAnalogOutHeader(cTextStream& stream);
bool IoShowDigitalInLine(uint32_t line, const cIoDigitalInLine& record, cTextStream& stream, bool extended);
bool IoShowDigitalOutLine(uint32_t line, const cIoDigitalOutLine& record, cTextStream& stream, bool extended,
                          bool withoutStartDft);
bool IoShowAnalogInLine(uint32_t line, const cIoAnalogInLine& record, cTextStream& stream, bool extended);
bool IoShowAnalogOutLine(uint32_t line, const cIoAnalogOutLine& record, cTextStream& stream, bool extended);

// The general lines of a remote device display: LOG and ACT, then the
// read-only IpConf section (MAC, IPRES, IPADD, MASK, GW); scratch holds 8
// bytes at least. RioShowGeneral writes those of a Rio row (0..15).
void IoShowRemoteGeneral(cTextStream& out, uint8_t logMask, uint8_t active, const uint8_t* mac, uint16_t ipRes,
                         uint32_t address, uint32_t mask, uint32_t gateway, char* scratch);
void RioShowGeneral(uint32_t row, cTextStream& out, char* scratch);
