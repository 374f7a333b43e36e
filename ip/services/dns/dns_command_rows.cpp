// The argument rows of the DNS table commands and the printers of their rows.
#include <cstring>

#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "ip/services/dns/dns_commands.h"
#include "ip/services/dns/dns_tables.h"

// Each row array ends with an all-null row, which marks its end for CliFindParamRow and the help
// listers. The "\r\n" plus eleven spaces inside a help text starts a continuation line aligned
// under the text column.
constexpr CliParamDesc CliDnsServerAddRows[] = {
    {"NAME:", "Domain name.                                             <Mandatory>\r\n           Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'].", 4139, 3, 0},
    {"IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]     <Mandatory>", 4139, 4, 0},
    {"DIR:", "Usage of this record for direct/forward/both [D, R, DR]   <Optional>", 4139, 2, 0},
    {"TTL:", "Time to live that this record will have in requester      <Optional>\r\n           cache [0..604800 s]", 4139, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// These are the same keys as the add rows, without the Mandatory/Optional marks, for listing with
// the changes of an entry.
constexpr CliParamDesc CliDnsServerSetRows[] = {
    {"NAME:", "Domain name.\r\n           Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'].", 4139, 3, 0},
    {"IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 4139, 4, 0},
    {"DIR:", "Usage of this record for direct/forward/both [D, R, DR]", 4139, 2, 0},
    {"TTL:", "Time to live that this record will have in requester cache\r\n           [0..604800 sec]", 4139, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The NAME text here also admits '*' before and/or after the string, because the filter is matched
// as a pattern rather than compared exactly.
constexpr CliParamDesc CliDnsServerFilterRows[] = {
    {"SORT:", "Select the output sorting [DOMAIN, IP, ALPHA]             <Optional>\r\n           By default records are sorted by domain name.", 4139, 0, 0},
    {"ID:", "DNS server table entry identifier [1..300]                <Optional>", 4139, 1, 0},
    {"NAME:", "Domain name.                                              <Optional>\r\n           Max 128 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'],\r\n           or a string preceded and/or followed by '*'\r\n           (e.g. *mystr or mystr* or *mystr*) or *.)", 4139, 3, 0},
    {"IP:", "IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]      <Optional>", 4139, 4, 0},
    {"DIR:", "Usage of the record [D, R, DR]                            <Optional>", 4139, 2, 0},
    {"TTL:", "Time to live [0..604800 s]                                <Optional>", 4139, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// AddDnsResolverEntry looks up every parameter token in these rows, so any key not listed here is
// reported as an unknown parameter. NAME is the mandatory key it finds first, and PRI and SEC
// accept "#", which DnsParseServerAddr stores as 0.
constexpr CliParamDesc CliDnsDomainAddRows[] = {
    {"NAME:", "Domain name suffix.                                      <Mandatory>\r\n           Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'].", 4141, 2, 0},
    {"PRI:", "DNS primary server IP address [#, 1-126.x.x.x,            <Optional>\r\n           127.0.0.1, 128-223.x.x.x]", 4141, 3, 0},
    {"SEC:", "DNS secondary server IP address [#, 1-126.x.x.x,          <Optional>\r\n           127.0.0.1, 128-223.x.x.x]", 4141, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// SetDnsResolver matches change tokens against these rows and passes the matched row's paramId to
// TabSetParam for PRI and SEC. ShowDnsDomainHelp lists them as the entry parameters.
constexpr CliParamDesc CliDnsDomainSetRows[] = {
    {"NAME:", "Domain name suffix.\r\n           Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'].", 4141, 2, 0},
    {"PRI:", "DNS primary server IP address [#, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x]", 4141, 3, 0},
    {"SEC:", "DNS secondary server IP address [#, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x]", 4141, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ShowDnsResolver tells these keys apart by paramId: 0 selects the sort, 1 the id, and any other
// value the name pattern.
constexpr CliParamDesc CliDnsDomainFilterRows[] = {
    {"SORT:", "Select the output sorting [DOMAIN, ALPHA]                 <Optional>\r\n           By default records are sorted by domain name.", 4141, 0, 0},
    {"ID:", "DNS domain table entry identifier [1..64]                 <Optional>", 4141, 1, 0},
    {"NAME:", "Domain name.                                              <Optional>\r\n           Max 64 characters ['0'..'9', 'A'..'Z', 'a'..'z', '-', '.'],\r\n           or a string preceded and/or followed by '*'\r\n           (e.g. *mystr  or  mystr*  or  *mystr*) or *.)", 4141, 2, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliDnsReverseAddRows[] = {
    {"NET:", "Domain network IP address and mask in Slash Notation     <Mandatory>\r\n           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 4140, 2, 0},
    {"PRI:", "DNS primary server IP address [#, 1-126.x.x.x,            <Optional>\r\n           127.0.0.1, 128-223.x.x.x]", 4140, 4, 0},
    {"SEC:", "DNS secondary server IP address [#, 1-126.x.x.x,          <Optional>\r\n           127.0.0.1, 128-223.x.x.x]", 4140, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliDnsReverseSetRows[] = {
    {"NET:", "Domain network IP address and mask in Slash Notation\r\n           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 4140, 2, 0},
    {"PRI:", "DNS primary server IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 4140, 4, 0},
    {"SEC:", "DNS secondary server IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 4140, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ID is the only filter of the reverse listing, and ShowDnsResolverNext checks only the id for
// reverse entries.
constexpr CliParamDesc CliDnsReverseFilterRows[] = {
    {"ID:", "DNS reverse table entry identifier [1..64]                <Optional>", 4140, 1, 0},
    {nullptr, nullptr, 0, 0, 0},
};

const char* DnsKeyValue(const char* token) {
    const char* colon = token ? std::strchr(token, ':') : nullptr;
    return colon ? colon + 1 : "";
}

// The address is cleared first so that "#" leaves 0, which stands for no server.
int DnsParseServerAddr(const char* text, uint32_t* addr) {
    *addr = 0;
    if (std::strcmp(text, "#") == 0) return CFG_SUCCESS;
    if (!ValParseIPv4(text, addr)) return CFG_INVALID_VALUE;
    return *addr == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

void DnsAppendAddr(cTextStream& out, uint32_t addr, int32_t width) {
    char text[16] = {};
    if (addr == 0) text[0] = '#';
    else FmtIPv4Padded(addr, text);
    out.AppendTextWidth(text, width);
}

// Without a title, a dash rule takes the title's place, so the column names always sit between two
// rules of kDnsRuleWidth.
void DnsSrvAppendHeader(cTextStream& out, const char* title) {
    if (title) out.AppendText(title).AppendNewline();
    else out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
    out.AppendText("ID: DIR: NAME:                                           IP:             TTL:").AppendNewline();
    out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
}

// A long name runs on over continuation lines of the given indent.
static void AppendWrappedName(cTextStream& out, const char* name, size_t length, uint32_t indent, uint32_t step) {
    size_t done = step;
    while (length - done > step - 1) {
        out.AppendSpaces(indent).AppendBytes(name + done, static_cast<uint32_t>(step)).AppendNewline();
        done += step;
    }
    if (done < length) out.AppendSpaces(indent).AppendBytes(name + done, static_cast<uint32_t>(length - done)).AppendNewline();
}

void DnsSrvAppendRow(cTextStream& out, const cDnsServerEntry& row) {
    // strnlen is bounded by the array size, so a name that fills the array without a terminator is
    // still read in bounds.
    const size_t n = strnlen(row.name, sizeof row.name);
    // The columns are id in 4 characters, kind in 5, name in 48, address in 16, then the TTL. A
    // name of 10 characters is followed by 38 spaces.
    out.AppendUIntWidth(row.id, -4).AppendTextWidth(DnsSrvKindName(row.kind), -5);
    // Past 46 characters, only the first 47 go on the row, and the space keeps the 48-column name
    // field.
    if (n > 46) out.AppendBytes(row.name, 47).AppendChar(' ');
    else out.AppendBytes(row.name, static_cast<uint32_t>(n)).AppendSpaces(static_cast<uint32_t>(48 - n));
    DnsAppendAddr(out, row.address, -16);
    out.AppendUInt(row.ttl).AppendNewline();
    // The indent of 9 equals the id and kind columns (4+5), so continuation lines start under the
    // NAME column.
    if (n > 46) AppendWrappedName(out, row.name, n, 9, 47);
}

void DnsSufAppendHeader(cTextStream& out) {
    out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
    out.AppendText("ID: NAME:                                       PRI:            SEC:").AppendNewline();
    out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
}

void DnsSufAppendRow(cTextStream& out, const cDnsSuffixEntry& row) {
    const size_t n = strnlen(row.suffix, sizeof row.suffix);
    out.AppendUIntWidth(row.id, -4);
    // The suffix field is 44 columns: up to 42 characters padded, or the first 43 plus a space.
    // The rest wraps at an indent of 4, under NAME.
    if (n > 42) out.AppendBytes(row.suffix, 43).AppendChar(' ');
    else out.AppendBytes(row.suffix, static_cast<uint32_t>(n)).AppendSpaces(static_cast<uint32_t>(44 - n));
    DnsAppendAddr(out, row.primary, -16);
    DnsAppendAddr(out, row.secondary, -15);
    out.AppendNewline();
    if (n > 42) AppendWrappedName(out, row.suffix, n, 4, 43);
}

void DnsRevAppendHeader(cTextStream& out) {
    out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
    out.AppendText("ID: NET:                                        PRI:            SEC:").AppendNewline();
    out.AppendRepeat('-', kDnsRuleWidth).AppendNewline();
}

void DnsRevAppendRow(cTextStream& out, const cDnsReverseEntry& row) {
    out.AppendUIntWidth(row.id, -4);
    TxtAppendIPv4Prefix(out, row.net, row.mask);
    // The prefix text is followed by a fixed 26 spaces rather than being padded to a width, before
    // the PRI and SEC columns.
    out.AppendSpaces(26);
    DnsAppendAddr(out, row.primary, -16);
    DnsAppendAddr(out, row.secondary, -15);
    out.AppendNewline();
}
