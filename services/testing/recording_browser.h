#pragma once
// Records every address opened instead of opening it.
#include <string>
#include <vector>

#include "services/browser.h"

namespace services::testing {

class RecordingBrowser : public IBrowser {
public:
    std::vector<std::string> Opened;
    void OpenURL(const std::string& url) override { Opened.push_back(url); }
};

}  // namespace services::testing
