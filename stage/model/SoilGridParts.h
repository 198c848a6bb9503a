#pragma once
// What the soil stages share: the colours of soil records as the grids show them, the colour-code
// cell, the rows of the simple model's zones and which of them the body uses, the decimals of
// the strength columns, the soil library opened from a grid row, and the columns of a soil grid
// with their headings, types, values and events.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <QColor>
#include <QString>

#include "core/model/CStratumProp.h"

class CCase;
class CExpStatic;
class CManageCore;
class CSpreadGrid;
class QBoxLayout;
class QWidget;
struct SOILPARAM;

namespace soil_grid {

inline const QColor kShadow(219, 255, 255);
inline const QColor kDerived(255, 255, 184);
inline const QColor kOff(207, 207, 207);
inline const QColor kLockedOption(160, 160, 160);
constexpr int kCohesionCode = 131;
constexpr int kFrictionCode = 161;
constexpr int kZoneCount = 9;

// A stored colour (red in the low byte) as the grid shows it; white for the undefined colour.
QColor ToQColor(int32_t colour);
int32_t FromQColor(const QColor& colour);

// The zone rows of the simple model: group and zone, e.g. "堤体" and "ランダム".
const wchar_t* ZoneGroup(int row);
const wchar_t* ZoneName(int row);
// The row heading of zone row 1..9.
std::wstring ZoneHeading(int row);
// Which zone rows the case's body and section use (index 0 = row 1).
std::array<bool, kZoneCount> ZoneRowsInUse(const CCase& c);

// The decimals of the rounding settings for a quantity code (3 for C, 4 for φ without them).
int Digit(const CManageCore* core, int code);

// The colour code typed into a cell. Empty or not a number: nothing (false, no message). A
// number outside 0 to 0xFFFFFF: a message under the caption and false. Otherwise the colour.
bool ReadColorCode(QWidget* owner, const QString& caption, const std::wstring& text, int32_t& colour);

// Opens the soil library on its file beside the program; true with the soil the user chose.
bool PickLibrarySoil(QWidget* parent, const CManageCore* core, CStratumProp& chosen);
// Tests answer the library in its place.
using LibraryHook = std::function<bool(CStratumProp&)>;
void SetLibraryHook(LibraryHook hook);

// Reads a value cell into the field. A cell that still shows the field as filled keeps the
// field, so that digits beyond those shown survive reading the whole grid; empty is undefined.
void ReadValue(CSpreadGrid* grid, int col, int row, int decimals, double& field);
// The text of a name cell without leading and trailing blanks.
std::wstring ReadName(CSpreadGrid* grid, int col, int row);

// The two header lines of a column: the group line (or the heading itself) and the heading.
void SetHeading(CSpreadGrid* grid, int col, const wchar_t* group, const wchar_t* heading);

// The leading columns of the grids of strata and of improvement regions, which list their soils
// alike: the stratum's name, the soil's name, the colour code, the colour and the four constants.
struct StratumGridColumns {
    enum {
        COL_NAME = 1,
        COL_SOIL,
        COL_CODE,
        COL_COLOR,
        COL_GAMMA_T,
        COL_GAMMA_SAT,
        COL_C_DASH,
        COL_PHI_DASH
    };
};

// Where a soil grid has its columns; 0 for a column it lacks.
struct SoilColumns {
    int name = 0;  // the stratum's name
    int soil = 0;  // the soil's name
    int code = 0;  // the colour code
    int color = 0;
    int gammaT = 0;
    int gammaSat = 0;
    int cDash = 0;
    int phiDash = 0;
    int kh = 0;
    int c = 0;  // the total-stress C and φ and β of the completion settings
    int phi = 0;
    int beta = 0;
    int gammaDecimals = 2;
};

// A soil grid of the dialog: its resource number, columns, rows (0 leaves them to the filling),
// the shadow colour of the soil grids and the colour of locked cells.
CSpreadGrid* NewSoilGrid(QWidget* dialog, const char* id, int cols, int rows, const QColor& locked);
// The headings of the columns.
void SetSoilHeadings(CSpreadGrid* grid, const SoilColumns& cols);
// The types of the columns, the values with the bounds of the check before a run so that the
// grid refuses what it would refuse. Leaves the grid at all rows.
void SetSoilColumnTypes(CSpreadGrid* grid, const SoilColumns& cols, const CManageCore* core);
// A record's values into a row with the columns' decimals, and back as ReadValue reads them.
void FillSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, const CStratumProp& p,
                    const CManageCore* core);
void FillSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, const SOILPARAM& z,
                    const CManageCore* core);
void ReadSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, CStratumProp& p,
                    const CManageCore* core);
void ReadSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, SOILPARAM& z,
                    const CManageCore* core);
// A library soil into a row: the soil's name, the weights and the effective strength. The
// stratum's name and the other values stay.
void PutLibrarySoil(CSpreadGrid* grid, const SoilColumns& cols, int row, const CStratumProp& soil,
                    const CManageCore* core);

// A row whose saturated weight γsat lies below its wet weight γt, both within their ranges: a
// message under the caption naming the row, the cursor on the row's γsat cell and false.
bool CheckSaturatedWeight(QWidget* owner, const QString& caption, CSpreadGrid* grid, const SoilColumns& cols,
                          int row, double gammaT, double gammaSat, const std::wstring& name,
                          const wchar_t* stage = nullptr);

// The colour code and the colour of a row.
void ShowRowColor(CSpreadGrid* grid, const SoilColumns& cols, int row, int32_t colour);
// The colour code typed into a row: true with a colour other than current. A code that is no
// colour (see ReadColorCode) gives way to current again, without an event.
bool ReadRowColorCode(QWidget* owner, const QString& caption, CSpreadGrid* grid, const SoilColumns& cols,
                      int row, int32_t current, int32_t& colour);

// The grid's clicks and the cell entered go to the dialog, and so does the Delete key, unless a
// text column (up to the colour) is being edited.
void ConnectSoilGrid(QWidget* dialog, CSpreadGrid* grid, int colorCol, std::function<void(int, int)> clicked,
                     std::function<void(int, int)> entered, std::function<void()> deleteKey);
// The caption over the completion columns, on its own line above the grid.
CExpStatic* AddCompletionLabel(QWidget* dialog, QBoxLayout* top);

}  // namespace soil_grid
