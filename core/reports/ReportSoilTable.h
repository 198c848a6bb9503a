#pragma once
// The table of soil characteristic values that the report body and the simple report share: one
// row per zone of the simple model or per stratum of the detailed model.
class CCase;

// Paper: appends the table to the page engine of the running report. lines is the line count
// of the page at the start (counted in the detailed model only); the count at the end.
int PrintSoilTable(CCase& c, int lines);
// Word: the same table through the Word component. barUnmarked: a row that does not liquefy
// shows "―  " in both models (the report body), not "-  " in the simple model. rows: how
// many rows it output.
int WordSoilTable(CCase& c, int lines, bool barUnmarked, int* rows = nullptr);
