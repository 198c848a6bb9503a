#pragma once
// How the chapters of a report run share their pages.
class CCase;

// A chapter begins on a new page, on paper or in Word, unless it is the first of the run.
void StartChapterPage(CCase& c, bool word);
