#pragma once
// "ケース情報": the twenty cases in a grid, where the engineer renames them, reorders them (the
// check marks travel with their cases) and deletes the results of checked cases. It edits the
// document's cases directly and keeps a copy of all twenty for Cancel.
#include <QDialog>

#include "app/Messages.h"
#include "core/case/CCaseArray.h"

class CExpButton;
class CSpreadGrid;
class IFrameDialogs;

class CSubCaseInfoDlg : public QDialog {
public:
    enum { COL_SITE = 1, COL_LINE = 2, COL_CASE = 3, COL_MODEL = 4, COL_VERDICT = 5, COL_CHECK = 6 };

    CSubCaseInfoDlg(QWidget* parent, CCaseArray* cases, IFrameDialogs& dialogs, MessageSender send);

    // The case to make active after OK.
    int GetActivateIndex() const { return m_activate; }
    CSpreadGrid* GetGrid() const { return m_grid; }
    CExpButton* GetUpButton() const { return m_up; }
    CExpButton* GetDownButton() const { return m_down; }

    void MoveUp();
    void MoveDown();
    void DeleteResults();
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillGrid();
    void ReadRow(int row);
    void ReadAllRows();
    void SetMoveButtons(int row);
    void Move(int step);
    int GetCheck(int row) const;
    void SetCheck(int row, int value);

    CCaseArray* m_cases;
    IFrameDialogs& m_dialogs;
    CCaseArray m_backup;
    CSpreadGrid* m_grid = nullptr;
    CExpButton* m_up = nullptr;
    CExpButton* m_down = nullptr;
    CExpButton* m_delete = nullptr;
    int m_activate = -1;
    bool m_resultsDeleted = false;
};
