// Stand-in of the day-time range text until the IP routing values land: the
// days are written one by one, joined by '+'.
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/values/schedule.h"
#include "ip/routing/ip_routing_service.h"

// Writes the range into buffer, which must hold 64 bytes, and returns buffer. No days gives "#". A
// range that is always on gives "*" when star is set, else the full ALL form. Otherwise the set
// days are joined by '+' in kKwWeekdayRows order, then from and to follow as hours and minutes,
// e.g. from = 510 gives 8 and 30. Being weak, a strong definition replaces it at link time.
[[gnu::weak]] char* IpFormatDayTimeRange(const cDayTimeRange& range, char* buffer, bool star)
{
    constexpr uint32_t kRoom = 64;
    cTextStream s;
    s.Bind(buffer, kRoom);
    if (range.days == 0) {
        s.AppendChar('#');
    } else if (range.IsAlways()) {
        s.AppendText(star ? "*" : "ALL,00:00-23:59");
    } else {
        bool first = true;
        for (const cCodeTableRow& day : kKwWeekdayRows) {
            if ((range.days & day.code) == 0)
                continue;
            if (!first)
                s.AppendChar('+');
            s.AppendText(day.shortName);
            first = false;
        }
        s.AppendChar(',')
            .AppendUIntFormat(range.from / 60, 0, 2)
            .AppendChar(':')
            .AppendUIntFormat(range.from % 60, 0, 2)
            .AppendChar('-')
            .AppendUIntFormat(range.to / 60, 0, 2)
            .AppendChar(':')
            .AppendUIntFormat(range.to % 60, 0, 2);
    }
    s.Finish();
    return buffer;
}
