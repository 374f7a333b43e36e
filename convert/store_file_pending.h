// The store's top-level file operations that the commands call.
#pragma once

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
