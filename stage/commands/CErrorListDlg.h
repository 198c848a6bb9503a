#pragma once
// The list of the messages that an input check collected, one per row, in a resizable window.
#include <string>
#include <vector>

#include <QDialog>

#include "stage/controls/CResizeManage.h"

class CSpreadGrid;
class QPushButton;

class CErrorListDlg : public QDialog {
    Q_OBJECT
public:
    explicit CErrorListDlg(QWidget* parent = nullptr);

    std::vector<std::wstring> messages;  // filled by the caller before the dialog is shown

    CSpreadGrid* Grid() const { return m_grid; }
    QPushButton* CloseButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDialog();
    // Long messages wrap within the column: each row as high as its lines.
    void FitRowHeights();

    CSpreadGrid* m_grid = nullptr;
    QPushButton* m_close = nullptr;
    CResizeManage m_resize;
    bool m_initialising = true;
};
