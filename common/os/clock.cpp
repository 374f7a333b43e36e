#include "common/os/calendar.h"

#include <ctime>

void CalLocalNow(cDateTime* dt)
{
    if (!dt)
        return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    dt->millisecond = 0;
    dt->second = static_cast<uint32_t>(local.tm_sec);
    dt->minute = static_cast<uint32_t>(local.tm_min);
    dt->hour = static_cast<uint32_t>(local.tm_hour);
    dt->day = static_cast<uint32_t>(local.tm_mday);
    dt->month = static_cast<uint32_t>(local.tm_mon + 1);
    dt->year = static_cast<uint32_t>(local.tm_year + 1900);
}

uint32_t CalNowSecs1980(uint16_t* subSecond)
{
    cDateTime now;
    CalLocalNow(&now);
    if (subSecond)
        *subSecond = 0;
    return CalToSecs1980(&now);
}
