#pragma once
// The pictures of the seepage-line option dialogs, drawn by us: cross-section sketches that show
// what each way of constructing the line measures or follows.
#include <QImage>
#include <QSize>

// The pictures by the numbers the dialogs know them by.
enum SeepageOptionPicture {
    PICTURE_DIVE_SURFACE = 5120,      // drawdown line joined along the body surface
    PICTURE_DIVE_ZONE = 5121,         // joined along the impermeable zone
    PICTURE_DIVE_STRAIGHT = 5122,     // joined by a straight line from the surface to the zone
    PICTURE_EF_PERPENDICULAR = 5133,  // EF by the perpendicular to the zone's back face
    PICTURE_EF_FORMULA = 5134,        // EF by the formula from Bd, θ1 and θ2
    PICTURE_L1_EXTENDED = 5135,       // homogeneous body: l1 from the extended upstream face
    PICTURE_L1_TOES = 5136,           // homogeneous body: l1 from the upstream toe
    PICTURE_L1_CORE_EXTENDED = 5137,  // central core: l1 from the extended core face
    PICTURE_L1_CORE_FOOT = 5138,      // central core: l1 from the foot of the core face
};

// The picture at the given size, white outside the sketch; an unknown number gives a white image.
QImage DrawSeepageOptionPicture(int picture, QSize size);
