// Services of the subsystems that the session's shared code calls: the CP
// login level, the "modified" marks of the parameter listings and the list
// references of resource parameters. Each is defined by the subsystem that
// owns it, whose service header includes this one.
#pragma once

#include <cstdint>

// Users: true when the text names a CP level other than NO (any case): USER,
// ADMIN or ADMINISTRATOR, SUPER or SUPERUSER; the level is stored then.
bool UserCpLevelParseLogin(const char* text, uint8_t* level);

// Hardware: whether the device block of a slot exists and has unsaved changes.
bool HwIsModified(uint32_t slot);

// CTI ports: whether a row of the port table has unsaved changes; false
// without the table. CtiPortFind gives the row of a port number 1..600: 1
// when the port is present, else 0.
bool CtiPortIsRowModified(uint32_t row);
int CtiPortFind(uint16_t ctiPort, uint32_t* row);

// Named lists: stores a quoted list reference typed for a resource parameter.
int ListSetResParamRef(uint16_t port, uint16_t paramId, const char* text);
