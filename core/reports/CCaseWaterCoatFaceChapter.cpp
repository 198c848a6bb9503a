// The seepage-line sheet of a body with a surface wall: no construction to show, so only a line
// the user entered prints, as its figure and its points.
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

using namespace seepage_form;

namespace {

// The skip rules of this sheet: a constructed line is not shown.
bool Prints(CSeepageSheet& s) {
    if (!s.Prepare(false, false)) return false;
    return s.row->m_nAutoLine != 1;
}

}  // namespace

void CCase::WaterCoatFacePrint(int pattern) {
    if (m_pInsAll == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!Prints(s)) return;
    CInsAll3* e = m_pInsAll;
    if (m_bChapterPrinted)
        e->SetReturn();
    else
        m_bChapterPrinted = true;
    if (m_bSeepageHeadPending) {
        e->SetPage(kCoatFace, 1, L"0");
        EndHeading(*this);
    } else {
        e->SetPage(kGyokan, 1, L"0");
    }
    if (s.row->m_nAutoLine != 0) return;
    s.mode = 0;
    PrintPointListSheet(s, false);
}

void CCase::WaterCoatFaceWord(int pattern) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    CSeepageSheet s(*this, pattern);
    if (!Prints(s)) return;
    if (m_bChapterPrinted)
        word->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    if (m_bSeepageHeadPending) {
        word->OutputBlock(L"Ｑｕｏｒ＿７");
        EndHeading(*this);
    }
    if (s.row->m_nAutoLine != 0) return;
    s.mode = 0;
    WritePointListSheet(s, *word, true);
}
