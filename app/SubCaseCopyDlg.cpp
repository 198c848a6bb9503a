/*
 * Builds the case-copy dialog: a source list and a target list of cases, each with a preview
 * painted by RenderPreview, a copy button and a button that reads another document file. The
 * source is the open document's case array until ReadFile succeeds, then the read document held in
 * m_file; the target is always the open document. The constructor first copies every case into
 * m_backup. Copies go straight into the open cases, and reject restores them only when
 * m_lastTarget shows a copy was made.
 */
#include "app/SubCaseCopyDlg.h"

#include <functional>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "app/DocumentCore.h"
#include "app/DocumentFile.h"
#include "app/FrameDialogs.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/SystemManage.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/controls/CExpButton.h"

namespace {

constexpr int kCases = CCaseArray::CASE_COUNT;
const QString kCopyCaption = QStringLiteral("ケースのコピー");

// Reading or creating cases sets the program-wide rounding: the dialog keeps the document's.
class KeepRounding {
public:
    KeepRounding() : m_saved(SystemManage::GetRounding()) {}
    ~KeepRounding() { SystemManage::SetRounding(m_saved); }
    KeepRounding(const KeepRounding&) = delete;
    KeepRounding& operator=(const KeepRounding&) = delete;

private:
    CRounding m_saved;
};

// The number is one-based and padded to two characters: index 0 gives " 1: " and index 9 gives
// "10: ", followed by the case name.
QString CaseLine(int index, const CCase* c) {
    return QStringLiteral("%1: ").arg(index + 1, 2) + QString::fromStdWString(c->m_PrmJobsite.m_strCase);
}

// A frame whose picture is painted by the dialog.
class CPreviewFrame : public QWidget {
public:
    CPreviewFrame(QWidget* parent, std::function<QImage(QSize)> render)
        : QWidget(parent), m_render(std::move(render)) {
        setMinimumSize(260, 150);
    }

protected:
    // Asks the callback for a new image of the current size on every paint, so a resize or
    // update() shows the state at that moment.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, m_render(size()));
    }

private:
    std::function<QImage(QSize)> m_render;
};

}  // namespace

CSubCaseCopyDlg::CSubCaseCopyDlg(QWidget* parent, CManageCore* core, const IDocumentCore& prototype,
                                 IFrameDialogs& dialogs, MessageSender send)
    : QDialog(parent), m_core(core), m_prototype(prototype), m_dialogs(dialogs), m_send(std::move(send)) {
    setObjectName(QStringLiteral("dialog340"));
    setWindowTitle(QStringLiteral("ケースコピー"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("コピー元のケースを選択してください。"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("コピー先のケースを選択してください。"), this), 0, 2);
    m_sourceList = new QListWidget(this);
    m_sourceList->setObjectName(QStringLiteral("1026"));
    m_targetList = new QListWidget(this);
    m_targetList->setObjectName(QStringLiteral("1028"));
    for (QListWidget* list : {m_sourceList, m_targetList})
        list->setMinimumSize(260, 220);
    layout->addWidget(m_sourceList, 1, 0);
    layout->addWidget(m_targetList, 1, 2);
    auto* copy = new CExpButton(QStringLiteral("コピー  ⇒"), this);
    copy->setObjectName(QStringLiteral("1027"));
    layout->addWidget(copy, 1, 1, Qt::AlignVCenter);
    // The preview callbacks read m_source and m_target when they paint, so a selection change
    // needs only update(). The source callback goes through SourceCase so it follows a read file.
    m_sourcePreview =
        new CPreviewFrame(this, [this](QSize s) { return RenderPreview(SourceCase(), &m_core->m_Reg, s); });
    m_sourcePreview->setObjectName(QStringLiteral("1029"));
    m_targetPreview = new CPreviewFrame(this, [this](QSize s) {
        return RenderPreview(m_core->m_CaseArray.GetCase(m_target), &m_core->m_Reg, s);
    });
    m_targetPreview->setObjectName(QStringLiteral("1030"));
    layout->addWidget(m_sourcePreview, 2, 0);
    layout->addWidget(m_targetPreview, 2, 2);

    auto* fileRow = new QHBoxLayout;
    auto* read = new CExpButton(QStringLiteral("ファイル読込"), this);
    read->setObjectName(QStringLiteral("1047"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("1048"));
    m_path->setReadOnly(true);
    fileRow->addWidget(read);
    fileRow->addWidget(m_path, 1);
    layout->addLayout(fileRow, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new CExpButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new CExpButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);

    connect(copy, &QPushButton::clicked, this, [this] { CopyCase(); });
    connect(read, &QPushButton::clicked, this, [this] { ReadFile(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A row of -1, meaning no current item, is ignored so the index keeps its last value.
    connect(m_sourceList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) SelectSource(row);
    });
    connect(m_targetList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) SelectTarget(row);
    });

    {
        // Creating the backup cases changes the rounding, so the guard gets its own scope.
        KeepRounding keep;
        m_backup.CreateCase();
    }
    CCaseArray& cases = m_core->m_CaseArray;
    for (int i = 0; i < kCases; ++i)
        m_backup.GetCase(i)->Copy(cases.GetCase(i), false);
    m_source = cases.GetActiveID();
    m_target = 0;
    if (m_send) m_send(UM_STATUS_TEXT, 0, 0);
    FillLists();
}

CSubCaseCopyDlg::~CSubCaseCopyDlg() = default;

CCase* CSubCaseCopyDlg::SourceCase() const {
    // An out-of-range index gives null, which callers treat as no case to draw or copy.
    if (m_source < 0 || m_source >= kCases) return nullptr;
    if (m_fromFile && m_file && m_file->GetManageCore())
        return m_file->GetManageCore()->m_CaseArray.GetCase(m_source);
    return m_core->m_CaseArray.GetCase(m_source);
}

void CSubCaseCopyDlg::FillLists() {
    // Signals are blocked so that clearing and refilling the lists does not reach SelectSource or
    // SelectTarget; callers update the previews themselves.
    const QSignalBlocker blockSource(m_sourceList);
    const QSignalBlocker blockTarget(m_targetList);
    m_sourceList->clear();
    m_targetList->clear();
    const CCaseArray& own = m_core->m_CaseArray;
    // The own cases serve as source only while the array holds exactly kCases cases. A read file
    // takes over as the source, and with neither the source list stays empty.
    const CCaseArray* source = own.GetSize() == kCases ? &own : nullptr;
    if (m_fromFile && m_file && m_file->GetManageCore()) source = &m_file->GetManageCore()->m_CaseArray;
    for (int i = 0; i < kCases; ++i) {
        m_targetList->addItem(CaseLine(i, own.GetCase(i)));
        if (source != nullptr && i < source->GetSize())
            m_sourceList->addItem(CaseLine(i, source->GetCase(i)));
    }
    // The current rows are set back from m_source and m_target, so a refill keeps the selections.
    m_sourceList->setCurrentRow(m_source);
    m_targetList->setCurrentRow(m_target);
}

void CSubCaseCopyDlg::SelectSource(int index) {
    m_source = index;
    m_sourcePreview->update();
}

void CSubCaseCopyDlg::SelectTarget(int index) {
    m_target = index;
    m_targetPreview->update();
}

void CSubCaseCopyDlg::CopyCase() {
    if (m_source < 0 || m_target < 0) {
        m_dialogs.ShowMessage(this, kCopyCaption, QStringLiteral("コピーしたいケースを選択してください。"),
                              IFrameDialogs::Information);
        return;
    }
    // Copying a case onto itself in the open document does nothing. With a file as source, the
    // same index is a different case and is allowed.
    if (m_source == m_target && !m_fromFile) return;
    const CCase* source = SourceCase();
    CCase* target = m_core->m_CaseArray.GetCase(m_target);
    if (source == nullptr) return;
    // Only a target whose m_nUse is non-zero asks before being overwritten; declining leaves
    // everything unchanged.
    if (target->m_nUse != 0 &&
        !m_dialogs.AskOkCancel(
            this, kCopyCaption,
            QStringLiteral("コピー先にはデータが存在しますが、\n上書きしてもよろしいですか？")))
        return;
    target->Copy(source, true);
    if (m_send) m_send(UM_STATUS_TEXT, 0, 0);
    // The lists are refilled because the target's name now comes from the source. Setting
    // m_lastTarget afterwards is what makes Cancel restore the backup.
    FillLists();
    m_targetPreview->update();
    m_lastTarget = m_target;
}

void CSubCaseCopyDlg::ReadFile() {
    const std::wstring last = SystemManage::GetLastFile();
    // The open dialog starts in the last file's folder, or in "Sample" under the program's folder
    // when there is none, always with a trailing slash.
    QString folder =
        QString::fromStdWString(last.empty() ? GetModuleFolder() + L"Sample" : GetFolderName(last));
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const auto chosen =
        m_dialogs.AskOpenPath(this, folder, QStringLiteral("クオル Ver3 ファイル (*.quo3)|*.quo3||"));
    if (!chosen) return;
    const QString path = chosen->trimmed();
    m_path->setText(path);
    const QString caption = QString::fromStdWString(GetProductTitle());

    DocumentReadResult read;
    {
        // The other document is read whole into a document of its own; the open one and the
        // program-wide rounding stay as they are.
        KeepRounding keep;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The file is read through the prototype into a separate document, and the wait cursor
        // covers only the read.
        read = ReadDocumentFile(m_prototype, path.toStdWString(), {});
        QApplication::restoreOverrideCursor();
    }
    QString refusal;
    // Each status other than Loaded becomes the text shown. A refusal shows a warning and leaves
    // m_file and m_fromFile as they were, though the path field already shows the chosen path.
    switch (read.status) {
        case DocumentReadResult::Loaded:
            break;
        case DocumentReadResult::Foreign:
            refusal = QString::fromStdWString(DocumentText::kForeign);
            break;
        case DocumentReadResult::TooNew:
            refusal = QStringLiteral("このファイルでは対応できません。");
            break;
        case DocumentReadResult::Damaged:
            refusal = QString::fromStdWString(read.message);
            break;
        default:
            refusal = QString::fromStdWString(DocumentText::kLoadFailed);
            break;
    }
    // A Loaded status without a document or manage core is treated as a load failure.
    if (refusal.isEmpty() && (!read.document || !read.document->GetManageCore()))
        refusal = QString::fromStdWString(DocumentText::kLoadFailed);
    if (!refusal.isEmpty()) {
        m_dialogs.ShowMessage(this, caption, refusal, IFrameDialogs::Warning);
        return;
    }
    // An older file still becomes the source; the message is only shown, and the read goes on.
    if (read.version < kDocumentVersion)
        m_dialogs.ShowMessage(
            this, caption,
            QStringLiteral("他ファイルからのケースコピーを行う場合、設定の確認と再計算を行ってください。"),
            IFrameDialogs::Information);
    // Assigning replaces any earlier read document, which the unique_ptr destroys. m_source keeps
    // its index and now names the file's case at that index.
    m_file = std::move(read.document);
    if (m_send) m_send(UM_STATUS_TEXT, 0, 0);
    m_fromFile = true;
    FillLists();
    m_sourcePreview->update();
}

void CSubCaseCopyDlg::reject() {
    // Without any copy the cases are untouched and need no restore.
    if (m_lastTarget != -1) {
        for (int i = 0; i < kCases; ++i)
            m_core->m_CaseArray.GetCase(i)->Copy(m_backup.GetCase(i), true);
    }
    QDialog::reject();
}

QImage CSubCaseCopyDlg::RenderPreview(CCase* c, CReg* reg, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A null case or an empty size gives a plain white image.
    if (c == nullptr || size.isEmpty()) return image;
    {
        CQtDrawDevice dc(&image);
        CViewInfo view;
        view.m_pDC = &dc;
        view.m_rcClient = CRect(0, 0, size.width(), size.height());
        // Logical units are HIMETRIC. The horizontal range is the ground's left and right ends
        // when both are valid, else the grid's X range; the vertical range always comes from the
        // grid.
        dc.SetMapMode(MM_HIMETRIC);
        const CPrmGround& ground = c->m_PrmGround;
        const CPrmGrid& grid = c->m_PrmGrid;
        const bool groundEnds = IsValidValue(ground.m_dLeftX) && IsValidValue(ground.m_dRightX);
        view.SetRange(groundEnds ? ground.m_dLeftX : grid.m_dXmin, grid.m_dYmin,
                      groundEnds ? ground.m_dRightX : grid.m_dXmax, grid.m_dYmax);
        CPoint corners[2] = {CPoint(0, 0), CPoint(size.width(), size.height())};
        // The client corners, converted to logical units, become the view's logical rectangle
        // before the standard and grid rectangles are set.
        dc.DPtoLP(corners, 2);
        view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        view.SetStandardRect();
        view.SetGridRect();
        if (CDanmenTikei* section = c->GetCurrentCaseDanmen()) {
            section->Draw(&view, reg, 0, -2);
            c->m_PrmCalc.Draw(&view, reg, &c->m_PrmReference, c->GetCurrentDam(), section, false);
        }
        // The device pointer is cleared and the inner scope closed, so the draw device is gone
        // before the QPainter below opens on the same image.
        view.m_pDC = nullptr;
    }
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    // Width and height minus one keep the one-pixel frame inside the image.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}
