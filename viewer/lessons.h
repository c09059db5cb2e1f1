#pragma once

#include <QString>

// The lesson player's time texts. Both take a millisecond value and use its
// whole seconds, truncated toward zero.
namespace LessonTime {

// Whole minutes, no leading zeros and no hours, then ":" ("0:", "7:", "125:").
QString minutesText(int ms);
// The seconds within the minute; a text that is not two characters long gets
// one "0" in front ("05", "12").
QString secondsText(int ms);

}
