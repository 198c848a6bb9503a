#pragma once
// The second half of the design-conditions chapter: the body-shape page of the simple terrain
// model and the section-coordinate page of the detailed one, for paper and for Word.
class CCase;

void PrintBodyShapePage(CCase& c);
void WordBodyShapePage(CCase& c);
void PrintSectionCoordinatePage(CCase& c);
void WordSectionCoordinatePage(CCase& c);
