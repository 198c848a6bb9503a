// Makes the user's manual: starts the program offscreen on the sample documents, grabs the
// stages the manual shows, and sets the manual's text with those pictures into a PDF.
//   QuorMakeManual <manual.md> <sample folder> <manual.pdf>
// Pictures of stages that the program does not have are left out with a note on stderr; a
// stage that exists but cannot be grabbed fails the run, so a stale manual is never made.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QTimer>
#include <cmath>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "app/CommandIds.h"
#include "app/FrameDialogs.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/QuorApp.h"
#include "app/StageBinding.h"
#include "core/case/CCase.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// Every question is answered "no" or "cancel": the tool looks and never changes a document.
class QuietDialogs : public IFrameDialogs {
public:
    void ShowMessage(QWidget*, const QString& caption, const QString& text, Icon) override {
        std::fprintf(stderr, "QuorMakeManual: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    Answer AskYesNoCancel(QWidget*, const QString&, const QString&) override { return No; }
    bool AskOkCancel(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<QString> AskOpenPath(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> AskSavePath(QWidget*, const QString&, const QString&, const QString&,
                                       const QString&) override {
        return std::nullopt;
    }
    void OpenFile(QWidget*, const QString&, std::function<void(bool)> done) override { done(false); }
};

struct Shot {
    const char* name;        // grab/<name>.png in the manual
    int sample;              // 0 the simple model, 1 the detailed model, 2 the bentonite-sheet body
    int open;                // command that opens the stage
    int close;               // close command of a modeless stage, 0 for a modal one
    bool calculate = false;  // the stage's "計算開始" is pressed before the grab
};

const Shot kShots[] = {
    {"jobsite", 0, UM_CMD_COMMON_JOBSITE, 0},
    {"reference", 0, UM_CMD_COMMON_REFERENCE, 0},
    {"quake", 0, UM_CMD_COMMON_QUAKE, 0},
    {"modelselect", 0, UM_CMD_COMMON_MODEL_SELECT, 0},
    {"ground", 0, UM_CMD_SIMPLE_GROUND, 0},
    {"damtype", 0, UM_CMD_SIMPLE_DAM_TYPE, 0},
    {"dambody", 0, UM_CMD_SIMPLE_DAM_BODY, 0},
    {"soil", 0, UM_CMD_SIMPLE_SOIL, 0},
    {"load", 0, UM_CMD_SIMPLE_LOAD_OPEN, UM_CMD_SIMPLE_LOAD_CLOSE},
    {"pattern", 0, UM_CMD_CALC_PATTERN, 0},
    {"soakcoef", 0, UM_CMD_SIMPLE_SOAK_COEF, 0},
    {"watersoak", 0, UM_CMD_SIMPLE_WATER_SOAK_OPEN, UM_CMD_SIMPLE_WATER_SOAK_CLOSE},
    {"arc", 0, UM_CMD_CALC_ARC_OPEN, UM_CMD_CALC_ARC_CLOSE},
    {"result", 0, UM_CMD_CALC_RESULT, 0, true},
    {"print", 0, ID_EXPORT_PRINT, 0},
    {"cad", 0, ID_EXPORT_CAD, 0},
    {"liquid", 0, UM_CMD_CALC_LIQUID_OPEN, UM_CMD_CALC_LIQUID_CLOSE},
    {"edittopo", 1, UM_CMD_GENERAL_EDIT_TOPO_OPEN, UM_CMD_GENERAL_EDIT_TOPO_CLOSE},
    {"generalsoil", 1, UM_CMD_GENERAL_SOIL, 0},
    {"calibrate", 1, UM_CMD_GENERAL_CALIBRATE_OPEN, UM_CMD_GENERAL_CALIBRATE_CLOSE},
    {"bank", 1, UM_CMD_GENERAL_BANK, 0},
    {"improve", 1, UM_CMD_GENERAL_IMPROVE_OPEN, UM_CMD_GENERAL_IMPROVE_CLOSE},
    {"geotextcalc", 1, UM_CMD_GENERAL_GEOTEXT_CALC, 0},
    {"geotexthaiti", 1, UM_CMD_GENERAL_GEOTEXT_HAITI_OPEN, UM_GEOTEXT_HAITI_CLOSE},
    {"sheetarc", 2, UM_CMD_CALC_ARC_BENTONITE_OPEN, UM_CMD_CALC_ARC_CLOSE},
};

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QImage GrabWindow(QWidget* w) {
    Settle();
    return w->grab().toImage();
}

// The active case of the program's stage library.
CCase* ActiveCase(CQuorApp& app) {
    auto* binding = dynamic_cast<CStageCommandsBinding*>(&app.GetManageStage());
    return binding != nullptr ? binding->GetManageStage().GetActiveCase() : nullptr;
}

// Any slip circle in the result lists of the active case.
bool HasResultCircles(CQuorApp& app) {
    const CCase* c = ActiveCase(app);
    if (c == nullptr) return false;
    for (const CRepMesh& mesh : c->m_PrmResult.m_Mesh)
        for (const CRepPointSerial& list : mesh.lists)
            if (list.GetSize() > 0) return true;
    return false;
}

// Presses the stage's "計算開始" as the engineer does; the run keeps its own progress window and
// returns when the search has ended. False when there is no such button or no circle came out.
bool Calculate(CQuorApp& app, QWidget* stage) {
    // Bad input would open the stage's list of errors, which nothing here could close.
    CCase* c = ActiveCase(app);
    std::vector<std::wstring> messages;
    if (c == nullptr || !c->IsAllValid(messages)) {
        for (const std::wstring& m : messages)
            std::fprintf(stderr, "QuorMakeManual: %s\n",
                         QString::fromStdWString(m).toLocal8Bit().constData());
        return false;
    }
    for (QAbstractButton* b : stage->findChildren<QAbstractButton*>()) {
        if (b->text() != QStringLiteral("計算開始")) continue;
        b->click();
        Settle();
        return HasResultCircles(app);
    }
    return false;
}

// Runs one stage command and grabs what it opens. A modal stage is grabbed from inside its own
// event loop and cancelled; message boxes on the way are answered with their escape button. A
// stage that shows results is grabbed after its calculation; an empty picture means a failure.
QImage GrabStage(CQuorApp& app, const Shot& shot) {
    CMainFrame* frame = app.GetMainFrame();
    QImage picture;
    std::set<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) before.insert(w);
    QTimer poll;
    poll.setInterval(20);
    bool failed = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            std::fprintf(stderr, "QuorMakeManual: message on the way: %s\n", qPrintable(box->text()));
            if (box->escapeButton() != nullptr)
                box->escapeButton()->click();
            else
                box->reject();
            return;
        }
        if (picture.isNull() && !failed) {
            // The timer does not fire again while the calculation's own loop runs.
            if (shot.calculate && !Calculate(app, w)) {
                std::fprintf(stderr, "QuorMakeManual: %s: the calculation gave no circle\n", shot.name);
                failed = true;
            } else {
                picture = GrabWindow(w);
            }
        }
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    });
    poll.start();
    app.GetManageStage().RunCommand(shot.open, 0, frame);
    poll.stop();
    if (picture.isNull()) {
        // A modeless stage: the new window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && before.count(w) == 0 && w != frame) {
                picture = GrabWindow(w);
                break;
            }
    }
    if (shot.close != 0) app.GetManageStage().RunCommand(shot.close, 0, frame);
    Settle();
    return picture;
}

// The visible top-level window that was not there before.
QWidget* NewWindow(const std::set<QWidget*>& before, QWidget* frame) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && before.count(w) == 0 && w != frame) return w;
    return nullptr;
}

std::set<QWidget*> VisibleWindows() {
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

void ClickLater(QWidget* window, const char* id) {
    if (auto* b = window->findChild<QAbstractButton*>(QLatin1String(id)))
        QTimer::singleShot(0, b, &QAbstractButton::click);
}

// The walk of the sheet-body chapter on the open bentonite sample: the calibration stage with
// its sheet-line editor, then the cover-soil result stage through a circle run, its circle list
// and the straight-slip breakdown. Nothing is kept: every window ends with its Cancel.
void GrabSheetChapter(CQuorApp& app, std::map<QString, QImage>& pictures, int& failures) {
    CMainFrame* frame = app.GetMainFrame();
    IStageCommands& stage = app.GetManageStage();
    auto keep = [&](const char* name, QWidget* w) {
        if (w == nullptr) {
            std::fprintf(stderr, "QuorMakeManual: %s: the stage opened no window\n", name);
            ++failures;
            return;
        }
        pictures[QStringLiteral("grab/%1.png").arg(QLatin1String(name))] = GrabWindow(w);
    };
    if (stage.HasCommand(UM_CMD_GENERAL_CALIBRATE_OPEN)) {
        const std::set<QWidget*> before = VisibleWindows();
        stage.RunCommand(UM_CMD_GENERAL_CALIBRATE_OPEN, 0, frame);
        QWidget* calibrate = NewWindow(before, frame);
        keep("sheetcalibrate", calibrate);
        if (calibrate != nullptr) {
            const std::set<QWidget*> beforeEditor = VisibleWindows();
            if (auto* b = calibrate->findChild<QAbstractButton*>(QStringLiteral("6291"))) b->click();
            Settle();
            QWidget* editor = NewWindow(beforeEditor, frame);
            keep("sheeteditor", editor);
            if (editor != nullptr)
                if (auto* cancel = editor->findChild<QAbstractButton*>(QStringLiteral("2"))) cancel->click();
            Settle();
        }
        stage.RunCommand(UM_CMD_GENERAL_CALIBRATE_CLOSE, 0, frame);
        Settle();
    }
    if (!stage.HasCommand(UM_CMD_CALC_RESULT_BENTONITE)) return;
    // The stage (7054) runs its circles, shows their list (7055) a moment later, then the
    // breakdown (7056) opens from its button; each is grabbed once it is the modal window.
    int step = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            std::fprintf(stderr, "QuorMakeManual: message on the way: %s\n", qPrintable(box->text()));
            box->reject();
            return;
        }
        const QString id = w->objectName();
        if (step == 0 && id == QStringLiteral("7054")) {
            ClickLater(w, "7171");
            step = 1;
        } else if (step == 1 && id == QStringLiteral("7055")) {
            keep("sheetcircles", w);
            ClickLater(w, "1");
            step = 2;
        } else if (step == 2 && id == QStringLiteral("7054")) {
            keep("sheetresult", w);
            ClickLater(w, "7279");
            step = 3;
        } else if (step == 3 && id == QStringLiteral("7056")) {
            keep("sheetline", w);
            static_cast<QDialog*>(w)->reject();
            step = 4;
        } else if (step == 4 && id == QStringLiteral("7054")) {
            static_cast<QDialog*>(w)->reject();
            step = 5;
        } else if (id != QStringLiteral("7054") && id != QStringLiteral("7055") &&
                   id != QStringLiteral("7056") && qobject_cast<QDialog*>(w) != nullptr && step != 1) {
            // Anything else (an input-error list) ends the walk.
            std::fprintf(stderr, "QuorMakeManual: sheet results: unexpected window %s\n", qPrintable(id));
            ++failures;
            static_cast<QDialog*>(w)->reject();
        }
    });
    poll.start();
    stage.RunCommand(UM_CMD_CALC_RESULT_BENTONITE, 0, frame);
    poll.stop();
    if (step != 5) {
        std::fprintf(stderr, "QuorMakeManual: sheet results: the walk stopped at step %d\n", step);
        ++failures;
    }
    Settle();
}

// Leaves out the picture lines whose picture was not made.
QString DropMissingPictures(const QString& text, const std::map<QString, QImage>& pictures) {
    static const QRegularExpression picture(
        QStringLiteral("^!\\[[^\\]]*\\]\\((grab/[a-z0-9]+\\.png)\\)\\s*$"));
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = picture.match(line);
        if (m.hasMatch() && pictures.count(m.captured(1)) == 0) continue;
        kept.push_back(line);
    }
    return kept.join(QLatin1Char('\n'));
}

// Headings in the Gothic face, text in the Mincho face, pictures no wider than the text.
void Dress(QTextDocument& doc, double maxPictureWidth) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        c.select(QTextCursor::BlockUnderCursor);
        if (b.blockFormat().headingLevel() > 0) {
            QTextCharFormat f;
            f.setFontFamilies({CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック")});
            c.mergeCharFormat(f);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.charFormat().isImageFormat()) continue;
            QTextImageFormat image = frag.charFormat().toImageFormat();
            const QImage data =
                doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            if (data.isNull()) continue;
            const double scale = data.width() > maxPictureWidth ? maxPictureWidth / data.width() : 1.0;
            image.setWidth(data.width() * scale);
            image.setHeight(data.height() * scale);
            QTextCursor pc(&doc);
            pc.setPosition(frag.position());
            pc.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
            pc.setCharFormat(image);
        }
    }
}

// A paragraph that would run over a page break starts the next page instead. Drawn across a
// break, the line before the break is drawn again above the next page: hidden by the clip, yet
// in the page's text, so that a search finds it twice.
void KeepParagraphsWhole(QTextDocument& doc, double pageHeight) {
    auto page = [&](double y) { return static_cast<int>(std::floor(y / pageHeight)); };
    for (bool moved = true; moved;) {
        moved = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            const QRectF box = doc.documentLayout()->blockBoundingRect(b);
            const QTextLayout* layout = b.layout();
            if (layout == nullptr || layout->lineCount() < 2 || box.height() >= pageHeight) continue;
            const double first = box.top() + layout->lineAt(0).y();
            const double last = box.top() + layout->lineAt(layout->lineCount() - 1).y();
            QTextBlockFormat format = b.blockFormat();
            if (page(first) == page(last) || (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                continue;
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(b).setBlockFormat(format);
            // The layout's own update after the change can lose every page after the break (4
            // pages of 21 were left); a new page size lays the whole text out again.
            const QSizeF size = doc.pageSize();
            doc.setPageSize(QSizeF());
            doc.setPageSize(size);
            moved = true;
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: QuorMakeManual <manual.md> <sample folder> <manual.pdf>\n");
        return 2;
    }
    // Offscreen, in a profile of its own: the tool never touches the user's settings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    // The offscreen platform's notes on window hints say nothing about the manual.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QStringLiteral("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication application(argc, argv);
    InstallJapaneseQtTexts();

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "QuorMakeManual: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(source.readAll());
    const QString samples = QString::fromLocal8Bit(argv[2]);
    const QString documents[] = {samples + QStringLiteral("/サンプル1_均一型.quo3"),
                                 samples + QStringLiteral("/サンプル5_詳細地形モデル.quo3"),
                                 samples + QStringLiteral("/サンプル6_ベントナイトシート型.quo3")};

    std::map<QString, QImage> pictures;
    int failures = 0;
    {
        QuietDialogs dialogs;
        QuorAppOptions options;
        options.startWaitMs = 0;
        options.dialogs = &dialogs;
        CQuorApp app(std::move(options));
        if (!app.InitInstance({QStringLiteral("Quor"), QStringLiteral("-nologo")})) return 1;
        CMainFrame* frame = app.GetMainFrame();
        frame->resize(1280, 800);
        frame->show();
        int open = -1;
        for (const Shot& shot : kShots) {
            if (shot.sample != open) {
                if (!frame->OpenFile(documents[shot.sample].toStdWString())) {
                    std::fprintf(stderr, "QuorMakeManual: cannot open %s\n",
                                 qPrintable(documents[shot.sample]));
                    return 1;
                }
                open = shot.sample;
                if (open == 0) pictures[QStringLiteral("grab/main.png")] = GrabWindow(frame);
                if (open == 2) GrabSheetChapter(app, pictures, failures);
            }
            const QString name = QStringLiteral("grab/%1.png").arg(QLatin1String(shot.name));
            if (!app.GetManageStage().HasCommand(shot.open)) {
                std::fprintf(stderr, "QuorMakeManual: %s left out: the program has no such stage yet\n",
                             shot.name);
                continue;
            }
            const QImage picture = GrabStage(app, shot);
            if (picture.isNull()) {
                std::fprintf(stderr, "QuorMakeManual: %s: the stage opened no window\n", shot.name);
                ++failures;
                continue;
            }
            pictures[name] = picture;
        }
        app.ExitInstance();
    }
    if (failures != 0) return 1;

    QTextDocument doc;
    // The report fonts, whose text map gives back the characters set (platform/qt).
    QFont body(CQtDrawDevice::FamilyForFace(L"ＭＳ 明朝"));
    body.setPointSizeF(10.5);
    doc.setDefaultFont(body);
    // After the text: setting the text clears the resources.
    doc.setMarkdown(DropMissingPictures(text, pictures));
    for (const auto& [name, image] : pictures)
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);

    QPdfWriter writer(QString::fromLocal8Bit(argv[3]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("クオル Version3 取り扱い説明書"));
    writer.setCreator(QStringLiteral("Quor"));
    // Laid out at 96 dpi, as the pictures were grabbed, and scaled onto the page.
    const double scale = writer.resolution() / 96.0;
    const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
    const double width = paint.width() / scale;
    const double footer = 24.0;
    const double height = paint.height() / scale - footer;
    Dress(doc, width * 0.95);
    doc.setPageSize(QSizeF(width, height));
    KeepParagraphsWhole(doc, height);
    QPainter painter(&writer);
    QFont folio(CQtDrawDevice::FamilyForFace(L"ＭＳ 明朝"));
    folio.setPixelSize(12);
    for (int page = 0; page < doc.pageCount(); ++page) {
        if (page > 0) writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -page * height);
        doc.drawContents(&painter, QRectF(0, page * height, width, height));
        painter.restore();
        painter.save();
        painter.setClipping(false);
        painter.scale(scale, scale);
        painter.setFont(folio);
        painter.drawText(QRectF(0, height, width, footer), Qt::AlignHCenter | Qt::AlignVCenter,
                         QString::number(page + 1));
        painter.restore();
    }
    painter.end();
    // Which pictures the manual holds, for the test of the manual.
    QFile list(QString::fromLocal8Bit(argv[3]) + QStringLiteral(".pictures"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream out(&list);
    for (const auto& [name, image] : pictures)
        out << name << '\n';
    return 0;
}
