// The names of the stored codes of this folder's fields, for every value a
// field can hold (code_name_sweep.h); the texts given are the system's own.
#include <gtest/gtest.h>

#include "code_name_sweep.h"
#include "services/collect/collect.h"
#include "services/ldap/ldap_tables.h"
#include "services/mail/smtp_tables.h"
#include "services/ppp/ppp_shared.h"
#include "services/srv_service.h"
#include "services/terminal/terminal_blocks.h"
#include "services/tls/tls_blocks.h"

namespace {

// The pairs after a name function are values that the sweep expects to come back as the given
// texts, such as 200 giving UNKNOWN, Unknown or NA depending on the function; the texts must match
// exactly, case included.
TEST(CodeNames, ServicesEveryValueNamed) {
    // Kept as one array so that a single loop runs the same sweep over every function; covering a
    // new field means adding one entry here.
    const cNameFormatter formatters[] = {
        NAMES(FtpPermitName, {0, "DENY"}),
        NAMES(HttpActPName, {0, "NO"}, {200, "UNKNOWN"}),
        NAMES_OR_NONE(HttpParamKeyword),
        NAMES_OR_NONE(LdapBookNameById),
        NAMES(LdapBookResultText, {0, "No Error."}),
        NAMES(LdapDnFirstAttrName),
        NAMES(LdapGrantsText, {0, "----"}),
        NAMES(PlinkeCryptName, {200, "Unknown"}),
        NAMES(PlinkeVoiceRedName, {200, "UNKNOWN"}),
        NAMES(SmtpRelayAuthName),
        NAMES(SmtpSecurityName),
        NAMES(SmtpServerAuthName, {200, "UNKNOWN"}),
        NAMES(SmtpSmsPermitName),
        NAMES(SshAcName, {200, "UNKNOWN"}),
        NAMES(SshAuthName, {200, "Unknown"}),
        NAMES(SshCipherName, {200, "Unknown"}),
        NAMES(SslTlsVersionsName),
        NAMES(SyslogSeverityName, {200, "UNKNOWN"}),
        NAMES(SyslogSourceName, {200, "Unknown"}),
        NAMES(TelnetAcName, {200, "NA"}),
        NAMES(TftpWritePermName, {200, "NA"}),
    };
    // The loop streams no context of its own, so a failure report has to come from the sweep
    // itself to show which function failed.
    for (const cNameFormatter& f : formatters) ExpectEveryValueNamed(f);
}

TEST(CodeNames, ServicesEveryValueWritten) {
    // TEXTS_IN passes an extra argument of 8 for ppp::NoMaxText, while the two SysLog set texts
    // are swept with the macro's defaults.
    const cTextFormatter formatters[] = {
        TEXTS(SyslogSeveritiesText),
        TEXTS(SyslogSourcesText),
        TEXTS_IN(ppp::NoMaxText, 8),
    };
    // The text writers are kept apart from the name functions above because they go through a
    // separate sweep, ExpectEveryValueWritten.
    for (const cTextFormatter& f : formatters) ExpectEveryValueWritten(f);
}

}  // namespace
