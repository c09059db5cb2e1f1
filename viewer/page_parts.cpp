/*
 * Builds what every page shares: a bevel-less panel aligned to fill its page, and a Tahoma font
 * sized in pixels.
 */
#include "page_parts.h"

#include "controls/TPanel.h"

namespace PageParts {

TPanel* pagePanel(QWidget* page)
{
    auto* panel = new TPanel(page);
    panel->setBevelOuter(bvNone);
    panel->setAlign(alClient);
    return panel;
}

QFont tahoma(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}
