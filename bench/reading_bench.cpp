// Find and text size on the book page, on a 2 MB Persian RTF, each beside
// its anchor in the same run (medians of kRuns):
//   find every hit of a common word, typed with the Arabic yeh where the
//   book writes the Persian one: the book's text folded and searched,
//   beside QTextDocument::find of the word as written, without folding, on
//   the same document;
//   a keypress in the find bar's field to the hits highlighted on screen,
//   the book's folding included (the first find in a book just loaded),
//   beside one display frame;
//   Ctrl+Plus to the next frame of the text at the larger size, beside the
//   book's first display at that size (a click on its row to its first
//   page painted).
#include "figures.h"
#include "persian_book.h"
#include "viewer/FindBar.h"
#include "viewer/Unit1.h"

#include "app/Application.h"
#include "app/fonts.h"
#include "text/FoldedText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr qsizetype kBookSize = 2 << 20;
constexpr int kRuns = 15;
// "for", as the book writes it (Persian yeh) and as typed with the Arabic yeh.
const QString kWritten = QStringLiteral("برای");
const QString kTyped = QStringLiteral("براي");

TForm1* form = nullptr;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs what starts it and the event loop until the view has painted.
double untilPainted(const std::function<void()>& start)
{
    PaintWatch watch;
    QWidget* viewport = form->RichEdit1->viewport();
    viewport->installEventFilter(&watch);
    const auto t0 = Clock::now();
    start();
    while (!watch.painted) {
        QCoreApplication::processEvents();
        if (Clock::now() - t0 > std::chrono::seconds(10)) {
            QWidget* focus = QApplication::focusWidget();
            std::fprintf(stderr, "nothing painted (focus on %s, %d hits)\n", focus ? focus->metaObject()->className() : "nothing",
                         form->FindBar1->hitCount());
            std::exit(1);
        }
    }
    const double ms = Ms(Clock::now() - t0).count();
    viewport->removeEventFilter(&watch);
    return ms;
}

void settle()
{
    const QTextDocument* document = form->RichEdit1->document();
    for (;;) {
        const QTextBlock last = document->lastBlock();
        if (last.isValid() && last.layout() && last.layout()->lineCount() > 0)
            break;
        QCoreApplication::processEvents();
    }
}

double chooseBook()
{
    TValueListEditor* list = form->ValueListEditor2;
    return untilPainted([&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cellRect(1, 1).center()); });
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    Application::setErrorHook([](const QString& message) {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(1);
    });
    QTemporaryDir root;
    if (!QDir(root.path()).mkpath(QStringLiteral("dorvmatn")) || ::chdir(QFile::encodeName(root.path()).constData()) != 0)
        return 1;
    QFile book(QStringLiteral("dorvmatn/ketab1.rtf"));
    if (!book.open(QIODevice::WriteOnly) || book.write(persianBook(kBookSize)) < kBookSize)
        return 1;
    book.close();

    TForm1 window;
    form = &window;
    window.setGeometry(0, 0, 800, 600);
    window.Notebook1->setPageIndex(pgBooks);
    window.ValueListEditor2->setStrings({QStringLiteral("1=book")});
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return 1;
    chooseBook();
    settle();
    QTextDocument* document = window.RichEdit1->document();

    // Every hit: ours, folding included, and QTextDocument::find alone.
    std::vector<double> ours, anchor;
    size_t hits = 0;
    int anchorHits = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = Clock::now();
        const FoldedText folded(document->toRawText());
        hits = folded.findAll(kTyped).size();
        ours.push_back(Ms(Clock::now() - t0).count());
        t0 = Clock::now();
        anchorHits = 0;
        for (QTextCursor at = document->find(kWritten); !at.isNull(); at = document->find(kWritten, at))
            ++anchorHits;
        anchor.push_back(Ms(Clock::now() - t0).count());
    }
    std::printf("every hit of %s in %d characters: %zu folded, %d by QTextDocument::find; %.2f ms against %.2f ms\n",
                qPrintable(kTyped), document->characterCount(), hits, anchorHits, median(ours), median(anchor));
    if (hits == 0 || int(hits) != anchorHits) {
        std::fprintf(stderr, "the hits differ\n");
        return 1;
    }
    printFigure("find every hit of a word in the 2 MB book, folded (anchor: QTextDocument::find unfolded)", median(ours),
                median(anchor), "ms", "ratio<=2");

    // A keypress in the field to the hits on screen, the first find in the book.
    FindBar* bar = window.FindBar1;
    QWindow* handle = window.windowHandle();
    std::vector<double> keypress;
    for (int run = 0; run < kRuns; ++run) {
        bar->close();
        bar->field()->setText(QString());
        chooseBook();
        settle();
        bar->open();
        bar->field()->setText(kTyped.left(kTyped.size() - 1));
        QCoreApplication::processEvents();
        const QChar last = kTyped.back();
        keypress.push_back(untilPainted([&] {
            QTest::sendKeyEvent(QTest::Click, handle, Qt::Key(last.unicode()), QString(last), {});
        }));
        if (bar->hitCount() != int(hits) || window.RichEdit1->extraSelections().isEmpty()) {
            std::fprintf(stderr, "the keypress found %d hits\n", bar->hitCount());
            return 1;
        }
    }
    bar->close();
    printFigure("find bar keypress to hits highlighted, 2 MB book (anchor: one display frame)", median(keypress), 1000.0 / 60,
                "ms", "ours<=16.7");

    // Ctrl+Plus to the next frame, beside the book's first display at that size.
    std::vector<double> step, first;
    for (int run = 0; run < kRuns; ++run) {
        window.RichEdit1->setTextScale(100);
        chooseBook();
        settle();
        window.RichEdit1->setFocus();
        step.push_back(untilPainted([&] { QTest::keyClick(handle, Qt::Key_Plus, Qt::ControlModifier); }));
        if (window.RichEdit1->TextScale() != 110)
            return 1;
        settle();
        first.push_back(chooseBook());
        settle();
    }
    window.RichEdit1->setTextScale(100);
    printFigure("text size step on the 2 MB book to the next frame (anchor: its first display at that size)", median(step),
                median(first), "ms", "ratio<=1");
    form = nullptr;
    return 0;
}
