/*
 * Copies a field's entry from the core's input-range table onto a CExpEdit or onto grid cells. A
 * field with no decimals and no rounding code becomes an integer entry; any other becomes real.
 * Its decimals come from the rounding settings when the field names a rounding code and settings
 * are given, and from the table otherwise.
 */
#include "stage/controls/InputRangeControls.h"

#include "core/base/NumericValues.h"
#include "core/model/CRounding.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"

int InputRangeDecimals(InputField field, const CRounding* rounding) {
    const InputRange& r = GetInputRange(field);
    if (r.roundingCode != 0 && rounding != nullptr) return rounding->Digit(r.roundingCode);
    return r.decimals;
}

void ApplyInputRange(CExpEdit& edit, InputField field, const CRounding* rounding) {
    const InputRange& r = GetInputRange(field);
    // Modes 1 and 2 are Integer and Real in ExpEditMode; the exponent mode 3 is not chosen here.
    edit.mode = r.decimals == 0 && r.roundingCode == 0 ? 1 : 2;
    edit.minValue = r.editMin;
    edit.maxValue = r.editMax;
    edit.decimals = InputRangeDecimals(field, rounding);
    edit.emptyValue = UNDEF_VALUE;
}

void ApplyInputRange(CSpreadGrid& grid, InputField field, int decimals) {
    const InputRange& r = GetInputRange(field);
    // For an integer type the bounds are truncated toward zero, e.g. 0.9 becomes 0.
    if (r.decimals == 0 && r.roundingCode == 0)
        grid.SetTypeInteger(static_cast<int>(r.editMin), static_cast<int>(r.editMax));
    else
        grid.SetTypeFloat(decimals, r.editMin, r.editMax);
}

void ApplyInputRange(CSpreadGrid& grid, InputField field, const CRounding* rounding) {
    ApplyInputRange(grid, field, InputRangeDecimals(field, rounding));
}

// Row ALL together with the column addresses the whole column, and the grid is left positioned
// there afterwards.
void ApplyInputRangeColumn(CSpreadGrid& grid, int col, InputField field, int decimals) {
    grid.Row = CSpreadGrid::ALL;
    grid.Col = col;
    ApplyInputRange(grid, field, decimals);
}
