/*
 * Fills a reward grid with plain children and checks the column count and preferred size that it
 * reports for them.
 */
#include <gtest/gtest.h>

#include "engine/canvas/layout.h"
#include "engine/canvas/ui_builder.h"
#include "shop/ui/reward_list_grid.h"
#include "support/world_test.h"

namespace orbika::shop {
namespace {

class RewardListGridTest : public test::WorldTest {};

TEST_F(RewardListGridTest, OneRowWhileTheyFitThenRowsOfTheMultiRowCount) {
    struct Case {
        int children;
        int singleRow;
        int multiRow;
        int columns;
        int rows;
    };
    // With limits 3 and 3, five children pass the single row and wrap into rows of three, so 5
    // gives 2 rows.
    const Case cases[] = {{3, 3, 3, 3, 1}, {5, 3, 3, 3, 2},  {4, 4, 3, 4, 1},
                          {7, 4, 4, 4, 2}, {21, 4, 4, 4, 6}, {1, 3, 3, 1, 1}};
    for (const Case& c : cases) {
        SceneObject& root = SceneObject::Create("List");
        const Ui list(root);
        const Ref<RewardListGrid> grid = list.Add<RewardListGrid>(Vec2(100, 120), Vec2(10, 20));
        grid->SetMaxSingleRowColumns(c.singleRow);
        grid->SetMaxMultiRow(c.multiRow);
        for (int k = 0; k < c.children; ++k) list.Child("Card");
        EXPECT_EQ(grid->Columns(), c.columns) << c.children;
        // Each column adds its 100 plus a gap of 10, less the last gap: 4 columns make 430.
        EXPECT_EQ(grid->Measure(kHorizontal).Preferred, c.columns * 110.0f - 10) << c.children;
        EXPECT_EQ(grid->Measure(kVertical).Preferred, c.rows * 140.0f - 20) << c.children;
        root.DestroyImmediate();
    }
}

}  // namespace
}  // namespace orbika::shop
