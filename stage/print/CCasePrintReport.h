#pragma once
// The report of the active case as the print preview and the print job see it: the case's paper
// run into the engine, its figures painted by name, and the Word figures rendered into the case.
#include <memory>

#include "stage/print/PrintReport.h"

class CCase;
class CDrawDevice;
class CReg;

class CCasePrintReport : public IPrintReport {
public:
    // The case and the document's settings (print selection, drawing settings) outlive this.
    CCasePrintReport(CCase& c, CReg& reg) : m_case(c), m_reg(reg) {}

    void Run(CInsAll3& engine) override;
    void PaintFigure(QPainter& painter, const CPageFigureBox& box, PageOutput output) override;
    // The pictures go to the case with the page count of the last Run.
    void RenderWordFigures() override;
    QString JobTitle() const override;
    std::vector<std::wstring> RunMessages() const override { return m_messages; }

protected:
    // The device a figure draws on: one over the painter. Tests record the drawing instead.
    virtual std::unique_ptr<CDrawDevice> FigureDevice(QPainter& painter);

private:
    CCase& m_case;
    CReg& m_reg;
    std::vector<std::wstring> m_messages;
    int m_pageCount = 0;  // of the last Run
};
