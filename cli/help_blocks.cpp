// Blocks of help lines shared by several help texts.
#include "cli/help_blocks.h"

#include <cstddef>

#include "confdb/resources/resource_types.h"

namespace {

constexpr const char* kLogStartFilters[] = {
    "dd/mm/yyyy      Starting date.                                      <Optional>",
    "                If the year is omitted, the current year is used.",
    "hh:mm:ss        Starting time.                                      <Optional>",
    "                If minutes/seconds are omitted, 0 is used.",
};

constexpr const char* kLogTextFilter[] = {
    "F:              Filtering string. Case-insensitive match.           <Optional>",
    "                Scan the message for the occurrence of the given substring.",
    "                Max 70 chars. Spaces require double quotes (E.g. \"aaa bbb\").",
};

constexpr const char* kCtipDisplay[] = {
    "D [P] CTIP [opt]                   Display all CTI ports",
    "D [P] CTIP:A [opt]                 Display all CTI ports",
    "D [P] CTIP [CARD:]type [opt]       Display all CTI ports of the specified CTI card",
    "                                   type",
    "D [P] CTIP [CARD:]type-nn [opt]    Display all CTI ports of the specified CTI card",
    "D [P] CTIP:type [opt]              Display all CTI ports of the specified CTI card",
    "                                   type",
    "D [P] CTIP:type-nn [opt]           Display all CTI ports of the specified CTI card",
    "D [P] CTIP:xxx[,yyy,..] [opt]      Display all CTI ports of the list (max 50",
    "                                   values in the range [1..600])",
    "D [P] CTIP:xxx-yyy [opt]           Display all CTI ports of the specified range of",
    "                                   values in [1..600]",
};

constexpr const char* kCtipNumbersOption[] = {
    "",
    "Allowed options:",
    "",
    "NUM[BERS]       Display CTI ports numbers and the assigned user         <Optional>",
    "                (if any) and not the port entry.",
};

constexpr const char* kNpvlDisplay[] = {
    "D [P] NPVL [filter:val]            Display parameters of NPV links",
    "D [P] NPVLE [filter:val]           Display parameters of NPV links in extended",
    "                                   format",
};

constexpr const char* kNpvlDisplayExt[] = {
    "D PE NPVL [filter:val]             Display parameters of NPV links in extended",
    "                                   format",
    "D [P[E]] NPVLE [filter:val]        Display parameters of NPV links in extended",
    "                                   extended format",
};

constexpr const char* kNpvlSet[] = {
    "S [P[E]] NPVL ID:val par:val [par:val]            Set parameters of NPV links",
};

constexpr const char* kResFilter[] = {
    "RES:            Resource filter. Max 10 values 'type-n' or          <Optional>",
    "                'CtiP-n' or 'CtiCl-n', where 'n' [1..999], separated",
    "                by ',' (comma).",
};

constexpr const char* kSesFilter[] = {
    "SES:            Session filter. Max 10 values [0..65535]            <Optional>",
    "                separated by ',' (comma).",
};

constexpr const char* kIdFilter[] = {
    "ID:             Identifier filter. Max 10 values [1..4096]          <Optional>",
    "                separated by ',' (comma).",
};

constexpr const char* kCtipValues[] = {
    "",
    "CTIP:xxx              A single CTI port in [1..600]",
    "CTIP:type-nn          All CTI ports of the specified CTI card 'type-nn'",
    "CTIP:xxx[,yyy,..]     Any CTI port of the list (max 50 values in the range",
    "                      [1..600])",
    "CTIP:xxx-yyy          Any CTI port in the specified range of values in [1..600]",
};

constexpr const char* kCallDirection[] = {
    "<call-dir>      Call direction:                              <Only for E:CTIR>",
    "                - RX : Incoming (default)",
    "                - TX : Outgoing",
    "                - RXTX or TXRX : Incoming and Outgoing",
};

constexpr const char* kConfSave[] = {
    "CONF SAVE                     Save current configuration",
    "SAVE CONF                     Save current configuration",
    "CONF SAVE BACKUP              Save current configuration as back-up",
    "SAVE CONF BACKUP              Save current configuration as back-up",
    "CONF SAVE TEST                Save current configuration as test",
    "SAVE CONF TEST                Save current configuration as test",
    "CONF SAVE PREFERENCES         Save current users preferences",
    "SAVE CONF PREFERENCES         Save current users preferences",
};

constexpr const char* kCtipeDisplay[] = {
    "D [P] CTIPE [opt]                  Display in extended format all CTI ports",
    "D [P] CTIPE:A  [opt]               Display in extended format all CTI ports",
    "D [P] CTIPE [CARD:]type [opt]      Display in extended format all CTI ports of the",
    "                                   specified CTI card type",
    "D [P] CTIPE [CARD:]type-nn [opt]   Display in extended format all CTI ports of the",
    "                                   specified CTI card",
    "D [P] CTIPE:type [opt]             Display in extended format all CTI ports of the",
    "                                   specified CTI card type",
    "D [P] CTIPE:type-nn [opt]          Display in extended format all CTI ports of the",
    "                                   specified CTI card",
    "D [P] CTIPE:xxx[,yyy,..] [opt]     Display in extended format all CTI ports of the",
    "                                   list (max 50 values in the range [1..600])",
    "D [P] CTIPE:xxx-yyy [opt]          Display in extended format all CTI ports of the",
    "                                   specified range of values in [1..600]",
};

constexpr const char* kPeCtipDisplay[] = {
    "D PE CTIP [opt]                    Display in extended format all CTI ports",
    "D PE CTIP:A [opt]                  Display in extended format all CTI ports",
    "D PE CTIP [CARD:]type [opt]        Display in extended format all CTI ports of the",
    "                                   specified CTI card type",
    "D PE CTIP [CARD:]type-nn [opt]     Display in extended format all CTI ports of the",
    "                                   specified CTI card",
    "D PE CTIP:type [opt]               Display in extended format all CTI ports of the",
    "                                   specified CTI card type",
    "D PE CTIP:type-nn [opt]            Display in extended format all CTI ports of the",
    "                                   specified CTI card",
    "D PE CTIP:xxx[,yyy,..] [opt]       Display in extended format all CTI ports of the",
    "                                   list (max 50 values in the range [1..600])",
    "D PE CTIP:xxx-yyy [opt]            Display in extended format all CTI ports of the",
    "                                   specified range of values in [1..600]",
};

constexpr const char* kCtipSet[] = {
    "S [P[E]] CTIP[E] par:val [par:val]                Set the parameters of all",
    "                                                  CTI ports",
    "S [P[E]] CTIP[E]:A par:val [par:val]              Set the parameters of all",
    "                                                  CTI ports",
    "S [P[E]] CTIP[E] [CARD:]type par:val [par:val]    Set the parameters of all",
    "                                                  CTI ports of the specified",
    "                                                  CTI card type",
    "S [P[E]] CTIP[E] [CARD:]type-nn par:val [par:val] Set the parameters of all",
    "                                                  CTI ports of the specified",
    "                                                  CTI card",
    "S [P[E]] CTIP[E]:type par:val [par:val]           Set the parameters of all",
    "                                                  CTI ports of the specified",
    "                                                  CTI card type",
    "S [P[E]] CTIP[E]:type-nn par:val [par:val]        Set the parameters of all",
    "                                                  CTI ports of the specified",
    "                                                  CTI card",
    "S [P[E]] CTIP[E]:xxx[,yyy,..] par:val [par:val]   Set the parameters of all",
    "                                                  CTI ports of the list (max",
    "                                                  50 values in the range",
    "                                                  [1..600])",
    "S [P[E]] CTIP[E]:xxx-yyy par:val [par:val]        Set the parameters of all",
    "                                                  CTI ports of the specified",
    "                                                  range of values in [1..600]",
};

constexpr const char* kResDisplayAll[] = {
    "D P RES:A                          Display parameters of all resources",
};

constexpr const char* kResDisplayIp[] = {
    "D P [RES:]Ip [<subtype>]         Display parameters of all Ip resources of the",
    "                                 specified subtype.",
    "D P [RES:]Ip-n:m [<subtype>]     Display parameters of Ip resources from Ip-n",
    "                                 to Ip-m of specified subtype.",
    "D P [RES:]Ip-n[,type-m,...]      Display parameters of the specified resources.",
    "                                 Use '.' to avoid recursion between resources.",
};

constexpr const char* kResDisplayPv[] = {
    "D P [RES:]Pv [<subtype>]         Display parameters of all Pv resources of the",
    "                                 specified subtype.",
    "D P [RES:]Pv-n:m [<subtype>]     Display parameters of Pv resources from Pv-n",
    "                                 to Pv-m of specified subtype.",
    "D P [RES:]Pv-n[,type-m,...]      Display parameters of the specified resources.",
    "                                 Use '.' to avoid recursion between resources.",
};

constexpr const char* kResDisplayX25[] = {
    "D P [RES:]X25 [<subtype>]        Display parameters of all X25 resources of",
    "                                 the specified subtype.",
    "D P [RES:]X25-n:m [<subtype>]    Display parameters of X25 resources from X25-n",
    "                                 to X25-m of specified subtype.",
    "D P [RES:]X25-n[,type-m,...]     Display parameters of the specified resources.",
    "                                 Use '.' to avoid recursion between resources.",
};

constexpr const char* kResDisplayGeneral[] = {
    "D P [RES:]type                     Display parameters of all resources of the",
    "                                   specified type",
    "D P [RES:]type-n:m                 Display parameters of all resources of the",
    "                                   specified range",
    "D P [RES:]type-n[,type-m,...]      Display parameters of the specified",
    "                                   resources.",
    "                                   Use '.' to avoid recursion between",
    "                                   resources.",
};

constexpr const char* kResSetAll[] = {
    "S P[E] RES:A par:val [par:val]                    Set the parameters in all",
    "                                                  resources",
};

constexpr const char* kResSetGeneral[] = {
    "S P[E] [RES:]type par:val [par:val]               Set the parameters in all",
    "                                                  resources of the specified",
    "                                                  type",
    "S P[E] [RES:]type-n:m par:val [par:val]           Set the parameters in all",
    "                                                  resources of the specified",
    "                                                  range",
    "S P[E] [RES:]type-n[,...] par:val [par:val]       Set the parameters of the",
    "                                                  specified resource(s)",
};

constexpr const char* kResDisplayExtAll[] = {
    "D PE RES:A                         Display parameters of all resources in",
    "                                   extended format",
};

constexpr const char* kResDisplayExtGeneral[] = {
    "D PE [RES:]type                    Display parameters of all resources of the",
    "                                   specified type in extended format",
    "D PE [RES:]type-n:m                Display parameters of all resources of the",
    "                                   specified range in extended format",
    "D PE [RES:]type-n[,...]            Display parameters of the specified",
    "                                   resource(s) in extended format. Use '.' to",
    "                                   avoid recursion between resources.",
};

constexpr const char* kLdd[] = {
    "D LDD  [dd/mm/yyyy] [hh:mm:ss] [filter:val] [opt]   Display Debug Log on Disk",
};

constexpr const char* kLdde[] = {
    "D LDDE [dd/mm/yyyy] [hh:mm:ss] [filter:val] [opt]   Display Debug Log on Disk",
    "                                                    decoding ISDN/SIP/X.25 codes",
};

constexpr const char* kNoWrap[] = {
    "NW or NOWRAP    Don't wrap line",
};

constexpr const char* kEventFilter[] = {
    "E:              Event filter [DIAG, COR, Q931, CTIR, SIP, SMS, PPP, MLM, <Optional>",
    "                or ALL]. Filters can be joined using ',' (comma)",
    "                (E.g. E:COR,MLM,...).",
};

constexpr const char* kAddressFilters[] = {
    "CD:             Called address.                    <Optional, Only for E:CTIR>",
    "                From 1 up to 30 characters, in the range ['0'..'9', '?'",
    "                '*'], optionally preceded by TON [u, i, n, o, s, h, k]",
    "                and/or NP [x, e, d, t, l, p] attributes, or #.",
    "                Several numbers can be specified joining values by ','.",
    "                (E.g. CD:ne1234,5555,ux77777).",
    "                See also HELP ISDN ATTRIBUTES.",
    "CG:             Calling address.                   <Optional, Only for E:CTIR>",
    "                From 1 up to 20 characters, in the range ['0'..'9', '?'",
    "                '*'], optionally preceded by TON [u, i, n, o, s, h, k]",
    "                and/or NP [x, e, d, t, l, p] and/or PI [a, r, m,",
    "                q] and/or SI [y, v, w, z] attributes, or #.",
    "                Several numbers can be specified joining values by ','.",
    "                (E.g. CG:ne1234,5555,ux77777).",
    "                See also HELP ISDN ATTRIBUTES.",
    "SCD:            Called sub-address.                <Optional, Only for E:CTIR>",
    "                From 1 up to 20 characters, in the range ['?, '*',",
    "                '0'..'9', 'a'..'z', 'A'..'Z'] or #.",
    "                Several sub-addresses can be specified joining values by ','.",
    "                (E.g. SCD:mytext,5555,ABC000,#).",
    "SCG:            Calling sub-address.               <Optional, Only for E:CTIR>",
    "                From 1 up to 20 characters, in the range ['?, '*',",
    "                '0'..'9', 'a'..'z', 'A'..'Z'] or #.",
    "                Several sub-addresses can be specified joining values by ','.",
    "                (E.g. SCG:mytext,5555,ABC000,#).",
    "USER:           User name.                         <Optional, Only for E:CTIR>",
    "                From 1 up to 32 characters optionally preceded/followed by '*'",
    "                (e.g. myuser or *myuser or myuser* or *myuser*)",
    "                Several user names can be specified joining values by ','.",
    "                (E.g. USER:myUser,*5555,Guest).",
};

template <size_t N>
void AppendLines(cTextStream& s, const char* const (&lines)[N])
{
    for (const char* line : lines)
        s.AppendText(line).AppendNewline();
}

void AppendBreak(cTextStream& s, bool leadingBreak)
{
    if (leadingBreak)
        s.AppendNewline();
}

}  // namespace

void CliHelpAppendConfSave(uint32_t kind, cTextStream& stream)
{
    if (kind < 17 || kind > 20)
        return;
    const uint32_t first = (kind - 17) * 2;
    stream.AppendText(kConfSave[first]).AppendNewline();
    stream.AppendText(kConfSave[first + 1]).AppendNewline();
}

void CliHelpAppendLogStartFilters(cTextStream& stream, bool leadingBreak)
{
    AppendBreak(stream, leadingBreak);
    AppendLines(stream, kLogStartFilters);
}

void CliHelpAppendLogTextFilter(cTextStream& stream, bool leadingBreak)
{
    AppendBreak(stream, leadingBreak);
    AppendLines(stream, kLogTextFilter);
}

void CliHelpAppendCtipDisplay(cTextStream& stream, bool withOptions)
{
    AppendLines(stream, kCtipDisplay);
    if (withOptions)
        CliHelpAppendCtipNumbersOption(stream);
}

void CliHelpAppendCtipNumbersOption(cTextStream& stream)
{
    AppendLines(stream, kCtipNumbersOption);
}

void CliHelpAppendCtipeDisplay(cTextStream& stream, bool withOptions)
{
    AppendLines(stream, kCtipeDisplay);
    if (withOptions)
        CliHelpAppendCtipNumbersOption(stream);
}

void CliHelpAppendPeCtipDisplay(cTextStream& stream, bool withOptions)
{
    AppendLines(stream, kPeCtipDisplay);
    if (withOptions)
        CliHelpAppendCtipNumbersOption(stream);
}

void CliHelpAppendCtipSet(cTextStream& stream)
{
    AppendLines(stream, kCtipSet);
}

void CliHelpAppendResDisplay(cTextStream& stream, uint32_t resourceType)
{
    switch (resourceType) {
    case 0:
        AppendLines(stream, kResDisplayAll);
        break;
    case kResIp:
        AppendLines(stream, kResDisplayIp);
        return;
    case kResPv:
        AppendLines(stream, kResDisplayPv);
        return;
    case kResX25:
        AppendLines(stream, kResDisplayX25);
        return;
    default:
        break;
    }
    AppendLines(stream, kResDisplayGeneral);
}

void CliHelpAppendResSet(cTextStream& stream, uint32_t resourceType)
{
    if (resourceType == 0)
        AppendLines(stream, kResSetAll);
    AppendLines(stream, kResSetGeneral);
}

void CliHelpAppendResDisplayExt(cTextStream& stream, uint32_t resourceType)
{
    if (resourceType == 0)
        AppendLines(stream, kResDisplayExtAll);
    AppendLines(stream, kResDisplayExtGeneral);
}

void CliHelpAppendNpvlDisplay(cTextStream& stream)
{
    AppendLines(stream, kNpvlDisplay);
}

void CliHelpAppendNpvlDisplayExt(cTextStream& stream)
{
    AppendLines(stream, kNpvlDisplayExt);
}

void CliHelpAppendNpvlSet(cTextStream& stream)
{
    AppendLines(stream, kNpvlSet);
}

void CliHelpAppendDebugLogDisk(cTextStream& stream, uint32_t code)
{
    if (code == 30)
        AppendLines(stream, kLdd);
    else if (code == 31)
        AppendLines(stream, kLdde);
    stream.AppendNewline().AppendText("Allowed filters:").AppendNewline();
    CliHelpAppendLogStartFilters(stream, true);
    CliHelpAppendEventFilter(stream);
    CliHelpAppendResFilter(stream);
    CliHelpAppendSesFilter(stream);
    CliHelpAppendIdFilter(stream);
    CliHelpAppendLogTextFilter(stream, false);
    CliHelpAppendAddressFilters(stream);
    stream.AppendNewline().AppendText("Allowed options:").AppendNewline().AppendNewline();
    CliHelpAppendCallDirection(stream);
    CliHelpAppendNoWrapOption(stream, false, true);
}

void CliHelpAppendNoWrapOption(cTextStream& stream, bool withHeading, bool leadingBreak)
{
    if (withHeading)
        stream.AppendNewline().AppendText("Allowed options:").AppendNewline().AppendNewline();
    else
        AppendBreak(stream, leadingBreak);
    AppendLines(stream, kNoWrap);
}

void CliHelpAppendResFilter(cTextStream& stream)
{
    AppendLines(stream, kResFilter);
}

void CliHelpAppendSesFilter(cTextStream& stream)
{
    AppendLines(stream, kSesFilter);
}

void CliHelpAppendIdFilter(cTextStream& stream)
{
    AppendLines(stream, kIdFilter);
}

void CliHelpAppendAddressFilters(cTextStream& stream)
{
    AppendLines(stream, kAddressFilters);
}

void CliHelpAppendCallDirection(cTextStream& stream)
{
    AppendLines(stream, kCallDirection);
}

void CliHelpAppendEventFilter(cTextStream& stream)
{
    AppendLines(stream, kEventFilter);
}

void CliHelpAppendCtipValues(cTextStream& stream)
{
    AppendLines(stream, kCtipValues);
}

void CliHelpAppendUserPatterns(cTextStream& stream, uint32_t indent)
{
    static constexpr const char* kLines[] = {
        "Max 32 characters or a string preceded and/or followed by '*'.",
        "Use * or A or ALL to select all users.",
        "(e.g. name or *name or name* or *name* or * or A or ALL)",
    };
    for (const char* line : kLines)
        stream.AppendSpaces(indent).AppendText(line).AppendNewline();
}
