#include "stage/print/CCasePrintReport.h"

#include <QPainter>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/DrawDevice.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/print/ReportFigurePainter.h"

void CCasePrintReport::Run(CInsAll3& engine) {
    // The case points at the engine for the run only: the pages keep their texts and figure
    // names, and the orientation the chapters marked goes to the engine's pages.
    m_case.SetInsAll(&engine);
    m_case.StartPrint();
    for (int page = 1; page <= engine.GetPageCount(); ++page) {
        const size_t i = static_cast<size_t>(page);
        if (i < m_case.m_arrPageOrientation.size() && m_case.m_arrPageOrientation[i] == 2)
            engine.SetOrientation(page, PRINT_LANDSCAPE);
    }
    m_messages = m_case.m_ReportErrors;
    m_pageCount = engine.GetPageCount();
    m_case.SetInsAll(nullptr);
}

void CCasePrintReport::PaintFigure(QPainter& painter, const CPageFigureBox& box, PageOutput output) {
    painter.save();
    {
        const std::unique_ptr<CDrawDevice> dc = FigureDevice(painter);
        PaintReportFigure(*dc, box, m_case, m_reg, output);
    }
    painter.restore();
}

std::unique_ptr<CDrawDevice> CCasePrintReport::FigureDevice(QPainter& painter) {
    return std::make_unique<CQtDrawDevice>(&painter);
}

void CCasePrintReport::RenderWordFigures() {
    RenderReportWordFigures(m_case, m_reg);
    // The Word output counts its progress against the pages the preview showed.
    m_case.m_nWordPageTotal = m_pageCount;
}

QString CCasePrintReport::JobTitle() const {
    return QString::fromStdWString(m_case.m_PrmJobsite.m_strCase);
}
