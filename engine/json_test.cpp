// The one JSON entry for outside data: size and depth limits, checked numbers.
#include "engine/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/testing/test_app.h"

using namespace engine;
using engine::testing::TestApp;

namespace {
// Depth counts the brackets, not the inner value: Nested(2) is [[1]], and with the default inner
// the text is 2 * depth + 1 bytes.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}
}  // namespace

TEST(JsonNumbers, ConvertOnlyWhatFitsTheTargetType) {
    // Each case: the JSON text, then what int, int64, float and double readers get
    // (empty: the value is dropped).
    struct Case {
        const char* Text;
        std::optional<int> Int;
        std::optional<int64_t> Long;
        std::optional<float> Float;
        std::optional<double> Double;
    };
    const double twoTo40 = 1099511627776.0;
    // Several rows sit just past a range. 2147483648 is one more than the largest int, 1e39
    // exceeds float's limit of about 3.4e38, and 9.3e18 is over 2^63 (about 9.22e18), so int64
    // drops it too. 3.0 is stored as a floating value but has no fraction, so the whole types
    // accept it.
    const std::vector<Case> cases = {
        {"5", 5, 5, 5.0f, 5.0},
        {"-2147483648", INT32_MIN, INT32_MIN, -2147483648.0f, -2147483648.0},
        {"2147483648", {}, 2147483648LL, 2147483648.0f, 2147483648.0},
        {"1099511627776", {}, 1099511627776LL, static_cast<float>(twoTo40), twoTo40},
        {"9223372036854775807", {}, INT64_MAX, 9.223372e18f, 9.223372036854775807e18},
        {"18446744073709551615", {}, {}, 1.8446744e19f, 1.8446744073709552e19},
        {"3.0", 3, 3, 3.0f, 3.0},
        {"2.9", {}, {}, 2.9f, 2.9},
        {"-1.7", {}, {}, -1.7f, -1.7},
        {"1e300", {}, {}, {}, 1e300},
        {"-1e300", {}, {}, {}, -1e300},
        {"1e39", {}, {}, {}, 1e39},
        {"9.3e18", {}, {}, 9.3e18f, 9.3e18},
        {"true", {}, {}, {}, {}},
        {"\"5\"", {}, {}, {}, {}},
        {"null", {}, {}, {}, {}},
        {"[1]", {}, {}, {}, {}},
        {"{\"a\":1}", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        auto j = JsonUtil::TryParse(c.Text);
        ASSERT_TRUE(j) << c.Text;
        EXPECT_EQ(JsonUtil::ToNumber<int>(*j), c.Int) << c.Text;
        EXPECT_EQ(JsonUtil::ToNumber<int64_t>(*j), c.Long) << c.Text;
        auto f = JsonUtil::Convert<float>(*j);
        // Presence is compared first and fatally, because a value on one side only would make the
        // next block read an empty optional.
        ASSERT_EQ(f.has_value(), c.Float.has_value()) << c.Text;
        if (f) {
            EXPECT_FLOAT_EQ(*f, *c.Float) << c.Text;
        }
        auto d = JsonUtil::Convert<double>(*j);
        ASSERT_EQ(d.has_value(), c.Double.has_value()) << c.Text;
        if (d) {
            EXPECT_DOUBLE_EQ(*d, *c.Double) << c.Text;
        }
    }
    // Unsigned targets refuse negatives.
    EXPECT_FALSE(JsonUtil::ToNumber<uint32_t>(Json(-1)));
    // Json built from a signed literal takes ToNumber's int64 branch, unlike parsed text, where
    // non-negative whole numbers are stored unsigned. 4294967295 is 2^32 - 1, the largest
    // uint32_t, and one more is refused.
    EXPECT_EQ(JsonUtil::ToNumber<uint32_t>(Json(4294967295LL)), 4294967295u);
    EXPECT_FALSE(JsonUtil::ToNumber<uint32_t>(Json(4294967296LL)));
}

TEST(JsonNumbers, TheOldHelpersUseTheCheckedConversion) {
    Json j = Json::parse(R"({"big": 1e300, "frac": 2.9, "flag": true, "n": 7, "text": "x"})");
    // No member holds -1, so getting it back proves the default was used. The flag case matters
    // because the library's own get<int>() would turn true into 1.
    EXPECT_EQ(JsonUtil::Get<int>(j, "big", -1), -1);
    EXPECT_EQ(JsonUtil::Get<int>(j, "frac", -1), -1);
    EXPECT_EQ(JsonUtil::Get<int>(j, "flag", -1), -1);
    EXPECT_EQ(JsonUtil::Get<int>(j, "n", -1), 7);
    EXPECT_EQ(JsonUtil::Get<bool>(j, "n", false), false);
    EXPECT_EQ(JsonUtil::Get<std::string>(j, "n", "d"), "d");
    EXPECT_EQ(JsonUtil::As<int64_t>(j["big"], 0), 0);
}

TEST(JsonNumbers, MemberWarnsOnceNamingTheKeyAndIsSilentWhenAbsent) {
    TestApp app;
    Json j = Json::parse(R"({"successCount": 1e300, "ok": 3})");
    EXPECT_FALSE(JsonUtil::Member<int>(j, "successCount", "The batch answer"));
    EXPECT_EQ(JsonUtil::Member<int>(j, "ok", "The batch answer"), 3);
    EXPECT_FALSE(JsonUtil::Member<int>(j, "absent", "The batch answer"));
    EXPECT_EQ(app.CountLog("successCount"), 1);
    EXPECT_TRUE(app.HasLog("The batch answer"));
    // The count covers the whole log, so it also proves that the good and the absent member wrote
    // nothing.
    EXPECT_EQ(app.Logs().size(), 1u) << app.LogText();
}

TEST(JsonLimits, NestingAtTheLimitParsesAndPastItIsRefused) {
    JsonLimits limits;
    limits.MaxDepth = 8;
    std::string err;
    EXPECT_TRUE(JsonUtil::TryParse(Nested(8), &err, limits)) << err;
    EXPECT_FALSE(JsonUtil::TryParse(Nested(9), &err, limits));
    EXPECT_NE(err.find("nested deeper than 8"), std::string::npos) << err;
    // Objects count as arrays do; brackets inside strings, escaped quotes included,
    // are text.
    EXPECT_FALSE(JsonUtil::TryParse(R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":1}}}}}}}}})",
                                    &err, limits));
    // The real depth is 2. Each string holds more than eight brackets, so counting them, or ending
    // the second string at its escaped quote, would pass the limit.
    EXPECT_TRUE(JsonUtil::TryParse(R"(["[[[[[[[[[[[[", "\"[[[[[[[[[[[[[[", {"k": "{{{{{{{{{{"}])",
                                   &err, limits))
        << err;
}

TEST(JsonLimits, AHugelyNestedFileIsRefusedWithoutRecursing) {
    // 200 KB nested 100,000 deep: parsed and copied as a value it exhausts the stack.
    std::string text = Nested(100000);
    std::string err;
    // The text is 200,001 bytes, far under the default size limit of 16 MB, so it is the depth
    // limit that refuses it.
    EXPECT_FALSE(JsonUtil::TryParse(text, &err));
    EXPECT_NE(err.find("nested deeper"), std::string::npos) << err;
    EXPECT_EQ(JsonUtil::NestingDepth(text, 64), 65);  // stops counting past the limit
}

TEST(JsonLimits, TextOverTheSizeLimitIsRefused) {
    JsonLimits limits;
    limits.MaxBytes = 10;
    std::string err;
    EXPECT_TRUE(JsonUtil::TryParse("[1,2,3,4]", &err, limits));  // 9 bytes
    // Eleven bytes, one over. TryParse refuses only sizes above the limit, so exactly 10 would
    // pass the size check.
    EXPECT_FALSE(JsonUtil::TryParse("[1,2,3,4,5]", &err, limits));
    EXPECT_NE(err.find("more than the limit of 10"), std::string::npos) << err;
}
