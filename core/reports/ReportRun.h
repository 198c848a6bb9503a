#pragma once
// Helpers of the report runs (paper and Word): each chapter call goes through ReportStep.
#include <functional>
#include <initializer_list>
#include <string>

class CCase;

// Runs one chapter: records "name(args)" in the case's trace when a test set one, and turns an
// exception of the chapter into a message of the run (the chapter prints nothing more).
void ReportStep(CCase& c, const std::wstring& name, const std::wstring& args,
                const std::function<void()>& chapter);
// "1,0,2" for the trace.
std::wstring ReportArgs(std::initializer_list<int> values);
