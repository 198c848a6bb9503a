// The body-type pictures: the sheet type shows the sheet on the upstream face of a homogeneous
// body, and only there.
#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QImage>

#include "core/embankment/CPrmDam.h"
#include "stage/model/ModelPictures.h"

namespace ModelPicturesTest {

bool IsSheetBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 60 && qGreen(c) > 60 && qGreen(c) < 130;
}

struct BlueSpread {
    int count = 0;
    int minX = 1 << 30;
    int maxX = -1;
};

BlueSpread FindSheet(const QImage& image) {
    BlueSpread s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsSheetBlue(image.pixel(x, y))) {
                ++s.count;
                s.minX = std::min(s.minX, x);
                s.maxX = std::max(s.maxX, x);
            }
    return s;
}

TEST(ModelPictures, SheetTypeDrawsTheSheetOnTheUpstreamFaceOnly) {
    const QSize size(192, 96);
    for (int type :
         {CPrmDam::TYPE_UNIFORM, CPrmDam::TYPE_SLOPE, CPrmDam::TYPE_CENTER, CPrmDam::TYPE_FACEBLOCK})
        EXPECT_EQ(FindSheet(DrawBodyTypePicture(type, size)).count, 0) << "type " << type;

    const BlueSpread sheet = FindSheet(DrawBodyTypePicture(CPrmDam::TYPE_SHEET, size));
    EXPECT_GT(sheet.count, 40);
    // Upstream is on the left: the sheet stays in the left half of the body.
    EXPECT_LT(sheet.maxX, size.width() / 2);
    EXPECT_GT(sheet.maxX - sheet.minX, size.width() / 8);
}

}  // namespace ModelPicturesTest
