#pragma once
// Clocks and dates of the SDK. Dates are written "yyyy-MM-dd" and date-times
// "yyyy-MM-dd HH:mm:sszzz" (zzz: the offset from UTC, "+07:00").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

struct VDate {
    int Year = 1970, Month = 1, Day = 1;
    int64_t DaysSinceEpoch() const;
    static VDate FromDays(int64_t days);
    std::string ToString() const;  // "yyyy-MM-dd"
    auto operator<=>(const VDate&) const = default;
};

struct VDateTime {
    VDate Date;
    int Hour = 0, Minute = 0, Second = 0;
    int OffsetMinutes = 0;  // local offset the fields are written in

    int64_t UnixSeconds() const;
    static VDateTime FromUnix(int64_t unixSeconds, int offsetMinutes);
    // The same instant in this machine's local time.
    static VDateTime LocalFromUnix(int64_t unixSeconds);
    static VDateTime NowLocal();
    static VDateTime NowUtc();
    VDateTime ToLocal() const { return LocalFromUnix(UnixSeconds()); }
    std::string ToString() const;  // "yyyy-MM-dd HH:mm:sszzz"
    // Reads the written form, also without the offset (then UTC) and a bare date.
    static std::optional<VDateTime> Parse(std::string_view text);
    bool operator==(const VDateTime&) const = default;
};

class VTime {
  public:
    static int64_t CurrentTimeMillis();
    static int64_t CurrentTimeSec() { return CurrentTimeMillis() / 1000; }
    // A high-resolution tick count (nanoseconds of a steady clock).
    static int64_t CurrentTimeNano();
    static std::string DateToString(const VDate& d) { return d.ToString(); }
    static std::optional<VDateTime> StringToDate(std::string_view text) {
        return VDateTime::Parse(text);
    }
    static int LocalOffsetMinutes(int64_t unixSeconds);

    // Tests replace the wall clock (Unix milliseconds) to step days and intervals.
    static void SetClock(std::function<int64_t()> unixMillis);
    static void ResetClock() { SetClock(nullptr); }
};

}  // namespace sdk
