#pragma once
// Rows a test puts in place through the data layer.
#include "data/Table.h"

#include <gtest/gtest.h>

namespace qz::test {

// One row of `buffer`'s table: the buffer cleared, set by `fill`, then added.
template <class R, class Fill>
void addRow(R &buffer, Fill fill)
{
    buffer.clear();
    fill();
    data::Table t(buffer);
    ASSERT_TRUE(t.add()) << qPrintable(t.errorText());
}

} // namespace qz::test
