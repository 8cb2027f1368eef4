#include "platform/Strings.h"

#include "platform/PrintQString.h"

#include <gtest/gtest.h>

TEST(Strings, ClipRemovesTrailingBlanksOnly)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"ABC", "ABC"},
        {"ABC   ", "ABC"},
        {"  A B  ", "  A B"}, // leading and inner blanks stay
        {"A\t", "A\t"},       // only blanks pad a fixed text
        {"Ñandú ", "Ñandú"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qz::clip(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
