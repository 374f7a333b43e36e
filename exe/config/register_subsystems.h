// Plugs the subsystems into the store; called once at start-up, before the
// store is initialised, and by the tests that use the whole store.
#pragma once

void RegisterSubsystems();
