#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TForm1;
class TLabel;
class TMediaPlayer;
class TTrackBar;

// Keys for listeners on the lesson page and for the gallery's clips, added
// to the disc's own and answered wherever the focus is on those pages:
//   Ctrl+Up, Ctrl+Down    the speed a step faster, slower (pitch kept)
//   Ctrl+Backspace        the speed back to 1
//   Ctrl+Left, Ctrl+Right 5 s back, on (with Shift 30 s); back is toward
//                         the track bar's start on screen
//   F4                    a passage repeated: its start, its end, off
// The speed holds for the session, for every lesson and clip (the menu's
// music keeps its own); while it is not 1 a small text near the time shows
// it. A passage's ends show as two marks on the page's track bar; another
// lesson or clip ends it. Every key is one that no layout moves (arrows,
// Backspace, a function key), so they work the same under the Persian one.
class PlaybackKeys : public QObject {
public:
    static constexpr double kSteps[] = {0.5, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};
    static constexpr int kSkipMs = 5000;
    static constexpr int kLongSkipMs = 30000;

    // Watches the form's pages, which must be built.
    explicit PlaybackKeys(TForm1& form);

    // The session's speed, for every lesson and clip.
    double speed() const { return speed_; }
    // Sets it to the step nearest to speed (within kSteps' ends), applied at
    // once to the lesson or clip that is open.
    void setSpeed(double speed);
    static double nearestStep(double speed);
    // Called after every change of the speed, by key or by setSpeed (for a
    // desktop's player controls to announce it).
    std::function<void(double speed)> onSpeedChange;
    // "×1.25" in the user's digits, or empty at 1.
    QString speedText() const;
    // What a screen reader adds to the time ("speed ×1.25"), or empty at 1.
    QString speedDescription() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The player of the page on show, its bar and its passage's start while
    // the passage waits for its end.
    struct Listening {
        TMediaPlayer* player;
        TTrackBar* bar;
        int* pendingStart;
    };
    bool listening(Listening& out);
    void step(int steps);
    void skip(const Listening& on, int deltaMs);
    void repeat(const Listening& on);
    void showMarks(const Listening& on);
    void followPlayer();
    void showSpeed();

    TForm1& form_;
    double speed_ = 1.0;
    int lessonStart_ = -1;  // a passage's start set on the lesson, its end not yet
    int clipStart_ = -1;
    TLabel* lessonSpeed_;
    TLabel* clipSpeed_;
};
