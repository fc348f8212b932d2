/*
 * Hands web addresses straight to the engine's opener and keeps no state.
 */
#include "services/browser.h"

#include "engine/application.h"

namespace services {

std::shared_ptr<IBrowser> IBrowser::MakeLocal() { return std::make_shared<LocalBrowser>(); }

void LocalBrowser::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }

}  // namespace services
