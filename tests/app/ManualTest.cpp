// The user's manual the build makes: a PDF beside the program with every chapter of its text
// and every picture the tool grabbed.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace manualtest {

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString WithoutSpaces(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

QStringList Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(Manual, HoldsEveryChapterTitleOfItsText) {
    const QString pdf = QStringLiteral(QUOR_MANUAL_PDF);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = WithoutSpaces(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    ASSERT_FALSE(text.isEmpty());
    int chapters = 0;
    for (const QString& line : Lines(QStringLiteral(QUOR_MANUAL_SOURCE))) {
        if (!line.startsWith(QStringLiteral("# ")) && !line.startsWith(QStringLiteral("## "))) continue;
        ++chapters;
        const QString title = WithoutSpaces(line.mid(line.indexOf(QLatin1Char(' ')) + 1));
        EXPECT_TRUE(text.contains(title)) << title.toStdString();
    }
    EXPECT_GE(chapters, 20);
}

// The text copies and searches as it was set: "一" of "均一型" is the ideograph U+4E00, and no
// Kangxi radical (U+2F00 …) or radical supplement (U+2E80 …) stands for a kanji.
TEST(Manual, TextHoldsTheIdeographsThatWereSet) {
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral(QUOR_MANUAL_PDF), QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("均一型")));
    EXPECT_TRUE(text.contains(QStringLiteral("寸法")));
    int radicals = 0;
    for (const QChar ch : text)
        radicals += ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF ? 1 : 0;
    EXPECT_EQ(radicals, 0);
}

// A paragraph that runs over a page break is in the text once: the line that ends a page is not
// drawn again, hidden above the next page's top, where a search would find it a second time.
TEST(Manual, ALineThatEndsAPageIsNotInTheNextPageToo) {
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral(QUOR_MANUAL_PDF), QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    const QStringList pages = text.split(QLatin1Char('\f'));
    const QRegularExpression folio(QStringLiteral("^\\s*\\d+\\s*$"));
    auto lines = [&](const QString& page) {
        QStringList kept;
        for (const QString& line : page.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !folio.match(line).hasMatch()) kept << line.trimmed();
        return kept;
    };
    ASSERT_GE(pages.size(), 10);
    for (int i = 0; i + 1 < pages.size(); ++i) {
        const QStringList here = lines(pages[i]);
        const QStringList next = lines(pages[i + 1]);
        if (here.isEmpty() || next.isEmpty()) continue;
        EXPECT_NE(here.last(), next.first()) << "page " << i + 1 << ": " << here.last().toStdString();
    }
}

TEST(Manual, EmbedsThePicturesOfTheProgramsStages) {
    const QString pdf = QStringLiteral(QUOR_MANUAL_PDF);
    const QStringList grabbed = Lines(pdf + QStringLiteral(".pictures"));
    // The main window and the stages of the common information are always there, and the result
    // stage, grabbed after its calculation (the tool fails when no circle came out).
    for (const char* name :
         {"grab/main.png", "grab/jobsite.png", "grab/quake.png", "grab/watersoak.png", "grab/result.png"})
        EXPECT_TRUE(grabbed.contains(QLatin1String(name))) << name;
    // pdfimages lists two header lines, then one line an image.
    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(images.size() - 2, grabbed.size());
}

}  // namespace manualtest
