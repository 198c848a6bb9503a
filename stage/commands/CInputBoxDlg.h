#pragma once
// Asks for one line of text, such as the name of a new boundary, region or product. The answer
// is trimmed; with refuseEmpty an empty answer is refused and the box stays open.
#include <string>

#include <QDialog>

class CExpEdit;
class QLabel;
class QPushButton;

class CInputBoxDlg : public QDialog {
    Q_OBJECT
public:
    explicit CInputBoxDlg(QWidget* parent = nullptr);

    std::wstring caption;
    std::wstring prompt;
    std::wstring initialText;
    std::wstring resultText;
    bool refuseEmpty = false;

    void SetTexts(const std::wstring& captionText, const std::wstring& promptText,
                  const std::wstring& initial);
    std::wstring GetInputText() const { return resultText; }

    CExpEdit* Edit() const { return m_edit; }
    QLabel* PromptLabel() const { return m_prompt; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CExpEdit* m_edit = nullptr;
    QLabel* m_prompt = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_initialised = false;
};
