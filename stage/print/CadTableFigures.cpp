// The tables of the CAD drawing: the soil properties, the leader labels of the countermeasures
// and the quantity tables.
#include "stage/print/CadDrawingBuild.h"

// Still to come: the tables are not drawn yet.
void CCadDrawingBuild::DrawQuantityTables() {}

void CCadDrawingBuild::DrawSoilTable() {}
