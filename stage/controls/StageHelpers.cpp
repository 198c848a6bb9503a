/*
 * Small helpers for the stages: splitting paths on either slash, the application folder, event
 * pumping, water-case names and key parsing, option images drawn into labels, and two ways to add
 * an OK/Cancel button box. Drawing an image starts in DrawDlgItemBitmap, which sizes the image to
 * the label, and goes through RenderOptionImage, which draws the selected option plain or framed
 * and every other option darkened.
 */
#include "stage/controls/StageHelpers.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "core/base/TextHelpers.h"

namespace {

size_t LastSeparator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

}  // namespace

// With no separator the whole path is returned, here and in GetFolderPart; "dir/b.txt" gives
// "b.txt" and the folder "dir".
std::wstring GetFileNamePart(const std::wstring& path) {
    const size_t i = LastSeparator(path);
    return i == std::wstring::npos ? path : path.substr(i + 1);
}

std::wstring GetFolderPart(const std::wstring& path) {
    const size_t i = LastSeparator(path);
    return i == std::wstring::npos ? path : path.substr(0, i);
}

// The last dot in the whole path counts, so "x.tar.gz" gives "gz"; no dot gives an empty text.
std::wstring GetExtensionPart(const std::wstring& path) {
    const size_t i = path.find_last_of(L'.');
    return i == std::wstring::npos ? std::wstring() : path.substr(i + 1);
}

std::wstring GetAppFolder() {
    QString dir = QCoreApplication::applicationDirPath();
    // The result always ends with a slash, so a file name can be appended directly.
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir.toStdWString();
}

bool IsFileExist(const std::wstring& path) {
    return IsExistFile(path);
}

void PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::wstring GetCaseTitle(int standard, int index) {
    return GetWaterCaseName(standard, index);
}

// False whenever GetLiquefyCaseIndex returns a negative index for the standard.
bool IsCaseTypeMatch(int standard, int index) {
    const int liquefy = GetLiquefyCaseIndex(standard);
    return liquefy >= 0 && index == liquefy;
}

// Within each group the tests run in order and the first match wins, e.g. a key holding both "P"
// and "B" gives kind 0. A group with no match stays -1.
void ParseCaseKey(const std::wstring& key, int& kind, int& side, int& state, int& index) {
    kind = side = state = -1;
    auto has = [&key](const wchar_t* s) { return key.find(s) != std::wstring::npos; };
    if (has(L"P"))
        kind = 0;
    else if (has(L"B"))
        kind = 1;
    else if (has(L"D"))
        kind = 2;
    if (has(L"上"))
        side = 0;
    else if (has(L"下"))
        side = 1;
    if (has(L"常"))
        state = 0;
    else if (has(L"地"))
        state = 1;
    ParseCaseIndex(key, index);
}

void ParseCaseIndex(const std::wstring& key, int& index) {
    index = -1;
    // The lowest digit from 0 to 6 found anywhere wins, not the first one in the text: "P5上3"
    // gives 3. Digits 7–9 are ignored, and no digit leaves -1.
    for (int d = 0; d <= 6; ++d) {
        if (key.find(static_cast<wchar_t>(L'0' + d)) != std::wstring::npos) {
            index = d;
            return;
        }
    }
}

QImage RenderOptionImage(QSize itemSize, const QImage& bitmap, const QImage* frame, bool selected,
                         int margin) {
    // The result always has itemSize and a white background. It stays blank when the margins leave
    // no area or the bitmap is null.
    QImage out(itemSize, QImage::Format_RGB32);
    out.fill(Qt::white);
    const int w = itemSize.width() - 2 * margin;
    const int h = itemSize.height() - 2 * margin;
    if (w <= 0 || h <= 0 || bitmap.isNull()) return out;
    QPainter p(&out);
    // When selected, the bitmap's top-left part fills the inner area. With a frame, the frame
    // fills that area and the bitmap is drawn 3 pixels in from each side on top of it.
    if (selected) {
        if (frame == nullptr) {
            p.drawImage(QPoint(margin, margin), bitmap, QRect(0, 0, w, h));
        } else {
            p.drawImage(QPoint(margin, margin), *frame, QRect(0, 0, w, h));
            p.drawImage(QPoint(margin + 3, margin + 3), bitmap, QRect(3, 3, w - 6, h - 6));
        }
        return out;
    }
    // When not selected, each channel of the cropped bitmap is divided by 1.5 and truncated, e.g.
    // 255 becomes 170.
    QImage dim = bitmap.copy(0, 0, w, h).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < dim.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(dim.scanLine(y));
        for (int x = 0; x < dim.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(static_cast<int>(qRed(c) / 1.5), static_cast<int>(qGreen(c) / 1.5),
                           static_cast<int>(qBlue(c) / 1.5));
        }
    }
    p.drawImage(QPoint(margin, margin), dim);
    return out;
}

void DrawDlgItemBitmap(QLabel* item, const QImage& bitmap, const QImage* frame, int selectedIndex,
                       int itemIndex, int margin) {
    if (item == nullptr) return;
    // The item counts as selected when selectedIndex equals itemIndex, so one index can drive a
    // whole group of labels.
    item->setPixmap(QPixmap::fromImage(
        RenderOptionImage(item->size(), bitmap, frame, selectedIndex == itemIndex, margin)));
}

// Both buttons lose autoDefault, so focus alone lets Enter press neither. Unlike the StageButtons
// versions, the buttons sit in a QDialogButtonBox, and its accepted and rejected signals drive the
// dialog.
OkCancelButtons AddOkCancel(QDialog* dialog, QBoxLayout* row) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    row->addWidget(buttons);
    return {ok, cancel};
}

// OK is made the dialog's default so that Enter accepts, and autoDefault is left as Qt sets it.
OkCancelButtons AddDefaultOkCancel(QDialog* dialog, QBoxLayout* row) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    row->addWidget(buttons);
    return {ok, cancel};
}
