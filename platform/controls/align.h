#pragma once

class QWidget;

// alClient: the control fills its parent's client area and follows its resizes.
enum TAlign { alNone, alClient };

namespace Align {
void setClient(QWidget* widget, bool client);
bool isClient(const QWidget* widget);
// Gives every client-aligned child of the parent the parent's size, and so on
// down. Qt tells a widget of its resize only once it is shown; a control
// resized by its own setters passes the size on at once.
void realign(QWidget* parent);
}
