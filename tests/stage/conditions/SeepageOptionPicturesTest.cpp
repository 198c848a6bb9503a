#include "stage/conditions/SeepageOptionPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace seepageoptionpicturestest {

int InkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

// Every picture is drawn at the asked size and differs from the other pictures of its dialog;
// a number that names no picture gives a blank one.
TEST(SeepageOptionPictures, EachPictureIsItsOwnSketch) {
    const QSize size(288, 180);
    const std::vector<std::vector<int>> dialogs = {
        {PICTURE_EF_PERPENDICULAR, PICTURE_EF_FORMULA},
        {PICTURE_L1_EXTENDED, PICTURE_L1_TOES},
        {PICTURE_L1_CORE_EXTENDED, PICTURE_L1_CORE_FOOT},
        {PICTURE_DIVE_SURFACE, PICTURE_DIVE_ZONE, PICTURE_DIVE_STRAIGHT},
    };
    for (const std::vector<int>& pictures : dialogs) {
        std::vector<QImage> images;
        for (int id : pictures) {
            SCOPED_TRACE(id);
            const QImage image = DrawSeepageOptionPicture(id, size);
            EXPECT_EQ(image.size(), size);
            // A sketch covers a good part of its picture.
            EXPECT_GT(InkedPixels(image), size.width() * size.height() / 5);
            for (const QImage& other : images)
                EXPECT_NE(image, other);
            images.push_back(image);
        }
    }
    EXPECT_EQ(InkedPixels(DrawSeepageOptionPicture(5130, size)), 0);
    EXPECT_TRUE(DrawSeepageOptionPicture(PICTURE_EF_FORMULA, QSize()).isNull());
}

}  // namespace seepageoptionpicturestest
