// The duoplay runner itself, as a player starts it: a headless run of the first scene
// ends with status 0. Under the sanitizers this also holds the run to no leak and no
// undefined behaviour (a library's state left at exit used to fail every start).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(AppRun, AHeadlessStartEndsCleanly) {
    std::string dir = (std::filesystem::temp_directory_path() / "duoplay-app-run-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(dir.data()));
    std::string log = dir + "/run.log";
    std::string cmd = std::string(DUOPLAY_BINARY_DIR) + "/app/duoplay --headless --frames 120 " +
                      "--data-dir " + dir + "/data > " + log + " 2>&1";
    int status = std::system(cmd.c_str());
    std::string text;
    if (FILE* f = std::fopen(log.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
