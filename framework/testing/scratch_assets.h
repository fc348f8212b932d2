#pragma once
// A scratch assets folder of a test's own: shipped text (level files, maps) is read from
// it while it lives, and the app's own assets again afterwards.
#include <filesystem>
#include <string>

#include "engine/application.h"
#include "engine/files.h"

namespace framework::testing {

class ScratchAssets {
  public:
    explicit ScratchAssets(const std::string& dataDir)
        : dir_(dataDir + "/assets"), old_(engine::Application::AssetsPath()) {
        engine::Files::MakeDirs(dir_);
        engine::Application::SetAssetsPath(dir_);
    }
    ~ScratchAssets() { engine::Application::SetAssetsPath(old_); }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // Writes `text` as the file at `relative` (its folders made as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const std::string path = dir_ + "/" + relative;
        engine::Files::MakeDirs(std::filesystem::path(path).parent_path().string());
        engine::Files::WriteAtomic(path, text);
    }
    const std::string& Dir() const { return dir_; }

  private:
    std::string dir_, old_;
};

}  // namespace framework::testing
