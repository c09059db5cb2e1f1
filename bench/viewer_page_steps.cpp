// The viewer as its program builds it, going through its pages as a user
// goes, on the sample disc (run in its folder), for page_memory_bench to
// measure from outside at each step (see memory_steps.h):
//   menu                    the menu painted, its music playing, the other
//                           pages built
//   lessons, books, about   each page painted; on each a lesson playing, a
//   gallery                 book or an about text laid out to its end and
//                           painted, the gallery's next two pictures, then
//                           video clip 1 playing for a second of its time
//                           with its pictures painted
//   back to the menu        after each page, the menu painted and its music
//                           playing again
#include "memory_steps.h"

#include "viewer/viewer_start.h"
#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdio>
#include <memory>

namespace {

// Whether the view's text is laid out to its end (the layout goes on in
// slices after the first page is painted).
bool laidOut(const TRichEdit* view)
{
    const QTextBlock last = view->document()->lastBlock();
    return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
}

// A clip's second of its own time is enough for every buffer of its pipeline
// to fill.
constexpr int kClipPlayedMs = 1000;

}

int main(int argc, char* argv[])
{
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    Application::setErrorHook([](const QString& message) {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(1);
    });
    // Started as the program starts it, then shown as the first step.
    const std::unique_ptr<TForm1> started = ViewerStart::start({.show = false});
    TForm1& form = *started;
    // MediaPlayer1 plays the menu music and the gallery's clips.
    auto player1Playing = [&] { return form.MediaPlayer1->Mode() == mpPlaying; };
    MemorySteps::step("menu", form.Image1, [&] { form.show(); },
                      [&] { return player1Playing() && form.pagesCreated(); });

    // Each action as the event loop delivers a click: a failure is reported.
    auto step = [](const char* name, QWidget* shown, const std::function<void()>& action,
                   const std::function<bool()>& done = [] { return true; }) {
        MemorySteps::step(name, shown, [&] { Application::dispatch(action); }, done);
    };
    auto back = [&] { step("back to the menu", form.Image1, [&] { form.SpeedButton15Click(&form); }, player1Playing); };

    step("lessons", form.Image11, [&] { form.Image2Click(&form); });
    step("lesson 1 playing", form.Panel2, [&] {
        form.ValueListEditor1->setRow(1);
        form.ValueListEditor1Click(&form);
    }, [&] { return form.MediaPlayer2->Mode() == mpPlaying; });
    back();
    step("books", form.Image7, [&] { form.Image4Click(&form); });
    step("book 1 shown", form.RichEdit1->viewport(), [&] {
        form.ValueListEditor2->setRow(1);
        form.ValueListEditor2Click(&form);
    }, [&] { return laidOut(form.RichEdit1); });
    back();
    step("about", form.Image8, [&] { form.Image5Click(&form); });
    step("text 1 shown", form.RichEdit2->viewport(), [&] { form.SpeedButton19Click(&form); },
         [&] { return laidOut(form.RichEdit2); });
    back();
    step("gallery", form.Image20, [&] { form.Image3Click(&form); });
    step("pictures 2 and 3", form.Image21, [&] {
        form.SpeedButton4Click(&form);
        form.SpeedButton4Click(&form);
    });
    step("video clip 1 playing", form.Panel7, [&] { form.SpeedButton9Click(&form); },
         [&] { return player1Playing() && form.MediaPlayer1->Position() >= kClipPlayedMs; });
    back();
    return 0;
}
