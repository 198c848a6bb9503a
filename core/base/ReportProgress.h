#pragma once
// How a long report output (printing, a Word file) tells how far it is and learns that the user
// stopped it.
class IReportProgress {
public:
    virtual ~IReportProgress() = default;
    // The output has reached page `page` (from 1). False stops it: nothing more is written, and a
    // file it was writing is neither saved nor left behind.
    virtual bool OnPage(int page) = 0;
};
