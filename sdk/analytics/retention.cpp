#include "sdk/analytics/retention.h"

#include <memory>

#include "sdk/analytics/logs.h"
#include "sdk/analytics/player_info_repo.h"
#include "sdk/core/v_action.h"
#include "sdk/core/v_data_pool.h"

namespace sdk {

namespace {
VDate Today() {
    return VDateTime::NowLocal().Date;
}

void ScheduleRecord() {
    std::make_shared<WaitInit>(std::make_shared<UnitAction>([] {
        VRetentionLog(RetentionCheckService::Retention(), RetentionCheckService::FirstLoginDate())
            .Send();
    }))->Schedule();
}
}  // namespace

VDate RetentionCheckService::FirstLoginDate() {
    return VPlayerInfoRepo::FirstLoginDate();
}

int RetentionCheckService::Retention() {
    int64_t days = Today().DaysSinceEpoch() - FirstLoginDate().DaysSinceEpoch();
    return days > 0 ? static_cast<int>(days) : 0;
}

bool RetentionCheckService::RetentionChanged() {
    VDateTime latest =
        VDataPool::Instance().GetOrDefault(LatestDateKey, VPlayerInfoRepo::FirstLogInDateTime());
    return Today() > latest.Date;
}

void RetentionCheckService::Init() {
    Refresh();
    VDataPool::Instance().Save(LatestDateKey, VDateTime::NowLocal());
}

void RetentionCheckService::Refresh() {
    VDataPool::Instance().Compute<VDateTime>(
        LatestDateKey, [](bool has, const VDateTime& latest) -> std::optional<VDateTime> {
            if (!has) {
                ScheduleRecord();  // the first launch
                return VPlayerInfoRepo::FirstLogInDateTime();
            }
            if (Today() > latest.Date) ScheduleRecord();
            return latest;
        });
}

}  // namespace sdk
