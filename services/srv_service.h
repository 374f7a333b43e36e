// Network services used by the configuration store.
#pragma once

// Refreshes the script table from the setting of the script block, when one
// exists.
void SrvScriptRefresh();
