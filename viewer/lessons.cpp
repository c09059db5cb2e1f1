// Page 1 "navar": the lesson player.
#include "Unit1.h"

void TForm1::createLessonsPage(QWidget* page)
{
    Panel2 = new TPanel(page);
    Panel2->setBevelOuter(bvNone);
    Panel2->setAlign(alClient);
}

void TForm1::Image2Click(QObject*) {}
void TForm1::ValueListEditor1Click(QObject*) {}
void TForm1::Timer1Timer(QObject*) {}
void TForm1::TrackBar2Change(QObject*) {}
void TForm1::SpeedButton23Click(QObject*) {}
void TForm1::SpeedButton13Click(QObject*) {}
void TForm1::SpeedButton12Click(QObject*) {}
