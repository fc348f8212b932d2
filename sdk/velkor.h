#pragma once
// What the rest of the app uses of the maker's analytics SDK.
#include "sdk/analytics/device_info_repo.h"  // VDeviceInfoRepo::DeviceId()
#include "sdk/analytics/dwh_log.h"           // DWHLog::Log()->AdsLog(...)
#include "sdk/analytics/enums.h"
#include "sdk/config/velkor_ump.h"  // VelkorUMP::ShowConsentForm(...)
#include "sdk/core/velkor_boot.h"
#include "sdk/core/velkor_main.h"  // VelkorMain::Init()
