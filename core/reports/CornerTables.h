#pragma once
// The corner tables of the report: the points of up to four lines or outlines side by side (the
// section's strata, the improvement areas), on the paper form "1_4_断面座標と断面図.gfm" and in
// Word, continuing on the next page where a page is full.
#include <string>
#include <vector>

class CCase;
class CDPoly;
class T_Word;

struct CornerColumn {
    const CDPoly* points;
    std::wstring name;
};

// The columns in groups of four, in their order.
std::vector<std::vector<CornerColumn>> CornerGroups(const std::vector<CornerColumn>& columns);
// The most points of a group's columns: its rows.
int CornerRows(const std::vector<CornerColumn>& group);

// Every group on paper, each under its heading line; lines counts the page's lines against budget.
void PrintCornerTables(CCase& c, const std::vector<CornerColumn>& columns, int budget, int& lines);
// The rows of one group's Word table; where the page is full the table so far goes out and a new
// one starts on the next page. The caller writes the last part.
void WriteCornerRows(T_Word& w, const std::vector<CornerColumn>& group, int budget, int& lines);
// The Word table block of a group of that many columns.
const wchar_t* CornerTableBlock(size_t columns);
