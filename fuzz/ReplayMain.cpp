// Replays files through a fuzz target's entry point. The normal test build makes one such program
// per target and runs it over the target's corpus, so that a target that no longer builds, or a
// damaged file that makes it fault, is noticed without clang or a fuzzing run.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const fs::path given(argv[i]);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::recursive_directory_iterator(given))
                if (entry.is_regular_file()) paths.push_back(entry.path());
        } else if (fs::is_regular_file(given)) {
            paths.push_back(given);
        } else {
            std::cerr << "no such corpus: " << given << "\n";
            return 1;
        }
    }
    std::sort(paths.begin(), paths.end());
    // The empty input first, as the fuzzer itself starts with it.
    LLVMFuzzerTestOneInput(nullptr, 0);
    for (const fs::path& path : paths) {
        std::ifstream f(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << paths.size() << " inputs replayed\n";
    // A target without a corpus yet is still built and given the empty input.
    return argc > 1 && paths.empty() ? 1 : 0;
}
