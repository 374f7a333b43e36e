// Row records of the alarm rule and traffic-analyzer trap tables, of the
// video alarm table and of the alert table, with their parameter descriptor
// tables. Row images are file format.
#pragma once

#include <cstdint>

#include "common/values/io_selectors.h"
#include "common/values/party_number.h"
#include "common/values/record_values.h"
#include "common/values/schedule.h"
#include "common/values/small_values.h"
#include "confdb/param_desc.h"

#pragma pack(push, 1)

// Table 4171: alarm rules.
struct cAlarmRule {
    uint8_t used;
    // Fixed 71-byte text field. Single-byte packing means every later member's offset depends on
    // this width, so resizing it moves the rest of the row and trips the 482-byte check.
    char descr[71];
    uint8_t enabled;
    cResPortRef res;
    cIoLineSel io;
    uint8_t trigger;
    uint16_t action;
    // 129-byte field of fixed width. The list flag and body selector follow it directly, with no
    // padding between.
    char mailTo[129];
    uint8_t mailToList;
    uint8_t mailBody;
    cNumberOrList smsCdo;
    cDftName16 disaUser;
    cDftName16 disaService;
    cPartyNumber disaCdo;
    cPartyNumberFull disaCgo;
    cResPortRef turnOnRes;
    cIoLineSel turnOnIo;
    // Five day-time ranges. kAlarmRuleParams gives each range its own parameter (18..22,
    // TI1..TI5), so one range can be handled without the others.
    cDayTimeRange time[5];
    // Twenty 16-bit entries (40 bytes), kept as one parameter (23, ALERTS) rather than one
    // parameter per entry.
    uint16_t alerts[20];
    // Eighty spare bytes that fill the row to its fixed size; they still have a descriptor,
    // parameter 24.
    uint8_t reserved[80];
};
// Pins the packed row at 482 bytes, so adding, removing or resizing a member fails the build
// instead of silently changing the row image.
static_assert(sizeof(cAlarmRule) == 482);

// Table 4173: IP traffic traps.
struct cTrfaIpTrap {
    uint8_t used;
    uint8_t active;
    cResourceRef res;
    uint16_t variable;
    uint16_t interval;
    uint32_t value;
    uint8_t startDay;
    cTimeOfDayOpt startTime;
    // Twelve spare bytes close the 30-byte row. The built-in members and this array take 23 bytes,
    // so res and startTime together take the other 7.
    uint8_t reserved[12];
};
// This check also breaks if res or startTime changes size, since their sizes come from shared
// value types.
static_assert(sizeof(cTrfaIpTrap) == 30);

// Table 4184: CTI traffic traps.
struct cTrfaCtiTrap {
    uint8_t used;
    uint8_t active;
    uint16_t calls;
    char name[41];
    // interval sits at offset 45 and variable at 47 (used 0, active 1, calls 2, name 4..44). This
    // is the reverse of their order in cTrfaIpTrap.
    uint16_t interval;
    uint16_t variable;
    uint32_t value;
    uint8_t reserved[16];
};
// Every member has a built-in or array type, so the size adds up directly: 1+1+2+41+2+2+4+16 = 69.
static_assert(sizeof(cTrfaCtiTrap) == 69);

// Table 4178: video surveillance alarms.
struct cVsAlarm {
    uint8_t used;
    uint8_t enabled;
    char descr[71];
    cResPortRef res;
    cIoLineSel io;
    uint8_t trigger;
    // A single byte named camera, parameter 7 (CAM). The separate cameraRes member below is
    // parameter 16 (CAM-RES).
    uint8_t camera;
    cResPortRef turnOnRes;
    cIoLineSel turnOnIo;
    uint16_t action;
    // Five day-time ranges, parameters 11..15 (TI1..TI5), with one descriptor each as in the alarm
    // rule row.
    cDayTimeRange time[5];
    cResourceRef cameraRes;
    uint16_t alerts[20];
    uint8_t reserved[20];
};
// Fixes the row at 188 bytes. It shares several value types with cAlarmRule, so changing one of
// those types breaks both checks.
static_assert(sizeof(cVsAlarm) == 188);

// Table 4188: alerts; row 0 holds the defaults of the records 1..255.
struct cAlertRecord {
    uint8_t used;
    // 129-byte field directly after the used flag. Its descriptor name (parameter 2) is the only
    // lowercase one in kAlertParams.
    char wdir[129];
    uint8_t enabled;
    char descr[71];
    uint8_t messageType;
    cMailAddrSel mailFrom;
    char mailTo[129];
    uint8_t mailToList;
    uint8_t mailBody;
    uint8_t smsFrom;
    cNumberOrList smsCdo;
    cDftName16 disaUser;
    cDftName16 disaService;
    cPartyNumber disaCdo;
    cPartyNumberFull disaCgo;
    cResPortRef turnOnRes;
    cIoLineSel turnOnIo;
    uint8_t mailMessage[312];  // kind (0 none, 2 text, 255 DFT), text
    uint8_t smsMessage[162];
    uint8_t disaMessage[22];  // kind (0 none, 1 name, 255 DFT), name
    // Five spare bytes that close the row, with their own descriptor, parameter 21.
    uint8_t reserved[5];
};
// The three message blocks alone take 312 + 162 + 22 = 496 of the 1085 bytes.
static_assert(sizeof(cAlertRecord) == 1085);

#pragma pack(pop)

// Maps parameter numbers 1..24 to the members of cAlarmRule in declaration order. The time array
// is split into five entries; alerts is not.
inline constexpr CConfParamDesc kAlarmRuleParams[] = {
    CONF_PARAM(1, cAlarmRule, used, ""),
    CONF_PARAM(2, cAlarmRule, descr, "DESCR"),
    CONF_PARAM(3, cAlarmRule, enabled, "ENABLED"),
    CONF_PARAM(4, cAlarmRule, res, "RES"),
    CONF_PARAM(5, cAlarmRule, io, "IO"),
    CONF_PARAM(6, cAlarmRule, trigger, "TRIGGER"),
    CONF_PARAM(7, cAlarmRule, action, "ACTION"),
    CONF_PARAM(8, cAlarmRule, mailTo, "MAIL-TO"),
    CONF_PARAM(9, cAlarmRule, mailToList, "MAIL-TO-LIST"),
    CONF_PARAM(10, cAlarmRule, mailBody, "MAIL-BODY"),
    CONF_PARAM(11, cAlarmRule, smsCdo, "SMS-CDO"),
    CONF_PARAM(12, cAlarmRule, disaUser, "DISA-USER"),
    CONF_PARAM(13, cAlarmRule, disaService, "DISA-SERVICE"),
    CONF_PARAM(14, cAlarmRule, disaCdo, "DISA-CDO"),
    CONF_PARAM(15, cAlarmRule, disaCgo, "DISA-CGO"),
    CONF_PARAM(16, cAlarmRule, turnOnRes, "TURN-ON-RES"),
    CONF_PARAM(17, cAlarmRule, turnOnIo, "TURN-ON-IO"),
    CONF_PARAM(18, cAlarmRule, time[0], "TI1"),
    CONF_PARAM(19, cAlarmRule, time[1], "TI2"),
    CONF_PARAM(20, cAlarmRule, time[2], "TI3"),
    CONF_PARAM(21, cAlarmRule, time[3], "TI4"),
    CONF_PARAM(22, cAlarmRule, time[4], "TI5"),
    CONF_PARAM(23, cAlarmRule, alerts, "ALERTS"),
    CONF_PARAM(24, cAlarmRule, reserved, ""),
};

// Nine entries, numbered 1..9, one per member of cTrfaIpTrap in declaration order. Every name
// string here is empty.
inline constexpr CConfParamDesc kTrfaIpTrapParams[] = {
    CONF_PARAM(1, cTrfaIpTrap, used, ""),
    CONF_PARAM(2, cTrfaIpTrap, active, ""),
    CONF_PARAM(3, cTrfaIpTrap, res, ""),
    CONF_PARAM(4, cTrfaIpTrap, variable, ""),
    CONF_PARAM(5, cTrfaIpTrap, interval, ""),
    CONF_PARAM(6, cTrfaIpTrap, value, ""),
    CONF_PARAM(7, cTrfaIpTrap, startDay, ""),
    CONF_PARAM(8, cTrfaIpTrap, startTime, ""),
    CONF_PARAM(9, cTrfaIpTrap, reserved, ""),
};

// Parameter 6 stands before parameter 5 in this table.
inline constexpr CConfParamDesc kTrfaCtiTrapParams[] = {
    CONF_PARAM(1, cTrfaCtiTrap, used, ""),
    CONF_PARAM(2, cTrfaCtiTrap, active, ""),
    CONF_PARAM(3, cTrfaCtiTrap, calls, ""),
    CONF_PARAM(4, cTrfaCtiTrap, name, ""),
    CONF_PARAM(6, cTrfaCtiTrap, variable, ""),
    CONF_PARAM(5, cTrfaCtiTrap, interval, ""),
    CONF_PARAM(7, cTrfaCtiTrap, value, ""),
    CONF_PARAM(8, cTrfaCtiTrap, reserved, ""),
};

// Numbers 1..18 follow the member order of cVsAlarm, which differs from cAlarmRule: here enabled
// comes before descr.
inline constexpr CConfParamDesc kVsAlarmParams[] = {
    CONF_PARAM(1, cVsAlarm, used, ""),
    CONF_PARAM(2, cVsAlarm, enabled, "ENABLED"),
    CONF_PARAM(3, cVsAlarm, descr, "DESCR"),
    CONF_PARAM(4, cVsAlarm, res, "RES"),
    CONF_PARAM(5, cVsAlarm, io, "IO"),
    CONF_PARAM(6, cVsAlarm, trigger, "TRIGGER"),
    CONF_PARAM(7, cVsAlarm, camera, "CAM"),
    CONF_PARAM(8, cVsAlarm, turnOnRes, "TURN-ON-RES"),
    CONF_PARAM(9, cVsAlarm, turnOnIo, "TURN-ON-IO"),
    CONF_PARAM(10, cVsAlarm, action, "ACTION"),
    CONF_PARAM(11, cVsAlarm, time[0], "TI1"),
    CONF_PARAM(12, cVsAlarm, time[1], "TI2"),
    CONF_PARAM(13, cVsAlarm, time[2], "TI3"),
    CONF_PARAM(14, cVsAlarm, time[3], "TI4"),
    CONF_PARAM(15, cVsAlarm, time[4], "TI5"),
    CONF_PARAM(16, cVsAlarm, cameraRes, "CAM-RES"),
    CONF_PARAM(17, cVsAlarm, alerts, "ALERTS"),
    CONF_PARAM(18, cVsAlarm, reserved, ""),
};

// Numbers 1..21 follow cAlertRecord member for member. Each of the three message blocks stays a
// single parameter (18..20).
inline constexpr CConfParamDesc kAlertParams[] = {
    CONF_PARAM(1, cAlertRecord, used, ""),
    CONF_PARAM(2, cAlertRecord, wdir, "wdir"),
    CONF_PARAM(3, cAlertRecord, enabled, "ENABLED"),
    CONF_PARAM(4, cAlertRecord, descr, "DESCR"),
    CONF_PARAM(5, cAlertRecord, messageType, "MESSAGE-TYPE"),
    CONF_PARAM(6, cAlertRecord, mailFrom, "MAIL-FROM"),
    CONF_PARAM(7, cAlertRecord, mailTo, "MAIL-TO"),
    CONF_PARAM(8, cAlertRecord, mailToList, "MAIL-TO-LIST"),
    CONF_PARAM(9, cAlertRecord, mailBody, "MAIL-BODY"),
    CONF_PARAM(10, cAlertRecord, smsFrom, "SMS-FROM"),
    CONF_PARAM(11, cAlertRecord, smsCdo, "SMS-CDO"),
    CONF_PARAM(12, cAlertRecord, disaUser, "DISA-USER"),
    CONF_PARAM(13, cAlertRecord, disaService, "DISA-SERVICE"),
    CONF_PARAM(14, cAlertRecord, disaCdo, "DISA-CDO"),
    CONF_PARAM(15, cAlertRecord, disaCgo, "DISA-CGO"),
    CONF_PARAM(16, cAlertRecord, turnOnRes, "TURN-ON-RES"),
    CONF_PARAM(17, cAlertRecord, turnOnIo, "TURN-ON-IO"),
    CONF_PARAM(18, cAlertRecord, mailMessage, "MAIL-MESSAGE"),
    CONF_PARAM(19, cAlertRecord, smsMessage, "SMS-MESSAGE"),
    CONF_PARAM(20, cAlertRecord, disaMessage, "DISA-MESSAGE"),
    CONF_PARAM(21, cAlertRecord, reserved, ""),
};
