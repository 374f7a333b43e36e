// Telephony link, clock-source and DSP tables: the value checks and defaults
// of the CTI clock sources (4142), the C6412 DSP configurations (4143), the
// CTI links (4150) and the CTI link groups (4151), and the DSP channel rule.
#pragma once

#include <cstdint>

// The channel rule. The request packs the HDLC B channels in byte 0, the
// G.729A flag in byte 1, the echo-canceller tail in ms in byte 2 and the
// wanted voice channels in byte 3. The result packs the HDLC class value,
// the flag, the tail class value and the granted channels (at most the
// limit of the combination); 0 for an invalid combination.
uint32_t ChannelLimit(uint32_t request);
// Number of voice channels of a DSP configuration (HDLC B channels, G.729A
// flag, echo-canceller tail); 0 for an invalid combination.
uint8_t MaxChannels(uint8_t hdlcChannels, uint8_t g729a, uint8_t tail);

// Registers the class hooks of the four tables; done before any is built.
void CtiLinkTablesRegister();
