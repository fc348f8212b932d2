/*
 * Turns command-line arguments into a RunOptions and builds the usage text. ParseRunOptions goes
 * through them once, writing straight into the caller's struct, so options left out keep their
 * defaults and a failed parse may leave earlier ones set. On false, an empty error asks for the
 * usage and a filled one gives the reason.
 */
#include "app/options.h"

#include <charconv>

namespace app {

namespace {
// The number must fill the whole string: 12x stops short of the end, while an empty string, +5 or
// a value too big for T is refused by from_chars.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string RunUsage(const std::vector<std::string>& scenes) {
    return "usage: duoplay [--headless] [--frames N] [--scene NAME] [--screenshot FILE.png]\n"
           "               [--seed N] [--data-dir DIR] [--size WxH]\n"
           "scenes: " +
           JoinNames(scenes);
}

bool ParseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's ++i then lands on the next option; a still names
        // the option for the message.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // -1 parses but is refused, so running until quit comes only from leaving --frames
            // out.
            if (!ParseNumber(v, o.Frames) || o.Frames < 0) {
                error = "--frames needs a whole number, got '" + v + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.Scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.Screenshot)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.Seed)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return false;
            }
            o.SeedSet = true;
        } else if (a == "--data-dir") {
            if (!value(o.DataDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            // 1080x1920 splits at index 4; 10x20x30 fails because 20x30 is not a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.Width) ||
                !ParseNumber(v.substr(x + 1), o.Height) || o.Width <= 0 || o.Height <= 0) {
                error = "--size needs WxH, got '" + v + "'";
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (o.Frames == 0 && !o.Screenshot.empty()) {
        error = "--screenshot needs a frame to draw; give --frames 1 or more";
        return false;
    }
    return true;
}

}  // namespace app
