#pragma once

#include <QFont>

class QWidget;
class TPanel;

// What every page lays out the same way.
namespace PageParts {

// The page's ground: a panel without bevel filling the page.
TPanel* pagePanel(QWidget* page);

// Tahoma at a size in pixels, as the pages' texts are set.
QFont tahoma(int pixels, bool bold = false);

}
