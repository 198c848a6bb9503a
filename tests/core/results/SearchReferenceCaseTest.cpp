// The reference case of the whole search is a sound one: every pattern is searched on both slopes
// and finds a critical circle in both states.
#include <gtest/gtest.h>

#include "core/results/CPrmResult.h"
#include "core/results/SlipSearch.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace searchreferencecasetest {

TEST(SearchReferenceCase, EveryPatternFindsACriticalCircleOnBothSlopesInBothStates) {
    SetSlipSearch(nullptr);
    const int n = 4;
    const int radii = 3;
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(n, radii);
    CPrmResult& r = c->m_PrmResult;
    for (int p = 0; p < 5; ++p) {
        EXPECT_GE(r.m_Calc.GetSoakLine(0, p)->GetSize(), 2) << p;
        EXPECT_FALSE(r.m_Calc.IsSoakLineFailed(0, p)) << p;
    }
    ASSERT_TRUE(r.StartCalc());
    for (int side = 0; side < 2; ++side) {
        const CRepMesh& mesh = r.m_Mesh[side];
        ASSERT_EQ(mesh.centres.GetSize(), n * n) << side;
        int circles = 0;
        for (int i = 0; i < mesh.centres.GetSize(); ++i)
            circles += mesh.centres.GetAt(i)->GetSize();
        // Most circles cut the slope and stay inside the model.
        EXPECT_LE(circles, n * n * radii) << side;
        EXPECT_GE(circles, n * n * radii / 2) << side;
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 2; ++s) {
                const double fs = mesh.selectedFs[p][s];
                EXPECT_TRUE(IsValidValue(fs)) << side << " " << p << " " << s;
                // A sound embankment: safe, but not absurdly so.
                EXPECT_GT(fs, 0.5) << side << " " << p << " " << s;
                EXPECT_LT(fs, 5.0) << side << " " << p << " " << s;
            }
        }
    }
}

}  // namespace searchreferencecasetest
