#pragma once
// The sample documents shipped in the "Sample" folder beside the program: one for each of the four
// body types of the simple terrain model, one detailed terrain model and the same section as a
// bentonite-sheet body, each a complete case that can be calculated at once (soils, water levels,
// search areas; the sheet body also its cover-soil search and checks).
#include <memory>
#include <string>
#include <vector>

class CManageCore;

struct SampleDocument {
    std::wstring fileName;  // in the Sample folder
    std::unique_ptr<CManageCore> core;
};

// The documents in file-name order, each built through the core alone.
std::vector<SampleDocument> MakeSampleDocuments();

// Writes them into the folder (which must exist); false with the message on the first failure.
bool WriteSampleDocuments(const std::wstring& folder, std::wstring& message);
