#include "texts.h"

#include "disc_folder.h"
#include "persian_texts.h"
#include "rtf_writer.h"
#include "sample_disc.h"
#include "sequence.h"

#include <cstdint>

namespace {

// The stream of the texts' choices.
constexpr uint32_t kTextStream = 12345;

QByteArray listFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1String("\r\n");
    return encode1256(PersianTexts::classicForms(text));
}

// The prose of one book: chapters of paragraphs drawn from the sentence
// pool, a few bold and italic runs, English terms in brackets.
struct Chapter {
    QString name;
    std::vector<std::vector<RtfWriter::Run>> paragraphs;
};

std::vector<Chapter> bookChapters(int bookIndex)
{
    const QStringList pool = PersianTexts::sentences();
    const QStringList chapters = PersianTexts::chapterNames();
    const QStringList english = PersianTexts::englishTerms();
    Sequence seq(uint32_t(bookIndex + 1), kTextStream);
    std::vector<Chapter> out;
    for (const QString& name : chapters) {
        Chapter chapter {name, {}};
        for (int p = 0; p < 4; ++p) {
            std::vector<RtfWriter::Run> runs;
            const int count = 3 + seq.next(3);
            for (int s = 0; s < count; ++s) {
                RtfWriter::Run run {pool[seq.next(int(pool.size()))] + QLatin1Char(' ')};
                const int style = seq.next(10);
                run.bold = style == 0 || (p == 0 && s == 0);
                run.italic = style == 1;
                runs.push_back(run);
                if (seq.next(6) == 0) {
                    runs.push_back({QStringLiteral("("), false, false, false});
                    runs.push_back({english[seq.next(int(english.size()))], false, false, true});
                    runs.push_back({QStringLiteral(") "), false, false, false});
                }
            }
            chapter.paragraphs.push_back(runs);
        }
        out.push_back(chapter);
    }
    return out;
}

QByteArray richBook(int index, const SampleDisc::Book& book)
{
    RtfWriter rtf;
    rtf.heading(book.title, 1);
    rtf.paragraph({{PersianTexts::discTitle() + QStringLiteral(" - "), false, true, false},
                   {QStringLiteral("Sample Disc"), false, false, true}});
    bool first = true;
    for (const Chapter& chapter : bookChapters(index)) {
        if (!first && chapter.name == PersianTexts::chapterNames().value(4))
            rtf.pageBreak();
        first = false;
        rtf.heading(chapter.name, 2);
        for (const auto& paragraph : chapter.paragraphs)
            rtf.paragraph(paragraph);
    }
    return rtf.finish();
}

// One book was saved as plain text: the view shows it through its
// plain-text fallback.
QByteArray plainBook(int index, const SampleDisc::Book& book)
{
    QString text = book.title + QLatin1String("\r\n\r\n");
    for (const Chapter& chapter : bookChapters(index)) {
        text += chapter.name + QLatin1String("\r\n");
        for (const auto& paragraph : chapter.paragraphs) {
            for (const RtfWriter::Run& run : paragraph)
                text += run.text;
            text += QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    return encode1256(PersianTexts::classicForms(text));
}

QByteArray aboutRtf(int n)
{
    const QStringList lines = PersianTexts::aboutText(n);
    RtfWriter rtf;
    rtf.heading(lines.first(), 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The program names in the text run left to right.
        std::vector<RtfWriter::Run> runs;
        QString persian;
        for (const QString& word : lines[i].split(QLatin1Char(' '))) {
            const bool latin = !word.isEmpty() && word.front().unicode() < 0x80;
            if (latin) {
                runs.push_back({persian, false, false, false});
                persian.clear();
                runs.push_back({word, false, false, true});
                persian = QStringLiteral(" ");
            } else {
                persian += word + QLatin1Char(' ');
            }
        }
        runs.push_back({persian, n == 3 && i == 1, n == 3 && i == lines.size() - 1, false});
        rtf.paragraph(runs);
    }
    return rtf.finish();
}

}

void writeTexts(DiscFolder& disc)
{
    QStringList lessons;
    for (const SampleDisc::Lesson& lesson : SampleDisc::lessons())
        lessons << lesson.key + QLatin1Char('=') + lesson.title;
    disc.write(QStringLiteral("dorvmatn\\navarha.txt"), listFile(lessons),
        QStringLiteral("lesson list, %1 rows, code page 1256").arg(lessons.size()));

    QStringList titles;
    for (const SampleDisc::Book& book : SampleDisc::books())
        titles << book.key + QLatin1Char('=') + book.title;
    disc.write(QStringLiteral("dorvmatn\\listketab.txt"), listFile(titles),
        QStringLiteral("book list, %1 rows, code page 1256").arg(titles.size()));

    int index = 0;
    for (const SampleDisc::Book& book : SampleDisc::books()) {
        const QString name = QStringLiteral("dorvmatn\\ketab") + book.key + QStringLiteral(".rtf");
        if (book.plainText)
            disc.write(name, plainBook(index, book), QStringLiteral("book text, plain code page 1256 text"));
        else
            disc.write(name, richBook(index, book), QStringLiteral("book text, RTF"));
        ++index;
    }
    for (int n = 1; n <= 3; ++n)
        disc.write(QStringLiteral("dorvmatn\\about%1.rtf").arg(n, 2, 10, QLatin1Char('0')), aboutRtf(n),
            QStringLiteral("about text %1, RTF").arg(n));
}
