#pragma once
// The figures of the report pages and Word pictures, drawn from the result snapshot of a case
// through the drawing device of a view.
#include "core/reports/ReportFigures.h"

class CCase;
class CReg;
class CViewInfo;

// Draws the figure into the view's logical area (m_rcLogical, set by the caller together with the
// device and its mapping). Word pictures use the Word pens, clear the picture with white and frame
// it; a paper box is cleared but not framed, since the page draws its frame over the figure.
// The drawing settings are not changed; the snapshot's shown pattern is put back.
void DrawReportFigure(CCase& c, const CReg& reg, CViewInfo& view, const CFigureName& figure, bool word);
