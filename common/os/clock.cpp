#include "common/os/calendar.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

void LocalAt(std::time_t now, cDateTime* dt)
{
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

// The last stamp made, with the second and the time zone it was made in:
// rows stamped one after another in a burst of changes share one conversion.
struct cLastStamp {
    std::time_t now = -1;
    bool zoneSet = false;
    std::string zone;
    uint32_t secs = 0;
};

}  // namespace

void CalLocalNow(cDateTime* dt)
{
    if (!dt)
        return;
    LocalAt(std::time(nullptr), dt);
}

uint32_t CalNowSecs1980(uint16_t* subSecond)
{
    thread_local cLastStamp last;
    if (subSecond)
        *subSecond = 0;
    const std::time_t now = std::time(nullptr);
    const char* zone = std::getenv("TZ");
    if (now == last.now && last.zoneSet == (zone != nullptr) && (!zone || last.zone == zone))
        return last.secs;
    cDateTime local;
    LocalAt(now, &local);
    last.now = now;
    last.zoneSet = zone != nullptr;
    last.zone = zone ? zone : "";
    last.secs = CalToSecs1980(&local);
    return last.secs;
}
