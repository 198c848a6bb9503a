/*
 * Asks for one line in a prompt label, an edit and OK/Cancel buttons. Texts given by SetTexts or
 * the public fields take effect only at the first show, so they must be set before it. OK trims
 * the answer into resultText; with refuseEmpty set, a blank answer brings a warning and the dialog
 * stays open with focus back in the edit.
 */
#include "stage/commands/CInputBoxDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/UiService.h"

namespace {

// The ideographic space counts as blank, so full-width spaces are trimmed as well.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\u3000';
}

std::wstring Trim(const std::wstring& text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

}  // namespace

CInputBoxDlg::CInputBoxDlg(QWidget* parent) : QDialog(parent) {
    m_prompt = new QLabel(this);
    m_edit = new CExpEdit(this);
    m_edit->mode = 0;
    m_edit->textLimit = 100;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setProperty("controlId", 2);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CInputBoxDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CInputBoxDlg::reject);
    resize(360, 120);
}

void CInputBoxDlg::SetTexts(const std::wstring& captionText, const std::wstring& promptText,
                            const std::wstring& initial) {
    caption = captionText;
    prompt = promptText;
    initialText = initial;
}

void CInputBoxDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows keep whatever the user has typed.
    if (m_initialised) return;
    m_initialised = true;
    setWindowTitle(QString::fromStdWString(caption));
    m_prompt->setText(QString::fromStdWString(prompt));
    m_edit->setText(QString::fromStdWString(initialText));
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CInputBoxDlg::accept() {
    // Set even when the answer is refused, so resultText always holds the trimmed text of the last
    // OK.
    resultText = Trim(m_edit->GetText());
    if (!refuseEmpty || !resultText.empty()) {
        QDialog::accept();
        return;
    }
    // The warning carries the dialog's caption as its title.
    GetUiService().MessageBox(this, QStringLiteral("空欄にすることはできません。"),
                              QString::fromStdWString(caption), IUiService::Icon::Warning);
    m_edit->setFocus(Qt::OtherFocusReason);
}
