// Registration of the routing and group table hooks, one per table.
#pragma once

void CtiRoutingRegisterHooks();
void CtiGroupRegisterHooks();
