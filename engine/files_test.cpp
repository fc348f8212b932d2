// The background writer reports each write's outcome with its reason.
#include "engine/files.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/testing/test_app.h"

namespace engine {
namespace {

TEST(Files, TheWriterReportsEachOutcomeWithItsReason) {
    testing::TestApp app;
    const std::string dir = app.DataDir();
    ASSERT_TRUE(Files::WriteAtomic(dir + "/plain", "x"));
    std::mutex m;
    std::vector<std::pair<bool, std::string>> heard;
    auto record = [&](bool ok, const std::string& why) {
        std::lock_guard l(m);
        heard.emplace_back(ok, why);
    };
    Files::WriteAtomicAsyncReport(dir + "/landed.txt", "one", record);
    // Inside a plain file there is no folder to write into.
    Files::WriteAtomicAsyncReport(dir + "/plain/inside.txt", "two", record);
    Files::FlushWrites();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].first);
    EXPECT_EQ(heard[0].second, "");
    EXPECT_FALSE(heard[1].first);
    EXPECT_NE(heard[1].second.find("Could not write " + dir + "/plain/inside.txt.tmp"),
              std::string::npos)
        << heard[1].second;
    std::string text;
    EXPECT_TRUE(Files::Read(dir + "/landed.txt", text));
    EXPECT_EQ(text, "one");
}

}  // namespace
}  // namespace engine
