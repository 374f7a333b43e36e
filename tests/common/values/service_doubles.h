// Test doubles of the configuration services the field values call, with
// the state the tests set.
#pragma once

#include <cstdint>
#include <vector>

struct ServiceDoubles {
    bool routerPresent = false;
    bool routerReadOk = true;
    uint32_t routerId = 0;
    uint32_t firstIpAddress = 0;
    uint8_t portLogMask = 0;
    bool portReadOk = true;
    // Last value stored through a port or table set.
    uint32_t lastSetId = 0;
    uint32_t lastSetRow = 0;
    uint16_t lastSetParam = 0;
    std::vector<uint8_t> lastSetData;
    int setResult = 0;
    // Rows of the tables the codecs read: {table, row, field, byte}.
    struct RowByte {
        uint32_t table;
        uint32_t row;
        uint16_t field;
        uint8_t value;
    };
    std::vector<RowByte> rowBytes;
    // CTI port numbers and their rows.
    struct CtiPort {
        uint16_t number;
        uint32_t row;
    };
    std::vector<CtiPort> ctiPorts;
};

ServiceDoubles& Services();
void ResetServices();
