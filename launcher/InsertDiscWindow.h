#pragma once

#include "startup/options.h"

#include <QFileDialog>
#include <QWidget>

class TLabel;
class TSpeedButton;
namespace Startup { class DiscWatcher; }

// The launcher's window while it waits for the disc (--wait, when none was
// found): "Insert the disc", a button that opens a folder or an image as the
// command line's FOLDER does, and Close. As soon as exactly one disc is on
// the mounted media the viewer is started in it and the launcher ends; when
// several are, a box says so, as at the start, and the window waits on.
// It is the main window: closing it ends the program.
class InsertDiscWindow : public QWidget {
public:
    explicit InsertDiscWindow(const Startup::Options& options);
    ~InsertDiscWindow() override;

    TLabel* Title;
    TLabel* Hint;
    TSpeedButton* OpenButton;
    TSpeedButton* CloseButton;

    // The dialog OpenButton shows, while it is shown (for the tests).
    QFileDialog* dialog() const { return dialog_; }

    // Starts the viewer in the folder (or image) chosen; on failure the box
    // says why and the window waits on.
    void open(const QString& chosen);

private:
    void discsChanged(const QStringList& discs);
    void chooseFolder();

    Startup::Options options_;
    Startup::DiscWatcher* watcher_;
    QFileDialog* dialog_ = nullptr;
};

// The file dialog of the window: opens a file (an image of the disc) or a
// folder that holds the disc; any other folder is entered.
class DiscChooser : public QFileDialog {
public:
    explicit DiscChooser(QWidget* parent);
    QString chosen() const { return chosen_; }

protected:
    void accept() override;

private:
    QString chosen_;
};
