/*
 * Exercises the small stage utilities: path splitting on either separator, a file check that
 * ignores surrounding blanks, the application folder, case titles and keys, option pictures drawn
 * bright or dimmed, and pumping of pending Qt events. The picture tests draw into QImage and
 * QLabel objects and read the pixels back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "stage/controls/StageHelpers.h"

namespace stagehelperstest {

TEST(StageHelpers, PathParts) {
    // Backslash and slash both split a path, and only the last dot starts the extension. With no
    // separator, both the folder part and the file name are the whole text; a name with no dot has
    // an empty extension.
    const std::wstring path = L"C:\\data\\site\\dam.tvk";
    EXPECT_EQ(GetFileNamePart(path), L"dam.tvk");
    EXPECT_EQ(GetFolderPart(path), L"C:\\data\\site");
    EXPECT_EQ(GetExtensionPart(path), L"tvk");
    EXPECT_EQ(GetFileNamePart(L"dam.tvk"), L"dam.tvk");
    EXPECT_EQ(GetFolderPart(L"dam.tvk"), L"dam.tvk");
    EXPECT_EQ(GetExtensionPart(L"C:\\data\\README"), L"");
    EXPECT_EQ(GetFileNamePart(L"/home/u/a.b.xml"), L"a.b.xml");
    EXPECT_EQ(GetFolderPart(L"/home/u/a.b.xml"), L"/home/u");
    EXPECT_EQ(GetExtensionPart(L"/home/u/a.b.xml"), L"xml");
}

TEST(StageHelpers, FileExistsWithBlanksAround) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("案件.tvk"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_TRUE(IsFileExist(file.toStdWString()));
    // Blanks around the path are trimmed before the check, and a directory does not count as a
    // file.
    EXPECT_TRUE(IsFileExist(L"  " + file.toStdWString() + L"  "));
    EXPECT_FALSE(IsFileExist(dir.filePath(QStringLiteral("none.tvk")).toStdWString()));
    EXPECT_FALSE(IsFileExist(dir.path().toStdWString()));
}

TEST(StageHelpers, AppFolderEndsWithSeparator) {
    const std::wstring folder = GetAppFolder();
    ASSERT_FALSE(folder.empty());
    // The folder ends with '/', so a file name can be appended to it directly.
    EXPECT_EQ(folder.back(), L'/');
}

TEST(StageHelpers, CaseTitlesPerStandard) {
    // The first number picks the standard and the second the case within it, and an unknown pair
    // gives empty text. IsCaseTypeMatch accepts 6 under standard 2 but not under 0.
    EXPECT_EQ(GetCaseTitle(0, 0), L"完成直後");
    EXPECT_EQ(GetCaseTitle(0, 4), L"液状化時");
    EXPECT_EQ(GetCaseTitle(1, 1), L"建設後常時(空虚)");
    EXPECT_EQ(GetCaseTitle(2, 1), L"サーチャージ水位");
    EXPECT_EQ(GetCaseTitle(2, 6), L"液状化時");
    EXPECT_EQ(GetCaseTitle(3, 0), L"");
    EXPECT_EQ(GetCaseTitle(0, 5), L"");
    EXPECT_TRUE(IsCaseTypeMatch(2, 6));
    EXPECT_FALSE(IsCaseTypeMatch(0, 6));
    EXPECT_TRUE(IsCaseTypeMatch(0, 4));
    EXPECT_TRUE(IsCaseTypeMatch(1, 3));
    EXPECT_FALSE(IsCaseTypeMatch(5, -1));
}

TEST(StageHelpers, CaseKeys) {
    // The leading letter gives the kind, 上 or 下 the side and 常 or 地 the state, and the index is
    // read from the digits. Any part that is missing or not accepted comes back as -1.
    // ParseCaseIndex must agree with ParseCaseKey on the index.
    struct Case {
        const wchar_t* key;
        int kind, side, state, index;
    } cases[] = {
        {L"B下地3", 1, 1, 1, 3},     {L"P上常0", 0, 0, 0, 0},  {L"D下常6", 2, 1, 0, 6},
        {L"fig_3", -1, -1, -1, 3},   {L"", -1, -1, -1, -1},    {L"x上", -1, 0, -1, -1},
        {L"case5下地", -1, 1, 1, 5}, {L"P上常9", 0, 0, 0, -1}, {L"B上常51", 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // Starting every output at 9 proves each one is written, even when the key lacks that
        // part.
        int kind = 9, side = 9, state = 9, index = 9;
        ParseCaseKey(c.key, kind, side, state, index);
        EXPECT_EQ(kind, c.kind) << std::wstring(c.key).size();
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(index, c.index);
        int only = 9;
        ParseCaseIndex(c.key, only);
        EXPECT_EQ(only, c.index);
    }
}

TEST(StageHelpers, OptionPictureBrightOrDimmed) {
    QImage bitmap(20, 10, QImage::Format_RGB32);
    bitmap.fill(QColor(200, 100, 31));
    const QImage bright = RenderOptionImage(QSize(20, 10), bitmap, nullptr, true, 1);
    EXPECT_EQ(bright.pixelColor(1, 1), QColor(200, 100, 31));
    EXPECT_EQ(bright.pixelColor(0, 0), QColor(Qt::white));  // the margin
    const QImage dim = RenderOptionImage(QSize(20, 10), bitmap, nullptr, false, 1);
    EXPECT_EQ(dim.pixelColor(5, 5), QColor(133, 66, 20));  // each byte / 1.5, truncated

    QImage frame(20, 10, QImage::Format_RGB32);
    frame.fill(QColor(0, 0, 255));
    // With a frame image, the frame shows at the border and the bitmap inside it, as the pixels at
    // (1,1), (3,3), (16,6) and (17,7) show.
    const QImage framed = RenderOptionImage(QSize(20, 10), bitmap, &frame, true, 0);
    EXPECT_EQ(framed.pixelColor(1, 1), QColor(0, 0, 255));
    EXPECT_EQ(framed.pixelColor(3, 3), QColor(200, 100, 31));
    EXPECT_EQ(framed.pixelColor(16, 6), QColor(200, 100, 31));
    EXPECT_EQ(framed.pixelColor(17, 7), QColor(0, 0, 255));
}

TEST(StageHelpers, ItemPictureShowsTheChosenOptionBright) {
    QImage bitmap(30, 30, QImage::Format_RGB32);
    bitmap.fill(QColor(150, 150, 150));
    QLabel chosen, other;
    chosen.resize(30, 30);
    other.resize(30, 30);
    // The picture is bright only when the two option numbers match (2 and 2). Otherwise it is
    // dimmed, 150 / 1.5 = 100.
    DrawDlgItemBitmap(&chosen, bitmap, &bitmap, 2, 2, 0);
    DrawDlgItemBitmap(&other, bitmap, &bitmap, 2, 3, 0);
    EXPECT_EQ(chosen.pixmap().toImage().pixelColor(15, 15), QColor(150, 150, 150));
    EXPECT_EQ(other.pixmap().toImage().pixelColor(15, 15), QColor(100, 100, 100));
    DrawDlgItemBitmap(nullptr, bitmap, nullptr, 0, 0, 0);  // no item: nothing
}

TEST(StageHelpers, PumpRunsWaitingEvents) {
    bool ran = false;
    // A zero-delay timer fires only from the event loop, so ran becomes true only if PumpMessages
    // processes the waiting events.
    QTimer::singleShot(0, [&ran] { ran = true; });
    PumpMessages();
    EXPECT_TRUE(ran);
}

}  // namespace stagehelperstest
