/*
 * Pins A1 to 21 and H8 to 98, with files and ranks counting from 1.
 */
#include <gtest/gtest.h>

#include "board/types.h"

TEST(Types, SquareNumbering) {
    EXPECT_EQ(A1, 21);
    EXPECT_EQ(H8, 98);
    EXPECT_EQ(file_of(E4), 5);
    EXPECT_EQ(rank_of(E4), 4);
}
