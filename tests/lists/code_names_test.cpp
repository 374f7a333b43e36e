// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "lists/list_service.h"

namespace {

TEST(CodeNames, ListsEveryValueNamed) {
    const cNameFormatter formatters[] = {
        NAMES(ListCauseInterfaceName, {1, "INT"}, {200, "UNKNOWN"}),
        NAMES(ListCausePhaseName, {0, "CREQ"}),
        NAMES_OR_NONE(ListGetDescription),
        NAMES(ListReplaceCodeName, {0, "CDI"}, {200, "NA"}),
        NAMES(ListTypeLongName),
        NAMES(ListTypeShortName),
    };
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

}  // namespace
