#pragma once
// The three small dialogs that choose how parts of a seepage line are constructed: the length
// EF of an inclined zone (with the threshold of point C), the distances l1 and l2 of a
// homogeneous body, and where a drawdown line joins the full-water line. The stage hands each
// its current choice and reads it back after OK.
#include <vector>

#include <QDialog>

class CExpEdit;
class CPictureFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

// The common part: a group of radio buttons with a picture per method, OK and キャンセル.
class CCmdWaterOptionDlg : public QDialog {
public:
    int m_nMethod = 0;
    int m_nBodyType = 0;

    // Index of the checked button, -1 for none.
    int GetChecked() const;
    QGroupBox* GetGroup() const { return m_group; }
    QRadioButton* GetRadio(int i) const { return m_radios[static_cast<size_t>(i)]; }
    // The picture of method i; its property "bitmap" names the picture it shows.
    CPictureFrame* GetPicture(int i) const { return m_pictures[static_cast<size_t>(i)]; }

protected:
    // stacked: the pictures share one place and only the chosen one is shown; otherwise they
    // stand side by side, the chosen one bright, and a click on one chooses its method.
    CCmdWaterOptionDlg(QWidget* parent, const char* id, bool stacked);
    // Builds the group with its buttons and pictures; extra goes below the group.
    void Build(const QString& group, const std::vector<const char*>& ids, const QStringList& texts,
               const std::vector<const char*>& pictureIds, QWidget* extra);
    void SetPictures(const std::vector<int>& bitmaps);
    void UpdatePictures();
    void showEvent(QShowEvent* event) override;
    virtual void Prepare() {}

    QGroupBox* m_group = nullptr;
    std::vector<QRadioButton*> m_radios;
    std::vector<CPictureFrame*> m_pictures;
    bool m_stacked = false;
};

// 浸潤線の引き方 (傾斜堤体): EF method and the threshold distance of point C.
class CCmdWaterSlopeDlg : public CCmdWaterOptionDlg {
public:
    double m_dThreshold = 0.05;
    explicit CCmdWaterSlopeDlg(QWidget* parent);
    CExpEdit* GetThresholdEdit() const { return m_threshold; }
    void accept() override;

protected:
    void Prepare() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CExpEdit* m_threshold = nullptr;
};

// 浸潤線の引き方 (均一型): how l1 and l2 are measured.
class CCmdWaterUniformDlg : public CCmdWaterOptionDlg {
public:
    explicit CCmdWaterUniformDlg(QWidget* parent);
    void accept() override;

protected:
    void Prepare() override;

private:
    QLabel* m_note = nullptr;
};

// 浸潤線の引き方 (水位急低下時): where the drawdown line joins the full-water line.
class CCmdWaterDiveDlg : public CCmdWaterOptionDlg {
public:
    explicit CCmdWaterDiveDlg(QWidget* parent);
    void accept() override;
};
