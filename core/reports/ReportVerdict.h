#pragma once
// The verdict of the report's case tables on paper and in Word.
#include <string>

class CCase;
class CReportCaseJudge;

// Slots 0 and 1: the whole sentence, or the names on the first line and the ending on the second
// when the names are longer than 35 characters.
void SetReportVerdictSlots(CCase& c, const CReportCaseJudge& judge);
// One line (slot 4, "報告書-3.gfm" block 16) for each reason the results cannot be judged.
void PrintReportVerdictNotes(CCase& c, const CReportCaseJudge& judge);
// Word: the sentence, the checks that follow it and the reasons, as one text.
std::wstring ReportVerdictText(const CReportCaseJudge& judge, const std::wstring& checks);
