/*
 * The first chapter call only sets the case's flag; each later call breaks the page on paper or in
 * Word.
 */
#include "core/reports/ReportPages.h"

#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

void StartChapterPage(CCase& c, bool word) {
    if (!c.m_bChapterPrinted) {
        c.m_bChapterPrinted = true;
        return;
    }
    if (word)
        c.GetWord()->OutputBlock(T_Word::kPageBreak);
    else
        c.m_pInsAll->SetReturn();
}
