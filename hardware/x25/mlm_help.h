// Help texts of the keywords that set the link-layer (Mlm) block, for the
// parameter tables of the resources that own such a block.
#pragma once

// Help texts for the keywords of the Mlm block, each naming the values or the range a user may
// give. A continuation line starts after a CR LF and a fixed run of spaces, so the lines of one
// entry align under each other when printed.
inline constexpr char kMlmHelpIsdnres[] =
    "Lower ISDN resource [NONE, CtiSLink]";
inline constexpr char kMlmHelpBckres[] =
    "Lower Back-up resource [NONE, CtiSlink]";
// The three choices are the rows of kMpxRows, codes 0..2.
inline constexpr char kMlmHelpLmpx[] =
    "Morvek MPX protocol activation and encapsulation [NO, YES, EXT]";
inline constexpr char kMlmHelpLc[] =
    "Link-Check usage activation [NO, YES]        <Only for LMPX:YES/EXT>";
inline constexpr char kMlmHelpLcomp[] =
    "Compression type for DATA frames [NO, LZO1X, LZO1B, LZO1F].";
// This matches MlmCheckParam, where storing code 0 for the encryption clears a stored key in the
// same check.
inline constexpr char kMlmHelpLcr[] =
    "Encryption/Decryption activation [NO, DATA, VOICE, ALL]\r\n"
    "           When it is set to NO, LCRKEY value is set to DFT.";
inline constexpr char kMlmHelpLcrkey[] =
    "Encryption/Decryption key index [DFT, 1..63]\r\n"
    "           For LCR:NO the range is restricted to [DFT].";
// The range is the one CheckFieldValue applies to field 8, which MlmCheckParam couples to t3.
inline constexpr char kMlmHelpLt1[] =
    "Receive acknowledge time-out [200..15000 ms]\r\n"
    "           Half of LT1 cannot be greater than LT3.";
// The range is the one CheckFieldValue applies to field 9. MlmCheckParam also compares it with the
// stored t1.
inline constexpr char kMlmHelpLt3[] =
    "Link-check maintenance timer [600..45000 ms]\r\n"
    "           LT3 cannot be less than half of LT1.";
// This is the same 1..99 range that CheckFieldValue applies to field 10.
inline constexpr char kMlmHelpLn2[] =
    "Repeat counter [1..99]";
inline constexpr char kMlmHelpTi[] =
    "Time interval within which the call is permitted or kept active\r\n"
    "           [#, ALL, *, string in format day,hh:mm-hh:mm],\r\n"
    "           # = never, ALL and * = always.\r\n"
    "           Value 'day' can be:\r\n"
    "           - a single day of the week [MO, TU, WE, TH, FR, SA, SU] or\r\n"
    "           - a set of days of the week (E.g. MO+TH or TU+TH+SU) or\r\n"
    "           - an interval of days of the week (E.g. MO-WE or TH-SU) or\r\n"
    "           - ALL.";
inline constexpr char kMlmHelpBootDly[] =
    "Time that must elapse since system boot prior that the call is\r\n"
    "           permitted [NO, 1..3600 sec]";
inline constexpr char kMlmHelpDownDly[] =
    "Time that must elapse since P-Link goes down prior that the\r\n"
    "           call is permitted [NO, 1..3600 sec]";
inline constexpr char kMlmHelpBrty[] =
    "Retry law type [LIN, INC, US]";
inline constexpr char kMlmHelpBnrty[] =
    "Max number of consecutive calls [0..65534, NOMAX]";
inline constexpr char kMlmHelpBtb[] =
    "Time base for delay between calls [3..255 sec]";
// The two choices are the rows of kAutoconnectRows, codes 0 and 1.
inline constexpr char kMlmHelpBac[] =
    "Autoconnection mode [DOD, NAILED-UP]";
// The NOMAX-or-range form mirrors the NoMaxOrRange checks of the block, which accept the 0xFFFF
// sentinel beside the range.
inline constexpr char kMlmHelpDdt[] =
    "Disconnect time-out for DATA [NOMAX, 10..65534 sec]";
inline constexpr char kMlmHelpVdt[] =
    "Disconnect time-out for VOICE [NOMAX, 5..900 sec]";
// The 60..65534 range with NOMAX is the form CheckFieldValue applies to field 38.
inline constexpr char kMlmHelpUdt[] =
    "Unconditional disconnect time-out [NOMAX, 60..65534 sec]";
inline constexpr char kMlmHelpCgi[] =
    "Input calling address [0..9, *] optionally preceded by TON\r\n"
    "           [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] and/or\r\n"
    "           PI [a, r, m, q] and/or SI [y, v, w, z, j] attributes.\r\n"
    "           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
// The limit of 20 characters is the size that CheckSubaddress hands to ValNormToken20 in its
// 21-byte buffer.
inline constexpr char kMlmHelpSgi[] =
    "Input calling sub-address.\r\n"
    "           * or max 20 ASCII characters. Space not allowed.\r\n"
    "           See also HELP ISDN VALUES.";
inline constexpr char kMlmHelpCdi[] =
    "Input called address [0..9, *] optionally preceded by TON\r\n"
    "           [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n"
    "           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
inline constexpr char kMlmHelpSdi[] =
    "Input called sub-address.\r\n"
    "           * or max 20 ASCII characters. Space not allowed.\r\n"
    "           See also HELP ISDN VALUES.";
inline constexpr char kMlmHelpCgo[] =
    "Output calling address [0..9, #] optionally preceded by TON\r\n"
    "           [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] and/or\r\n"
    "           PI [a, r, m, q] and/or SI [y, v, w, z] attributes.\r\n"
    "           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
inline constexpr char kMlmHelpSgo[] =
    "Output calling sub-address.\r\n"
    "           # or max 20 ASCII characters. Space not allowed.\r\n"
    "           See also HELP ISDN VALUES.";
inline constexpr char kMlmHelpCdo[] =
    "Output called address [0..9, #] optionally preceded by TON\r\n"
    "           [u, i, n, o, s, h, k] and/or NP [x, e, d, t, l, p] attributes.\r\n"
    "           See also HELP ISDN ATTRIBUTES and HELP ISDN VALUES.";
inline constexpr char kMlmHelpSdo[] =
    "Output called sub-address.\r\n"
    "           # or max 20 ASCII characters. Space not allowed.\r\n"
    "           See also HELP ISDN VALUES.";
