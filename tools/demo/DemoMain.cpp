// orvanta-demo OUTFILE.mdb [--agencies N] [--brands-per-agency K] [--seed S]
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DemoDirectory.h"
#include "jetwriter/JetWriter.h"

namespace {

constexpr const char* kUsage =
    "usage: orvanta-demo OUTFILE.mdb [--agencies N] [--brands-per-agency K] [--seed S]\n";

// Reads the whole of `text` as one number of the option's type. from_chars skips no blanks and
// takes no leading plus, and for the two unsigned options no minus either, so "-1" fails for
// --seed. The end pointer must reach the last character: "12x" reads 12, stops at x and throws.
template <typename Number>
Number parseOption(std::string_view option, const char* text) {
    Number value{};
    const std::string_view digits(text);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        throw std::invalid_argument(std::string(option) + " expects a number, not \"" +
                                    std::string(digits) + "\"");
    }
    return value;
}

orvanta::demo::DemoOptions parseOptions(int argc, char** argv) {
    orvanta::demo::DemoOptions options;
    // Options come in pairs after the file name, so i stands on a name and i + 1 on its value. A
    // repeated option overwrites the earlier one.
    for (int i = 2; i < argc; i += 2) {
        const std::string_view option(argv[i]);
        if (i + 1 >= argc) {
            throw std::invalid_argument(std::string(option) + " needs a value");
        }
        if (option == "--agencies") {
            options.agencies = parseOption<std::size_t>(option, argv[i + 1]);
        } else if (option == "--brands-per-agency") {
            options.brandsPerAgency = parseOption<double>(option, argv[i + 1]);
        } else if (option == "--seed") {
            options.seed = parseOption<std::uint64_t>(option, argv[i + 1]);
        } else {
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).starts_with("--")) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    try {
        // The arguments are evaluated before the call, so a bad option throws before writeJet4File
        // is entered.
        orvanta::jet::writeJet4File(argv[1],
                                    orvanta::demo::buildDemoDirectory(parseOptions(argc, argv)));
    } catch (const std::invalid_argument& error) {
        // This handler must stay ahead of the std::exception one, which would also match and leave
        // out the usage text.
        std::fprintf(stderr, "orvanta-demo: %s\n%s", error.what(), kUsage);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
