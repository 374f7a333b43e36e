// Services of other store modules that the load calls.
#pragma once

#include <cstdint>

#include "confdb/file/cfg_file.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
