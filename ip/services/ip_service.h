// IP services used by the configuration store.
#pragma once

// Creates row 1 of the DHCP profile table (4130), named "Profile_for_Ip-1",
// with its default settings; the first failure is returned.
int DhcpAddDefaultProfile();
