#pragma once
// A point of the section in metres (x right, y up), also used as a plane vector.
// The flag belongs to the owner of the point; geometry copies it, sets 0 on computed points
// and 1 on joints found by the crossing operations.
#include <cmath>

#include "core/base/NumericValues.h"

class CArchive;

class CDPoint {
public:
    double x = UNDEF_VALUE;
    double y = UNDEF_VALUE;
    int flag = 0;

    CDPoint() = default;
    CDPoint(double px, double py) : x(px), y(py), flag(0) {}
    CDPoint(double px, double py, int pflag) : x(px), y(py), flag(pflag) {}

    void Init() { *this = CDPoint(); }
    void SetData(double px, double py, int pflag = 0) {
        x = px;
        y = py;
        flag = pflag;
    }
    int GetFlag() const { return flag; }
    void SetFlag(int f) { flag = f; }
    bool IsValid() const { return x != UNDEF_VALUE && y != UNDEF_VALUE; }

    // 20 bytes: x, y (8-byte doubles) and flag (4-byte int).
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    CDPoint operator+(const CDPoint& p) const { return CDPoint(x + p.x, y + p.y); }
    CDPoint operator-(const CDPoint& p) const { return CDPoint(x - p.x, y - p.y); }
    CDPoint operator*(double s) const { return s == 1.0 ? *this : CDPoint(x * s, y * s); }

    // Inline: the crossing searches measure every candidate point.
    double Dist(const CDPoint& p) const {
        const double d = std::sqrt((p.y - y) * (p.y - y) + (p.x - x) * (p.x - x));
        return d < 1e-9 ? 0.0 : d;
    }
    double GetVecSize() const {
        const double d = std::sqrt(x * x + y * y);
        return d < 1e-9 ? 0.0 : d;
    }
    CDPoint GetVecUnit() const;

    int operator==(const CDPoint& p) const { return Dist(p) < 1e-5 ? 1 : 0; }
    int operator!=(const CDPoint& p) const { return Dist(p) >= 1e-5 ? 1 : 0; }
};

double NEAREQUAL();
double GetDistance(const CDPoint& p, const CDPoint& q);
double GetDistance(const CDPoint* p, const CDPoint* q);
double MyAtan(const CDPoint& p, const CDPoint& q);
double GetSubAngle(const CDPoint& p, const CDPoint& q, const CDPoint& r);
CDPoint GetAngleVec(double angle);
int CrossLL(double tolerance, const CDPoint* a1, const CDPoint* a2, const CDPoint* b1, const CDPoint* b2,
            CDPoint& cross);
