#pragma once
// Degrees and radians by the factors the calculation has always used (the last bit counts).

inline constexpr double kRadianToDegree = 57.29577951308232;
inline constexpr double kDegreeToRadian = 0.017453292519943295;
