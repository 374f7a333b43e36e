// Network services used by the configuration store.
#pragma once

// Refreshes the script table from the setting of the script block, when one
// exists.
void SrvScriptRefresh();

// The rows of a user in the FTP, HTTP and LDAP rights-by-user tables: copied
// to a new user, or deleted with the user.
void FtpRightsCopyUser(const char* source, const char* userName);
void HttpRightsCopyUser(const char* source, const char* userName);
void LdapRightsCopyUser(const char* source, const char* userName);
void FtpRightsDeleteUser(const char* userName);
void HttpRightsDeleteUser(const char* userName);
void LdapRightsDeleteUser(const char* userName);
