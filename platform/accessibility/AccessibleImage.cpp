#include "AccessibleImage.h"

#include "controls/TImage.h"

AccessibleImage::AccessibleImage(TImage* image)
    : AccessibleControl(image, QAccessible::Graphic)
{
}

TImage* AccessibleImage::image() const
{
    return static_cast<TImage*>(widget());
}

// Asked each time: a page may bind the click after the picture is made.
QAccessible::Role AccessibleImage::role() const
{
    return pressable() ? QAccessible::Button : QAccessible::Graphic;
}

QString AccessibleImage::ownName() const
{
    return image()->Hint().section(u'|', 0, 0).trimmed();
}

bool AccessibleImage::pressable() const
{
    return bool(image()->OnClick);
}

void AccessibleImage::press()
{
    if (image()->OnClick)
        image()->OnClick(image());
}
