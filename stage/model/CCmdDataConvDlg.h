#pragma once
// The data conversion dialog (データ互換): reads terrain from a DXF drawing or common terrain XML
// into its import work area, for the terrain editor, the improvement region editor or the
// seepage-line page. A successful read closes it with OK; the caller then takes what it needs
// and only then changes the case. OK without a read ends like Cancel.
#include <QDialog>

#include <memory>

#include "core/case/CImportData.h"
#include "stage/commands/StageDialog.h"

class CCase;
class QGroupBox;
class QPushButton;

class CCmdDataConvDlg : public QDialog {
public:
    enum Mode { MODE_TERRAIN, MODE_REGION, MODE_SOAK };
    // The three sources, as the buttons read them.
    enum Source { SOURCE_CAD, SOURCE_QKS, SOURCE_XML };

    CCmdDataConvDlg(CCase* target, Mode mode, QWidget* parent);

    CImportData& GetData() { return m_data; }
    const CImportData& GetData() const { return m_data; }
    Mode GetMode() const { return m_mode; }
    // Runs one source's button: the question, the reader and, on success, the end with OK.
    void OnRead(Source source);

    void accept() override;

private:
    bool Ask();

    CCase* m_target;
    Mode m_mode;
    CImportData m_data;
    QGroupBox* m_group = nullptr;
};

// The import work area of the main menu's import commands: the same readers in terrain mode.
class CStageImportData : public IStageImport {
public:
    explicit CStageImportData(CCase* target);
    bool Read(int kind, QWidget* parent) override;
    void GetRange(double& x0, double& y0, double& x1, double& y1) const override;
    const CDanmenTikei& GetSection() const override { return m_data.m_Tikei; }
    void SetLoads(CCase& target) const override;
    const CImportData& GetData() const { return m_data; }

private:
    CImportData m_data;
};
