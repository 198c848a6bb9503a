// Writes the sample documents into the folder given (the repository's tools/samples/Sample).
#include <cstdio>
#include <string>

#include "tools/samples/SampleDocuments.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: QuorMakeSamples <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::wstring message;
    if (!WriteSampleDocuments(std::wstring(folder.begin(), folder.end()), message)) {
        std::fprintf(stderr, "failed: %ls\n", message.c_str());
        return 1;
    }
    return 0;
}
