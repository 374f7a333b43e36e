/*
 * Resets the extended header, including its section-2 fields, and reads section 1's chunk count.
 */
#include "confdb/file/cfg_file_header.h"

void cCfgFileHeaderEx::Init() {
    cCfgFileHeader::Init();
    sect2Length = 0;
    sect2Fcs = 0;
    sect2Chunks = 0;
}

uint16_t HdrGetSection1Chunks(const cCfgFileHeader& header) { return header.bodyChunks; }
