#pragma once
// Opening a web address in the system's browser or store app.
#include <memory>
#include <string>

namespace services {

class IBrowser {
public:
    virtual ~IBrowser() = default;
    virtual void OpenURL(const std::string& url) = 0;
    static std::shared_ptr<IBrowser> MakeLocal();
};

// The desktop stand-in: the engine's opener (xdg-open when present, else a log line).
class LocalBrowser : public IBrowser {
public:
    void OpenURL(const std::string& url) override;
};

}  // namespace services
