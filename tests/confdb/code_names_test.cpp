// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "confdb/cfg_error.h"
#include "confdb/file/cfg_file.h"
#include "confdb/general/general_blocks.h"
#include "confdb/general/sys_values.h"
#include "confdb/general/time_zones.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/crypt_key_table.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/table_classes.h"

namespace {

TEST(CodeNames, StoreEveryValueNamed) {
    const cNameFormatter formatters[] = {
        NAMES(CfgErrorText, {10, "Table not present."}, {19, "The table is full."}, {413, "Unknown error code."},
              {-1, "Unknown error code."}),
        NAMES(CfgFileErrorText),
        NAMES(CfgGetBlockName, {1, "CxGen"}),
        NAMES_OR_NONE(GroupNameById),
        NAMES(KeyUseName, {200, "Unknown"}),
        NAMES(PortCpLoginModeName, {3, "RADIUS,USERS"}, {200, "UNKNOWN"}),
        NAMES(PortTypeName, {200, "Unknown"}),
        NAMES_OR_NONE(ResDefaultDescription),
        NAMES_OR_NONE(ResRecordParamKeyword),
        NAMES(ResTypeDescription),
        NAMES(ResTypeName, {200, "Unknown"}),
        NAMES_OR_NONE(RvsCameraKeyword),
        NAMES(SysGeneralDescription),
        NAMES(SysGeneralName, {200, "Unk"}),
        NAMES(SysMailBodyFormatName, {200, "UNKNOWN"}),
        NAMES(SysSoundName),
        NAMES(TabDescription, {200, "Unknown"}),
        NAMES(TabKeyName, {200, "Unknown"}),
        NAMES(TabShortName, {200, "Unk"}, {4099, "ZVKLIST"}),
        NAMES(TzDescription, {200, "Unknown"}),
        NAMES(TzName, {99, "???"}),
        NAMES(TzTimeKindLongName, {200, "Unknown"}),
        NAMES(TzTimeKindShortName),
    };
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

// SysFormatDebugClasses writes a set of classes into a buffer of kSysDebugClassesTextSize. 0xFF00
// is expected as "ALL" and 0x0600 as "COR,MLM".
TEST(CodeNames, StoreEveryValueWritten) {
    const cTextFormatter formatters[] = {
        TEXTS_IN(SysFormatDebugClasses, kSysDebugClassesTextSize, {0xFF00, "ALL"}, {0x0600, "COR,MLM"}),
    };
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
