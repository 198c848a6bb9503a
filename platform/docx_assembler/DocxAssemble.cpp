// Build step: assembles one Word template from its source folder.
//   QuorDocxAssemble <source folder> <styles.xml> <output .docx>
#include <cstdio>
#include <string>

#include "platform/Archive.h"
#include "platform/DocxAssembler.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <source folder> <styles.xml> <output .docx>\n", argv[0]);
        return 2;
    }
    std::string docx, error;
    if (!AssembleDocxTemplate(argv[1], argv[2], docx, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!WriteFileAtomic(argv[3], docx, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
