#pragma once
// The stages' numeric edits and grid columns take their bounds and decimals from the core's table
// of input ranges, so that what they let through is what the check before a run accepts.
#include "core/model/InputRanges.h"

class CExpEdit;
class CSpreadGrid;
class CRounding;

// The decimals of the field: the rounding settings' for the fields that follow them.
int InputRangeDecimals(InputField field, const CRounding* rounding);
// Makes the edit a real edit with the field's bounds and decimals; an empty edit stays undefined.
void ApplyInputRange(CExpEdit& edit, InputField field, const CRounding* rounding = nullptr);
// The same for the grid's current cell, column (row -1) or block, with the given decimals.
void ApplyInputRange(CSpreadGrid& grid, InputField field, int decimals);
// The same with the field's own decimals.
void ApplyInputRange(CSpreadGrid& grid, InputField field, const CRounding* rounding = nullptr);
// A whole column of the grid with the field's bounds and the stage's own decimals.
void ApplyInputRangeColumn(CSpreadGrid& grid, int col, InputField field, int decimals);
