#pragma once
// ベントナイトシート座標: the points of the line derived from the bentonite sheet that the searched
// circles may not cross. Lists them, marks the selected point in the case for the drawing, and
// clears the mark when it closes; it changes no input.
#include "stage/reference/CRefDialog.h"

class CCase;
class CExpButton;
class CManageStage;

class CRefBentonite3NotLineDlg : public CRefDialog {
public:
    explicit CRefBentonite3NotLineDlg(const StageContext& context);

    CSpreadGrid* Table() const { return m_table; }
    CExpButton* HelpButton() const { return m_help; }
    // Marks the point of row r (rows below 1 mark nothing).
    void MarkRow(int row);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CCase* m_case;
    CManageStage* m_stage;
    CSpreadGrid* m_table = nullptr;
    CExpButton* m_help = nullptr;
    bool m_sized = false;
};
