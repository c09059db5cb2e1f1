// Page 1 "navar": the lesson player. A list of numbered lessons, each an MP3
// file in the content root; a click on a row plays that lesson from its
// start, and a one-second timer shows the elapsed and total time and the
// progress. The track bar either seeks or follows the playback, a mode held
// in Label5's caption; the arrows start the neighbouring lesson. With the
// places kept (--resume), a lesson left is continued where it was left and
// the page comes back to the lesson played last.
#include "Unit1.h"

#include "lessons.h"

#include "KeptPlaces.h"
#include "PlaybackKeys.h"
#include "content/content.h"
#include "content/paths.h"
#include "graphics/bmp_decoder.h"
#include "page_parts.h"

#include <QImage>

#include <algorithm>

using PageParts::tahoma;

namespace {
const QString kSeekMode = QStringLiteral("Seek:");
const QString kPositionMode = QStringLiteral("Position:");

constexpr TColor kListGround = 0xDDF4FF;   // 255, 244, 221
constexpr TColor kTimeColour = 0xB5DBCD;   // 205, 219, 181
constexpr TColor kModeColour = 0xFFBFBF;   // 191, 191, 255
constexpr TColor kGaugeBack = 0x408080;    // 128, 128, 64
constexpr TColor kGaugeFore = 0x80FF80;    // 128, 255, 128

// The track length of the one track these files hold.
constexpr int kTrack = 1;

// A kept lesson continues this far before where it was left, so that the
// listener hears again the words that led there.
constexpr int kContinueBefore = 3000;
// A lesson left this close to its end was heard to the end: it starts over.
constexpr int kHeardToEnd = 500;


TLabel* timeLabel(QWidget* parent, int left)
{
    auto* label = new TLabel(parent);
    label->setFont(tahoma(15, true));
    label->setFontColor(kTimeColour);
    label->setTransparent(true);
    label->setBiDiMode(bdLeftToRight);
    label->setCaption(QStringLiteral("00"));
    label->setBounds(left, 491, 20, 18);
    return label;
}

TSpeedButton* arrowButton(QWidget* parent, int left, int top, const QString& glyph, const QString& hint)
{
    auto* button = new TSpeedButton(parent);
    button->setBounds(left, top, 26, 22);
    button->setFlat(true);
    button->setCursor(crDrag);
    button->setGlyph(readWindowsBitmap(glyph));
    button->setHint(hint);
    button->setShowHint(true);
    return button;
}
}

namespace LessonTime {

QString minutesText(int ms)
{
    const int seconds = ms / 1000;
    return QString::number(seconds / 60) + u':';
}

QString secondsText(int ms)
{
    const int seconds = ms / 1000;
    QString text = QString::number(seconds % 60);
    if (text.size() != 2)
        text.prepend(u'0');
    return text;
}

}

void TForm1::createLessonsPage(QWidget* page)
{
    Panel2 = PageParts::pagePanel(page);

    Image11 = new TImage(Panel2);
    Image11->setBounds(0, 0, 800, 600);

    ValueListEditor1 = new TValueListEditor(Panel2);
    ValueListEditor1->setFont(tahoma(11));
    ValueListEditor1->setBiDiMode(bdRightToLeft);
    ValueListEditor1->setColor(kListGround);
    ValueListEditor1->setCtl3D(false);
    ValueListEditor1->setTitleCaptions({QStringLiteral("شماره "), QStringLiteral("نام نوار")});
    ValueListEditor1->setDefaultRowHeight(18);
    ValueListEditor1->setColWidths(0, 71);
    ValueListEditor1->setGeometry(166, 66, 466, 373);

    Label3 = timeLabel(Panel2, 512);
    Label4 = timeLabel(Panel2, 538);
    Label1 = timeLabel(Panel2, 204);
    Label2 = timeLabel(Panel2, 234);

    Label5 = new TLabel(Panel2);
    Label5->setFont(tahoma(15));
    Label5->setFontColor(kModeColour);
    Label5->setTransparent(true);
    Label5->setBiDiMode(bdLeftToRight);
    Label5->setCaption(kSeekMode);
    Label5->setBounds(206, 470, 36, 18);

    // Anchored at its right edge (x = 556) under a right-to-left locale, so
    // a longer title grows to the left.
    Label6 = new TLabel(Panel2);
    Label6->setFont(tahoma(12));
    Label6->setFontColor(kTimeColour);
    Label6->setTransparent(true);
    Label6->setBiDiMode(bdRightToLeft);
    Label6->setBounds(552, 472, 4, 14);

    Gauge2 = new TGauge(Panel2);
    Gauge2->setGeometry(262, 498, 241, 6);
    Gauge2->setBackColor(kGaugeBack);
    Gauge2->setForeColor(kGaugeFore);
    Gauge2->setShowText(false);
    Gauge2->setMinValue(0);
    Gauge2->setMaxValue(100);
    Gauge2->setProgress(0);

    TrackBar2 = new TTrackBar(Panel2);
    TrackBar2->setGeometry(189, 519, 333, 15);
    TrackBar2->setCtl3D(false);
    TrackBar2->setThumbLength(12);
    TrackBar2->setTickStyle(tsNone);
    TrackBar2->setMin(0);
    TrackBar2->setMax(10);
    TrackBar2->setPosition(0);
    TrackBar2->setLineSize(1);
    TrackBar2->setPageSize(2);

    SpeedButton23 = new TSpeedButton(Panel2);
    SpeedButton23->setBounds(582, 468, 23, 22);
    SpeedButton23->setGlyph(readWindowsBitmap(QStringLiteral(":/art/mouse.bmp")));

    SpeedButton22 = new TSpeedButton(Panel2);
    SpeedButton22->setBounds(584, 492, 23, 22);
    SpeedButton22->setFlat(true);

    SpeedButton13 = arrowButton(Panel2, 621, 462, QStringLiteral(":/art/arrow_right.bmp"),
                                QStringLiteral("پخش صوت بعدي"));
    SpeedButton12 = arrowButton(Panel2, 620, 486, QStringLiteral(":/art/arrow_left.bmp"),
                                QStringLiteral("پخش صوت قبلي"));

    SpeedButton15 = new TSpeedButton(Panel2);
    SpeedButton15->setBounds(35, 551, 29, 29);
    SpeedButton15->setFlat(true);
    SpeedButton15->setHint(QStringLiteral("بازگشت "));
    SpeedButton15->setShowHint(true);

    Edit2 = new TEdit(Panel2);
    Edit2->setBounds(492, 36, 141, 19);
    Edit2->setBiDiMode(bdRightToLeft);
    Edit2->setColor(kListGround);
    Edit2->setCtl3D(false);
    Edit2->setText(QStringLiteral("dorv 001.mp3"));
    Edit2->setVisible(false);

    Edit1 = new TEdit(Panel2);
    Edit1->setBounds(38, 498, 99, 21);
    Edit1->setText(QStringLiteral("Edit1"));
    Edit1->setVisible(false);

    // Tab order: Edit1, the list, the track bar (the player has no part on show).
    QWidget::setTabOrder(Edit1, ValueListEditor1);
    QWidget::setTabOrder(ValueListEditor1, TrackBar2);

    ValueListEditor1->OnClick = [this](QObject* s) { ValueListEditor1Click(s); };
    TrackBar2->OnChange = [this](QObject* s) { TrackBar2Change(s); };
    SpeedButton23->OnClick = [this](QObject* s) { SpeedButton23Click(s); };
    SpeedButton13->OnClick = [this](QObject* s) { SpeedButton13Click(s); };
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    SpeedButton15->OnClick = [this](QObject* s) { SpeedButton15Click(s); };
}

// Entry from the menu. Renews the artwork and the list only: the displays,
// the mode, the title and the current row stay from the last visit.
void TForm1::Image2Click(QObject*)
{
    Content::loadPicture(*Image11, Content::pageArtwork(pgLessons));
    Timer1->setEnabled(false);
    MediaPlayer1->Close();
    ValueListEditor1->setStrings(Content::loadList(Content::kLessonList));
    selectKeptLesson();
    Notebook1->setPageIndex(pgLessons);
}

void TForm1::ValueListEditor1Click(QObject*)
{
    const QString openBefore = MediaPlayer2->isOpen() ? MediaPlayer2->FileName() : QString();
    keepLessonPlace();
    const int row = ValueListEditor1->Row();
    // A key that would lead outside the content root stops here, before
    // anything changes.
    Edit2->setText(Content::keyedName(Content::kLessonPrefix, ValueListEditor1->Cells(0, row), Content::kLessonSuffix));
    Label6->setCaption(ValueListEditor1->Cells(1, row));
    try {
        Timer1->setEnabled(true);
        MediaPlayer2->setFileName(Edit2->Text());
        MediaPlayer2->Open();
        continueKeptLesson(openBefore);
        MediaPlayer2->Play();
        Gauge2->setProgress(0);
        Gauge2->setMaxValue(MediaPlayer2->Length());
    } catch (...) {
        Timer1->setEnabled(false);
        // With the lesson open, a later failure here is passed over and the
        // displays take the new lesson. A lesson that did not open would only
        // fail again below as "No MCI device open"; the open's own error
        // says what is wrong with the file.
        if (!MediaPlayer2->isOpen())
            throw;
    }
    TimeMs = MediaPlayer2->TrackLength(kTrack);
    Label1->setCaption(LessonTime::minutesText(TimeMs));
    Label2->setCaption(LessonTime::secondsText(TimeMs));
    // In seek mode a maximum below the thumb moves it, which seeks there.
    TrackBar2->setMax(MediaPlayer2->TrackLength(kTrack));
    offerToDesktop();
}

void TForm1::Timer1Timer(QObject*)
{
    Gauge2->setProgress(MediaPlayer2->Position());
    TimeMs = MediaPlayer2->Position();
    Label3->setCaption(LessonTime::minutesText(TimeMs));
    Label4->setCaption(LessonTime::secondsText(TimeMs));
    if (Label5->Caption() == kPositionMode)
        TrackBar2->setPosition(MediaPlayer2->Position());
    TimeMs = MediaPlayer2->TrackLength(kTrack);
    Label1->setCaption(LessonTime::minutesText(TimeMs));
    Label2->setCaption(LessonTime::secondsText(TimeMs));
    TrackBar2->setMax(MediaPlayer2->TrackLength(kTrack));
}

// Every scroll notice of a drag seeks and plays again. With no lesson open
// there is nothing to seek, and a drag stays silent.
void TForm1::TrackBar2Change(QObject*)
{
    if (Label5->Caption() != kSeekMode || !MediaPlayer2->isOpen())
        return;
    MediaPlayer2->setPosition(TrackBar2->Position());
    MediaPlayer2->Play();
}

void TForm1::SpeedButton23Click(QObject*)
{
    if (Label5->Caption() == kSeekMode)
        Label5->setCaption(kPositionMode);
    else if (Label5->Caption() == kPositionMode)
        Label5->setCaption(kSeekMode);
}

// Next: the list fires ValueListEditor1Click for the new row. Past the last
// row there is no lesson, and nothing happens.
void TForm1::SpeedButton13Click(QObject*)
{
    const int next = ValueListEditor1->Row() + 1;
    if (next >= ValueListEditor1->RowCount())
        return;
    ValueListEditor1->setRow(next);
}

// Previous: stops at the first lesson row; the title row above it is no lesson.
void TForm1::SpeedButton12Click(QObject*)
{
    const int previous = ValueListEditor1->Row() - 1;
    if (previous < 1)
        return;
    ValueListEditor1->setRow(previous);
}

void TForm1::keepLessonPlace()
{
    if (!kept_ || !MediaPlayer2->isOpen())
        return;
    try {
        const int position = MediaPlayer2->Position();
        const bool heard = position <= 0 || position >= MediaPlayer2->Length() - kHeardToEnd;
        kept_->setEntry(KeptPlaces::kLessons, MediaPlayer2->FileName(), heard ? QJsonValue() : QJsonValue(position));
        kept_->save();
    } catch (...) {
        // A lesson that cannot say where it is keeps what was kept before.
    }
}

// With --resume the speed comes back from the last session and every change
// of it is kept.
void TForm1::keepSpeed()
{
    if (!kept_)
        return;
    playbackKeys->setSpeed(kept_->value(KeptPlaces::kSpeed).toDouble(1.0));
    playbackKeys->onSpeedChange = [this](double speed) {
        kept_->setValue(KeptPlaces::kSpeed, speed != 1.0 ? QJsonValue(speed) : QJsonValue());
        kept_->save();
    };
}

void TForm1::continueKeptLesson(const QString& openBefore)
{
    if (!kept_)
        return;
    const QString lesson = MediaPlayer2->FileName();
    kept_->setValue(KeptPlaces::kLastLesson, lesson);
    kept_->save();
    if (lesson == openBefore)
        return;
    const int position = kept_->entry(KeptPlaces::kLessons, lesson).toInt(0);
    if (position > 0 && position < MediaPlayer2->Length())
        MediaPlayer2->setPosition(std::max(0, position - kContinueBefore));
}

void TForm1::selectKeptLesson()
{
    if (!kept_)
        return;
    const QString lesson = kept_->value(KeptPlaces::kLastLesson).toString();
    for (int row = 1; !lesson.isEmpty() && row < ValueListEditor1->RowCount(); ++row) {
        if (Content::kLessonPrefix + ValueListEditor1->Cells(0, row) + Content::kLessonSuffix == lesson) {
            ValueListEditor1->selectRow(row);
            return;
        }
    }
}
