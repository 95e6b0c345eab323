// The fixed starting layouts of areas M to W (levels 97 to 184): stones,
// rainbow, frozen and poison foods, bubbles, bombs and item foods at given
// cells, plain foods everywhere else. Built for the level being launched and
// read by the board set-up, one layout cell per board cell.
#pragma once
#include <array>
#include <optional>

// What the board set-up makes for one cell: the kind number of the piece, the
// equip code and strength it gets. The default is a plain food.
struct LayoutCell {
    int classID = 0;
    int equipID = 0;
    int minorID = 1;
    constexpr bool operator==(const LayoutCell&) const = default;
};

class BlockInitiator {
public:
    static constexpr int kTableSize = 120;
    static constexpr int kGridSize = 7;
    // grid[column][row], column 0 at the left, row 0 at the bottom.
    using LayoutGrid = std::array<std::array<LayoutCell, kGridSize>, kGridSize>;

    // Builds the table and the layout for the current level, PopUp::levelDatabase.
    BlockInitiator();

    // One routine an area: the grid of plain cells with the current level's
    // layout written over it, if the level is one of the area's.
    void setStone_M_Area();
    void setStone_N_Area();
    void setStone_O_Area();
    void setStone_P_Area();
    void setStone_Q_Area();
    void setStone_R_Area();
    void setStone_S_Area();
    void setStone_T_Area();
    void setStone_U_Area();
    void setStone_V_Area();
    void setStone_W_Area();
    // Areas X, Y and Z have no layouts.
    void setStone_X_Area() {}
    void setStone_Y_Area() {}
    void setStone_Z_Area() {}

    // 1 if `level` is one of the current area's levels and a layout was built, else 0.
    int cekHaveInitiator(int level) const;
    // The cell at a column and row: -1, -1 and 1 for levels up to 96; a plain
    // cell off the grid or when there is no grid.
    int getClassID(int level, int column, int row) const;
    int getEquipID(int level, int column, int row) const;
    int getMinorID(int level, int column, int row) const;

    // Level numbers with a layout, -1 for a free entry; entries 8k to 8k + 7
    // belong to area k counted from M.
    int levelTable[kTableSize];
    std::optional<LayoutGrid> layoutGrid;

private:
    void setStoneArea(int area);
    LayoutCell cell(int column, int row) const;
};
