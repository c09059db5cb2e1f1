// The programs' own texts in the user's language: English's singular forms
// ("1 file") under every language, and Persian over them.
#include "startup/translation.h"

#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

QString rows(int n)
{
    return QCoreApplication::translate("DiscCheck", "%n rows", nullptr, n);
}

// Every translator the test installed goes with it.
struct Translators : ::testing::Test {
    void TearDown() override
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

}

TEST_F(Translators, EnglishSaysOneFileUnderEveryLanguage)
{
    EXPECT_EQ(rows(1), QStringLiteral("1 rows")) << "the source's form, before any translation";

    EXPECT_FALSE(Startup::installTranslation(QLocale(QLocale::English, QLocale::UnitedStates))) << "English needs no translation";
    EXPECT_EQ(rows(1), QStringLiteral("1 row"));
    EXPECT_EQ(rows(0), QStringLiteral("0 rows"));
    EXPECT_EQ(rows(2), QStringLiteral("2 rows"));
    EXPECT_EQ(QCoreApplication::translate("CheckCommand", "%n files: %1 ok, %2 missing, %3 damaged\n", nullptr, 1)
                  .arg(1).arg(0).arg(0),
              QStringLiteral("1 file: 1 ok, 0 missing, 0 damaged\n"));
    EXPECT_EQ(QCoreApplication::translate("DiscCheck", "rich text, %n characters", nullptr, 1), QStringLiteral("rich text, 1 character"));

    // Persian, installed after, is asked first.
    EXPECT_TRUE(Startup::installTranslation(QLocale(QLocale::Persian, QLocale::Iran)));
    EXPECT_FALSE(rows(1).contains(QStringLiteral("row"))) << rows(1).toStdString();
}
