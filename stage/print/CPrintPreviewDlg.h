#pragma once
// The print preview "印刷プレビュー": lays the report out in the page engine and shows one page
// at a time, with page turning, zoom and panning. From it the user starts the paper print or the
// Word report. The result Accepted with IsWordOutput() false means print on paper, with it true
// write Word; Rejected means nothing is to be done.
#include <memory>

#include <QDialog>
#include <QPoint>

class CExpEdit;
class CInsAll3;
class CRefPrint;
class IPrintReport;
class QCheckBox;
class QLabel;
class QPushButton;

class CPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    // The report and the document's print selection are the caller's and outlive the dialog.
    CPrintPreviewDlg(IPrintReport& report, CRefPrint& print, QWidget* parent = nullptr);
    ~CPrintPreviewDlg() override;

    // Lays the pages out and shows the dialog modally. A report that cannot be laid out or has
    // no page shows its message and ends as cancelled without showing the dialog.
    int Run();
    // The layout alone (what Run does before it shows the dialog); false when cancelled.
    bool StartPreview();

    bool IsWordOutput() const { return m_wordOutput; }
    int GetPage() const { return m_page; }
    int GetPageCount() const;
    double GetZoom() const { return m_zoom; }
    QPoint GetPan() const { return m_pan; }
    const CInsAll3* GetEngine() const { return m_engine.get(); }

    void ShowPage(int page);
    void ZoomIn();
    void ZoomReset();
    // Paints the current page into the page area (its size in pixels) with the painter.
    void PaintPageArea(class QPainter& painter, int width, int height);

protected:
    void keyPressEvent(class QKeyEvent* event) override;

private:
    friend class CPreviewPageArea;
    void UpdateButtons();
    void RedrawPage();
    void OnPrint();
    void OnWordOutput();
    void OnPageEdited();
    void Finish();
    void Wheel(int delta);
    void Drag(QPoint from, QPoint to);

    IPrintReport& m_report;
    CRefPrint& m_print;
    std::unique_ptr<CInsAll3> m_engine;
    int m_page = 1;
    double m_zoom = 1.0;
    QPoint m_pan;
    bool m_wordOutput = false;

    QPushButton* m_printButton = nullptr;
    QPushButton* m_wordButton = nullptr;
    QPushButton* m_zoomInButton = nullptr;
    QPushButton* m_zoomOutButton = nullptr;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_forwardButton = nullptr;
    CExpEdit* m_pageEdit = nullptr;
    QLabel* m_countLabel = nullptr;
    QCheckBox* m_pageNumberCheck = nullptr;
    QWidget* m_pageArea = nullptr;
    QPushButton* m_closeButton = nullptr;
};
