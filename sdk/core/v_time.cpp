/*
 * Turns Unix seconds into calendar fields and back with integer arithmetic alone, and reads and
 * writes their text form. Both directions go through a day count from 1970-01-01, so FromUnix and
 * UnixSeconds undo each other for a given offset. The current time comes from the system clock
 * unless SetClock has put a function in its place; that function sits behind g_clockMutex, the one
 * piece of shared state here.
 */
#include "sdk/core/v_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace sdk {

namespace {
std::mutex g_clockMutex;
std::function<int64_t()> g_clock;

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // Eras are 400 years long. Subtracting 399 makes the division round down for negative years:
    // -1 gives era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on March 1: March 1 gives 0 and February 29 gives 337 + 29 - 1 =
    // 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01, so the epoch itself comes out as 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Built-in division rounds toward zero; this rounds down, so FloorDiv(-1, 86400) is -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
}  // namespace

int64_t VDate::DaysSinceEpoch() const {
    return DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day));
}

VDate VDate::FromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999 gives year 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the shift in DaysFromCivil: January and February belong to the next calendar year.
    return VDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::string VDate::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", Year, Month, Day);
    return buf;
}

int64_t VDateTime::UnixSeconds() const {
    return Date.DaysSinceEpoch() * 86400 + Hour * 3600 + Minute * 60 + Second -
           static_cast<int64_t>(OffsetMinutes) * 60;
}

VDateTime VDateTime::FromUnix(int64_t unixSeconds, int offsetMinutes) {
    int64_t local = unixSeconds + static_cast<int64_t>(offsetMinutes) * 60;
    // Rounding down keeps the rest within 0..86399 before 1970 too: local -1 becomes day -1,
    // 23:59:59.
    int64_t days = FloorDiv(local, 86400);
    int64_t rest = local - days * 86400;
    VDateTime t;
    t.Date = VDate::FromDays(days);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    t.OffsetMinutes = offsetMinutes;
    return t;
}

VDateTime VDateTime::LocalFromUnix(int64_t unixSeconds) {
    // The offset is looked up for this very instant, so a date in summer time gets the summer
    // offset even when read in winter.
    return FromUnix(unixSeconds, VTime::LocalOffsetMinutes(unixSeconds));
}

VDateTime VDateTime::NowLocal() {
    return LocalFromUnix(VTime::CurrentTimeSec());
}
VDateTime VDateTime::NowUtc() {
    return FromUnix(VTime::CurrentTimeSec(), 0);
}

std::string VDateTime::ToString() const {
    char buf[48];
    // The sign is printed on its own; dividing -90 directly would put a minus on both parts
    // instead of giving "-01:30".
    int off = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d%c%02d:%02d", Date.ToString().c_str(), Hour,
                  Minute, Second, OffsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

std::optional<VDateTime> VDateTime::Parse(std::string_view text) {
    // Takes exactly len digits, with no sign or blank, and leaves out unchanged when it fails.
    auto num = [&](size_t pos, size_t len, int& out) {
        if (pos + len > text.size()) return false;
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out = v;
        return true;
    };
    VDateTime t;
    // The length test stands before text[4] and text[7], so a short text is refused without
    // reading past its end.
    if (!num(0, 4, t.Date.Year) || text.size() < 10 || text[4] != '-' || text[7] != '-' ||
        !num(5, 2, t.Date.Month) || !num(8, 2, t.Date.Day))
        return std::nullopt;
    if (t.Date.Month < 1 || t.Date.Month > 12 || t.Date.Day < 1 || t.Date.Day > 31)
        return std::nullopt;
    if (text.size() == 10) return t;
    if ((text[10] != ' ' && text[10] != 'T') || text.size() < 19 || text[13] != ':' ||
        text[16] != ':' || !num(11, 2, t.Hour) || !num(14, 2, t.Minute) || !num(17, 2, t.Second))
        return std::nullopt;
    // Second 60 is let through for leap seconds; UnixSeconds counts it as the first second of the
    // next minute.
    if (t.Hour > 23 || t.Minute > 59 || t.Second > 60) return std::nullopt;
    size_t pos = 19;
    if (pos < text.size() && text[pos] == '.') {  // fractions of a second are dropped
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    }
    if (pos == text.size()) return t;
    if (text[pos] == 'Z' && pos + 1 == text.size()) return t;
    int oh = 0, om = 0;
    // The exact length refuses trailing text and makes text[pos + 3] a valid index.
    if ((text[pos] != '+' && text[pos] != '-') || text.size() != pos + 6 || text[pos + 3] != ':' ||
        !num(pos + 1, 2, oh) || !num(pos + 4, 2, om))
        return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" is -330.
    t.OffsetMinutes = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
    return t;
}

int64_t VTime::CurrentTimeMillis() {
    {
        std::lock_guard lock(g_clockMutex);
        // Runs with the lock held, so a replacement clock must not call back into
        // CurrentTimeMillis or SetClock.
        if (g_clock) return g_clock();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t VTime::CurrentTimeNano() {
    using namespace std::chrono;
    // Unaffected by SetClock. Only differences between two readings mean something, as the
    // starting point is arbitrary.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int VTime::LocalOffsetMinutes(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (!::localtime_r(&t, &tm)) return 0;
    // tm_gmtoff is in seconds east of UTC: 25200 becomes 420. A failed conversion above counts as
    // UTC.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

void VTime::SetClock(std::function<int64_t()> unixMillis) {
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(unixMillis);
}

}  // namespace sdk
