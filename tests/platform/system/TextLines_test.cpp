#include "system/TextLines.h"

#include <gtest/gtest.h>

TEST(TextLines, LinesOfAStringListAndOfACutText)
{
    const QStringList list{QStringLiteral("001=a"), QString(), QStringLiteral("b")};
    const TextLines fromList(list);
    ASSERT_EQ(fromList.size(), 3);
    EXPECT_EQ(fromList.at(0), u"001=a");
    EXPECT_TRUE(fromList.at(1).isEmpty());
    EXPECT_EQ(fromList.toStringList(), list);

    // Spans as a reader cuts them: separators left out, an empty line between.
    const TextLines cut(QStringLiteral("001=a\r\n\nb"), {{0, 5}, {7, 7}, {8, 9}});
    EXPECT_TRUE(cut == fromList);
    EXPECT_TRUE(cut == list);
    EXPECT_FALSE(cut == QStringList(list.mid(0, 2)));
    EXPECT_FALSE(cut == (QStringList{QStringLiteral("001=a"), QString(), QStringLiteral("c")}));
}

TEST(TextLines, RemovingALineKeepsTheOthers)
{
    TextLines lines(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const TextLines copy = lines;
    lines.removeAt(1);
    EXPECT_TRUE(lines == (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_TRUE(copy == (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    lines.removeAt(0);
    lines.removeAt(0);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(lines == TextLines());
}
