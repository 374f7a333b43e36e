// The record with which this subsystem plugs into the store.
#pragma once

struct CStoreSubsystem;

const CStoreSubsystem& HardwareSubsystem();
