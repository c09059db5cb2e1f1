#pragma once

#include <QList>
#include <QString>

// Every key the viewer answers to, in one table: the keys help (F1) shows it
// and the manual page lists it. A feature that adds a key adds its row to the
// table in key_list.cpp.
namespace KeyList {

struct Row {
    QString group;    // where the keys work ("All pages", "Books")
    QString keys;     // as written on the keyboard, never translated ("Ctrl+F")
    QString meaning;  // what they do
};

// The rows in the table's order, the group and the meaning in the user's
// language (English when translate is false, for the manual page).
QList<Row> rows(bool translate = true);

}
