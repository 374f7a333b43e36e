// Sections of parameter lines shared by the displays of the resources that
// run over a link-layer port: Link, Back-Up, ISDN B-Channel and ATM/ADSL.
// Each reads the record of the given port and writes its heading and lines;
// a port that cannot be read writes nothing. The work text holds at least
// 512 characters.
#pragma once

#include <cstdint>

class cTextStream;

cTextStream& ResCmdShowLinkSection(uint16_t port, cTextStream& stream, char* work);
cTextStream& ResCmdShowBackupSection(uint16_t port, cTextStream& stream, char* work);
cTextStream& ResCmdShowBChannelSection(uint16_t port, cTextStream& stream, char* work);
cTextStream& ResCmdShowAtmAdslSection(uint16_t port, cTextStream& stream);
