// The Persian of the programs' own texts. Every text of the sources has a
// finished translation: the file is brought up to date with the sources in a
// scratch copy first, so a text added to the code and never put in the file
// counts as missing, and one the code no longer has as vanished. Every
// translation keeps what the user types or reads as it stands and is written
// as Persian is written.
#include "persian_text.h"
#include "ts_file.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kPersian = QStringLiteral(KESTRUN_TS_FA);

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Where the message holding this source text (as the file escapes it) starts
// and ends in the file's text.
std::pair<qsizetype, qsizetype> messageSpan(const QString& ts, const QString& escapedSource)
{
    const qsizetype source = ts.indexOf(QStringLiteral("<source>") + escapedSource + QStringLiteral("</source>"));
    if (source < 0)
        return {-1, -1};
    const qsizetype start = ts.lastIndexOf(QStringLiteral("<message"), source);
    const QString end = QStringLiteral("</message>");
    return {start, ts.indexOf(end, source) + end.size()};
}

class TranslationFile : public ::testing::Test {
protected:
    // The gaps in the file's text once brought up to date with the sources.
    QStringList gapsOf(const QString& tsText)
    {
        const QString edited = scratch.filePath(QStringLiteral("edited.ts"));
        const QString updated = scratch.filePath(QStringLiteral("kestrun_fa.ts"));
        writeText(edited, tsText);
        const QString failure = updateCopy(edited, updated);
        EXPECT_EQ(failure, QString());
        const QList<TsMessage> messages = readTsFile(updated);
        EXPECT_FALSE(messages.isEmpty()) << "no messages in " << updated.toStdString();
        return untranslated(messages);
    }

    QTemporaryDir scratch;
};

}

TEST_F(TranslationFile, EveryTextOfTheSourcesHasItsPersian)
{
    const QList<TsMessage> messages = readTsFile(kPersian);
    ASSERT_GT(messages.size(), 20) << kPersian.toStdString();
    EXPECT_EQ(gapsOf(readText(kPersian)), QStringList())
        << "bring the file up to date (cmake --build build --target update_translations) and translate what it lacks";
}

// The check finds each way a translation can go missing.
TEST_F(TranslationFile, AMissingTranslationIsFound)
{
    const QString ts = readText(kPersian);
    const QString unknownOption = QStringLiteral("unknown option &quot;%1&quot;");
    const QString noPicture = QStringLiteral("no picture in it");
    const QString rows = QStringLiteral("%n rows");
    ASSERT_GE(messageSpan(ts, unknownOption).first, 0);
    ASSERT_GE(messageSpan(ts, noPicture).first, 0);
    ASSERT_GE(messageSpan(ts, rows).first, 0);

    struct Case {
        const char* what;
        std::function<QString(QString)> edit;
        QStringList gaps;
    };
    const QList<Case> cases = {
        {"a translation taken out",
         [&](QString text) {
             const auto [start, end] = messageSpan(text, unknownOption);
             const QString message = text.mid(start, end - start);
             const qsizetype from = message.indexOf(QStringLiteral("<translation"));
             const qsizetype to = message.indexOf(QStringLiteral("</translation>"));
             return text.replace(start + from, to - from, QStringLiteral("<translation type=\"unfinished\">"));
         },
         {QStringLiteral("Options: \"unknown option \"%1\"\" is unfinished")}},
        {"an entry taken out, its text still in the sources",
         [&](QString text) {
             const auto [start, end] = messageSpan(text, noPicture);
             return text.remove(start, end - start);
         },
         {QStringLiteral("DiscCheck: \"no picture in it\" is unfinished")}},
        {"a plural form left empty",
         [&](QString text) {
             const auto [start, end] = messageSpan(text, rows);
             const qsizetype from = text.indexOf(QStringLiteral("<numerusform>"), start) + 13;
             return text.remove(from, text.indexOf(QStringLiteral("</numerusform>"), from) - from);
         },
         {QStringLiteral("DiscCheck: \"%n rows\" has an empty translation")}},
        {"an entry whose text the sources no longer hold",
         [&](QString text) {
             const auto [start, end] = messageSpan(text, noPicture);
             return text.insert(start, QStringLiteral("<message><source>no sound in it</source>"
                                                      "<translation>صدایی در آن نیست</translation></message>\n"));
         },
         {QStringLiteral("DiscCheck: \"no sound in it\" is vanished")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gapsOf(c.edit(ts)), c.gaps) << c.what;
}

TEST(PersianTranslation, IsWrittenAsPersianIsWritten)
{
    const QList<TsMessage> messages = readTsFile(kPersian);
    ASSERT_FALSE(messages.isEmpty());
    for (const TsMessage& m : messages) {
        for (const QString& translation : m.translations)
            EXPECT_EQ(persianProblems(m.source, translation), QStringList()) << m.name().toStdString();
    }
}

// Each fault the check above looks for, in a translation that has it.
TEST(PersianTranslation, FaultsAreFound)
{
    const QString folder = QStringLiteral("The folder \"%1\" does not exist.");
    const QString scale = QStringLiteral("--scale takes a whole number from 1 to %1 or \"auto\", not \"%2\"");
    const QString list = QStringLiteral("%n files: %1 ok, %2 missing, %3 damaged\n");
    const struct {
        QString source;
        QString translation;
        QString problem;
    } cases[] = {
        {folder, QStringLiteral("پوشه‌ی «\u2068%1\u2069» وجود ندارد."), {}},
        {folder, QStringLiteral("پوشه وجود ندارد."), QStringLiteral("placeholders 1 become ")},
        {folder, QStringLiteral("پوشه‌ی «%1» وجود ندارد."), QStringLiteral("the quoted %1 is not isolated")},
        {folder, QStringLiteral("پوشه‌ی «\u2068%1» وجود ندارد."), QStringLiteral("an isolate is not closed, or closed twice")},
        {scale, QStringLiteral("گزینه‌ی \u2068--scale\u2069 عددی از ۱ تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"), {}},
        {scale, QStringLiteral("گزینه‌ی --scale عددی از ۱ تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"),
         QStringLiteral("\"--scale\" stands in a Persian sentence without an isolate")},
        {scale, QStringLiteral("گزینه‌ی اندازه عددی از ۱ تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"), QStringLiteral("\"--scale\" is lost")},
        {scale, QStringLiteral("گزینه‌ی \u2068--scale\u2069 عددی از 1 تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"),
         QStringLiteral("the Latin digit 1 in Persian text")},
        {scale, QStringLiteral("گزینه‌ی \u2068--scale\u2069 عددی از ١ تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"),
         QStringLiteral("the Arabic-Indic digit U+0661")},
        {scale, QStringLiteral("گزينه‌ی \u2068--scale\u2069 عددی از ۱ تا %L1 یا «auto» می‌گیرد، نه «\u2068%2\u2069»"),
         QStringLiteral("the Arabic yeh for the Persian one")},
        {list, QStringLiteral("%Ln پرونده: %L1 سالم، %L2 گم‌شده، %L3 آسیب‌دیده\n"), {}},
        {list, QStringLiteral("%Ln پرونده: %L1 سالم, %L2 گم‌شده، %L3 آسیب‌دیده\n"), QStringLiteral("a Latin \",\" after a Persian word")},
    };
    for (const auto& c : cases) {
        const QStringList problems = persianProblems(c.source, c.translation);
        if (c.problem.isEmpty())
            EXPECT_EQ(problems, QStringList()) << c.translation.toStdString();
        else
            EXPECT_EQ(problems, QStringList{c.problem}) << c.translation.toStdString();
    }
}
