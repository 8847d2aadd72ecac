// Runs a fuzz target once on every file of the folders or files given (the seed corpus).
// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Defined by the fuzz target linked with this main. It is the entry point libFuzzer calls, so a
// target needs no change to be replayed here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
// Binary mode keeps the bytes exactly as stored. An empty file is replayed too, as an input of
// size 0. The returned 1 is what main adds to its count.
int RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken check in the target calls abort, which ends the whole replay at this file.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (auto& entry : std::filesystem::recursive_directory_iterator(p))
                if (entry.is_regular_file()) runs += RunFile(entry.path());
        } else {
            runs += RunFile(p);
        }
    }
    // Finding nothing is a failure, so a wrong or empty corpus folder cannot pass as a successful
    // run.
    if (runs == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    std::printf("%d inputs replayed\n", runs);
    return 0;
}
