// Setters that turn the value of a "par:val" argument into a stored value:
// one family stores into a parameter of a port block, one into a field of a
// table row. Each returns the store's result code: 0 when the value was
// stored, 13 for a text that is no resource name, 14 for a value of the wrong
// form, 15 for a value out of range or reserved, 16 for a text that is too
// long, 47 or 48 for a resource of the wrong type or one that does not exist,
// 371 for a DSL resource in the wrong mode, or the code the store gave. A
// refused value leaves the stored one unchanged.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Parsers handed to the parser-based setters: 0 with the value, else a code.
using CliByteParser = int (*)(const char* text, uint8_t* value);
using CliNumberParser = int (*)(const char* text, uint32_t* value);
// Turns an integer into a stored u16: 0 with the value, else a code.
using CliValueConverter = int (*)(int32_t value, uint16_t* out);

// Resource parameters, by port index and parameter id.
CfgError CliSetResParamU8(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamU16(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamU32(uint16_t port, uint16_t paramId, const char* text);
// "DFT" (0) or 1..255.
CfgError CliSetResParamDftOrU8(uint16_t port, uint16_t paramId, const char* text);
// 0..65534 or "NOMAX" (0xFFFF).
CfgError CliSetResParamU16NoMax(uint16_t port, uint16_t paramId, const char* text);
// 1..65535 or "NO"/"NONE" (0).
CfgError CliSetResParamU16NoneZero(uint16_t port, uint16_t paramId, const char* text);
// A dotted address other than 0.0.0.0, or "*" (0); stored in host order.
CfgError CliSetResParamIpv4Any(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamNoYes(uint16_t port, uint16_t paramId, const char* text);
// Any text of at most maxLength (300 at most) characters, stored as a length
// byte and the text filled with zeros to maxLength.
CfgError CliSetResParamString(uint16_t port, uint16_t paramId, const char* text, uint32_t maxLength);
// A log mask text applied to the current mask of parameter 6, which is the
// log mask of every port whatever paramId says.
CfgError CliSetResParamLog(uint16_t port, uint16_t paramId, const char* text);
// A source address selector, stored as its 7 bytes.
CfgError CliSetResParamSrcAddr(uint16_t port, uint16_t paramId, const char* text);
// What the parser accepts; the low byte of its value is stored.
CfgError CliSetResParamByParser(uint16_t port, uint16_t paramId, const char* text, CliNumberParser parser);
CfgError CliSetResParamByteParser(uint16_t port, uint16_t paramId, const char* text, CliByteParser parser);

// References to a resource of a given type, stored as the u16 port index of
// the resource ("NONE" stores 0xFFFE).
CfgError CliSetResParamPoeCliRef(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamPoeAcRef(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamDslRef(uint16_t port, uint16_t paramId, const char* text);
// The DSL resource must be in MODE 1.
CfgError CliSetResParamDslRefChecked(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamSlinkRef(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamSlinkRef2(uint16_t port, uint16_t paramId, const char* text);
CfgError CliSetResParamAsyncRef(uint16_t port, uint16_t paramId, const char* text);
// An Eth, VEth or EthUsb resource.
CfgError CliSetResParamEthRef(uint16_t port, uint16_t paramId, const char* text);

// Table fields, by table id, row and field id.
CfgError CliSetFieldNoYes(uint16_t table, uint16_t row, uint16_t field, const char* text);
// "SYS" (255) or N, NO, Y, YES.
CfgError CliSetFieldNoYesSys(uint16_t table, uint16_t row, uint16_t field, const char* text);
CfgError CliSetFieldU8(uint16_t table, uint16_t row, uint16_t field, const char* text);
CfgError CliSetFieldU16(uint16_t table, uint16_t row, uint16_t field, const char* text);
CfgError CliSetFieldU32(uint16_t table, uint16_t row, uint16_t field, const char* text);
// Any dotted address; the address is given back when asked for.
CfgError CliSetFieldIpv4(uint16_t table, uint16_t row, uint16_t field, const char* text, uint32_t* address);
// Stored in 1, 2 or 4 bytes as the parser's value needs.
CfgError CliSetFieldNumberByParser(uint16_t table, uint16_t row, uint16_t field, const char* text,
                                   CliNumberParser parser);
CfgError CliSetFieldByteByParser(uint16_t table, uint16_t row, uint16_t field, const char* text,
                                 CliByteParser parser);
CfgError CliSetFieldByConverter(uint16_t table, uint16_t row, uint16_t field, CliValueConverter converter,
                                int32_t value);
// An Ip resource number 1..999 with or without "Ip-", "NONE" or "#" (-2) or
// "*" (-3), stored as an i16; the value is given back when asked for.
CfgError CliSetFieldIpRef(uint16_t table, uint16_t row, uint16_t field, const char* text, int16_t* value);
// An address with an optional "/n": the address into one field and, with
// "/n", the mask into the other.
CfgError CliSetFieldIpv4Prefix(uint16_t table, uint16_t row, uint16_t addressField, uint16_t maskField,
                               const char* text);
// Any text of at most maxLength characters without a pair of surrounding
// quotes, stored filled with zeros to maxLength + 1 bytes.
CfgError CliSetFieldText(uint16_t table, uint16_t row, uint16_t field, const char* text, uint32_t maxLength);
CfgError CliSetFieldSrcAddr(uint16_t table, uint16_t row, uint16_t field, const char* text);
